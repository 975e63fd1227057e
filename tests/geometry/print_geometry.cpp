// Writes test_geometry.py, the end-to-end tests' copy of test_geometry.h: the
// numbers at 100 % as Python constants, into the file its argument names.
// Built and run on the build machine.
#include <cstdio>

#include "tests/geometry/test_geometry.h"

namespace {

// main opens this before the first Number or Point call; both write to it without a check.
FILE* out = nullptr;

void Number(const char* name, long value) {
    std::fprintf(out, "%s = %ld\n", name, value);
}

void Point(const char* name, PixelPoint point) {
    // Variadic arguments are not converted to what the format asks for, so both coordinates are
    // cast to the long that %ld reads.
    std::fprintf(out, "%s = (%ld, %ld)\n", name, static_cast<long>(point.x), static_cast<long>(point.y));
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is opened only when it is there; a file that cannot be
    // opened ends here too.
    if (argc != 2 || !(out = std::fopen(argv[1], "w"))) {
        std::fprintf(stderr, "usage: print_geometry OUTPUT.py\n");
        return 2;
    }
    using namespace test_geometry;
    std::fprintf(out,
                 "\"\"\"The places of the canvas at 100 %%, written by tests/geometry/print_geometry.cpp\n"
                 "from tests/geometry/test_geometry.h and the program's own geometry.\"\"\"\n\n");
    Number("CANVAS_ORIGIN", canvasOrigin);
    Number("CANVAS_SIZE", canvasSize);
    Number("PANEL_LEFT", panelLeft);
    Number("CUBE_RADIUS", cubeRadius);
    Number("HEXAGON_HALF_WIDTH", hexagonHalfWidth);
    Number("HEXAGON_HALF_HEIGHT", hexagonHalfHeight);
    Number("STRIP_LEFT", stripLeft);
    Number("STRIP_RIGHT", stripRight);
    Number("STRIP_TOP", stripTop);
    Number("STRIP_HEIGHT", stripHeight);
    Number("PANEL_UNITS_WIDTH", panelUnitsWidth);
    Number("PANEL_UNITS_HEIGHT", panelUnitsHeight);
    Point("CUBE_CENTRE", cubeCentre);
    Point("UPPER_LEFT_VERTEX", upperLeftVertex);
    Point("UPPER_RIGHT_VERTEX", upperRightVertex);
    Point("BOTTOM_VERTEX", bottomVertex);
    Point("TOP_VERTEX", topVertex);
    Point("EMPTY_CANVAS", emptyCanvas);
    Point("STRIP_PIXEL", stripPixel);
    // Buffered output may reach the disk only in fclose, so a write that fails there must turn
    // into exit code 1.
    return std::fclose(out) == 0 ? 0 : 1;
}
