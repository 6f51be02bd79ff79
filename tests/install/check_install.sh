#!/usr/bin/env bash
# Checks what `cmake --install` and the Debian package of a build put in place: exactly the
# expected files, a desktop entry and AppStream data that pass their validators, the file
# managers' menu entries as their file managers read them, man pages that render cleanly and
# describe every option of brixel-batch, and a package with its section, maintainer, library
# dependencies and recommendations. Usage: check_install.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps groff gzip; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Everything the program installs, below the prefix; nothing else may be there (no test
# programs, benchmarks or libraries).
expected=(
  bin/brixel
  bin/brixel-batch
  share/applications/nl.brixel.Brixel.desktop
  share/metainfo/nl.brixel.Brixel.metainfo.xml
  share/man/man1/brixel.1.gz
  share/man/man1/brixel-batch.1.gz
  share/icons/hicolor/scalable/apps/nl.brixel.Brixel.svg
  share/kio/servicemenus/nl.brixel.Brixel.resize.desktop
  share/nemo/actions/nl.brixel.Brixel.resize.nemo_action
  share/file-manager/actions/nl.brixel.Brixel.resize.desktop
  share/nautilus-python/extensions/brixel.py
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/nl.brixel.Brixel.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"

# --- cmake --install into a staging folder -------------------------------------------------
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
(cd "$root/usr" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "cmake --install puts other files in place than expected"

desktop-file-validate "$root/usr/share/applications/nl.brixel.Brixel.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/nl.brixel.Brixel.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the AppStream data"; }

/usr/bin/python3 "$(dirname "$0")/check_file_manager_menus.py" "$root/usr" ||
  fail "the file managers' menu entries are not as their file managers need them"

for page in brixel brixel-batch; do
  file=$root/usr/share/man/man1/$page.1.gz
  gzip -t "$file" || fail "$page.1.gz is not a gzip file"
  warnings=$(zcat "$file" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1 renders with warnings: $warnings"
done
# Every long option brixel-batch knows is described in its man page ("\-\-name" there).
options=$("$root/usr/bin/brixel-batch" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
for option in $options; do
  zcat "$root/usr/share/man/man1/brixel-batch.1.gz" | grep -qF -- "${option//-/\\-}" ||
    fail "brixel-batch.1 does not describe $option"
done

# --- the Debian package ----------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack could not make the package" >&2; exit 1; }
debs=("$work"/package/brixel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single brixel_*.deb made" >&2; exit 1; }
deb=${debs[0]}
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds other files than expected"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = brixel ] || fail "package name is $(field Package)"
[ "$(field Section)" = graphics ] || fail "section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# KDE Frameworks 5.85+ run a service menu only when its file is executable.
dpkg-deb -c "$deb" | awk '$6 == "./usr/share/kio/servicemenus/nl.brixel.Brixel.resize.desktop" {print $1}' | grep -q '^-rwxr-xr-x$' ||
  fail "the package's Dolphin service menu is not executable"
[[ ", $(field Recommends)," == *", python3-nautilus,"* ]] || fail "Recommends lacks python3-nautilus: $(field Recommends)"
depends=$(field Depends)
# From dpkg-shlibdeps (the libraries the programs link) and what Qt and QtKeychain load at run time.
for needed in libqt6widgets6 libjpeg62-turbo libpng16-16 libcurl4 qt6-qpa-plugins libqt6keychain1 libsecret-1-0; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed: $depends"
done

# The program's translations are built into it; Qt's own texts (the file and colour dialogs
# in the windows' language) come from Debian's Qt translations.
[[ "$(field Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n: $(field Recommends)"
if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "install checks passed: $(basename "$deb")"
