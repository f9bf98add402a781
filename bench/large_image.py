# SPDX-License-Identifier: GPL-3.0-or-later
"""The large (0xE0000-byte) image the production-line figures compose, with a settings block
and trailer pointing at logo, font and database regions."""
import struct


def image(version=b"V1.0"):
    b = bytearray(b"\x5a" * 0xE0000)
    b[0x100:0x108] = b"T7QMEJRV"
    s = 0x108
    b[s:s + 0x38] = bytes(0x38)
    b[s] = 3
    b[s + 1], b[s + 2], b[s + 3], b[s + 6] = 1, 0, 2, 20
    b[s + 0x0E:s + 0x0E + len(version)] = version
    b[s + 0x30:s + 0x33] = bytes([1, 0, 7])
    b[-12:] = struct.pack(">III", 0x20000, 0x60000, 0x80000)
    return b
