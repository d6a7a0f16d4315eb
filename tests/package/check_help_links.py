#!/usr/bin/env python3
"""Every link and picture of the help pages under a folder resolves to a file there, and
every link to a place in a page (page.html#place) finds an element with that id."""
import html.parser
import os
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []
        self.ids = set()

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src") and value:
                self.targets.append(value)
            elif name == "id" and value:
                self.ids.add(value)


def read_page(path, pages):
    if path not in pages:
        page = Page()
        with open(path, encoding="utf-8") as f:
            page.feed(f.read())
        pages[path] = page
    return pages[path]


def main(folder):
    paths = [os.path.join(d, f) for d, _, files in os.walk(folder) for f in files if f.endswith(".html")]
    if not paths:
        sys.exit(f"no help pages in {folder}")
    pages = {}
    broken = []
    for path in paths:
        for target in read_page(path, pages).targets:
            parts = urllib.parse.urlsplit(target)
            if parts.scheme:
                continue  # web addresses
            linked = path
            if parts.path:
                linked = os.path.normpath(os.path.join(os.path.dirname(path), urllib.parse.unquote(parts.path)))
                if not os.path.isfile(linked):
                    broken.append(f"{os.path.relpath(path, folder)}: {target}")
                    continue
            if parts.fragment and linked.endswith(".html") and parts.fragment not in read_page(linked, pages).ids:
                broken.append(f"{os.path.relpath(path, folder)}: {target} (no such place)")
    if broken:
        sys.exit("broken links:\n  " + "\n  ".join(broken))
    print(f"{len(paths)} help pages, every link resolves")


if __name__ == "__main__":
    main(sys.argv[1])
