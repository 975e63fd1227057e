// The canvas driven with the mouse messages a user's actions produce: turning
// and mirroring in rotate mode, the direction cursors, the right-button cycle
// of the pick target, and colour picking with its near-miss probes, checked on
// the real pixels, the panel's controls and the record.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/canvas_room.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/colours.h"
#include "support/cursors.h"
#include "support/frame_capture.h"
#include "tests/geometry/test_geometry.h"

using test_colours::black;
using test_colours::blue;
using test_colours::cyan;
using test_colours::green;
using test_colours::lightGrey;
using test_colours::magenta;
using test_colours::red;
using test_colours::white;
using test_colours::yellow;

namespace {

// The canvas points of these tests, at 96 dpi.
CanvasPoint At(int x, int y) {
    return CanvasPoint(x, y, baseDpi);
}

// Points a few pixels inside the dots of the four vertices (the centre, the
// upper-left, the upper-right and the bottom vertex), off the outline lines
// drawn through the vertices in rotate mode.
struct VertexColours {
    COLORREF centre, upperLeft, upperRight, bottom;
};
// The centre is the pixel (240, 256). The mouse positions written as plain numbers further down
// are to be read against it.
constexpr PixelPoint centre = test_geometry::cubeCentre;
constexpr PixelPoint empty = test_geometry::emptyCanvas;
constexpr PixelPoint centreDot = test_geometry::Offset(centre, 0, -8);
constexpr PixelPoint upperLeftDot = test_geometry::Offset(test_geometry::upperLeftVertex, 8, 0);
constexpr PixelPoint upperRightDot = test_geometry::Offset(test_geometry::upperRightVertex, -8, 0);
constexpr PixelPoint bottomDot = test_geometry::Offset(test_geometry::bottomVertex, -3, -5);

// The four bars around the swatches, which show the background slot.
const std::vector<int> swatchFrame = {IDC_SWATCH_FRAME_TOP, IDC_SWATCH_FRAME_LEFT, IDC_SWATCH_FRAME_RIGHT,
                                      IDC_SWATCH_FRAME_BOTTOM};

// Looks at the pixels on the screen, so it proves that a frame was drawn and copied to the window
// and not merely that the record changed.
void ExpectVertexColours(const VertexColours& expected) {
    EXPECT_EQ(At(centreDot.x, centreDot.y).OnScreen(), expected.centre) << "centre vertex";
    EXPECT_EQ(At(upperLeftDot.x, upperLeftDot.y).OnScreen(), expected.upperLeft) << "upper-left vertex";
    EXPECT_EQ(At(upperRightDot.x, upperRightDot.y).OnScreen(), expected.upperRight) << "upper-right vertex";
    EXPECT_EQ(At(bottomDot.x, bottomDot.y).OnScreen(), expected.bottom) << "bottom vertex";
}

using Orientation = std::array<int, 8>;
// Entry s holds s, the state the program starts in and the one that turning back has to restore.
constexpr Orientation identity = {0, 1, 2, 3, 4, 5, 6, 7};

Orientation CurrentOrientation() {
    // A copy, so that a result kept by a test does not change with the viewer's own array.
    Orientation result{};
    for (int s = 0; s < 8; ++s) result[static_cast<size_t>(s)] = viewer.orientation[s];
    return result;
}

void MouseMove(int x, int y) {
    At(x, y).Move();
}

void LeftClick(int x, int y) {
    At(x, y).LeftClick();
}

void RightClick(int x, int y) {
    At(x, y).RightClick();
}

COLORREF PickedColour(int slot) {
    return ToColorRef(viewer.pickedColors[slot]);
}

// Puts a pixel into the off-screen frame and copies it to the screen, the way
// a frame reaches the canvas.
void PaintPixel(int x, int y, COLORREF colour) {
    // Both copies have to be written: a pick reads the window, and falls back to the off-screen
    // frame when the window's pixel cannot be read.
    SetPixel(viewer.memoryDC, x, y, colour);
    BitBlt(viewer.canvasDC.get(), x, y, 1, 1, viewer.memoryDC, x, y, SRCCOPY);
}

// Every test starts, as every ProgramTest does, with the real pointer off the
// program's windows, so that no mouse move from the display interferes with
// the messages sent here.
class CanvasTest : public ProgramTest {
protected:
    void EnterRotateMode() { ClickPanelButton(IDC_ROTATE_BUTTON); }
};

// ---------------------------------------------------------------------------
// Turning and mirroring

struct TurnCase {
    // One move of the cube: where the pointer has to be, which code and cursor it selects there,
    // and the orientation and vertex colours after one left click from the identity.
    const char* name;
    POINT pointer;
    int8_t directionCode;
    const char* cursor;
    Orientation turned;
    VertexColours turnedColours;
};

const VertexColours identityColours = {white, cyan, yellow, magenta};

// With the centre at (240, 256), the pointer (260, 356) is 20 to the right and 100 below. The
// pointer (250, 260) is 10 and 4 away, and 100 + 16 = 116 is well under 32 squared, 1024, which
// makes it the mirror zone.
const TurnCase turnCases[] = {
    {"quarter turn +3 below the centre", {260, 356}, 3, "DIR_RU", {1, 4, 5, 0, 3, 7, 2, 6}, {cyan, green, white, blue}},
    {"mirror inside r = 32", {250, 260}, 0, "DIR_ZZ", {2, 5, 0, 6, 7, 1, 3, 4}, {magenta, blue, red, white}},
};

TEST_F(CanvasTest, LeftClickTurnsAndRightClickTurnsBackInRotateMode) {
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(c.name);
        EnterRotateMode();
        ExpectVertexColours(identityColours);

        MouseMove(c.pointer.x, c.pointer.y);
        EXPECT_EQ(viewer.directionCode, c.directionCode);
        EXPECT_EQ(CursorPicture(GetCursor()), c.cursor);

        RedrawProbe probe;
        // Armed just before the click, so that the frames drawn on entering rotate mode are not
        // counted.
        probe.Arm();
        LeftClick(c.pointer.x, c.pointer.y);
        EXPECT_EQ(CurrentOrientation(), c.turned);
        EXPECT_EQ(probe.Result(), Redraw::Full);
        ExpectVertexColours(c.turnedColours);
        // The frame put the pointer's cursor back after the wait cursor, and
        // the move under the pointer is still the same.
        EXPECT_EQ(CursorPicture(GetCursor()), c.cursor);
        EXPECT_EQ(viewer.directionCode, c.directionCode);
        EXPECT_EQ(viewer.interactionMode, rotateMode);

        probe.Arm();
        // No mouse move comes in between: the right click must undo the turn with the direction
        // code that the left click left in place.
        RightClick(c.pointer.x, c.pointer.y);
        EXPECT_EQ(CurrentOrientation(), identity);
        EXPECT_EQ(probe.Result(), Redraw::Full);
        ExpectVertexColours(identityColours);
        EXPECT_EQ(viewer.directionCode, c.directionCode);
        EXPECT_EQ(viewer.interactionMode, rotateMode);
        EXPECT_TRUE(Checked(IDC_ROTATE_BUTTON));
    }
}

TEST_F(CanvasTest, FourEqualTurnsComeBackAndTheMirrorTwiceComesBack) {
    EnterRotateMode();
    // Going by the zone table below, these pointers select the codes 3, 1, 2 and 0, in that order:
    // one turn of each kind and the mirror.
    const POINT pointers[] = {{260, 356}, {270, 196}, {180, 256}, {250, 260}};
    for (const POINT& p : pointers) {
        SCOPED_TRACE(testing::Message() << "pointer " << p.x << "," << p.y);
        MouseMove(p.x, p.y);
        // A turn has order four and the mirror order two. Under code 3, for example, the entries
        // run 0 to 1 to 4 to 3 and back to 0, while the mirror swaps pairs such as 0 and 2.
        const int clicks = viewer.directionCode == 0 ? 2 : 4;
        for (int i = 0; i < clicks; ++i) {
            LeftClick(p.x, p.y);
            // Without this check a click that did nothing would also end at the identity and pass.
            if (i + 1 < clicks) {
                EXPECT_NE(CurrentOrientation(), identity);
            }
        }
        EXPECT_EQ(CurrentOrientation(), identity);
    }
    ExpectVertexColours(identityColours);
}

// The zone table row by row, with the edges of the discs r = 32 and r = 180.
TEST_F(CanvasTest, PointerPositionSelectsTheMoveAndItsCursor) {
    // Offsets from the centre with dy counted upwards. Code 9 belongs to the places where no move
    // is selected.
    struct Zone {
        int dx, dy;
        int8_t code;
        const char* cursor;
    };  // cursor nullptr: standard arrow
    // The edges are tested from both sides. 156 and 90 give 24336 + 8100 = 32436, just over 180
    // squared, 32400, so that vertex is outside, while (0, -180) is exactly on the edge and
    // inside. At the inner disc, 31 is still the mirror and 32 a turn.
    const Zone zones[] = {
        {-220, 236, 9, nullptr},  // far outside
        {156, 90, 9, nullptr},    // drawn upper-right vertex, just outside r = 180
        {1, 180, 9, nullptr},     // r^2 = 32401
        {0, 0, 0, "DIR_ZZ"},        {31, 0, 0, "DIR_ZZ"},    {-40, 120, -1, "DIR_RD"}, {40, 120, 2, "DIR_LD"},
        {-120, -100, -2, "DIR_ZU"}, {-150, 20, 3, "DIR_RD"}, {120, -100, 1, "DIR_ZU"}, {150, 20, -3, "DIR_LD"},
        {20, -100, 3, "DIR_RU"},    {60, 0, -1, "DIR_ZD"},   {30, 60, 1, "DIR_LU"},    {-20, -100, -3, "DIR_LU"},
        {-60, 0, 2, "DIR_ZD"},      {-30, 60, -2, "DIR_RU"}, {0, 32, -2, "DIR_RU"},  // r^2 = 1024 is a turn zone
        {32, 0, -1, "DIR_ZD"},      {0, 91, -1, "DIR_RD"},   {1, 91, 2, "DIR_LD"},     {1, 90, 1, "DIR_LU"},
        {0, -180, 3, "DIR_RU"},  // bottom vertex, r^2 = 32400 is inside
        {-180, 0, 3, "DIR_RD"},     {180, 0, -3, "DIR_LD"},
    };
    EnterRotateMode();
    for (const Zone& z : zones) {
        // Rows of the canvas grow downwards, hence the minus for dy: the entry {20, -100} becomes
        // 240 + 20 = 260 and 256 + 100 = 356.
        const int x = centre.x + z.dx, y = centre.y - z.dy;
        SCOPED_TRACE(testing::Message() << "pointer (" << x << ", " << y << ")");
        MouseMove(x, y);
        EXPECT_EQ(viewer.directionCode, z.code);
        EXPECT_EQ(CursorPicture(GetCursor()), z.cursor ? z.cursor : "arrow");
    }
    // After all these moves the cube must not have turned, since moving the pointer just selects.
    EXPECT_EQ(CurrentOrientation(), identity);
}

TEST_F(CanvasTest, PickModesShowTheCrossHairAndSelectNoMove) {
    EnterRotateMode();
    MouseMove(centre.x, centre.y);  // the mirror zone
    ASSERT_EQ(viewer.directionCode, 0);
    ClickPanelButton(IDC_PICK_COLOUR_1);
    // Taken from the mirror zone, a turn zone, the empty canvas and two opposite corners, because
    // in a pick mode the place must make no difference.
    const POINT points[] = {{centre.x, centre.y}, {260, 356}, {empty.x, empty.y}, {500, 300}, {511, 511}, {0, 0}};
    for (const POINT& p : points) {
        SCOPED_TRACE(testing::Message() << "pointer (" << p.x << ", " << p.y << ")");
        // A valid code is put in before every move. Otherwise the value left by the previous point
        // would satisfy the check even if the move did not reset it.
        viewer.directionCode = 0;
        MouseMove(p.x, p.y);
        EXPECT_EQ(viewer.directionCode, noDirection);
        EXPECT_EQ(CursorPicture(GetCursor()), "DIR_SET");
    }
}

TEST_F(CanvasTest, ClicksOutsideTheCubeInRotateModeChangeNothing) {
    EnterRotateMode();
    MouseMove(20, 20);
    ASSERT_EQ(viewer.directionCode, noDirection);
    // Kept to show at the end that neither click wrote a colour into any slot.
    const std::string texts[4] = {HexText(0), HexText(1), HexText(2), HexText(3)};
    RedrawProbe probe;
    probe.Arm();
    LeftClick(20, 20);
    RightClick(20, 20);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(CurrentOrientation(), identity);
    EXPECT_EQ(viewer.interactionMode, rotateMode);
    EXPECT_EQ(viewer.directionCode, noDirection);
    EXPECT_TRUE(Checked(IDC_ROTATE_BUTTON));
    // Counts through the control ids, so the four pick buttons need consecutive ids from the
    // background to colour 3.
    for (int id = IDC_PICK_BACKGROUND; id <= IDC_PICK_COLOUR_3; ++id) EXPECT_FALSE(Checked(id)) << id;
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(HexText(slot), texts[slot]);
}

// The pointer's cursors come at the cursor size of the canvas's DPI: 32, 48
// and 64 pixels at 100 %, 150 % and 200 %. Loaded again for another DPI, as a
// change of scale does, they replace the old ones, the one shown as well.
TEST_F(CanvasTest, PointerCursorsComeAtTheCursorSizeOfTheDpi) {
    EnterRotateMode();
    MouseMove(260, 356);
    ASSERT_EQ(CursorPicture(GetCursor()), "DIR_RU");
    EXPECT_EQ(CursorWidth(GetCursor()), 32) << "at the start, at 96 dpi";
    // The width follows the DPI: 32 * 144 / 96 is 48, and 32 * 192 / 96 is 64. The last entry
    // returns to 96, so the shrinking direction is covered as well.
    const struct { int dpi, width; } scales[] = {{144, 48}, {192, 64}, {96, 32}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(testing::Message() << scale.dpi << " dpi");
        // No mouse message is sent between this call and the next check, so the cursor on show
        // must be replaced by the loading itself.
        canvasRoom.cursors.Load(viewer.appInstance, scale.dpi);
        EXPECT_EQ(CursorPicture(GetCursor()), "DIR_RU") << "the cursor shown, replaced";
        EXPECT_EQ(CursorWidth(GetCursor()), scale.width);
        MouseMove(250, 260);
        EXPECT_EQ(CursorPicture(GetCursor()), "DIR_ZZ");
        EXPECT_EQ(CursorWidth(GetCursor()), scale.width);
        // The cross-hair appears in the pick modes alone, so rotate mode is left to see it and
        // entered again for the next scale.
        SetRotateMode(false);
        MouseMove(20, 20);
        EXPECT_EQ(CursorPicture(GetCursor()), "DIR_SET");
        EXPECT_EQ(CursorWidth(GetCursor()), scale.width);
        EnterRotateMode();
        // Puts the pointer back into the turn zone, because the next round expects DIR_RU to be
        // the cursor on show when the cursors are loaded.
        MouseMove(260, 356);
    }
}

// ---------------------------------------------------------------------------
// The right-button cycle of the pick target

TEST_F(CanvasTest, RightClicksCycleThePickTargetAndItsButtonWithoutDrawing) {
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(testing::Message() << "starting at mode " << start);
        ClickPanelButton(PickTargetButtonId(start));
        ASSERT_EQ(viewer.interactionMode, start);
        MouseMove(centre.x, centre.y);
        const std::string texts[4] = {HexText(0), HexText(1), HexText(2), HexText(3)};
        COLORREF colours[4];
        for (int slot = 0; slot < 4; ++slot) colours[slot] = PickedColour(slot);

        RedrawProbe probe;
        // Armed once for all four clicks, so a redraw caused by any of them shows in the single
        // result below.
        probe.Arm();
        for (int click = 1; click <= 4; ++click) {
            RightClick(centre.x, centre.y);
            // The cycle wraps after colour 3: starting at 3, the first click gives 4 % 4 = 0, the
            // background, and the fourth click is back at 3.
            const int expected = (start + click) % 4;
            EXPECT_EQ(viewer.interactionMode, expected) << "after click " << click;
            // Checks all four buttons after every click, so the old target's button must have been
            // released as well as the new one pressed.
            for (int id = IDC_PICK_BACKGROUND; id <= IDC_PICK_COLOUR_3; ++id) {
                EXPECT_EQ(Checked(id), id == PickTargetButtonId(expected))
                    << "button " << id << " after click " << click;
            }
            EXPECT_FALSE(Checked(IDC_ROTATE_BUTTON));
        }
        EXPECT_EQ(probe.Result(), Redraw::None);
        EXPECT_EQ(CurrentOrientation(), identity);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(HexText(slot), texts[slot]);
            EXPECT_EQ(PickedColour(slot), colours[slot]);
        }
    }
}

// ---------------------------------------------------------------------------
// Every mouse message reaches DefWindowProc once, after the canvas has acted.
// The program's calls of DefWindowProcW go through this executable's import
// table, so the entry is pointed at a recorder for the duration of a test.

using WindowProcedure = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// The message together with the program's state at the moment the default procedure was called. A
// test can tell from it that the canvas had already acted by then, which the state after the
// message would not show.
struct DefaultCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Orientation orientation;
    int interactionMode;
    int directionCode;
    HCURSOR cursor;
    COLORREF picked[4];
};

// File-wide because a window procedure is a plain function and has no place for a pointer to the
// test's own data.
WindowProcedure realDefWindowProc = nullptr;
HWND recordedWindow = nullptr;
std::vector<DefaultCall> defaultCalls;

LRESULT WINAPI RecordingDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Other windows and other messages pass through unrecorded, so the count of calls in SendOne
    // is not disturbed by them.
    if (window == recordedWindow &&
        (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)) {
        DefaultCall call = {
            message,     wParam, lParam, CurrentOrientation(), viewer.interactionMode, viewer.directionCode,
            GetCursor(), {}};
        for (int slot = 0; slot < 4; ++slot) call.picked[slot] = PickedColour(slot);
        defaultCalls.push_back(call);
    }
    // Goes through the saved pointer. A call of DefWindowProcW by name would use the patched
    // import entry and come straight back here, without end.
    return realDefWindowProc(window, message, wParam, lParam);
}

// The import table entry of DefWindowProcW in this executable, or nullptr.
DWORD_PTR* DefWindowProcImportSlot(DWORD_PTR current) {
    // The module handle of the executable is its load address, and the offsets in its headers and
    // import table are relative to that address.
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // An executable without an import table has nothing to search.
    if (imports.VirtualAddress == 0) return nullptr;
    // The list of imported modules has no count. It ends at a descriptor whose Name is zero.
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
         ++module) {
        // FirstThunk is the table the loader filled with the functions' real addresses, so an
        // entry is found by comparing addresses and no names are needed. A zero entry ends each
        // module's table.
        for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk); thunk->u1.Function;
             ++thunk) {
            if (thunk->u1.Function == current) return reinterpret_cast<DWORD_PTR*>(&thunk->u1.Function);
        }
    }
    return nullptr;
}

// Replaces one import table entry for as long as the object lives, and writes the saved value back
// when it is destroyed.
class ImportPatch {
public:
    // The old value is read while the members are initialised, before the constructor's body
    // overwrites the entry.
    ImportPatch(DWORD_PTR* slot, DWORD_PTR replacement) : slot_(slot), original_(*slot) { Write(replacement); }
    ~ImportPatch() { Write(original_); }
    // A copy would restore the entry a second time, possibly after another patch had been put
    // there.
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

private:
    void Write(DWORD_PTR value) {
        DWORD oldProtection = 0;
        // The page with the import table may be read-only, so it is made writable for this one
        // store.
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &oldProtection);
        *slot_ = value;
        // Puts the former protection back. VirtualProtect fails without a place for the old value,
        // so the same variable serves for both.
        VirtualProtect(slot_, sizeof *slot_, oldProtection, &oldProtection);
    }
    DWORD_PTR* slot_;
    DWORD_PTR original_;
};

// Adds the recorder to CanvasTest for the length of one test, and SendOne, which sends a message
// and checks that it reached the default procedure once and unchanged.
class CanvasDefaultTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Has to come before the patch: the recorder forwards to this address, and the search for
        // the import entry looks for it.
        realDefWindowProc = &DefWindowProcW;
        recordedWindow = CanvasWindow();
        defaultCalls.clear();
        DWORD_PTR* slot = DefWindowProcImportSlot(reinterpret_cast<DWORD_PTR>(realDefWindowProc));
        // Ends the setup without a patch if the entry is missing. patch_ is then still null, and
        // deleting null in TearDown does nothing.
        ASSERT_NE(slot, nullptr) << "DefWindowProcW not found in the import table";
        patch_ = new ImportPatch(slot, reinterpret_cast<DWORD_PTR>(&RecordingDefWindowProc));
    }
    void TearDown() override {
        // The entry is restored before the base class tears down, so the program's last messages
        // no longer pass through the recorder.
        delete patch_;
        patch_ = nullptr;
        CanvasTest::TearDown();
    }
    // Sends one message and returns the one default call it made.
    DefaultCall SendOne(UINT message, WPARAM wParam, int x, int y) {
        defaultCalls.clear();
        At(x, y).Send(message, wParam);
        EXPECT_EQ(defaultCalls.size(), 1u) << "default calls for message " << message;
        // Falls back to an empty call when nothing was recorded, because front() of an empty
        // vector is undefined. The checks that follow then report the difference.
        DefaultCall call = defaultCalls.empty() ? DefaultCall{} : defaultCalls.front();
        EXPECT_EQ(call.message, message);
        EXPECT_EQ(call.wParam, wParam);
        // The expected value comes from the same canvas point that was sent, which shows that the
        // position is passed on unaltered.
        EXPECT_EQ(call.lParam, At(x, y).MouseLParam());
        return call;
    }
    ImportPatch* patch_ = nullptr;
};

TEST_F(CanvasDefaultTest, RotateModeMessagesReachTheDefaultAfterTheTurn) {
    EnterRotateMode();
    // The shift flag has no effect on the move. It is sent to see that the key state in wParam
    // reaches the default as it came.
    DefaultCall move = SendOne(WM_MOUSEMOVE, MK_SHIFT, 260, 356);
    EXPECT_EQ(move.directionCode, 3);
    EXPECT_EQ(CursorPicture(move.cursor), "DIR_RU");

    DefaultCall left = SendOne(WM_LBUTTONDOWN, MK_LBUTTON, 260, 356);
    // The recorded orientation is already the turned one, so the turn came first and the default
    // call after it.
    EXPECT_EQ(left.orientation, (Orientation{1, 4, 5, 0, 3, 7, 2, 6}));

    DefaultCall right = SendOne(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 260, 356);
    EXPECT_EQ(right.orientation, identity);
    EXPECT_EQ(right.directionCode, 3);

    // With nothing to do the messages still reach the default once.
    SendOne(WM_MOUSEMOVE, 0, 5, 5);
    SendOne(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    SendOne(WM_RBUTTONDOWN, MK_RBUTTON, 5, 5);
}

TEST_F(CanvasDefaultTest, PickModeMessagesReachTheDefaultAfterThePickAndTheCycle) {
    ASSERT_EQ(viewer.interactionMode, 1);
    DefaultCall move = SendOne(WM_MOUSEMOVE, 0, 20, 20);
    EXPECT_EQ(move.directionCode, noDirection);
    EXPECT_EQ(CursorPicture(move.cursor), "DIR_SET");

    DefaultCall left = SendOne(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    // Colour 1 already holds the picked light grey in the snapshot, so the pick was finished
    // before the default was called.
    EXPECT_EQ(left.picked[1], lightGrey);

    DefaultCall right = SendOne(WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
    // The cycle has moved from 1 to 2 by the time the default is reached.
    EXPECT_EQ(right.interactionMode, 2);
}

// ---------------------------------------------------------------------------
// Picking

using PickTest = CanvasTest;

// The move comes first, as with a real mouse, so the program has handled the pointer's position
// before the button goes down.
void Pick(int x, int y) {
    MouseMove(x, y);
    LeftClick(x, y);
}

// A slot's colour is kept in three places that a pick has to change together: the record, the
// hexadecimal text in the panel and the brush for the swatch.
void ExpectSlot(int slot, COLORREF colour) {
    EXPECT_EQ(PickedColour(slot), colour) << "slot " << slot;
    EXPECT_EQ(HexText(slot), HexOf(colour)) << "slot " << slot;
    EXPECT_EQ(BrushColour(viewer.pickedBrushes[slot].get()), colour) << "slot " << slot;
}

TEST_F(PickTest, EmptyCanvasPicksTheClearColourWithoutDrawing) {
    ASSERT_EQ(viewer.interactionMode, 1);
    RedrawProbe probe;
    probe.Arm();
    Pick(20, 20);
    EXPECT_EQ(probe.Result(), Redraw::None);
    ExpectSlot(1, lightGrey);
    // Written out once as plain text, so that the form of the panel's text is checked without the
    // helper that builds it: 220 is DC in hexadecimal.
    EXPECT_EQ(HexText(1), "DC DC DC");
    EXPECT_EQ(viewer.interactionMode, 1);
}

// A click on a dot's black outline takes the pixel one step toward the centre
// row, found by scanning a column for an outline pixel of the real picture.
TEST_F(PickTest, ClickOnADotOutlineTakesThePixelTowardTheCentreRow) {
    struct Scan {
        // The step leads away from the centre row, 256: down from row 257 in column 300, and up
        // from row 255 in column 200. So y - step is the neighbour toward the centre.
        int x, fromY, toY, step;
    };
    const Scan scans[] = {{300, 257, 500, 1}, {200, 255, 20, -1}};
    for (const Scan& scan : scans) {
        SCOPED_TRACE(testing::Message() << "column " << scan.x << " from row " << scan.fromY);
        int outlineY = -1;
        for (int y = scan.fromY; y != scan.toY; y += scan.step) {
            // Being black is not enough. The neighbour toward the centre must be another colour,
            // so that the pixel found is the inner edge of an outline and one step leads off it.
            if (At(scan.x, y).OnScreen() == black && At(scan.x, y - scan.step).OnScreen() != black) {
                outlineY = y;
                break;
            }
        }
        ASSERT_NE(outlineY, -1) << "no outline pixel found";
        // Read before the click, and from the screen, so the expected colour comes from the real
        // picture and not from a fixed value.
        const COLORREF towardCentre = At(scan.x, outlineY - scan.step).OnScreen();
        Pick(scan.x, outlineY);
        ExpectSlot(1, towardCentre);
        EXPECT_NE(PickedColour(1), black);
    }
}

// Constructed neighbourhoods: the clicked pixel black, the probes painted.
TEST_F(PickTest, NearMissProbesStepTowardTheCentreOnce) {
    // Two different colours, so the result tells which of the two probes was taken.
    constexpr COLORREF first = RGB(10, 200, 30);
    constexpr COLORREF second = RGB(250, 10, 90);
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        const char* name;
        POINT click;
        // The vertical probe is one row nearer to the centre, the diagonal one a column nearer as
        // well: for a click at (300, 400) they are (300, 399) and (299, 399).
        Probe vertical, diagonal;
        COLORREF expected;
    };
    // The vertical probe wins if it is not black, then the diagonal one; with both black the pick
    // stays black, with no further search. A click on the centre itself, (240, 256), counts with
    // the upper left and probes toward (241, 257).
    const Case cases[] = {
        {"below the centre row, vertical probe", {300, 400}, {300, 399, first}, {299, 399, second}, first},
        {"below the centre row, diagonal probe", {300, 400}, {300, 399, black}, {299, 399, second}, second},
        {"both probes black", {300, 400}, {300, 399, black}, {299, 399, black}, black},
        {"on the centre row and column", {240, 256}, {240, 257, black}, {241, 257, second}, second},
        {"above and left of the centre", {100, 100}, {100, 101, black}, {101, 101, second}, second},
        {"the last column left of the strip", {487, 300}, {487, 299, black}, {486, 299, second}, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintPixel(c.vertical.x, c.vertical.y, c.vertical.colour);
        PaintPixel(c.diagonal.x, c.diagonal.y, c.diagonal.colour);
        PaintPixel(c.click.x, c.click.y, black);
        Pick(c.click.x, c.click.y);
        ExpectSlot(1, c.expected);
    }
}

TEST_F(PickTest, StripPixelsAndSmallDotsAreTakenWithoutProbing) {
    // Colours the surroundings, so a pick that did probe would bring back this colour instead of
    // black.
    constexpr COLORREF around = RGB(10, 200, 30);
    auto paintBlackIn = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) PaintPixel(x + dx, y + dy, around);
        }
        // The loops also painted the middle pixel, so it is made black afterwards.
        PaintPixel(x, y, black);
    };
    {
        SCOPED_TRACE("gradient strip, N = 8");
        // Column 495 is inside the strip, whose left neighbour is column 487, the last one where
        // the previous test expects probing.
        paintBlackIn(495, 300);
        Pick(495, 300);
        ExpectSlot(1, black);
        EXPECT_EQ(HexText(1), "00 00 00");
    }
    const int smallDots[] = {32, 256};  // dot radius 4, and no disc
    for (int n : smallDots) {
        ChooseGranularity(n);
        SCOPED_TRACE(testing::Message() << "N = " << viewer.granularity);
        PaintPixel(300, 300, RGB(255, 255, 255));
        // Colour 1 is black from the pick before. Taking white first makes sure that the black
        // expected next was really written by the next click.
        Pick(300, 300);
        ASSERT_EQ(PickedColour(1), white);
        paintBlackIn(300, 400);
        Pick(300, 400);
        ExpectSlot(1, black);
    }
}

// Only the swatches of the picked slot are invalidated, and only its text changes.
TEST_F(PickTest, PickInvalidatesTheSwatchesOfItsSlotOnly) {
    struct Case {
        int slot;
        COLORREF colour;
        PixelPoint at;
        // The controls expected to need repainting: the four bars of the frame for the background,
        // a single swatch for any other slot.
        std::vector<int> swatches;
    };
    const Case cases[] = {
        {0, white, centreDot, swatchFrame},
        {2, cyan, upperLeftDot, {IDC_COLOUR_SWATCH_2}},
        {1, magenta, bottomDot, {IDC_COLOUR_SWATCH_1}},
        {3, yellow, upperRightDot, {IDC_COLOUR_SWATCH_3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        ClickPanelButton(PickTargetButtonId(c.slot));
        // Selecting the button may leave parts of the panel waiting to be painted. They are
        // painted now, so that what is invalid afterwards comes from the pick.
        UpdateWindow(viewer.controlPanel);
        PumpMessages();
        const std::string texts[4] = {HexText(0), HexText(1), HexText(2), HexText(3)};
        Pick(c.at.x, c.at.y);
        for (int id = IDC_SWATCH_FRAME_TOP; id <= IDC_COLOUR_SWATCH_3; ++id) {
            bool expected = false;
            for (int s : c.swatches) expected = expected || s == id;
            // Asks just whether the control has an area to repaint. This has to happen before
            // messages are pumped again, since painting would clear the area.
            EXPECT_EQ(GetUpdateRect(GetDlgItem(viewer.controlPanel, id), nullptr, FALSE) != FALSE, expected)
                << "swatch " << id;
        }
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(HexText(slot), slot == c.slot ? HexOf(c.colour) : texts[slot]) << "text of slot " << slot;
        }
        ExpectSlot(c.slot, c.colour);
        // Lets the swatches paint, so nothing invalid is carried over into the next case.
        PumpMessages();
    }
}

// After picks into every slot (moving the target with the right button), the
// record, the texts, the brushes handed out for the swatches and the swatches
// on the screen agree.
TEST_F(PickTest, SwatchesTextsAndRecordAgreeAfterPicksIntoEverySlot) {
    ASSERT_EQ(viewer.interactionMode, 1);
    // Both arrays are indexed by slot, while the loop visits the slots in the order 1, 2, 3, 0.
    const COLORREF expected[4] = {yellow, white, cyan, magenta};
    const PixelPoint at[4] = {upperRightDot, centreDot, upperLeftDot, bottomDot};
    for (int step = 0; step < 4; ++step) {
        const int slot = (1 + step) % 4;
        ASSERT_EQ(viewer.interactionMode, slot);
        // The slot takes the empty canvas's grey first, so the final colour has to replace a fresh
        // pick, with its brush and text, and not just the starting value.
        Pick(empty.x, empty.y);
        Pick(at[slot].x, at[slot].y);
        // Moves the target on to the slot of the next step. The fourth right click wraps from 0 to
        // 1, which is checked after the loop.
        RightClick(at[slot].x, at[slot].y);
    }
    PumpMessages();
    EXPECT_EQ(viewer.interactionMode, 1);

    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ExpectSlot(slot, expected[slot]);
        const std::vector<int> swatches = slot == 0 ? swatchFrame : std::vector<int>{ColourSwatchId(slot)};
        for (int id : swatches) {
            HWND swatch = GetDlgItem(viewer.controlPanel, id);
            HDC dc = GetDC(swatch);
            // Asks the panel the way a static control does before it paints itself, and gets the
            // brush that the panel hands out.
            const auto brush =
                reinterpret_cast<HBRUSH>(SendMessageA(viewer.controlPanel, WM_CTLCOLORSTATIC,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(swatch)));
            RECT rect;
            GetClientRect(swatch, &rect);
            // The client rectangle starts at 0, 0, so half of right and bottom is the middle of
            // the swatch.
            const COLORREF shown = GetPixel(dc, rect.right / 2, rect.bottom / 2);
            ReleaseDC(swatch, dc);
            // Compares the handles, so the panel must give out the record's present brush and not
            // another one of the same colour.
            EXPECT_EQ(brush, viewer.pickedBrushes[slot].get()) << "swatch " << id;
            EXPECT_EQ(BrushColour(brush), expected[slot]) << "swatch " << id;
            EXPECT_EQ(shown, expected[slot]) << "swatch " << id << " on the screen";
        }
    }
}

// Where the window's image cannot be read, the frame held off-screen answers.
TEST_F(PickTest, PixelCoveredByAnotherWindowIsReadFromTheFrame) {
    POINT origin = {20, 20};
    // The covering window is a popup and is placed in screen coordinates. It is 40 pixels square,
    // so it covers the canvas from (20, 20) on, and (30, 30) lies under it.
    ClientToScreen(CanvasWindow(), &origin);
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, origin.x, origin.y, 40, 40,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    constexpr COLORREF marked = RGB(12, 34, 56);
    // Written to the off-screen frame alone and not copied to the window, so colour 1 can get this
    // value from no other source.
    SetPixel(viewer.memoryDC, 30, 30, marked);
    // GetPixel gives CLR_INVALID for a pixel clipped away from the window. Whether a covered pixel
    // is clipped depends on the display, so the pick is tested just when it is.
    const bool unreadable = At(30, 30).OnScreen() == CLR_INVALID;
    if (unreadable) {
        MouseMove(30, 30);
        LeftClick(30, 30);
        ExpectSlot(1, marked);
    }
    // The cover is removed before the possible skip, which leaves the function at once.
    DestroyWindow(cover);
    PumpMessages();
    if (!unreadable) GTEST_SKIP() << "the covered pixel still reads from the window here";
}

}  // namespace
