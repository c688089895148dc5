#!/bin/sh
# Installs everything needed to build, run and test on Debian 12. Idempotent.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || true
apt-get install -y -q --no-install-recommends \
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format-14 \
    libgtest-dev libgmock-dev libbenchmark-dev \
    juce-modules-source fst-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev \
    libasound2-dev libx11-dev libxcb1-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev \
    xvfb xauth fonts-dejavu-core python3
# ALSA's audio plug-ins, present on most desktops (PulseAudio among them):
# the tests must pass with them installed as well as without.
apt-get install -y -q --no-install-recommends libasound2-plugins
