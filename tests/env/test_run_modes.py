"""make run's script in every order of runs: on a private Xvfb display (no
DISPLAY) and on a real one (DISPLAY set; here another Xvfb started by the test),
each run ended another way, including kills that leave things behind. And make
run itself in a terminal (a pseudo-terminal with an interactive shell), ended by
Ctrl+C there or by closing the terminal, which must save the run's change.
And the ways of calling the script: from another folder with relative paths,
by a shell that must stop when the script is stopped by Ctrl+C, and a second
time on the state folder of a run that goes on.

Every run must put the window on the display it was meant for, managed by the
window manager on a real display and unmanaged (override-redirect) on the
private one, whatever the run before it did; a run ended by closing the window
or by a signal it can handle leaves no display and no record of one behind.

Environment: TINTBOX_EXE (the program) and TINTBOX_RUN_TEST_STATE (the state
folder of the runs, default build/win32/wine-run-test).
"""

import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
from desktop import CANVAS_CLEAR, WINDOW_PATTERN, PanelLayout, Program, Shot, wait_for  # noqa: E402

RUN = REPO / "scripts" / "run.sh"
EXE = Path(os.environ.get("TINTBOX_EXE", REPO / "build" / "win32" / "tintbox.exe"))
STATE = Path(os.environ.get("TINTBOX_RUN_TEST_STATE", REPO / "build" / "win32" / "wine-run-test"))
# A refused run only has to take its lock and give up; this only bounds one that
# was not refused and goes on.
REFUSAL_LIMIT = 120
# A run is waited for as long as it goes on: making a prefix anew on a loaded
# machine may take minutes. This only bounds a run that hangs.
HANG_LIMIT = 900

PRIVATE, REAL = "private", "real"
PROMPT = "terminal> "

# One sequence of runs sharing one prefix: each switches the mode of the one
# before, after every kind of ending. (mode, how the run ends)
STEPS = [
    (PRIVATE, "close"),
    (REAL, "kill"),       # SIGKILL of the script alone: nothing is cleaned up
    (PRIVATE, "term"),
    (REAL, "hup"),        # the terminal closed: SIGHUP to the whole group
    (PRIVATE, "kill"),    # leaves its Xvfb and its record of it behind
    (REAL, "int"),        # Ctrl+C: SIGINT to the whole group
    (PRIVATE, "close"),
    (REAL, "close"),
    (PRIVATE, "int"),
    (PRIVATE, "hup"),
]


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    try:
        return Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def default_sigint():
    """Run in a child before it starts: Ctrl+C ends it, as it would a command
    typed in a terminal, even where the tests themselves were started with
    SIGINT ignored (in the background of a shell without job control)."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def x_tool(display, *args):
    return subprocess.run(list(args), env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True, timeout=30)


def find_window(display):
    out = x_tool(display, "xdotool", "search", "--onlyvisible", "--name", WINDOW_PATTERN)
    ids = out.stdout.split()
    return ids[0] if out.returncode == 0 and ids else None


def override_redirect(display, window):
    info = x_tool(display, "xwininfo", "-id", window).stdout
    state = re.search(r"Override Redirect State:\s*(\w+)", info)
    assert state, info
    return state.group(1) == "yes"


def wait_while_running(test, who, process, output, condition, what):
    """Polls condition() until it gives something true, for as long as the
    process goes on; one that ends first fails the test at once, showing the
    file output, where the process writes."""
    def check():
        value = condition()
        if not value and process.poll() is not None:
            test.fail(f"{who} ended with {process.returncode} before {what}:\n" + output.read_text())
        return value
    return wait_for(check, HANG_LIMIT, what)


class ScriptRun(unittest.TestCase):
    """One run of the script at a time, in self.run_process, its output in
    self.output, the program copied into a folder of the test's own."""

    def setUp(self):
        if not EXE.exists():
            self.skipTest(f"{EXE} is not built")
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-run-"))
        shutil.copy2(EXE, self.folder / "tintbox.exe")
        self.run_process = None
        self.runs_started = 0

    def tearDown(self):
        if self.run_process and self.run_process.poll() is None:
            os.killpg(self.run_process.pid, signal.SIGKILL)
            self.run_process.wait()
        subprocess.run([str(REPO / "scripts" / "wine_env.sh"), "stop", str(STATE)], timeout=HANG_LIMIT)
        shutil.rmtree(self.folder, ignore_errors=True)

    def run_env(self, mode):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY")}
        env.update(TINTBOX_RUN_STATE=str(STATE), TINTBOX_EXE=str(self.folder / "tintbox.exe"))
        if mode == REAL:
            env["DISPLAY"] = self.real_display
        return env

    def start_process(self, command, env, cwd=None):
        # A file of its own for each run: processes of a killed run may still
        # write to theirs.
        self.runs_started += 1
        self.output = self.folder / f"run-{self.runs_started}.out"
        with open(self.output, "wb") as out:
            self.run_process = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                                stderr=subprocess.STDOUT, start_new_session=True,
                                                preexec_fn=default_sigint)

    def private_display_announced(self):
        """The private display the run names, once it has said how to look and how to stop."""
        text = self.output.read_text()
        if "Ctrl+C" not in text:
            return None
        display = re.search(r"private Xvfb display (:\d+)", text)
        self.assertIsNotNone(display, text)
        self.assertIn(f"import -display {display.group(1)} -window root", text)
        return display.group(1)

    def wait_during_run(self, condition, what):
        return wait_while_running(self, "the run", self.run_process, self.output, condition, what)

    def close_window(self, display):
        window = find_window(display)
        x_tool(display, "xdotool", "windowfocus", window)
        x_tool(display, "xdotool", "mousemove", "--window", window, "600", "500")
        x_tool(display, "xdotool", "key", "alt+F4")


class RunModes(ScriptRun):
    def setUp(self):
        super().setUp()
        # The "real" display: an Xvfb of the test's own.
        read_end, write_end = os.pipe()
        self.real_xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.real_display = ":" + f.readline().strip()

    def tearDown(self):
        super().tearDown()
        self.real_xvfb.terminate()
        self.real_xvfb.wait()

    def start_run(self, mode):
        self.start_process([str(RUN)], self.run_env(mode))

    def end_run(self, ending, display):
        """Ends the run; one ended by a signal ends by that same signal, as its
        caller sees it (a shell sees 128 + the signal's number)."""
        pid = self.run_process.pid
        if ending == "close":
            self.close_window(display)
            expected = 0
        elif ending == "kill":
            os.kill(pid, signal.SIGKILL)
            expected = -signal.SIGKILL
        elif ending == "term":
            os.kill(pid, signal.SIGTERM)
            expected = -signal.SIGTERM
        elif ending == "hup":
            os.killpg(pid, signal.SIGHUP)
            expected = -signal.SIGHUP
        else:
            os.killpg(pid, signal.SIGINT)
            expected = -signal.SIGINT
        self.assertEqual(self.run_process.wait(timeout=HANG_LIMIT), expected, self.output.read_text())

    def check_second_run_refused(self, mode, display):
        """A second run on the same state folder is refused with a message and
        leaves the first one running, on its display."""
        output = self.folder / "second-run.out"
        with open(output, "wb") as out:
            second = subprocess.Popen([str(RUN)], env=self.run_env(mode), stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=subprocess.STDOUT, start_new_session=True)
        try:
            # A second run that is let through ends the first one's wineserver.
            wait_for(lambda: second.poll() is not None or self.run_process.poll() is not None, REFUSAL_LIMIT,
                     "the second run's end")
            self.assertIsNone(self.run_process.poll(), "the first run ended:\n" + output.read_text())
            self.assertEqual(second.returncode, 1, output.read_text())
        finally:
            if second.poll() is None:
                os.killpg(second.pid, signal.SIGKILL)
                second.wait()
        self.assertIn(f"another run uses the state folder {STATE}", output.read_text())
        self.assertIsNotNone(find_window(display), "the first run's window went")

    def check_step(self, mode, ending):
        """Checks one run from its start to its end."""
        if mode == PRIVATE:
            display = self.wait_during_run(self.private_display_announced, "the private display's announcement")
        else:
            display = self.real_display
        window = self.wait_during_run(lambda: find_window(display), f"the window on the {mode} display")
        self.assertEqual(override_redirect(display, window), mode == PRIVATE,
                         "unmanaged on the private display, managed on a real one")
        xvfb_pid = int((STATE / "xvfb.pid").read_text()) if mode == PRIVATE else None
        # The earlier run's display, and its private Xvfb (None for the real one).
        (earlier_display, earlier_xvfb), self.earlier_display = self.earlier_display or (None, None), (display, xvfb_pid)
        # Once that Xvfb has gone, its number may be another test's display.
        if earlier_display and earlier_display != display and (earlier_xvfb is None or alive(earlier_xvfb)):
            self.assertIsNone(find_window(earlier_display), "the earlier run's window is still shown")
        if self.stale_xvfb:
            stale, self.stale_xvfb = self.stale_xvfb, None
            self.assertFalse(alive(stale), "the Xvfb of the killed run still runs")
        self.check_second_run_refused(mode, display)
        if xvfb_pid:
            self.assertTrue(alive(xvfb_pid), "the first run's Xvfb was stopped")

        self.end_run(ending, display)
        if ending == "kill":
            self.stale_xvfb = xvfb_pid
        else:
            # The display must outlive the program on it, which would otherwise
            # report the broken connection on its way out.
            self.assertNotIn("X connection", self.output.read_text(), "the display went before the program")
            self.assertFalse((STATE / "display").exists(), "the display record is left behind")
            self.assertFalse((STATE / "xvfb.pid").exists(), "the Xvfb record is left behind")
            if xvfb_pid:
                self.assertFalse(alive(xvfb_pid), "the private Xvfb still runs")
            else:
                self.assertIsNone(find_window(display), "the window is still shown")

    def abandon_run(self):
        """Ends a run that a failed check left running."""
        if self.run_process.poll() is None:
            os.killpg(self.run_process.pid, signal.SIGKILL)
            self.run_process.wait()

    def test_each_run_gets_its_display_and_window_manager_setting(self):
        self.earlier_display = None   # where the run before showed its window: (display, its private Xvfb)
        self.stale_xvfb = None        # a private Xvfb left by a killed run
        for number, (mode, ending) in enumerate(STEPS, 1):
            with self.subTest(step=number, mode=mode, ending=ending):
                self.start_run(mode)
                try:
                    self.check_step(mode, ending)
                finally:
                    self.abandon_run()


class Callers(ScriptRun):
    """The script called with relative TINTBOX_EXE and TINTBOX_RUN_STATE from
    another folder, by a shell that goes on after it unless Ctrl+C stopped it."""

    # (how it is called, as typed in the folder, and how the run ends)
    CALLS = [
        ("the script from another folder", '"$RUN"', "ctrl+c"),
        ("make -C", 'make -C "$REPO" run TINTBOX_EXE=tintbox.exe TINTBOX_RUN_STATE=state', "close"),
    ]

    def setUp(self):
        super().setUp()
        # The state folder, relative to the caller's folder: the runs' own one.
        STATE.mkdir(parents=True, exist_ok=True)
        (self.folder / "state").symlink_to(STATE)
        self.misplaced = [REPO / "state", REPO / "tintbox.ini"]
        self.assertFalse(any(path.exists() for path in self.misplaced))

    def check_call(self, typed, ending):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY", "MAKEFLAGS", "MAKELEVEL", "MFLAGS")}
        env.update(TINTBOX_EXE="tintbox.exe", TINTBOX_RUN_STATE="state", RUN=str(RUN), REPO=str(REPO))
        # bash sets PWD to the folder it starts in, as a terminal's shell has it.
        self.start_process(["bash", "-c", typed + '; echo "the caller went on after $?"'], env, cwd=self.folder)
        display = self.wait_during_run(self.private_display_announced, "the private display's announcement")
        self.wait_during_run(lambda: find_window(display), "the window")
        self.assertEqual((STATE / "display").read_text().strip(), display.lstrip(":"))
        if ending == "ctrl+c":
            os.killpg(self.run_process.pid, signal.SIGINT)
            self.assertEqual(self.run_process.wait(timeout=HANG_LIMIT), -signal.SIGINT, self.output.read_text())
            self.assertNotIn("the caller went on", self.output.read_text())
        else:
            self.close_window(display)
            self.assertEqual(self.run_process.wait(timeout=HANG_LIMIT), 0, self.output.read_text())
            self.assertIn("the caller went on after 0", self.output.read_text())
        self.assertFalse((STATE / "display").exists(), "the display record is left behind")
        # The program that ran is the copy in the caller's folder: it saved its settings beside itself.
        self.assertTrue((self.folder / "tintbox.ini").exists(), self.output.read_text())
        for path in self.misplaced:
            self.assertFalse(path.exists(), f"{path} was made")

    def test_relative_paths_and_the_callers_signal(self):
        for how, typed, ending in self.CALLS:
            with self.subTest(how, ending=ending):
                try:
                    self.check_call(typed, ending)
                finally:
                    if self.run_process.poll() is None:
                        os.killpg(self.run_process.pid, signal.SIGKILL)
                        self.run_process.wait()
                    (self.folder / "tintbox.ini").unlink(missing_ok=True)


class TerminalEndings(unittest.TestCase):
    """make run typed into an interactive shell in a terminal, on the private
    display. Ctrl+C in the terminal and the terminal's hang-up ask the program
    to close as its close box would, so the change made during the run is saved."""

    def setUp(self):
        if not EXE.exists():
            self.skipTest(f"{EXE} is not built")
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-terminal-"))
        shutil.copy2(EXE, self.folder / "tintbox.exe")
        self.ini = self.folder / "tintbox.ini"
        self.shell = self.terminal = None

    def tearDown(self):
        self.close_terminal()
        if self.shell:
            try:
                os.kill(self.shell, signal.SIGKILL)
                os.waitpid(self.shell, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        subprocess.run([str(REPO / "scripts" / "wine_env.sh"), "stop", str(STATE)], timeout=HANG_LIMIT)
        shutil.rmtree(self.folder, ignore_errors=True)

    def open_terminal(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY", "MAKEFLAGS", "MAKELEVEL", "MFLAGS")}
        env.update(TINTBOX_RUN_STATE=str(STATE), TINTBOX_EXE=str(self.folder / "tintbox.exe"), TERM="dumb", PS1=PROMPT,
                   HISTFILE="/dev/null")
        pid, terminal = pty.fork()
        if pid == 0:
            os.chdir(REPO)
            os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
        self.shell, self.terminal, self.seen = pid, terminal, b""

    def close_terminal(self):
        if self.terminal is not None:
            os.close(self.terminal)
            self.terminal = None

    def screen(self):
        """What the terminal showed so far."""
        while self.terminal is not None and select.select([self.terminal], [], [], 0)[0]:
            try:
                chunk = os.read(self.terminal, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.seen += chunk
        return self.seen.decode("utf-8", "replace")

    def wait_on_screen(self, condition, what):
        """Waits until condition(the terminal's text) holds; fails at once
        should make run end before that, which brings the prompt back."""
        def check():
            text = self.screen()
            value = condition(text)
            if not value and text.count(PROMPT) > 1:
                self.fail(f"make run ended before {what}:\n{text}")
            return value
        return wait_for(check, HANG_LIMIT, what)

    def pick_white_background(self, display):
        """Picks the white of the cube's nearest corner into the background
        slot (three right clicks move the pick target from colour 1 on to it)
        and waits until the panel's swatch frame shows it."""
        window = wait_for(lambda: find_window(display), HANG_LIMIT, "the window")
        fields = dict(line.split("=", 1) for line in
                      x_tool(display, "xdotool", "getwindowgeometry", "--shell", window).stdout.split())
        geometry = tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

        def shot():
            return Shot(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                                       env={**os.environ, "DISPLAY": display}, capture_output=True,
                                       timeout=60).stdout)
        first = []
        x, y = wait_for(lambda: first.append(shot()) or Program._find_canvas(first[-1], geometry), HANG_LIMIT,
                        "the canvas")
        panel, panel_width = Program.panel_place((x, y), geometry)
        fx, fy = PanelLayout.measure(first[-1], panel, panel_width, CANVAS_CLEAR).point(101)
        for _ in range(3):
            x_tool(display, "xdotool", "mousemove", str(x + 20), str(y + 20), "click", "3")
        x_tool(display, "xdotool", "mousemove", str(x + 240), str(y + 256), "click", "1")
        wait_for(lambda: shot().pixel(panel[0] + fx, panel[1] + fy) == (255, 255, 255), HANG_LIMIT,
                 "the white background in the panel's swatch frame")

    def check_ending(self, ending):
        self.open_terminal()
        os.write(self.terminal, b"make run\n")
        display = self.wait_on_screen(lambda text: re.search(r"private Xvfb display (:\d+).*\n.*\n.*Ctrl\+C", text),
                                      "the private display's announcement").group(1)
        self.pick_white_background(display)
        if ending == "ctrl+c":
            os.write(self.terminal, b"\x03")
        else:
            self.close_terminal()
        wait_for(lambda: not (STATE / "display").exists(), HANG_LIMIT, "the end of the run's cleaning up")
        text = self.ini.read_bytes().decode("ascii") if self.ini.exists() else "no settings file"
        self.assertIn("C0=255,255,255\r\nC1=250,250,250\r\n", text)
        self.assertIn("M1=0\r\n", text)
        if ending == "ctrl+c":
            text = wait_for(lambda: self.screen().count(PROMPT) > 1 and self.screen(), HANG_LIMIT,
                            "the shell's prompt after the run")
            self.assertNotIn("X connection", text, "the display went before the program")
            os.write(self.terminal, b"exit\n")
        os.waitpid(self.shell, 0)
        self.shell = None
        self.close_terminal()

    def test_ctrl_c_and_the_hang_up_save_the_change(self):
        for ending in ("ctrl+c", "hang-up"):
            with self.subTest(ending):
                try:
                    self.check_ending(ending)
                finally:
                    self.ini.unlink(missing_ok=True)


if __name__ == "__main__":
    unittest.main()
