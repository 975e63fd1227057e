"""A comctl32.dll planted beside the program never runs.

Wine is set to resolve comctl32 the way Windows resolves a DLL that is not one
of its known DLLs: a DLL file first, and from the program's folder first
(WINEDLLOVERRIDES comctl32=n,b). The planted DLL leaves a marker file beside
itself when any process loads it. The program runs from a scratch folder,
once with the plant beside it and once without; each time it must show its
panel with a working slider and spin control, close with exit code 0 and leave
no marker. Small programs that import comctl32 by name or load it by name
show that the plant does run where it is loaded, and that a load by name after
the program's restriction of the DLL search passes it by. The program's own
load of comctl32, with the DLL search left unrestricted, must take the system
folder's file all the same: the restriction and the load each keep the plant
out on their own.

Environment: TINTBOX_EXE, TINTBOX_PLANTED_DLL (the planted comctl32.dll),
TINTBOX_COMCTL32_IMPORTER, TINTBOX_COMCTL32_LOADER and TINTBOX_PLANT_STATE (the
Wine state directory, default build/win32/wine-plant).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import picture  # noqa: E402
from desktop import DEFAULT_EXE, WINE_ENV, Desktop, Program  # noqa: E402
from picture import View  # noqa: E402

BUILD = REPO / "build" / "win32"
EXE = Path(os.environ.get("TINTBOX_EXE", DEFAULT_EXE))
PLANT = Path(os.environ.get("TINTBOX_PLANTED_DLL", BUILD / "planted" / "comctl32.dll"))
IMPORTER = Path(os.environ.get("TINTBOX_COMCTL32_IMPORTER", BUILD / "tests" / "exe" / "comctl32_importer.exe"))
LOADER = Path(os.environ.get("TINTBOX_COMCTL32_LOADER", BUILD / "tests" / "exe" / "comctl32_loader.exe"))
STATE_DIR = Path(os.environ.get("TINTBOX_PLANT_STATE", BUILD / "wine-plant"))

LOAD_ORDER = "comctl32=n,b"
MARKER = "planted_dll_ran"  # the file the planted DLL's DllMain creates beside itself
SPIN = 151
SYSTEM_COMCTL32 = r"c:\windows\system32\comctl32.dll"  # in the 32-bit prefix

desktop = Desktop(STATE_DIR, needed=(EXE, PLANT, IMPORTER, LOADER))
tearDownModule = desktop.tear_down_module


def setUpModule():
    desktop.set_up_module()
    desktop.env["TINTBOX_EXTRA_DLLOVERRIDES"] = LOAD_ORDER


class PlantedDllTest(unittest.TestCase):

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-plant-"))

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def scratch_folder(self, name, planted):
        folder = self.folder / name
        folder.mkdir()
        if planted:
            shutil.copy2(PLANT, folder / "comctl32.dll")
        return folder

    def wait_view(self, program, view, what):
        program.wait_screen(lambda shot: picture.compare(lambda x, y: program.canvas_pixel(shot, x, y), view), what)

    def test_loads_of_comctl32(self):
        # (probe, its arguments, whether the plant runs)
        cases = [
            (IMPORTER, [], True),            # imported by name
            (LOADER, [], True),              # loaded by name
            (LOADER, ["restricted"], False),  # loaded by name after the restriction
            (LOADER, ["program"], False),     # loaded as the program loads it, without the restriction
        ]
        for probe, args, plant_runs in cases:
            with self.subTest(probe=probe.name, args=args):
                folder = self.scratch_folder("-".join([probe.stem, *args]), planted=True)
                copy = folder / probe.name
                shutil.copy2(probe, copy)
                result = subprocess.run([str(WINE_ENV), "run", str(STATE_DIR), str(copy), *args],
                                        env=desktop.env, capture_output=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
                self.assertEqual((folder / MARKER).exists(), plant_runs, "whether the planted DLL ran")
                if probe == LOADER:
                    loaded = result.stdout.decode(errors="replace").strip().lower()
                    self.assertEqual(loaded == SYSTEM_COMCTL32, not plant_runs, f"the comctl32.dll loaded: {loaded}")

    def test_the_program_works_and_the_plant_never_runs(self):
        for planted in (True, False):
            with self.subTest(planted=planted):
                folder = self.scratch_folder("planted" if planted else "clean", planted)
                program = Program(desktop, folder, EXE)
                try:
                    self.check_panel_and_close(program)
                finally:
                    program.kill()
                    self.assertFalse((folder / MARKER).exists(), "the planted DLL ran")

    def check_panel_and_close(self, program):
        program.start()
        self.wait_view(program, View(), "the default picture")
        x, y = program.slider_thumb()
        program.drag_panel((x, y), (x, 600))
        self.wait_view(program, View(level=7), "the cut at the top level after a drag of the slider")
        program.click_control(SPIN, 0.25)
        self.wait_view(program, View(level=6), "the cut one level down after a click on the spin")
        self.assertEqual(program.close(), 0, "exit code")


if __name__ == "__main__":
    unittest.main()
