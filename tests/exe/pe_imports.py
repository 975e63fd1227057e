"""The import table of a Windows program, as MinGW's objdump reads it."""

import os
import re
import subprocess

OBJDUMP = os.environ.get("TINTBOX_OBJDUMP", "i686-w64-mingw32-objdump")

_DLL_LINE = re.compile(r"^\s*DLL Name:\s*(\S+)\s*$")
# An entry of a DLL's list: hint-table address, hint or ordinal, name.
_ENTRY_LINE = re.compile(r"^\s*[0-9a-fA-F]+\s+\d+\s+(\S+)\s*$")


def parse(objdump_output):
    """Maps each DLL named in `objdump -p` output, upper-cased, to the names
    of the functions imported from it, in the table's order."""
    table = {}
    functions = None
    in_imports = False
    for line in objdump_output.splitlines():
        if line.startswith("The Import Tables"):
            in_imports = True
            continue
        if in_imports and line.startswith("The "):
            break
        if not in_imports:
            continue
        dll = _DLL_LINE.match(line)
        if dll:
            functions = table.setdefault(dll.group(1).upper(), [])
            continue
        entry = _ENTRY_LINE.match(line)
        if entry and functions is not None:
            functions.append(entry.group(1))
    return table


def imports(exe_path):
    """Maps the upper-case name of every DLL that exe_path imports from to the
    list of function names it imports from it."""
    result = subprocess.run([OBJDUMP, "-p", os.fspath(exe_path)], check=True,
                            capture_output=True, text=True)
    return parse(result.stdout)
