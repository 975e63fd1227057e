/*
 * Measures the running program's windows, fonts and off-screen surface and compares them with the
 * 100 % layout scaled to the current DPI. ExpectLayoutAtCurrentScale is the main check and calls
 * ExpectGranularityTextsWhole for the combo box. Window rectangles are first brought into the main
 * window's client coordinates, so the results don't depend on where the window stands on the
 * screen. The program must be running, as the handles come from the viewer record and the two
 * rooms.
 */
#include "support/scaled_layout.h"

#include <gtest/gtest.h>

#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "panel/panel_room.h"
#include "render/frame_layout.h"
#include "render/render_room.h"
#include "support/app_session.h"

RECT RectInMainWindow(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // A null source window means screen coordinates; the rectangle is converted as two points.
    MapWindowPoints(nullptr, viewer.mainWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize() {
    RECT client = {};
    GetClientRect(viewer.mainWindow, &client);
    return {client.right, client.bottom};
}

int FontHeight(HFONT font) {
    LOGFONTW face = {};
    // The sign is kept: a positive height is that of the character cell, a negative one that of
    // the characters alone.
    GetObjectW(font, sizeof face, &face);
    return face.lfHeight;
}

void ExpectGranularityTextsWhole() {
    HWND box = GetDlgItem(viewer.controlPanel, IDC_GRANULARITY_BOX);
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    const int itemWidth = info.rcItem.right - info.rcItem.left;
    EXPECT_LE(info.rcItem.right, info.rcButton.left) << "the drop button beside the text, not over it";
    HDC dc = GetDC(box);
    // The text has to be measured in the box's own font; a fresh device context would measure with
    // its default one.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    EXPECT_EQ(count, 7);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[16] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        SIZE extent = {};
        // A text 30 pixels wide therefore needs an item area of at least 32.
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
        // A pixel clear of the item area's edge on either side.
        EXPECT_LE(extent.cx + 2, itemWidth) << "item " << i << " at " << viewer.scaled.dpi << " dpi";
    }
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    RECT boxRect = {}, panel = {};
    GetWindowRect(box, &boxRect);
    // Converted to the panel's client coordinates, so that its right edge can be compared with the
    // panel's client width.
    MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&boxRect), 2);
    GetClientRect(viewer.controlPanel, &panel);
    EXPECT_LE(boxRect.right, panel.right);
}

void ExpectLayoutAtCurrentScale(Placement placement) {
    SCOPED_TRACE(testing::Message() << "at " << viewer.scaled.dpi << " dpi");
    const auto S = [](int32_t length) { return ScaleLength(length, viewer.scaled.dpi); };
    const RECT canvas = RectInMainWindow(CanvasWindow());
    EXPECT_EQ(canvas.left, S(8));
    EXPECT_EQ(canvas.top, S(8));
    EXPECT_EQ(canvas.right - canvas.left, S(512));
    EXPECT_EQ(canvas.bottom - canvas.top, S(512));

    // The frame's rows are laid out wider than the canvas; the canvas's part
    // is S(512) square.
    BITMAP frame = {};
    // An assertion, not an expectation, as the size checks below mean nothing if the bitmap can't
    // be read.
    ASSERT_NE(GetObjectW(renderRoom.surface.Bitmap(), sizeof frame, &frame), 0);
    EXPECT_EQ(frame.bmWidth, FrameRowPixels(S(512)));
    EXPECT_EQ(frame.bmHeight, S(512));
    EXPECT_EQ(renderRoom.surface.Width(), S(512));
    EXPECT_EQ(renderRoom.surface.Height(), S(512));
    // Drawing through memoryDC reaches the surface only while the surface's bitmap is selected
    // there.
    EXPECT_EQ(GetCurrentObject(viewer.memoryDC, OBJ_BITMAP), renderRoom.surface.Bitmap());

    ExpectGranularityTextsWhole();

    const RECT panel = RectInMainWindow(viewer.controlPanel);
    // At 96 dpi the canvas runs from 8 to 8 + 512 = 520, so the panel begins where it ends. 520 is
    // scaled as one length, because separately scaled parts could round differently.
    EXPECT_EQ(panel.left, S(520));
    EXPECT_EQ(panel.top, S(8));
    const SIZE client = ClientSize();
    // 528 is the panel's left edge at 520 plus a margin of 8 to its right. The width must match
    // exactly when the program placed the window; otherwise up to 4 pixels of difference pass.
    EXPECT_NEAR(client.cx, S(528) + (panel.right - panel.left), placement == Placement::ByProgram ? 0 : 4);
    EXPECT_GE(client.cy, S(16) + S(512));

    const RECT slider = RectInMainWindow(GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER));
    EXPECT_EQ(slider.bottom - slider.top, S(512));

    EXPECT_EQ(FontHeight(panelRoom.fonts.HexText()), S(12));
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        const auto font =
            reinterpret_cast<HFONT>(SendDlgItemMessageW(viewer.controlPanel, HexTextId(slot), WM_GETFONT, 0, 0));
        // Handles are compared, so every hex text must use the one shared font, not merely an
        // equal one.
        EXPECT_EQ(font, panelRoom.fonts.HexText()) << "hex text " << slot;
    }
}
