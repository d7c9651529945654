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

# CI: bounded fuzz runs of the drawing-file reader (seeded with a drawing ezdxf writes)
# and of the tagged extended-data reads and writes.
if [ "${CI:-}" = "true" ] && [ "$preset" = "default" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target dxf_reader_fuzz xdata_fuzz
  corpus="$(mktemp -d)"
  /usr/bin/python3 host/tests/dxf_check/make_sample.py "$corpus/ezdxf.dxf" >/dev/null
  build/fuzz/fuzz/dxf_reader_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 "$corpus"
  rm -rf "$corpus"
  build/fuzz/fuzz/xdata_fuzz -max_total_time=45 -timeout=10 -rss_limit_mb=2048
fi
