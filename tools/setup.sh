#!/usr/bin/env bash
# Installs every Debian package the project needs that is missing. Used by
# both commands of the README; nothing is downloaded any other way.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3 clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libpng-dev nlohmann-json3-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libfreetype-dev fonts-dejavu-core
  openjdk-17-jdk-headless libandroid-json-java libxerial-sqlite-jdbc-java
  xvfb  # a display of our own for the tests that open real windows
  valgrind  # tools/frame_instructions.sh: instruction counts of the engine frame
  ccache  # tools/mutate.sh: its workspaces share one compiler cache
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
