#!/usr/bin/env python3
"""Every link and picture of the help pages under a folder resolves to a file there."""
import html.parser
import os
import sys
import urllib.parse


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src") and value:
                self.targets.append(value)


def main(folder):
    pages = [os.path.join(d, f) for d, _, files in os.walk(folder) for f in files if f.endswith(".html")]
    if not pages:
        sys.exit(f"no help pages in {folder}")
    broken = []
    for page in pages:
        parser = Links()
        with open(page, encoding="utf-8") as f:
            parser.feed(f.read())
        for target in parser.targets:
            parts = urllib.parse.urlsplit(target)
            if parts.scheme or target.startswith("#"):
                continue  # web addresses and places on the same page
            path = os.path.normpath(os.path.join(os.path.dirname(page), urllib.parse.unquote(parts.path)))
            if not os.path.isfile(path):
                broken.append(f"{os.path.relpath(page, folder)}: {target}")
    if broken:
        sys.exit("broken links:\n  " + "\n  ".join(broken))
    print(f"{len(pages)} help pages, every link resolves")


if __name__ == "__main__":
    main(sys.argv[1])
