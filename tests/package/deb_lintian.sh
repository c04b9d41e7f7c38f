#!/usr/bin/env bash
# tests/package/deb_lintian.sh packages
#
# Debian's package checker on the .deb that build_packages.sh made in
# `packages`: no error and no warning. Tags the package overrides are shown
# (as O:), so an override never hides a tag unseen.
set -euo pipefail
packages=$1

debs=("$packages"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "deb_lintian: expected one .deb, found: ${debs[*]}" >&2
  exit 1
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
lintian --fail-on error,warning --show-overrides "${debs[0]}" >"$report" 2>&1 || status=$?
# Run as root, lintian says so on standard error; that is no finding.
grep -v '^running with root privileges' "$report" || true
if [ "$status" -ne 0 ]; then
  echo "deb_lintian: lintian ends with status $status on ${debs[0]}" >&2
  exit 1
fi
echo "${debs[0]}: lintian finds no error and no warning"
