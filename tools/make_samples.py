#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the synthetic sample files under samples/.

Everything here is made up: a 0x60000-byte flash image of a fictional receiver with a
settings block, a grouped channel database, font and logo regions and a trailer; a logo
file and a font file in the tagged form the tool accepts; and a channel workbook (.xls, made with xlwt).

Run with Debian's python3 (/usr/bin/python3) so that xlwt is found for the workbook.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "samples")

IMAGE_LENGTH = 0x60000
MARKER_AT = 0x100
FONT_START, FONT_END = 0x10000, 0x30000
LOGO_START = 0x40000

# Satellites: name, longitude (tenths of a degree), LNB1, LNB2, 12V, 22K, DiSEqC, DiSEqC1.2
SATELLITES = [
    ("AsiaSat 7", 1055, 5150, 5150, 0, 0, 1, 0),
    ("ChinaSat 6B", 1150, 5150, 5750, 0, 0, 2, 0),
    ("Apstar 7", 765, 5150, 5150, 1, 0, 0, 1),
]
# Programs: satellite index, name, frequency, symbol rate, polarisation, video, audio, pcr,
# scrambled, hidden, track mode
PROGRAMS = [
    (0, "CCTV-4", 3760, 4420, "H", 160, 80, 160, 0, 0, 0),
    (0, "Phoenix", 3760, 4420, "H", 512, 650, 512, 1, 0, 1),
    (0, "Star News", 3880, 27500, "V", 1160, 1120, 1160, 0, 0, 0),
    (0, "Music One", 4020, 27500, "V", 33, 34, 33, 0, 1, 0),
    (1, "CCTV-1", 3840, 27500, "H", 513, 660, 8190, 0, 0, 0),
    (1, "CCTV-2", 3840, 27500, "H", 514, 670, 8190, 0, 0, 0),
    (1, "Hunan TV", 4000, 27500, "V", 4001, 4002, 4001, 0, 0, 0),
    (2, "Discovery", 3629, 9300, "H", 101, 102, 101, 1, 0, 0),
    (2, "Sports 24", 3629, 9300, "H", 201, 202, 201, 1, 0, 0),
    (2, "Radio 1", 3660, 9300, "V", 0, 301, 0, 0, 0, 1),
]


def settings_block():
    version = "V2.1.7 星河S2 20261201".encode("cp936")
    block = bytearray(0x38)
    block[0x00] = 2  # languages
    block[0x01] = 1  # TV mode: Pal
    block[0x02] = 0  # menu language: first entry
    block[0x03] = 2  # OSD transparency: 60%
    block[0x04:0x06] = b"\x01\x2c"  # fields the tool never touches
    block[0x06] = 10  # volume
    block[0x07:0x0A] = b"\x00\x01\x03"
    struct.pack_into(">HH", block, 0x0A, len(SATELLITES), len(PROGRAMS))
    block[0x0E:0x0E + len(version)] = version
    block[0x30:0x32] = bytes([1, 0])  # English, Chinese
    return bytes(block)


def satellite_record(sat, program_count):
    name, longitude, lnb1, lnb2, v12, k22, diseqc, d12 = sat
    flags = (v12 << 7) | (k22 << 6) | (diseqc << 3) | (d12 << 2)
    return struct.pack(">HHHHBB14s", longitude, lnb1, lnb2, program_count, flags, 0,
                       name.encode("cp936"))


def program_record(prog):
    _, name, fre, sr, polar, video, audio, pcr, scr, hide, track = prog
    pid = (video << 19) | (audio << 6) | (1 << 3) | (1 if polar == "V" else 0)
    pcr_word = (pcr << 3) | (scr << 2) | (hide << 1) | track
    return struct.pack(">IHHH14s", pid, fre, sr, pcr_word, name.encode("cp936")[:12])


def pattern(length, seed):
    """Deterministic filler that looks like code, not like erased flash."""
    out = bytearray(length)
    x = seed
    for i in range(length):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out[i] = (x >> 16) & 0xFF
    return bytes(out)


def flash_image():
    image = bytearray(b"\xff" * IMAGE_LENGTH)
    image[0:MARKER_AT] = pattern(MARKER_AT, 7)  # boot code
    image[MARKER_AT:MARKER_AT + 8] = b"T7QMEJRV"
    block_at = MARKER_AT + 8
    image[block_at:block_at + 0x38] = settings_block()
    records = bytearray()
    for i, sat in enumerate(SATELLITES):
        records += satellite_record(sat, sum(1 for p in PROGRAMS if p[0] == i))
    for prog in PROGRAMS:
        records += program_record(prog)
    db_at = block_at + 0x38
    image[db_at:db_at + len(records)] = records
    image[FONT_START:FONT_START + 0x6000] = pattern(0x6000, 11)
    image[LOGO_START:LOGO_START + 0x2400] = pattern(0x2400, 13)
    image[0x50000:0x58000] = pattern(0x8000, 17)  # application code behind the logo
    struct.pack_into(">III", image, IMAGE_LENGTH - 12, FONT_START, FONT_END, LOGO_START)
    return bytes(image)


def logo_file():
    # A 96x48 1-bit picture: a frame with a diagonal, then the tag.
    width, height = 96, 48
    rows = bytearray()
    for y in range(height):
        bits = 0
        for x in range(width):
            on = x in (0, width - 1) or y in (0, height - 1) or x == y * 2
            bits = (bits << 1) | int(on)
        rows += bits.to_bytes(width // 8, "big")
    header = struct.pack(">4sHH", b"LOGO", width, height)
    return header + bytes(rows) + b"E"


def font_file():
    # 256 glyphs of 8x16 with a simple checker shape, then the tag.
    glyphs = bytearray()
    for code in range(256):
        for row in range(16):
            glyphs.append(((code + row) & 0xFF) if row % 2 else ((code ^ 0x55) & 0xFF))
    header = struct.pack(">4sHH", b"FONT", 8, 16)
    return header + bytes(glyphs) + b"F"


# The channel list a technician would keep in a spreadsheet: satellite rows start with "#".
WORKBOOK_HEADER = ["Name", "Fre/Longitude", "SymbolRate/LNB1", "Polar/LNB2", "VideoPid/12V",
                   "AudioPid/22K", "PcrPid/DiSEqC", "Scramble/DiSEqC1.2", "Hide", "TrackMode"]
WORKBOOK_ROWS = [
    ["#亚洲7号", 1055, 5150, 5150, 0, 0, 1, 0],
    ["凤凰卫视中文台", 3760, 4420, "H", 512, 650, 512, 1, 0, 1],
    ["CCTV-4", 3760, 4420, "H", 160, 80, 160, 0, 0, 0],
    ["Star News", 3880, 27500, "V", 1160, 1120, 1160, 0, 0, 0],
    ["#中星6B", 1150, 5150, 5750, 0, 0, 2, 0],
    ["CCTV-1 综合", 3840, 27500, "H", 513, 660, 8190, 0, 0, 0],
    ["湖南卫视", 4000, 27500, "V", 4001, 4002, 4001, 0, 0, 0],
    ["浙江卫视", 4000, 27500, "V", 4011, 4012, 4011, 0, 0, 0],
    ["#Apstar 7", 765, 5150, 5150, 1, 0, 0, 1],
    ["Discovery", 3629, 9300, "Horizontal", 101, 102, 101, 1, 0, 0],
    ["Sports 24", 3629, 9300, "H", 201, 202, 201, 1, 0, 0],
    ["Radio 1", 3660, 9300, "Vertical", 0, 301, 0, 0, 0, 1],
]


def channel_workbook(path):
    try:
        import xlwt
    except ImportError:
        print("xlwt not found (run with /usr/bin/python3): workbook not written", file=sys.stderr)
        return
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for col, title in enumerate(WORKBOOK_HEADER):
        sheet.write(0, col, title)
    for row, cells in enumerate(WORKBOOK_ROWS, start=1):
        for col, value in enumerate(cells):
            sheet.write(row, col, value)
    book.save(path)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("sample-flashmap.bin", flash_image())
    write("sample-logo.bin", logo_file())
    write("sample-font.bin", font_file())
    channel_workbook(os.path.join(OUT, "sample-channels.xls"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
