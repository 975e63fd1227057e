#!/usr/bin/env python3
"""Makes the download: DIST_DIR/tintbox-VERSION-win32.zip, holding tintbox.exe,
README.txt and LICENSE.txt, and DIST_DIR/SHA256SUMS beside it.

    make_dist.py VERSION EXE README LICENSE DIST_DIR

The two texts are given CR LF line ends, and README.txt a UTF-8 byte-order
mark, so that Notepad shows them right; @VERSION@ in README becomes VERSION.
The same inputs give the same bytes: the entries have fixed times and
attributes and come in a fixed order.
"""

import hashlib
import os
import sys
import zipfile
from pathlib import Path

# The earliest time a zip entry can hold.
ENTRY_TIME = (1980, 1, 1, 0, 0, 0)


def windows_text(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def entry(name):
    info = zipfile.ZipInfo(name, date_time=ENTRY_TIME)
    info.create_system = 0  # MS-DOS: no Unix permissions
    info.external_attr = 0
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write_replacing(path, data):
    """Writes data to path in one step: a file beside it, then a rename."""
    temporary = path.with_name(path.name + ".new")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def main(version, exe, readme, license_file, dist_dir):
    readme_text = Path(readme).read_text(encoding="utf-8").replace("@VERSION@", version)
    members = [
        ("tintbox.exe", Path(exe).read_bytes()),
        ("README.txt", "\ufeff".encode("utf-8") + windows_text(readme_text).encode("utf-8")),
        ("LICENSE.txt", windows_text(Path(license_file).read_text(encoding="utf-8")).encode("utf-8")),
    ]
    dist = Path(dist_dir)
    dist.mkdir(parents=True, exist_ok=True)
    name = f"tintbox-{version}-win32.zip"
    zip_path = dist / name
    temporary = zip_path.with_name(name + ".new")
    with zipfile.ZipFile(temporary, "w") as archive:
        for member, data in members:
            archive.writestr(entry(member), data, compresslevel=9)
    os.replace(temporary, zip_path)
    digest = hashlib.sha256(zip_path.read_bytes()).hexdigest()
    write_replacing(dist / "SHA256SUMS", f"{digest}  {name}\n".encode("ascii"))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
