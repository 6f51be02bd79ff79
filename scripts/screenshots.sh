#!/bin/sh
# Makes the screenshots of the main window's three steps in docs/: step1.png, step2.png and
# step3.png in Dutch, step1-en.png, step2-en.png and step3-en.png in English. The window is
# drawn on Qt's offscreen screen (1280 x 1024, as the UI tests have it), with photos the
# tool draws itself. Where the system allows a mount namespace of our own, the photos lie
# in /home/anna on a fresh, empty /home, so the folder tree shows nobody's files; otherwise
# in a temporary folder.
#
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default: build/release, configured already)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
cmake --build "$build" --target brixel-screenshots
export QT_QPA_PLATFORM="offscreen:configfile=$root/tests/ui/support/screen-1280x1024.json"
unset QT_FONT_DPI LANGUAGE LC_ALL LC_MESSAGES || true

shots() {  # LANGUAGE LOCALE SUFFIX
  if unshare --mount --map-root-user true 2>/dev/null; then
    LANG=$2 unshare --mount --map-root-user sh -c \
      'mount -t tmpfs none /home && BRIXEL_SHOTS_HOME=/home/anna exec "$0" "$@"' \
      "$build/brixel-screenshots" "$1" "$root/docs" "$3"
  else
    LANG=$2 "$build/brixel-screenshots" "$1" "$root/docs" "$3"
  fi
}
shots nl nl_NL.UTF-8 ""
shots en en_US.UTF-8 -en
