#!/bin/sh
# Builds the XML reader's libFuzzer target with clang and runs it for SECONDS (default 600).
# Crashing inputs land in fuzz/artifacts/; copy them to tests/xml/fixtures/fuzz/ as
# regression tests. The corpus grows in fuzz/corpus-run/ (seeded from tests/xml/fixtures).
# usage: fuzz/run.sh [SECONDS]
set -e
SECONDS_TO_RUN=${1:-600}
FUZZ_DIR=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$FUZZ_DIR/.." && pwd)
BUILD="$ROOT/build-fuzz"

CC=clang-14 CXX=clang++-14 cmake -S "$FUZZ_DIR" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j 1

mkdir -p "$FUZZ_DIR/corpus-run" "$FUZZ_DIR/artifacts"
find "$ROOT/tests/xml/fixtures" -type f -exec cp {} "$FUZZ_DIR/corpus-run/" \; 2>/dev/null || true
cd "$FUZZ_DIR"
"$BUILD/fuzz_xml_document" "$FUZZ_DIR/corpus-run" -max_total_time="$SECONDS_TO_RUN" \
  -jobs=1 -workers=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$FUZZ_DIR/artifacts/" -dict="$FUZZ_DIR/xml.dict"
