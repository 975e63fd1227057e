"""The program hands its text to the system only through the wide (W)
functions: neither tintbox.exe nor the program's own object files import the
ANSI (A) form of a text function of USER32, GDI32, KERNEL32 or COMCTL32.

An A form is a name ending in "A" whose DLL also exports the same name ending
in "W", as MinGW's import library for that DLL lists its exports.

Environment: TINTBOX_EXE, the program; TINTBOX_OWN_OBJECTS, the program's own
object files and libraries, separated by the path separator; TINTBOX_CXX, the
compiler, which finds the import libraries; TINTBOX_NM, MinGW's nm.
"""

import functools
import os
import re
import subprocess
import unittest

import pe_imports

CHECKED_DLLS = ("USER32.DLL", "GDI32.DLL", "KERNEL32.DLL", "COMCTL32.DLL")

# What the toolchain links into every program, outside the program's own code.
# None of them carries text that depends on a code page: gcc's start-up code
# (crtbegin.o) asks for its own runtime DLL by an ASCII name, and the thread
# library makes events and semaphores without names and writes ASCII debug
# messages. The program's own objects may import none of these either.
TOOLCHAIN_ANSI_IMPORTS = {
    "KERNEL32.DLL": {"GetModuleHandleA", "LoadLibraryA", "CreateEventA", "CreateSemaphoreA",
                     "OutputDebugStringA"},
}

NM = os.environ.get("TINTBOX_NM", "i686-w64-mingw32-nm")
CXX = os.environ.get("TINTBOX_CXX", "i686-w64-mingw32-g++-posix")

# An import through a DLL's import slot: __imp__Name@bytes (stdcall) or __imp__Name (cdecl).
_IMPORT_SYMBOL = re.compile(r"__imp__([A-Za-z_][A-Za-z0-9_]*?)(?:@\d+)?$")


def _symbols(path, *options):
    result = subprocess.run([NM, *options, os.fspath(path)], check=True, capture_output=True, text=True)
    return [line.split()[-1] for line in result.stdout.splitlines() if line.strip() and not line.endswith(":")]


@functools.lru_cache(maxsize=None)
def exports(dll):
    """The function names that MinGW's import library of dll lists."""
    name = dll.upper().removesuffix(".DLL").lower()
    library = subprocess.run([CXX, f"-print-file-name=lib{name}.a"], check=True, capture_output=True,
                             text=True).stdout.strip()
    names = set()
    for symbol in _symbols(library, "--defined-only"):
        match = _IMPORT_SYMBOL.match(symbol)
        if match:
            names.add(match.group(1))
    return frozenset(names)


def is_ansi_form(dll, function):
    return function.endswith("A") and function[:-1] + "W" in exports(dll)


def ansi_forms(table):
    return {dll: sorted(f for f in table.get(dll, []) if is_ansi_form(dll, f))
            for dll in CHECKED_DLLS if any(is_ansi_form(dll, f) for f in table.get(dll, []))}


def own_imports(paths):
    """Every function that the given object files and libraries call through an
    import slot, whichever DLL it belongs to."""
    names = set()
    for path in paths:
        for symbol in _symbols(path, "--undefined-only"):
            match = _IMPORT_SYMBOL.match(symbol)
            if match:
                names.add(match.group(1))
    return names


class AnsiFormRule(unittest.TestCase):
    def test_names_with_a_wide_twin_are_ansi_forms(self):
        cases = [
            ("USER32.DLL", "CreateWindowExA", True),
            ("USER32.DLL", "wsprintfA", True),
            ("USER32.DLL", "CreateWindowExW", False),
            ("KERNEL32.DLL", "GetModuleFileNameA", True),
            ("KERNEL32.DLL", "IsDBCSLeadByteEx", False),
            ("KERNEL32.DLL", "MultiByteToWideChar", False),
            ("GDI32.DLL", "CreateFontIndirectA", True),
            ("GDI32.DLL", "CreateDIBSection", False),
            ("COMCTL32.DLL", "InitCommonControls", False),
        ]
        for dll, function, expected in cases:
            with self.subTest(function=function):
                self.assertEqual(is_ansi_form(dll, function), expected)


class ProgramImports(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.table = pe_imports.imports(os.environ["TINTBOX_EXE"])

    def test_the_import_table_was_read(self):
        self.assertIn("ShowWindow", self.table.get("USER32.DLL", []))
        self.assertIn("BitBlt", self.table.get("GDI32.DLL", []))
        self.assertIn("GetLastError", self.table.get("KERNEL32.DLL", []))

    def test_no_ansi_text_function_beyond_the_toolchains_own(self):
        found = ansi_forms(self.table)
        unexpected = {dll: [f for f in functions if f not in TOOLCHAIN_ANSI_IMPORTS.get(dll, set())]
                      for dll, functions in found.items()}
        self.assertEqual({dll: f for dll, f in unexpected.items() if f}, {})

    def test_the_programs_own_code_imports_no_ansi_text_function(self):
        paths = [p for p in os.environ["TINTBOX_OWN_OBJECTS"].split(os.pathsep) if p]
        self.assertTrue(paths)
        called = own_imports(paths)
        self.assertIn("ShowWindow", called, "the program's objects were read")
        ansi = sorted(f for f in called if any(is_ansi_form(dll, f) for dll in CHECKED_DLLS))
        self.assertEqual(ansi, [])


if __name__ == "__main__":
    unittest.main()
