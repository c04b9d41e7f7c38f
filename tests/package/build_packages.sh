#!/usr/bin/env bash
# tests/package/build_packages.sh source build generator
#
# Makes the .deb as a user would: an optimised build of the kit alone (in
# `build`, kept between runs so that later runs only rebuild what changed),
# then cpack, into build/packages. The package tests take it from there.
set -euo pipefail
source=$1
build=$2
generator=$3

# Runs a step quietly; its output is shown when it fails.
quietly() {
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "build_packages: failed: $*" >&2
    exit 1
  fi
  rm -f "$log"
}

quietly cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly cmake --build "$build"
rm -rf "$build/packages"
quietly cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/packages"
ls "$build"/packages/*.deb
