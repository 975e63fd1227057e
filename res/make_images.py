#!/usr/bin/env python3
"""Build the program's icon and cursor files from the character grids in images/.

    python3 make_images.py OUTDIR [--preview FILE.png]

Writes OUTDIR/tintbox.ico (16 colours, with an AND mask, in the sizes of
ICON_SIZES) and the eight monochrome cursors OUTDIR/dir_*.cur (in the sizes of
CURSOR_SIZES), so that the system finds each picture at the size it asks for
at every display scale.  Four of the single arrows have no grid of their own:
they are mirror images of dir_rd or dir_zd, made here together with their
mirrored hotspots.  With --preview, also writes a PNG sheet of all pictures at
every size, enlarged, for looking at them.

Each picture is drawn once as a 32 x 32 grid, the size at 100 %.  A grid drawn
by hand for another size, NAME_SIZE.txt beside NAME.txt (such as
tintbox_icon_16.txt), is taken as it is; every other size is the 32 x 32 grid
scaled by nearest neighbour, and a cursor's hotspot with it (hotspot x size /
32, rounded half up, which stays on the scaled hotspot pixel).

Grid files: optional header lines, then SIZE lines of SIZE characters.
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

SIZE = 32  # the drawn grids, the pictures at 100 %
# The sizes in each file, the 100 % one first: a load that names no size takes
# the first image, so it gets the picture at 100 %.
CURSOR_SIZES = (32, 48, 64)
ICON_SIZES = (32, 16, 24, 48, 256)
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


def _split_file(path, size):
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
    if len(rows) != size:
        raise GridError(f"{path}: grid has {len(rows)} rows, expected {size}")
    for number, row in rows:
        if len(row) != size:
            raise GridError(f"{path}:{number}: row has {len(row)} characters, expected {size}")
    return header, rows


def read_cursor_grid(path, size=SIZE):
    """Returns (rows, (hot_x, hot_y)); rows are `size` strings over CURSOR_SYMBOLS."""
    header, rows = _split_file(path, size)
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
        if not (0 <= hotspot[0] < size and 0 <= hotspot[1] < size):
            raise GridError(f"{path}:{number}: hotspot {hotspot} lies outside the {size} x {size} cell")
    if hotspot is None:
        raise GridError(f"{path}: no 'hotspot X Y' line")
    for number, row in rows:
        for column, ch in enumerate(row):
            if ch not in CURSOR_SYMBOLS:
                raise GridError(f"{path}:{number}:{column + 1}: unknown symbol {ch!r}"
                                f" (allowed: {CURSOR_SYMBOLS!r})")
    return [row for _, row in rows], hotspot


def read_icon_grid(path, size=SIZE):
    """Returns rows as lists of palette indexes."""
    header, rows = _split_file(path, size)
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
    size = len(rows)
    hx, hy = hotspot
    if left_right:
        rows = [row[::-1] for row in rows]
        hx = size - 1 - hx
    if top_bottom:
        rows = rows[::-1]
        hy = size - 1 - hy
    return rows, (hx, hy)


def scaled(rows, size):
    """The grid `rows` (any sequences of equal length) at size x size, by nearest neighbour."""
    source = len(rows)
    return [[rows[y * source // size][x * source // size] for x in range(size)] for y in range(size)]


def scaled_hotspot(hotspot, source, size):
    """hotspot x size / source, rounded half up: on the pixel scaled from the hotspot pixel."""
    return tuple((2 * h * size + source) // (2 * source) for h in hotspot)


def _bitmap_header(size, bits_per_pixel, image_bytes, colours):
    # Height counts the XOR and the AND bitmap together.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits_per_pixel, 0,
                       image_bytes, 0, 0, colours, 0)


def _mask_rows(bits):
    """Packs rows of 0/1 values into 1-bpp rows padded to whole DWORDs, bottom row first."""
    width = len(bits[0])
    row_bytes = (width + 31) // 32 * 4
    out = bytearray()
    for row in reversed(bits):
        value = 0
        for bit in row:
            value = (value << 1) | bit
        value <<= row_bytes * 8 - width
        out += value.to_bytes(row_bytes, "big")
    return bytes(out)


def _directory(kind, images):
    """The ICONDIR and its entries, then the images. `images` holds (size, extra1,
    extra2, colours, image bytes); a size of 256 is written as 0."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for size, extra1, extra2, colours, image in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, extra1, extra2,
                           len(image), offset)
        offset += len(image)
    return out + b"".join(image for *_, image in images)


def cursor_bytes(pictures):
    """A .cur file with one 1-bpp image for each (rows, hotspot) of `pictures`:
    '#' black, 'o' white, '.' transparent."""
    images = []
    for rows, hotspot in pictures:
        size = len(rows)
        xor_bits = [[1 if ch == "o" else 0 for ch in row] for row in rows]
        and_bits = [[1 if ch == "." else 0 for ch in row] for row in rows]
        masks = _mask_rows(xor_bits) + _mask_rows(and_bits)
        palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
        image = _bitmap_header(size, 1, len(masks), 2) + palette + masks
        images.append((size, hotspot[0], hotspot[1], 2, image))
    return _directory(2, images)


def icon_bytes(pictures):
    """A .ico file with one 4-bpp image, fully opaque, for each grid of palette
    indexes in `pictures`."""
    images = []
    palette = b"".join(bytes([b, g, r, 0]) for r, g, b in VGA_PALETTE)
    for pixels in pictures:
        size = len(pixels)
        colour = bytearray()
        for row in reversed(pixels):
            for i in range(0, size, 2):
                colour.append((row[i] << 4) | row[i + 1])
        mask = _mask_rows([[0] * size for _ in range(size)])
        data = bytes(colour) + mask
        image = _bitmap_header(size, 4, len(data), 16) + palette + data
        # Planes 1 and 4 bits per pixel in the entry.
        images.append((size, 1, 4, 16, image))
    return _directory(1, images)


def _png(width, height, rgb_rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def preview_png(sheet_rows, scale=4, gap=8):
    """A sheet of pictures, one row of them for each list in `sheet_rows`, side by
    side; transparent pixels as a grey checkerboard, hotspots marked with a red dot."""
    width = max(sum(len(rgb) * scale + gap for rgb, _ in row) for row in sheet_rows) + gap
    height = sum(max(len(rgb) for rgb, _ in row) * scale + gap for row in sheet_rows) + gap
    sheet = [[(96, 96, 160)] * width for _ in range(height)]
    top = gap
    for row in sheet_rows:
        left = gap
        for rgb, hotspot in row:
            _paint(sheet, left, top, rgb, hotspot, scale)
            left += len(rgb) * scale + gap
        top += max(len(rgb) for rgb, _ in row) * scale + gap
    rows = [[v for px in row for v in px] for row in sheet]
    return _png(width, height, rows)


def _paint(sheet, left, top, rgb, hotspot, scale):
    size = len(rgb)
    for y in range(size):
        for x in range(size):
            colour = rgb[y][x]
            for dy in range(scale):
                for dx in range(scale):
                    c = colour
                    if c is None:
                        c = (200, 200, 200) if ((x * scale + dx) // 4 + (y * scale + dy) // 4) % 2 \
                            else (150, 150, 150)
                    if hotspot == (x, y) and 1 <= dx < scale - 1 and 1 <= dy < scale - 1:
                        c = (255, 0, 0)
                    sheet[top + y * scale + dy][left + x * scale + dx] = c


def _hand_drawn(name, size):
    """The grid drawn by hand for `size`, or None where there is none."""
    path = os.path.join(IMAGE_DIR, f"{name}_{size}.txt")
    return path if size != SIZE and os.path.exists(path) else None


def _cursor_at(name, size):
    """(rows, hotspot) of cursor grid `name` at size x size."""
    drawn = _hand_drawn(name, size)
    if drawn:
        return read_cursor_grid(drawn, size)
    rows, hotspot = read_cursor_grid(os.path.join(IMAGE_DIR, name + ".txt"))
    return ["".join(row) for row in scaled(rows, size)], scaled_hotspot(hotspot, SIZE, size)


def _icon_at(size):
    drawn = _hand_drawn("tintbox_icon", size)
    if drawn:
        return read_icon_grid(drawn, size)
    return scaled(read_icon_grid(os.path.join(IMAGE_DIR, "tintbox_icon.txt")), size)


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

    outputs = {}
    sheet = []
    icon_pictures = [_icon_at(size) for size in ICON_SIZES]
    outputs["tintbox.ico"] = icon_bytes(icon_pictures)
    sheet.append([([[VGA_PALETTE[i] for i in row] for row in pixels], None) for pixels in icon_pictures])

    cursor_colours = {"#": (0, 0, 0), "o": (255, 255, 255), ".": None}
    for name, source, left_right, top_bottom in CURSORS:
        pictures = [mirror(*_cursor_at(source, size), left_right, top_bottom) for size in CURSOR_SIZES]
        outputs[name + ".cur"] = cursor_bytes(pictures)
        sheet.append([([[cursor_colours[ch] for ch in row] for row in rows], hotspot) for rows, hotspot in pictures])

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
            f.write(preview_png(sheet))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except GridError as e:
        print(f"make_images: {e}", file=sys.stderr)
        sys.exit(1)
