/*
 * Copies canvas pixels into COLORREF vectors and works the control panel through the messages of
 * its controls. The frame and the screen are both read by CapturePixels, so their pictures can be
 * compared directly. The panel actions pump messages before they return, so a capture may follow
 * them.
 */
#include "support/frame_capture.h"

#include <commctrl.h>

#include "common/control_ids.h"
#include "common/cut_families.h"
#include "common/viewer_model.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "support/app_session.h"

std::vector<COLORREF> CapturePixels(HDC source, int size) {
    BITMAPINFO info = TopDownBitmapInfo(size, size);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, size, size, source, 0, 0, SRCCOPY);
    // GDI may batch the BitBlt; it has to be finished before the bits are read through the
    // pointer.
    GdiFlush();
    std::vector<COLORREF> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const auto* dib = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; bits && i < pixels.size(); ++i) {
        const uint32_t p = dib[i];  // blue in the low byte
        // Swaps red and blue and drops the top byte: 0x00FF8000 in the bitmap becomes the COLORREF
        // 0x000080FF.
        pixels[i] = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

Picture CaptureFrom(HDC source) {
    return Picture{CapturePixels(source, canvasSize)};
}

namespace {

void PanelNotify(int id, int code) {
    // Built like a control's own notification: id in the low word, code in the high word, the
    // control's handle in lParam.
    SendMessageA(viewer.controlPanel, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(GetDlgItem(viewer.controlPanel, id)));
    PumpMessages();
}

}  // namespace

Picture CaptureFrame() {
    return CaptureFrom(viewer.memoryDC);
}

Picture CaptureScreen() {
    HWND canvas = CanvasWindow();
    HDC dc = GetDC(canvas);
    Picture picture = CaptureFrom(dc);
    ReleaseDC(canvas, dc);
    return picture;
}

std::string ColourText(COLORREF colour) {
    return "(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
           std::to_string(GetBValue(colour)) + ")";
}

testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
    return PixelsMatch(
        actual, [](int, int) { return true; }, [&expected](int x, int y) { return expected.At(x, y); });
}

void ClickButton(int id) {
    SendDlgItemMessageA(viewer.controlPanel, id, BM_CLICK, 0, 0);
    PumpMessages();
}

void ChooseGranularityEntry(int index) {
    SendDlgItemMessageA(viewer.controlPanel, IDC_GRANULARITY_BOX, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not make the box send CBN_SELCHANGE, so the panel is told here.
    PanelNotify(IDC_GRANULARITY_BOX, CBN_SELCHANGE);
}

void ChooseGranularity(int n) {
    if (viewer.granularity == n) {
        // The box is left alone when n is already current; the frame is drawn directly instead.
        RenderFrame(FrameRedraw::Full);
        return;
    }
    for (int i = 0; i < granularityChoiceCount; ++i) {
        // An n that is not among the choices matches no entry, and nothing changes.
        if (granularityChoices[i] == n) ChooseGranularityEntry(i);
    }
}

void ChooseCutMode(int cutMode) {
    ClickButton(CutModeButtonId(cutMode));
}

void SetCutLevel(int level) {
    HWND spin = GetDlgItem(viewer.controlPanel, IDC_LEVEL_SPIN);
    SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(level, 0));
    // UDM_SETPOS only moves the spin; this message reports the level to the panel, in the high
    // word, with the spin's handle in lParam.
    SendMessageA(viewer.controlPanel, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, level), reinterpret_cast<LPARAM>(spin));
    PumpMessages();
}

void ClearCut() {
    ClickButton(IDC_CLEAR_BUTTON);
}

void SetRotateMode(bool on) {
    ClickButton(on ? IDC_ROTATE_BUTTON : IDC_PICK_COLOUR_1);
}

void SetBrightnessCorrection(bool on) {
    // A click toggles the box, so it is sent only when the current state differs from the one
    // wanted.
    if ((viewer.brightnessCorrection != 0) != on) ClickButton(IDC_BRIGHTNESS_BOX);
}
