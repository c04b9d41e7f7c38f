#!/usr/bin/env bash
# tests/man/matches_readme.sh page readme tool
#
# The manual page and the README's section on the tool say the same: every
# text that the section sets in backticks or double quotes (its messages,
# file names, listing lines and directives) must appear in the page as man
# renders it. The page is rendered with one paragraph a line and no
# hyphenation; blanks are collapsed on both sides, and the typographic
# dashes and quotes some groff set-ups print are read as ASCII.
set -euo pipefail
page=$1
readme=$2
tool=$3
here=$(cd "$(dirname "$0")" && pwd)

export LC_ALL=C
rendered=$(groff -man -Tutf8 -P-cbou -rLL=5000n -rHY=0 "$page" |
  sed -e 's/\xe2\x80\x90/-/g' -e 's/\xe2\x88\x92/-/g' \
      -e "s/\xe2\x80\x98/'/g" -e "s/\xe2\x80\x99/'/g" \
      -e 's/\xe2\x80\x9c/"/g' -e 's/\xe2\x80\x9d/"/g' |
  tr -s ' \t\n' '   ')

terms=$(awk -v tool="$tool" -f "$here/readme_terms.awk" "$readme")
if [ -z "$terms" ]; then
  echo "$readme has no section \"## $tool\" with texts in backticks or quotes"
  exit 1
fi

missing=0
while IFS= read -r term; do
  if [[ "$rendered" != *"$term"* ]]; then
    echo "$tool(1) lacks what the README says: $term"
    missing=1
  fi
done <<<"$terms"
exit "$missing"
