"""The cursors and the icon in the program file carry an image for every size
the system may ask for, each of its own size, so that the system never has to
stretch one: the cursors 32, 48 and 64 pixels with their hotspots, the icon
32, 16, 24, 48 and 256 pixels, the 32 pixel image first in each.

Environment: TINTBOX_EXE (the program).
"""

import os
import struct
import unittest
from pathlib import Path

from pe_resources import resources

REPO = Path(__file__).resolve().parents[2]
EXE = Path(os.environ.get("TINTBOX_EXE", REPO / "build" / "win32" / "tintbox.exe"))

RT_CURSOR, RT_ICON, RT_GROUP_CURSOR, RT_GROUP_ICON = 1, 3, 12, 14

# Hotspots at 32, 48 and 64 pixels.
CURSORS = {
    "DIR_LU": [(26, 26), (39, 39), (53, 53)],
    "DIR_RU": [(5, 26), (8, 39), (10, 53)],
    "DIR_LD": [(26, 5), (39, 8), (53, 10)],
    "DIR_RD": [(5, 5), (8, 8), (10, 10)],
    "DIR_ZU": [(15, 26), (23, 39), (30, 53)],
    "DIR_ZD": [(15, 5), (23, 8), (30, 10)],
    "DIR_ZZ": [(15, 15), (23, 23), (30, 30)],
    "DIR_SET": [(15, 15), (23, 23), (30, 30)],
}
CURSOR_SIZES = [32, 48, 64]
ICON_SIZES = [32, 16, 24, 48, 256]


def by_name(found, kind):
    """{name or number: data} of one resource type, whatever its language."""
    return {name: data for (type_, name, _language), data in found.items() if type_ == kind}


def group_entries(data, entry_format):
    _reserved, _kind, count = struct.unpack_from("<HHH", data, 0)
    return [struct.unpack_from(entry_format, data, 6 + 14 * i) for i in range(count)]


def bitmap_size(data):
    _header, width, double_height = struct.unpack_from("<Iii", data, 0)
    return width, double_height // 2


class ImagesTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        found = resources(EXE.read_bytes())
        cls.groups = {**by_name(found, RT_GROUP_CURSOR), **by_name(found, RT_GROUP_ICON)}
        cls.cursor_images = by_name(found, RT_CURSOR)
        cls.icon_images = by_name(found, RT_ICON)

    def test_each_cursor_carries_three_sizes_with_their_hotspots(self):
        for name, hotspots in CURSORS.items():
            with self.subTest(name):
                # width, height (both masks), planes, bits, bytes, image number
                entries = group_entries(self.groups[name], "<HHHHIH")
                self.assertEqual([(width, height) for width, height, *_ in entries],
                                 [(size, 2 * size) for size in CURSOR_SIZES])
                for (width, _height, _planes, bits, _bytes, number), hotspot in zip(entries, hotspots):
                    image = self.cursor_images[number]
                    self.assertEqual(struct.unpack_from("<HH", image, 0), hotspot, f"hotspot at {width}")
                    self.assertEqual(bitmap_size(image[4:]), (width, width))
                    self.assertEqual(bits, 1, "monochrome")

    def test_the_icon_carries_five_sizes(self):
        # width, height, colours, reserved, planes, bits, bytes, image number
        entries = group_entries(self.groups["TINTBOXICON"], "<BBBBHHIH")
        self.assertEqual([width or 256 for width, *_ in entries], ICON_SIZES)
        for width, height, colours, _reserved, _planes, bits, _bytes, number in entries:
            with self.subTest(size=width or 256):
                self.assertEqual(width, height)
                self.assertEqual((colours, bits), (16, 4), "16 colours")
                self.assertEqual(bitmap_size(self.icon_images[number]), (width or 256, width or 256))


if __name__ == "__main__":
    unittest.main()
