"""The program imports no DLL but those Windows always takes from the system
folder. Any other DLL imported by name is looked for in the program's own
folder first, where whatever lies beside the program would be loaded.

Environment: TINTBOX_EXE (the program), TINTBOX_COMCTL32_IMPORTER (a program
that imports InitCommonControls from COMCTL32 by name) and TINTBOX_OBJDUMP.
"""

import os
import unittest
from pathlib import Path

from pe_imports import imports

REPO = Path(__file__).resolve().parents[2]
EXE = Path(os.environ.get("TINTBOX_EXE", REPO / "build" / "win32" / "tintbox.exe"))
IMPORTER = Path(os.environ.get("TINTBOX_COMCTL32_IMPORTER",
                               REPO / "build" / "win32" / "tests" / "exe" / "comctl32_importer.exe"))

KNOWN_DLLS = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "MSVCRT.DLL"}


class ImportedDllsTest(unittest.TestCase):

    def test_the_program_imports_only_known_dlls(self):
        imported = imports(EXE)
        self.assertIn("KERNEL32.DLL", imported, "no import table read")
        self.assertEqual(set(imported) - KNOWN_DLLS, set(), "DLLs searched for beside the program")

    def test_an_import_of_common_controls_is_seen(self):
        # The same reading of a program that does import COMCTL32 by name.
        imported = imports(IMPORTER)
        self.assertIn("InitCommonControls", imported.get("COMCTL32.DLL", []))


if __name__ == "__main__":
    unittest.main()
