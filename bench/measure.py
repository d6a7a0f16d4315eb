"""Runs a command several times; reports the median wall time and the peak resident memory.

Used by the bench_*.py scripts: measure(["prog", "file"], runs=3) -> Measurement.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass


@dataclass
class Measurement:
    label: str
    median_s: float
    median_cpu_s: float
    peak_rss_mb: float
    output: str



def run_measured(command):
    """Runs command; its wall time, CPU time (user + system), peak resident memory in MB,
    standard output and standard error. The peak comes from GNU time wrapped around the
    program: a child started by this script would count the script's own memory at the fork
    into its peak."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak.name] + command,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out = child.stdout.read()
        err = child.stderr.read()
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            raise RuntimeError(f"{' '.join(command)} failed: {err.decode(errors='replace')}")
        peak_kb = int(peak.read().split()[-1])
    return elapsed, usage.ru_utime + usage.ru_stime, peak_kb / 1024.0, out.decode(errors="replace").strip(), err


def _run_once(command):
    """Wall time, CPU time (user + system), peak RSS in MB and standard output of one run."""
    elapsed, cpu, peak_mb, out, _ = run_measured(command)
    return elapsed, cpu, peak_mb, out


def measure(label, command, runs=3):
    """Median wall and CPU times over runs; peak RSS of the largest run."""
    results = [_run_once(command) for _ in range(runs)]
    return Measurement(label, statistics.median(r[0] for r in results), statistics.median(r[1] for r in results),
                       max(r[2] for r in results), results[-1][3])


def print_table(rows, reference):
    """rows: Measurements; reference: the Measurement the ratios are taken against."""
    """Times and memory per program, with ratios against the reference (wall, CPU, memory)."""
    print(f"{'program':<22}{'wall s':>9}{'cpu s':>9}{'peak MB':>9}{'wall ratio':>12}{'cpu ratio':>11}"
          f"{'mem ratio':>11}  output")
    for m in rows:
        print(f"{m.label:<22}{m.median_s:>9.3f}{m.median_cpu_s:>9.3f}{m.peak_rss_mb:>9.1f}"
              f"{m.median_s / reference.median_s:>12.2f}{m.median_cpu_s / reference.median_cpu_s:>11.2f}"
              f"{m.peak_rss_mb / reference.peak_rss_mb:>11.2f}  {m.output}")


def bench_arguments(default_runs):
    """BUILD_DIR [DATA_FILE] from the command line, the data file defaulting to the generated
    feed, and the number of runs from BENCH_RUNS: (build, data, runs, size in MB)."""
    build = sys.argv[1]
    data = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                              "data", "orders.xml")
    runs = int(os.environ.get("BENCH_RUNS", str(default_runs)))
    return build, data, runs, os.path.getsize(data) / 1048576


def bench_feeds(default_runs):
    """BUILD_DIR [DATA_FILE ...] from the command line, the data files defaulting to the
    generated feeds that exist (orders.xml, then the gigabyte orders-1g.xml): (build, a list
    of (data, runs, size in MB)). Runs come from BENCH_RUNS, else default_runs, and are one for
    a feed of a gigabyte or more."""
    build = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    files = sys.argv[2:] or [path for path in (os.path.join(here, "data", "orders.xml"),
                                               os.path.join(here, "data", "orders-1g.xml"))
                             if os.path.exists(path)]
    feeds = []
    for data in files:
        size_mb = os.path.getsize(data) / 1048576
        runs = int(os.environ.get("BENCH_RUNS", str(default_runs if size_mb < 1000 else 1)))
        feeds.append((data, runs, size_mb))
    return build, feeds
