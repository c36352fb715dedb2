#!/usr/bin/env bash
# Installs every Debian package the build, the tools and the tests need, when it is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    postgresql-15 postgresql-client-15 libpq-dev
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
    libxlsxwriter-dev libgsf-1-dev libssl-dev
    googletest libgtest-dev libgmock-dev
    clang-format
    python3-xlrd python3-openpyxl poppler-utils fonts-dejavu-core qt6-translations-l10n
    xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
