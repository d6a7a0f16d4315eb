#!/usr/bin/env python3
"""XML parse benchmark: the document reader against pugixml on the order feed.

usage: bench_xmlparse.py BUILD_DIR [DATA_FILE]
Targets: time ratio <= 1.0 and memory ratio <= 0.5 (pentra / pugixml).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import bench_arguments, measure, print_table  # noqa: E402


def main():
    build, data, runs, size_mb = bench_arguments(default_runs=5)
    print(f"== XML parse: {data} ({size_mb:.1f} MB), median of {runs} runs")
    pugi = measure("pugixml-parse", [os.path.join(build, "bench", "pugixml-parse"), data], runs)
    pentra = measure("pentra-xmlparse", [os.path.join(build, "bench", "pentra-xmlparse"), data], runs)
    print_table([pugi, pentra], pugi)
    if pugi.output != pentra.output:
        print(f"element counts differ: pugixml {pugi.output}, pentra {pentra.output}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
