#!/bin/sh
# Installs what is missing on a Debian machine, builds, and then either starts
# the program ("run") or runs every test ("test").
set -eu
cd "$(dirname "$0")"

what=${1:-run}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libjpeg-dev
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev xvfb xauth
clang libclang-rt-14-dev locales"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# The tests also run under a German locale (decimal comma), as on the users'
# desktops; they fail when it is missing.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if ! grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

case "$what" in
  test)
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  run)
    if [ -x build/src/app/regendaten ]; then
      exec build/src/app/regendaten
    else
      echo "Gebaut. Das Programm selbst ist noch nicht enthalten."
    fi
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
