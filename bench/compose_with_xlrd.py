#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The script route a production line would otherwise take for one compose: the same work as
`velmor-bintool-cli compose SOURCE --logo LOGO --font FONT --channels WORKBOOK.xls -o OUTPUT`
for a valid workbook, with xlrd (Debian's python3-xlrd). bench/compose_vs_cp.sh times it.

Usage: compose_with_xlrd.py SOURCE LOGO FONT WORKBOOK OUTPUT
"""

import os
import struct
import sys
import unicodedata

import xlrd

MARKER = b"T7QMEJRV"
SETTINGS_SIZE = 0x38
RECORD = 24
EMPTY = 0xFF


def read(path):
    with open(path, "rb") as f:
        return f.read()


def place(image, start, end, path, tag):
    data = read(path)
    if not data or data[-1] != ord(tag) or len(data) - 1 > end - start:
        sys.exit("%s is not a fitting tagged file" % path)
    image[start:end] = data[:-1] + bytes([EMPTY]) * (end - start - len(data) + 1)


def number(cell):
    """The C library's conversion of the text the sheet shows, saturated at 32 bits."""
    if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE) and cell.value == int(cell.value):
        value = int(cell.value)
        return max(-2**31, min(2**31 - 1, value)), value >= 0
    text = str(cell.value)
    digits = text.lstrip(" \t\r\n\v\f")
    sign = -1 if digits.startswith("-") else 1
    digits = digits[1:] if digits[:1] in "+-" else digits
    n = 0
    for c in digits:
        if not c.isdigit():
            break
        n = n * 10 + int(c)
    return max(-2**31, min(2**31 - 1, sign * n)), text.isdigit()


def name(text, limit):
    data = unicodedata.normalize("NFC", text).encode("gbk", errors="replace")
    cut = 0
    while cut < len(data):
        width = 2 if data[cut] >= 0x81 and cut + 1 < len(data) else 1
        if cut + width > limit:
            break
        cut += width
    return data[:cut].ljust(limit, b"\0")


def main(source, logo, font, workbook, output):
    image = bytearray(read(source))
    if len(image) not in (0x60000, 0xE0000):
        sys.exit("not a flashmap bin")
    font_start, font_end, logo_start = struct.unpack(">III", image[-12:])
    settings = image.find(MARKER) + len(MARKER)
    place(image, logo_start, len(image) - 24, logo, "E")
    place(image, font_start, font_end, font, "F")

    sheet = xlrd.open_workbook(workbook).sheet_by_name("Sheet1")
    rows = []
    for r in range(1, min(sheet.nrows, 1501)):
        row = sheet.row(r)
        if str(row[0].value) == "":
            break
        rows.append(row)
    grouped = struct.unpack_from(">H", image, settings + 0x0A)[0] != 0
    satellites = [i for i, row in enumerate(rows) if str(row[0].value).startswith("#")]
    region_start, region_end = settings + SETTINGS_SIZE, font_start
    records = []
    program_records = []
    current = (0, 0, 0)
    for i, row in enumerate(rows):
        values = [number(c)[0] for c in row[1:10]]
        if i in satellites:
            longitude, fre1, fre2, v12, k22, diseqc, diseqc12 = values[:7]
            count = (satellites[satellites.index(i) + 1] if i != satellites[-1] else len(rows)) - i - 1
            flags = (v12 & 1) << 7 | (k22 & 1) << 6 | (diseqc & 7) << 3 | (diseqc12 & 1) << 2
            current = (fre1 & 0xFFFF, diseqc & 7, k22 & 1)
            if grouped:
                records.append(struct.pack(">HHHHBB", longitude & 0xFFFF, fre1 & 0xFFFF,
                                           fre2 & 0xFFFF, count, flags, 0) +
                               name(str(row[0].value)[1:], 14))
            continue
        fre, rate, _, video, audio, pcr, scramble, hide, track = values
        polar = 0 if "H" in str(row[3].value) or "h" in str(row[3].value) else 1
        pcr_word = (pcr & 0x1FFF) << 3 | (scramble & 1) << 2 | (hide & 1) << 1 | (track & 1)
        if grouped:
            pid = (video & 0x1FFF) << 19 | (audio & 0x1FFF) << 6 | 0b00100 << 1 | polar
            program_records.append(struct.pack(">IHHH", pid, fre & 0xFFFF, rate & 0xFFFF,
                                               pcr_word) + name(str(row[0].value), 12) + b"\0\0")
        else:
            pid = ((video & 0x1FFF) << 19 | (audio & 0x1FFF) << 6 | current[1] << 3 |
                   current[2] << 2 | polar)
            program_records.append(struct.pack(">IHHHH", pid, current[0], fre & 0xFFFF,
                                               rate & 0xFFFF, pcr_word) + name(str(row[0].value), 12))
    database = b"".join(records + program_records)
    image[region_start:region_end] = database + bytes([EMPTY]) * (
        region_end - region_start - len(database))
    if grouped:
        struct.pack_into(">H", image, settings + 0x0A, len(satellites))
    struct.pack_into(">H", image, settings + 0x0C, len(rows) - len(satellites))

    temporary = output + ".tmp"
    with open(temporary, "wb") as f:
        f.write(image)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, output)
    print("New FlashMap build success!")


if __name__ == "__main__":
    main(*sys.argv[1:6])
