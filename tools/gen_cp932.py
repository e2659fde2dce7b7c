#!/usr/bin/env python3
"""Writes the CP932 (Shift-JIS with the NEC and IBM extensions) decoding table the kit converts texts with.

The table comes from Python's own cp932 codec, so every build, native or web, decodes the same way without
depending on the C library's converters. 0 marks a byte or pair that is not CP932.
"""
import sys

LEADS = [b for b in range(0x81, 0x100) if 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC]
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC


def decode(data):
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError:
        return 0
    return ord(text) if len(text) == 1 and ord(text) <= 0xFFFF else 0


def rows(values, per_line=16):
    for i in range(0, len(values), per_line):
        yield "    " + ", ".join("0x%04X" % v for v in values[i:i + per_line]) + ","


def main():
    out = sys.argv[1]
    single = [0 if b in LEADS else decode(bytes([b])) for b in range(256)]
    double = [decode(bytes([lead, trail])) for lead in LEADS for trail in range(TRAIL_FIRST, TRAIL_LAST + 1)]
    lines = ["// Made by tools/gen_cp932.py from Python's cp932 codec; do not edit.",
             "constexpr int kCp932TrailFirst = 0x%02X;" % TRAIL_FIRST,
             "constexpr int kCp932TrailLast = 0x%02X;" % TRAIL_LAST,
             "constexpr unsigned char kCp932LeadIndex[256] = {"]
    lead_index = [LEADS.index(b) + 1 if b in LEADS else 0 for b in range(256)]
    for i in range(0, 256, 16):
        lines.append("    " + ", ".join(str(v) for v in lead_index[i:i + 16]) + ",")
    lines.append("};")
    lines.append("constexpr unsigned short kCp932Single[256] = {")
    lines.extend(rows(single))
    lines.append("};")
    lines.append("constexpr unsigned short kCp932Double[%d] = {" % len(double))
    lines.extend(rows(double))
    lines.append("};")
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
