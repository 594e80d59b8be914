#!/usr/bin/env python3
"""Reads a drag payload file on its own, byte by byte, and prints it in one
line, so the tests check the writer against a reader that shares no code with
it. Exit status 1, with the reason on stderr, for a payload it cannot read."""

import struct
import sys

LEVELS = {61, 53, 54, 55, 63, 64, 65, 72, 73}
EMPTY = {67, 69, 57, 59, 58, 60, 74}


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise ValueError("short payload at byte %d" % self.at)
        value = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return value[0] if len(value) == 1 else value

    def text(self):
        units = self.take("<I")
        raw = self.data[self.at:self.at + 2 * units]
        if len(raw) != 2 * units:
            raise ValueError("short text at byte %d" % self.at)
        self.at += 2 * units
        return raw.decode("utf-16-le")

    def values(self):
        count = self.take("<I")
        return [self.take("<i") for _ in range(count)]


def descriptor(r, version):
    kind = r.take("<H")
    if kind in EMPTY:
        return str(kind)
    if kind in LEVELS:
        depth = r.take("<i")
        values = r.values()
        visible = r.take("<B") if version >= 57 else 1
        return "%d(%d;%s;%d)" % (kind, depth, ",".join(map(str, values)), visible)
    if kind in (68, 56):
        count = r.take("<i")
        items = [descriptor(r, version) for _ in range(count)]
        out = "%d[%s]" % (kind, ",".join(items))
        if kind == 56:
            out += "runs(%s)" % ",".join(map(str, r.values()))
        return out
    raise ValueError("no descriptor class has type id %d" % kind)


def data_object(r, version):
    kind = r.take("<H")
    if kind == 71:
        guid = r.take("<q")
        return "71{%d,%s}" % (guid, r.text())
    if kind == 66:
        count = r.take("<I")
        levels = []
        for _ in range(count):
            if r.take("<B") == 0:
                # A level's own body is left to the program's reader.
                return "66{%d levels,present}" % count
            levels.append("-")
        # The list's name came with version 45, its scene with 51.
        fields = [",".join(levels)]
        if version > 44:
            fields.append(r.text())
        if version >= 51:
            fields.append(str(r.take("<i")))
        return "66{%s}" % ";".join(fields)
    return "%d{...}" % kind


def main():
    with open(sys.argv[1], "rb") as f:
        r = Reader(f.read())
    flags = [r.take("<B") for _ in range(3)]
    modes = [r.take("<i") for _ in range(4)]
    template = [r.take("<q") for _ in range(2)]
    pegs = [r.take("<B") for _ in range(11)]
    version = r.take("<i")
    desc = descriptor(r, version)
    data = data_object(r, version)
    partial = data.endswith("{...}") or "present" in data
    if not partial and r.at != len(r.data):
        raise ValueError("%d bytes after the data object" % (len(r.data) - r.at))
    print("opts=%s ver=%d desc=%s data=%s" % (
        ",".join(map(str, flags + modes + template + pegs)), version, desc, data))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, OSError) as error:
        print(error, file=sys.stderr)
        sys.exit(1)
