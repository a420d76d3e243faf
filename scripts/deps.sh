#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev nlohmann-json3-dev libsimdjson-dev libfmt-dev libcli11-dev libcpp-httplib-dev libssl-dev libsecret-1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core
  clang libclang-rt-14-dev lld
)
# The window benchmarks (bench/window-vs-bare.sh, bench/soak.sh) also need a virtual display and a
# pointer driver (and scripts/quest-walk.sh its screenshots): scripts/deps.sh --bench
[ "${1:-}" = "--bench" ] && packages+=(xvfb xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
