#!/usr/bin/env python3
"""An independent reading of XML records, for the differential test of the XML reader.

Usage: read_records.py JOBS
JOBS holds one reading a line: file, record path, sublevel and record-on path, tab-separated.
For each it prints "J", then "C" and the columns, then "R" and the values of each row,
tab-separated.

The rules, as a person reading the feed states them:
- The records are the elements the record path reaches from the root, step by step through
  every matching child; with none, the first container stands in (no row when it holds no
  value).
- Sub-records are the elements the record-on path reaches inside a record; a record with none
  is one row of its own values. A row shows its sub-record's values in the columns below the
  record-on path, its record's values in the others.
- Columns: the attributes and childless children of an element, deeper elements while the
  sublevel lasts, named by their path; the first 10 records and all their sub-records propose
  them, the records' columns first. The sub-record elements are no columns of the record.
- A column keeps the first non-empty value it gets in a row; a child element's value
  replaces an attribute's of the same name; an element with children met again in one walk
  gives its columns the values of this last occurrence alone.
- An element's value is all the text within it, its descendants' too; one with a child
  element that is a sub-record, or (while the sublevel lasts) gives columns of its own, keeps
  its own text alone.
"""
import sys
import xml.etree.ElementTree as ET


def reach(start, names):
    found = [start]
    for name in names:
        found = [child for element in found for child in element if child.tag == name]
    return found


def add(columns, column):
    if column.lower() not in (c.lower() for c in columns):
        columns.append(column)


def read(path, record_path, sublevel, record_on):
    root = ET.parse(path).getroot()
    names = [segment.strip("<>") for segment in record_path.split("|")[1:]]
    records = reach(root, names)
    stand_in = not records
    if stand_in:
        records = reach(root, names[:-1])[:1]
    on = record_on.split("/") if record_on else []

    def walk_columns(columns, prefix, element, depth):
        q = prefix + "/" if prefix else ""
        if not element.attrib and len(element) == 0:
            add(columns, q + element.tag)
        for name in element.attrib:
            add(columns, q + name)
        for child in element:
            path = q + child.tag
            if on and path == record_on:
                continue
            if len(child) == 0:
                add(columns, path)
            elif depth > 1:
                walk_columns(columns, path, child, depth - 1)

    columns, sub_columns = [], []
    for record in records[:10]:
        walk_columns(columns, "", record, sublevel)
        for sub in reach(record, on) if on else []:
            walk_columns(sub_columns, record_on, sub, sublevel)
    for column in sub_columns:
        add(columns, column)
    lower = [c.lower() for c in columns]
    below_on = [bool(on) and c.startswith(record_on.lower() + "/") for c in lower]

    def maps(path):
        path = path.lower()
        return any(column == path or column.startswith(path + "/") for column in lower)

    def own_text(element):
        return (element.text or "") + "".join(child.tail or "" for child in element)

    def collect(element, prefix, record_level):
        values, sources, walked = [""] * len(columns), [None] * len(columns), set()

        def store(path, value, source):
            if path.lower() not in lower:
                return
            i = lower.index(path.lower())
            if record_level and below_on[i]:
                return
            if sources[i] is not None and not (sources[i] == "attribute" and source == "element"):
                return
            if value == "":
                return
            values[i], sources[i] = value, source

        def fetch(prefix, element, depth):
            q = prefix + "/" if prefix else ""
            if len(element) == 0:
                store(q + element.tag, (element.text or "").strip(), "element")
            for name, value in element.attrib.items():
                store(q + name, value, "attribute")
            for child in element:
                path = q + child.tag
                if record_level and on and path == record_on:
                    continue
                mapped = any((record_level and path + "/" + grandchild.tag == record_on)
                             or (depth > 1 and maps(path + "/" + grandchild.tag)) for grandchild in child)
                text = own_text(child) if mapped else "".join(child.itertext())
                store(path, text.strip(), "element")
                if len(child) > 0 and depth > 1:
                    if path.lower() in walked:
                        for i, column in enumerate(lower):
                            if column.startswith(path.lower() + "/"):
                                values[i], sources[i] = "", None
                    walked.add(path.lower())
                    fetch(path, child, depth - 1)

        fetch(prefix, element, sublevel)
        return values

    rows = []
    for record in records:
        record_values = collect(record, "", True)
        subs = reach(record, on) if on else []
        for sub in subs or [None]:
            sub_values = collect(sub, record_on, False) if sub is not None else [""] * len(columns)
            rows.append([sub_values[i] if below_on[i] else record_values[i] for i in range(len(columns))])
    if stand_in and all(value == "" for value in rows[0]):
        rows = []
    return columns, rows


def main():
    with open(sys.argv[1], encoding="utf-8") as jobs:
        for job in jobs.read().splitlines():
            path, record_path, sublevel, record_on = job.split("\t")
            columns, rows = read(path, record_path, int(sublevel), record_on)
            print("J")
            print("\t".join(["C"] + columns))
            for row in rows:
                print("\t".join(["R"] + row))


main()
