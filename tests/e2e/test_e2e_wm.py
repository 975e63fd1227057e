"""The end-to-end suite under a window manager that keeps Alt+Space for its own
window menu: tintbox.exe under Wine on a private X display run by openbox with
its default keys. The program's window-menu items stay in reach through its
context menu: Shift+F10 and the menu key on the canvas, a right click on the
panel's background, with the window menu's letters.

Environment: TINTBOX_E2E_STATE (the Wine state directory) and TINTBOX_EXE.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from desktop import CHANGE_TIMEOUT, DEFAULT_EXE, REPO, Desktop, Program, wait_for
from picture import View
import picture

STATE_DIR = Path(os.environ.get("TINTBOX_E2E_STATE", REPO / "build" / "win32" / "wine-e2e-wm"))
EXE = Path(os.environ.get("TINTBOX_EXE", DEFAULT_EXE))
OTHER_TEXT = "copied by another program"
DEFAULTS = ((250, 250, 250), (170, 170, 170), (90, 90, 90), (220, 220, 220))
LABELS = ("\u8272\uff11", "\u8272\uff12", "\u8272\uff13", "\u80cc\u666f")


class WindowManagerDisplay:
    """A private Xvfb display with openbox on it, started and ended here."""

    def __init__(self, state_dir):
        self.state_dir = Path(state_dir)
        self.xvfb = None
        self.openbox = None
        self.display = None

    def start(self):
        if shutil.which("openbox") is None or shutil.which("Xvfb") is None:
            raise unittest.SkipTest("openbox or Xvfb is not installed (scripts/setup.sh installs them)")
        self.state_dir.mkdir(parents=True, exist_ok=True)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write)
        with os.fdopen(read) as numbers:
            self.display = ":" + numbers.readline().strip()
        env = dict(os.environ, DISPLAY=self.display)
        self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)

        def managed():
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                                  text=True, timeout=30)
            return "window id" in root.stdout
        wait_for(managed, 20, "openbox managing the display")

    def stop(self):
        for process in (self.openbox, self.xvfb):
            if process and process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(timeout=10)


class ManagedDesktop(Desktop):
    """The desktop of a reparenting window manager: a window's place is its
    client area's absolute place, which xwininfo gives (xdotool's geometry
    of a reparented window adds the frame's offset once more)."""

    def window_geometry(self, window):
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                              check=True, timeout=30).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(fields[key].strip()) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                                           "Width", "Height"))


display = WindowManagerDisplay(STATE_DIR)
desktop = ManagedDesktop(STATE_DIR, needed=(EXE,))


def setUpModule():
    display.start()
    # The prefix's programs go to this display, managed by its window manager.
    os.environ["DISPLAY"] = display.display
    os.environ["TINTBOX_USE_DISPLAY"] = "1"
    try:
        desktop.set_up_module()
    except BaseException:
        display.stop()
        raise


def tearDownModule():
    desktop.tear_down_module()
    display.stop()


def colour_lines(colours):
    return "".join("%s\t#%02X%02X%02X\n" % (label, *rgb) for label, rgb in zip(LABELS, colours))


class ContextMenuTest(unittest.TestCase):

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-e2e-wm-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        desktop.offer_clipboard_text(OTHER_TEXT)
        self.program = Program(desktop, self.folder, EXE)
        self.addCleanup(self.program.kill)
        self.program.start()
        self.program.wait_screen(lambda shot: picture.compare(
            lambda x, y: self.program.canvas_pixel(shot, x, y), View()), "the default picture")
        self.assertEqual(desktop.clipboard_text(), OTHER_TEXT)

    def close(self):
        self.assertEqual(self.program.close(), 0, "exit code")

    def on_canvas(self, *keys):
        """F6 takes the focus to the canvas; then the keys."""
        self.program.pointer_to_panel()
        self.program.key("F6")
        time.sleep(0.3)
        self.program.key(*keys)

    def test_alt_space_reaches_the_window_managers_menu_not_the_programs(self):
        # The premise: with openbox's default keys, Alt+Space and O copy nothing.
        self.program.pointer_to_panel()
        self.program.key("alt+space")
        time.sleep(0.5)
        self.program.key("o")
        time.sleep(1)
        self.program.key("Escape", "Escape")
        time.sleep(1)
        self.assertEqual(desktop.clipboard_text(), OTHER_TEXT, "the program's window menu did not open")
        self.assertTrue(self.program.running())
        self.close()

    def test_shift_f10_on_the_canvas_then_o_copies(self):
        self.on_canvas("shift+F10", "o")
        desktop.wait_clipboard(colour_lines(DEFAULTS), "the colours copied through the context menu")
        self.close()

    def test_the_menu_key_on_the_canvas_then_f_and_a_digit_copies_in_that_notation(self):
        self.on_canvas("Menu", "f", "3")
        desktop.wait_clipboard("rgb(250, 250, 250)", "colour 1 copied as rgb()")
        self.close()

    def test_a_right_click_on_the_panel_then_p_pastes(self):
        desktop.offer_clipboard_text("#123456")
        program = self.program

        # Wine notices a new owner of the clipboard only after a moment; until
        # then the paste item is greyed and P does nothing.
        def pasted():
            program.pointer_to_panel()
            desktop.xdotool("click", 3)
            time.sleep(0.5)
            program.key("p")
            time.sleep(0.3)
            program.key("Escape")
            return program.control_pixel(program.shot(), 105) == (0x12, 0x34, 0x56)
        wait_for(pasted, CHANGE_TIMEOUT, "#123456 pasted into colour 1")
        self.close()
        saved = (self.folder / "tintbox.ini").read_text(encoding="ascii")
        self.assertIn("C1= 18, 52, 86", saved.replace("\r\n", "\n").split("\n"))

    def test_shift_f10_on_the_canvas_then_s_opens_the_save_as_dialog(self):
        def named_windows():
            return set(desktop.xdotool("search", "--onlyvisible", "--name", ".", check=False).split())
        before = named_windows()
        self.on_canvas("shift+F10", "s")
        wait_for(lambda: named_windows() - before, CHANGE_TIMEOUT, "the Save As dialog")
        time.sleep(1)
        self.program.key("Escape")
        wait_for(lambda: not (named_windows() - before), CHANGE_TIMEOUT, "the dialog closed")
        self.assertTrue(self.program.running())
        self.close()
        self.assertEqual(sorted(p.name for p in self.folder.iterdir() if p.name != "wine.log"),
                         ["tintbox.exe", "tintbox.ini"], "a cancelled dialog writes nothing")


if __name__ == "__main__":
    unittest.main()
