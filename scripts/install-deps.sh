#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Brixel need.
# Idempotent: packages already present are left alone. Uses sudo when not root.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # core libraries
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libgif-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev
  # HEIC/HEIF and AVIF through libheif (libheif1 brings libde265, dav1d and libaom), WebP
  libheif-dev libwebp-dev
  # AVIF output (libavif with aom, rav1e and SVT-AV1)
  libavif-dev
  # colour profiles, metadata, lossless JPEG turns
  liblcms2-dev libexiv2-dev libturbojpeg0-dev
  # desktop program
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  qt6-l10n-tools qt6-tools-dev
  libgl-dev xdg-utils
  # passwords in the desktop's keyring (QtKeychain; it opens libsecret at run time)
  qtkeychain-qt6-dev libsecret-1-0
  # the keyring test: a session bus of its own (dbus-run-session), a real Secret Service
  # (gnome-keyring) and secret-tool to look at what was stored
  dbus gnome-keyring libsecret-tools
  # tests
  googletest libgtest-dev
  python3 python3-pyftpdlib python3-aiosmtpd python3-openssl
  # the SFTP tests: Debian's OpenSSH server, run as a plain process, and ssh-keygen
  openssh-server openssh-client
  # install checks: validators, the Debian package (dpkg-shlibdeps needs file), man page
  # rendering, and script for a terminal
  desktop-file-utils appstream dpkg-dev file groff-base bsdutils
  # the Nautilus extension's test loads it with Nautilus's own extension library (no
  # Nautilus needed); without these it tests the extension's plain logic only
  python3-gi python3-nautilus
  # encoders that make the HEIC, AVIF and WebP test pictures
  libheif-examples libavif-bin webp
  # lossless-turn reference, metadata inspection and real colour profiles for the tests
  libjpeg-turbo-progs libimage-exiftool-perl colord-data
  # sanitizer and fuzz builds
  clang libclang-rt-dev
  # screenshots and benchmarks (not needed by the program itself)
  xvfb x11-apps imagemagick libvips-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
