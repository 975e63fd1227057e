"""The DLLs a Windows program imports and the functions it takes from each, as
MinGW's objdump -p lists them in its import tables.

The objdump used is i686-w64-mingw32-objdump, or the one named in TINTBOX_OBJDUMP.
"""

import os
import re
import subprocess

OBJDUMP = os.environ.get("TINTBOX_OBJDUMP", "i686-w64-mingw32-objdump")

_DLL_NAME = re.compile(r"^\s*DLL Name:\s*(\S+)")
# "vma  hint  name": an import by name, or by ordinal with the name "<none>".
_MEMBER = re.compile(r"^\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)")


def parse(text):
    """Upper-case DLL name to the list of functions imported from it, from the
    text of objdump -p. A function imported by ordinal appears as "#ordinal"."""
    result = {}
    lines = iter(text.splitlines())
    for line in lines:
        if line.startswith("The Import Tables"):
            break
    members = None
    for line in lines:
        if line and not line[0].isspace():
            break  # the next part of the listing
        dll = _DLL_NAME.match(line)
        if dll:
            members = result.setdefault(dll.group(1).upper(), [])
            continue
        if not line.strip():
            members = None  # a DLL's list ends with an empty line
            continue
        member = _MEMBER.match(line)
        if members is not None and member:
            hint, name = member.groups()
            members.append(f"#{hint}" if name == "<none>" else name)
    return result


def imports(exe_path):
    """Upper-case DLL name to the list of functions the file imports from it."""
    listing = subprocess.run([OBJDUMP, "-p", str(exe_path)], check=True, capture_output=True,
                             text=True, timeout=60).stdout
    return parse(listing)
