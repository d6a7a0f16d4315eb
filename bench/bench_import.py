#!/usr/bin/env python3
"""Import benchmark: order feeds into an existing SQLite table, file to committed rows.

Programs: the engine (pentra-import), the engine with a counting progress hook, the engine
held to one core (what the reading worker on the second core gains), the whole
program (pentravisor-cli running a session file, as a batch file or task runs it), the lxml
iterparse + sqlite3 script a user would write, and the pugixml + sqlite3 floor. Every run
starts from a fresh copy of a database holding the empty table; a run that commits a wrong
number of rows fails the benchmark. Wall time, CPU time and peak memory come from the same
runs; the feeds are measured one after the other in one run of the script.

usage: bench_import.py BUILD_DIR [DATA_FILE ...]   (default: the generated feeds, see measure.py)
Aims: at least 5x faster than the lxml script in wall time, at most 0.5x the pugixml floor,
peak memory under 64 MB whatever the file's size.
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from measure import bench_feeds, run_measured  # noqa: E402

CREATE = ("CREATE TABLE orders (id INTEGER, status TEXT, customer TEXT, date DATETIME, "
          "amount DOUBLE, note TEXT)")
# The session the program runs: the order feed's records into the orders table, appended.
SESSION = ("[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceStoreType=File\r\n"
           "Columns=1|2|3|4|5|6\r\nSelectedColumnNames=id|status|customer|date|amount|note\r\nMapColumns=1\r\n"
           "SourceFile={data}\r\nDataItem=<orders>|<order>\r\nSublevel=1\r\nDestTable=orders\r\nLoadType=0\r\n"
           "DestFields=id*INTEGER**|status*TEXT**|customer*TEXT**|date*DATETIME*yyyy-mm-dd hh24:mi:ss*|"
           "amount*DOUBLE**|note*TEXT**\r\nErrorsToAllow=0\r\n")
PEAK_AIM_MB = 64


def lxml_python():
    """A Python 3 that has lxml: this one, else the system's (python3-lxml)."""
    for python in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([python, "-c", "import lxml"], capture_output=True).returncode == 0:
            return python
    raise RuntimeError("no Python 3 with lxml found (install python3-lxml)")


def main():
    build, feeds = bench_feeds(default_runs=3)
    status = 0
    for data, runs, size_mb in feeds:
        status |= bench_feed(build, data, runs, size_mb)
        print()
    return status


def bench_feed(build, data, runs, size_mb):
    expected = sum(1 for line in open(data, "rb") if line.lstrip().startswith(b"<order "))
    print(f"== XML import: {data} ({size_mb:.1f} MB, {expected} records), median of {runs} runs, "
          f"databases in {os.environ.get('BENCH_DB_DIR') or tempfile.gettempdir()}")
    results = {}
    # BENCH_DB_DIR=/dev/shm takes the disk's sync time out of the figures.
    with tempfile.TemporaryDirectory(dir=os.environ.get("BENCH_DB_DIR")) as folder:
        template = os.path.join(folder, "template.db")
        with sqlite3.connect(template) as connection:
            connection.execute(CREATE)
        session = os.path.join(folder, "orders.xif")
        with open(session, "w", newline="") as file:
            file.write(SESSION.format(data=os.path.abspath(data)))
        programs = [
            ("pugixml-import", [os.path.join(build, "bench", "pugixml-import"), data]),
            ("pentra-import", [os.path.join(build, "bench", "pentra-import"), data]),
            ("pentra-import+hook", [os.path.join(build, "bench", "pentra-import"), data]),
            # the engine held to one core: what reading on a second core gains
            ("pentra-import/1core", ["taskset", "-c", "0", os.path.join(build, "bench", "pentra-import"), data]),
            ("pentravisor-cli", [os.path.join(build, "src", "pentravisor-cli"), "session=" + session]),
            ("lxml-script", [lxml_python(), os.path.join(HERE, "import", "lxml_import.py"), data]),
        ]
        # Round by round, every program once, so a machine that speeds up or slows down
        # meanwhile weighs on every program alike.
        measured = {label: [] for label, _ in programs}
        outputs = {}
        for _ in range(runs):
            for label, command in programs:
                elapsed, cpu, peak, rows, output = run_once(command, label, template, folder)
                if rows != expected:
                    print(f"{label}: {rows} rows committed, expected {expected}")
                    return 1
                measured[label].append((elapsed, cpu, peak))
                outputs[label] = output
        for label, runs_of in measured.items():
            results[label] = (statistics.median(r[0] for r in runs_of), statistics.median(r[1] for r in runs_of),
                              max(r[2] for r in runs_of), outputs[label])
    floor, floor_cpu, _, _ = results["pugixml-import"]
    lxml, lxml_cpu, _, _ = results["lxml-script"]
    print(f"{'program':<22}{'wall s':>9}{'cpu s':>8}{'peak MB':>9}{'wall/floor':>11}{'cpu/floor':>10}"
          f"{'lxml/wall':>10}{'mem/file':>9}  output")
    for label, _ in programs:
        seconds, cpu, peak, output = results[label]
        print(f"{label:<22}{seconds:>9.3f}{cpu:>8.3f}{peak:>9.1f}{seconds / floor:>11.2f}{cpu / floor_cpu:>10.2f}"
              f"{lxml / seconds:>10.2f}{peak / size_mb:>9.3f}  {output}")
    for label in ("pentra-import", "pentravisor-cli"):
        seconds, cpu, peak, _ = results[label]
        print(f"{label}: {lxml / seconds:.2f}x faster than the lxml script in wall time ({lxml_cpu / cpu:.2f}x in "
              f"CPU time; aim >= 5), {seconds / floor:.2f}x the pugixml floor in wall time ({cpu / floor_cpu:.2f}x "
              f"in CPU time; aim <= 0.5), peak {peak:.1f} MB for {size_mb:.0f} MB of XML (aim < {PEAK_AIM_MB} MB)")
    hook = results["pentra-import+hook"][0]
    engine = results["pentra-import"][0]
    one_core = results["pentra-import/1core"][0]
    print(f"progress hook cost: {100 * (hook - engine) / engine:+.1f}% of the engine's time")
    print(f"the engine on one core takes {one_core / engine:.2f}x its time on two")
    return 0


def database_arguments(label, db):
    """The database as the program takes it; the hook variant takes its flag after it."""
    if label == "pentravisor-cli":
        return ["sqlite_database=" + db]
    return [db] + (["--progress-stub"] if label.endswith("+hook") else [])


def run_once(command, label, template, folder):
    """Wall and CPU seconds and peak resident memory (MB) of one import into a fresh copy of
    the template; its row count and output."""
    db = os.path.join(folder, "run.db")
    shutil.copyfile(template, db)
    elapsed, cpu, peak_mb, output, _ = run_measured(command + database_arguments(label, db))
    with sqlite3.connect(db) as connection:
        rows = connection.execute("select count(*) from orders").fetchone()[0]
    os.remove(db)
    return elapsed, cpu, peak_mb, rows, output


if __name__ == "__main__":
    sys.exit(main())
