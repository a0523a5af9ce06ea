#!/usr/bin/env bash
# Checks what `cmake --install`, the program archive and the Debian package
# hold, and that the programs they install start and find their files.
# Usage: package_test.sh layout|archive|deb|lintian|metadata BUILD-DIR VERSION PROGRAM-DIR
# (PROGRAM-DIR: the program folder under the prefix, libexec/tandrel)
# Everything goes to a temporary folder; the real system is not touched.
set -euo pipefail

group=$1 build=$2 version=$3 program_dir=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-package.XXXXXX")
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null && { wait "$server" 2>/dev/null || true; }; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

languages="DAN DEU ENU ESP FIN FRA HRV IND ITA NLD NOR PTG SLV SVE"
# The program folder's files that both layouts hold.
common_files() {
  local code
  printf '%s\n' Tandrel GetPorts Order tdclient tdcable libTDLink32.so Tandrel.png \
    ArrowUp.Ico ArrowDn.Ico NoDrop.Ico DragFldr.Ico
  for code in $languages; do echo "Text$code.Ini"; done
}

# The files (and links) of a package installation under the prefix usr.
package_files() {
  common_files | sed "s|^|usr/$program_dir/|"
  printf 'usr/bin/%s\n' Tandrel tdclient tdcable
  printf '%s\n' usr/share/applications/tandrel.desktop usr/share/metainfo/localhost.tandrel.Tandrel.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/tandrel.png usr/share/doc/tandrel/copyright \
    usr/share/doc/tandrel/changelog.Debian.gz
  printf 'usr/share/man/man1/%s.1.gz\n' Tandrel tdclient tdcable
}

# The unpacked archive's top folder: setup and its helpers ship too.
archive_files() {
  common_files
  printf '%s\n' TD5Setup TD5Unins Cleanup Instdrv MapMemP.Sys License.Txt UserInfo.Txt
}

# compare WHAT EXPECTED-FILE ACTUAL-FILE: both sorted lists must agree.
compare() {
  local diffs
  if ! diffs=$(diff <(sort "$2") <(sort "$3")); then
    echo "$diffs" | sed 's/^</  missing:/; s/^>/  unexpected:/' | grep -E '^  ' >&2
    fail "$1 does not hold exactly the expected files"
  fi
}

files_under() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n')
}

# A clean environment: no user's settings, the C locale (English texts).
# An array, not a function, so that a copy started in the background is
# the program itself and a signal reaches it.
clean=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" LC_ALL=C
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS})

# wait_for FILE PATTERN PID: until FILE has a line matching PATTERN, while
# PID lives (30 s at most, for a copy that hangs).
wait_for() {
  local deadline=$((SECONDS + 30))
  until grep -q "$2" "$1" 2>/dev/null; do
    kill -0 "$3" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The commands in BIN start through their links, and a serving copy and the
# client installed there find each other over a virtual cable: both load the
# port library and the language files from the installed program folder.
check_installed_programs() {
  local bin=$1 out
  mkdir -p "$work/home" "$work/run" "$work/pc1/C" "$work/pc2/C"
  out=$("${clean[@]}" "$bin/Tandrel" --version) || fail "Tandrel --version failed"
  [ "$out" = "Tandrel $version" ] || fail "Tandrel --version says '$out'"
  "${clean[@]}" "$bin/tdclient" --help | grep -q '^usage: tdclient' || fail "tdclient --help"
  out=$("${clean[@]}" "$bin/tdcable" receive --version) || fail "tdcable --version failed"
  [ "$out" = "tdcable $version" ] || fail "tdcable --version says '$out'"

  printf '[Drives]\r\nC=5,%s\r\n' "$work/pc1/C" >"$work/pc1/Tandrel.Ini"
  printf '[Drives]\r\nC=5,%s\r\n' "$work/pc2/C" >"$work/pc2/Tandrel.Ini"
  echo "shipped" >"$work/pc1/C/note.txt"
  "${clean[@]}" "$bin/Tandrel" --serve --folder "$work/pc1" --cable "$work/cable" 2>"$work/serve.log" &
  server=$!
  wait_for "$work/serve.log" 'looking for the other PC' "$server" ||
    fail "the installed Tandrel did not start serving: $(cat "$work/serve.log")"
  # A status text from TextENU.Ini: without the language file it would
  # read "translation missing".
  grep -qx 'status: Not Connected' "$work/serve.log" ||
    fail "the installed Tandrel did not read its language file: $(cat "$work/serve.log")"
  "${clean[@]}" "$bin/tdclient" --folder "$work/pc2" --cable "$work/cable" --port 278 --timeout 20 \
    info ';' get 'C:\note.txt' "$work/pc2/C/note.txt" >"$work/client.out" 2>"$work/client.err" ||
    fail "the installed tdclient failed: $(cat "$work/client.err")"
  grep -q "^version $version," "$work/client.out" || fail "tdclient info: $(cat "$work/client.out")"
  cmp -s "$work/pc1/C/note.txt" "$work/pc2/C/note.txt" || fail "the fetched file differs"
  kill "$server"
  local status=0
  wait "$server" || status=$?
  [ "$status" -eq 0 ] || fail "the serving copy ended with status $status: $(cat "$work/serve.log")"
  server=
}

# Every program of a folder loads its libraries from beside itself.
check_origin_runpath() {
  local program
  for program in "$@"; do
    readelf -d "$program" | grep -qE '(RUNPATH|RPATH).*\[\$ORIGIN\]' ||
      fail "$(basename "$program") has no \$ORIGIN search path"
  done
}

# The package layout of `cmake --install`, and its programs at work.
check_layout() {
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
  package_files >"$work/expected"
  files_under "$work/root" >"$work/actual"
  compare "the installation" "$work/expected" "$work/actual"
  local name
  for name in Tandrel tdclient tdcable; do
    [ "$(readlink "$work/root/usr/bin/$name")" = "../$program_dir/$name" ] ||
      fail "usr/bin/$name is not a link to ../$program_dir/$name"
  done
  check_origin_runpath "$work/root/usr/$program_dir/"{Tandrel,GetPorts,Order,tdclient,tdcable}
  gzip -t "$work/root/usr/share/man/man1/"*.gz || fail "a manual page is not gzip'ed"
  check_installed_programs "$work/root/usr/bin"
}

# The archive: one top folder tandrel-VERSION/ with the program folder flat.
check_archive() {
  cpack -G TGZ --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack -G TGZ: $(cat "$work/cpack.log")"
  local archive="$work/out/tandrel-$version.tar.gz" top="tandrel-$version"
  [ -f "$archive" ] || fail "no tandrel-$version.tar.gz: $(ls "$work/out")"
  tar -tzf "$archive" | grep -v '/$' >"$work/actual"
  archive_files | sed "s|^|$top/|" >"$work/expected"
  compare "the archive" "$work/expected" "$work/actual"
  mkdir "$work/unpacked"
  tar -xzf "$archive" -C "$work/unpacked"
  local program
  for program in Tandrel GetPorts Order tdclient tdcable TD5Setup TD5Unins Cleanup Instdrv; do
    [ -x "$work/unpacked/$top/$program" ] || fail "$program is not executable in the archive"
  done
  check_origin_runpath "$work/unpacked/$top/"{Tandrel,tdclient,TD5Setup,TD5Unins,Cleanup,Instdrv}
  check_installed_programs "$work/unpacked/$top"
}

make_deb() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack -G DEB: $(cat "$work/cpack.log")"
  deb="$work/out/tandrel_$version-1_amd64.deb"
  [ -f "$deb" ] || fail "no tandrel_$version-1_amd64.deb: $(ls "$work/out")"
}

# The package's fields and files; then installed into and removed from a
# dpkg tree of its own.
check_deb() {
  make_deb
  local field
  for field in "Package: tandrel" "Version: $version-1" "Section: utils" "Architecture: amd64"; do
    dpkg-deb -I "$deb" control | grep -qx " *$field" || fail "the control file lacks '$field'"
  done
  # The Qt libraries the program links, found by dpkg-shlibdeps.
  dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends: $(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -f "$deb" Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "no maintainer address"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' >"$work/actual"
  package_files >"$work/expected"
  compare "the package" "$work/expected" "$work/actual"

  local root="$work/dpkg-root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  : >"$root/var/lib/dpkg/status"
  local dpkg=(dpkg --root="$root" --force-not-root --force-depends --log="$work/dpkg.log")
  "${dpkg[@]}" -i "$deb" >"$work/dpkg.out" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.out")"
  "${dpkg[@]}" -s tandrel | grep -qx 'Status: install ok installed' || fail "not installed"
  files_under "$root" | grep -v '^var/lib/dpkg/' >"$work/actual"
  compare "the installed package" "$work/expected" "$work/actual"
  check_installed_programs "$root/usr/bin"
  "${dpkg[@]}" -r tandrel >"$work/dpkg.out" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.out")"
  local left
  left=$(find "$root" -mindepth 1 -not -path "$root/var*" -print)
  [ -z "$left" ] || fail "dpkg -r left: $left"
}

# lintian finds no error in the package (its warnings are shown).
check_lintian() {
  command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
  make_deb
  local report
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1) || true
  echo "$report"
  ! echo "$report" | grep -q '^E: ' || fail "lintian reports errors"
}

# The installed desktop entry and metainfo pass their validators (those of
# them that are installed).
check_metadata() {
  local checked=0
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/tandrel.desktop" || fail "the desktop entry"
    checked=1
  fi
  if command -v appstreamcli >/dev/null; then
    # The tree: the metainfo, its file name and the desktop entry it launches.
    appstreamcli validate-tree --no-net "$work/root" || fail "the metainfo"
    checked=1
  fi
  [ "$checked" -eq 1 ] || { echo "neither desktop-file-validate nor appstreamcli is installed"; exit 77; }
}

case $group in
  layout) check_layout ;;
  archive) check_archive ;;
  deb) check_deb ;;
  lintian) check_lintian ;;
  metadata) check_metadata ;;
  *) fail "unknown group $group" ;;
esac
echo "passed: $group"
