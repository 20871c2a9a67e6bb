#!/usr/bin/env python3
"""Writes the line-break class of every code point as a C++ table of ranges.

Reads the Unicode Character Database's LineBreak.txt and EastAsianWidth.txt
(Debian's unicode-data) and prints sorted, merged ranges. Classes resolved
once here rather than at run time: SA becomes CM for marks (Mn, Mc) and AL
otherwise. The unlisted code points get the defaults the data file's header
names. Opening and closing punctuation carry whether they are East Asian
wide, full or half width, which one rule needs.
"""
import re
import sys

CLASSES = ["XX", "BK", "CR", "LF", "NL", "SP", "ZW", "ZWJ", "CM", "WJ", "GL",
           "BA", "BB", "B2", "HY", "CB", "CL", "CP", "EX", "IN", "NS", "OP",
           "QU", "IS", "NU", "PO", "PR", "SY", "AI", "AL", "CJ", "EB", "EM",
           "H2", "H3", "HL", "ID", "JL", "JV", "JT", "RI", "SA", "SG"]

LINE = re.compile(r"^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*(\w+)\s*(?:#\s*(\w+))?")


def read(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            m = LINE.match(raw)
            if m:
                first = int(m.group(1), 16)
                last = int(m.group(2), 16) if m.group(2) else first
                out.append((first, last, m.group(3), m.group(4) or ""))
    return out


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_table.py LineBreak.txt EastAsianWidth.txt OUT.inc")
    size = 0x110000
    cls = bytearray([CLASSES.index("XX")]) * size
    defaults = [((0x3400, 0x4DBF), "ID"), ((0x4E00, 0x9FFF), "ID"), ((0xF900, 0xFAFF), "ID"),
                ((0x20000, 0x2FFFD), "ID"), ((0x30000, 0x3FFFD), "ID"),
                ((0x1F000, 0x1FAFF), "ID"), ((0x1FC00, 0x1FFFD), "ID"), ((0x20A0, 0x20CF), "PR")]
    for (first, last), name in defaults:
        cls[first:last + 1] = bytes([CLASSES.index(name)]) * (last - first + 1)
    for first, last, name, category in read(sys.argv[1]):
        if name == "SA":
            name = "CM" if category in ("Mn", "Mc") else "AL"
        cls[first:last + 1] = bytes([CLASSES.index(name)]) * (last - first + 1)
    wide = bytearray(size)
    for first, last, width, _ in read(sys.argv[2]):
        if width in ("F", "W", "H"):
            wide[first:last + 1] = b"\x01" * (last - first + 1)
    punct = (CLASSES.index("OP"), CLASSES.index("CP"))
    rows = []
    start = 0
    def key(cp):
        return cls[cp], wide[cp] if cls[cp] in punct else 0
    for cp in range(1, size + 1):
        if cp == size or key(cp) != key(start):
            c, w = key(start)
            if CLASSES[c] != "XX":
                rows.append((start, cp - 1, CLASSES[c], w))
            start = cp
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write("// Generated from the Unicode Character Database by tools/linebreak/make_table.py.\n")
        out.write("// {first, last, class, East Asian wide} for every range not of class XX.\n")
        for first, last, name, w in rows:
            out.write("{0x%X, 0x%X, LineBreakClass::%s, %d},\n" % (first, last, name, w))


if __name__ == "__main__":
    main()
