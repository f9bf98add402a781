#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and tries it as a user would: lintian, install, run both programs
# from /usr/bin (the window from its menu entry, under Xvfb), man pages, completion, removal.
# Needs root or sudo, and leaves the package removed. Keeps a screenshot of the installed
# window in out/package/installed-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
step() { echo "== $*"; }
fail() {
  echo "package test: $*" >&2
  exit 1
}

deb=$(scripts/package.sh | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
step "$deb: $package $version"

step "lintian"
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"

# Files (not folders, which other packages share) the package puts on the system.
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|')
[ "${#files[@]}" -gt 0 ] || fail "$deb holds no files"

# Installing over files that no package owns would destroy them on removal: refuse.
if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  for f in "${files[@]}"; do
    if [ -e "$f" ]; then
      fail "$f already exists and belongs to no installed $package; remove it first"
    fi
  done
fi

purge() { $SUDO dpkg --purge "$package" >/dev/null 2>&1 || true; }
trap purge EXIT

step "dpkg -i"
$SUDO dpkg -i "$deb"
dpkg-query -W -f='${Status}\n' "$package" | grep -q 'install ok installed' ||
  fail "$package is not installed after dpkg -i"

step "the programs in /usr/bin"
IFS=. read -r p1 p2 p3 p4 <<<"$version"
expected="velmor-bintool-cli V$p1.$p2$p3$p4 "
actual=$(/usr/bin/velmor-bintool-cli --version)
[[ $actual == "$expected"* ]] || fail "--version printed '$actual', expected '$expected...'"
/usr/bin/velmor-bintool-cli info samples/sample-flashmap.bin
/usr/bin/velmor-bintool-cli info --json samples/sample-flashmap.bin | grep -q '"markerFound":true' ||
  fail "info --json did not find the settings marker in the sample"

step "licence"
copyright=/usr/share/doc/$package/copyright
[ -f "$copyright" ] || fail "no $copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "$copyright is not in the machine-readable format"
grep -A3 '^Files: \*$' "$copyright" | grep -q '^License: GPL-3+$' ||
  fail "$copyright does not put the whole package under GPL-3+"
grep -q 'GNU General Public License' "$copyright" || fail "$copyright does not name the GPL"
grep -q '<project_license>GPL-3.0-or-later</project_license>' /usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream data does not name the project licence GPL-3.0-or-later"

step "desktop entry and AppStream metadata"
desktop=/usr/share/applications/velmor-bintool.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
    fail "no ${size}x${size} menu icon for $icon"
done

step "the window, started from the menu entry's Exec line"
# Field codes such as %f stand for files the menu passes; none here.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
shot=$root/out/package/installed-window.png
# shellcheck disable=SC2016 # expanded by the inner shell
timeout 120 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" \
  env -u QT_QPA_PLATFORM PATH=/usr/bin:/bin EXEC_LINE="$exec_line" SHOT="$shot" bash -c '
    set -euo pipefail
    cd /tmp
    $EXEC_LINE &
    app=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --class velmor-bintool | head -n 1)
    [ -n "$window" ] || { echo "no window of velmor-bintool mapped" >&2; exit 1; }
    xwininfo -id "$window" | grep -E "Map State|Width|Height"
    sleep 1
    import -window "$window" "$SHOT"
    kill "$app"
    wait "$app" || true
  '
echo "screenshot: $shot"

step "man pages"
man -w velmor-bintool-cli
man -w velmor-bintool
man -P cat velmor-bintool-cli 2>/dev/null | grep -q 'EXIT STATUS' ||
  fail "man velmor-bintool-cli shows no EXIT STATUS section"

step "bash completion"
bash tests/packaging/completion_test.sh /usr/share/bash-completion/completions/velmor-bintool-cli

step "dpkg -r and --purge"
$SUDO dpkg -r "$package"
[ ! -e /usr/bin/velmor-bintool-cli ] || fail "/usr/bin/velmor-bintool-cli is left after dpkg -r"
$SUDO dpkg --purge "$package"
trap - EXIT
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
  fail "dpkg still lists $package after --purge"
fi
for f in "${files[@]}" /usr/share/doc/"$package"; do
  [ ! -e "$f" ] || fail "$f is left after dpkg --purge"
done
echo "package test passed: $deb"
