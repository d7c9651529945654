#!/usr/bin/env bash
# Installs a build (default: build/default) to a temporary prefix, builds the example
# sibling module (apps/example, a project of its own) against the installed package with
# find_package(QzBase CONFIG REQUIRED), and runs its command in the installed runner.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S apps/example -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/example" >/dev/null
# The runner keeps its output (qzrunner-out/) in the current folder: the temporary one.
(cd "$work" && "$work/prefix/bin/qzrunner" "$work/example/libqzexample.so" QZEXAMPLE) > "$work/run.log" 2>&1 || {
  cat "$work/run.log"
  echo "package check: the example module did not run against the installed package" >&2
  exit 1
}
for expected in "($work/prefix/bin/../" "QZEXAMPLE: 9 entities made." "model space holds 11 entities" "unloaded"; do
  if ! grep -qF "$expected" "$work/run.log"; then
    cat "$work/run.log"
    echo "package check: the run did not show \"$expected\"" >&2
    exit 1
  fi
done
echo "package check: the example module built against the installed package and ran in the installed runner"
