#!/usr/bin/env bash
# Builds the program and starts it on its default database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
# The registration store is the user's own; make sure it names the
# libraries of this program folder.
for lib in build/bin/vk*.so; do
  build/bin/regsvr "$lib" >/dev/null
done
# A first run has no database yet: create it. makedb asks once for the
# first password of the system administrator (user "admin"), or takes it
# from QORVANE_ADMIN_PASSWORD for unattended runs.
if [ ! -e build/bin/DATA/Qorvane.db ]; then
  build/bin/makedb build/bin/DATA/Qorvane.db
fi
exec build/bin/Qorvane "$@"
