#!/usr/bin/env python3
"""Record reading benchmark: the XML record reader reading every row and column of the
order feed (record path <orders>|<order>, sublevel 1), against the parse alone.

usage: bench_xmlrecords.py BUILD_DIR [DATA_FILE]
Target: time ratio <= 1.3 (parse and read / parse alone).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import bench_arguments, measure, print_table  # noqa: E402


def main():
    build, data, runs, size_mb = bench_arguments(default_runs=5)
    print(f"== XML records: {data} ({size_mb:.1f} MB), median of {runs} runs")
    parse = measure("pentra-xmlparse", [os.path.join(build, "bench", "pentra-xmlparse"), data], runs)
    records = measure("pentra-xmlrecords",
                      [os.path.join(build, "bench", "pentra-xmlrecords"), data, "<orders>|<order>", "1"], runs)
    print_table([parse, records], parse)
    print(f"read all rows / parse alone: wall {records.median_s / parse.median_s:.2f}, "
          f"cpu {records.median_cpu_s / parse.median_cpu_s:.2f} (target <= 1.3)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
