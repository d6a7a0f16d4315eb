#!/bin/sh
# Builds the libFuzzer targets with clang and runs one for SECONDS (default 600): the XML
# document reader (fuzz_xml_document, the default), the streaming reader against it
# (fuzz_xml_stream), or the SQL windows' DEFINE and macro reading (fuzz_sql_substitution,
# its corpus in fuzz/corpus-sql seeded from tests/sqlrun), the number reader and date
# conversion against reference readings (fuzz_values), a session file's loading and import
# plan (fuzz_session), or the whole import through the
# program (fuzz_import, its corpus in fuzz/corpus-import seeded from every tests/*/fixtures
# XML file behind a few pairs of option bytes). Crashing inputs land in fuzz/artifacts/; copy them to
# tests/xml/fixtures/fuzz/ as regression tests. The corpus grows in fuzz/corpus-run/ (seeded
# from tests/xml/fixtures; a stream input's first byte is its options).
# usage: fuzz/run.sh [SECONDS] [TARGET]
set -e
SECONDS_TO_RUN=${1:-600}
TARGET=${2:-fuzz_xml_document}
FUZZ_DIR=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$FUZZ_DIR/.." && pwd)
BUILD="$ROOT/build-fuzz"
EXTRA=

CC=clang-14 CXX=clang++-14 cmake -S "$FUZZ_DIR" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
# under the lock the main build takes, so that neither starves the other
flock /tmp/pentra-build.lock cmake --build "$BUILD" -j 1

# Each target grows its own corpus: a stream input's first byte is its options.
CORPUS="$FUZZ_DIR/corpus-run"
MAX_LEN=65536
SEEDS="$ROOT/tests/xml/fixtures"
DICT="$FUZZ_DIR/xml.dict"
if [ "$TARGET" = fuzz_xml_stream ]; then
  CORPUS="$FUZZ_DIR/corpus-stream"
  MAX_LEN=16384
elif [ "$TARGET" = fuzz_import ]; then
  CORPUS="$FUZZ_DIR/corpus-import"
  MAX_LEN=16384
  EXTRA=-close_fd_mask=1  # the program's progress on standard output
elif [ "$TARGET" = fuzz_session ]; then
  CORPUS="$FUZZ_DIR/corpus-session"
  MAX_LEN=4096
  SEEDS=  # seeded below from the example and test sessions
  DICT="$FUZZ_DIR/session.dict"
  EXTRA=-close_fd_mask=1
elif [ "$TARGET" = fuzz_values ]; then
  CORPUS="$FUZZ_DIR/corpus-values"
  MAX_LEN=128
  SEEDS=  # the dictionary's tokens seed it
  DICT="$FUZZ_DIR/values.dict"
elif [ "$TARGET" = fuzz_sql_substitution ]; then
  CORPUS="$FUZZ_DIR/corpus-sql"
  MAX_LEN=4096
  SEEDS="$ROOT/tests/sqlrun"
  DICT="$FUZZ_DIR/sql.dict"
fi
mkdir -p "$CORPUS" "$FUZZ_DIR/artifacts"
if [ "$TARGET" = fuzz_import ]; then
  # the first two bytes choose the session (fuzz_import.cpp): record paths to the root's
  # children at sublevels 1, 2 and 4, each type, NULL markers, keep and Replace
  n=0
  for seed in "$ROOT"/tests/*/fixtures/*.xml "$ROOT"/tests/*/fixtures/*/*.xml; do
    [ -f "$seed" ] || continue
    for options in '\300\000' '\311\010' '\347\000' '\322\020' '\003\101' '\146\011'; do
      n=$((n + 1))
      { printf "$options"; cat "$seed"; } > "$CORPUS/seed-$n"
    done
  done
elif [ "$TARGET" = fuzz_session ]; then
  # the first byte chooses the extension (even: .xif, odd: .xin)
  n=0
  for seed in "$ROOT"/examples/*.xif "$ROOT"/tests/app/fixtures/*.ini; do
    n=$((n + 1))
    { printf '\000'; cat "$seed"; } > "$CORPUS/seed-$n"
    { printf '\001'; cat "$seed"; } > "$CORPUS/seed-$n-set"
  done
else
  [ -z "$SEEDS" ] || find "$SEEDS" -type f -exec cp {} "$CORPUS/" \; 2>/dev/null || true
fi
# each target logs (fuzz-0.log) in a folder of its own, so that two targets can run at once
mkdir -p "$FUZZ_DIR/log-$TARGET"
cd "$FUZZ_DIR/log-$TARGET"
"$BUILD/$TARGET" "$CORPUS" -max_total_time="$SECONDS_TO_RUN" \
  -jobs=1 -workers=1 -max_len="$MAX_LEN" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$FUZZ_DIR/artifacts/" -dict="$DICT" $EXTRA
