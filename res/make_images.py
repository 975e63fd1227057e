#!/usr/bin/env python3
"""Build the program's icon and cursor files from the character grids in images/.

    python3 make_images.py OUTDIR [--preview FILE.png]

Writes OUTDIR/tintbox.ico (32 x 32, 16 colours, with an AND mask) and the
eight 32 x 32 monochrome cursors OUTDIR/dir_*.cur.  Four of the single arrows
have no grid of their own: they are mirror images of dir_rd or dir_zd, made
here together with their mirrored hotspots.  With --preview, also writes a PNG
sheet of all nine pictures, enlarged, for looking at them.

Grid files: optional header lines, then 32 lines of 32 characters.
  cursor grids: '#' black, 'o' white, '.' transparent; header "hotspot X Y"
  icon grid:    one letter per pixel; header lines "colour L INDEX NAME" bind
                letter L to entry INDEX of the standard 16-colour VGA palette
Lines starting with ';' are comments.  Any fault in a grid stops the build
with a message naming the file and line.

Standard library only.
"""

import os
import struct
import sys
import zlib

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))
IMAGE_DIR = os.path.join(HERE, "images")

# The standard 16-colour VGA palette in the Windows order, as (R, G, B).
VGA_PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

CURSOR_SYMBOLS = "#o."  # black, white, transparent

# Output cursor name -> (source grid, mirror left-right, mirror top-bottom).
CURSORS = [
    ("dir_lu", "dir_rd", True, True),
    ("dir_zd", "dir_zd", False, False),
    ("dir_ru", "dir_rd", False, True),
    ("dir_zu", "dir_zd", False, True),
    ("dir_rd", "dir_rd", False, False),
    ("dir_ld", "dir_rd", True, False),
    ("dir_zz", "dir_zz", False, False),
    ("dir_set", "dir_set", False, False),
]


class GridError(Exception):
    pass


def _split_file(path):
    """Returns (header lines with their line numbers, grid rows with line numbers)."""
    try:
        with open(path, encoding="ascii") as f:
            lines = f.read().split("\n")
    except (OSError, UnicodeDecodeError) as e:
        raise GridError(f"{path}: cannot read: {e}")
    if lines and lines[-1] == "":
        lines.pop()
    header, rows = [], []
    for number, line in enumerate(lines, 1):
        if line.startswith(";"):
            if rows:
                raise GridError(f"{path}:{number}: comment inside the grid")
            continue
        line = line.rstrip("\r")
        # Grid rows hold no spaces, header lines do.
        if not rows and " " in line:
            header.append((number, line))
        else:
            rows.append((number, line))
    if len(rows) != SIZE:
        raise GridError(f"{path}: grid has {len(rows)} rows, expected {SIZE}")
    for number, row in rows:
        if len(row) != SIZE:
            raise GridError(f"{path}:{number}: row has {len(row)} characters, expected {SIZE}")
    return header, rows


def read_cursor_grid(path):
    """Returns (rows, (hot_x, hot_y)); rows are 32 strings over CURSOR_SYMBOLS."""
    header, rows = _split_file(path)
    hotspot = None
    for number, line in header:
        words = line.split()
        if words[0] != "hotspot":
            raise GridError(f"{path}:{number}: unknown header line {line!r}")
        if hotspot is not None:
            raise GridError(f"{path}:{number}: second hotspot line")
        if len(words) != 3 or not all(w.isdigit() for w in words[1:]):
            raise GridError(f"{path}:{number}: expected 'hotspot X Y', got {line!r}")
        hotspot = (int(words[1]), int(words[2]))
        if not (0 <= hotspot[0] < SIZE and 0 <= hotspot[1] < SIZE):
            raise GridError(f"{path}:{number}: hotspot {hotspot} lies outside the {SIZE} x {SIZE} cell")
    if hotspot is None:
        raise GridError(f"{path}: no 'hotspot X Y' line")
    for number, row in rows:
        for column, ch in enumerate(row):
            if ch not in CURSOR_SYMBOLS:
                raise GridError(f"{path}:{number}:{column + 1}: unknown symbol {ch!r}"
                                f" (allowed: {CURSOR_SYMBOLS!r})")
    return [row for _, row in rows], hotspot


def read_icon_grid(path):
    """Returns rows as lists of palette indexes."""
    header, rows = _split_file(path)
    key = {}
    for number, line in header:
        words = line.split()
        if words[0] != "colour" or len(words) < 3:
            raise GridError(f"{path}:{number}: expected 'colour L INDEX NAME', got {line!r}")
        letter, index = words[1], words[2]
        if len(letter) != 1 or letter == ";":
            raise GridError(f"{path}:{number}: key {letter!r} is not one character")
        if not index.isdigit() or int(index) >= len(VGA_PALETTE):
            raise GridError(f"{path}:{number}: palette index {index!r} is not 0..15")
        if letter in key:
            raise GridError(f"{path}:{number}: letter {letter!r} bound twice")
        key[letter] = int(index)
    if not key:
        raise GridError(f"{path}: no 'colour' lines")
    pixels = []
    for number, row in rows:
        line = []
        for column, ch in enumerate(row):
            if ch not in key:
                raise GridError(f"{path}:{number}:{column + 1}: letter {ch!r} has no colour line")
            line.append(key[ch])
        pixels.append(line)
    return pixels


def mirror(rows, hotspot, left_right, top_bottom):
    hx, hy = hotspot
    if left_right:
        rows = [row[::-1] for row in rows]
        hx = SIZE - 1 - hx
    if top_bottom:
        rows = rows[::-1]
        hy = SIZE - 1 - hy
    return rows, (hx, hy)


def _bitmap_header(bits_per_pixel, image_bytes, colours):
    # Height counts the XOR and the AND bitmap together.
    return struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits_per_pixel, 0,
                       image_bytes, 0, 0, colours, 0)


def _mask_rows(bits):
    """Packs rows of 0/1 values into 1-bpp rows of 4 bytes, bottom row first."""
    out = bytearray()
    for row in reversed(bits):
        value = 0
        for bit in row:
            value = (value << 1) | bit
        out += value.to_bytes(SIZE // 8, "big")
    return bytes(out)


def cursor_bytes(rows, hotspot):
    """A .cur file with one 32 x 32 1-bpp image: '#' black, 'o' white, '.' transparent."""
    xor_bits = [[1 if ch == "o" else 0 for ch in row] for row in rows]
    and_bits = [[1 if ch == "." else 0 for ch in row] for row in rows]
    masks = _mask_rows(xor_bits) + _mask_rows(and_bits)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = _bitmap_header(1, len(masks), 2) + palette + masks
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1],
                        len(image), 6 + 16)
    return directory + entry + image


def icon_bytes(pixels):
    """A .ico file with one 32 x 32 4-bpp image, fully opaque."""
    colour = bytearray()
    for row in reversed(pixels):
        for i in range(0, SIZE, 2):
            colour.append((row[i] << 4) | row[i + 1])
    mask = _mask_rows([[0] * SIZE for _ in range(SIZE)])
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in VGA_PALETTE)
    data = bytes(colour) + mask
    image = _bitmap_header(4, len(data), 16) + palette + data
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def _png(width, height, rgb_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def preview_png(pictures, scale=8, gap=8):
    """A sheet of the pictures side by side; transparent pixels as a grey checkerboard,
    hotspots marked with a red dot."""
    cell = SIZE * scale
    width = len(pictures) * (cell + gap) + gap
    height = cell + 2 * gap
    sheet = [[(96, 96, 160)] * width for _ in range(height)]
    for n, (rgb, hotspot) in enumerate(pictures):
        left = gap + n * (cell + gap)
        for y in range(SIZE):
            for x in range(SIZE):
                colour = rgb[y][x]
                for dy in range(scale):
                    for dx in range(scale):
                        c = colour
                        if c is None:
                            c = (200, 200, 200) if ((x * scale + dx) // 4 + (y * scale + dy) // 4) % 2 \
                                else (150, 150, 150)
                        if hotspot == (x, y) and 2 <= dx < scale - 2 and 2 <= dy < scale - 2:
                            c = (255, 0, 0)
                        sheet[gap + y * scale + dy][left + x * scale + dx] = c
    rows = [[v for px in row for v in px] for row in sheet]
    return _png(width, height, rows)


def main(argv):
    args = list(argv[1:])
    preview = None
    if "--preview" in args:
        i = args.index("--preview")
        if i + 1 >= len(args):
            raise GridError("--preview needs a file name")
        preview = args[i + 1]
        del args[i:i + 2]
    if len(args) != 1:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    outdir = args[0]
    os.makedirs(outdir, exist_ok=True)

    sources = {}
    for name in sorted({source for _, source, _, _ in CURSORS}):
        sources[name] = read_cursor_grid(os.path.join(IMAGE_DIR, name + ".txt"))
    icon = read_icon_grid(os.path.join(IMAGE_DIR, "tintbox_icon.txt"))

    outputs = {"tintbox.ico": icon_bytes(icon)}
    shown = [([[VGA_PALETTE[i] for i in row] for row in icon], None)]
    cursor_colours = {"#": (0, 0, 0), "o": (255, 255, 255), ".": None}
    for name, source, left_right, top_bottom in CURSORS:
        rows, hotspot = mirror(*sources[source], left_right, top_bottom)
        outputs[name + ".cur"] = cursor_bytes(rows, hotspot)
        shown.append(([[cursor_colours[ch] for ch in row] for row in rows], hotspot))

    for file_name, data in outputs.items():
        path = os.path.join(outdir, file_name)
        # Only rewrite on change, so that the resource compile is not redone needlessly.
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            pass
        with open(path, "wb") as f:
            f.write(data)
    if preview:
        with open(preview, "wb") as f:
            f.write(preview_png(shown))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except GridError as e:
        print(f"make_images: {e}", file=sys.stderr)
        sys.exit(1)
