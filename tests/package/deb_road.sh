#!/usr/bin/env bash
# tests/package/deb_road.sh source packages Diskpeeler scriptlist sndtovgm disk2html scriptasm guessdefs make_sample_disk disktext
#
# Unpacks the .deb that build_packages.sh made in `packages` into a
# temporary folder with dpkg-deb -x (it is never installed on the machine),
# and takes the unpacked programs down the whole road on the sample disk:
# Diskpeeler on the image, scriptlist on every room with the packaged sample
# GAMEDEFS, scriptasm on every listing, sndtovgm on every sound, and
# disk2html making the site of the image, and guessdefs guessing the
# signatures of the rooms without GAMEDEFS, and disktext exporting the
# disk's text with the image's budget. Every file, listing, VGM file, page, message and exit status must be
# the same as the build tree's programs give on the same road. The package's
# control data is checked too.
set -euo pipefail
source=$1
packages=$2
builtPeel=$3
builtList=$4
builtConvert=$5
builtSite=$6
builtAssemble=$7
builtGuess=$8
makeSampleDisk=$9
builtText=${10}

fail() {
  echo "deb_road: $*" >&2
  exit 1
}

debs=("$packages"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"

package=$(dpkg-deb -f "$deb" Package)
depends=$(dpkg-deb -f "$deb" Depends)
[ "$package" = diskpeeler-kit ] || fail "package name is '$package'"
# Worked out from the programs by dpkg-shlibdeps, not typed in.
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: '$depends'"
done

docs="$root/usr/share/doc/$package"
programs=(Diskpeeler scriptlist sndtovgm disk2html Diskpacker scriptasm guessdefs disktext vgmtosnd diskdiff)
for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || fail "no program usr/bin/$program in the package"
done
for file in README.md LICENSE GAMEDEFS actions.def examples/sample.img examples/GD3.inf; do
  [ -f "$docs/$file" ] || fail "no $file in $docs"
done

# libgme is optional when the kit is built: the package needs it exactly
# when its disk2html was linked with it. (objdump is what dpkg-shlibdeps
# itself reads the programs with.)
headers=$(objdump -p "$root/usr/bin/disk2html")
if grep -q 'NEEDED *libgme' <<<"$headers"; then
  [[ "$depends" == *libgme* ]] || fail "disk2html plays with libgme, but Depends lacks it: '$depends'"
else
  [[ "$depends" != *libgme* ]] || fail "disk2html has no libgme, but Depends names it: '$depends'"
fi

# road dir Diskpeeler scriptlist sndtovgm disk2html scriptasm guessdefs definitions-dir disktext
road() {
  local dir=$1 peel=$2 list=$3 convert=$4 site=$5 assemble=$6 guess=$7 definitions=$8 text=$9
  mkdir -p "$dir/disk" "$dir/listings" "$dir/vgm" "$dir/assembled"
  cp "$definitions/GAMEDEFS" "$definitions/actions.def" "$work/GD3.inf" "$dir/disk/"
  (
    cd "$dir/disk"
    local status=0
    "$peel" "$work/sample.img" >"$dir/peel.out" 2>"$dir/peel.err" || status=$?
    echo "Diskpeeler $status" >>"$dir/statuses"
    for room in RM.*; do
      status=0
      "$list" "$room" >"$dir/listings/$room.txt" 2>"$dir/listings/$room.err" || status=$?
      echo "scriptlist $room $status" >>"$dir/statuses"
      status=0
      "$assemble" "../listings/$room.txt" "../assembled/$room" 2>"$dir/assembled/$room.err" || status=$?
      echo "scriptasm $room $status" >>"$dir/statuses"
    done
    for sound in SND.*; do
      status=0
      "$convert" "$sound" "$dir/vgm/$sound.vgm" "$sound" >"$dir/vgm/$sound.out" \
        2>"$dir/vgm/$sound.err" || status=$?
      echo "sndtovgm $sound $status" >>"$dir/statuses"
    done
    status=0
    "$site" "$work/sample.img" "$dir/site" >"$dir/site.out" 2>"$dir/site.err" || status=$?
    echo "disk2html $status" >>"$dir/statuses"
    status=0
    "$text" --image "$work/sample.img" export >"$dir/disk.pot" 2>"$dir/disk.pot.err" || status=$?
    echo "disktext $status" >>"$dir/statuses"
    mkdir "$dir/guess"
    cp RM.* "$dir/guess/"
    cd "$dir/guess"
    status=0
    "$guess" RM.* >"$dir/guessed.defs" 2>"$dir/guessed.err" || status=$?
    echo "guessdefs $status" >>"$dir/statuses"
  )
}

"$makeSampleDisk" "$work" >/dev/null
# The packaged sample disk is the builder's, so the sample road runs from
# an installed kit.
cmp "$work/sample.img" "$docs/examples/sample.img" || fail "the packaged sample disk is not the builder's"
cmp "$work/GD3.inf" "$docs/examples/GD3.inf" || fail "the packaged GD3.inf is not the builder's"
road "$work/built" "$builtPeel" "$builtList" "$builtConvert" "$builtSite" "$builtAssemble" "$builtGuess" \
  "$source/sample" "$builtText"
road "$work/packaged" "$root/usr/bin/Diskpeeler" "$root/usr/bin/scriptlist" \
  "$root/usr/bin/sndtovgm" "$root/usr/bin/disk2html" "$root/usr/bin/scriptasm" "$root/usr/bin/guessdefs" "$docs" \
  "$root/usr/bin/disktext"

rooms=$(grep -c '^scriptlist ' "$work/built/statuses" || true)
sounds=$(grep -c '^sndtovgm ' "$work/built/statuses" || true)
[ "$rooms" -gt 0 ] && [ "$sounds" -gt 0 ] ||
  fail "the sample disk gave $rooms rooms and $sounds sounds"
pages=$(find "$work/built/site" -name '*.html' | wc -l)
[ "$pages" -gt "$rooms" ] || fail "the sample disk's site has $pages pages for $rooms rooms"
grep -q '^#action ' "$work/built/guessed.defs" || fail "guessdefs guessed no signature of the sample disk"
grep -q '^msgctxt "RM.0 message 0"$' "$work/built/disk.pot" || fail "disktext exported no message of the sample disk"
diff -r "$work/built" "$work/packaged" || fail "the packaged programs differ from the built ones"
echo "$deb: $rooms rooms, $sounds sounds and a site of $pages pages the same as the build tree's programs"
