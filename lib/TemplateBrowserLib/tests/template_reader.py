#!/usr/bin/env python3
"""Reads a template file on its own, byte by byte, and prints it in one line,
so the tests check the writer against a reader that shares no code with it.
The body's objects are read by the drag payload reader of the drag-and-drop
tests. Exit status 1, with the reason on stderr, for a file it cannot read."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "DragDropLib", "tests"))

from payload_reader import Reader, data_object, descriptor  # noqa: E402

VERSIONS = {"v4.0": 57, "v3.5": 56, "3.0": 53, "2.0": 51, "1.0": 30, "1.2": 31}


def text_nul(r, limit=None):
    end = r.data.find(b"\0", r.at)
    if end < 0 or (limit is not None and end - r.at + 1 > limit):
        raise ValueError("no NUL ends the text at byte %d" % r.at)
    value = r.data[r.at:end].decode("latin-1")
    r.at = end + 1
    return value


def main():
    with open(sys.argv[1], "rb") as f:
        r = Reader(f.read())
    signature = text_nul(r, 42)
    if signature != "Template - Quorrel Technologies (c)2000":
        raise ValueError("not a template file: %r" % signature)
    version = text_nul(r)
    if version not in VERSIONS:
        raise ValueError("unknown version %r" % version)
    store = VERSIONS[version]
    if store < 41:
        raise ValueError("texts of version %d are not read here" % store)
    copyright_text = r.text()
    artist = r.text()
    desc = descriptor(r, store)
    data = data_object(r, store)
    if r.at != len(r.data):
        raise ValueError("%d bytes after the level list" % (len(r.data) - r.at))
    print("ver=%s store=%d copyright=%s artist=%s desc=%s data=%s" % (
        version, store, copyright_text, artist, desc, data))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, OSError, UnicodeDecodeError) as error:
        print(error, file=sys.stderr)
        sys.exit(1)
