#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the program,
# a valid desktop entry and metainfo, the icon at every size, the German translation, and a manual
# page that lists every option the program knows. Then builds the Debian package with CPack and
# checks that it holds the same files, with library dependencies from dpkg-shlibdeps that apt can satisfy here.
#   check_install.sh BUILD_DIR APP_ID VERSION ICON_SIZES...
set -uo pipefail
build=$1 id=$2 version=$3
shift 3
sizes=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --install "$build" --prefix "$tmp/usr" > /dev/null || { echo "FAIL: cmake --install"; exit 1; }
cd "$tmp/usr"

[ -x bin/nimbral ] || fail "bin/nimbral is missing"
[ "$(bin/nimbral --version)" = "Nimbral $version" ] || fail "--version prints '$(bin/nimbral --version)'"

desktop=share/applications/$id.desktop
# Hints pass: one says that two main categories may list the program in two menus.
out=$(desktop-file-validate "$desktop" 2>&1)
[ $? -eq 0 ] && ! grep -q -e 'error:' -e 'warning:' <<< "$out" || fail "desktop-file-validate: $out"
key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = nimbral ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)'"
for action in "--quick-note" "--toggle"; do
  grep -qx "Exec=nimbral $action" "$desktop" || fail "no action runs nimbral $action"
done

out=$(appstreamcli validate --no-net --pedantic "share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"
grep -q "<release version=\"$version\"" "share/metainfo/$id.metainfo.xml" || fail "no release $version"

for size in "${sizes[@]}"; do
  icon=share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ "$(file -b "$icon")" == "PNG image data, $size x $size, "* ]] || fail "$icon: $(file -b "$icon")"
done

# The program looks for its translations here, beside bin/ as the build sets it.
qm=share/nimbral/translations/nimbral_de.qm
[ "$(file -b "$qm")" = "Qt Translation file" ] ||
  fail "$qm is missing or no translation: $(file -b "$qm")"

page=share/man/man1/nimbral.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > "$tmp/page.txt") ||
  fail "man cannot show $page"
[ -z "$warnings" ] || fail "man warns: $warnings"
for option in $(bin/nimbral --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" "$tmp/page.txt" || fail "the manual page does not name $option"
done

cpack -G DEB -B "$tmp/package" --config "$build/CPackConfig.cmake" > "$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$tmp"/package/nimbral_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: no package in $(ls "$tmp/package")"; exit 1; }
(cd "$tmp" && find usr ! -type d | sort) > "$tmp/installed"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort > "$tmp/packaged"
diff "$tmp/installed" "$tmp/packaged" || fail "the package and the install differ (< install, > package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libqt6dbus6 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
out=$(apt-get install --simulate "$deb" 2>&1) || fail "apt cannot install the package: $out"
exit $status
