#!/usr/bin/env python3
"""XML source page benchmark: the time from choosing the order feed on the source page to its
first preview (read on the page's worker thread, the record element chosen, 20 rows shown)
and the peak memory, against the parse alone.

usage: bench_sourcepage.py BUILD_DIR [DATA_FILE]
Targets: time ratio <= 1.3, memory ratio <= 1.1 (page / parse alone).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import bench_arguments, measure, print_table  # noqa: E402


def main():
    build, data, runs, size_mb = bench_arguments(default_runs=3)
    program = os.path.join(build, "bench", "pentra-sourcepage")
    print(f"== XML source page: {data} ({size_mb:.1f} MB), median of {runs} runs")
    parse = measure("parse alone", [program, data, "--parse-only"], runs)
    page = measure("page to first preview", [program, data], runs)
    print_table([parse, page], parse)
    print(f"first preview / parse alone: wall {page.median_s / parse.median_s:.2f} (target <= 1.3), "
          f"memory {page.peak_rss_mb / parse.peak_rss_mb:.2f} (target <= 1.1)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
