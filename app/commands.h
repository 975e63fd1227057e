// Every command of the program: the window menu's and the context menu's
// items, and the shortcut keys that come as commands of their own. One id
// each, all here, so that no two can meet.
//
// An item of the window menu arrives as WM_SYSCOMMAND, whose wParam keeps its
// four low bits for the system: a menu item's id is a multiple of 16 below the
// system's own commands (0xF000). A shortcut key whose id is also a menu
// item's arrives as that item (WM_SYSCOMMAND); a key with an id of its own
// comes as a plain WM_COMMAND, and so do the items of a submenu under Wine and
// the items of a context menu. Dispatch takes them all alike.
#pragma once

#include "common/colour_notations.h"

using CommandId = unsigned short;

// The first of the system's own window-menu commands (SC_SIZE).
inline constexpr CommandId firstSystemCommand = 0xF000;

// Menu items, multiples of 16.
inline constexpr CommandId copyColoursCommand = 0x0010;     // 色をコピー, and Ctrl+C
inline constexpr CommandId pasteColoursCommand = 0x0020;    // 色を貼り付け
inline constexpr CommandId savePaletteCommand = 0x0030;     // パレットを保存...
inline constexpr CommandId undoCommand = 0x0040;            // 元に戻す
inline constexpr CommandId redoCommand = 0x0050;            // やり直し
inline constexpr CommandId takeFromScreenCommand = 0x0060;  // 画面から色を取る, and Ctrl+D
inline constexpr CommandId findInCubeCommand = 0x0070;      // 立方体で探す, and Ctrl+L

// Keys with commands of their own. Ctrl+V, Ctrl+Z and Ctrl+Y are on purpose
// no menu item's id: the system drops the shortcut of a greyed item without a
// word, and such a key must still beep when there is nothing to do.
inline constexpr CommandId pasteShortcutCommand = 0x0021;       // Ctrl+V
inline constexpr CommandId copyInLastNotationCommand = 0x0022;  // Ctrl+Shift+C
inline constexpr CommandId switchPaneCommand = 0x0031;          // F6, Shift+F6
inline constexpr CommandId nextTabStopCommand = 0x0032;         // Tab
inline constexpr CommandId previousTabStopCommand = 0x0033;     // Shift+Tab
inline constexpr CommandId undoShortcutCommand = 0x0041;        // Ctrl+Z
inline constexpr CommandId redoShortcutCommand = 0x0051;        // Ctrl+Y, Ctrl+Shift+Z

// The submenus' items, one range each, 16 apart.
inline constexpr CommandId submenuItemStep = 0x10;

// 形式を選んでコピー: notation n is item n - 1.
inline constexpr CommandId firstCopyAsCommand = 0x0100;
static_assert(NumberOf(Notation::colorRef) == notationCount, "the last notation is the last item");
static_assert(NumberOf(Notation::hashHex) == 1, "the notations are numbered from 1");
inline constexpr CommandId CopyAsCommand(Notation notation) {
    return static_cast<CommandId>(firstCopyAsCommand + submenuItemStep * (NumberOf(notation) - 1));
}

// 最近の色: the newest colour is item 0.
inline constexpr int recentColourItemCount = 10;
inline constexpr CommandId firstRecentColourCommand = 0x0200;
inline constexpr CommandId RecentColourCommand(int index) {
    return static_cast<CommandId>(firstRecentColourCommand + submenuItemStep * index);
}

// The index of `command` within the range of `count` items from `first`, or
// -1 when it is none of them.
inline constexpr int ItemIndexInRange(unsigned command, CommandId first, int count) {
    if (command < first || (command - first) % submenuItemStep != 0) return -1;
    const unsigned index = (command - first) / submenuItemStep;
    return index < static_cast<unsigned>(count) ? static_cast<int>(index) : -1;
}

namespace command_checks {

inline constexpr CommandId menuItemIds[] = {
    copyColoursCommand, pasteColoursCommand,   savePaletteCommand, undoCommand,
    redoCommand,        takeFromScreenCommand, findInCubeCommand,
};
inline constexpr CommandId keyIds[] = {
    pasteShortcutCommand,   copyInLastNotationCommand, switchPaneCommand,   nextTabStopCommand,
    previousTabStopCommand, undoShortcutCommand,       redoShortcutCommand,
};
struct Range {
    CommandId first;
    int count;
};
inline constexpr Range ranges[] = {
    {firstCopyAsCommand, notationCount},
    {firstRecentColourCommand, recentColourItemCount},
};

constexpr CommandId LastOf(Range range) {
    return static_cast<CommandId>(range.first + submenuItemStep * (range.count - 1));
}

constexpr bool InAnyRange(CommandId id) {
    for (const Range& range : ranges) {
        if (ItemIndexInRange(id, range.first, range.count) >= 0) return true;
    }
    return false;
}

constexpr bool FitsTheWindowMenu(CommandId id) {
    return id != 0 && id % submenuItemStep == 0 && id < firstSystemCommand;
}

constexpr bool EveryMenuIdFits() {
    for (CommandId id : menuItemIds) {
        if (!FitsTheWindowMenu(id)) return false;
    }
    for (const Range& range : ranges) {
        if (!FitsTheWindowMenu(range.first) || !FitsTheWindowMenu(LastOf(range)) || range.count < 1) return false;
    }
    return true;
}

constexpr bool EveryKeyIdFits() {
    for (CommandId id : keyIds) {
        if (id == 0 || id >= firstSystemCommand) return false;
    }
    return true;
}

template <size_t N>
constexpr bool Distinct(const CommandId (&ids)[N]) {
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (ids[i] == ids[j]) return false;
        }
    }
    return true;
}

constexpr bool NoIdInARange() {
    for (CommandId id : menuItemIds) {
        if (InAnyRange(id)) return false;
    }
    for (CommandId id : keyIds) {
        if (InAnyRange(id)) return false;
    }
    return true;
}

constexpr bool NoMenuIdIsAKeyId() {
    for (CommandId menu : menuItemIds) {
        for (CommandId key : keyIds) {
            if (menu == key) return false;
        }
    }
    return true;
}

constexpr bool RangesApart() {
    constexpr size_t count = sizeof ranges / sizeof ranges[0];
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            if (ranges[i].first <= LastOf(ranges[j]) && ranges[j].first <= LastOf(ranges[i])) return false;
        }
    }
    return true;
}

static_assert(EveryMenuIdFits(), "a menu item's id is a multiple of 16 below the system's commands");
static_assert(EveryKeyIdFits(), "a key's id is below the system's commands");
static_assert(Distinct(menuItemIds) && Distinct(keyIds) && NoMenuIdIsAKeyId(), "no two commands share an id");
static_assert(NoIdInARange() && RangesApart(), "no command falls inside a submenu's range");

}  // namespace command_checks
