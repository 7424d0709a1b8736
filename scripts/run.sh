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
  case "$(basename "$lib")" in vkTest*|vkNoticeScript*) continue ;; esac
  build/bin/regsvr "$lib" >/dev/null
done
exec build/bin/Qorvane "$@"
