#!/usr/bin/python3
"""Turns an X window dump (xwd, 24 or 32 bits a pixel, as Xvfb gives) into
a PNG, for looking at screenshots of the window:
    xwd -root -silent | scripts/xwd2png.py > shot.png"""
import struct
import sys
import zlib

data = sys.stdin.buffer.read()
header = struct.unpack('>25I', data[:100])
header_size, width, height = header[0], header[4], header[5]
bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
byte_order = header[7]  # 0 LSBFirst
pixels = data[header_size + ncolors * 12:]
rows = []
step = bits_per_pixel // 8
for y in range(height):
    line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
    out = bytearray(b'\x00')
    for x in range(0, width * step, step):
        b, g, r = (line[x], line[x + 1], line[x + 2]) if byte_order == 0 else \
            (line[x + step - 1], line[x + step - 2], line[x + step - 3])
        out += bytes((r, g, b))
    rows.append(bytes(out))


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(b''.join(rows), 6)) + chunk(b'IEND', b'')
sys.stdout.buffer.write(png)
