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

# CI: bounded fuzz runs of every target under fuzz/, each seeded with its corpus kept in
# fuzz/corpus/<target>/ (the drawing-file reader also with a drawing ezdxf writes). New
# inputs and findings go to a scratch folder, so the run leaves the repository as it was.
if [ "${CI:-}" = "true" ] && [ "$preset" = "default" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  work="$(mktemp -d)"
  mkdir "$work/dxf_reader_fuzz"
  /usr/bin/python3 host/tests/dxf_check/make_sample.py "$work/dxf_reader_fuzz/ezdxf.dxf" >/dev/null
  # The fuzzers' progress goes to a log; its tail is shown, the whole of it on a finding.
  fuzz() {
    local name="$1"; shift
    mkdir -p "$work/$name"
    if ! "build/fuzz/fuzz/$name" "$@" -artifact_prefix="$work/" "$work/$name" "fuzz/corpus/$name" \
        > "$work/$name.log" 2>&1; then
      cat "$work/$name.log"
      echo "fuzz: $name found a fault" >&2
      return 1
    fi
    tail -n 2 "$work/$name.log"
  }
  for src in fuzz/*_fuzz.cpp; do
    fuzz "$(basename "$src" .cpp)" -max_total_time="${QZ_FUZZ_SECONDS:-25}" -timeout=10 -rss_limit_mb=2048
  done
  rm -rf "$work"
fi
