#!/usr/bin/env python3
"""XML parse benchmark: the document reader against pugixml on the order feed.

usage: bench_xmlparse.py BUILD_DIR [DATA_FILE]
Targets: time ratio <= 1.0 and memory ratio <= 0.5 (pentra / pugixml).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import measure, print_table  # noqa: E402


def main():
    build = sys.argv[1]
    data = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "data", "orders.xml")
    runs = int(os.environ.get("BENCH_RUNS", "5"))
    size_mb = os.path.getsize(data) / 1048576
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
