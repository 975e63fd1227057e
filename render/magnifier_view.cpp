/*
 * Shows a magnifier over a captured picture of the screen and keeps the window up to date as the
 * pointer moves. MoveTo redraws the magnifier's own bitmap and copies it to the window, and Paint
 * restores a part of the window from the same bitmaps. The captured picture is only read, so
 * whatever the magnifier covered can be copied back from it. The pointer stays in the caller's
 * coordinates, while the place has the origin subtracted and counts in the pixels of the picture
 * and the window.
 */
#include "render/magnifier_view.h"

#include <string>

namespace {

// Whenever no bitmap comes back, pixels is null, also for an empty or negative size, which is
// turned away before GDI is asked.
HBITMAP MakeDibSection(HDC dc, int32_t width, int32_t height, uint32_t*& pixels) {
    pixels = nullptr;
    if (!dc || width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) pixels = static_cast<uint32_t*>(bits);
    return bitmap;
}

// Right and bottom are exclusive, so rectangles that merely touch do not overlap: 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

PixelRect Moved(PixelRect r, PixelPoint by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

HFONT MakeLabelFont(int32_t height) {
    LOGFONTW font = {};
    // A negative height asks for the height of the characters; a positive one would mean the whole
    // cell with its internal leading.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&font);
}

}  // namespace

// Each step uses the ones before it: the bitmap needs the DC, and the selection needs both.
// Members are initialised in the order of their declaration, so the class must declare them in
// this order too.
PixelBuffer::PixelBuffer(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(MakeDibSection(dc_.get(), width, height, pixels_)),
      selection_(bitmap_.IsSet() ? SelectObject(dc_.get(), bitmap_.get()) : nullptr, PutBackSelection{dc_.get()}) {}

// The composing buffer is twice the magnifier each way because two overlapping places span less
// than that: at a width of 100, places at 0 and 99 span 199.
MagnifierView::MagnifierView(const PixelBuffer& screen, PixelPoint origin, int dpi)
    : screen_(screen),
      origin_(origin),
      layout_(MagnifierLayoutAt(dpi)),
      magnifier_(layout_.width, layout_.height),
      composed_(2 * layout_.width, 2 * layout_.height),
      font_(MakeLabelFont(layout_.textHeight)) {}

// Subtracting the origin turns a position into one in the captured picture: with an origin of
// -1920, x = -1900 is column 20.
Rgb MagnifierView::ColourAt(PixelPoint at) const {
    return RgbOfScreenPixel(ScreenPixelAt(screen_.ConstImage(), {at.x - origin_.x, at.y - origin_.y}));
}

void MagnifierView::DrawMagnifier() {
    DrawMagnifierPixels(magnifier_.Image(), screen_.ConstImage(), {pointer_.x - origin_.x, pointer_.y - origin_.y},
                        layout_);
    GdiFlush();
    HDC dc = magnifier_.Dc();
    const MagnifierLabel label = MagnifierLabelOf(ColourAt(pointer_));
    const SelectedObject font = Select(dc, font_.get());
    // Keeps the pixels already drawn behind the letters instead of filling the text's background.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring lines[2] = {std::wstring(label.hex.begin(), label.hex.end()),
                                   std::wstring(label.name.begin(), label.name.end())};
    for (int i = 0; i < 2; ++i) {
        // The lines stack without a gap: with labelTop 100 and lineHeight 14, the hex text has
        // rows 100 to 113 and the name 114 to 127. A name too wide for its line ends in an
        // ellipsis.
        RECT line = {layout_.border, layout_.labelTop + i * layout_.lineHeight, layout_.width - layout_.border,
                     layout_.labelTop + (i + 1) * layout_.lineHeight};
        DrawTextW(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

// Puts the picture and the magnifier together off screen, so that the window changes in one copy
// and never shows the bare picture in between. The area must fit into the composing buffer.
void MagnifierView::Compose(HDC window, PixelRect area) {
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    HDC composed = composed_.Dc();
    BitBlt(composed, 0, 0, width, height, screen_.Dc(), area.left, area.top, SRCCOPY);
    if (shown_ && Overlap(area, place_)) {
        BitBlt(composed, place_.left - area.left, place_.top - area.top, layout_.width, layout_.height, magnifier_.Dc(),
               0, 0, SRCCOPY);
    }
    BitBlt(window, area.left, area.top, width, height, composed, 0, 0, SRCCOPY);
}

void MagnifierView::MoveTo(HDC window, PixelPoint pointer, PixelRect place) {
    const bool wasShown = shown_;
    // Kept before place_ is overwritten, as the old place still has to be restored.
    const PixelRect old = place_;
    pointer_ = pointer;
    place_ = Moved(place, {-origin_.x, -origin_.y});
    shown_ = true;
    DrawMagnifier();
    if (wasShown && Overlap(old, place_)) {
        // The two places together fit into the buffer, twice the magnifier each way.
        Compose(window, Union(old, place_));
        return;
    }
    // Places that do not overlap can be handled one after the other: restoring the old one cannot
    // touch the new one.
    if (wasShown)
        BitBlt(window, old.left, old.top, layout_.width, layout_.height, screen_.Dc(), old.left, old.top, SRCCOPY);
    BitBlt(window, place_.left, place_.top, layout_.width, layout_.height, magnifier_.Dc(), 0, 0, SRCCOPY);
}

// Copies straight to the window rather than through Compose, since a dirty part may be larger than
// the composing buffer. The picture goes first and the magnifier over it.
void MagnifierView::Paint(HDC window, const RECT& dirty) {
    BitBlt(window, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, screen_.Dc(), dirty.left,
           dirty.top, SRCCOPY);
    if (!shown_) return;
    const PixelRect area = {dirty.left, dirty.top, dirty.right, dirty.bottom};
    if (Overlap(area, place_)) {
        BitBlt(window, place_.left, place_.top, layout_.width, layout_.height, magnifier_.Dc(), 0, 0, SRCCOPY);
    }
}
