#!/usr/bin/env python3
"""The script a user would write instead: lxml iterparse and sqlite3, a commit every 1000 rows.

usage: lxml_import.py XML DB
"""
import sqlite3
import sys

from lxml import etree


def main():
    xml_path, db_path = sys.argv[1], sys.argv[2]
    connection = sqlite3.connect(db_path, isolation_level=None)
    cursor = connection.cursor()
    cursor.execute("BEGIN")
    rows = 0
    for _, order in etree.iterparse(xml_path, events=("end",), tag="order"):
        cursor.execute(
            "insert into orders (id, status, customer, date, amount, note) values (?, ?, ?, ?, ?, ?)",
            (int(order.get("id")), order.get("status"), order.findtext("customer"), order.findtext("date"),
             float(order.findtext("amount")), order.findtext("note")))
        rows += 1
        if rows % 1000 == 0:
            cursor.execute("COMMIT")
            cursor.execute("BEGIN")
        # Free what was parsed, as iterparse scripts do to keep memory flat.
        order.clear()
        while order.getprevious() is not None:
            del order.getparent()[0]
    cursor.execute("COMMIT")
    connection.close()
    print(f"rows {rows} errors 0")


if __name__ == "__main__":
    main()
