#!/usr/bin/env bash
# Builds one preset (default: "default"; "asan" for the sanitizer build), builds the
# example module against that build's installed package and runs it, then runs every
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

# The installed package, used as a module developer uses it: install to a temporary
# prefix, build the example module's own project against it, run it in the installed
# runner.
bash scripts/package-check.sh "build/$preset"

ctest --preset "$preset"

# CI: bounded fuzz runs of the drawing-file reader (seeded with a drawing ezdxf writes)
# and of the tagged extended-data reads and writes.
if [ "${CI:-}" = "true" ] && [ "$preset" = "default" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target dxf_reader_fuzz xdata_fuzz
  work="$(mktemp -d)"
  mkdir "$work/corpus"
  /usr/bin/python3 host/tests/dxf_check/make_sample.py "$work/corpus/ezdxf.dxf" >/dev/null
  # The fuzzers' progress goes to a log; its tail is shown, the whole of it on a finding.
  fuzz() {
    local name="$1"; shift
    if ! "build/fuzz/fuzz/$name" "$@" > "$work/$name.log" 2>&1; then
      cat "$work/$name.log"
      echo "fuzz: $name found a fault" >&2
      return 1
    fi
    tail -n 2 "$work/$name.log"
  }
  fuzz dxf_reader_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 "$work/corpus"
  fuzz xdata_fuzz -max_total_time=45 -timeout=10 -rss_limit_mb=2048
  rm -rf "$work"
fi
