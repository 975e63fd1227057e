"""What the canvas should show, worked out independently of the program.

Every lattice point projects onto a triangular grid of spacing R / (N - 1)
pixels (R the cube's radius), wider than any dot's radius, so the centre pixel of a grid position
shows exactly the dot of the one drawn point that lies there (at most one drawn
point lies on each line of sight), or the clear colour where none does. The
checks compare those centre pixels, and the bands of the gradient strip. The
picture is worked out here; only the lengths it is laid out with come from
the tests' geometry (geometry.py).
"""

import math

import geometry

CORNERS = ((0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255),
           (255, 0, 255), (255, 255, 0), (0, 255, 255), (255, 255, 255))
IDENTITY = tuple(range(8))
CLEAR = (220, 220, 220)
CENTRE = geometry.CUBE_CENTRE
RADIUS = geometry.CUBE_RADIUS
STRIP_LEFT, STRIP_RIGHT, STRIP_TOP = geometry.STRIP_LEFT, geometry.STRIP_RIGHT, geometry.STRIP_TOP
STRIP_BOTTOM = STRIP_TOP + geometry.STRIP_HEIGHT

HORIZONTAL, VERTICAL, VERTEX = 1, 2, 3


def round_half_away(v):
    return int(v + 0.5) if v > 0 else int(v - 0.5)


def channel_byte(v, brightness):
    if brightness:
        return round_half_away(math.sqrt(v * 255)) & 0xFF if v > 0 else 0
    return round_half_away(v) & 0xFF


def level_count(n, cut_mode):
    return {HORIZONTAL: n, VERTICAL: 2 * n - 1, VERTEX: 3 * n - 2}[cut_mode]


def level_from_position(n, cut_mode, position):
    k = level_count(n, cut_mode)
    return min(k * position // 32767, k - 1)


class View:
    """One state of the picture: granularity, orientation, cut and correction."""

    def __init__(self, n=8, orientation=IDENTITY, cut_mode=HORIZONTAL, level=None, brightness=False):
        self.n, self.orientation, self.cut_mode = n, tuple(orientation), cut_mode
        self.level, self.brightness = level, brightness
        self.m = n - 1
        self.cell = RADIUS / (n - 1)
        origin = CORNERS[self.orientation[7]]
        self.base = origin
        self.axes = [[(CORNERS[self.orientation[6 - k]][ch] - origin[ch]) / (n - 1) for ch in range(3)]
                     for k in range(3)]

    def __repr__(self):
        cut = "uncut" if self.level is None else f"cut mode {self.cut_mode} level {self.level}"
        return f"N={self.n} orientation={self.orientation} {cut} brightness={int(self.brightness)}"

    def position(self, a, b, c):
        x = CENTRE[0] + round_half_away((b - a) * self.cell * 0.8660254037844386)
        y = CENTRE[1] + round_half_away((c - (a + b) * 0.5) * self.cell)
        return x, y

    def colour(self, a, b, c):
        return tuple(channel_byte(self.base[ch] + a * self.axes[0][ch] + b * self.axes[1][ch]
                                  + c * self.axes[2][ch], self.brightness) for ch in range(3))

    def drawn(self, a, b, c):
        """Whether the point is drawn in this state (the set, not the order)."""
        on_face = a == 0 or b == 0 or c == 0
        level = self.level
        if level is None:
            return on_face
        if self.cut_mode == HORIZONTAL:
            return c >= level and (a == 0 or b == 0 or c == level)
        if self.cut_mode == VERTICAL:
            return (on_face and a + b >= level + 2) or a + b in (level, level + 1)
        return (on_face and a + b + c >= level + 2) or a + b + c in (level, level + 1, level + 2)

    def grid(self):
        """Every grid position, as the face point nearest the viewer on its line
        of sight, with the colour its centre pixel should have."""
        m = self.m
        for a in range(m + 1):
            for b in range(m + 1):
                for c in range(m + 1):
                    if min(a, b, c) != 0:
                        continue
                    seen = CLEAR
                    for k in range(m + 1 - max(a, b, c)):
                        if self.drawn(a + k, b + k, c + k):
                            seen = self.colour(a + k, b + k, c + k)
                            break
                    yield self.position(a, b, c), seen

    def strip(self):
        """The bands of the gradient strip: (top, bottom, colour), bottom excluded."""
        k = level_count(self.n, self.cut_mode)
        end_slot = {HORIZONTAL: 4, VERTICAL: 2, VERTEX: 0}[self.cut_mode]
        start, end = CORNERS[self.orientation[7]], CORNERS[self.orientation[end_slot]]
        step = [(end[ch] - start[ch]) / (k - 1) for ch in range(3)]
        height = (STRIP_BOTTOM - STRIP_TOP) / k
        bands = []
        for i in range(k):
            top = STRIP_TOP + round_half_away(i * height)
            bottom = STRIP_TOP + round_half_away((i + 1) * height)
            colour = tuple(channel_byte(i * step[ch] + start[ch], self.brightness) for ch in range(3))
            bands.append((top, bottom, colour))
        return bands


def vertices(view):
    """The seven visible corners: (x, y) and the lattice point drawn there."""
    m = view.m
    for point in ((0, 0, 0), (m, 0, 0), (0, m, 0), (0, 0, m), (m, 0, m), (m, m, 0), (0, m, m)):
        yield view.position(*point), point


def near(seen, expected, tolerance):
    return seen is not None and all(abs(s - e) <= tolerance for s, e in zip(seen, expected))


def compare(pixel_at, view, limit=6):
    """None when the canvas (read through pixel_at(x, y)) shows view, else a
    description of the first differences (at most limit of them).

    At N = 256 neighbouring points fall on the same pixels, so only the seven
    corners are compared there, the origin exactly (it is drawn last) and the
    others within the colour step of a few lattice points."""
    wrong = []
    if view.n > 32:
        for (x, y), point in vertices(view):
            expected = view.colour(*point) if view.drawn(*point) else None
            tolerance = 0 if point == (0, 0, 0) else 6
            seen = pixel_at(x, y)
            if expected is not None and not near(seen, expected, tolerance):
                wrong.append(f"({x}, {y}) is {seen}, not {expected}")
    else:
        for (x, y), expected in view.grid():
            seen = pixel_at(x, y)
            if seen != expected:
                wrong.append(f"({x}, {y}) is {seen}, not {expected}")
                if len(wrong) >= limit:
                    break
    for top, bottom, expected in view.strip():
        if top == bottom:
            continue
        for x, y in ((STRIP_LEFT, top), (STRIP_RIGHT - 1, bottom - 1), ((STRIP_LEFT + STRIP_RIGHT) // 2, (top + bottom) // 2)):
            seen = pixel_at(x, y)
            if seen != expected:
                wrong.append(f"strip ({x}, {y}) is {seen}, not {expected}")
    for x in (STRIP_LEFT - 1, STRIP_RIGHT):
        for y in (STRIP_TOP, (STRIP_TOP + STRIP_BOTTOM) // 2, STRIP_BOTTOM - 1):
            if pixel_at(x, y) != CLEAR:
                wrong.append(f"beside the strip ({x}, {y}) is {pixel_at(x, y)}, not {CLEAR}")
    if not wrong:
        return None
    return f"{view}: {len(wrong)} pixels differ: " + "; ".join(wrong[:limit])
