#!/usr/bin/env python3
"""Result grid benchmark: "select * from" a table of 5 million rows read as the SQL window's
grid reads it: the time to the first rows and the memory then, and the time and memory once
a user has scrolled to the last row.

usage: bench_sqlgrid.py BUILD_DIR [ROWS]
Targets: first rows in under 0.2 s; memory at the first rows independent of the table's size
(it grows with the rows fetched, not with the table).
"""
import os
import subprocess
import sys


def main():
    build = sys.argv[1]
    rows = sys.argv[2] if len(sys.argv) > 2 else "5000000"
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    os.makedirs(data, exist_ok=True)
    database = os.path.join(data, f"sqlgrid-{rows}.db")
    program = os.path.join(build, "bench", "pentra-sqlgrid")
    print(f"== SQL result grid: select * from a table of {rows} rows ({database})")
    output = subprocess.run([program, database, rows], check=True, capture_output=True, text=True).stdout
    values = dict(line.split() for line in output.splitlines())
    first = float(values["first_rows_s"])
    print(f"first rows: {values['first_screen_rows']} in {first:.4f} s (target < 0.2 s), "
          f"memory {int(values['first_rows_kb']) / 1024:.1f} MiB")
    print(f"last row:   {values['rows']} rows in {float(values['last_row_s']):.2f} s, "
          f"memory {int(values['last_row_kb']) / 1024:.1f} MiB "
          f"(rows hold {int(values['row_bytes']) / 1048576:.1f} MiB)")
    return 0 if first < 0.2 else 1


if __name__ == "__main__":
    sys.exit(main())
