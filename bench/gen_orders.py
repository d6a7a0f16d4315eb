#!/usr/bin/env python3
"""Writes a deterministic order feed for the benchmarks.

Root <orders>, one <order id=".." status=".."> per record with the children customer,
date ("yyyy-mm-dd hh:mm:ss"), amount (decimal), note (sometimes with entities) and a
<lines> list of <line sku=".." qty=".." price=".."/> elements. Imports read it with the
record path <orders>|<order> and the columns id, status, customer, date, amount, note.

usage: gen_orders.py OUTPUT [--records N] [--seed S]
"""
import argparse
import random

STATUSES = ["new", "paid", "shipped", "delivered", "cancelled", "returned"]
FIRST = ["Anna", "Boris", "Clara", "David", "Elena", "Farid", "Greta", "Hugo", "Irina", "Jonas",
         "Katja", "Lars", "Mira", "Nils", "Olga", "Pavel", "Quinn", "Rosa", "Sven", "Tanja"]
LAST = ["Meyer", "Novak", "Ortiz", "Petrov", "Quist", "Rossi", "Schmidt", "Tanaka", "Ulrich",
        "Vogel", "Weber", "Xu", "Yilmaz", "Zimmer", "Berg", "Dahl", "Eriksen", "Fischer"]
NOTES = ["Leave at the door", "Call before delivery", "Gift wrap &amp; card",
         "Fragile: handle with care", "Deliver after 5 pm &lt;urgent&gt;", "Invoice to &quot;HQ&quot;",
         "Back entrance &amp; ring twice", "No note", "Express shipping requested",
         "Customer&apos;s second address"]


def order_xml(rng, number):
    customer = f"{rng.choice(FIRST)} {rng.choice(LAST)} {rng.randrange(1000, 99999)}"
    date = (f"{rng.randrange(2015, 2025):04d}-{rng.randrange(1, 13):02d}-{rng.randrange(1, 29):02d} "
            f"{rng.randrange(24):02d}:{rng.randrange(60):02d}:{rng.randrange(60):02d}")
    parts = [f'  <order id="{number}" status="{rng.choice(STATUSES)}">\n',
             f"    <customer>{customer}</customer>\n",
             f"    <date>{date}</date>\n"]
    lines = []
    total = 0.0
    for _ in range(rng.randrange(1, 5)):
        qty = rng.randrange(1, 20)
        price = rng.randrange(99, 99999) / 100
        total += qty * price
        lines.append(f'      <line sku="SKU-{rng.randrange(100000, 999999)}" qty="{qty}" price="{price:.2f}"/>\n')
    parts.append(f"    <amount>{total:.2f}</amount>\n")
    parts.append(f"    <note>{rng.choice(NOTES)}</note>\n")
    parts.append("    <lines>\n")
    parts.extend(lines)
    parts.append("    </lines>\n  </order>\n")
    return "".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output")
    parser.add_argument("--records", type=int, default=300000)
    parser.add_argument("--seed", type=int, default=20240601)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<orders>\n')
        batch = []
        for number in range(1, args.records + 1):
            batch.append(order_xml(rng, 100000 + number))
            if len(batch) == 1000:
                out.write("".join(batch))
                batch.clear()
        out.write("".join(batch))
        out.write("</orders>\n")


if __name__ == "__main__":
    main()
