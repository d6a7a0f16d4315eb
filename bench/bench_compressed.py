#!/usr/bin/env python3
"""Compressed feed benchmark: the order feed imported by pentravisor-cli from the plain file,
from its gzip copy (unpacked by the program as it reads), and as a user without that would:
`zcat feed.xml.gz > feed.xml` then the plain import. The program reads its source from a file,
not from a pipe, so the last is timed as zcat to a temporary file plus the import of it.
Every run starts from a fresh copy of a database holding the empty table; a run that commits
a wrong number of rows fails the benchmark.

usage: bench_compressed.py BUILD_DIR [DATA_FILE]   (default: bench/data/orders.xml)
Aims: the gzip copy in at most 1.3x the plain file's wall time; peak memory under 64 MB.
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from bench_import import CREATE, PEAK_AIM_MB, SESSION  # noqa: E402
from measure import bench_arguments, run_measured  # noqa: E402

RATIO_AIM = 1.3


def main():
    build, data, runs, size_mb = bench_arguments(default_runs=3)
    expected = sum(1 for line in open(data, "rb") if line.lstrip().startswith(b"<order "))
    cli = os.path.join(build, "src", "pentravisor-cli")
    with tempfile.TemporaryDirectory(dir=os.environ.get("BENCH_DB_DIR")) as folder:
        packed = os.path.join(folder, "orders.xml.gz")
        with open(packed, "wb") as out:
            subprocess.run(["gzip", "-6", "-c", data], stdout=out, check=True)
        template = os.path.join(folder, "template.db")
        with sqlite3.connect(template) as connection:
            connection.execute(CREATE)
        unpacked = os.path.join(folder, "unpacked.xml")
        cases = [("plain file", data, None), ("gzip via the program", packed, None),
                 ("zcat to a file + plain", unpacked, packed)]
        print(f"== Compressed import: {data} ({size_mb:.1f} MB, gzip {os.path.getsize(packed) / 1048576:.1f} MB, "
              f"{expected} records), median of {runs} runs")
        measured = {label: [] for label, _, _ in cases}
        for _ in range(runs):  # round by round, so a machine that changes speed weighs on all alike
            for label, source, unpack_from in cases:
                measured[label].append(run_case(cli, folder, template, source, unpack_from, expected))
    print(f"{'import':<26}{'wall s':>9}{'cpu s':>8}{'peak MB':>9}{'wall/plain':>12}")
    plain = statistics.median(r[0] for r in measured["plain file"])
    status = 0
    for label, _, _ in cases:
        wall = statistics.median(r[0] for r in measured[label])
        cpu = statistics.median(r[1] for r in measured[label])
        peak = max(r[2] for r in measured[label])
        print(f"{label:<26}{wall:>9.3f}{cpu:>8.3f}{peak:>9.1f}{wall / plain:>12.2f}")
        if peak >= PEAK_AIM_MB:
            status = 1
    gz = statistics.median(r[0] for r in measured["gzip via the program"])
    print(f"gzip via the program: {gz / plain:.2f}x the plain file's wall time (aim <= {RATIO_AIM}); "
          f"peak memory aim < {PEAK_AIM_MB} MB")
    return status


def run_case(cli, folder, template, source, unpack_from, expected):
    """Wall seconds, CPU seconds and peak MB of one import; with unpack_from, zcat's time to
    write the source first is added."""
    unpack_wall = unpack_cpu = 0.0
    if unpack_from:
        start = time.perf_counter()
        with open(source, "wb") as out:
            child = subprocess.Popen(["zcat", unpack_from], stdout=out)
            _, status, usage = os.wait4(child.pid, 0)
        unpack_wall = time.perf_counter() - start
        unpack_cpu = usage.ru_utime + usage.ru_stime
        if os.waitstatus_to_exitcode(status) != 0:
            raise RuntimeError("zcat failed")
    session = os.path.join(folder, "orders.xif")
    with open(session, "w", newline="") as file:
        file.write(SESSION.format(data=os.path.abspath(source)))
    db = os.path.join(folder, "run.db")
    shutil.copyfile(template, db)
    wall, cpu, peak, _, _ = run_measured([cli, "session=" + session, "sqlite_database=" + db])
    with sqlite3.connect(db) as connection:
        rows = connection.execute("select count(*) from orders").fetchone()[0]
    os.remove(db)
    if unpack_from:
        os.remove(source)
    if rows != expected:
        raise RuntimeError(f"{source}: {rows} rows committed, expected {expected}")
    return wall + unpack_wall, cpu + unpack_cpu, peak


if __name__ == "__main__":
    sys.exit(main())
