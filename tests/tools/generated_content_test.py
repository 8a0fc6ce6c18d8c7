#!/usr/bin/env python3
"""Checks that the committed sounds and phone sprites are what their generators write today.

WAV files and slices.json must match byte for byte. PNG files are compared by their header and their
decompressed image stream, so a different zlib build, which may pack the same rows differently, still passes.

Run: python3 tests/tools/generated_content_test.py
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def png_content(path):
    """The IHDR fields and the inflated IDAT stream of a PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    header, stream, pos = None, b"", 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            header = body
        elif tag == b"IDAT":
            stream += body
        pos += 12 + length
    return header, zlib.decompress(stream)


class GeneratedContentTest(unittest.TestCase):
    def check(self, generator, folder):
        committed = os.path.join(ROOT, "data", folder)
        with tempfile.TemporaryDirectory() as fresh:
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", generator), "--out", fresh], check=True,
                           stdout=subprocess.DEVNULL)
            self.assertEqual(sorted(os.listdir(fresh)), sorted(os.listdir(committed)),
                             f"data/{folder} holds other files than tools/{generator} writes")
            for name in sorted(os.listdir(fresh)):
                with self.subTest(file=name):
                    new, old = os.path.join(fresh, name), os.path.join(committed, name)
                    if name.endswith(".png"):
                        same = png_content(new) == png_content(old)
                    else:
                        with open(new, "rb") as a, open(old, "rb") as b:
                            same = a.read() == b.read()
                    self.assertTrue(same, f"data/{folder}/{name} is stale: run python3 tools/{generator}")

    def test_sounds(self):
        self.check("make_sounds.py", "sounds")

    def test_phone_art(self):
        self.check("make_phone_art.py", "phone")


if __name__ == "__main__":
    unittest.main()
