#!/usr/bin/env bash
# tests/package/changelog_from_news.sh source
#
# package/debian_changelog.cmake on the NEWS files in news/: one of several
# releases gives its hand-checked changelog, which dpkg-parsechangelog reads
# entry by entry with the right dates; a NEWS file it cannot take stops with a message naming
# what it expected and the line it found.
set -euo pipefail
source=$1
news="$(cd "$(dirname "$0")" && pwd)/news"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# changelog NEWS VERSION: the script's run, its messages in $work/messages.
changelog() {
  cmake -DNEWS="$1" -DPACKAGE=diskpeeler-kit -DVERSION="$2" \
    "-DCONTACT=A Tester <tester@example.invalid>" -DOUTPUT="$work/changelog" \
    -P "$source/package/debian_changelog.cmake" >"$work/messages" 2>&1
}

if ! changelog "$news/several_releases.news" 2.1.0; then
  cat "$work/messages"
  echo "changelog_from_news: several_releases.news was refused" >&2
  failed=1
elif ! diff "$news/several_releases.changelog" "$work/changelog"; then
  echo "changelog_from_news: several_releases.news gives another changelog" >&2
  failed=1
else
  # dpkg's own reader finds every entry, each dated as GNU date writes the
  # day the NEWS file gives.
  read=$(dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all |
         sed -n 's/^\(Version\|Date\): //p')
  expected=$(for release in 2.1.0=2026-08-09 2.0.0=2024-02-29 1.10.0=2000-03-01 1.0.0=1999-12-31; do
               echo "${release%=*}"
               LC_ALL=C date -u -R -d "${release#*=}"
             done)
  if [ "$read" != "$expected" ]; then
    echo "changelog_from_news: dpkg-parsechangelog reads the versions and dates:" $read >&2
    failed=1
  fi
fi

# Releases of one day: Debian wants each entry later than the one before
# it, so each is signed a minute after the older one of its day.
if ! changelog "$news/same_day.news" 1.1.0; then
  cat "$work/messages"
  echo "changelog_from_news: same_day.news was refused" >&2
  failed=1
else
  read=$(dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all | sed -n 's/^Date: //p')
  expected=$(for moment in "2026-12-18 00:01" "2026-12-18 00:00" "2026-12-16 00:00"; do
               LC_ALL=C date -u -R -d "$moment UTC"
             done)
  if [ "$read" != "$expected" ]; then
    echo "changelog_from_news: same_day.news gives the dates:" $read >&2
    failed=1
  fi
fi

while IFS='|' read -r file version message; do
  if changelog "$news/$file" "$version"; then
    echo "changelog_from_news: $file with version $version was taken" >&2
    failed=1
  elif [[ "$(tr -s ' \n' ' ' <"$work/messages")" != *"$message"* ]]; then
    echo "changelog_from_news: $file with version $version: expected '$message' in:" >&2
    cat "$work/messages" >&2
    failed=1
  fi
done <<'END'
unindented_text.news|1.0.0|unindented_text.news:5: expected a release line "VERSION (YYYY-MM-DD)" or text indented by two blanks, found "Not indented."
no_release.news|1.0.0|no_release.news: expected a release line "VERSION (YYYY-MM-DD)", found none
several_releases.news|2.2.0|the newest release is 2.1.0, but the package is 2.2.0; add a release line "2.2.0 (YYYY-MM-DD)" at the top
END

[ "$failed" -eq 0 ] || exit 1
echo "changelog_from_news: the changelog of four releases, two releases of one day a minute apart, and three" \
  "NEWS files refused with their reason"
