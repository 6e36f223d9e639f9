#!/usr/bin/env bash
# Installs every Debian package that building, running and testing VELTRIANE needs.
# Idempotent: when everything is present it returns at once without touching apt.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # window components
  qt6-base-dev qt6-base-dev-tools libgl-dev libglx-dev libopengl-dev libegl-dev libxkbcommon-dev
  # fonts that stand in for the Windows fonts programs name
  fonts-liberation fonts-dejavu-core
  # JPEG pictures, decoded by libjpeg-turbo called directly
  libjpeg62-turbo-dev
  # windows without a display, for tests
  xvfb xauth
  # the browser plug-in's engine, and input sent to real windows in its tests
  qt6-webengine-dev libqt6webenginecore6-bin xdotool x11-utils
  # screenshots of example windows under Xvfb (import -window root)
  imagemagick
  # the Debian package's check: its desktop entry validated
  desktop-file-utils
  # the 3D scene: 3DS meshes, the tessellator of 3D text, Mesa's software OpenGL for tests
  libassimp-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  # sound: SDL audio and its mixer for media files, the General MIDI synthesizer and its sound
  # font, the alert sounds, and FFmpeg's libraries for the MOVIE clips
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont sound-theme-freedesktop
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # spreadsheet automation (LibreOffice Calc driven through its UNO bindings, about 160 MB),
  # and the desktop's handler that EXECUTE and MAIL_SEND open documents, URLs and mail with
  libreoffice-calc-nogui python3-uno xdg-utils
  # a locale whose decimal separator is a comma, for the locale-independence tests
  locales
  # peer interpreters for the benchmark comparison
  yabasic bwbasic brandy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

need_locale() { ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; }

if [ ${#missing[@]} -eq 0 ] && ! need_locale; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps: these packages are missing and installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    echo "install-deps: run this script as root or install sudo" >&2
    exit 1
  fi
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if need_locale; then
  echo "install-deps: generating the fr_FR.UTF-8 locale"
  $SUDO localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
