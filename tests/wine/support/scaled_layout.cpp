#include "support/scaled_layout.h"

#include <gtest/gtest.h>

#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "panel/panel_room.h"
#include "support/app_session.h"

RECT RectInMainWindow(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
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
    GetObjectW(font, sizeof face, &face);
    return face.lfHeight;
}

void ExpectLayoutAtCurrentScale(Placement placement) {
    SCOPED_TRACE(testing::Message() << "at " << viewer.scaled.dpi << " dpi");
    const auto S = [](int32_t length) { return ScaleLength(length, viewer.scaled.dpi); };
    const RECT canvas = RectInMainWindow(CanvasWindow());
    EXPECT_EQ(canvas.left, S(8));
    EXPECT_EQ(canvas.top, S(8));
    EXPECT_EQ(canvas.right - canvas.left, S(512));
    EXPECT_EQ(canvas.bottom - canvas.top, S(512));

    BITMAP frame = {};
    ASSERT_NE(GetObjectW(viewer.frame.bitmap, sizeof frame, &frame), 0);
    EXPECT_EQ(frame.bmWidth, S(512));
    EXPECT_EQ(frame.bmHeight, S(512));
    EXPECT_EQ(GetCurrentObject(viewer.memoryDC, OBJ_BITMAP), viewer.frame.bitmap);

    const RECT panel = RectInMainWindow(viewer.controlPanel);
    EXPECT_EQ(panel.left, S(520));
    EXPECT_EQ(panel.top, S(8));
    const SIZE client = ClientSize();
    EXPECT_NEAR(client.cx, S(528) + (panel.right - panel.left), placement == Placement::ByProgram ? 0 : 4);
    EXPECT_GE(client.cy, S(16) + S(512));

    const RECT slider = RectInMainWindow(GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER));
    EXPECT_EQ(slider.bottom - slider.top, S(512));

    EXPECT_EQ(FontHeight(panelRoom.fonts.HexText()), S(12));
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        const auto font =
            reinterpret_cast<HFONT>(SendDlgItemMessageW(viewer.controlPanel, HexTextId(slot), WM_GETFONT, 0, 0));
        EXPECT_EQ(font, panelRoom.fonts.HexText()) << "hex text " << slot;
    }
}
