/*
 * Works out where the magnifier stands and what it shows, and paints it into a plain pixel array.
 * One layout, made for a DPI, feeds both placement and drawing, so the same one must go to both
 * for the rectangle and the painted pixels to agree. The visible label and the accessible value
 * are built from the same text. No state is kept between calls.
 */
#include "common/screen_picking.h"

#include "common/colour_notations.h"
#include "common/display_scale.h"

namespace {

// The lengths at 100 %.
constexpr int32_t cellAt100 = 8;
constexpr int32_t borderAt100 = 2;
constexpr int32_t paddingAt100 = 3;
constexpr int32_t lineHeightAt100 = 16;
constexpr int32_t textHeightAt100 = 13;
// Room for the longest name, "lightgoldenrodyellow", in a face of that height.
constexpr int32_t labelWidthAt100 = 136;
constexpr int32_t gapAt100 = 20;

int32_t Clamp(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : v > high ? high : v;
}

}  // namespace

MagnifierLayout MagnifierLayoutAt(int dpi) {
    MagnifierLayout l = {};
    l.cell = ScaleLength(cellAt100, dpi);
    l.border = ScaleLength(borderAt100, dpi);
    const int32_t padding = ScaleLength(paddingAt100, dpi);
    l.lineHeight = ScaleLength(lineHeightAt100, dpi);
    l.textHeight = ScaleLength(textHeightAt100, dpi);
    const int32_t grid = magnifierCells * l.cell;
    const int32_t label = ScaleLength(labelWidthAt100, dpi);
    // At 100 % the grid is 11 * 8 = 88 and the label 136, so inner is 136, width 140 and gridLeft
    // 2 + 24 = 26: the squares sit centred above the wider label.
    const int32_t inner = grid > label ? grid : label;
    l.width = inner + 2 * l.border;
    l.gridLeft = l.border + (inner - grid) / 2;
    l.gridTop = l.border;
    l.labelTop = l.gridTop + grid + padding;
    l.height = l.labelTop + 2 * l.lineHeight + padding + l.border;
    l.gap = ScaleLength(gapAt100, dpi);
    return l;
}

PixelRect PlaceMagnifier(PixelPoint pointer, PixelRect monitor, const MagnifierLayout& layout) {
    int32_t left = pointer.x + layout.gap;
    int32_t top = pointer.y + layout.gap;
    // The flip keeps the same gap on the other side: with the pointer at 1900, a right edge of
    // 1920, gap 20 and width 140, left becomes 1740.
    if (left + layout.width > monitor.right) left = pointer.x - layout.gap - layout.width;
    if (top + layout.height > monitor.bottom) top = pointer.y - layout.gap - layout.height;
    // On a monitor too small for either side: as far in as the monitor allows.
    if (left + layout.width > monitor.right) left = monitor.right - layout.width;
    if (top + layout.height > monitor.bottom) top = monitor.bottom - layout.height;
    // Left and top are checked last, so they win where the monitor is smaller than the magnifier.
    if (left < monitor.left) left = monitor.left;
    if (top < monitor.top) top = monitor.top;
    return {left, top, left + layout.width, top + layout.height};
}

PixelPoint ClampToScreen(PixelPoint at, PixelRect screen) {
    // An empty screen has no last pixel, and right - 1 would fall before left.
    if (screen.right <= screen.left || screen.bottom <= screen.top) return {screen.left, screen.top};
    return {Clamp(at.x, screen.left, screen.right - 1), Clamp(at.y, screen.top, screen.bottom - 1)};
}

PixelPoint MovedPointer(PixelPoint at, PointerKey key, bool shift, PixelRect screen) {
    const int32_t step = shift ? 10 : 1;
    switch (key) {
        case PointerKey::Left:
            at.x -= step;
            break;
        case PointerKey::Right:
            at.x += step;
            break;
        case PointerKey::Up:
            at.y -= step;
            break;
        case PointerKey::Down:
            at.y += step;
            break;
    }
    return ClampToScreen(at, screen);
}

bool IsFreezableScreen(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > freezableSideMax || height > freezableSideMax) return false;
    // The limit is inclusive: 8192 × 8192 is exactly 64 Mi and passes, while 32767 × 32767 passes
    // the side test and fails here.
    return int64_t{width} * int64_t{height} <= freezablePixelsMax;
}

MagnifierLabel MagnifierLabelOf(Rgb colour) {
    MagnifierLabel label;
    label.hex = ColourInNotation(colour, Notation::hashHex);
    const NearestName nearest = NearestCssName(colour);
    // Without a named colour the name stays empty, and PickerValueText then gives the hex alone
    // with no trailing space.
    if (nearest.named) {
        for (const char* p = nearest.named->name; *p; ++p) label.name.push_back(static_cast<char16_t>(*p));
    }
    return label;
}

std::u16string PickerValueText(Rgb colour) {
    const MagnifierLabel label = MagnifierLabelOf(colour);
    return label.name.empty() ? label.hex : label.hex + u" " + label.name;
}

uint32_t ScreenPixelAt(ConstPixelImage screen, PixelPoint at) {
    // Squares near the screen's edge ask for pixels beyond it, so the bounds are tested before the
    // index is formed.
    if (!screen.pixels || at.x < 0 || at.y < 0 || at.x >= screen.width || at.y >= screen.height) return 0;
    return screen.pixels[static_cast<size_t>(at.y) * static_cast<size_t>(screen.width) + static_cast<size_t>(at.x)] &
           0xFFFFFFu;
}

int32_t CentreRingWidth(const MagnifierLayout& layout) {
    // Cells of 8 to 15 pixels give 1 and 16 gives 2; a smaller cell would give 0 and lose the
    // ring.
    const int32_t width = layout.cell / 8;
    return width > 0 ? width : 1;
}

namespace {

void FillRectangle(PixelImage to, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    // Clipping keeps every write inside the image; a rectangle wholly outside it leaves the loops
    // nothing to do.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > to.width) right = to.width;
    if (bottom > to.height) bottom = to.height;
    for (int32_t y = top; y < bottom; ++y) {
        uint32_t* row = to.pixels + static_cast<size_t>(y) * static_cast<size_t>(to.width);
        for (int32_t x = left; x < right; ++x) row[x] = colour;
    }
}

// A ring `width` wide just outside the rectangle.
void Ring(PixelImage to, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, uint32_t colour) {
    // The top and bottom strips take the corners and the side strips only the height between them,
    // so no pixel is painted twice.
    FillRectangle(to, left - width, top - width, right + width, top, colour);
    FillRectangle(to, left - width, bottom, right + width, bottom + width, colour);
    FillRectangle(to, left - width, top, left, bottom, colour);
    FillRectangle(to, right, top, right + width, bottom, colour);
}

}  // namespace

void DrawMagnifierPixels(PixelImage to, ConstPixelImage screen, PixelPoint centre, const MagnifierLayout& layout) {
    // Later steps paint over earlier ones: what neither the label's ground nor the squares cover
    // stays as the frame, and the rings must follow the squares because they cover the edges of
    // the centre's neighbours.
    FillRectangle(to, 0, 0, layout.width, layout.height, magnifierBorderColour);
    FillRectangle(to, layout.border, layout.labelTop, layout.width - layout.border, layout.height - layout.border,
                  magnifierLabelColour);
    for (int row = 0; row < magnifierCells; ++row) {
        for (int column = 0; column < magnifierCells; ++column) {
            const uint32_t colour =
                ScreenPixelAt(screen, {centre.x + column - magnifierCentreCell, centre.y + row - magnifierCentreCell});
            const int32_t left = layout.gridLeft + column * layout.cell;
            const int32_t top = layout.gridTop + row * layout.cell;
            FillRectangle(to, left, top, left + layout.cell, top + layout.cell, colour);
        }
    }
    const int32_t left = layout.gridLeft + magnifierCentreCell * layout.cell;
    const int32_t top = layout.gridTop + magnifierCentreCell * layout.cell;
    const int32_t ring = CentreRingWidth(layout);
    Ring(to, left, top, left + layout.cell, top + layout.cell, ring, centreInnerRingColour);
    // Growing the rectangle by the inner ring's width puts this ring around that one instead of
    // over it.
    Ring(to, left - ring, top - ring, left + layout.cell + ring, top + layout.cell + ring, ring, centreOuterRingColour);
}
