#!/usr/bin/env bash
# The one list of Debian 12 packages Orva needs to build, run and test.
# Idempotent: installs nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtwebengine5-dev
  libqt5webchannel5-dev libqt5svg5-dev libqt5opengl5-dev libqt5websockets5-dev
  qml-module-qtquick2 qml-module-qtquick-controls qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qtquick-window2 qml-module-qtquick-dialogs
  qml-module-qtgraphicaleffects qml-module-qtwebengine qml-module-qtwebchannel
  qml-module-qttest qml-module-qtqml-models2 qttranslations5-l10n
  libpoco-dev libcurl4-openssl-dev libssl-dev openssl libsqlite3-dev libace-dev
  libhttp-parser-dev libqrencode-dev libmpv-dev mpv ffmpeg curl
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox libx11-dev libxtst-dev dbus-daemon fonts-noto-cjk fonts-font-awesome fonts-dejavu-core
  qtdeclarative5-dev-tools python3 python3-fonttools
  clang libclang-rt-14-dev lld clang-format-19 clang-tidy locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${#missing[@]} package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
