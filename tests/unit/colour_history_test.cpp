#include "common/colour_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recent_colours.h"

namespace {

Rgb Grey(int v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)};
}

std::string Text(const RecentColours& recent) {
    std::string text;
    for (size_t i = 0; i < recent.count; ++i) text += std::to_string(recent.colours[i].r) + " ";
    return text;
}

// Colours added one after the other, the list's greys newest first.
TEST(RecentColours, KeepsTenDistinctNewestFirst) {
    const struct {
        const char* what;
        std::vector<int> added;
        const char* list;
    } cases[] = {
        {"nothing yet", {}, ""},
        {"one colour", {5}, "5 "},
        {"newest first", {1, 2, 3}, "3 2 1 "},
        {"the same colour twice is there once", {1, 1}, "1 "},
        {"a colour in the list moves to the front", {1, 2, 3, 1}, "1 3 2 "},
        {"the front colour again changes nothing", {1, 2, 2}, "2 1 "},
        {"the oldest moves to the front", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, "1 10 9 8 7 6 5 4 3 2 "},
        {"ten at most: the oldest goes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "11 10 9 8 7 6 5 4 3 2 "},
        {"a full list's last colour moves up, none is lost",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2},
         "2 1 10 9 8 7 6 5 4 3 "},
        {"many colours: the last ten",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         "15 14 13 12 11 10 9 8 7 6 "},
    };
    for (const auto& c : cases) {
        RecentColours recent;
        for (int v : c.added) AddRecentColour(recent, Grey(v));
        EXPECT_EQ(Text(recent), c.list) << c.what;
    }
}

TEST(RecentColours, TellsColoursApartByEveryChannel) {
    RecentColours recent;
    for (Rgb colour : {Rgb{1, 2, 3}, Rgb{1, 2, 4}, Rgb{1, 3, 3}, Rgb{2, 2, 3}, Rgb{1, 2, 3}})
        AddRecentColour(recent, colour);
    ASSERT_EQ(recent.count, 4u);
    EXPECT_TRUE(SameRgb(recent.colours[0], Rgb{1, 2, 3}));
    EXPECT_TRUE(SameRgb(recent.colours[3], Rgb{1, 2, 4}));
}

SlotColours Slots(int a, int b, int c, int d) {
    return {{Grey(a), Grey(b), Grey(c), Grey(d)}};
}

std::string Text(const SlotColours& colours) {
    std::string text;
    for (Rgb slot : colours.slots) text += std::to_string(slot.r) + " ";
    return text;
}

// A small editor of the four slots that records each change as a step.
struct Slots4 {
    SlotColours now = Slots(0, 0, 0, 0);
    ColourHistory history;

    bool Set(const SlotColours& after) {
        const bool recorded = history.Record(now, after);
        now = after;
        return recorded;
    }
    bool Undo() {
        bool changed[pickSlotCount];
        return history.Undo(now, changed);
    }
    bool Redo() {
        bool changed[pickSlotCount];
        return history.Redo(now, changed);
    }
};

// Sequences of changes ('s' sets the next state of the table, 'u' undoes,
// 'r' redoes) and the slots and the state of undo and redo they end with.
TEST(ColourHistory, UndoesAndRedoesStepsInOrder) {
    const SlotColours states[] = {Slots(1, 0, 0, 0), Slots(1, 2, 0, 0), Slots(1, 2, 3, 4), Slots(9, 2, 3, 4)};
    const struct {
        const char* what;
        const char* actions;
        const char* slots;
        bool canUndo, canRedo;
    } cases[] = {
        {"nothing done", "", "0 0 0 0 ", false, false},
        {"one step undone", "su", "0 0 0 0 ", false, true},
        {"one step undone and redone", "sur", "1 0 0 0 ", true, false},
        {"two steps undone twice", "ssuu", "0 0 0 0 ", false, true},
        {"two undone, two redone", "ssuurr", "1 2 0 0 ", true, false},
        {"a step of several slots is undone at once", "sssu", "1 2 0 0 ", true, true},
        {"a new step after an undo drops the redo", "ssus", "1 2 3 4 ", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Slots4 editor;
        size_t next = 0;
        for (const char* a = c.actions; *a; ++a) {
            const bool done = *a == 's' ? editor.Set(states[next++]) : *a == 'u' ? editor.Undo() : editor.Redo();
            EXPECT_TRUE(done) << *a;
        }
        EXPECT_EQ(Text(editor.now), c.slots);
        EXPECT_EQ(editor.history.CanUndo(), c.canUndo);
        EXPECT_EQ(editor.history.CanRedo(), c.canRedo);
    }
}

TEST(ColourHistory, NothingToUndoOrRedoTouchesNothing) {
    Slots4 editor;
    editor.now = Slots(7, 7, 7, 7);
    EXPECT_FALSE(editor.Undo());
    EXPECT_FALSE(editor.Redo());
    EXPECT_EQ(Text(editor.now), "7 7 7 7 ");
    editor.Set(Slots(8, 7, 7, 7));
    EXPECT_FALSE(editor.Redo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(Text(editor.now), "7 7 7 7 ");
}

// A change that sets every slot to the colour it has is no step: it neither
// counts nor drops what could be redone.
TEST(ColourHistory, AStepThatChangesNothingIsNoStep) {
    Slots4 editor;
    EXPECT_FALSE(editor.Set(Slots(0, 0, 0, 0)));
    EXPECT_FALSE(editor.history.CanUndo());
    editor.Set(Slots(1, 0, 0, 0));
    editor.Set(Slots(1, 2, 0, 0));
    editor.Undo();
    EXPECT_FALSE(editor.Set(editor.now));
    EXPECT_TRUE(editor.Redo()) << "the redo is still there";
    EXPECT_EQ(Text(editor.now), "1 2 0 0 ");
}

// Undo tells which slots the step changed, so that only those are shown anew;
// a slot the step set to the colour it had is not among them.
TEST(ColourHistory, UndoAndRedoNameTheSlotsTheStepChanged) {
    ColourHistory history;
    history.Record(Slots(1, 2, 3, 4), Slots(5, 2, 3, 6));
    SlotColours colours = Slots(5, 2, 3, 6);
    bool changed[pickSlotCount] = {};
    ASSERT_TRUE(history.Undo(colours, changed));
    EXPECT_EQ(Text(colours), "1 2 3 4 ");
    EXPECT_TRUE(changed[0] && !changed[1] && !changed[2] && changed[3]);
    ASSERT_TRUE(history.Redo(colours, changed));
    EXPECT_EQ(Text(colours), "5 2 3 6 ");
    EXPECT_TRUE(changed[0] && !changed[1] && !changed[2] && changed[3]);
}

// The history keeps its depth of steps: every one of them can be undone, in
// order, and the one before them is gone.
TEST(ColourHistory, KeepsItsDepthOfStepsAndDropsTheOldest) {
    static_assert(colourHistoryDepth >= 100);
    Slots4 editor;
    const size_t steps = colourHistoryDepth + 5;
    for (size_t i = 1; i <= steps; ++i) editor.Set(Slots(static_cast<int>(i % 256), static_cast<int>(i / 256), 0, 0));
    size_t undone = 0;
    while (editor.Undo()) ++undone;
    EXPECT_EQ(undone, colourHistoryDepth);
    const size_t oldest = steps - colourHistoryDepth;  // the state before the oldest step kept
    EXPECT_EQ(Text(editor.now), Text(Slots(static_cast<int>(oldest % 256), static_cast<int>(oldest / 256), 0, 0)));
    size_t redone = 0;
    while (editor.Redo()) ++redone;
    EXPECT_EQ(redone, colourHistoryDepth);
    EXPECT_EQ(Text(editor.now), Text(Slots(static_cast<int>(steps % 256), static_cast<int>(steps / 256), 0, 0)));
}

}  // namespace
