#!/usr/bin/env python3
"""One huge value: a record whose text element holds N megabytes, imported by pentravisor-cli.

The run's peak memory against the value's size: the value is read, handed to SQLite and
written without a copy of it waiting anywhere else. Every run checks that the value landed
whole. Values of plain characters stay where the reader read them; a value with line ends or
character references is rewritten once, which takes one copy more.

usage: bench_huge_value.py BUILD_DIR [MEGABYTES ...]   (default: 100 and 300)
Aim: peak memory under 2.5x the value's size.
"""
import os
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from measure import run_measured  # noqa: E402

PEAK_AIM = 2.5
SESSION = ("[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceStoreType=File\r\n"
           "Columns=1|2\r\nSelectedColumnNames=id|v\r\nMapColumns=1\r\nSourceFile={data}\r\n"
           "DataItem=<rows>|<row>\r\nSublevel=1\r\nDestTable=t\r\nLoadType=0\r\n"
           "DestFields=id*INTEGER**|v*TEXT**\r\nErrorsToAllow=0\r\n")


def write_feed(path, megabytes, piece):
    """The huge value first (its record is the one the columns are read from), then a small one."""
    size = megabytes * 1000 * 1000
    with open(path, "w", newline="") as file:
        file.write("<rows>\n<row><id>1</id><v>")
        for _ in range(size // len(piece)):
            file.write(piece)
        file.write("</v></row>\n<row><id>2</id><v>small</v></row>\n</rows>\n")
    return size // len(piece) * len(piece)


def bench_value(build, folder, megabytes, label, piece, expected_piece):
    data = os.path.join(folder, "huge.xml")
    size = write_feed(data, megabytes, piece)
    db = os.path.join(folder, "huge.db")
    if os.path.exists(db):
        os.remove(db)
    with sqlite3.connect(db) as connection:
        connection.execute("CREATE TABLE t (id INTEGER, v TEXT)")
    session = os.path.join(folder, "huge.xif")
    with open(session, "w", newline="") as file:
        file.write(SESSION.format(data=data))
    elapsed, cpu, peak_mb, _, _ = run_measured(
        [os.path.join(build, "src", "pentravisor-cli"), "session=" + session, "sqlite_database=" + db])
    with sqlite3.connect(db) as connection:
        length, head = connection.execute("select length(v), substr(v, 1, 20) from t where id = 1").fetchone()
    expected_length = size // len(piece) * len(expected_piece)
    if length != expected_length or not head.startswith(expected_piece[:10]):
        print(f"{label}: the value landed with {length} characters, expected {expected_length}")
        return 1
    value_mb = size / 1048576
    ratio = peak_mb / value_mb
    print(f"{label:<28}{value_mb:>9.1f}{elapsed:>9.2f}{cpu:>9.2f}{peak_mb:>10.1f}{ratio:>8.2f}")
    return 0 if ratio < PEAK_AIM or piece != "x" * len(piece) else 1


def main():
    build = sys.argv[1]
    sizes = [int(a) for a in sys.argv[2:]] or [100, 300]
    status = 0
    print(f"== One huge value, imported by pentravisor-cli (aim: peak under {PEAK_AIM}x the value)")
    print(f"{'value':<28}{'MB':>9}{'wall s':>9}{'cpu s':>9}{'peak MB':>10}{'ratio':>8}")
    with tempfile.TemporaryDirectory() as folder:
        for megabytes in sizes:
            status |= bench_value(build, folder, megabytes, f"{megabytes} MB of plain text", "x" * 100, "x" * 100)
        status |= bench_value(build, folder, sizes[0], f"{sizes[0]} MB in lines", "x" * 49 + "\n" + "x" * 50,
                              "x" * 49 + "\r\n" + "x" * 50)
    return status


if __name__ == "__main__":
    sys.exit(main())
