// The control panel driven as its controls drive it: button clicks, the
// granularity box's selection, the cut slider's scroll codes and key presses,
// the level spin's position and arrow clicks; checked on the panel's controls,
// the record, the redraw that followed and the keyboard focus.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>

#include "common/control_ids.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "panel/panel_fit.h"
#include "panel/panel_room.h"
#include "panel/control_panel.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/frame_capture.h"

namespace {

// The pick target buttons with the rotate button.
constexpr int modeButtons[] = {IDC_PICK_BACKGROUND, IDC_PICK_COLOUR_1, IDC_PICK_COLOUR_2, IDC_PICK_COLOUR_3,
                               IDC_ROTATE_BUTTON};

// Reads through the ANSI call. The zeroed buffer makes a failed read come back as an empty string,
// and a text longer than 63 characters would arrive cut.
std::string TextOf(int id) {
    char text[64] = {};
    GetDlgItemTextA(viewer.controlPanel, id, text, sizeof text);
    return text;
}

std::string LevelText() {
    return TextOf(IDC_LEVEL_TEXT);
}

int SliderPosition() {
    return static_cast<int>(SendDlgItemMessageA(viewer.controlPanel, IDC_CUT_SLIDER, TBM_GETPOS, 0, 0));
}

int SpinPosition() {
    // UDM_GETPOS returns the position in the low word and an error flag in the high word. The cast
    // to short restores the sign of the 16-bit position, and the flag is dropped.
    return static_cast<short>(LOWORD(SendDlgItemMessageA(viewer.controlPanel, IDC_LEVEL_SPIN, UDM_GETPOS, 0, 0)));
}

// Both ends are inclusive: with 8 levels numbered from 0, low is 0 and high is 7.
struct Range {
    int low, high;
};
Range SpinRange() {
    const LRESULT range = SendDlgItemMessageA(viewer.controlPanel, IDC_LEVEL_SPIN, UDM_GETRANGE, 0, 0);
    // UDM_GETRANGE packs the upper limit into the low word and the lower limit into the high word,
    // so the words are swapped here to fill low first.
    return {static_cast<short>(HIWORD(range)), static_cast<short>(LOWORD(range))};
}

// Uses the granularity and cut mode the record holds at the moment of the call. A test that
// changes either must therefore call this after the change, or it gets the level of the old bands.
int Level(int position) {
    return CutLevelFromPosition(viewer.granularity, viewer.cutMode, position);
}

int TopLevel() {
    // 32767 is the slider's maximum, so its level is the highest one. At granularity 8 that is 7
    // in the cut mode of a fresh start, 14 for the vertical cut and 21 for the vertex cut.
    return Level(32767);
}

// The slider reporting a scroll code after its position has become `position`.
void Slide(int position, int code) {
    // TBM_SETPOS moves the thumb without telling the parent, which is why the scroll message has
    // to be sent separately. The position goes in first, so a handler that asks the slider finds
    // the new value.
    SendDlgItemMessageA(viewer.controlPanel, IDC_CUT_SLIDER, TBM_SETPOS, TRUE, position);
    // A trackbar puts its position into the high word for the two thumb codes alone. With other
    // codes the word is 0, so the panel can pass these tests only by reading the position from the
    // slider.
    const int reported = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? position : 0;
    SendMessageA(viewer.controlPanel, WM_VSCROLL, MAKEWPARAM(code, reported),
                 reinterpret_cast<LPARAM>(Item(IDC_CUT_SLIDER)));
}

// A drag of the slider to `position`, ended as the slider ends it.
void DragSliderTo(int position) {
    // Tracking changes the level text at most; it is the TB_ENDTRACK after it that commits the
    // position to the record. Sending the first without the second leaves a drag that is still
    // under way.
    Slide(position, TB_THUMBTRACK);
    Slide(position, TB_ENDTRACK);
    PumpMessages();
}

// The spin reporting its new position.
void SpinTo(int level, int code = SB_THUMBPOSITION) {
    // The new position is stored in the spin before the message goes out, so the control and the
    // message agree whichever of the two the handler reads.
    SendDlgItemMessageA(viewer.controlPanel, IDC_LEVEL_SPIN, UDM_SETPOS, 0, MAKELPARAM(level, 0));
    SendMessageA(viewer.controlPanel, WM_HSCROLL, MAKEWPARAM(code, level),
                 reinterpret_cast<LPARAM>(Item(IDC_LEVEL_SPIN)));
}

// Counts the texts written into the level text while it lives.
class LevelTextWrites {
public:
    // Subclasses the level text's control. A window procedure has no object to work on, so the
    // count and the former procedure are static. Hence one instance at a time: a second would take
    // Counting itself for the former procedure and call itself without end. The panel must also
    // stay the same window until the destructor puts the old procedure back.
    LevelTextWrites() {
        count_ = 0;
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Item(IDC_LEVEL_TEXT), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
    }
    ~LevelTextWrites() { SetWindowLongPtrW(Item(IDC_LEVEL_TEXT), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_)); }
    // A copy would restore the window procedure a second time when it is destroyed, possibly while
    // the first object still expects to be counting.
    LevelTextWrites(const LevelTextWrites&) = delete;
    LevelTextWrites& operator=(const LevelTextWrites&) = delete;
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Counts the message and not a change of text, so writing the same text again is seen too.
        // Several tests rely on this to tell an unneeded rewrite from none.
        if (message == WM_SETTEXT) ++count_;
        return CallWindowProcW(original_, window, message, wParam, lParam);
    }
    static inline int count_ = 0;
    static inline WNDPROC original_ = nullptr;
};

// Adds to the program fixture what the panel tests share: a fresh start in the middle of a test, a
// known place for the focus, and one check for the three things that show the level.
class PanelTest : public ProgramTest {
protected:
    // Closes the program and starts it again, in the state of a start
    // without a settings file.
    void Restart() {
        ASSERT_EQ(CloseProgram(), 0);
        // This has to follow the close, because closing the program saves its settings. Removed
        // earlier, the file would be there again at the next start.
        RemoveSettingsFile();
        StartProgram();
        ASSERT_TRUE(IsWindow(viewer.mainWindow));
        PumpMessages();
    }
    // Moves the focus away from the main window, so that a handler that gives
    // it back is seen doing so.
    void FocusElsewhere() {
        SetFocus(Item(IDC_CUT_SLIDER));
        ASSERT_EQ(GetFocus(), Item(IDC_CUT_SLIDER));
    }
    // Checks that the level text, the spin's position and the spin's range agree. The slider is
    // left out because it holds a position and not a level; callers compare it themselves where it
    // matters.
    void ExpectLevelControls(int level, int top) {
        EXPECT_EQ(LevelText(), std::to_string(level));
        EXPECT_EQ(SpinPosition(), level);
        const Range range = SpinRange();
        EXPECT_EQ(range.low, 0);
        EXPECT_EQ(range.high, top);
    }
};

// ---------------------------------------------------------------------------
// Initialisation

// The controls as the state that start-up leaves without a settings file
// has them; the shell test states what that state is.
TEST_F(PanelTest, InitialisationFillsTheControlsFromTheStartState) {
    HWND box = Item(IDC_GRANULARITY_BOX);
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), granularityChoiceCount);
    // -1 equals CB_ERR, which CB_GETCURSEL returns when nothing is selected. Were the granularity
    // in force not in the list, the check below would thus expect an empty selection.
    int selected = -1;
    for (int i = 0; i < granularityChoiceCount; ++i) {
        wchar_t text[16] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        wchar_t expected[granularityTextSize];
        FormatGranularityText(granularityChoices[i], expected);
        EXPECT_EQ(std::wstring(text), expected) << i;
        if (granularityChoices[i] == viewer.granularity) selected = i;
    }
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), selected);

    // Comparing every button with the one that belongs to the mode also catches a second button
    // left checked, which a look at the expected button alone would miss.
    for (int id : modeButtons) EXPECT_EQ(Checked(id), id == PickTargetButtonId(viewer.interactionMode)) << id;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(viewer.pickedColors[slot], text);
        // The wide text is narrowed character by character, which loses nothing because hex digits
        // and spaces are ASCII.
        EXPECT_EQ(HexText(slot), std::string(text, text + std::wcslen(text)));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Item(HexTextId(slot)), WM_GETFONT, 0, 0)),
                  panelRoom.fonts.HexText());
    }
    for (const CutFamily& family : cutFamilies) {
        EXPECT_EQ(Checked(family.buttonId), family.buttonId == CutModeButtonId(viewer.cutMode)) << family.name;
    }
    EXPECT_EQ(Checked(IDC_BRIGHTNESS_BOX), viewer.brightnessCorrection != 0);

    HWND slider = Item(IDC_CUT_SLIDER);
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 32767);
    // The page and line sizes fix how far one key press moves the slider. The key test below
    // counts on 512 and 128.
    EXPECT_EQ(SendMessageA(slider, TBM_GETPAGESIZE, 0, 0), 512);
    EXPECT_EQ(SendMessageA(slider, TBM_GETLINESIZE, 0, 0), 128);
    EXPECT_EQ(SliderPosition(), viewer.cutPosition);
    ExpectLevelControls(Level(viewer.cutPosition), TopLevel());

    // The dialog manager was not asked to place the focus on a control: the
    // one control that may have it at start is the first tab stop, which the
    // program gives it at the window's first activation.
    EXPECT_TRUE(!IsChild(viewer.controlPanel, GetFocus()) || GetFocus() == slider);
}

// Starts the program once per case with a settings file that sets the granularity, mode, cut mode,
// position and brightness, then compares the controls with the values written and not with the
// record. An error made in reading the file therefore shows up here as well.
TEST_F(PanelTest, InitialisationFillsTheControlsFromTheSettingsRead) {
    struct Case {
        int n, boxIndex, mode, modeButton, cutMode, position, brightness;
    };
    // The positions include both ends of the slider, 0 and 32767, and 1, which is the smallest
    // position that counts as a cut. The granularities include the first entry of the box, 4, at
    // index 0.
    const Case cases[] = {
        {16, 4, 4, IDC_ROTATE_BUTTON, 3, 20000, 1},
        {4, 0, 0, IDC_PICK_BACKGROUND, 2, 32767, 0},
        {256, 6, 2, IDC_PICK_COLOUR_2, 1, 1, 1},
        {12, 3, 3, IDC_PICK_COLOUR_3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N = " << c.n << ", mode " << c.mode);
        // The flag is true for as long as no program runs, from before the close until
        // StartProgram has returned.
        closed_ = true;
        ASSERT_EQ(CloseProgram(), 0);
        // Written after the close, since the closing program saves its own settings and would
        // overwrite these. C2 gives colour 2 as decimal parts: 250, 10, 90 must appear in the
        // panel as FA 0A 5A.
        WriteSettingsFile("C2=250, 10, 90\nM0=" + std::to_string(c.n) + "\nM1=" + std::to_string(c.mode) +
                          "\nM2=" + std::to_string(c.cutMode) + "\nM3=" + std::to_string(c.position) +
                          "\nM4=" + std::to_string(c.brightness) + "\n");
        StartProgram();
        closed_ = false;
        ASSERT_TRUE(IsWindow(viewer.controlPanel));
        EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_GRANULARITY_BOX, CB_GETCURSEL, 0, 0), c.boxIndex);
        for (int id : modeButtons) EXPECT_EQ(Checked(id), id == c.modeButton) << id;
        for (const CutFamily& family : cutFamilies) {
            EXPECT_EQ(Checked(family.buttonId), family.buttonId == CutModeButtonId(c.cutMode)) << family.name;
        }
        EXPECT_EQ(Checked(IDC_BRIGHTNESS_BOX), c.brightness == 1);
        EXPECT_EQ(HexText(2), "FA 0A 5A");
        EXPECT_EQ(SliderPosition(), c.position);
        ExpectLevelControls(Level(c.position), TopLevel());
    }
}

// ---------------------------------------------------------------------------
// Button commands: the change, the redraw it draws, and the focus on the main window

// Each case starts from the state of a start without a settings file; `before`
// brings it to the state the case needs.
TEST_F(PanelTest, ButtonCommandsChangeTheStateRedrawByTheirRuleAndFocusTheMainWindow) {
    // One button press: `before` prepares the state, `redraw` is the amount of drawing the press
    // must cause, and `check` looks at the record and the controls afterwards.
    struct Case {
        const char* name;
        std::function<void()> before;
        int button;
        Redraw redraw;
        std::function<void()> check;
    };
    const auto nothing = [] {};
    const auto inRotateMode = [this] { ClickPanelButton(IDC_ROTATE_BUTTON); };
    const Case cases[] = {
        {"pick target, not leaving rotate mode", nothing, IDC_PICK_COLOUR_2, Redraw::None,
         [] { EXPECT_EQ(viewer.interactionMode, 2); }},
        {"pick target, from pick target to background", nothing, IDC_PICK_BACKGROUND, Redraw::None,
         [] { EXPECT_EQ(viewer.interactionMode, 0); }},
        {"rotate button entering rotate mode", nothing, IDC_ROTATE_BUTTON, Redraw::Full,
         [] { EXPECT_EQ(viewer.interactionMode, rotateMode); }},
        {"rotate button in rotate mode", inRotateMode, IDC_ROTATE_BUTTON, Redraw::None,
         [] { EXPECT_EQ(viewer.interactionMode, rotateMode); }},
        {"pick target leaving rotate mode", inRotateMode, IDC_PICK_COLOUR_3, Redraw::Full,
         [] {
             EXPECT_EQ(viewer.interactionMode, 3);
             EXPECT_FALSE(Checked(IDC_ROTATE_BUTTON));
         }},
        {"cut mode change without a cut", nothing, IDC_VERTICAL_CUT, Redraw::StripOnly,
         [] {
             EXPECT_EQ(viewer.cutMode, 2);
             EXPECT_EQ(viewer.cutPosition, 0);
             EXPECT_EQ(LevelText(), "0");
             // At granularity 8 a channel has 7 steps. The vertical cut's top level is 2 * 7 = 14,
             // so the range has to grow even though the position stays 0.
             EXPECT_EQ(SpinRange().high, 14);
         }},
        {"cut mode already in force", [this] { ClickPanelButton(IDC_VERTICAL_CUT); }, IDC_VERTICAL_CUT, Redraw::None,
         [] { EXPECT_EQ(viewer.cutMode, 2); }},
        {"CLEAR without a cut", nothing, IDC_CLEAR_BUTTON, Redraw::None, [] { EXPECT_EQ(viewer.cutPosition, 0); }},
        {"cut mode change with a cut",
         [this] {
             ClickPanelButton(IDC_VERTICAL_CUT);
             DragSliderTo(20000);
         },
         IDC_VERTEX_CUT, Redraw::Full,
         [] {
             EXPECT_EQ(viewer.cutMode, 3);
             // The position survives the change of cut mode, while the level is worked out anew
             // from it, because the same slider travel is now divided into more bands.
             EXPECT_EQ(viewer.cutPosition, 20000);
             EXPECT_EQ(SliderPosition(), 20000);
             EXPECT_EQ(LevelText(), std::to_string(Level(20000)));
             EXPECT_EQ(SpinPosition(), Level(20000));
             // Three times the 7 steps of a channel: 21 for the vertex cut, up from 14 for the
             // vertical cut.
             EXPECT_EQ(SpinRange().high, 21);
         }},
        {"CLEAR with a cut",
         [this] {
             ClickPanelButton(IDC_VERTEX_CUT);
             DragSliderTo(20000);
         },
         IDC_CLEAR_BUTTON, Redraw::Full,
         [] {
             EXPECT_EQ(viewer.cutPosition, 0);
             EXPECT_EQ(SliderPosition(), 0);
             EXPECT_EQ(LevelText(), "0");
             EXPECT_EQ(SpinPosition(), 0);
             // CLEAR takes the cut back to 0 but leaves the cut mode alone, so the range is still
             // that of the vertex cut.
             EXPECT_EQ(SpinRange().high, 21);
         }},
        {"brightness ticked", nothing, IDC_BRIGHTNESS_BOX, Redraw::Full,
         [] {
             EXPECT_EQ(viewer.brightnessCorrection, 1);
             EXPECT_TRUE(Checked(IDC_BRIGHTNESS_BOX));
         }},
        {"brightness cleared", [this] { ClickPanelButton(IDC_BRIGHTNESS_BOX); }, IDC_BRIGHTNESS_BOX, Redraw::Full,
         [] {
             EXPECT_EQ(viewer.brightnessCorrection, 0);
             EXPECT_FALSE(Checked(IDC_BRIGHTNESS_BOX));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new start, the mode, cut or brightness left by one case would decide which
        // redraw the next one causes.
        Restart();
        c.before();
        // This must come after `before`, whose button clicks hand the focus to the main window.
        // Done earlier, the focus check below would pass even if the tested button did nothing
        // about it.
        FocusElsewhere();
        RedrawProbe probe;
        // Armed after the preparation, so that the redraws caused by `before` are not counted for
        // the tested click.
        probe.Arm();
        ClickPanelButton(c.button);
        EXPECT_EQ(probe.Result(), c.redraw);
        EXPECT_EQ(GetFocus(), viewer.mainWindow);
        c.check();
    }
}

TEST_F(PanelTest, CommandsFromOtherControlsOnlyMoveTheFocusOrDoNothing) {
    FocusElsewhere();
    RedrawProbe probe;
    probe.Arm();
    // 999 is the id of none of the panel's controls used here. A BN_CLICKED from it still gives
    // the focus to the main window, so that step does not depend on the id being known.
    SendMessageA(viewer.controlPanel, WM_COMMAND, MAKEWPARAM(999, BN_CLICKED), 0);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);

    // Another notification code leaves the focus alone.
    FocusElsewhere();
    SendMessageA(viewer.controlPanel, WM_COMMAND, MAKEWPARAM(IDC_GRANULARITY_BOX, CBN_DROPDOWN),
                 reinterpret_cast<LPARAM>(Item(IDC_GRANULARITY_BOX)));
    SendMessageA(viewer.controlPanel, WM_COMMAND, MAKEWPARAM(IDC_BRIGHTNESS_BOX, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(Item(IDC_BRIGHTNESS_BOX)));
    EXPECT_EQ(GetFocus(), Item(IDC_CUT_SLIDER));
    // The probe was armed before the first command, so this covers all three of them.
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(viewer.brightnessCorrection, 0);
    EXPECT_EQ(viewer.granularity, 8);
}

// ---------------------------------------------------------------------------
// Granularity

TEST_F(PanelTest, GranularityChangeRederivesTheGeometryAndKeepsTheCut) {
    DragSliderTo(20000);
    ASSERT_EQ(viewer.cutPosition, 20000);
    // Every entry once, from the one after the granularity in force round to it.
    const int start =
        static_cast<int>(SendDlgItemMessageA(viewer.controlPanel, IDC_GRANULARITY_BOX, CB_GETCURSEL, 0, 0));
    ASSERT_GE(start, 0);
    for (int i = 1; i <= granularityChoiceCount; ++i) {
        // With the start at index 2, the walk runs 3, 4 and so on, wraps to 0 and 1, and ends at
        // 2. Each step thus differs from the entry in force, the last one included, and a full
        // redraw can be expected every time.
        const int index = (start + i) % granularityChoiceCount;
        const int n = granularityChoices[index];
        SCOPED_TRACE(testing::Message() << "N = " << n);
        FocusElsewhere();
        RedrawProbe probe;
        probe.Arm();
        ChooseGranularityEntry(index);
        EXPECT_EQ(probe.Result(), Redraw::Full);
        EXPECT_EQ(GetFocus(), viewer.mainWindow);
        EXPECT_EQ(viewer.granularity, n);
        EXPECT_EQ(viewer.cellStep, CellStepFor(n));
        EXPECT_EQ(viewer.dotRadius, DotRadiusFor(CellStepFor(n)));
        // N levels span 255 in N - 1 steps, and the sign is negative because the channels fall
        // along the axes. For N = 4 the step is -85, for N = 256 it is -1.
        const double step = -255.0 / (n - 1);
        // The second axis moves the channel at index 2 and the third the one at index 1, so the
        // matrix is not diagonal.
        const double axes[3][3] = {{step, 0, 0}, {0, 0, step}, {0, step, 0}};
        for (int k = 0; k < 3; ++k) {
            for (int ch = 0; ch < 3; ++ch) EXPECT_DOUBLE_EQ(viewer.axisVectors[k][ch], axes[k][ch]);
        }
        EXPECT_EQ(viewer.cutPosition, 20000);
        EXPECT_EQ(SliderPosition(), 20000);
        // The cut mode is still that of the start, in which the levels run from 0 to N - 1. The
        // kept position 20000 may fall into another level, at N = 8 into level 4, so the text and
        // spin are expected to follow.
        ExpectLevelControls(Level(20000), n - 1);
    }
}

TEST_F(PanelTest, SelectingTheGranularityInForceOnlyMovesTheFocus) {
    LevelTextWrites writes;
    FocusElsewhere();
    RedrawProbe probe;
    probe.Arm();
    // Entry 2 is granularity 8, the one a fresh start has. Choosing it again sends the selection
    // command all the same, and the panel has to notice that nothing differs.
    ChooseGranularityEntry(2);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);
    EXPECT_EQ(viewer.granularity, 8);
    EXPECT_EQ(writes.Count(), 0);
}

// ---------------------------------------------------------------------------
// Cut slider

TEST_F(PanelTest, SliderTrackingMovesOnlyTheLevelTextAndOnlyWhenTheLevelChanges) {
    const int codes[] = {TB_LINEUP, TB_LINEDOWN, TB_PAGEUP, TB_PAGEDOWN, TB_THUMBTRACK};
    LevelTextWrites writes;
    RedrawProbe probe;
    probe.Arm();
    int level = 0;
    for (int code : codes) {
        SCOPED_TRACE(testing::Message() << "scroll code " << code);
        // The sequence is 3, 6, 1, 4, 7, so a change of level is due at each code.
        level = (level + 3) % 8;  // a level other than the one shown
        // At granularity 8 a level is 32768 / 8 = 4096 positions wide. Level 3 gives 12388, and
        // the further 1000 below gives 13388, still short of the next band at 16384. The highest
        // value used, 29772, stays inside the slider's range.
        const int position = level * 4096 + 100;
        const int before = writes.Count();
        Slide(position, code);
        EXPECT_EQ(writes.Count(), before + 1);
        EXPECT_EQ(LevelText(), std::to_string(level));
        Slide(position + 1000, code);  // the same level again
        EXPECT_EQ(writes.Count(), before + 1);
        // Nothing is committed during tracking: the record and the spin keep the old cut while the
        // text already shows the level under the thumb.
        EXPECT_EQ(viewer.cutPosition, 0);
        EXPECT_EQ(SpinPosition(), 0);
    }
    EXPECT_EQ(probe.Result(), Redraw::None);
}

TEST_F(PanelTest, SliderEndTrackCommitsThePositionOnce) {
    LevelTextWrites writes;
    RedrawProbe probe;
    // 9000 lies in the band from 8192 to 12287, which is level 2. This slide comes before the
    // probe is armed and before the count is taken, so the commit below is measured by itself.
    Slide(9000, TB_THUMBTRACK);
    EXPECT_EQ(LevelText(), "2");
    probe.Arm();
    const int before = writes.Count();
    Slide(9000, TB_ENDTRACK);
    EXPECT_EQ(writes.Count(), before + 1) << "the level text is rewritten even when unchanged";
    EXPECT_EQ(probe.Result(), Redraw::Full);
    EXPECT_EQ(viewer.cutPosition, 9000);
    EXPECT_EQ(SpinPosition(), 2);
    EXPECT_EQ(LevelText(), "2");

    // Released where it started: the level text is written, nothing else happens.
    Slide(9500, TB_THUMBTRACK);
    probe.Arm();
    const int again = writes.Count();
    // 9500 and 9000 are both level 2, but the comparison that matters is with the committed
    // position: 9000 is already in the record, so there is nothing to redraw.
    Slide(9000, TB_ENDTRACK);
    EXPECT_EQ(writes.Count(), again + 1);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(viewer.cutPosition, 9000);
    EXPECT_EQ(SpinPosition(), 2);

    // Dragged to the very top: position 0, the uncut cube.
    probe.Arm();
    DragSliderTo(0);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    EXPECT_EQ(viewer.cutPosition, 0);
    EXPECT_EQ(SpinPosition(), 0);
    EXPECT_EQ(LevelText(), "0");
}

TEST_F(PanelTest, SliderIgnoresThumbPositionTopBottomAndUnknownCodes) {
    DragSliderTo(9000);
    LevelTextWrites writes;
    RedrawProbe probe;
    probe.Arm();
    // The trackbar's codes run from 0 to 8, so 9 is the first one past them and 20 is well beyond.
    for (int code : {TB_THUMBPOSITION, TB_TOP, TB_BOTTOM, 9, 20}) {
        SCOPED_TRACE(testing::Message() << "scroll code " << code);
        // 30000 would be level 7, so a panel that acted on the code would be given away by the
        // text, the spin or the record. The slider itself does move, since Slide sets its position
        // directly.
        Slide(30000, code);
        EXPECT_EQ(writes.Count(), 0);
        EXPECT_EQ(LevelText(), "2");
        EXPECT_EQ(viewer.cutPosition, 9000);
        EXPECT_EQ(SpinPosition(), 2);
    }
    EXPECT_EQ(probe.Result(), Redraw::None);
}

// Key presses on the focused slider: the trackbar itself reports the scroll
// codes, and the key's release commits.
TEST_F(PanelTest, SliderKeysStepTheLevelTextAndCommitOnRelease) {
    HWND slider = Item(IDC_CUT_SLIDER);
    SetFocus(slider);
    RedrawProbe probe;
    probe.Arm();
    // The repeat count in lParam is 1, so the slider moves by one line of 128. That stays within
    // level 0, and the text does not change.
    SendMessageA(slider, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SliderPosition(), 128);
    EXPECT_EQ(LevelText(), "0");
    for (int i = 0; i < 8; ++i) SendMessageA(slider, WM_KEYDOWN, VK_NEXT, 1);
    // 128 + 8 * 512 = 4224, just past the border of level 1 at 4096.
    EXPECT_EQ(SliderPosition(), 128 + 8 * 512);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(viewer.cutPosition, 0);
    EXPECT_EQ(SpinPosition(), 0);
    EXPECT_EQ(probe.Result(), Redraw::None);

    // The two top bits mark a key that was down and is now released; the low word is the repeat
    // count of 1. The trackbar answers a release with TB_ENDTRACK, which makes the panel commit.
    SendMessageA(slider, WM_KEYUP, VK_NEXT, static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(viewer.cutPosition, 128 + 8 * 512);
    EXPECT_EQ(SpinPosition(), 1);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    // Unlike a button press, a commit from the slider leaves the focus where it is, so that the
    // next key press reaches the slider again.
    EXPECT_EQ(GetFocus(), slider);

    probe.Arm();
    // The End key is reported as TB_BOTTOM, a code the panel ignores. The record and the text
    // therefore change with the release that follows.
    SendMessageA(slider, WM_KEYDOWN, VK_END, 1);
    SendMessageA(slider, WM_KEYUP, VK_END, static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(viewer.cutPosition, 32767);
    EXPECT_EQ(LevelText(), "7");
    EXPECT_EQ(SpinPosition(), 7);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    EXPECT_EQ(GetFocus(), slider);
}

// ---------------------------------------------------------------------------
// Level spin

TEST_F(PanelTest, SpinPositionSetsTheCutHalfABandIntoTheLevel) {
    RedrawProbe probe;
    probe.Arm();
    SpinTo(1);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    // The cut goes to level * 4096 + 2047, just below the middle of the band: 6143 for level 1.
    // Being away from both borders, it reads back as the same level.
    EXPECT_EQ(viewer.cutPosition, 2047 + 4096);
    EXPECT_EQ(SliderPosition(), 2047 + 4096);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(SpinPosition(), 1);

    // Level 0 is a cut at level 0, not the uncut cube.
    probe.Arm();
    SpinTo(0);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    // Position 0 is reserved for the uncut cube. The offset of 2047 is what makes a cut at level 0
    // a different state, although the text shows 0 in both.
    EXPECT_EQ(viewer.cutPosition, 2047);
    EXPECT_EQ(SliderPosition(), 2047);
    EXPECT_EQ(LevelText(), "0");

    // The level already shown, and the closing code, change nothing.
    LevelTextWrites writes;
    probe.Arm();
    SpinTo(0);
    // The spin holds 3 after this, but SB_ENDSCROLL merely closes a series of steps, so the panel
    // must not take the value over.
    SpinTo(3, SB_ENDSCROLL);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(viewer.cutPosition, 2047);
    EXPECT_EQ(LevelText(), "0");
    EXPECT_EQ(writes.Count(), 0);
}

// Calls the dialog procedure directly, because SendMessage would return the dialog's message
// result and not the TRUE or FALSE of the procedure. TRUE stands for a cut that was changed, FALSE
// for a repeated level or the closing code.
TEST_F(PanelTest, SpinScrollResultTellsWhetherItActed) {
    HWND spin = Item(IDC_LEVEL_SPIN);
    const auto spinScroll = [&](int level, int code) {
        SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(level, 0));
        return ControlPanelProc(viewer.controlPanel, WM_HSCROLL, MAKEWPARAM(code, level),
                                reinterpret_cast<LPARAM>(spin));
    };
    EXPECT_EQ(spinScroll(4, SB_THUMBPOSITION), TRUE);
    // Level 4 starts at 4 * 4096 = 16384, and 2047 more puts the cut inside its band.
    EXPECT_EQ(viewer.cutPosition, 2047 + 16384);
    EXPECT_EQ(spinScroll(4, SB_THUMBPOSITION), FALSE);
    EXPECT_EQ(spinScroll(5, SB_ENDSCROLL), FALSE);
    EXPECT_EQ(viewer.cutPosition, 2047 + 16384);
}

// Clicks on the spin's arrows: the right arrow raises the level, and the left
// arrow at level 0 has nothing to do.
TEST_F(PanelTest, SpinArrowClicksStepTheLevel) {
    HWND spin = Item(IDC_LEVEL_SPIN);
    RECT rect;
    GetClientRect(spin, &rect);
    const int midY = rect.bottom / 2;
    const auto click = [&](int x) {
        SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, midY));
        // The release ends the spin's capture and its automatic repeat. Left out, the arrow would
        // go on stepping while the messages are pumped.
        SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(x, midY));
        PumpMessages();
    };
    // Both points lie a few pixels inside the outer edges, so each hits its own arrow whatever the
    // width of the spin.
    const int right = rect.right - 3, left = 2;

    RedrawProbe probe;
    probe.Arm();
    click(left);
    EXPECT_EQ(probe.Result(), Redraw::None);
    // The cut is still 0 and not 2047: an arrow that cannot move the spin must not turn the uncut
    // cube into a cut at level 0.
    EXPECT_EQ(viewer.cutPosition, 0);
    EXPECT_EQ(LevelText(), "0");

    click(right);
    EXPECT_EQ(SpinPosition(), 1);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(viewer.cutPosition, 2047 + 4096);
    EXPECT_EQ(SliderPosition(), viewer.cutPosition);

    probe.Arm();
    click(left);
    EXPECT_EQ(probe.Result(), Redraw::Full);
    // Stepping down to level 0 does not restore the uncut cube from which the first click started.
    // It ends at 2047, and the next click finds nothing left to lower.
    EXPECT_EQ(viewer.cutPosition, 2047);
    EXPECT_EQ(LevelText(), "0");

    probe.Arm();
    click(left);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(viewer.cutPosition, 2047);
}

// Every level chosen with the spin puts the slider into that level's band.
TEST_F(PanelTest, SpinLevelsLandTheSliderInTheirBands) {
    ClickPanelButton(IDC_VERTEX_CUT);
    const int top = TopLevel();
    ASSERT_EQ(top, 21);
    ASSERT_EQ(SpinRange().high, top);
    // Going down from 21 makes the first call a change too, since the spin starts at 0. The loop
    // ends with level 0 in force, which the check after it relies on.
    for (int level = top; level >= 0; --level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SpinTo(level);
        EXPECT_EQ(SliderPosition(), viewer.cutPosition);
        // The test of the round trip: the position derived from the level must convert back to
        // that level, also where 22 bands do not divide the slider's travel evenly.
        EXPECT_EQ(Level(SliderPosition()), level);
        EXPECT_EQ(LevelText(), std::to_string(level));
        EXPECT_EQ(SpinPosition(), level);
        EXPECT_NE(viewer.cutPosition, 0);
    }
    // The slider released where the spin put it agrees and changes nothing.
    RedrawProbe probe;
    probe.Arm();
    Slide(viewer.cutPosition, TB_ENDTRACK);
    EXPECT_EQ(probe.Result(), Redraw::None);
    EXPECT_EQ(LevelText(), "0");
}

// ---------------------------------------------------------------------------
// Colour preview brushes

TEST_F(PanelTest, StaticColoursComeFromThePickedBrushes) {
    // The four bars around the colours share slot 0, the background, so one picked colour has to
    // reach four controls.
    struct Case {
        int id, slot;
    };
    const Case swatches[] = {
        {IDC_SWATCH_FRAME_TOP, 0},    {IDC_SWATCH_FRAME_LEFT, 0}, {IDC_SWATCH_FRAME_RIGHT, 0},
        {IDC_SWATCH_FRAME_BOTTOM, 0}, {IDC_COLOUR_SWATCH_1, 1},   {IDC_COLOUR_SWATCH_2, 2},
        {IDC_COLOUR_SWATCH_3, 3},
    };
    for (const Case& c : swatches) {
        HWND control = Item(c.id);
        HDC dc = GetDC(control);
        const LRESULT brush = SendMessageA(viewer.controlPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control));
        ReleaseDC(control, dc);
        // Compares the handles, so a different brush of the same colour would not do. For
        // WM_CTLCOLORSTATIC the dialog passes the procedure's return value straight on as the
        // brush, which is why SendMessage can be used here.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), viewer.pickedBrushes[c.slot].get()) << "static " << c.id;
    }
    for (int id : {IDC_HEX_BACKGROUND, IDC_HEX_COLOUR_1, IDC_HEX_COLOUR_2, IDC_HEX_COLOUR_3, IDC_LEVEL_TEXT}) {
        HWND control = Item(id);
        HDC dc = GetDC(control);
        // FALSE leaves the colours of these texts to the dialog's default handling. The procedure
        // is called directly because SendMessage would return the default brush in place of that
        // FALSE.
        EXPECT_EQ(ControlPanelProc(viewer.controlPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(control)),
                  FALSE)
            << "static " << id;
        ReleaseDC(control, dc);
    }
}

// ---------------------------------------------------------------------------
// System commands

TEST_F(PanelTest, OnlyTheCloseCommandIsTakenAndItDestroysThePanel) {
    HWND panel = viewer.controlPanel;
    EXPECT_EQ(ControlPanelProc(panel, WM_SYSCOMMAND, SC_MINIMIZE, 0), FALSE);
    // The panel compares the whole command value and does not mask the low four bits, so a value
    // next to SC_CLOSE is refused like any other command.
    EXPECT_EQ(ControlPanelProc(panel, WM_SYSCOMMAND, SC_CLOSE + 1, 0), FALSE);
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ(ControlPanelProc(panel, WM_SYSCOMMAND, SC_CLOSE, 0), TRUE);
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_TRUE(IsWindow(viewer.mainWindow));
}

TEST_F(PanelTest, ClosedPanelLeavesTheCanvasWorking) {
    HWND panel = viewer.controlPanel;
    SendMessageA(panel, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    ASSERT_FALSE(IsWindow(panel));
    // The record keeps the handle of the destroyed window. Code that needs to know whether the
    // panel exists has to ask IsWindow and cannot test the field for null.
    EXPECT_EQ(viewer.controlPanel, panel);

    const CanvasPoint corner(20, 20, baseDpi);
    corner.Move();
    corner.Send(WM_LBUTTONDOWN, MK_LBUTTON);
    // The point is on the empty canvas, so colour 1 receives the background, 220 in each channel.
    // The right press then moves the pick target from 1 to 2, without a panel to show either
    // change.
    EXPECT_EQ(ToColorRef(viewer.pickedColors[1]), RGB(220, 220, 220));
    corner.Send(WM_RBUTTONDOWN, MK_RBUTTON);
    EXPECT_EQ(viewer.interactionMode, 2);
}

}  // namespace

// A granularity box whose texts need more room than there is grows as far as
// it may and no further: right to a pixel inside the panel's edge, left to its
// label's right edge, never over either.
TEST_F(PanelTest, AGranularityBoxThatMustGrowStaysInsideThePanelAndOffItsLabel) {
    const HWND panel = viewer.controlPanel;
    const HWND box = GetDlgItem(panel, IDC_GRANULARITY_BOX);
    const auto rectInPanel = [panel](HWND control) {
        RECT rect = {};
        GetWindowRect(control, &rect);
        // The rectangle is passed as two points, its corners, to go from screen to panel
        // coordinates. These are the ones MoveWindow needs for the box further down.
        MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const RECT was = rectInPanel(box);
    RECT dropped = {};
    // For a box with a drop-down list, the height given to MoveWindow includes the list. The
    // dropped rectangle supplies that height for the restore; the closed height would leave no
    // room for the entries.
    SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    LONG labelRight = -1;
    for (HWND control = GetWindow(panel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const RECT rect = rectInPanel(control);
        // Two controls share a row as soon as their vertical extents overlap. Of those ending left
        // of the box, the rightmost edge counts as the label's, and the cut slider is left out
        // because it is no label.
        const bool sameRow = rect.top < was.bottom && rect.bottom > was.top;
        if (sameRow && rect.right <= was.left && GetDlgCtrlID(control) != IDC_CUT_SLIDER)
            labelRight = std::max(labelRight, rect.right);
    }
    ASSERT_GE(labelRight, 0) << "the box has a label beside it";
    RECT client = {};
    GetClientRect(panel, &client);

    // A character height of 60 and a width of 40 in bold make the entries too wide for the space
    // between the label and the panel's edge, so both limits come into play.
    const HFONT font = CreateFontW(-60, 40, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    ASSERT_NE(font, nullptr);
    const auto previous = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitGranularityBox(panel);
    // Measured before the restore below, which moves the box back. The font is put back before it
    // is deleted, because the box uses it until then.
    const RECT is = rectInPanel(box);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(previous), FALSE);
    MoveWindow(box, was.left, was.top, was.right - was.left, dropped.bottom - dropped.top, TRUE);
    DeleteObject(font);

    EXPECT_GT(is.right - is.left, was.right - was.left) << "it grew";
    EXPECT_EQ(is.right, client.right - 1) << "to a pixel inside the panel's edge";
    EXPECT_EQ(is.left, labelRight) << "to its label's edge";
}
