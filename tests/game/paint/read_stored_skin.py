#!/usr/bin/env python3
"""Reads a stored skin from a settings database with nothing but Python's standard library.

usage: read_stored_skin.py DATABASE KEY [X,Y ...]

Prints "size W H colortype C", then "pixel X Y R G B" for each X,Y asked (X from the left,
Y from the top row). Exits 1 with a message when the value is not Base64 of a valid PNG.
"""
import base64
import binascii
import sqlite3
import struct
import sys
import zlib


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def chunks(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG signature")
    at = 8
    while at < len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        kind = png[at + 4:at + 8]
        data = png[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", png[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + data) & 0xFFFFFFFF != crc:
            fail("bad CRC in chunk %r" % kind)
        yield kind, data
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(png):
    header, packed = None, b""
    for kind, data in chunks(png):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            packed += data
    if header is None:
        fail("no IHDR")
    width, height, depth, colortype, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colortype)
    if depth != 8 or channels is None or interlace != 0:
        fail("unsupported PNG layout %r" % (header,))
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upleft = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, left, up, (left + up) // 2, paeth(left, up, upleft))[kind]) & 0xFF
        rows.append(line)
        previous = line
    return width, height, colortype, channels, rows


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    row = sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = ?", (sys.argv[2],)).fetchone()
    if row is None:
        fail("no key " + sys.argv[2])
    try:
        png = base64.b64decode(row[0], validate=True)
    except (binascii.Error, TypeError) as error:
        fail("not Base64: %s" % error)
    width, height, colortype, channels, rows = decode(png)
    print("size %d %d colortype %d" % (width, height, colortype))
    for spot in sys.argv[3:]:
        x, y = (int(v) for v in spot.split(","))
        p = rows[y][x * channels:x * channels + 3]
        print("pixel %d %d %d %d %d" % (x, y, p[0], p[1], p[2]))


main()
