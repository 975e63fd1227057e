#include "canvas/canvas_keyboard.h"

#include <oleacc.h>

#include "canvas/canvas_automation.h"
#include "canvas/canvas_keys.h"
#include "canvas/canvas_room.h"
#include "canvas/picking.h"
#include "canvas/turning.h"
#include "common/accessible_proxy.h"
#include "common/contrast_theme.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "render/frame.h"

namespace {

// The keyboard dot, which the canvas room keeps.
KeyboardDot& keyboard = canvasRoom.keyboard;

uint32_t FramePixel(int x, int y) {
    return FrameColourAt(x, y);
}

void Announce(DWORD event) {
    if (canvasRoom.window) NotifyClientEvent(event, canvasRoom.window);
}

void MoveDotTo(PixelPoint at) {
    const bool moved = !keyboard.placed || at.x != keyboard.at.x || at.y != keyboard.at.y;
    keyboard.at = at;
    keyboard.placed = true;
    keyboard.dpi = viewer.scaled.dpi;
    keyboard.centre = viewer.cubeCenter;
    if (moved) {
        Announce(EVENT_OBJECT_VALUECHANGE);
        OnKeyboardDotMoved();
    }
}

// The pickable dots of the frame on the canvas, and the keyboard dot on the
// nearest of them: at the same place of the picture, at the picture's scale.
// Only the pick modes' frames are read; rotate mode draws its guide over
// the dots and needs no dot.
void UpdateDotMap() {
    if (!IsPickMode(viewer.interactionMode) || !keyboard.mapStale) return;
    GdiFlush();
    keyboard.finder.Find(viewer, ReadFrame(), keyboard.foundDots);
    keyboard.map.Assign(viewer.scaled.canvasSize, keyboard.foundDots);
    keyboard.mapStale = false;
    if (keyboard.map.Empty()) return;
    if (!keyboard.placed) {
        MoveDotTo(keyboard.map.Dots()[static_cast<size_t>(CentreDot(viewer, keyboard.map.Dots(), FramePixel))]);
        return;
    }
    const PixelPoint same =
        SamePlaceAtScale(keyboard.at, keyboard.centre, keyboard.dpi, viewer.cubeCenter, viewer.scaled.dpi);
    MoveDotTo(keyboard.map.Dots()[static_cast<size_t>(keyboard.map.Nearest(same))]);
}

bool CueWanted() {
    if (!canvasRoom.window || !keyboard.keyboardUsed || GetFocus() != canvasRoom.window || !viewer.canvasDC.IsSet())
        return false;
    const LRESULT state = SendMessageW(canvasRoom.window, WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) == 0 && !keyboard.focusCuesHidden;
}

// The frame as it is, without the cue.
void EraseCue() {
    if (!keyboard.cueShown) return;
    keyboard.cueShown = false;
    const int size = viewer.scaled.canvasSize;
    BitBlt(viewer.canvasDC.get(), 0, 0, size, size, viewer.memoryDC, 0, 0, SRCCOPY);
}

// Two rings around the keyboard dot, black inside white (or the contrast
// theme's highlight inside its window colour), so that one of them
// stands out on any colour; they leave the dot's centre and the pixels next
// to it, which a click there reads, untouched.
int RingWidth() {
    return ScaleLength(2, viewer.scaled.dpi);
}

int InnerRingRadius() {
    return (viewer.dotRadius > 1 ? viewer.dotRadius : 1) + ScaleLength(2, viewer.scaled.dpi);
}

void DrawDotRing(HDC dc) {
    const int width = RingWidth();
    const int inner = InnerRingRadius();
    const SelectedObject hollow = Select(dc, GetStockObject(NULL_BRUSH));
    const COLORREF colours[2] = {CueInnerColour(), CueOuterColour()};
    for (int ring = 0; ring < 2; ++ring) {
        const int outer = inner + (ring + 1) * width;
        OwnedGdiObject<HPEN> pen(CreatePen(PS_INSIDEFRAME, width, colours[ring]));
        const SelectedObject selectedPen = Select(dc, pen.get());
        Ellipse(dc, keyboard.at.x - outer, keyboard.at.y - outer, keyboard.at.x + outer + 1, keyboard.at.y + outer + 1);
    }
}

void DrawCue() {
    EraseCue();
    if (!CueWanted()) return;
    HDC dc = viewer.canvasDC.get();
    if (viewer.interactionMode == rotateMode) {
        const int inset = ScaleLength(2, viewer.scaled.dpi);
        const int size = viewer.scaled.canvasSize;
        RECT edge = {inset, inset, size - inset, size - inset};
        DrawCanvasFocusRect(dc, edge, ScaleLength(1, viewer.scaled.dpi));
    } else {
        UpdateDotMap();
        if (!keyboard.placed) return;
        DrawDotRing(dc);
    }
    keyboard.cueShown = true;
}

// Every frame: a full one may have changed which dots can be picked.
void OnFrameShown(FrameRedraw redraw) {
    // The frame has just covered the cue on the canvas.
    keyboard.cueShown = false;
    if (redraw == FrameRedraw::Full) keyboard.mapStale = true;
    if (CueWanted()) DrawCue();
    if (redraw == FrameRedraw::Full) OnCanvasFrameChanged();
}

CanvasKey KeyOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return CanvasKey::Left;
        case VK_RIGHT:
            return CanvasKey::Right;
        case VK_UP:
            return CanvasKey::Up;
        case VK_DOWN:
            return CanvasKey::Down;
        case VK_PRIOR:
            return CanvasKey::PageUp;
        case VK_NEXT:
            return CanvasKey::PageDown;
        case VK_HOME:
            return CanvasKey::Home;
        case VK_RETURN:
            return CanvasKey::Enter;
        case VK_SPACE:
            return CanvasKey::Space;
        default:
            return CanvasKey::Other;
    }
}

// The key's move of the cube, as a click in a zone of that code makes it;
// the code the pointer selected stays as it was.
void TurnByKey(int8_t code) {
    const int8_t pointerCode = viewer.directionCode;
    viewer.directionCode = code;
    TurnForward();
    viewer.directionCode = pointerCode;
}

// A left click at the keyboard dot, on the frame without the cue.
void PickAtDot(HWND canvas) {
    UpdateDotMap();
    if (!keyboard.placed) return;
    EraseCue();
    PickColor(canvas, keyboard.at.x, keyboard.at.y);
}

}  // namespace

const DotMap& CurrentDotMap() {
    UpdateDotMap();
    return keyboard.map;
}

void PutKeyboardDotOn(HWND canvas, PixelPoint at) {
    UpdateDotMap();
    const bool stays = keyboard.placed && at.x == keyboard.at.x && at.y == keyboard.at.y;
    MoveDotTo(at);
    // Told even where the dot stood there already: the value was asked for.
    if (stays) Announce(EVENT_OBJECT_VALUECHANGE);
    keyboard.keyboardUsed = true;
    SendMessageW(canvas, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    if (GetFocus() != canvas) SetFocus(canvas);
    DrawCue();
}

void StartCanvasKeyboard(HWND canvas) {
    keyboard = KeyboardDot{};
    keyboard.focusCuesHidden = (SendMessageW(canvas, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    SetFrameOverlay(OnFrameShown);
}

bool OnCanvasKeyDown(HWND canvas, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const CanvasKeyAction action = CanvasKeyActionOf(KeyOf(key), shift, viewer.interactionMode, control);
    if (action.kind == CanvasKeyAction::None) return false;
    keyboard.keyboardUsed = true;
    // Keys show the focus cues, as keyboard navigation in a dialog does.
    SendMessageW(canvas, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    switch (action.kind) {
        case CanvasKeyAction::MoveDot: {
            UpdateDotMap();
            if (!keyboard.placed) break;
            // As far as the dots go that way, up to the action's steps.
            PixelPoint at = keyboard.at;
            for (int step = 0; step < action.steps; ++step) {
                const int next = keyboard.map.Neighbour(at, action.arrow);
                if (next < 0) break;
                at = keyboard.map.Dots()[static_cast<size_t>(next)];
            }
            MoveDotTo(at);
            break;
        }
        case CanvasKeyAction::CentreDot: {
            UpdateDotMap();
            const int centre = CentreDot(viewer, keyboard.map.Dots(), FramePixel);
            if (centre >= 0) MoveDotTo(keyboard.map.Dots()[static_cast<size_t>(centre)]);
            break;
        }
        case CanvasKeyAction::Pick:
            PickAtDot(canvas);
            break;
        case CanvasKeyAction::NextTarget:
            MoveToNextPickTarget();
            break;
        case CanvasKeyAction::Turn:
            TurnByKey(action.code);
            break;
        case CanvasKeyAction::None:
            break;
    }
    DrawCue();
    return true;
}

void OnCanvasFocus(HWND, bool gained) {
    if (!gained) {
        EraseCue();
        return;
    }
    // The system tells clients of the focus itself (EVENT_OBJECT_FOCUS).
    UpdateDotMap();
    DrawCue();
}

void FocusCanvasFromKeyboard(HWND canvas) {
    keyboard.keyboardUsed = true;
    if (GetFocus() != canvas) {
        SetFocus(canvas);
    } else {
        DrawCue();
    }
}

void OnCanvasUiStateChanged(HWND, WPARAM update) {
    static_assert(uiStateSet == UIS_SET && uiStateClear == UIS_CLEAR && uiStateInitialize == UIS_INITIALIZE &&
                      uiHideFocusFlag == UISF_HIDEFOCUS,
                  "the UI state's values");
    keyboard.focusCuesHidden =
        FocusCuesHiddenAfter(keyboard.focusCuesHidden, LOWORD(update), HIWORD(update), keyboard.keyboardUsed);
    DrawCue();
}

void OnCanvasMouseButton(HWND) {
    keyboard.keyboardUsed = false;
    EraseCue();
}

bool PlaceKeyboardDotAt(PixelPoint at) {
    UpdateDotMap();
    const int nearest = keyboard.map.Nearest(at);
    if (nearest < 0) return false;
    MoveDotTo(keyboard.map.Dots()[static_cast<size_t>(nearest)]);
    DrawCue();
    return true;
}

Rgb KeyboardDotColour() {
    UpdateDotMap();
    const uint32_t colour = keyboard.placed ? ClickColour(viewer, keyboard.at, FramePixel) : 0;
    return UnpackColour(colour);
}

bool KeyboardDotPlace(PixelPoint* at) {
    if (!IsPickMode(viewer.interactionMode)) return false;
    UpdateDotMap();
    if (!keyboard.placed) return false;
    *at = keyboard.at;
    return true;
}

int KeyboardCueRadius() {
    return InnerRingRadius() + 2 * RingWidth();
}

void PickAtKeyboardDot(HWND canvas) {
    PickAtDot(canvas);
}
