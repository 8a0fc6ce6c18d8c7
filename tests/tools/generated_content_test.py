#!/usr/bin/env python3
"""Checks that the committed sounds, sprites, models and catalogue are what their generators write today.

WAV, glTF and JSON files must match byte for byte. PNG files are compared by their header and their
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


def listing(root, entries):
    """Every file under the given entries of `root` (folders or files), as paths relative to `root`."""
    found = []
    for entry in entries:
        path = os.path.join(root, entry)
        if os.path.isfile(path):
            found.append(entry)
            continue
        for folder, _, files in os.walk(path):
            found += [os.path.relpath(os.path.join(folder, name), root) for name in files]
    return sorted(found)


class GeneratedContentTest(unittest.TestCase):
    def check(self, generator, folder):
        """A generator that writes one folder of data/ given as --out."""
        self.check_tree(generator, [folder], out_is_folder=True)

    def check_tree(self, generator, entries, out_is_folder=False):
        """A generator writing `entries` (folders or files of data/); --out names data/ itself unless
        `out_is_folder`, when it names the one entry."""
        data = os.path.join(ROOT, "data")
        with tempfile.TemporaryDirectory() as fresh:
            out = os.path.join(fresh, entries[0]) if out_is_folder else fresh
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", generator), "--out", out], check=True,
                           stdout=subprocess.DEVNULL)
            written = listing(fresh, entries)
            self.assertEqual(written, listing(data, entries),
                             f"data/ holds other files under {entries} than tools/{generator} writes")
            for name in written:
                with self.subTest(file=name):
                    new, old = os.path.join(fresh, name), os.path.join(data, name)
                    if name.endswith(".png"):
                        same = png_content(new) == png_content(old)
                    else:
                        with open(new, "rb") as a, open(old, "rb") as b:
                            same = a.read() == b.read()
                    self.assertTrue(same, f"data/{name} is stale: run python3 tools/{generator}")

    def test_sounds(self):
        self.check("make_sounds.py", "sounds")

    def test_phone_art(self):
        self.check("make_phone_art.py", "phone")

    def test_shop_art(self):
        self.check("make_shop_art.py", "shop")

    def test_desks_and_catalogue(self):
        self.check_tree("make_desks.py", ["desks", "catalog.json"])

    def test_equipment_and_props(self):
        self.check_tree("make_equipment.py", ["equipment", "props"])


if __name__ == "__main__":
    unittest.main()
