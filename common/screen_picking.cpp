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
    if (left + layout.width > monitor.right) left = pointer.x - layout.gap - layout.width;
    if (top + layout.height > monitor.bottom) top = pointer.y - layout.gap - layout.height;
    // On a monitor too small for either side: as far in as the monitor allows.
    if (left + layout.width > monitor.right) left = monitor.right - layout.width;
    if (top + layout.height > monitor.bottom) top = monitor.bottom - layout.height;
    if (left < monitor.left) left = monitor.left;
    if (top < monitor.top) top = monitor.top;
    return {left, top, left + layout.width, top + layout.height};
}

PixelPoint ClampToScreen(PixelPoint at, PixelRect screen) {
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
    return int64_t{width} * int64_t{height} <= freezablePixelsMax;
}

MagnifierLabel MagnifierLabelOf(Rgb colour) {
    MagnifierLabel label;
    label.hex = ColourInNotation(colour, Notation::hashHex);
    const NearestName nearest = NearestCssName(colour);
    if (nearest.named) {
        for (const char* p = nearest.named->name; *p; ++p) label.name.push_back(static_cast<char16_t>(*p));
    }
    return label;
}

std::u16string PickerValueText(Rgb colour) {
    const MagnifierLabel label = MagnifierLabelOf(colour);
    return label.name.empty() ? label.hex : label.hex + u" " + label.name;
}
