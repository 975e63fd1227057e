#include "app/menu_text.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/context_menu_choice.h"

TEST(MenuText, PutsTheLetterTheDotsAndTheShortcutInEachLanguage) {
    struct Case {
        MenuLabel label;
        UiLanguage language;
        const char16_t* text;
    };
    const Case cases[] = {
        {{u"\u8272\u3092\u30b3\u30d4\u30fc", u"Copy colours", u'O', u"Ctrl+C", false},
         UiLanguage::japanese,
         u"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C"},
        {{u"\u30d1\u30ec\u30c3\u30c8\u3092\u4fdd\u5b58", u"Save palette", u'S', nullptr, true},
         UiLanguage::japanese,
         u"\u30d1\u30ec\u30c3\u30c8\u3092\u4fdd\u5b58(&S)..."},
        {{u"\u5f62\u5f0f", u"Copy in a format", u'F', nullptr, false}, UiLanguage::japanese, u"\u5f62\u5f0f(&F)"},
        // The first occurrence of the letter, in either case.
        {{u"-", u"Copy colours", u'O', u"Ctrl+C", false}, UiLanguage::english, u"C&opy colours\tCtrl+C"},
        {{u"-", u"Paste colours", u'P', u"Ctrl+V", false}, UiLanguage::english, u"&Paste colours\tCtrl+V"},
        {{u"-", u"Copy in a format", u'F', nullptr, false}, UiLanguage::english, u"Copy in a &format"},
        {{u"-", u"Save palette", u'S', nullptr, true}, UiLanguage::english, u"&Save palette..."},
        {{u"-", u"Undo", u'u', nullptr, false}, UiLanguage::english, u"&Undo"},
        // A letter the label lacks follows it, as in the Japanese form.
        {{u"-", u"Redo", u'Y', u"Ctrl+Y", false}, UiLanguage::english, u"Redo (&Y)\tCtrl+Y"},
        {{u"-", u"Recent colours", u'1', nullptr, false}, UiLanguage::english, u"Recent colours (&1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuItemText(c.label, c.language), c.text);
    }
}

TEST(Commands, SubmenuItemsAreFoundByTheirIndexAndNothingElseIs) {
    struct Case {
        unsigned command;
        int index;
    };
    const Case cases[] = {
        {firstCopyAsCommand, 0},
        {CopyAsCommand(Notation::colorRef), notationCount - 1},
        {CopyAsCommand(Notation::cssRgb), 2},
        {firstCopyAsCommand + 1, -1},  // between two items
        {firstCopyAsCommand - submenuItemStep, -1},
        {firstCopyAsCommand + submenuItemStep * notationCount, -1},  // one past the last
        {0, -1},
        {0xFFFF, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemIndexInRange(c.command, firstCopyAsCommand, notationCount), c.index) << c.command;
    }
    EXPECT_EQ(ItemIndexInRange(RecentColourCommand(recentColourItemCount - 1), firstRecentColourCommand,
                               recentColourItemCount),
              recentColourItemCount - 1);
}

// Every source from the mouse and from the keyboard.
TEST(ContextMenu, EachSourceOpensItsMenu) {
    struct Case {
        ContextSource source;
        bool fromKeyboard;
        ContextMenuKind kind;
    };
    const Case cases[] = {
        {ContextSource::slotControl, false, ContextMenuKind::slotNotations},
        {ContextSource::slotControl, true, ContextMenuKind::slotNotations},
        // The canvas's right click is its own: the next pick target, a turn back.
        {ContextSource::canvas, false, ContextMenuKind::none},
        {ContextSource::canvas, true, ContextMenuKind::commands},
        {ContextSource::panel, false, ContextMenuKind::commands},
        {ContextSource::panel, true, ContextMenuKind::commands},
        // A right click on a button or the slider is one on the panel; the
        // keys there keep the copy target's notations.
        {ContextSource::panelControl, false, ContextMenuKind::commands},
        {ContextSource::panelControl, true, ContextMenuKind::targetNotations},
        // A right click on the frame is the system's window menu.
        {ContextSource::mainWindow, false, ContextMenuKind::none},
        {ContextSource::mainWindow, true, ContextMenuKind::targetNotations},
        {ContextSource::other, false, ContextMenuKind::none},
        {ContextSource::other, true, ContextMenuKind::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseContextMenu(c.source, c.fromKeyboard), c.kind)
            << static_cast<int>(c.source) << (c.fromKeyboard ? " from the keyboard" : " from the mouse");
    }
}
