#!/usr/bin/env bash
# Builds and runs every test of one preset (default: "default"; "asan" for the
# sanitizer build), then the checks against the independent DXF reader.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
