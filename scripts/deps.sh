#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any is missing, and any further packages named as arguments (the
# benchmarks' own). Uses sudo when not run as root.
#
#   bash scripts/deps.sh [--fixtures] [package ...]
#
# The tests run python3 with xlwt and XlsxWriter (workbooks written at run
# time), xdotool, pdftotext and pdftoppm (poppler-utils), and a private
# CUPS with its lpstat and lpadmin. --fixtures adds what the scripts that
# write the committed workbooks run (tests/stockload/producers/make.sh and
# its make_*.py): LibreOffice Calc (soffice), Gnumeric (ssconvert) and
# openpyxl.
set -euo pipefail
extra=()
for a in "$@"; do
  if [ "$a" = "--fixtures" ]; then
    extra+=(libreoffice-calc-nogui gnumeric python3-openpyxl)
  else
    extra+=("$a")
  fi
done
PKGS=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev libxkbcommon-dev
      libsqlcipher-dev libssl-dev libquazip1-qt6-dev libcanberra-dev qt6-translations-l10n
      libgtest-dev googletest fonts-wqy-microhei fonts-arphic-uming fonts-wqy-zenhei
      xvfb openbox xdotool libx11-dev libxtst-dev
      cups cups-client printer-driver-cups-pdf poppler-utils
      python3 python3-xlwt python3-xlsxwriter ${extra[@]+"${extra[@]}"})
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
