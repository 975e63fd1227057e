"""The end-to-end suite once more at another display scale: tintbox.exe under
Wine in a prefix whose DPI is TINTBOX_WINE_DPI (144, 150 %, unless set), on a
private X display, worked with real pointer and key input. Every canvas point
below is a point of the 100 % picture, placed at the prefix's DPI as the
program places it; a click there must do what a click there does at 100 %.

Environment: TINTBOX_E2E_STATE (the Wine state directory), TINTBOX_EXE and
TINTBOX_WINE_DPI, which scripts/wine_env.sh writes into the prefix.
"""

import os
import shutil
import tempfile
import unittest
from pathlib import Path

os.environ.setdefault("TINTBOX_WINE_DPI", "144")

from desktop import (CANVAS_SIZE, DEFAULT_EXE, PREFIX_DPI, REPO, TURNED, VERTEX_PROBES, Desktop,  # noqa: E402
                     Program, scaled_length)
from picture import CORNERS, IDENTITY  # noqa: E402

STATE_DIR = Path(os.environ.get("TINTBOX_E2E_STATE", REPO / "build" / "win32" / "wine-e2e-scaled"))
EXE = Path(os.environ.get("TINTBOX_EXE", DEFAULT_EXE))

YELLOW_CORNER = (396, 166)   # the upper-right vertex of the cube at rest
WHITE_CENTRE = (240, 256)
QUARTER_TURN = (260, 356)    # the zone of the quarter turn +3

desktop = Desktop(STATE_DIR, needed=(EXE,))
setUpModule, tearDownModule = desktop.set_up_module, desktop.tear_down_module


class ScaledProgramTest(unittest.TestCase):

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-e2e-scaled-"))
        self.program = Program(desktop, self.folder, EXE)
        self.program.start()
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.addCleanup(self.program.kill)

    def close(self):
        self.assertEqual(self.program.close(), 0, "exit code")

    def wait_corners(self, orientation, what):
        program = self.program

        def check(shot):
            wrong = [f"corner {slot} at {xy} is {program.canvas_pixel(shot, *xy)}, not {CORNERS[orientation[slot]]}"
                     for slot, xy in VERTEX_PROBES.items()
                     if program.canvas_pixel(shot, *xy) != CORNERS[orientation[slot]]]
            return "; ".join(wrong) or None
        return program.wait_screen(check, what)

    def test_the_canvas_is_the_100_percent_canvas_at_the_scale(self):
        self.assertEqual(PREFIX_DPI, int(os.environ["TINTBOX_WINE_DPI"]))
        # start() found the canvas as a square of the clear colour of this size.
        self.assertEqual(self.program.canvas_size, scaled_length(CANVAS_SIZE, PREFIX_DPI))
        self.assertNotEqual(self.program.canvas_size, CANVAS_SIZE, "a prefix at another scale than 100 %")
        self.wait_corners(IDENTITY, "the corners at their scaled places")
        self.close()

    def test_a_pick_at_the_scaled_yellow_corner_is_copied_with_ctrl_c(self):
        program = self.program
        self.wait_corners(IDENTITY, "the default picture")
        program.click_canvas(*YELLOW_CORNER)                 # into colour 1
        program.click_canvas(*WHITE_CENTRE, button=3)        # on to colour 2
        program.click_canvas(*WHITE_CENTRE)
        program.pointer_to_panel()
        program.key("ctrl+c")
        # Wine gives the desktop's clipboard LF line ends.
        desktop.wait_clipboard("\u8272\uff11\t#FFFF00\n\u8272\uff12\t#FFFFFF\n\u8272\uff13\t#5A5A5A\n"
                            "\u80cc\u666f\t#DCDCDC\n", "the picked colours on the clipboard")
        self.close()

    def test_a_click_in_a_scaled_zone_turns_the_cube_that_way(self):
        program = self.program
        self.wait_corners(IDENTITY, "the default picture")
        program.click_control(130)                           # rotate mode
        program.click_canvas(*QUARTER_TURN)
        self.wait_corners(TURNED, "the quarter turn +3 from a left click in its zone")
        program.click_canvas(*QUARTER_TURN, button=3)
        self.wait_corners(IDENTITY, "the turn undone by a right click there")
        program.click_canvas(*QUARTER_TURN)
        self.wait_corners(TURNED, "the turn once more")
        self.close()
        saved = dict(line.split("=", 1) for line in (self.folder / "tintbox.ini").read_text().splitlines())
        self.assertEqual([int(saved[f"T{i}"]) for i in range(8)], list(TURNED))

    def test_the_keyboard_picks_and_turns_at_the_scale(self):
        program = self.program
        self.wait_corners(IDENTITY, "the default picture")
        program.pointer_to_panel()
        program.key("F6", "Home", "Return", "shift+Return", "Right", "Return")
        program.key("ctrl+c")
        # Colour 1 the white centre, colour 2 the dot to the right of it: of the
        # two that lie alike up and down the arrow's way, the lower one.
        desktop.wait_clipboard("\u8272\uff11\t#FFFFFF\n\u8272\uff12\t#FFDBDB\n\u8272\uff13\t#5A5A5A\n"
                            "\u80cc\u666f\t#DCDCDC\n", "the colours picked with the keys")
        program.click_control(130)                           # rotate mode
        program.pointer_to_panel()
        program.key("F6", "Right")
        self.wait_corners(TURNED, "the quarter turn +3 of the right arrow")
        program.key("shift+Right")
        self.wait_corners(IDENTITY, "shift+Right turns it back")
        program.key("Right")
        self.wait_corners(TURNED, "the turn once more")
        self.close()
        saved = dict(line.split("=", 1) for line in (self.folder / "tintbox.ini").read_text().splitlines())
        self.assertEqual([int(saved[f"T{i}"]) for i in range(8)], list(TURNED))


if __name__ == "__main__":
    unittest.main()
