#!/usr/bin/env bash
# Writes the generated web of management files the tree benchmarks use, into a folder of your
# choice, for trying the real window on it:
#   bench/make-tree-web.sh [--on-system-drive] FOLDER [FILES [ENTRIES]]
# 10,000 files of 100 entries (the default) give a tree of a million nodes, some 240 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target make_tree_web >/dev/null
exec "$BUILD_DIR/bench/make_tree_web" "$@"
