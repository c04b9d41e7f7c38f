#!/usr/bin/env bash
# tests/man/lint.sh page
#
# Formats a manual page with groff in its strictest warning mode and fails
# on any warning: groff reports them on standard error but still exits 0.
set -euo pipefail
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
