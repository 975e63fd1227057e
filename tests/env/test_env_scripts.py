"""The Wine environment's start when something it needs is missing or fails,
the prefixes it makes from one base, and the benchmark's script stopped by a
signal.

A start that cannot be made says why on one line of its own, with the end of
the log that tells more where there is one, and exits non-zero. The faults are
planted from outside: a PATH without a command or with a stand-in that fails,
and a font folder hidden in a mount namespace of the start's own.

The benchmark's script runs here from a copy of the project's scripts, with
the program standing in for the benchmark (it runs until it is ended), in a
state folder of the test's own.

A prefix is a copy of a base that wineboot made: Wine's DLLs are hard links
shared with the base and every other prefix, the registry and what else Wine
writes are the prefix's own, and a prefix of another version of Wine is made
anew. The prefixes are made beside the benchmark's state folder, from its base.

Environment: TINTBOX_EXE (the program) and TINTBOX_BENCH_TEST_STATE (the
benchmark's state folder, default build/win32/wine-bench-test).
"""

import os
import re
import shutil
import signal
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

from test_run_modes import (EXE, HANG_LIMIT, REFUSAL_LIMIT, REPO, alive, default_sigint, find_window,
                            wait_while_running)

WINE_ENV = REPO / "scripts" / "wine_env.sh"
BENCH_STATE = Path(os.environ.get("TINTBOX_BENCH_TEST_STATE", REPO / "build" / "win32" / "wine-bench-test"))
FONTS = Path("/usr/share/wine/fonts")


def commands_without(folder, names):
    """A folder of links to every command on PATH except names."""
    folder.mkdir()
    for directory in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(directory):
            continue
        for entry in os.scandir(directory):
            link = folder / entry.name
            if entry.name in names or os.path.lexists(link) or not os.access(entry.path, os.X_OK):
                continue
            link.symlink_to(entry.path)
    return str(folder)


def failing_command(folder, name, message):
    """A stand-in for the command name that prints message and fails."""
    folder.mkdir(exist_ok=True)
    path = folder / name
    path.write_text(f"#!/bin/sh\necho '{message}' >&2\nexit 1\n")
    path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return str(folder)


def can_hide_folders():
    probe = subprocess.run(["unshare", "--mount", "true"], capture_output=True)
    return probe.returncode == 0


class StartFailures(unittest.TestCase):
    # (what is wrong, on the private display or not, the reason the start gives
    # and what the log shown after it must hold)
    FAULTS = [
        ("no Xvfb", "private", r"Xvfb is not installed", None),
        ("an Xvfb that ends at once", "private", r"Xvfb ended before it opened a display",
         "Fatal server error: planted"),
        ("no Wine", "display", r"wine is not installed", None),
        ("a wineboot that fails", "display", r"wineboot did not make the prefix", "wineboot: planted failure"),
        ("no Marlett font", "display", r"Wine's Marlett font .*marlett.ttf is missing", None),
    ]

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-start-"))
        self.state = self.folder / "state"

    def tearDown(self):
        subprocess.run([str(WINE_ENV), "stop", str(self.state)], capture_output=True, timeout=HANG_LIMIT)
        shutil.rmtree(self.folder, ignore_errors=True)

    def planted(self, fault, env):
        """The command of a start with the fault planted, changing env."""
        command = [str(WINE_ENV), "start", str(self.state)]
        if fault == "no Xvfb":
            env["PATH"] = commands_without(self.folder / "bin", {"Xvfb"})
        elif fault == "an Xvfb that ends at once":
            env["PATH"] = failing_command(self.folder / "fake", "Xvfb", "Fatal server error: planted") + ":" + env["PATH"]
        elif fault == "no Wine":
            env["PATH"] = commands_without(self.folder / "bin", {"wine", "wineboot", "wineserver"})
        elif fault == "a wineboot that fails":
            env["PATH"] = failing_command(self.folder / "fake", "wineboot", "wineboot: planted failure") + ":" + env["PATH"]
        elif fault == "no Marlett font":
            if not can_hide_folders():
                self.skipTest("no mount namespace to hide Wine's fonts in")
            empty = self.folder / "empty"
            empty.mkdir()
            command = ["unshare", "--mount", "sh", "-c", 'mount --bind "$0" "$1" && shift && exec "$@"',
                       str(empty), str(FONTS)] + command
        return command

    def test_a_start_that_fails_says_why(self):
        for fault, display, reason, log in self.FAULTS:
            with self.subTest(fault):
                shutil.rmtree(self.state, ignore_errors=True)
                for planted_folder in ("bin", "fake"):
                    shutil.rmtree(self.folder / planted_folder, ignore_errors=True)
                # Without TINTBOX_WINE_BASE the base is made beside the state
                # folder, anew, so that a planted wineboot runs.
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY", "TINTBOX_WINE_BASE")}
                if display == "display":
                    # Named only; a start that fails as planted never opens it.
                    env.update(TINTBOX_USE_DISPLAY="1", DISPLAY=":999")
                start = subprocess.run(self.planted(fault, env), env=env, capture_output=True, text=True,
                                       timeout=HANG_LIMIT)
                self.assertNotEqual(start.returncode, 0, start.stderr)
                lines = start.stderr.splitlines()
                self.assertTrue(lines, "the start said nothing")
                self.assertRegex(lines[0], "^wine_env: " + reason)
                if log:
                    self.assertIn(log, "\n".join(lines[1:]))
                self.assertFalse((self.state / "xvfb.pid").exists(), "a record of a display that did not start")


def desktop_dpi(prefix):
    """The user's LogPixels of the prefix, as its registry file holds it."""
    text = (prefix / "user.reg").read_text(errors="replace")
    section = re.search(r"^\[Control Panel\\\\Desktop\][^\n]*\n(.*?)^\[", text, re.M | re.S)
    value = re.search(r'^"LogPixels"=dword:([0-9a-f]+)', section.group(1) if section else "", re.M)
    return value.group(1) if value else None


class PrefixesFromOneBase(unittest.TestCase):
    # The files of a prefix that Wine writes, and some that it only reads.
    WRITTEN = ("system.reg", "user.reg", "userdef.reg", ".update-timestamp", "drive_c/windows/win.ini")
    READ = ("drive_c/windows/system32/kernel32.dll", "drive_c/windows/system32/user32.dll",
            "drive_c/windows/system32/locale.nls", "drive_c/windows/explorer.exe")
    SHARED_SUFFIXES = {".dll", ".exe", ".drv", ".sys", ".nls", ".ocx", ".acm", ".cpl", ".tlb", ".ds", ".vxd", ".com",
                       ".msstyles"}

    def setUp(self):
        # Beside the benchmark's state folder, on the file system of its base.
        BENCH_STATE.parent.mkdir(parents=True, exist_ok=True)
        self.folder = Path(tempfile.mkdtemp(prefix="tintbox-prefixes-", dir=BENCH_STATE.parent))
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY")}
        self.env["TINTBOX_WINE_BASE"] = str(BENCH_STATE.parent / "wine-base")
        self.states = []

    def tearDown(self):
        for state in self.states:
            subprocess.run([str(WINE_ENV), "stop", str(state)], capture_output=True, timeout=HANG_LIMIT)
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, name, **settings):
        state = self.folder / name
        if state not in self.states:
            self.states.append(state)
        start = subprocess.run([str(WINE_ENV), "start", str(state)], env={**self.env, **settings},
                               capture_output=True, text=True, timeout=HANG_LIMIT)
        self.assertEqual(start.returncode, 0, start.stderr)
        return state / "prefix"

    def test_prefixes_share_what_wine_reads_and_keep_what_it_writes(self):
        first = self.start("first")
        second = self.start("second", TINTBOX_WINE_DPI="144")
        for name in self.READ:
            with self.subTest(name):
                self.assertTrue(os.path.samefile(first / name, second / name), "not one file")
        for name in self.WRITTEN:
            with self.subTest(name):
                self.assertFalse(os.path.samefile(first / name, second / name), "one file in both")
                self.assertEqual((first / name).stat().st_nlink, 1, "a hard link of another file")
        # Nothing that Wine may write is shared, and every prefix holds the same files.
        for path in first.rglob("*"):
            if path.is_file() and not path.is_symlink() and path.stat().st_nlink > 1:
                self.assertIn(path.suffix.lower(), self.SHARED_SUFFIXES, path)
                self.assertTrue(str(path.relative_to(first)).startswith("drive_c/windows/"), path)
        # The prefix holds what the base holds, links as links to the same
        # places, and no more than the prefix's own stamp and Marlett.
        base = Path(self.env["TINTBOX_WINE_BASE"]) / "ja_JP.UTF-8" / "prefix"
        entries = {prefix: {str(path.relative_to(prefix)): os.readlink(path) if path.is_symlink() else path.is_dir()
                            for path in prefix.rglob("*")} for prefix in (base, first)}
        added = {name for name in entries[first].keys() - entries[base].keys()
                 if not name.startswith(".tintbox-prefix-")}
        self.assertEqual(added, {"drive_c/windows/Fonts/marlett.ttf"})
        self.assertEqual({name: kind for name, kind in entries[first].items() if name in entries[base]}, entries[base])
        # Each prefix's own DPI went into its own registry.
        self.assertEqual([desktop_dpi(prefix) for prefix in (first, second)], ["00000060", "00000090"])

    def test_a_prefix_of_another_wine_is_made_anew(self):
        prefix = self.start("prefix")
        stamp = next(prefix.glob(".tintbox-prefix-*"))
        current = stamp.read_text()
        registry = (prefix / "system.reg").stat().st_ino
        stamp.write_text("wine-0.9 " + current.split(" ", 1)[1])
        self.start("prefix")
        self.assertEqual(stamp.read_text(), current)
        self.assertNotEqual((prefix / "system.reg").stat().st_ino, registry, "the old prefix kept")


def prefix_processes(prefix):
    """The processes that run in the Wine prefix, the wineserver among them."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        for variable in environ:
            if variable.startswith(b"WINEPREFIX=") and os.path.realpath(os.fsdecode(variable[11:])) == str(prefix):
                found.append(int(entry.name))
    return [pid for pid in found if alive(pid)]


class BenchSignals(unittest.TestCase):
    """Ctrl+C, the terminal's hang-up or SIGTERM in the middle of the benchmark
    stop its display and its wineserver, and end the script by that signal."""

    # (how it is stopped, the signal, sent to the script's whole process group)
    ENDINGS = [("ctrl+c", signal.SIGINT, True), ("hang-up", signal.SIGHUP, True), ("sigterm", signal.SIGTERM, False)]

    def setUp(self):
        if not EXE.exists():
            self.skipTest(f"{EXE} is not built")
        self.project = Path(tempfile.mkdtemp(prefix="tintbox-bench-"))
        (self.project / "scripts").mkdir()
        for script in ("bench.sh", "run_steps.sh", "wine_env.sh"):
            shutil.copy2(REPO / "scripts" / script, self.project / "scripts" / script)
        (self.project / "build" / "win32" / "bench").mkdir(parents=True)
        shutil.copy2(EXE, self.project / "build" / "win32" / "bench" / "render_bench.exe")
        BENCH_STATE.mkdir(parents=True, exist_ok=True)
        (self.project / "build" / "wine-bench").symlink_to(BENCH_STATE)
        self.bench = None

    def tearDown(self):
        if self.bench and self.bench.poll() is None:
            os.killpg(self.bench.pid, signal.SIGKILL)
            self.bench.wait()
        subprocess.run([str(WINE_ENV), "stop", str(BENCH_STATE)], capture_output=True, timeout=HANG_LIMIT)
        shutil.rmtree(self.project, ignore_errors=True)

    def start_bench(self, output):
        """Starts the benchmark's script, its messages going to the file output."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "TINTBOX_USE_DISPLAY")}
        with open(output, "wb") as out:
            return subprocess.Popen([str(self.project / "scripts" / "bench.sh")], env=env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.STDOUT, start_new_session=True,
                                    preexec_fn=default_sigint)

    def wait_during_bench(self, condition, what):
        return wait_while_running(self, "the benchmark", self.bench, self.output, condition, what)

    def check_ending(self, signal_number, to_group, refusal):
        self.output = self.project / "bench.out"
        self.bench = self.start_bench(self.output)
        def display_number():
            # Xvfb writes its number into the record once it is up.
            record = BENCH_STATE / "display"
            return record.exists() and record.read_text().strip()
        display = ":" + self.wait_during_bench(display_number, "the display")
        self.wait_during_bench(lambda: find_window(display), "the benchmark's window")
        xvfb = int((BENCH_STATE / "xvfb.pid").read_text())
        prefix = Path(os.path.realpath(BENCH_STATE / "prefix"))
        self.assertTrue(prefix_processes(prefix), "no process runs in the prefix")
        if refusal:
            second_output = self.project / "second.out"
            second = self.start_bench(second_output)
            self.assertEqual(second.wait(timeout=REFUSAL_LIMIT), 1, second_output.read_text())
            self.assertIn("another benchmark uses the state folder build/wine-bench", second_output.read_text())
            self.assertIsNotNone(find_window(display), "the first benchmark's window went")

        if to_group:
            os.killpg(self.bench.pid, signal_number)
        else:
            os.kill(self.bench.pid, signal_number)
        self.assertEqual(self.bench.wait(timeout=HANG_LIMIT), -signal_number, self.output.read_text())
        self.assertFalse(alive(xvfb), "the benchmark's Xvfb still runs")
        self.assertFalse((BENCH_STATE / "display").exists(), "the display record is left behind")
        self.assertEqual(prefix_processes(prefix), [], "processes of the prefix still run")

    def test_a_signal_stops_the_display_and_the_wineserver(self):
        for ending, signal_number, to_group in self.ENDINGS:
            with self.subTest(ending):
                try:
                    self.check_ending(signal_number, to_group, refusal=ending == "hang-up")
                finally:
                    if self.bench.poll() is None:
                        os.killpg(self.bench.pid, signal.SIGKILL)
                        self.bench.wait()


if __name__ == "__main__":
    unittest.main()
