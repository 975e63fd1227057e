"""Drives tintbox.exe from outside, the way a person at the screen would.

A private Xvfb display and Wine prefix come from scripts/wine_env.sh; the
program runs as a child process in a folder of its own; the pointer and the
keyboard go through the X server (xdotool); what the program shows is read back
from screenshots of the root window (ImageMagick's import, as binary PPM), and
what it copies from the desktop's clipboard (xclip). Nothing here talks to the
program by any other way.

Run as a script it writes a cropped screenshot of the main window:
    python3 tests/e2e/desktop.py screenshot OUT.png STATE_DIR EXE
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import geometry  # noqa: E402

REPO = Path(__file__).resolve().parents[2]
WINE_ENV = REPO / "scripts" / "wine_env.sh"
DEFAULT_EXE = REPO / "build" / "win32" / "tintbox.exe"


def project_version():
    """The version of project() in CMakeLists.txt, which the build hands the
    tests as TINTBOX_VERSION; read from there when run by hand."""
    if os.environ.get("TINTBOX_VERSION"):
        return os.environ["TINTBOX_VERSION"]
    return re.search(r"project\(tintbox VERSION ([0-9.]+)", (REPO / "CMakeLists.txt").read_text()).group(1)


WINDOW_NAME = f"Tintbox(ver{project_version()})"
# The main window's name as a pattern of xdotool's search.
WINDOW_PATTERN = "^" + re.escape(WINDOW_NAME)

CANVAS_CLEAR = (220, 220, 220)
# Places on the canvas at 100 % where the seven visible corners can be read in
# every mode: inside the dots of the centre, upper-left, upper-right, bottom and
# top corners, by orientation slot, off the lines of the rotate-mode guide figure.
VERTEX_PROBES = {slot: (x + dx, y + dy) for slot, (x, y), (dx, dy) in (
    (7, geometry.CUBE_CENTRE, (6, 4)),
    (6, geometry.UPPER_LEFT_VERTEX, (8, 0)),
    (5, geometry.UPPER_RIGHT_VERTEX, (-8, 0)),
    (4, geometry.BOTTOM_VERTEX, (4, -6)),
    (2, geometry.TOP_VERTEX, (2, 6)))}
# The orientation after one quarter turn of the start.
TURNED = (1, 4, 5, 0, 3, 7, 2, 6)
# Lengths at 100 %; at another display scale the program draws each of them
# times the scale (scaled_length).
CANVAS_MARGIN = geometry.CANVAS_ORIGIN  # the canvas sits at (8, 8) of the main window's client area
CANVAS_SIZE = geometry.CANVAS_SIZE
PANEL_X = geometry.PANEL_LEFT           # the panel sits at (520, 8) of the client area
PANEL_UNITS_WIDTH = geometry.PANEL_UNITS_WIDTH

# The DPI of the prefix, which scripts/wine_env.sh sets from the same variable.
BASE_DPI = 96
PREFIX_DPI = int(os.environ.get("TINTBOX_WINE_DPI") or BASE_DPI)

# Timeouts in seconds. They only bound waiting for something that is polled
# for; nothing sleeps for a fixed time to let the program catch up.
START_TIMEOUT = 90
CHANGE_TIMEOUT = 30
EXIT_TIMEOUT = 30
POLL_INTERVAL = 0.05


class DesktopError(AssertionError):
    """The program did not show or do what was waited for."""


def wait_for(condition, timeout, what):
    """Polls condition() until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DesktopError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


class Shot:
    """One screenshot of the whole screen, with pixels as (R, G, B) tuples."""

    def __init__(self, ppm):
        header = []
        pos = 0
        while len(header) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            header.append(ppm[pos:end])
            pos = end
        if header[0] != b"P6" or header[3] != b"255":
            raise DesktopError(f"unexpected screenshot format {header}")
        self.width, self.height = int(header[1]), int(header[2])
        self.data = ppm[pos + 1:]

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


class Desktop:
    """The private display and Wine prefix of one state directory.

    A test module whose tests share one desktop makes it at import and hands
    its start and stop to unittest:
        desktop = Desktop(STATE_DIR, needed=(EXE,))
        setUpModule, tearDownModule = desktop.set_up_module, desktop.tear_down_module
    """

    def __init__(self, state_dir, needed=()):
        self.state_dir = Path(state_dir)
        self.needed = tuple(Path(path) for path in needed)
        self.env = None
        self.started = False

    def set_up_module(self):
        """Starts the desktop; skips the module's tests where a file they need is not built."""
        for path in self.needed:
            if not path.exists():
                raise unittest.SkipTest(f"{path} is not built")
        self.start()
        self.started = True

    def tear_down_module(self):
        if self.started:
            self.stop()
            self.started = False

    def start(self):
        subprocess.run([str(WINE_ENV), "start", str(self.state_dir)], check=True,
                       stdout=subprocess.DEVNULL, timeout=600)
        lines = subprocess.run([str(WINE_ENV), "env", str(self.state_dir)], check=True,
                               capture_output=True, text=True, timeout=60).stdout.splitlines()
        self.env = dict(os.environ)
        self.env.update(line.split("=", 1) for line in lines if "=" in line)

    def stop(self):
        subprocess.run([str(WINE_ENV), "stop", str(self.state_dir)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                                capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise DesktopError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def clipboard_text(self):
        """The desktop's clipboard as text, or None while nothing offers it."""
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True, timeout=30)
        return result.stdout.decode("utf-8") if result.returncode == 0 else None

    def wait_clipboard(self, text, what):
        """Waits until the desktop's clipboard holds text."""
        seen = [None]

        def copied():
            seen[0] = self.clipboard_text()
            return seen[0] == text
        try:
            wait_for(copied, CHANGE_TIMEOUT, what)
        except DesktopError as error:
            raise DesktopError(f"{error}: the clipboard holds {seen[0]!r}") from None

    def offer_clipboard_text(self, text):
        """Makes xclip the owner of the desktop's clipboard, offering text as
        UTF-8. xclip serves it from the background until another program takes
        the clipboard."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode("utf-8"), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                             check=True, capture_output=True, timeout=60).stdout
        return Shot(ppm)

    def save_png(self, path, x, y, width, height):
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                        "+repage", f"png:{path}"], env=self.env, check=True, timeout=60)

    def find_window(self):
        out = self.xdotool("search", "--onlyvisible", "--name", WINDOW_PATTERN, check=False)
        ids = out.split()
        return ids[0] if ids else None

    def window_geometry(self, window):
        fields = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            fields[key] = value
        return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def scaled_length(length, dpi):
    """A length of the 100 % picture at dpi, as the program rounds it: half away from zero."""
    value = length * dpi / BASE_DPI
    return int(value + 0.5) if value > 0 else int(value - 0.5)


def mul_div(value, numerator, denominator):
    """MulDiv of non-negative values: the product divided, rounded half up."""
    return (2 * value * numerator + denominator) // (2 * denominator)


# Rectangles of the panel's controls in dialog units: x, y, width, height.
CONTROL_UNITS = {
    100: (65, 8, 28, 112),   # granularity box (the height includes the open list)
    105: (40, 48, 36, 16),   # colour swatch 1
    106: (40, 64, 36, 16),   # colour swatch 2
    107: (40, 80, 36, 16),   # colour swatch 3
    101: (24, 32, 68, 16),   # swatch frame, top bar
    102: (24, 48, 16, 48),   # swatch frame, left bar
    103: (76, 48, 16, 48),   # swatch frame, right bar
    104: (24, 96, 68, 16),   # swatch frame, bottom bar
    111: (24, 120, 24, 16),  # pick target colour 1
    112: (24, 140, 24, 16),  # pick target colour 2
    113: (24, 160, 24, 16),  # pick target colour 3
    110: (24, 180, 24, 16),  # pick target background
    121: (52, 120, 40, 16),  # hex text colour 1
    122: (52, 140, 40, 16),  # hex text colour 2
    123: (52, 160, 40, 16),  # hex text colour 3
    120: (52, 180, 40, 16),  # hex text background
    130: (24, 200, 68, 16),  # rotate button
    141: (36, 232, 45, 10),  # horizontal cut
    142: (36, 244, 45, 10),  # vertical cut
    143: (36, 256, 45, 10),  # vertex cut
    150: (36, 272, 20, 16),  # level text
    151: (56, 272, 24, 16),  # level spin
    152: (36, 288, 44, 16),  # CLEAR
    160: (24, 324, 43, 10),  # brightness check box
    161: (0, 1, 16, 339),    # cut slider (stretched to 512 pixels at run time)
}


class PanelLayout:
    """Pixel rectangles of the panel's controls, relative to the panel's origin.

    Dialog units become pixels with the base units of the panel's font, which
    the layout finds from what the screen shows: the horizontal unit from the
    panel's width (102 units), the vertical unit from the swatch frame, which
    spans dialog rows 32 to 112 in the background colour.
    """

    def __init__(self, base_x, base_y):
        self.base_x, self.base_y = base_x, base_y

    @staticmethod
    def measure(shot, panel_origin, panel_width, frame_colour):
        px, py = panel_origin
        base_x = next((b for b in range(4, 40) if mul_div(PANEL_UNITS_WIDTH, b, 4) == panel_width), None)
        if base_x is None:
            raise DesktopError(f"no horizontal dialog unit gives a panel {panel_width} pixels wide")
        column = px + mul_div(30, base_x, 4)
        rows = [y for y in range(py, py + 400) if shot.pixel(column, y) == frame_colour]
        if not rows:
            raise DesktopError("swatch frame not found in the panel")
        top, bottom = rows[0] - py, rows[-1] + 1 - py
        for base_y in range(8, 60):
            if mul_div(32, base_y, 8) == top and mul_div(112, base_y, 8) == bottom:
                return PanelLayout(base_x, base_y)
        raise DesktopError(f"swatch frame rows {top}..{bottom} fit no vertical dialog unit")

    def rect(self, control):
        x, y, w, h = CONTROL_UNITS[control]
        left, top = mul_div(x, self.base_x, 4), mul_div(y, self.base_y, 8)
        right, bottom = mul_div(x + w, self.base_x, 4), mul_div(y + h, self.base_y, 8)
        if control == 161:
            top, bottom = 0, CANVAS_SIZE
        return left, top, right, bottom

    def point(self, control, fx=0.5, fy=0.5):
        """A point inside a control, at fractions fx, fy of its width and height."""
        left, top, right, bottom = self.rect(control)
        return left + int((right - left) * fx), top + int((bottom - top) * fy)


_layout_cache = {}


class Program:
    """One run of tintbox.exe in its own folder."""

    def __init__(self, desktop, folder, exe=DEFAULT_EXE, name="tintbox.exe", dpi=PREFIX_DPI):
        self.desktop = desktop
        # Points on the canvas are given at 100 % and placed at this DPI.
        self.dpi = dpi
        self.canvas_size = scaled_length(CANVAS_SIZE, dpi)
        self.folder = Path(folder)
        self.exe = self.folder / name
        if not self.exe.exists():
            self.folder.mkdir(parents=True, exist_ok=True)
            shutil.copy2(exe, self.exe)
        self.ini = self.folder / (Path(name).stem + ".ini")
        self.process = None
        self.window = None

    # Start and close.

    def start(self, frame_colour=CANVAS_CLEAR, timeout=START_TIMEOUT):
        """Starts the program and waits until its first frame is on the screen.

        frame_colour is the background colour the panel's swatch frame shows,
        used the first time the panel layout is measured."""
        self.log = open(self.folder / "wine.log", "wb")
        self.process = subprocess.Popen([str(WINE_ENV), "run", str(self.desktop.state_dir), str(self.exe)],
                                        env=self.desktop.env, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

        def located():
            if self.process.poll() is not None:
                raise DesktopError(f"the program ended with code {self.process.returncode} before showing")
            window = self.desktop.find_window()
            if window is None:
                return None
            geometry = self.desktop.window_geometry(window)
            shot = self.desktop.screenshot()
            canvas = self._find_canvas(shot, geometry, self.dpi)
            return (window, geometry, canvas, shot) if canvas else None

        self.window, self.geometry, self.canvas_origin, shot = wait_for(located, timeout, "the main window")
        self.panel_origin, self.panel_width = self.panel_place(self.canvas_origin, self.geometry, self.dpi)
        if "layout" not in _layout_cache and frame_colour is not None:
            _layout_cache["layout"] = PanelLayout.measure(shot, self.panel_origin, self.panel_width, frame_colour)
        # The pointer starts away from the canvas, so that every move over it is seen.
        self.pointer_to_panel()
        return shot

    @staticmethod
    def panel_place(canvas_origin, geometry, dpi=BASE_DPI):
        """The panel's screen origin and its width, from the canvas's origin and
        the main window's geometry."""
        wx, _, ww, _ = geometry
        margin, panel_x = scaled_length(CANVAS_MARGIN, dpi), scaled_length(PANEL_X, dpi)
        border = canvas_origin[0] - margin - wx
        return (canvas_origin[0] - margin + panel_x, canvas_origin[1]), ww - 2 * border - panel_x - margin

    @staticmethod
    def _find_canvas(shot, geometry, dpi=BASE_DPI):
        """The screen position of the canvas's top-left pixel: the corner of a
        square of the clear colour, as wide as the canvas at dpi, near the
        window's top-left corner, the only place of the window where a square
        of that colour begins."""
        wx, wy, _, _ = geometry
        size = scaled_length(CANVAS_SIZE, dpi)
        for y in range(wy, wy + scaled_length(80, dpi)):
            for x in range(wx, wx + scaled_length(40, dpi)):
                if (shot.pixel(x, y) == CANVAS_CLEAR and shot.pixel(x - 1, y) != CANVAS_CLEAR
                        and shot.pixel(x, y - 1) != CANVAS_CLEAR
                        and shot.pixel(x + size - 1, y) == CANVAS_CLEAR
                        and shot.pixel(x, y + size - 1) == CANVAS_CLEAR
                        and shot.pixel(x + size, y) != CANVAS_CLEAR
                        and shot.pixel(x, y + size) != CANVAS_CLEAR):
                    return x, y
        return None

    def close(self):
        """Closes the main window with Alt+F4 and returns the exit code."""
        self.pointer_to_panel()
        self.desktop.xdotool("key", "alt+F4")
        return self.wait_exit()

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise DesktopError(f"the program did not end within {timeout} s of closing")
        self.log.close()
        return code

    def kill(self):
        if self.process and self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(timeout=30)
        if getattr(self, "log", None):
            self.log.close()

    def running(self):
        return self.process is not None and self.process.poll() is None

    # Pointer and keyboard.

    def canvas_to_screen(self, x, y):
        """The screen place of the canvas point (x, y) of the 100 % picture."""
        return (self.canvas_origin[0] + scaled_length(x, self.dpi),
                self.canvas_origin[1] + scaled_length(y, self.dpi))

    def panel_to_screen(self, x, y):
        return self.panel_origin[0] + x, self.panel_origin[1] + y

    def move_canvas(self, x, y):
        self.desktop.xdotool("mousemove", *self.canvas_to_screen(x, y))

    def click_canvas(self, x, y, button=1):
        self.move_canvas(x, y)
        self.desktop.xdotool("click", button)

    @property
    def layout(self):
        if "layout" not in _layout_cache:
            raise DesktopError("the panel layout was never measured on a panel with a known background")
        return _layout_cache["layout"]

    def pointer_to_panel(self):
        """Moves the pointer onto an empty spot of the panel, right of the
        controls and off the canvas."""
        self.desktop.xdotool("mousemove", *self.panel_to_screen(self.panel_width - 6, 500))

    def click_control(self, control, fx=0.5, fy=0.5):
        self.desktop.xdotool("mousemove", *self.panel_to_screen(*self.layout.point(control, fx, fy)))
        self.desktop.xdotool("click", 1)

    def click_panel(self, x, y):
        self.desktop.xdotool("mousemove", *self.panel_to_screen(x, y))
        self.desktop.xdotool("click", 1)

    def key(self, *keys):
        self.desktop.xdotool("key", "--delay", 30, *keys)

    def drag_panel(self, start, end):
        self.desktop.xdotool("mousemove", *self.panel_to_screen(*start))
        self.desktop.xdotool("mousedown", 1)
        sx, sy = start
        ex, ey = end
        for i in range(1, 9):
            self.desktop.xdotool("mousemove", *self.panel_to_screen(sx + (ex - sx) * i // 8, sy + (ey - sy) * i // 8))
        self.desktop.xdotool("mouseup", 1)

    # Reading the screen.

    def shot(self):
        return self.desktop.screenshot()

    def canvas_pixel(self, shot, x, y):
        return shot.pixel(*self.canvas_to_screen(x, y))

    def panel_pixel(self, shot, x, y):
        return shot.pixel(*self.panel_to_screen(x, y))

    def slider_thumb(self):
        """The centre of the cut slider's thumb, relative to the panel: the run
        of white rows in the column right of the slider's channel."""
        shot = self.shot()
        left, _, right, _ = self.layout.rect(161)
        x = left + (right - left) * 6 // 10
        rows = [y for y in range(0, CANVAS_SIZE) if self.panel_pixel(shot, x, y) == (255, 255, 255)]
        if not rows:
            raise DesktopError("slider thumb not found")
        return x, (rows[0] + rows[-1]) // 2

    def control_pixel(self, shot, control, fx=0.5, fy=0.5):
        return self.panel_pixel(shot, *self.layout.point(control, fx, fy))

    def wait_screen(self, check, what, timeout=CHANGE_TIMEOUT):
        """Polls screenshots until check(shot) returns None (no complaint).

        check returns None when the screen shows what it should, or a text
        saying what differs; the last complaint is part of the failure."""
        last = ["nothing compared", None]

        def matched():
            shot = self.shot()
            complaint = check(shot)
            if complaint is None:
                return shot
            last[:] = [complaint, shot]
            return None

        try:
            return wait_for(matched, timeout, what)
        except DesktopError as error:
            saved = self.save_failure(last[1])
            raise DesktopError(f"{error}: {last[0]} (screen saved as {saved})") from None

    def save_failure(self, shot):
        """Keeps the screen of a failed wait for a look afterwards, as a PPM file."""
        if shot is None:
            return None
        folder = self.desktop.state_dir / "failures"
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / time.strftime("%Y%m%d-%H%M%S.ppm")
        path.write_bytes(b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.data)
        return path

    def window_rect(self):
        return self.geometry


def write_screenshot(out, state_dir, exe):
    """Starts the program in a fresh folder and saves its main window as a PNG."""
    desktop = Desktop(state_dir)
    desktop.start()
    folder = tempfile.mkdtemp(prefix="tintbox-shot-")
    program = Program(desktop, folder, exe)
    try:
        program.start()
        program.pointer_to_panel()
        x, y, w, h = program.geometry
        desktop.save_png(Path(out).resolve(), x, y, w, h)
        code = program.close()
        if code != 0:
            raise DesktopError(f"exit code {code}")
    finally:
        program.kill()
        desktop.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] != "screenshot":
        sys.exit(__doc__)
    write_screenshot(sys.argv[2], sys.argv[3], sys.argv[4])
