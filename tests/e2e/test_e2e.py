"""End-to-end tests: tintbox.exe under Wine on a private X display, worked
with the pointer and the keyboard, judged by the pixels on the screen, the
settings file it leaves behind and its exit code.

Environment: TINTBOX_E2E_STATE (the Wine state directory, default
build/win32/wine-e2e) and TINTBOX_EXE (default build/win32/tintbox.exe).
"""

import collections
import os
import random
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import picture
from desktop import (CHANGE_TIMEOUT, DEFAULT_EXE, EXIT_TIMEOUT, REPO, START_TIMEOUT, TURNED, VERTEX_PROBES, WINE_ENV,
                     Desktop, DesktopError, Program, wait_for)
from picture import CORNERS, HORIZONTAL, IDENTITY, VERTEX, VERTICAL, View, level_count, level_from_position
from stuck_file import StuckFile, StuckFileUnavailable

STATE_DIR = Path(os.environ.get("TINTBOX_E2E_STATE", REPO / "build" / "win32" / "wine-e2e"))
EXE = Path(os.environ.get("TINTBOX_EXE", DEFAULT_EXE))
# Rounds of the kill test; scripts/kill_test.sh runs many more.
KILL_ROUNDS = int(os.environ.get("TINTBOX_KILL_ROUNDS", "20"))
HOLDER = Path(os.environ.get("TINTBOX_FILE_HOLDER", REPO / "build" / "win32" / "tests" / "e2e" / "file_holder.exe"))
GRANULARITIES = (4, 6, 8, 12, 16, 32, 256)
MSAA_CLIENT = Path(os.environ.get("TINTBOX_MSAA_CLIENT", REPO / "build" / "win32" / "tests" / "e2e" / "msaa_client.exe"))

# The suite runs in shards side by side, each on a display and in a prefix of
# its own; each test class names its shard (SHARD), and TINTBOX_E2E_SHARD the
# shard to run (all of them where unset). CMakeLists.txt reads the shards from here.
E2E_SHARDS = ("view", "panel", "keyboard", "files", "saving", "kill", "timed")
SHARD = os.environ.get("TINTBOX_E2E_SHARD")

desktop = Desktop(STATE_DIR, needed=(EXE,))
setUpModule, tearDownModule = desktop.set_up_module, desktop.tear_down_module


def load_tests(loader, tests, pattern):
    """The tests of the shard TINTBOX_E2E_SHARD."""
    if SHARD is None:
        return tests
    if SHARD not in E2E_SHARDS:
        raise ValueError(f"TINTBOX_E2E_SHARD is {SHARD!r}, none of {E2E_SHARDS}")

    def flattened(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                yield from flattened(test)
            else:
                yield test
    every = list(flattened(tests))
    # A test of a shard that is not run would never run at all.
    strays = sorted({f"{type(test).__name__} ({getattr(test, 'SHARD', None)})" for test in every
                     if getattr(test, "SHARD", None) not in E2E_SHARDS})
    if strays:
        raise ValueError(f"test classes of no shard in E2E_SHARDS: {', '.join(strays)}")
    return unittest.TestSuite(test for test in every if test.SHARD == SHARD)


def settings_text(orientation=IDENTITY, colours=((220, 220, 220), (250, 250, 250), (170, 170, 170), (90, 90, 90)),
                  granularity=8, mode=1, cut_mode=1, position=0, brightness=0):
    """The seventeen lines the program writes, with CR LF line ends."""
    lines = [f"T{i}={v}" for i, v in enumerate(orientation)]
    lines += ["C%d=%3d,%3d,%3d" % (i, *rgb) for i, rgb in enumerate(colours)]
    lines += [f"M0={granularity}", f"M1={mode}", f"M2={cut_mode}", f"M3={position}", f"M4={brightness}"]
    return "".join(line + "\r\n" for line in lines)


def parse_settings(data):
    """Key to value text of each line of a settings file, checking the line ends."""
    text = data.decode("ascii")
    assert text.endswith("\r\n"), repr(text[-10:])
    lines = text[:-2].split("\r\n")
    assert all("\n" not in line and "\r" not in line for line in lines), repr(text)
    return dict((line[:2], line[3:]) for line in lines), lines


SLOT_NAMES = {7: "centre", 6: "upper-left", 5: "upper-right", 4: "bottom", 2: "top"}
GUIDE_PIXEL = (240, 300)  # on the guide's edge from the centre to the bottom vertex


class ProgramTestCase(unittest.TestCase):
    """Each test runs the program in a fresh folder of its own."""

    SHARD = "view"

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-e2e-"))
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.kill()
        subprocess.run(["chattr", "-i", str(self.folder / "tintbox.ini")], capture_output=True)
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, folder=None, name="tintbox.exe", **kwargs):
        program = Program(desktop, folder or self.folder, EXE, name)
        self.programs.append(program)
        program.start(**kwargs)
        return program

    def close(self, program):
        self.assertEqual(program.close(), 0, "exit code")

    def saved_settings(self):
        return parse_settings((self.folder / "tintbox.ini").read_bytes())[0]

    def brighten_and_close(self, program, view):
        """Waits for view, switches the brightness correction on and closes."""
        self.wait_view(program, view, f"the picture read from the file: {view}")
        program.click_control(160)
        self.wait_view(program, View(n=view.n, orientation=view.orientation, brightness=True),
                       "brightness correction")
        self.close(program)

    def names(self, folder=None):
        """What a folder holds, besides the log of the program's run."""
        return sorted(p.name for p in (folder or self.folder).iterdir() if p.name != "wine.log")

    # Waiting for pictures.

    def wait_view(self, program, view, what):
        return program.wait_screen(lambda shot: picture.compare(lambda x, y: program.canvas_pixel(shot, x, y), view),
                                   what)

    def wait_corners(self, program, orientation, guide, what):
        """Waits until the visible corners show the cube of orientation, with the
        rotate-mode guide figure shown or not."""
        def check(shot):
            wrong = []
            for slot, (x, y) in VERTEX_PROBES.items():
                seen, expected = program.canvas_pixel(shot, x, y), CORNERS[orientation[slot]]
                if seen != expected:
                    wrong.append(f"{SLOT_NAMES[slot]} vertex is {seen}, not {expected}")
            guide_seen = program.canvas_pixel(shot, *GUIDE_PIXEL) == (0, 0, 0)
            if guide_seen != guide:
                wrong.append("guide figure shown" if guide_seen else "no guide figure")
            return "; ".join(wrong) or None
        return program.wait_screen(check, what)

    @staticmethod
    def colour_lines(colours):
        """The copied text as the desktop's clipboard has it: Wine turns CR LF into LF."""
        labels = ("\u8272\uff11", "\u8272\uff12", "\u8272\uff13", "\u80cc\u666f")
        return "".join("%s\t#%02X%02X%02X\n" % (label, *rgb) for label, rgb in zip(labels, colours))

    def wait_control_colour(self, program, controls, colour, what):
        def check(shot):
            wrong = [f"control {c} is {program.control_pixel(shot, c)}" for c in controls
                     if program.control_pixel(shot, c) != colour]
            return "; ".join(wrong) or None
        return program.wait_screen(check, what)


class FirstStartTest(ProgramTestCase):

    def test_default_picture_and_settings_file(self):
        program = self.start()
        shot = self.wait_view(program, View(), "the default picture")
        # The corners named one by one as well: origin, axis ends, top vertex.
        for (x, y), colour in (((240, 256), (255, 255, 255)), ((84, 166), (0, 255, 255)),
                               ((396, 166), (255, 255, 0)), ((240, 436), (255, 0, 255)),
                               ((240, 76), (0, 255, 0))):
            self.assertEqual(program.canvas_pixel(shot, x, y), colour, (x, y))
        bands = [(top, bottom, rgb) for top, bottom, rgb in View().strip()]
        self.assertEqual([top for top, _, _ in bands], list(range(16, 496, 60)))
        self.assertEqual(bands[0][2], (255, 255, 255))
        self.assertEqual(bands[-1][2], (255, 0, 255))
        self.assertFalse((self.folder / "tintbox.ini").exists())
        self.close(program)
        self.assertEqual((self.folder / "tintbox.ini").read_bytes(), settings_text().encode("ascii"))


class PickingTest(ProgramTestCase):

    def test_picks_into_each_target_and_saves_them(self):
        program = self.start()
        shot = self.wait_view(program, View(), "the default picture")
        swatch = {1: 105, 2: 106, 3: 107}
        frame = (101, 102, 103, 104)

        # Colour 1 from the empty canvas.
        program.click_canvas(20, 20)
        self.wait_control_colour(program, [swatch[1]], (220, 220, 220), "colour 1 picked from the empty canvas")

        # Colour 2 from the black outline of a dot below the centre: the pick
        # takes the pixel above it instead.
        outline_y = next(y for y in range(257, 300) if program.canvas_pixel(shot, 240, y) == (0, 0, 0))
        above = program.canvas_pixel(shot, 240, outline_y - 1)
        self.assertNotEqual(above, (0, 0, 0))
        program.click_canvas(20, 20, button=3)
        program.click_canvas(240, outline_y)
        self.wait_control_colour(program, [swatch[2]], above, "colour 2 picked next to an outline")

        # Colour 3 from the gradient strip's last band.
        program.click_canvas(20, 20, button=3)
        program.click_canvas(495, 490)
        self.wait_control_colour(program, [swatch[3]], (255, 0, 255), "colour 3 picked from the strip")

        # The background from the upper-left vertex; it paints the whole frame.
        program.click_canvas(20, 20, button=3)
        program.click_canvas(84, 166)
        self.wait_control_colour(program, frame, (0, 255, 255), "background picked from the cyan vertex")
        self.wait_control_colour(program, [swatch[1]], (220, 220, 220), "colour 1 kept")

        # Picking leaves the picture alone.
        self.wait_view(program, View(), "the picture after picking")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([saved[f"C{i}"] for i in range(4)],
                         ["  0,255,255", "220,220,220", "%3d,%3d,%3d" % above, "255,  0,255"])
        self.assertEqual(saved["M1"], "0")

    def test_right_clicks_cycle_the_target_back_round(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        for _ in range(4):
            program.click_canvas(30, 30, button=3)
        program.click_canvas(84, 166)  # picks into colour 1 again
        self.wait_control_colour(program, [105], (0, 255, 255), "colour 1 picked after four right clicks")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual(saved["M1"], "1")
        self.assertEqual(saved["C1"], "  0,255,255")
        self.assertEqual(saved["C2"], "170,170,170")


OTHER_CLIPBOARD_TEXT = "copied by another program"


class CopyTest(ProgramTestCase):

    def start_with_other_text_on_the_clipboard(self):
        """Starts the program with the desktop's clipboard holding a text of
        another program, so that only a copy can put the colours there."""
        desktop.offer_clipboard_text(OTHER_CLIPBOARD_TEXT)
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        self.assertEqual(desktop.clipboard_text(), OTHER_CLIPBOARD_TEXT)
        return program

    def test_ctrl_c_puts_the_picked_colours_on_the_desktop_clipboard(self):
        program = self.start_with_other_text_on_the_clipboard()
        defaults = self.colour_lines(((250, 250, 250), (170, 170, 170), (90, 90, 90), (220, 220, 220)))
        program.key("ctrl+c")
        desktop.wait_clipboard(defaults, "the default colours on the clipboard")

        # Colour 1 from the empty canvas; the next copy has it.
        program.click_canvas(20, 20)
        self.wait_control_colour(program, [105], (220, 220, 220), "colour 1 picked from the empty canvas")
        program.pointer_to_panel()
        program.key("ctrl+c")
        desktop.wait_clipboard(self.colour_lines(((220, 220, 220), (170, 170, 170), (90, 90, 90), (220, 220, 220))),
                            "the picked colour on the clipboard")

        # Copying changed neither the picture nor the settings.
        self.wait_view(program, View(), "the picture after copying")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([saved[f"C{i}"] for i in range(4)],
                         ["220,220,220", "220,220,220", "170,170,170", " 90, 90, 90"])

    # Alt+Space opens the window menu, and a letter then chooses an item: C
    # the standard Close, O the program's own copy item.

    def test_alt_space_then_c_closes_and_writes_the_settings(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.pointer_to_panel()
        program.key("alt+space", "c")
        self.assertEqual(program.wait_exit(), 0, "exit code")
        self.assertEqual((self.folder / "tintbox.ini").read_bytes(), settings_text().encode("ascii"))

    def test_alt_space_then_o_copies_the_picked_colours(self):
        program = self.start_with_other_text_on_the_clipboard()
        program.pointer_to_panel()
        program.key("alt+space", "o")
        desktop.wait_clipboard(self.colour_lines(((250, 250, 250), (170, 170, 170), (90, 90, 90), (220, 220, 220))),
                            "the default colours on the clipboard")
        self.assertTrue(program.running(), "the program goes on after the copy")
        self.close(program)


class PasteTest(ProgramTestCase):

    SWATCHES = {1: [105], 2: [106], 3: [107], 0: [101, 102, 103, 104]}

    def paste_until_shown(self, program, colours, what):
        """Presses Ctrl+V until the swatches show colours (slot to colour).

        Wine notices a new owner of the desktop's clipboard only after a
        moment; until then a paste finds the old clipboard and only beeps."""
        def pasted():
            program.key("ctrl+v")
            shot = program.shot()
            return all(program.control_pixel(shot, control) == colour
                       for slot, colour in colours.items() for control in self.SWATCHES[slot])
        wait_for(pasted, CHANGE_TIMEOUT, what)

    def test_ctrl_v_pastes_the_desktop_clipboard_into_the_slots(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")

        # A palette as a person might type it: LF line ends, an ASCII digit,
        # lower case, an ideographic space.
        desktop.offer_clipboard_text("\u80cc\u666f  #FFEEDD\n\u8272" "1 #102030\n"
                                     "\u8272\uff12\ta0b0c0\n\u8272\uff13\u3000#405060\n")
        palette = {0: (255, 238, 221), 1: (16, 32, 48), 2: (160, 176, 192), 3: (64, 80, 96)}
        self.paste_until_shown(program, palette, "the pasted palette in the swatches")
        program.key("ctrl+c")
        desktop.wait_clipboard(self.colour_lines([palette[slot] for slot in (1, 2, 3, 0)]),
                            "the pasted palette copied back")

        # A colour alone goes into colour 1, the pick target.
        desktop.offer_clipboard_text(" #0a0B0c\n")
        self.paste_until_shown(program, {1: (10, 11, 12)}, "the pasted colour in swatch 1")
        self.wait_control_colour(program, self.SWATCHES[0], palette[0], "the background kept")

        # Pasting changed neither the picture nor the pick target.
        self.wait_view(program, View(), "the picture after pasting")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([saved[f"C{i}"] for i in range(4)],
                         ["255,238,221", " 10, 11, 12", "160,176,192", " 64, 80, 96"])
        self.assertEqual(saved["M1"], "1")


class UndoTest(ProgramTestCase):
    """Undo and redo of the picked colours, and the recent colours."""

    DEFAULTS = {0: (220, 220, 220), 1: (250, 250, 250), 2: (170, 170, 170), 3: (90, 90, 90)}

    def wait_slots(self, program, colours, what):
        """Waits until the swatches show colours (slot to colour)."""
        def check(shot):
            wrong = [f"slot {slot} shows {program.control_pixel(shot, control)}"
                     for slot, colour in colours.items() for control in PasteTest.SWATCHES[slot]
                     if program.control_pixel(shot, control) != colour]
            return "; ".join(wrong) or None
        return program.wait_screen(check, what)

    def recent_lines(self):
        """The lines after the seventeen of the saved file."""
        return parse_settings((self.folder / "tintbox.ini").read_bytes())[1][17:]

    def test_a_pick_undone_twice_and_redone_twice(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_canvas(20, 20)
        self.wait_slots(program, {1: (220, 220, 220)}, "colour 1 picked from the empty canvas")
        program.click_canvas(240, 256)
        self.wait_slots(program, {1: (255, 255, 255)}, "colour 1 picked from the white corner")
        for keys, colour, what in (("ctrl+z", (220, 220, 220), "the first undo"),
                                   ("ctrl+z", (250, 250, 250), "the second undo"),
                                   ("ctrl+y", (220, 220, 220), "Ctrl+Y redoes"),
                                   ("ctrl+shift+z", (255, 255, 255), "Ctrl+Shift+Z redoes")):
            program.key(keys)
            self.wait_slots(program, {1: colour}, what)
        self.wait_view(program, View(), "the picture stays")
        self.close(program)
        self.assertEqual(self.saved_settings()["C1"], "255,255,255")
        self.assertEqual(self.recent_lines(), ["H0=255,255,255", "H1=220,220,220"], "after the seventeen lines")

    def test_a_palette_paste_is_undone_in_one_step(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        desktop.offer_clipboard_text("\u80cc\u666f\t#FFEEDD\n\u8272\uff11\t#102030\n"
                                     "\u8272\uff12\t#A0B0C0\n\u8272\uff13\t#405060\n")
        palette = {0: (255, 238, 221), 1: (16, 32, 48), 2: (160, 176, 192), 3: (64, 80, 96)}

        def pasted():
            program.key("ctrl+v")
            shot = program.shot()
            return all(program.control_pixel(shot, control) == colour
                       for slot, colour in palette.items() for control in PasteTest.SWATCHES[slot])
        wait_for(pasted, CHANGE_TIMEOUT, "the pasted palette in the swatches")
        program.key("ctrl+z")
        self.wait_slots(program, self.DEFAULTS, "one undo takes the whole palette back")
        program.key("ctrl+y")
        self.wait_slots(program, palette, "one redo brings it again")
        self.close(program)

    def test_the_window_menu_items_undo_and_redo(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_canvas(240, 256)
        self.wait_slots(program, {1: (255, 255, 255)}, "colour 1 picked")
        program.pointer_to_panel()
        program.key("alt+space", "u")
        self.wait_slots(program, {1: (250, 250, 250)}, "Alt+Space, U undoes")
        program.key("alt+space", "y")
        self.wait_slots(program, {1: (255, 255, 255)}, "Alt+Space, Y redoes")
        self.assertTrue(program.running())
        self.close(program)

    def test_the_recent_colours_chosen_by_access_key_and_after_a_restart(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_canvas(20, 20)
        self.wait_slots(program, {1: (220, 220, 220)}, "colour 1 picked from the empty canvas")
        program.click_canvas(240, 256)
        self.wait_slots(program, {1: (255, 255, 255)}, "colour 1 picked from the white corner")
        program.pointer_to_panel()
        program.key("alt+space", "h", "2")
        self.wait_slots(program, {1: (220, 220, 220)}, "the second recent colour chosen with 2")
        self.close(program)
        self.assertEqual(self.recent_lines(), ["H0=220,220,220", "H1=255,255,255"], "the chosen colour first")

        program = self.start()
        self.wait_slots(program, {1: (220, 220, 220)}, "colour 1 read back")
        program.pointer_to_panel()
        program.key("alt+space", "h", "2")
        self.wait_slots(program, {1: (255, 255, 255)}, "the list read back, its second colour chosen with 2")
        program.key("ctrl+z")
        self.wait_slots(program, {1: (220, 220, 220)}, "the choice is one step")
        self.close(program)
        self.assertEqual(self.recent_lines(), ["H0=255,255,255", "H1=220,220,220"])


class CopyAsTest(ProgramTestCase):
    """One colour in the notation of the next tool: the window menu's submenu,
    the context menus of the swatches and hex texts, Ctrl+Shift+C, a paste of
    every notation and the palette file, with real keys, a real pointer and
    the desktop's clipboard."""

    SWATCHES = PasteTest.SWATCHES
    paste_until_shown = PasteTest.paste_until_shown
    start_with_other_text_on_the_clipboard = CopyTest.start_with_other_text_on_the_clipboard

    def test_the_window_menu_and_ctrl_shift_c_copy_in_a_notation(self):
        program = self.start_with_other_text_on_the_clipboard()
        program.pointer_to_panel()
        program.key("alt+space", "f", "3")
        desktop.wait_clipboard("rgb(250, 250, 250)", "colour 1 as rgb() on the clipboard")

        # Colour 2 becomes the target; Ctrl+Shift+C copies it in the notation chosen last.
        program.click_control(112)
        program.pointer_to_panel()
        program.key("ctrl+shift+c")
        desktop.wait_clipboard("rgb(170, 170, 170)", "colour 2 in the notation chosen last")
        program.key("ctrl+c")
        desktop.wait_clipboard(self.colour_lines(((250, 250, 250), (170, 170, 170), (90, 90, 90), (220, 220, 220))),
                            "Ctrl+C still copies the four lines")
        self.close(program)
        self.assertEqual(self.saved_settings()["M5"], "3")

    def test_a_right_click_or_shift_f10_opens_the_slots_list(self):
        program = self.start_with_other_text_on_the_clipboard()
        # The hex text of colour 3, with the pointer; 8 chooses the COLORREF.
        program.desktop.xdotool("mousemove", *program.panel_to_screen(*program.layout.point(123)))
        program.desktop.xdotool("click", 3)
        time.sleep(0.5)
        program.key("8")
        desktop.wait_clipboard("0x005A5A5A", "colour 3 as a COLORREF")

        # The background's swatch frame.
        program.desktop.xdotool("mousemove", *program.panel_to_screen(*program.layout.point(101)))
        program.desktop.xdotool("click", 3)
        time.sleep(0.5)
        program.key("4")
        desktop.wait_clipboard("220, 220, 220", "the background as a byte list")

        # Shift+F10 opens the list of the pick target, colour 1.
        program.pointer_to_panel()
        program.key("shift+F10")
        time.sleep(0.5)
        program.key("7")
        desktop.wait_clipboard("0.980, 0.980, 0.980", "colour 1 as a unit list")
        self.wait_view(program, View(), "the picture unchanged")
        self.close(program)

    def test_a_tooltip_shows_while_the_pointer_rests_on_a_swatch(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.pointer_to_panel()
        x, y = program.panel_to_screen(*program.layout.point(106))
        # Under and right of the pointer, where a tooltip opens.
        area = [(x + dx, y + dy) for dx in range(8, 120, 8) for dy in range(20, 90, 6)]
        shot = program.shot()
        before = [shot.pixel(*p) for p in area]
        program.desktop.xdotool("mousemove", x, y)
        program.wait_screen(lambda s: None if [s.pixel(*p) for p in area] != before else "no tooltip",
                            "a tooltip under the pointer")
        program.pointer_to_panel()
        program.wait_screen(lambda s: None if [s.pixel(*p) for p in area] == before else "the tooltip stays",
                            "the screen as before once the pointer left")
        self.close(program)

    def test_every_notation_pastes_into_the_target(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        cases = [
            ("rgb(250, 10, 90)", (250, 10, 90)),
            ("oklch(62.80% 0.2577 29.23)", (255, 0, 0)),
            ("0x00FF8000", (0, 128, 255)),
            ("hsl(120, 100%, 25%)", (0, 128, 0)),
            ("#F05", (255, 0, 85)),
            ("0.000, 0.502, 1.000", (0, 128, 255)),
        ]
        for text, colour in cases:
            with self.subTest(text):
                desktop.offer_clipboard_text(text)
                self.paste_until_shown(program, {1: colour}, f"{text} in swatch 1")
        self.close(program)
        self.assertEqual(self.saved_settings()["C1"], "  0,128,255")

    @staticmethod
    def save_palette_as(program, target):
        """Alt+Space, S, and the file's name typed into the Save As dialog once it shows."""
        def named_windows():
            return set(program.desktop.xdotool("search", "--onlyvisible", "--name", ".", check=False).split())
        program.pointer_to_panel()
        before = named_windows()
        program.key("alt+space", "s")
        wait_for(lambda: named_windows() - before, CHANGE_TIMEOUT, "the Save As dialog")
        time.sleep(1)
        program.desktop.xdotool("type", "--delay", 20, "Z:" + str(target).replace("/", "\\"))
        program.key("Return")

    def test_the_palette_is_saved_through_the_save_as_dialog(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        target = self.folder / "colours.gpl"
        self.save_palette_as(program, target)
        wait_for(target.exists, CHANGE_TIMEOUT, "the palette file")
        wait_for(lambda: target.read_bytes().count(b"\n") == 4 + 4 + 8, CHANGE_TIMEOUT, "the whole palette")
        lines = target.read_bytes().decode("utf-8").split("\n")
        self.assertEqual(lines[:8], ["GIMP Palette", "Name: Tintbox", "Columns: 4", "#", "250 250 250\tColour 1",
                                     "170 170 170\tColour 2", " 90  90  90\tColour 3", "220 220 220\tBackground"])
        self.assertEqual(lines[8], "255 255 255\tBand 1")
        self.assertTrue(program.running())
        self.close(program)
        self.assertEqual(sorted(p.name for p in self.folder.iterdir() if p.name != "wine.log"),
                         ["colours.gpl", "tintbox.exe", "tintbox.ini"], "nothing else beside the file")

    def test_a_palette_save_leaves_a_link_that_leads_nowhere_and_a_pipe_as_they_are(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        link, pipe = self.folder / "link.gpl", self.folder / "pipe.gpl"
        link.symlink_to("missing.gpl")
        os.mkfifo(pipe)
        for target in (link, pipe):
            self.save_palette_as(program, target)
            time.sleep(2)
            # A save that is written shows the first one has ended.
            done = self.folder / f"after-{target.stem}.gpl"
            self.save_palette_as(program, done)
            wait_for(done.exists, CHANGE_TIMEOUT, f"the palette file after {target.name}")
        self.assertEqual(os.readlink(link), "missing.gpl", "still the link, leading nowhere")
        self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode), "still the pipe")
        self.assertFalse((self.folder / "missing.gpl").exists())
        self.assertTrue(program.running())
        self.close(program)
        self.assertEqual(self.names(), ["after-link.gpl", "after-pipe.gpl", "link.gpl", "pipe.gpl", "tintbox.exe",
                                        "tintbox.ini"], "nothing else beside them")


    def test_a_palette_saved_through_a_link_rewrites_its_target_and_the_link_stays(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        target, link = self.folder / "target.gpl", self.folder / "link.gpl"
        target.write_bytes(b"GIMP Palette\nName: old\n")
        link.symlink_to("target.gpl")
        self.save_palette_as(program, link)
        # The question whether to replace the file there; Return says yes.
        time.sleep(2)
        program.key("Return")
        wait_for(lambda: target.read_bytes().startswith(b"GIMP Palette\nName: Tintbox\n"), CHANGE_TIMEOUT,
                 "the link's target rewritten")
        self.assertTrue(link.is_symlink(), "still a link")
        self.assertEqual(os.readlink(link), "target.gpl")
        self.assertTrue(program.running())
        self.close(program)
        self.assertEqual(self.names(), ["link.gpl", "target.gpl", "tintbox.exe", "tintbox.ini"],
                         "nothing else beside them")

    def test_a_long_path_typed_into_the_save_as_dialog_is_saved_and_ends_nothing(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        for length in (260, 270, 300, 1000):
            with self.subTest(length=length):
                # Folders of 200 characters, then a file name that makes up the rest.
                windows = "Z:" + str(self.folder).replace("/", "\\") + f"\\long{length}"
                parts = []
                while length - len(windows) > 210:
                    parts.append("d" * 200)
                    windows += "\\" + parts[-1]
                name = "p" * (length - len(windows) - 1 - len(".gpl")) + ".gpl"
                windows += "\\" + name
                self.assertEqual(len(windows), length)
                folder = self.folder.joinpath(f"long{length}", *parts)
                folder.mkdir(parents=True)
                program.pointer_to_panel()
                program.key("alt+space", "s")
                time.sleep(2)
                program.desktop.xdotool("type", "--delay", 5, windows)
                program.key("Return")
                wait_for((folder / name).exists, CHANGE_TIMEOUT, f"the palette at a path of {length} characters")
                self.assertTrue(program.running(), "the program goes on")
        self.close(program)


class TurningTest(ProgramTestCase):

    def test_turns_mirrors_and_restarts_as_left(self):
        turned = (1, 4, 5, 0, 3, 7, 2, 6)       # the quarter turn +3 from the start
        mirrored = (2, 5, 0, 6, 7, 1, 3, 4)     # the mirror image of the start
        turned_mirrored = (5, 7, 1, 2, 6, 4, 0, 3)

        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_control(130)
        self.wait_corners(program, IDENTITY, True, "rotate mode")

        program.click_canvas(260, 356)
        self.wait_corners(program, turned, True, "the turn from a left click at (260, 356)")
        program.click_canvas(260, 356, button=3)
        self.wait_corners(program, IDENTITY, True, "the reverse turn from a right click")

        program.click_canvas(250, 262)
        self.wait_corners(program, mirrored, True, "the mirror image")
        program.click_canvas(250, 262, button=3)
        self.wait_corners(program, IDENTITY, True, "the mirror undone by a right click")

        program.click_canvas(260, 356)
        self.wait_corners(program, turned, True, "the turn again")
        program.click_canvas(235, 250)
        self.wait_corners(program, turned_mirrored, True, "the turned cube mirrored")

        # Outside the cube's disc a click selects nothing.
        program.click_canvas(470, 500)
        program.click_canvas(470, 500, button=3)
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([int(saved[f"T{i}"]) for i in range(8)], list(turned_mirrored))
        self.assertEqual(saved["M1"], "4")

        program = self.start()
        self.wait_corners(program, turned_mirrored, True, "the cube as it was left, after a restart")
        program.click_control(111)
        self.wait_view(program, View(orientation=turned_mirrored), "the turned cube without the guide")
        self.close(program)
        self.assertEqual(self.saved_settings()["M1"], "1")


# For each direction code, the old slot that each new slot of the orientation
# takes its corner from.
TURN_SOURCES = {
    -3: (3, 0, 6, 4, 1, 2, 7, 5), -2: (2, 5, 6, 0, 1, 7, 3, 4), -1: (1, 5, 0, 4, 7, 2, 3, 6),
    0: (2, 5, 0, 6, 7, 1, 3, 4), 1: (2, 0, 5, 6, 3, 1, 7, 4), 2: (3, 4, 0, 6, 7, 1, 2, 5),
    3: (1, 4, 5, 0, 3, 7, 2, 6),
}
# The turn of each turn key: the picture moves the way the key points.
TURN_KEYS = {"Right": 3, "Left": -3, "Up": 1, "Prior": -2, "Down": 2, "Next": -1}


def turned(orientation, code):
    return tuple(orientation[source] for source in TURN_SOURCES[code])


class KeyboardTest(ProgramTestCase):
    """The canvas worked from the keyboard alone: F6 or Tab to it, the keyboard
    dot's keys in the pick modes and the turn keys in rotate mode."""

    SHARD = "keyboard"

    # At N = 8 from the identity: the centre dot is white, and a lattice step
    # along each axis takes 36 or 37 (255 / 7) off one channel.
    WHITE = (255, 255, 255)
    UPPER_RIGHT = ((255, 255, 219), (255, 219, 219))
    UPPER_LEFT = ((219, 255, 255), (219, 219, 255))
    ABOVE = (219, 255, 219)
    BELOW = (255, 219, 255)

    def saved_colours(self):
        saved = self.saved_settings()
        return [tuple(int(v) for v in saved[f"C{i}"].split(",")) for i in range(4)]

    def test_f6_home_enter_each_arrow_and_shift_enter(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.pointer_to_panel()
        program.key("F6", "Right", "Return")        # colour 1: the dot up and right of the centre
        program.key("shift+Return", "Home", "Left", "Return")   # colour 2
        program.key("shift+Return", "Home", "Up", "Return")     # colour 3
        program.key("shift+Return", "Home", "Down", "Return")   # background
        program.key("shift+Return", "Home", "Return")           # colour 1 again: the centre
        program.key("shift+Return")                             # on to colour 2
        self.close(program)
        saved = self.saved_settings()
        colours = self.saved_colours()
        self.assertEqual(colours[1], self.WHITE)
        self.assertIn(colours[2], self.UPPER_LEFT)
        self.assertEqual(colours[3], self.ABOVE)
        self.assertEqual(colours[0], self.BELOW)
        self.assertEqual(saved["M1"], "2")

    def test_tab_and_shift_tab_reach_the_canvas(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.pointer_to_panel()
        program.key("shift+Tab", "Right", "Return")   # the canvas is the last stop
        # Of the two dots alike on either side of →, the lower one.
        self.wait_control_colour(program, [105], self.UPPER_RIGHT[1], "colour 1 picked with the keys")
        # The cut slider, the granularity box, the checked pick target button,
        # the four hex texts, the checked cut button, CLEAR, the brightness
        # box, then the canvas.
        program.click_control(111)
        program.pointer_to_panel()
        program.key(*["Tab"] * 11, "Home", "Return")
        self.wait_control_colour(program, [105], self.WHITE, "colour 1 picked after eleven Tabs")
        # Ctrl+C and the window menu with the canvas focused.
        program.key("ctrl+c")
        desktop.wait_clipboard(self.colour_lines((self.WHITE, (170, 170, 170), (90, 90, 90), (220, 220, 220))),
                            "the picked colours copied from the canvas")
        program.key("alt+space", "c")
        self.assertEqual(program.wait_exit(), 0, "the window menu's Close with the canvas focused")
        self.assertEqual(self.saved_colours()[1], self.WHITE)

    def test_the_six_turn_keys_shift_and_space(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_control(130)
        self.wait_corners(program, IDENTITY, True, "rotate mode")
        program.pointer_to_panel()
        program.key("F6")
        seen = set()
        for key, code in TURN_KEYS.items():
            program.key(key)
            orientation = turned(IDENTITY, code)
            self.wait_corners(program, orientation, True, f"the turn of {key}")
            seen.add(orientation)
            program.key(f"shift+{key}")
            self.wait_corners(program, IDENTITY, True, f"shift+{key} turns back")
        self.assertEqual(len(seen), 6)
        program.key("space")
        self.wait_corners(program, turned(IDENTITY, 0), True, "space mirrors")
        program.key("Right")
        final = turned(turned(IDENTITY, 0), 3)
        self.wait_corners(program, final, True, "the mirrored cube turned right")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual(tuple(int(saved[f"T{i}"]) for i in range(8)), final)


class ColourFromScreenTest(ProgramTestCase):
    """画面から色を取る with the cube's picture as the known pattern on the
    screen: Ctrl+D, the magnifier seen enlarged, the arrows, the click, Enter
    and Esc."""

    PART = "keyboard"

    # The magnifier at 100 %: squares of 8 pixels, the grid 26 pixels in from
    # its left and 2 from its top, the whole 20 pixels right of and below the
    # pointer.
    CELL, GRID_LEFT, GRID_TOP, GAP = 8, 26, 2, 20

    def start_picker(self, program):
        program.key("ctrl+d")
        time.sleep(0.6)

    def pointer(self):
        out = desktop.xdotool("getmouselocation", "--shell")
        fields = dict(line.partition("=")[::2] for line in out.splitlines())
        return int(fields["X"]), int(fields["Y"])

    def magnifier_square(self, shot, pointer, row, column):
        """The colours of the square for the screen pixel row, column of the
        11 x 11 around the pointer (5, 5 is the pointer's)."""
        left = pointer[0] + self.GAP + self.GRID_LEFT + column * self.CELL
        top = pointer[1] + self.GAP + self.GRID_TOP + row * self.CELL
        return {shot.pixel(left + dx, top + dy) for dx in range(self.CELL) for dy in range(self.CELL)}

    def test_ctrl_d_the_magnifier_the_arrows_the_click_and_esc(self):
        program = self.start()
        shot = self.wait_view(program, View(), "the default picture")
        view = View()
        white = view.colour(0, 0, 0)

        # Esc takes nothing.
        self.start_picker(program)
        program.move_canvas(84, 166)
        program.key("Escape")
        self.wait_control_colour(program, [105], (250, 250, 250), "colour 1 kept after Esc")

        # The magnifier shows the pixels around the pointer, each as a square
        # of 8 x 8, the centre one the pointer's.
        self.start_picker(program)
        program.move_canvas(240, 256)
        pointer = program.canvas_to_screen(240, 256)
        def magnified(shot):
            centre = self.magnifier_square(shot, pointer, 5, 5)
            if centre != {white}:
                return f"the centre square shows {centre}"
            for row, column in ((0, 0), (5, 0), (10, 10), (2, 8)):
                x, y = pointer[0] + column - 5, pointer[1] + row - 5
                square = self.magnifier_square(shot, pointer, row, column)
                if square != {shot_before.pixel(x, y)}:
                    return f"square {row},{column} shows {square}, the screen {shot_before.pixel(x, y)}"
            return None
        shot_before = shot
        program.wait_screen(magnified, "the magnifier beside the pointer")
        # Kept beside the display for a look at it.
        desktop.save_png(STATE_DIR / "magnifier.png", pointer[0] - 10, pointer[1] - 10, 200, 170)

        # Shift+Down three times and Down once: 31 pixels down, onto the dot
        # below the centre; Right and Left leave the column as it was.
        program.key("shift+Down", "shift+Down", "shift+Down", "Down", "Right", "Left")
        self.assertEqual(self.pointer(), (pointer[0], pointer[1] + 31))
        below = shot.pixel(pointer[0], pointer[1] + 31)
        self.assertNotEqual(below, white)
        program.key("Return")
        self.wait_control_colour(program, [105], below, "colour 1 taken with Enter")

        # A left click takes the pixel under it, here into colour 2.
        program.click_canvas(20, 20, button=3)
        self.start_picker(program)
        program.click_canvas(396, 166)
        self.wait_control_colour(program, [106], (255, 255, 0), "colour 2 taken with a click")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual(saved["C1"], "%3d,%3d,%3d" % below)
        self.assertEqual(saved["C2"], "255,255,  0")


    def test_the_window_menus_item_freezes_the_screen_without_the_menu(self):
        program = self.start()
        before = self.wait_view(program, View(), "the default picture")
        program.pointer_to_panel()
        program.key("alt+space")
        time.sleep(0.5)
        program.key("d")
        time.sleep(0.6)
        program.move_canvas(60, 480)
        pointer = program.canvas_to_screen(60, 480)
        left, top, width, height = program.window_rect()
        right, bottom = left + width, top + height
        # The magnifier's place, with room to spare for its frame and label.
        mx, my = pointer[0] + self.GAP, pointer[1] + self.GAP
        def frozen_without_menu(shot):
            if self.magnifier_square(shot, pointer, 5, 5) != {before.pixel(*pointer)}:
                return "no magnifier yet"
            for y in range(top, bottom, 3):
                for x in range(left, right, 3):
                    if mx - 2 <= x < mx + 200 and my - 2 <= y < my + 200:
                        continue
                    if shot.pixel(x, y) != before.pixel(x, y):
                        return f"({x}, {y}) is {shot.pixel(x, y)}, before the menu {before.pixel(x, y)}"
            return None
        program.wait_screen(frozen_without_menu, "the frozen screen as it was before the menu")
        program.key("Escape")
        self.close(program)


class FindInCubeTest(ProgramTestCase):
    """立方体で探す with Ctrl+L: the cut that shows the colour's point, the
    keyboard dot on it, and Enter picking its colour."""

    PART = "keyboard"

    def test_ctrl_l_finds_surface_hidden_interior_cut_away_and_n256_colours(self):
        # colour 1 | granularity | cut family | starting level (None uncut) | the level found (None uncut)
        cases = [
            ("surface colour", (255, 255, 0), 8, HORIZONTAL, None, None),
            ("hidden corner", (0, 0, 0), 8, HORIZONTAL, None, 7),
            ("interior colour, horizontal cut", (146, 146, 109), 8, HORIZONTAL, None, 3),
            ("interior colour, vertical cut", (146, 146, 109), 8, VERTICAL, None, 7),
            ("interior colour, vertex cut", (146, 146, 109), 8, VERTEX, None, 10),
            ("colour the cut hides", (255, 255, 255), 8, HORIZONTAL, 5, 0),
            ("at N = 256", (128, 64, 200), 256, VERTICAL, None, 127 + 55),
        ]
        for what, colour, n, cut_mode, start, level in cases:
            with self.subTest(what):
                position = 0 if start is None else (32767 * start + level_count(n, cut_mode) - 1) // level_count(n, cut_mode) + 1
                colours = ((220, 220, 220), colour, (170, 170, 170), (90, 90, 90))
                (self.folder / "tintbox.ini").write_bytes(settings_text(
                    colours=colours, granularity=n, cut_mode=cut_mode, position=position).encode("ascii"))
                program = self.start()
                self.wait_view(program, View(n=n, cut_mode=cut_mode, level=start), f"{what}: the picture read")
                program.pointer_to_panel()
                if n == 256:
                    program.key("alt+space")
                    time.sleep(0.5)
                    program.key("l")
                else:
                    program.key("ctrl+l")
                self.wait_view(program, View(n=n, cut_mode=cut_mode, level=level if level is not None else start),
                               f"{what}: the cut that shows the colour")
                program.key("Return")
                if n < 256:
                    self.wait_control_colour(program, [105], colour, f"{what}: Enter picks the colour found")
                self.close(program)
                saved = self.saved_settings()
                found = None if saved["M3"] == "0" else level_from_position(n, cut_mode, int(saved["M3"]))
                self.assertEqual(found, level if level is not None else start, what)
                if n == 256:
                    picked = tuple(int(v) for v in saved["C1"].split(","))
                    self.assertLessEqual(sum((p - c) ** 2 for p, c in zip(picked, colour)), 27, what)


class AccessibilityTest(ProgramTestCase):
    """A screen reader's view, from msaa_client.exe in a process of its own."""

    SHARD = "keyboard"

    def client(self, *args, timeout=60):
        if not MSAA_CLIENT.exists():
            self.skipTest(f"{MSAA_CLIENT} is not built")
        return subprocess.Popen([str(WINE_ENV), "run", str(desktop.state_dir), str(MSAA_CLIENT), *args],
                                env=desktop.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                start_new_session=True)

    def read(self):
        process = self.client("read")
        out, _ = process.communicate(timeout=60)
        lines = [line.split("\t") for line in out.decode("utf-8").splitlines()]
        self.assertEqual(process.returncode, 0, lines)
        canvas = next(line for line in lines if line[0] == "canvas")
        controls = {(int(line[1]), line[2], line[3]) for line in lines if line[0] == "control"}
        return canvas, controls

    def test_names_values_states_and_events(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        canvas, controls = self.read()
        _, name, value, state, description = canvas
        self.assertEqual(name, "RGB 色立方体")
        self.assertTrue(value.startswith("#FFFFFF"), value)
        self.assertTrue(int(state, 16) & 0x100000, "focusable")
        self.assertFalse(int(state, 16) & 0x4, "not focused")
        for key in ("Enter", "Space", "Home", "Shift", "F6", "PageUp"):
            self.assertIn(key, description)
        names = {control_id: name for control_id, _, name in controls}
        expected = {161: "カットの位置", 100: "粒度", 150: "カットの段", 151: "カットの段の増減",
                    121: "色１ FA FA FA", 122: "色２ AA AA AA", 123: "色３ 5A 5A 5A", 120: "背景 DC DC DC",
                    105: "色１の色見本 #FAFAFA", 106: "色２の色見本 #AAAAAA", 107: "色３の色見本 #5A5A5A",
                    101: "背景の色見本 #DCDCDC", 104: "背景の色見本 #DCDCDC", 111: "色１", 110: "背景",
                    130: "回転 ／ 反転", 143: "頂点カット", 160: "輝度補正"}
        for control_id, expected_name in expected.items():
            self.assertEqual(names.get(control_id), expected_name, f"control {control_id}")
        self.assertEqual(len(controls), 27)
        for control_id, class_name, control_name in controls:
            self.assertTrue(control_name, f"control {control_id} ({class_name}) has a name")
            self.assertNotIn(control_name, ("Slider1", "Spin1", "   8"))
            self.assertTrue(any(ord(c) > 0x3000 for c in control_name), f"{control_name!r} in Japanese")

        # The focus, the keyboard dot's move and a pick, as events.
        listener = self.client("events", "12")
        self.assertEqual(listener.stdout.readline().decode().strip(), "ready")
        program.pointer_to_panel()
        program.key("F6", "Right", "Return")
        # Into the background, whose colour the four bars of the swatch frame show.
        program.key("shift+Return", "shift+Return", "shift+Return", "Home", "Down", "Return")
        out, _ = listener.communicate(timeout=60)
        events = [line.split("\t") for line in out.decode("utf-8").splitlines() if line.startswith("event")]
        # The client reads an event's object when it takes the event, so the
        # value it reads may be a later one.
        self.assertTrue([e for e in events if e[1:4] == ["8005", "canvas", "RGB 色立方体"]], "the canvas takes the focus")
        moved = [e for e in events if e[1] == "800e" and e[2] == "canvas"]
        self.assertGreaterEqual(len(moved), 3, events)
        self.assertTrue(all(e[4].startswith("#") for e in moved), moved)
        # → takes the lower of the two dots alike on either side of it.
        self.assertIn(["event", "800c", "121", "色１ FF DB DB", ""], events, "the hex text's new name")
        self.assertIn(["event", "800c", "105", "色１の色見本 #FFDBDB", ""], events, "the swatch's new name")
        self.assertIn(["event", "800c", "120", "背景 FF DB FF", ""], events, "the background's hex text")
        for bar in (101, 102, 103, 104):
            self.assertIn(["event", "800c", str(bar), "背景の色見本 #FFDBFF", ""], events, f"the frame's bar {bar}")
        self.assertFalse([e for e in events if e[1] == "800c" and e[2] in ("122", "123", "106", "107")],
                         "no other slot changed")

        canvas, _ = self.read()
        self.assertTrue(int(canvas[3], 16) & 0x4, "focused")
        self.assertTrue(canvas[2].startswith("#FFDBFF"), canvas)
        self.close(program)


class CuttingTest(ProgramTestCase):
    SHARD = "panel"

    def test_slider_spin_clear_and_cut_families(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")

        # Dragging the thumb below the slider's end cuts at the top level.
        x, y = program.slider_thumb()
        program.drag_panel((x, y), (x, 600))
        self.wait_view(program, View(level=7), "the horizontal cut at level 7 after a drag to the end")

        # A drag to the middle and a release commit a level in between.
        x, y = program.slider_thumb()
        program.drag_panel((x, y), (x, 256))

        def some_middle_level(shot):
            for level in range(1, 7):
                if picture.compare(lambda px, py: program.canvas_pixel(shot, px, py), View(level=level), 1) is None:
                    return None
            return "no horizontal cut between levels 1 and 6"
        program.wait_screen(some_middle_level, "a cut in the middle after a drag")

        # The keys, after a click on the thumb: Home, Page Down (512), Down (128), Up.
        x, y = program.slider_thumb()
        program.click_panel(x, y)
        program.key("Home")
        self.wait_view(program, View(), "the uncut cube after Home")
        program.key(*["Next"] * 8)                       # position 4096
        self.wait_view(program, View(level=1), "level 1 after eight Page Down")
        program.key(*["Down"] * 32)                      # position 8192
        self.wait_view(program, View(level=2), "level 2 after 32 Down")
        program.key("Up")                                # position 8064
        self.wait_view(program, View(level=1), "level 1 after Up")

        # Another family keeps the position and redraws at its own level.
        program.click_control(142)
        self.wait_view(program, View(cut_mode=VERTICAL, level=3), "the vertical cut at position 8064")
        program.click_control(143)
        self.wait_view(program, View(cut_mode=VERTEX, level=5), "the vertex cut at position 8064")

        # The spin steps the level from the one shown.
        program.click_control(151, 0.75)
        self.wait_view(program, View(cut_mode=VERTEX, level=6), "the vertex cut one level up")
        program.click_control(151, 0.25)
        self.wait_view(program, View(cut_mode=VERTEX, level=5), "the vertex cut one level down")
        program.click_control(151, 0.25)
        self.wait_view(program, View(cut_mode=VERTEX, level=4), "the vertex cut two levels down")

        program.click_control(152)
        self.wait_view(program, View(cut_mode=VERTEX), "the uncut cube after CLEAR")

        # Without a cut a new family changes only the strip.
        program.click_control(142)
        self.wait_view(program, View(cut_mode=VERTICAL), "the vertical strip without a cut")
        program.click_control(141)
        self.wait_view(program, View(), "the horizontal strip without a cut")

        # The spin from the uncut cube: level 1, half a band in (2047 + 4096).
        program.click_control(151, 0.75)
        self.wait_view(program, View(level=1), "level 1 from the spin")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual((saved["M2"], saved["M3"]), ("1", "6143"))


class GranularityAndBrightnessTest(ProgramTestCase):
    SHARD = "panel"

    def open_list(self, program):
        """Clicks the granularity box until its list shows (a click right after
        a choice by key may only close what the box still takes as open);
        returns the rows of the highlighted entry."""
        left, top, right, _ = program.layout.rect(100)
        column = right - 6  # inside the list, right of the entries' texts

        def highlight(shot):
            """The rows of the highlighted entry: the only coloured ones in the column."""
            pixels = [(y, program.panel_pixel(shot, column, y)) for y in range(top, top + 300)]
            return [y for y, rgb in pixels if rgb and max(rgb) - min(rgb) > 60]

        for attempt in range(3):
            program.click_control(100, 0.5, 0.05)
            try:
                return column, wait_for(lambda: highlight(program.shot()), 5 if attempt < 2 else 30,
                                        "the open granularity list")
            except DesktopError:
                if attempt == 2:
                    raise

    def choose_from_list(self, program, current, wanted):
        """Opens the granularity box and clicks the entry of wanted: the entry of
        the current value is the highlighted one, and the others follow it."""
        column, rows = self.open_list(program)
        item_top, item_height = rows[0], rows[-1] + 1 - rows[0]
        index = GRANULARITIES.index(wanted) - GRANULARITIES.index(current)
        program.click_panel(column, item_top + index * item_height + item_height // 2)

    def test_alt_f4_closes_after_the_list_closed_unchanged(self):
        def escape(program):
            program.key("Escape")

        def second_click(program):
            program.click_control(100, 0.5, 0.05)

        def click_on_the_canvas(program):
            program.click_canvas(20, 20)

        for close_list in (escape, second_click, click_on_the_canvas):
            with self.subTest(close_list.__name__):
                program = self.start()
                self.wait_view(program, View(), "the default picture")
                self.open_list(program)
                close_list(program)
                self.close(program)
                self.assertEqual(self.saved_settings()["M0"], "8")

    def test_granularity_list_and_brightness(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")

        self.choose_from_list(program, 8, 16)
        self.wait_view(program, View(n=16), "granularity 16 clicked in the list")

        self.open_list(program)
        program.key("Down")
        self.wait_view(program, View(n=32), "granularity 32 by the Down key in the open list")

        self.choose_from_list(program, 32, 4)
        self.wait_view(program, View(n=4), "granularity 4 clicked in the list")

        program.click_control(160)
        self.wait_view(program, View(n=4, brightness=True), "brightness correction at granularity 4")

        program.click_control(142)
        self.wait_view(program, View(n=4, cut_mode=VERTICAL, brightness=True), "the vertical strip, corrected")

        self.choose_from_list(program, 4, 256)
        self.wait_view(program, View(n=256, cut_mode=VERTICAL, brightness=True), "granularity 256, corrected")
        program.click_control(160)
        self.wait_view(program, View(n=256, cut_mode=VERTICAL), "granularity 256 without correction")
        program.click_control(160)
        self.wait_view(program, View(n=256, cut_mode=VERTICAL, brightness=True), "correction on again")

        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([saved[k] for k in ("M0", "M2", "M3", "M4")], ["256", "2", "0", "1"])

        program = self.start()
        self.wait_view(program, View(n=256, cut_mode=VERTICAL, brightness=True), "the same picture after a restart")
        self.close(program)


def orientation_from_corners(colours):
    """The orientation whose visible corners are colours (slots 7, 6, 5, 4), or
    None unless they are the corners of a cube seen from one of its corners."""
    origin = colours[7]
    if origin not in CORNERS:
        return None
    steps = []
    for slot in (6, 5, 4):
        if colours[slot] not in CORNERS:
            return None
        diff = [c - o for c, o in zip(colours[slot], origin)]
        if sum(1 for d in diff if d) != 1:
            return None
        steps.append(diff)
    if sorted(diff.index(next(d for d in diff if d)) for diff in steps) != [0, 1, 2]:
        return None
    slot_corner = {7: (0, 0, 0), 6: (1, 0, 0), 5: (0, 1, 0), 4: (0, 0, 1),
                   3: (1, 0, 1), 2: (1, 1, 0), 1: (0, 1, 1), 0: (1, 1, 1)}
    orientation = []
    for slot in range(8):
        weights = slot_corner[slot]
        colour = tuple(origin[ch] + sum(w * s[ch] for w, s in zip(weights, steps)) for ch in range(3))
        orientation.append(CORNERS.index(colour))
    return tuple(orientation)


class DamagedSettingsTest(ProgramTestCase):
    SHARD = "files"

    def shown_view(self, program, candidates):
        """Waits until the canvas shows one of the views that candidates(orientation)
        yields for the orientation its visible corners show; returns that view."""
        found = []

        def check(shot):
            view8 = View()
            colours = {}
            for slot, point in ((7, (0, 0, 0)), (6, (7, 0, 0)), (5, (0, 7, 0)), (4, (0, 0, 7))):
                colours[slot] = program.canvas_pixel(shot, *view8.position(*point))
            orientation = orientation_from_corners(colours)
            if orientation is None:
                return f"the corners {colours} are not those of a cube"
            for view in candidates(orientation):
                if picture.compare(lambda x, y: program.canvas_pixel(shot, x, y), view, 1) is None:
                    found.append(view)
                    return None
            return f"no expected picture for orientation {orientation}"
        program.wait_screen(check, "a valid cube")
        return found[-1]

    def assert_valid_saved_settings(self):
        saved, lines = parse_settings((self.folder / "tintbox.ini").read_bytes())
        self.assertEqual([line[:2] for line in lines],
                         [f"T{i}" for i in range(8)] + [f"C{i}" for i in range(4)] + [f"M{i}" for i in range(5)])
        orientation = tuple(int(saved[f"T{i}"]) for i in range(8))
        colours = {slot: CORNERS[orientation[slot]] for slot in (7, 6, 5, 4)}
        self.assertEqual(orientation_from_corners(colours), orientation)
        self.assertIn(int(saved["M0"]), GRANULARITIES)
        self.assertIn(int(saved["M1"]), range(5))
        self.assertIn(int(saved["M2"]), range(1, 4))
        self.assertIn(int(saved["M3"]), range(32768))
        self.assertIn(int(saved["M4"]), range(2))
        return saved

    def test_garbage_out_of_range_values_and_overlong_lines(self):
        text = ("garbage without any meaning\n"
                "T0=9\r\nT1=1\nT2=2\r\nT3=3\nT4=3\nT5=5\nT6=6\nT7=7\n"
                "C1=300, -1, 12\r\n"
                "M1=7\nM2=0\nM4=5\n"
                "m0=4\nX3=1\n\n\r\n"
                + "#" * 259 + "M0=16\r\n"
                + "Q" * 600 + "\n"
                "C9=1,2,3\nT8=0\nM7=3\n")
        (self.folder / "tintbox.ini").write_bytes(text.encode("ascii"))
        program = self.start()
        view = self.shown_view(program, lambda o: [View(n=16, orientation=o)])
        self.wait_control_colour(program, [105], (44, 255, 12), "colour 1 read from its columns")
        self.close(program)
        saved = self.assert_valid_saved_settings()
        self.assertEqual([saved[k] for k in ("M0", "M1", "M2", "M3", "M4")], ["16", "1", "1", "0", "0"])
        self.assertEqual(saved["C1"], " 44,255, 12")
        self.assertEqual(tuple(int(saved[f"T{i}"]) for i in range(8)), view.orientation)

    def test_values_that_break_the_picture(self):
        # Which valid values replace these is the program's own choice; the
        # picture must be the valid one that its saved settings describe.
        text = "".join(f"T{i}=3\n" for i in range(8)) + "M0=5\nM3=99999\nM2=2\nC0=1\n"
        (self.folder / "tintbox.ini").write_bytes(text.encode("ascii"))
        program = self.start(frame_colour=None)
        shot = program.shot()
        self.close(program)
        saved = self.assert_valid_saved_settings()
        n, cut_mode, position = int(saved["M0"]), int(saved["M2"]), int(saved["M3"])
        view = View(n=n, orientation=[int(saved[f"T{i}"]) for i in range(8)], cut_mode=cut_mode,
                    level=picture.level_from_position(n, cut_mode, position) if position else None,
                    brightness=saved["M4"] == "1")
        self.assertIsNone(picture.compare(lambda x, y: program.canvas_pixel(shot, x, y), view))

    def test_settings_path_that_is_a_folder(self):
        (self.folder / "tintbox.ini").mkdir()
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_control(160)
        self.wait_view(program, View(brightness=True), "brightness correction")
        self.close(program)
        self.assertTrue((self.folder / "tintbox.ini").is_dir())

    def test_settings_file_that_cannot_be_replaced(self):
        earlier = settings_text(granularity=16, brightness=1).encode("ascii")
        ini = self.folder / "tintbox.ini"
        ini.write_bytes(earlier)
        if subprocess.run(["chattr", "+i", str(ini)], capture_output=True).returncode != 0:
            self.skipTest("chattr +i is not available here")
        program = self.start()
        self.wait_view(program, View(n=16, brightness=True), "the settings of the earlier file")
        program.click_control(160)
        self.wait_view(program, View(n=16), "brightness correction off")
        self.close(program)
        self.assertEqual(ini.read_bytes(), earlier)





class SessionEndTest(ProgramTestCase):
    SHARD = "panel"

    def test_ending_the_session_keeps_the_change(self):
        program = self.start()
        self.wait_view(program, View(), "the default picture")
        program.click_control(130)
        self.wait_corners(program, IDENTITY, True, "rotate mode")
        subprocess.run(["wineboot", "--end-session"], env=desktop.env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ini = self.folder / "tintbox.ini"
        wait_for(ini.exists, 30, "the settings file after the session's end")
        self.assertEqual(self.saved_settings()["M1"], "4")
        # The session's end ends the process, without a destroy of the window.
        self.assertEqual(program.wait_exit(), 0, "exit code")


class OddSettingsFilesTest(ProgramTestCase):
    SHARD = "files"

    def test_a_device_or_a_pipe_gives_the_defaults_and_is_left_alone(self):
        ini = self.folder / "tintbox.ini"
        # A link that leads nowhere stays such a link: nothing is written
        # through it, and nothing takes its place.
        for what, make, check in (("a link to /dev/zero", lambda: ini.symlink_to("/dev/zero"),
                                   lambda: os.readlink(ini) == "/dev/zero"),
                                  ("a named pipe", lambda: os.mkfifo(ini), lambda: stat.S_ISFIFO(os.lstat(ini).st_mode)),
                                  ("a link that leads nowhere", lambda: ini.symlink_to("missing.ini"),
                                   lambda: os.readlink(ini) == "missing.ini")):
            with self.subTest(what):
                make()
                program = self.start(timeout=30)
                self.wait_view(program, View(), "the default picture")
                self.close(program)
                self.assertTrue(check())
                self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])
                ini.unlink()

    def test_a_link_to_a_file_that_is_no_settings_file_leaves_it_as_it_was(self):
        elsewhere = self.folder / "elsewhere"
        elsewhere.mkdir()
        document = elsewhere / "letter.txt"
        lines = (f"Chapter {i}: the colours of the cube, seen from its corner, line by line.\r\n" for i in range(40000))
        document.write_bytes("".join(lines).encode("ascii")[:2 * 1024 * 1024])
        binary = elsewhere / "picture.bin"
        binary.write_bytes(random.Random(25).randbytes(300 * 1024))
        # Another program's INI that happens to hold a line of ours: read,
        # but no settings file of ours, with its section and its own keys.
        other_ini = elsewhere / "viewer.ini"
        other_ini.write_bytes(b"[Display]\r\nM0=16\r\nWidth=800\r\n; the viewer's own\r\n")
        ini = self.folder / "tintbox.ini"
        shutil.copy2(EXE, self.folder / "tintbox.exe")
        for what, target, view in (("the program", self.folder / "tintbox.exe", View()),
                                   ("a 2 MB document", document, View()), ("a 300 KB binary", binary, View()),
                                   ("another program's INI with an M0= line", other_ini, View(n=16))):
            with self.subTest(what):
                ini.symlink_to(target)
                kept = target.read_bytes()
                self.brighten_and_close(self.start(), view)
                self.assertEqual(target.read_bytes(), kept)
                self.assertEqual(os.readlink(ini), str(target))
                self.assertEqual(self.names(), ["elsewhere", "tintbox.exe", "tintbox.ini"])
                self.assertEqual(self.names(elsewhere), ["letter.txt", "picture.bin", "viewer.ini"])
                # The program still starts, and still leaves the file alone.
                self.brighten_and_close(self.start(), view)
                self.assertEqual(target.read_bytes(), kept)
                ini.unlink()

    def test_a_link_stays_a_link_and_its_target_gets_the_change(self):
        target = self.folder / "shared.ini"
        target.write_bytes(settings_text(granularity=16).encode("ascii"))
        (self.folder / "tintbox.ini").symlink_to("shared.ini")
        program = self.start()
        self.wait_view(program, View(n=16), "granularity 16 read through the link")
        program.click_control(160)
        self.wait_view(program, View(n=16, brightness=True), "brightness correction")
        self.close(program)
        self.assertEqual(os.readlink(self.folder / "tintbox.ini"), "shared.ini")
        self.assertEqual(target.read_bytes(), settings_text(granularity=16, brightness=1).encode("ascii"))
        self.assertEqual(sorted(p.name for p in self.folder.iterdir() if p.suffix != ".log"),
                         ["shared.ini", "tintbox.exe", "tintbox.ini"])

    def test_a_byte_order_mark_before_the_first_line(self):
        text = settings_text(orientation=TURNED, granularity=16)
        (self.folder / "tintbox.ini").write_bytes(b"\xef\xbb\xbf" + text.encode("ascii"))
        program = self.start()
        self.wait_view(program, View(n=16, orientation=TURNED), "the turned cube at granularity 16")
        self.close(program)
        saved = self.saved_settings()
        self.assertEqual([int(saved[f"T{i}"]) for i in range(8)], list(TURNED))


def windows_path(path):
    """A path of this machine as Wine's programs name it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class HeldFile:
    """Another program holding a file open with the sharing given to
    file_holder.exe ("none" or "read-delete"), until released."""

    def __init__(self, path, sharing):
        self.process = subprocess.Popen([str(WINE_ENV), "run", str(desktop.state_dir), str(HOLDER), windows_path(path),
                                         sharing], env=desktop.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        ready, _, _ = select.select([self.process.stdout], [], [], START_TIMEOUT)
        line = self.process.stdout.readline() if ready else b"nothing"
        if line.strip() != b"held":
            self.release()
            raise DesktopError(f"file_holder.exe could not hold {path}: {line!r}")

    def release(self):
        if self.process.stdin:
            self.process.stdin.close()
            self.process.stdin = None
        self.process.wait(timeout=EXIT_TIMEOUT)
        self.process.stdout.close()


class SavingTest(ProgramTestCase):
    """However the save goes, the file keeps a whole text and nothing of the
    save stays behind."""
    SHARD = "saving"

    def test_files_named_like_the_copies_of_a_save_are_left_alone(self):
        other = self.folder / "elsewhere" / "notes.txt"
        other.parent.mkdir()
        new, old = self.folder / "tintbox.ini.new", self.folder / "tintbox.ini.old"

        def link_named_new():
            other.write_bytes(b"notes\r\n")
            new.symlink_to(other)

        def read_only_new_and_old():
            for path in (new, old):
                path.write_bytes(b"mine\r\n")
                path.chmod(0o444)

        def untouched_link():
            self.assertEqual(os.readlink(new), str(other))
            self.assertEqual(other.read_bytes(), b"notes\r\n")

        def untouched_read_only_files():
            for path in (new, old):
                self.assertEqual(path.read_bytes(), b"mine\r\n")
                self.assertEqual(stat.S_IMODE(path.stat().st_mode), 0o444)

        for what, make, untouched in (("a link named .new", link_named_new, untouched_link),
                                      ("read-only .new and .old", read_only_new_and_old, untouched_read_only_files)):
            with self.subTest(what):
                ini = self.folder / "tintbox.ini"
                ini.write_bytes(settings_text(granularity=16).encode("ascii"))
                make()
                users = sorted(p.name for p in (new, old) if os.path.lexists(p))
                self.brighten_and_close(self.start(), View(n=16))
                self.assertEqual(ini.read_bytes(), settings_text(granularity=16, brightness=1).encode("ascii"))
                self.assertTrue(stat.S_ISREG(ini.lstat().st_mode), "the settings file is a file of its own")
                self.assertTrue(ini.stat().st_mode & stat.S_IWUSR, "the settings file took a read-only mark")
                untouched()
                self.assertEqual(self.names(), sorted(["elsewhere", "tintbox.exe", "tintbox.ini"] + users))
                for path in (new, old):
                    if os.path.lexists(path):
                        path.unlink()

    def test_a_full_disk_leaves_the_file_as_it_was_and_nothing_else(self):
        disk = self.folder / "disk"
        disk.mkdir()
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tintbox-full", str(disk)],
                          capture_output=True).returncode != 0:
            self.skipTest("no tmpfs can be mounted here")
        self.addCleanup(subprocess.run, ["umount", "-l", str(disk)], capture_output=True)
        shutil.copy2(EXE, disk / "tintbox.exe")
        ini = disk / "tintbox.ini"
        earlier = settings_text(granularity=16).encode("ascii")
        for existing in (False, True):
            with self.subTest(existing=existing):
                if existing:
                    ini.write_bytes(earlier)
                filler = disk / "filler"
                fill = os.open(filler, os.O_WRONLY | os.O_CREAT)
                try:
                    while os.write(fill, bytes(4096)):
                        pass
                except OSError:
                    pass
                finally:
                    os.close(fill)
                program = self.start(folder=disk)
                self.brighten_and_close(program, View(n=16) if existing else View())
                self.assertEqual(self.names(disk), ["filler", "tintbox.exe"] + (["tintbox.ini"] if existing else []))
                if existing:
                    self.assertEqual(ini.read_bytes(), earlier)
                filler.unlink()

    def test_a_file_held_without_sharing_at_start_keeps_its_text(self):
        ini = self.folder / "tintbox.ini"
        earlier = settings_text(granularity=16).encode("ascii")
        ini.write_bytes(earlier)
        holder = HeldFile(ini, "none")
        try:
            program = self.start()
            self.wait_view(program, View(), "the defaults while the file is held")
        finally:
            holder.release()
        self.brighten_and_close(program, View())
        self.assertEqual(ini.read_bytes(), earlier)
        self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])

    def test_a_file_held_sharing_removal_but_not_writing_is_replaced(self):
        ini = self.folder / "tintbox.ini"
        ini.write_bytes(settings_text(granularity=16).encode("ascii"))
        program = self.start()
        self.wait_view(program, View(n=16), "granularity 16 from the file")
        holder = HeldFile(ini, "read-delete")
        try:
            self.brighten_and_close(program, View(n=16))
            self.assertEqual(ini.read_bytes(), settings_text(granularity=16, brightness=1).encode("ascii"))
        finally:
            holder.release()
        self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])

    def test_a_held_file_behind_a_link_is_never_moved_aside(self):
        # Held sharing its removal, a plain file is replaced by two renames;
        # behind a link it is written in place where the holder shares writing,
        # and otherwise keeps its text, so that no kill can leave the link
        # leading nowhere.
        target = self.folder / "shared.ini"
        ini = self.folder / "tintbox.ini"
        earlier = settings_text(granularity=16).encode("ascii")
        changed = settings_text(granularity=16, brightness=1).encode("ascii")
        for sharing, expected in (("read-delete", earlier), ("all", changed)):
            with self.subTest(sharing=sharing):
                ini.unlink(missing_ok=True)
                target.write_bytes(earlier)
                ini.symlink_to("shared.ini")
                program = self.start()
                self.wait_view(program, View(n=16), "granularity 16 read through the link")
                holder = HeldFile(target, sharing)
                try:
                    self.brighten_and_close(program, View(n=16))
                finally:
                    holder.release()
                self.assertEqual(os.readlink(ini), "shared.ini")
                self.assertEqual(target.read_bytes(), expected)
                self.assertEqual(self.names(), ["shared.ini", "tintbox.exe", "tintbox.ini"])

    def test_a_folder_that_takes_no_new_file_gets_the_file_written_in_place(self):
        ini = self.folder / "tintbox.ini"
        ini.write_bytes(settings_text(granularity=16).encode("ascii"))
        program = self.start()
        if subprocess.run(["chattr", "+i", str(self.folder)], capture_output=True).returncode != 0:
            self.skipTest("chattr +i is not available here")
        try:
            self.brighten_and_close(program, View(n=16))
        finally:
            subprocess.run(["chattr", "-i", str(self.folder)], capture_output=True)
        self.assertEqual(ini.read_bytes(), settings_text(granularity=16, brightness=1).encode("ascii"))
        self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])

    def test_the_program_under_the_settings_files_name_is_never_written_over(self):
        # A second name of the program itself, whose DOS stub reads as a
        # settings line: the program and the folder stay as they are.
        exe = self.folder / "tintbox.exe"
        stub = b"This program cannot be run in DOS mode."
        data = EXE.read_bytes()
        self.assertIn(stub, data)
        data = data.replace(stub, b"\r\nM0=16\r\n".ljust(len(stub), b"\n"), 1)
        exe.write_bytes(data)
        os.link(exe, self.folder / "tintbox.ini")
        program = self.start()
        self.close(program)
        self.assertEqual(exe.read_bytes(), data)
        self.assertEqual(os.stat(exe).st_ino, os.stat(self.folder / "tintbox.ini").st_ino)
        self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])

    def test_a_program_named_like_a_settings_file_is_never_written_over(self):
        program = self.start(name="tool.ini")
        self.brighten_and_close(program, View())
        self.assertEqual((self.folder / "tool.ini").read_bytes(), EXE.read_bytes())
        self.assertEqual((self.folder / "tool.ini.ini").read_bytes(), settings_text(brightness=1).encode("ascii"))


class ReadingTest(ProgramTestCase):
    """Files that are read in a way of their own, or not at all."""
    SHARD = "files"

    def test_utf16_files_with_a_byte_order_mark(self):
        text = settings_text(orientation=TURNED, granularity=16)
        # A character outside ASCII whose low byte is "M": read as that, the
        # line would set granularity 32.
        text += "\u014d0=32\r\n"
        for what, data in (("little-endian", b"\xff\xfe" + text.encode("utf-16-le")),
                           ("big-endian", b"\xfe\xff" + text.encode("utf-16-be"))):
            with self.subTest(what):
                (self.folder / "tintbox.ini").write_bytes(data)
                self.brighten_and_close(self.start(), View(n=16, orientation=TURNED))
                self.assertEqual((self.folder / "tintbox.ini").read_bytes(),
                                 settings_text(orientation=TURNED, granularity=16, brightness=1).encode("ascii"))

    def test_values_and_the_first_mebibyte(self):
        # A file of more than a mebibyte is no settings file the program
        # wrote: it is read as far as that, and left as it is (saved None).
        for what, data, view, saved in (
                ("M4=2", b"M0=16\r\nM4=1\r\nM4=2\r\n", View(n=16), {"M0": "16", "M4": "0"}),
                ("M0=16 after 1,048,575 bytes", b"\n" * 1048575 + b"M0=16", View(), None),
                ("M0=16 ending on byte 1,048,576", b"\n" * 1048571 + b"M0=16", View(n=16), {"M0": "16"})):
            with self.subTest(what):
                (self.folder / "tintbox.ini").write_bytes(data)
                program = self.start()
                self.wait_view(program, view, f"{view} read from the file")
                self.close(program)
                if saved is None:
                    self.assertEqual((self.folder / "tintbox.ini").read_bytes(), data)
                    continue
                found = self.saved_settings()
                self.assertEqual({key: found[key] for key in saved}, saved)

    def test_a_pipe_with_a_writer_is_never_read(self):
        ini = self.folder / "tintbox.ini"
        os.mkfifo(ini)
        pipe = os.open(ini, os.O_RDWR | os.O_NONBLOCK)
        self.addCleanup(os.close, pipe)
        os.write(pipe, b"M0=16\r\n")
        program = self.start()
        self.brighten_and_close(program, View())
        self.assertTrue(stat.S_ISFIFO(os.lstat(ini).st_mode))
        try:
            left = os.read(pipe, 100)
        except BlockingIOError:
            left = b""
        self.assertEqual(left, b"M0=16\r\n", "the program took bytes out of the pipe")

class StuckReadTest(ProgramTestCase):
    """How long a start waits for a read that never returns: its shard runs
    alone, so that the time measured is the program's, not a busy machine's."""
    SHARD = "timed"

    def test_a_file_whose_read_never_returns(self):
        try:
            stuck = StuckFile()
        except StuckFileUnavailable as reason:
            self.skipTest(str(reason))
        self.addCleanup(stuck.close)
        # The first window of a fresh wineserver starts the desktop's own
        # processes too, which takes about a second more; a start before the
        # timed one leaves them running, so that the time is the program's.
        warm_up = Path(tempfile.mkdtemp(prefix="tintbox-e2e-warm-up-"))
        self.addCleanup(shutil.rmtree, warm_up, ignore_errors=True)
        self.close(self.start(folder=warm_up))
        ini = self.folder / "tintbox.ini"
        ini.symlink_to(stuck.path)
        # The window comes up with the defaults, about a second after the read
        # began (the bound leaves a second more for a busy machine), and the process
        # ends after its close although its read is still waiting.
        program = self.start()
        self.assertLess(time.monotonic() - stuck.first_read, 3, "seconds from the read to the window")
        self.brighten_and_close(program, View())
        self.assertGreater(stuck.reads, 0, "the file was never read")
        self.assertEqual(os.readlink(ini), stuck.path)
        self.assertEqual(self.names(), ["tintbox.exe", "tintbox.ini"])


class KillDuringCloseTest(ProgramTestCase):
    """The program killed with SIGKILL at a random instant of its close: the
    settings file holds the whole old text or the whole new one, and nothing
    else is left in the folder."""
    SHARD = "kill"

    WINDOW = 0.040  # the kill comes this long after the close was asked for, at most

    def kill(self, program):
        pid = program.process.pid
        # The process started by `wine_env.sh run` becomes the program's own.
        try:
            name = Path(f"/proc/{pid}/comm").read_text().strip()
        except OSError:
            return  # already ended
        self.assertEqual(name, "tintbox.exe", "the process to kill")
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def test_a_kill_at_any_instant_of_the_close(self):
        ini = self.folder / "tintbox.ini"
        # Line ends of its own, so that the program's save shows.
        old = settings_text(granularity=16).replace("\r\n", "\n").encode("ascii")
        new = settings_text(granularity=16).encode("ascii")
        seed = random.randrange(1 << 32)
        chance = random.Random(seed)
        outcomes = collections.Counter()
        for round_number in range(1, KILL_ROUNDS + 1):
            ini.write_bytes(old)
            program = self.start()
            delay = chance.uniform(0, self.WINDOW)
            # Alt+F4 closes as it goes down.
            desktop.xdotool("keydown", "--delay", 0, "alt+F4")
            time.sleep(delay)
            self.kill(program)
            desktop.xdotool("keyup", "--delay", 0, "alt+F4")
            program.wait_exit()
            what = f"round {round_number}, killed {delay * 1000:.1f} ms after Alt+F4 went down (seed {seed})"
            # The wineserver removes what the killed process held for deletion
            # once it sees the process gone.
            try:
                wait_for(lambda: self.names() == ["tintbox.exe", "tintbox.ini"], EXIT_TIMEOUT, "")
            except DesktopError:
                self.fail(f"{what}: the folder holds {self.names()}")
            data = ini.read_bytes()
            self.assertIn(data, (old, new), what)
            outcomes["new" if data == new else "old"] += 1
        sys.stderr.write(f"\n{KILL_ROUNDS} kills (seed {seed}): the old text {outcomes['old']} times, "
                         f"the new text {outcomes['new']} times ... ")


class ProgramFoldersTest(ProgramTestCase):
    """The program reads and writes its own settings file wherever it runs from."""
    SHARD = "files"

    def check_own_settings(self, folder, name):
        ini = folder / (Path(name).stem + ".ini")
        folder.mkdir(parents=True, exist_ok=True)
        ini.write_bytes(settings_text(granularity=16).encode("ascii"))
        program = self.start(folder=folder, name=name)
        self.wait_view(program, View(n=16), "granularity 16 read from the program's own file")
        program.click_control(160)
        self.wait_view(program, View(n=16, brightness=True), "brightness correction")
        self.close(program)
        self.assertEqual(ini.read_bytes(), settings_text(granularity=16, brightness=1).encode("ascii"))
        return sorted(p.relative_to(self.folder).as_posix() for p in self.folder.rglob("*.ini"))

    def test_a_dotted_folder_and_a_program_file_without_extension(self):
        inis = self.check_own_settings(self.folder / "v1.2" / "bin", "tintbox")
        self.assertEqual(inis, ["v1.2/bin/tintbox.ini"])

    def test_a_folder_named_outside_the_japanese_code_page(self):
        inis = self.check_own_settings(self.folder / "Ünïcødé 한국어", "tintbox.exe")
        self.assertEqual(inis, ["Ünïcødé 한국어/tintbox.ini"])

    def test_a_path_longer_than_max_path(self):
        folder = self.folder.joinpath(*[c * 60 for c in "abcde"])
        self.assertGreater(len(str(folder / "tintbox.ini")), 300)
        self.check_own_settings(folder, "tintbox.exe")


if __name__ == "__main__":
    unittest.main()
