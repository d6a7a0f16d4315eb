#!/usr/bin/env python3
"""A feed larger than the memory of most machines: generated into a temporary folder (12 GB
by default), imported by pentravisor-cli running a session file, as a scheduled task would,
then deleted with its database. Reports the generation time, the import's wall and CPU time,
its peak memory and the rows committed.

usage: huge_feed.py BUILD_DIR [--gigabytes N] [--folder DIR]
  DIR (default: the system's temporary folder) must have room for the feed and its database.
"""
import argparse
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from bench_import import CREATE, SESSION  # noqa: E402
from measure import run_measured  # noqa: E402

BYTES_PER_ORDER = 361  # what gen_orders.py writes per order, on average
ROOM_PER_FEED_BYTE = 1.6  # the feed, its database and some margin


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--gigabytes", type=float, default=12)
    parser.add_argument("--folder", default=tempfile.gettempdir())
    args = parser.parse_args()
    size = int(args.gigabytes * 2**30)
    free = shutil.disk_usage(args.folder).free
    if free < size * ROOM_PER_FEED_BYTE:
        print(f"{args.folder} has {free / 2**30:.1f} GB free; {size * ROOM_PER_FEED_BYTE / 2**30:.1f} GB are needed")
        return 1
    records = size // BYTES_PER_ORDER
    with tempfile.TemporaryDirectory(dir=args.folder, prefix="pentra-huge-") as folder:
        data = os.path.join(folder, "orders.xml")
        start = time.perf_counter()
        subprocess.run([sys.executable, os.path.join(HERE, "gen_orders.py"), data, "--records", str(records)],
                       check=True)
        generated = time.perf_counter() - start
        print(f"generated {data}: {os.path.getsize(data) / 2**30:.2f} GB, {records} orders, in {generated:.0f} s")
        db = os.path.join(folder, "orders.db")
        with sqlite3.connect(db) as connection:
            connection.execute(CREATE)
        session = os.path.join(folder, "orders.xif")
        with open(session, "w", newline="") as file:
            file.write(SESSION.format(data=data))
        command = [os.path.join(args.build, "src", "pentravisor-cli"), "session=" + session,
                   "sqlite_database=" + db]
        elapsed, cpu, peak_mb, _, _ = run_measured(command)
        with sqlite3.connect(db) as connection:
            rows = connection.execute("select count(*) from orders").fetchone()[0]
        print(f"imported by pentravisor-cli: {rows} rows committed (expected {records}) in {elapsed:.0f} s wall, "
              f"{cpu:.0f} s CPU, peak memory {peak_mb:.1f} MB")
        return 0 if rows == records else 1


if __name__ == "__main__":
    sys.exit(main())
