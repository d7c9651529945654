#!/usr/bin/env bash
# Builds the project and runs the main job: the host runner loads the library as a
# module and runs the example sibling module's command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
./build/default/apps/qzrunner "$@"
