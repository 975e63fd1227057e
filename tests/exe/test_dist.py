"""The download: the zip's entries, in their order and with fixed times, the
program as built, a read-me that Notepad shows right in Japanese and English,
the licence, and the checksum beside the zip.

Environment: TINTBOX_DIST_ZIP, the zip; TINTBOX_EXE, the program as built;
TINTBOX_VERSION, the version the build was given.
"""

import hashlib
import os
import unittest
import zipfile
from pathlib import Path

ZIP = Path(os.environ["TINTBOX_DIST_ZIP"])
EXE = Path(os.environ["TINTBOX_EXE"])
VERSION = os.environ["TINTBOX_VERSION"]


class DistTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(ZIP) as archive:
            cls.infos = archive.infolist()
            cls.data = {info.filename: archive.read(info) for info in cls.infos}

    def test_named_after_the_version(self):
        self.assertEqual(ZIP.name, f"tintbox-{VERSION}-win32.zip")

    def test_entries_in_a_fixed_order_with_fixed_times(self):
        self.assertEqual([info.filename for info in self.infos], ["tintbox.exe", "README.txt", "LICENSE.txt"])
        for info in self.infos:
            with self.subTest(info.filename):
                self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0))
                self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)

    def test_holds_the_program_as_built(self):
        self.assertEqual(self.data["tintbox.exe"], EXE.read_bytes())

    def test_texts_have_windows_line_ends(self):
        for name in ("README.txt", "LICENSE.txt"):
            with self.subTest(name):
                text = self.data[name].decode("utf-8-sig")
                self.assertTrue(text.endswith("\r\n"))
                self.assertNotIn("\n", text.replace("\r\n", ""), "every line end is CR LF")
                self.assertNotIn("\r", text.replace("\r\n", ""))

    def test_readme_is_utf8_with_a_byte_order_mark_in_both_languages(self):
        data = self.data["README.txt"]
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        text = data[3:].decode("utf-8")
        self.assertNotIn("\ufeff", text)
        self.assertTrue(text.startswith(f"Tintbox {VERSION}\r\n"))
        self.assertNotIn("@VERSION@", text)
        for words in ("動作環境", "What it needs", "Windows Vista", "Japanese Supplemental Fonts", "tintbox.ini",
                      "Ctrl+C", "Alt+Space, O",
                      "Ctrl+V", "Alt+Space, P"):
            with self.subTest(words):
                self.assertIn(words, text)

    def test_licence_is_mit(self):
        text = self.data["LICENSE.txt"].decode("ascii")
        self.assertTrue(text.startswith("MIT License\r\n"))
        self.assertIn("Copyright (c) 2026 the Tintbox authors", text)

    def test_checksum_beside_the_zip(self):
        sums = (ZIP.parent / "SHA256SUMS").read_text(encoding="ascii")
        self.assertEqual(sums, f"{hashlib.sha256(ZIP.read_bytes()).hexdigest()}  {ZIP.name}\n")


if __name__ == "__main__":
    unittest.main()
