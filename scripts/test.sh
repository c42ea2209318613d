#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: the code's format and every
# header compiled on its own, the headless unit tests (the include layering among them), then
# the real-window tests in a virtual X server under each window manager and on a headless
# Wayland compositor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh
scripts/build.sh --target headers_alone
cd build
ctest -L unit --output-on-failure -j2
ctest -L package --output-on-failure
# The real-window suite under two window managers of different families.
../scripts/with-x.sh --wm openbox ctest -L e2e --output-on-failure
../scripts/with-x.sh --wm icewm ctest -L e2e --output-on-failure
# On a Wayland compositor: forced onto native Wayland, and beside an X server (XWayland).
../scripts/with-x.sh ../scripts/with-wayland.sh ctest -L wayland --output-on-failure
# The unit and real-window tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a bounded number of inputs.
../scripts/sanitize.sh
../scripts/fuzz.sh
