#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing), or the packages named.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libmpg123-dev libsdl2-ttf-dev libsdl2-image-dev
      libx11-dev libfontconfig-dev zlib1g-dev fonts-ipafont-gothic fonts-dejavu-extra gettext nlohmann-json3-dev libcli11-dev libgtest-dev
      libbenchmark-dev lame python3 xvfb xdotool x11-utils openbox imagemagick appstream desktop-file-utils
      clang-14 libclang-rt-14-dev ccache)
[ $# -eq 0 ] || pkgs=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
