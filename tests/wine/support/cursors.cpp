/*
 * Names a cursor by comparing its hot spot, width and bitmap bits with those of the program's
 * resources, each loaded at the width of the cursor in question. ImageOf copies the bits out and
 * deletes the bitmaps, so a CursorImage owns no handles.
 */
#include "support/cursors.h"

#include <vector>

const char* const programCursorNames[8] = {"DIR_LU", "DIR_ZD", "DIR_RU", "DIR_ZU",
                                           "DIR_RD", "DIR_LD", "DIR_ZZ", "DIR_SET"};

namespace {

// A cursor's hot spot, size and the bits of its masks and colour image.
struct CursorImage {
    DWORD hotX = 0, hotY = 0;
    int width = 0;
    std::vector<BYTE> mask, colour;
    bool operator==(const CursorImage& other) const {
        return hotX == other.hotX && hotY == other.hotY && width == other.width && mask == other.mask &&
               colour == other.colour;
    }
};

std::vector<BYTE> BitmapBits(HBITMAP bitmap) {
    BITMAP header = {};
    // A monochrome cursor has no colour bitmap; its colour bits stay empty and compare equal as
    // such.
    if (!bitmap || GetObjectW(bitmap, sizeof header, &header) != sizeof header) return {};
    std::vector<BYTE> bits(static_cast<size_t>(header.bmWidthBytes) * static_cast<size_t>(header.bmHeight));
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

CursorImage ImageOf(HCURSOR cursor) {
    CursorImage image;
    ICONINFO info = {};
    if (!cursor || !GetIconInfo(cursor, &info)) return image;
    image.hotX = info.xHotspot;
    image.hotY = info.yHotspot;
    BITMAP mask = {};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    image.width = mask.bmWidth;
    image.mask = BitmapBits(info.hbmMask);
    image.colour = BitmapBits(info.hbmColor);
    // GetIconInfo creates both bitmaps for the caller, who must delete them.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return image;
}

}  // namespace

std::string CursorPicture(HCURSOR cursor) {
    if (cursor && cursor == LoadCursorW(nullptr, IDC_ARROW)) return "arrow";
    const CursorImage shown = ImageOf(cursor);
    // Must come before the loop: an unreadable cursor would equal the empty image of a resource
    // that failed to load.
    if (shown.width == 0) return "";
    for (const char* name : programCursorNames) {
        const auto resource = static_cast<HCURSOR>(
            LoadImageA(GetModuleHandleW(nullptr), name, IMAGE_CURSOR, shown.width, shown.width, 0));
        const bool same = ImageOf(resource) == shown;
        // Loaded without LR_SHARED, so the handle is ours to destroy, match or not.
        DestroyCursor(resource);
        if (same) return name;
    }
    return "";
}

int CursorWidth(HCURSOR cursor) {
    return ImageOf(cursor).width;
}
