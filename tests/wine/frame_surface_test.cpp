// The frame's surface as an owner: what it makes, what a move hands over and
// what it frees; and the program's surface as the canvas makes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/frame_layout.h"
#include "render/frame_surface.h"
#include "render/render_room.h"
#include "support/app_session.h"

namespace {

bool Alive(HGDIOBJ object) {
    return object && GetObjectType(object) != 0;
}

struct Handles {
    HDC dc;
    HBITMAP bitmap;
};
Handles HandlesOf(const FrameSurface& surface) {
    return {surface.Dc(), surface.Bitmap()};
}

TEST(FrameSurface, MakesAWideEnoughBitmapSelectedIntoItsOwnDc) {
    HDC screen = GetDC(nullptr);
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{512, 512}, Case{100, 50}, Case{1024, 1024}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const FrameSurface surface(screen, c.width, c.height);
        ASSERT_TRUE(Alive(surface.Dc()));
        ASSERT_TRUE(Alive(surface.Bitmap()));
        EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_BITMAP), surface.Bitmap());
        EXPECT_TRUE(Alive(surface.Replaced()));
        EXPECT_EQ(surface.Width(), c.width);
        EXPECT_EQ(surface.Height(), c.height);
        EXPECT_EQ(surface.RowPixels(), FrameRowPixels(c.width));
        BITMAP held = {};
        ASSERT_NE(GetObjectW(surface.Bitmap(), sizeof held, &held), 0);
        EXPECT_EQ(held.bmWidth, surface.RowPixels());
        EXPECT_EQ(held.bmHeight, c.height);
        EXPECT_EQ(held.bmBitsPixel, 32);
        EXPECT_EQ(held.bmBits, surface.Pixels());
        // The pixels are the bitmap's, row by row, top row first.
        surface.Row(c.height - 1)[c.width - 1] = 0x00123456u;
        EXPECT_EQ(GetPixel(surface.Dc(), c.width - 1, c.height - 1), RGB(0x12, 0x34, 0x56));
    }
    ReleaseDC(nullptr, screen);
}

TEST(FrameSurface, AMoveHandsEverythingOverAndAnEndFreesIt) {
    HDC screen = GetDC(nullptr);
    FrameSurface first(screen, 64, 64);
    const Handles made = HandlesOf(first);
    FrameSurface second(std::move(first));
    EXPECT_EQ(first.Dc(), nullptr);
    EXPECT_EQ(first.Bitmap(), nullptr);
    EXPECT_EQ(first.Pixels(), nullptr);
    EXPECT_EQ(first.Width(), 0);
    EXPECT_EQ(second.Dc(), made.dc);
    EXPECT_EQ(second.Bitmap(), made.bitmap);

    // Moved over a live surface, the live one's handles are freed.
    FrameSurface third(screen, 32, 32);
    const Handles replaced = HandlesOf(third);
    third = std::move(second);
    EXPECT_FALSE(Alive(replaced.dc));
    EXPECT_FALSE(Alive(replaced.bitmap));
    EXPECT_EQ(third.Dc(), made.dc);
    EXPECT_TRUE(Alive(made.bitmap));

    third = FrameSurface();
    EXPECT_FALSE(Alive(made.dc));
    EXPECT_FALSE(Alive(made.bitmap)) << "deleted once the DC held it no more";
    ReleaseDC(nullptr, screen);
}

using ProgramsFrameSurface = ProgramTest;

// The canvas's surface is the one render/ draws on; memoryDC names its DC and
// savedBitmap what that DC held before, and the canvas ends it when it goes.
TEST_F(ProgramsFrameSurface, TheCanvasMakesItAndEndsItWithItself) {
    const FrameSurface& surface = renderRoom.surface;
    EXPECT_EQ(viewer.memoryDC, surface.Dc());
    EXPECT_EQ(viewer.savedBitmap, surface.Replaced());
    EXPECT_EQ(surface.Width(), viewer.scaled.canvasSize);
    EXPECT_EQ(FrameColourAt(4, 4), 0xDCDCDCu) << "the background of the first frame";
    EXPECT_EQ(FrameColourAt(-1, 4), 0u);
    EXPECT_EQ(FrameColourAt(surface.Width(), 4), 0u) << "the rows' padding is no part of the canvas";
    const Handles handles = HandlesOf(surface);
    EXPECT_EQ(CloseProgram(), 0);
    closed_ = true;
    EXPECT_FALSE(Alive(handles.dc));
    EXPECT_FALSE(Alive(handles.bitmap));
    EXPECT_EQ(renderRoom.surface.Dc(), nullptr);
    EXPECT_EQ(viewer.memoryDC, nullptr);
    EXPECT_EQ(viewer.savedBitmap, nullptr);
    EXPECT_EQ(viewer.clearBrush, nullptr);
    EXPECT_FALSE(renderRoom.clearBrush.has_value());
}

// The reader gives each pixel of the canvas part as GDI reads it from the
// frame, rows of dots and the strip included, and 0 off the canvas part:
// left of it, above it, in the rows' padding and below the last row.
TEST_F(ProgramsFrameSurface, TheReaderReadsThePixelsGdiReads) {
    RenderFrame(FrameRedraw::Full);
    GdiFlush();
    const FrameReader read = ReadFrame();
    const int size = viewer.scaled.canvasSize;
    int wrong = 0;
    for (int y : {0, size / 3, viewer.cubeCenter.y, viewer.cubeCenter.y + 7, size - 1}) {
        for (int x = 0; x < size; ++x) {
            if (read(x, y) != GetPixel(viewer.memoryDC, x, y) && ++wrong == 1) {
                ADD_FAILURE() << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    const int y = viewer.cubeCenter.y;
    const struct {
        int x, y;
    } outside[] = {{-1, y}, {4, -1}, {size, y}, {renderRoom.surface.RowPixels() - 1, y}, {4, size}};
    for (const auto& at : outside) EXPECT_EQ(read(at.x, at.y), 0u) << at.x << ", " << at.y;
    EXPECT_EQ(FrameReader()(4, 4), 0u) << "a reader of no surface";
}

}  // namespace
