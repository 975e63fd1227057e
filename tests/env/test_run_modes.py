"""make run's script in every order of runs: on a private Xvfb display (no
DISPLAY) and on a real one (DISPLAY set; here another Xvfb started by the test),
each run ended another way, including kills that leave things behind.

Every run must put the window on the display it was meant for, managed by the
window manager on a real display and unmanaged (override-redirect) on the
private one, whatever the run before it did; a run ended by closing the window
or by a signal it can handle leaves no display and no record of one behind.

Environment: TINTBOX_EXE (the program) and TINTBOX_RUN_TEST_STATE (the state
folder of the runs, default build/win32/wine-run-test).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
from desktop import wait_for  # noqa: E402

RUN = REPO / "scripts" / "run.sh"
EXE = Path(os.environ.get("TINTBOX_EXE", REPO / "build" / "win32" / "tintbox.exe"))
STATE = Path(os.environ.get("TINTBOX_RUN_TEST_STATE", REPO / "build" / "win32" / "wine-run-test"))
WINDOW_NAME = r"^Tintbox\(ver1\.1\)"
TIMEOUT = 120

PRIVATE, REAL = "private", "real"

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


def x_tool(display, *args):
    return subprocess.run(list(args), env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True, timeout=30)


def find_window(display):
    out = x_tool(display, "xdotool", "search", "--onlyvisible", "--name", WINDOW_NAME)
    ids = out.stdout.split()
    return ids[0] if out.returncode == 0 and ids else None


def override_redirect(display, window):
    info = x_tool(display, "xwininfo", "-id", window).stdout
    state = re.search(r"Override Redirect State:\s*(\w+)", info)
    assert state, info
    return state.group(1) == "yes"


class RunModes(unittest.TestCase):
    def setUp(self):
        if not EXE.exists():
            self.skipTest(f"{EXE} is not built")
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-run-"))
        shutil.copy2(EXE, self.folder / "tintbox.exe")
        # The "real" display: an Xvfb of the test's own.
        read_end, write_end = os.pipe()
        self.real_xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.real_display = ":" + f.readline().strip()
        self.run_process = None
        self.runs_started = 0

    def tearDown(self):
        if self.run_process and self.run_process.poll() is None:
            os.killpg(self.run_process.pid, signal.SIGKILL)
            self.run_process.wait()
        subprocess.run([str(REPO / "scripts" / "wine_env.sh"), "stop", str(STATE)], timeout=TIMEOUT)
        self.real_xvfb.terminate()
        self.real_xvfb.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start_run(self, mode):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY")}
        env.update(TINTBOX_RUN_STATE=str(STATE), TINTBOX_EXE=str(self.folder / "tintbox.exe"))
        if mode == REAL:
            env["DISPLAY"] = self.real_display
        # A file of its own for each run: processes of a killed run may still
        # write to theirs.
        self.runs_started += 1
        self.output = self.folder / f"run-{self.runs_started}.out"
        with open(self.output, "wb") as out:
            self.run_process = subprocess.Popen([str(RUN)], env=env, stdin=subprocess.DEVNULL, stdout=out,
                                                stderr=subprocess.STDOUT, start_new_session=True)

    def private_display_announced(self):
        """The private display the run names, once it has said how to look and how to stop."""
        text = self.output.read_text()
        if "Ctrl+C" not in text:
            return None
        display = re.search(r"private Xvfb display (:\d+)", text)
        self.assertIsNotNone(display, text)
        self.assertIn(f"import -display {display.group(1)} -window root", text)
        return display.group(1)

    def end_run(self, ending, display):
        pid = self.run_process.pid
        if ending == "close":
            window = find_window(display)
            x_tool(display, "xdotool", "windowfocus", window)
            x_tool(display, "xdotool", "mousemove", "--window", window, "600", "500")
            x_tool(display, "xdotool", "key", "alt+F4")
            expected = 0
        elif ending == "kill":
            os.kill(pid, signal.SIGKILL)
            expected = -signal.SIGKILL
        elif ending == "term":
            os.kill(pid, signal.SIGTERM)
            expected = 128 + signal.SIGTERM
        elif ending == "hup":
            os.killpg(pid, signal.SIGHUP)
            expected = 128 + signal.SIGHUP
        else:
            os.killpg(pid, signal.SIGINT)
            expected = 128 + signal.SIGINT
        self.assertEqual(self.run_process.wait(timeout=TIMEOUT), expected, self.output.read_text())

    def check_step(self, mode, ending):
        """Checks one run from its start to its end."""
        if mode == PRIVATE:
            display = wait_for(self.private_display_announced, TIMEOUT, "the private display's announcement")
        else:
            display = self.real_display
        earlier_display, self.earlier_display = self.earlier_display, display
        window = wait_for(lambda: find_window(display), TIMEOUT, f"the window on the {mode} display")
        self.assertEqual(override_redirect(display, window), mode == PRIVATE,
                         "unmanaged on the private display, managed on a real one")
        if earlier_display and earlier_display != display:
            self.assertIsNone(find_window(earlier_display), "the earlier run's window is still shown")
        if self.stale_xvfb:
            stale, self.stale_xvfb = self.stale_xvfb, None
            self.assertFalse(alive(stale), "the Xvfb of the killed run still runs")
        xvfb_pid = int((STATE / "xvfb.pid").read_text()) if mode == PRIVATE else None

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
        self.earlier_display = None   # where the run before showed its window
        self.stale_xvfb = None        # a private Xvfb left by a killed run
        for number, (mode, ending) in enumerate(STEPS, 1):
            with self.subTest(step=number, mode=mode, ending=ending):
                self.start_run(mode)
                try:
                    self.check_step(mode, ending)
                finally:
                    self.abandon_run()


if __name__ == "__main__":
    unittest.main()
