#!/bin/sh
# Runs every benchmark (bench/bench_*.py BUILD_DIR) after making the shared test data.
# usage: bench/run_all.sh BUILD_DIR   (a build configured with -DPENTRA_BUILD_BENCH=ON)
set -e
BUILD_DIR=$(cd "${1:?usage: run_all.sh BUILD_DIR}" && pwd)
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$BENCH_DIR/data"
if [ ! -f "$BENCH_DIR/data/orders.xml" ]; then
  echo "generating bench/data/orders.xml (300000 orders)"
  python3 "$BENCH_DIR/gen_orders.py" "$BENCH_DIR/data/orders.xml" --records 300000
fi
if [ ! -f "$BENCH_DIR/data/orders-1g.xml" ]; then
  echo "generating bench/data/orders-1g.xml (2970000 orders, 1 GB)"
  python3 "$BENCH_DIR/gen_orders.py" "$BENCH_DIR/data/orders-1g.xml" --records 2970000
fi

status=0
for script in "$BENCH_DIR"/bench_*.py; do
  python3 "$script" "$BUILD_DIR" || status=1
  echo
done
exit $status
