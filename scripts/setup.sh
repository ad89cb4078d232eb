#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: installs nothing and prints nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format git procps
  qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev libcairo2-dev libembree-dev libbenchmark-dev
  libgl1-mesa-dri fonts-noto-cjk fonts-dejavu-core qt6-translations-l10n
  xvfb xauth x11-utils poppler-utils imagemagick python3
  clang libclang-rt-14-dev
  slurm-wlm munge
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
