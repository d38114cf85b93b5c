#!/usr/bin/env python3
"""Assembles the web site: the game's files (pelloria.js, .wasm, .data), the page, its manifest
and icons, and the service worker with the list of every file and a cache name that changes with
their contents. Prints the download: every file the page fetches, gzip-compressed as served.
The demo's build (the page with ?demo) joins them, outside the worker's list and the download:
the player's page never fetches it. It reads the game's data file, which must be its own."""
import argparse
import gzip
import hashlib
import json
import shutil
from pathlib import Path

GAME_FILES = ["pelloria.js", "pelloria.wasm", "pelloria.data"]
PAGE_FILES = ["index.html", "manifest.webmanifest"]
ICON_FILES = ["icon-192.png", "icon-512.png"]
DEMO_FILES = ["pelloria-demo.js", "pelloria-demo.wasm"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, type=Path)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--icons", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()

    args.out.mkdir(parents=True, exist_ok=True)
    sources = [(args.game / n, n) for n in GAME_FILES] + [(args.page / n, n) for n in PAGE_FILES]
    sources += [(args.icons / n, n) for n in ICON_FILES]
    digest = hashlib.sha256()
    for source, name in sources:
        shutil.copyfile(source, args.out / name)
        digest.update(name.encode() + b"\0" + source.read_bytes())
    files = ["./"] + [name for _, name in sources]
    if (args.game / "pelloria-demo.data").read_bytes() != (args.game / "pelloria.data").read_bytes():
        raise SystemExit("web: the demo's data file differs from the game's, which the demo reads")
    for name in DEMO_FILES:
        shutil.copyfile(args.game / name, args.out / name)
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(files))
    (args.out / "sw.js").write_text(worker)

    sizes = {}
    for name in [name for _, name in sources] + ["sw.js"]:
        sizes[name] = len(gzip.compress((args.out / name).read_bytes(), 9))
    total = sum(sizes.values())
    (args.out / "download-size.json").write_text(json.dumps({"files": sizes, "total": total}, indent=1) + "\n")
    print(f"web: the page downloads {total / 1e6:.2f} MB gzipped ({', '.join(f'{n} {s // 1024} KB' for n, s in sizes.items())})")
    demo = {name: len(gzip.compress((args.out / name).read_bytes(), 9)) for name in DEMO_FILES}
    print(f"web: the demo (?demo) adds {sum(demo.values()) / 1e6:.2f} MB gzipped ({', '.join(f'{n} {s // 1024} KB' for n, s in demo.items())})")


if __name__ == "__main__":
    main()
