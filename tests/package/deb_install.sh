#!/usr/bin/env bash
# tests/package/deb_install.sh packages program...
#
# Installs the .deb that build_packages.sh made in `packages` with dpkg, as
# onto a system, but into a scratch root with an empty package database;
# runs every program it installed and renders every manual page from there;
# then purges it and finds nothing of it left. The scratch root holds no
# package, so the .deb's Depends are checked against this machine's own
# packages instead. The programs given are the kit's (KIT_PROGRAMS): the
# package must install exactly those, each with its page.
set -euo pipefail
packages=$1
shift
programs=("$@")

fail() {
  echo "deb_install: $*" >&2
  exit 1
}

debs=("$packages"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-checkbuilddeps -d "$depends" /dev/null 2>"$work/depends.err" ||
  fail "this machine's packages do not give the .deb's Depends '$depends': $(cat "$work/depends.err")"

root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
# Everything in the root but dpkg's own database, which keeps its locks and
# the backup of its status file.
rootTree() {
  find "$root" -path "$admin" -prune -o -print | sort
}
rootTree >"$work/before"

# dpkg wants ldconfig and start-stop-daemon on the PATH; into a root of one's
# own it installs without root's rights too; its log stays out of the
# machine's /var/log. The dependencies are the machine's, checked above.
rootDpkg() {
  PATH="/usr/sbin:/sbin:$PATH" dpkg --root="$root" --log=/dev/null --force-not-root "$@" \
    >"$work/dpkg.out" 2>&1 || fail "dpkg $*: $(cat "$work/dpkg.out")"
}
dependencyNames=$(sed 's/([^)]*)//g; s/[|,]/ /g' <<<"$depends" | xargs | tr ' ' ,)
rootDpkg --ignore-depends="$dependencyNames" --install "$deb"

status=$(dpkg-query --root="$root" -W -f='${db:Status-Status}' "$package")
[ "$status" = installed ] || fail "after dpkg --install, $package is '$status'"
# Every file as its md5sums say.
rootDpkg --verify "$package"
[ ! -s "$work/dpkg.out" ] || fail "dpkg --verify: $(cat "$work/dpkg.out")"

dpkg-query --root="$root" -L "$package" >"$work/files"
installedPrograms=$(sed -n 's|^/usr/bin/||p' "$work/files" | sort)
installedPages=$(sed -n 's|^/usr/share/man/man1/\(.*\)\.1\.gz$|\1|p' "$work/files" | sort)
expectedPrograms=$(printf '%s\n' "${programs[@]}" | sort)
[ "$installedPrograms" = "$expectedPrograms" ] ||
  fail "the package installs the programs '$(echo $installedPrograms)'; the kit's are '$(echo $expectedPrograms)'"
[ "$installedPages" = "$expectedPrograms" ] ||
  fail "the package installs the manual pages '$(echo $installedPages)'; the kit's programs are '$(echo $expectedPrograms)'"

for program in "${programs[@]}"; do
  first=$("$root/usr/bin/$program" --version)
  first=${first%%$'\n'*}
  [ "$first" = "$program $version" ] || fail "$program --version says '$first', the package is $version"
  "$root/usr/bin/$program" --help >"$work/help.txt" || fail "$program --help ends with status $?"
  [ -s "$work/help.txt" ] || fail "$program --help prints nothing"

  page="$root/usr/share/man/man1/$program.1.gz"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" >"$work/page.txt" 2>"$work/page.err" ||
    fail "man -l $page failed: $(cat "$work/page.err")"
  [ ! -s "$work/page.err" ] || fail "man -l $page: $(cat "$work/page.err")"
  grep -q "^${program^^}(1) " "$work/page.txt" || fail "$page is not the page of $program"
  grep -q "^NAME" "$work/page.txt" || fail "$page renders without a NAME section"
  grep -q "diskpeeler-kit $version" "$work/page.txt" || fail "$page does not name version $version"
done

docs="$root/usr/share/doc/$package"
for file in NEWS copyright changelog.gz; do
  [ -f "$docs/$file" ] || fail "no $file in /usr/share/doc/$package"
done
zcat "$docs/changelog.gz" >"$work/changelog"
newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, the package is $version"

rootDpkg --purge "$package"
status=$(dpkg-query --root="$root" -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after dpkg --purge, $package is '$status'"
rootTree >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "dpkg --purge left these behind: $(cat "$work/left")"
leftInfo=$(find "$admin/info" -name "$package.*")
[ -z "$leftInfo" ] || fail "dpkg --purge left its database files: $leftInfo"
echo "$deb: installed and purged in a scratch root; ${#programs[@]} programs and their pages ran from there"
