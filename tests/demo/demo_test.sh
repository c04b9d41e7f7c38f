#!/usr/bin/env bash
# scripts/demo against the programs of this build tree: an image that is
# not there or holds no dictionary leaves earlier results alone; a damaged
# one replaces them and ends non-zero; GAMEDEFS comes with what it includes;
# without one the signatures are guessed, and the listings agree with the site;
# the changed room goes back into a new image and comes back from it, and
# diskdiff finds it the whole difference; the translated texts come back
# through disktext into a new image's listings, and a sound played an octave
# higher through vgmtosnd into a new image, each the whole difference there;
# messages name their files and a clean run leaves none; an image inside
# out/ survives the run; files in out/ that the demo did not make, or that
# changed since, stop it before it removes anything.
#
# demo_test.sh repository build-tree
set -uo pipefail
root=$1
export DEMO_PROGRAMS=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEMO_OUT="$work/out"
failures=0

not() {
  ! "$@"
}

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

# Results of an earlier run, listed as the demo lists what it made.
earlierResults() {
  rm -rf "$DEMO_OUT" "$DEMO_OUT.new"
  mkdir -p "$DEMO_OUT/listings"
  echo earlier >"$DEMO_OUT/listings/RM.0.txt"
  (cd "$DEMO_OUT" && sha256sum listings/RM.0.txt >.demo-made)
}

untouched() {
  [ "$(cat "$DEMO_OUT/listings/RM.0.txt")" = earlier ] && [ ! -e "$DEMO_OUT.new" ]
}

cd "$work"
"$DEMO_PROGRAMS/sample/make_sample_disk" "$work" >/dev/null

# A missing image: stops before anything is built or removed.
earlierResults
"$root/scripts/demo" typo.img >"$work/log" 2>&1
check "missing image ends with status 1" [ $? -eq 1 ]
check "missing image is named" grep -q "demo: typo.img: no such file" "$work/log"
check "missing image leaves earlier results" untouched

# A file that is no disk image: Diskpeeler finds no dictionary.
earlierResults
printf '\x89PNG\r\n' >"$work/picture.png"
"$root/scripts/demo" picture.png >"$work/log" 2>&1
check "no dictionary ends with status 1" [ $? -eq 1 ]
check "no dictionary is reported" grep -q "Cannot find dictionary data." "$work/log"
check "no dictionary leaves earlier results" untouched

# Your own image, with GAMEDEFS including a file in a folder of its own.
earlierResults
mkdir -p "$work/defs"
printf '#include defs/actions.def\n' >"$work/GAMEDEFS"
cp "$root/sample/actions.def" "$work/defs/"
"$root/scripts/demo" sample.img >"$work/log" 2>&1
check "own image ends with status 0" [ $? -eq 0 ]
check "the include is copied along" cmp -s "$work/defs/actions.def" "$DEMO_OUT/disk/defs/actions.def"
check "listings use the included names" grep -q "print(" "$DEMO_OUT/listings/RM.1.txt"
check "earlier results are replaced" grep -q "Idle script" "$DEMO_OUT/listings/RM.0.txt"
check "no staging folder is left" [ ! -e "$DEMO_OUT.new" ]
check "the road back writes a new image" [ -s "$DEMO_OUT/repacked/new.img" ]
check "the changed room comes back from it" cmp -s "$DEMO_OUT/repacked/folder/RM.1" "$DEMO_OUT/repacked/disk/RM.1"
check "with its longer message" grep -q "silver key" "$DEMO_OUT/repacked/disk/RM.1"
check "its listing shows the new message" \
  grep -q 'print("Under the altar cloth: a coin! Beside it lies a silver key.");' "$DEMO_OUT/repacked/RM.1.txt"
check "the new room was assembled from the edited listing" \
  grep -q "silver key" "$DEMO_OUT/repacked/folder/RM.1.txt"
check "unlike the room of the old image" not cmp -s "$DEMO_OUT/disk/RM.1" "$DEMO_OUT/repacked/disk/RM.1"
check "every other file comes back as it was" cmp -s "$DEMO_OUT/disk/PIC.1" "$DEMO_OUT/repacked/disk/PIC.1"
check "the demo says so" grep -q "every other file came back as it was" "$work/log"
# diskdiff of the two images: RM.1 alone differs, by the one print line.
oneChangedMessage() {
  awk '/^Files / { files++; if ($0 !~ /:RM\.1 and .*:RM\.1 differ$/) other = 1 }
       /^Only in / { other = 1 }
       /^-\t\t\tprint\("Under the altar cloth: a coin!"\);$/ { removed++ }
       /^\+\t\t\tprint\("Under the altar cloth: a coin! Beside it lies a silver key\."\);$/ { added++ }
       /^[-+]/ && !/^(---|\+\+\+) / { changes++ }
       END { exit !(files == 1 && !other && removed == 1 && added == 1 && changes == 2) }' \
    "$DEMO_OUT/repacked/diskdiff.txt"
}
check "diskdiff finds the longer message the whole difference" oneChangedMessage

# The translation: de.po is a PO file gettext takes, its texts are in the
# new image's listings, and diskdiff finds them the whole difference.
check "the translation writes a new image" [ -s "$DEMO_OUT/translated/new.img" ]
check "the template and the translation pass msgfmt --check" \
  bash -c 'msgfmt --check -o /dev/null "$0" 2>/dev/null && msgfmt --check -o /dev/null "$1" 2>/dev/null' \
  "$DEMO_OUT/translated/sample.pot" "$DEMO_OUT/translated/de.po"
check "the translated messages are in the new image's listings" \
  bash -c 'grep -qF "print(\"Du stehst in einem kalten Hof.\nEin Tor fuehrt nach Norden.\");" "$0/RM.0.txt" &&
           grep -qF "print(\"Wieder der Hof.\");" "$0/RM.0.txt" &&
           grep -qF "print(\"Kerzen flackern auf dem Altar.\");" "$0/RM.1.txt"' "$DEMO_OUT/translated/listings"
check "the translated word is in the new image's listings" \
  grep -qF "if (said(bete,anyword)) {" "$DEMO_OUT/translated/listings/RM.1.txt"
check "an untranslated room lists as before" cmp -s "$DEMO_OUT/listings/RM.2.txt" "$DEMO_OUT/translated/listings/RM.2.txt"
translatedChanges() {
  grep -E '^(Files |Only in |added word|removed word|[-+])' "$DEMO_OUT/translated/diskdiff.txt" |
    grep -vE '^(---|\+\+\+) ' | sed 's/^Files .*:\([^ :]*\) differ$/changed \1/'
}
expectedTranslation() {
  cat <<'EOF'
changed WORDS.BIN
added word "bete" (code 16)
removed word "pray" (code 16)
changed RM.0
-		print("You stand in a cold courtyard.\nA gate leads north.");
+		print("Du stehst in einem kalten Hof.\nEin Tor fuehrt nach Norden.");
-		print("The courtyard again.");
+		print("Wieder der Hof.");
changed RM.1
-			print("Candles flicker on the altar.");
+			print("Kerzen flackern auf dem Altar.");
-	if (said(pray,anyword)) {
+	if (said(bete,anyword)) {
EOF
}
check "diskdiff finds the translated texts the whole difference" \
  bash -c '[ "$1" = "$2" ]' - "$(translatedChanges)" "$(expectedTranslation)"

# The sound an octave higher: the new image's SND.1, converted again, is
# the VGM file it was made from, which differs from the old one in tone
# writes alone; diskdiff reads every tone period of the new image's SND.1
# as the old one halved, and nothing else changed.
check "the new image's sound converts to the VGM file it was made from" \
  cmp -s "$DEMO_OUT/transposed/SND.1.higher.vgm" "$DEMO_OUT/transposed/SND.1.new-image.vgm"
# Each differing byte of the VGM files is a tone latch after its 0x50, or
# the data byte that follows one.
toneBytesAlone() {
  perl -e '
    local $/;
    open my $old, "<:raw", $ARGV[0] or die; my $a = <$old>;
    open my $new, "<:raw", $ARGV[1] or die; my $b = <$new>;
    exit 1 if length $a != length $b or $a eq $b;
    sub toneLatch { my ($v, $at) = @_; $at >= 1 && substr($v, $at - 1, 1) eq "\x50" &&
      (ord(substr($v, $at, 1)) & 0x90) == 0x80 && (ord(substr($v, $at, 1)) & 0x60) != 0x60 }
    for my $at (0 .. length($a) - 1) {
      next if substr($a, $at, 1) eq substr($b, $at, 1);
      exit 1 unless toneLatch($a, $at) || toneLatch($a, $at - 2) && substr($a, $at - 1, 1) eq "\x50";
    }' "$DEMO_OUT/vgm/SND.1.vgm" "$DEMO_OUT/transposed/SND.1.new-image.vgm"
}
check "the new VGM file differs from the old in tone writes alone" toneBytesAlone
everyToneHalved() {
  awk '/^Files / { files++; if ($0 !~ /:SND\.1 and .*:SND\.1 differ$/) other = 1 }
       /^Only in / { other = 1 }
       /^-tick [0-9]+ channel [0-2] tone [0-9]+$/ { old[removed++] = $0; next }
       /^\+tick [0-9]+ channel [0-2] tone [0-9]+$/ { new[added++] = $0; next }
       /^[-+]/ && !/^(---|\+\+\+) / { other = 1 }
       END {
         if (files != 1 || other || removed == 0 || removed != added) exit 1
         for (i = 0; i < removed; i++) {
           split(old[i], o, " "); split(new[i], n, " ")
           if (o[2] != n[2] || o[4] != n[4] || n[6] != int((o[6] + 1) / 2)) exit 1
         }
       }' "$DEMO_OUT/transposed/diskdiff.txt"
}
check "diskdiff finds every tone period of the sound halved, and nothing else" everyToneHalved

# A disk without GAMEDEFS: the signatures are guessed as disk2html guesses
# them, kept in the output, said once, and the listings agree with the site.
earlierResults
mkdir -p "$work/bare"
(cd "$work/bare" && "$root/scripts/demo" ../sample.img) >"$work/log" 2>&1
check "a disk without GAMEDEFS ends with status 0" [ $? -eq 0 ]
guessedOnce() {
  [ "$(grep -c 'guessed the action signatures' "$work/log")" -eq 1 ] &&
    grep -q "no GAMEDEFS came with the disk: guessdefs guessed the action signatures from the rooms" "$work/log"
}
check "the guess is said once" guessedOnce
check "the guess is kept in the output" \
  grep -q '^#action action0(MSGOFS) 0 ' "$DEMO_OUT/disk/GAMEDEFS"
# The room's listing as its page shows it: the text of the listing's <pre>.
siteText() {
  perl -0ne 'print $1 if /<pre class="listing">(.*?)<\/pre>/s' "$DEMO_OUT/site/rooms/$1.html" |
    perl -pe 's/<[^>]*>//g; s/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/&/g'
}
listingsAgreeWithTheSite() {
  local room
  for room in RM.0 RM.1 RM.2; do
    [ "$(siteText "$room")" = "$(cat "$DEMO_OUT/listings/$room.txt")" ] || return 1
  done
}
check "the listings agree with the site" listingsAgreeWithTheSite
check "the listings read the rooms with the guess" \
  grep -q 'action0("Candles flicker on the altar.");' "$DEMO_OUT/listings/RM.1.txt"
check "no message blames a missing GAMEDEFS" bash -c '! grep -rq "GAMEDEFS: No such file" "$0" "$1"' \
  "$work/log" "$DEMO_OUT"
check "the road back goes with the guess" \
  grep -q 'action0("Under the altar cloth: a coin! Beside it lies a silver key.");' "$DEMO_OUT/repacked/RM.1.txt"
check "the translation goes with the guess" \
  grep -q 'action0("Kerzen flackern auf dem Altar.");' "$DEMO_OUT/translated/listings/RM.1.txt"

# A damaged image: what it holds is extracted and listed, and the status says so.
earlierResults
head -c 10500 sample.img >"$work/cut.img"  # the image ends inside PIC.1
"$root/scripts/demo" cut.img >"$work/log" 2>&1
check "damaged image ends with status 1" [ $? -eq 1 ]
check "damage is reported" grep -q "Diskpeeler reported damage" "$work/log"
check "damaged image still gives results" [ -s "$DEMO_OUT/listings/RM.1.txt" ]

# Sounds cut short: each warning names the sound it is about.
earlierResults
head -c 20510 sample.img >"$work/sounds-cut.img"  # the image ends inside the first sound block
"$root/scripts/demo" sounds-cut.img >"$work/log" 2>&1
check "cut sounds end with status 1" [ $? -eq 1 ]
check "every warning names its sound" \
  awk '{ if (/^SND\.[0-9]+: Warning: sound file did not end with a loop or stop byte!$/) named = 1; else other = 1 }
       END { exit other || !named }' "$DEMO_OUT/vgm/messages.txt"

# The sample disk itself: a clean run says nothing, and its site names the
# image as the user knows it.
rm -rf "$DEMO_OUT"
"$root/scripts/demo" >"$work/log" 2>&1
check "the sample disk ends with status 0" [ $? -eq 0 ]
noMessagesFiles() {
  [ ! -e "$DEMO_OUT/listings/messages.txt" ] && [ ! -e "$DEMO_OUT/vgm/messages.txt" ] &&
    [ ! -e "$DEMO_OUT/site-messages.txt" ]
}
check "a clean run leaves no messages files" noMessagesFiles
check "the site names the image sample.img" grep -q "<h1>Disk image sample.img</h1>" "$DEMO_OUT/site/index.html"
check "no page names the staging folder" bash -c '! grep -rq "out\.new" "$0/site"' "$DEMO_OUT"

# The README's "your own image" form with the image the last run left in
# out/: the image stays, and the site still names it.
cp "$DEMO_OUT/sample.img" "$work/sample-before.img"
"$root/scripts/demo" "$DEMO_OUT/sample.img" >"$work/log" 2>&1
check "an image inside out/ ends with status 0" [ $? -eq 0 ]
check "an image inside out/ is kept" cmp -s "$work/sample-before.img" "$DEMO_OUT/sample.img"
check "an image inside out/ is extracted" [ -s "$DEMO_OUT/disk/WORDS.BIN" ]
check "its site names it" grep -q "<h1>Disk image sample.img</h1>" "$DEMO_OUT/site/index.html"
mkdir -p "$DEMO_OUT/keep"
mv "$DEMO_OUT/sample.img" "$DEMO_OUT/keep/site"
"$root/scripts/demo" "$DEMO_OUT/keep/site" >"$work/log" 2>&1
check "an image inside out/ named like the demo's results is refused" [ $? -eq 1 ]
check "the refusal says why" grep -q "its name is one the demo writes" "$work/log"
check "the refused image is left where it was" cmp -s "$work/sample-before.img" "$DEMO_OUT/keep/site"

# Files the demo did not make, or changed since: it refuses, and leaves
# out/ as it was.
leftAsItWas() {
  [ -e "$DEMO_OUT/$1" ] && [ -e "$DEMO_OUT/listings/RM.0.txt" ] && [ ! -e "$DEMO_OUT/disk" ] && [ ! -e "$DEMO_OUT.new" ]
}
for trap in "your notes" "an extracted file edited"; do
  earlierResults
  case "$trap" in
    "your notes") echo mine >"$DEMO_OUT/listings/notes.txt"; named=listings/notes.txt ;;
    *) echo edited >>"$DEMO_OUT/listings/RM.0.txt"; named=listings/RM.0.txt ;;
  esac
  "$root/scripts/demo" sample.img >"$work/log" 2>&1
  check "$trap: ends with status 1" [ $? -eq 1 ]
  check "$trap: the refusal names the file" \
    grep -q "demo: $DEMO_OUT/$named: a file the demo did not make, or changed since it made it" "$work/log"
  check "$trap: out/ is left as it was" leftAsItWas "$named"
done
rm -rf "$DEMO_OUT"
"$root/scripts/demo" sample.img >/dev/null 2>&1
"$root/scripts/demo" sample.img >"$work/log" 2>&1
check "a run over its own results goes ahead" [ $? -eq 0 ]
check "the list of what it made holds the listings" grep -q "  listings/RM.1.txt$" "$DEMO_OUT/.demo-made"

[ $failures -eq 0 ] || { cat "$work/log"; exit 1; }
