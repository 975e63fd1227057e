/*
 * Runs undo and redo with a beep when nothing changes, and keeps the submenu of recent colours.
 * Filling the submenu stores each colour in its item's data, and the measure and draw handlers
 * later size and paint the swatch from that item alone. A chosen item comes back as an index into
 * viewer.recentColours, so the submenu must be refilled whenever that list changes.
 */
#include "app/colour_changes.h"

#include <string>

#include "app/commands.h"
#include "app/copy_as.h"
#include "app/recent_colour_items.h"
#include "common/display_scale.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "panel/user_colours.h"

namespace {

// The swatch's side and the room after it, at 100 %.
constexpr int32_t swatchSide = 12;
constexpr int32_t swatchGap = 4;

std::wstring Wide(const std::u16string& text) {
    // Copies unit by unit, which keeps surrogate pairs whole because wchar_t is 16 bits on
    // Windows.
    return std::wstring(text.begin(), text.end());
}

// The recent colour that a menu item's command names, or -1.
int RecentIndexOf(UINT command) {
    // 0x0230 gives 3; 0x02A0 would be item 10, past the last, and gives -1.
    return ItemIndexInRange(command, firstRecentColourCommand, recentColourItemCount);
}

}  // namespace

void UndoOrBeep() {
    if (!UndoColourChange()) MessageBeep(MB_OK);
}

void RedoOrBeep() {
    if (!RedoColourChange()) MessageBeep(MB_OK);
}

HMENU CreateRecentColoursMenu() {
    return CreatePopupMenu();
}

void FillRecentColoursMenu(HMENU menu) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    const RecentColours& recent = viewer.recentColours;
    if (recent.count == 0) {
        // Carries item 0's id but no bitmap callback, so no swatch is asked for.
        AppendMenuW(menu, MF_STRING | MF_GRAYED, RecentColourCommand(0),
                    Wide(NoRecentColourText(viewer.language)).c_str());
        return;
    }
    for (size_t i = 0; i < recent.count && i < static_cast<size_t>(recentColourItemCount); ++i) {
        const Rgb colour = recent.colours[i];
        std::wstring text = Wide(RecentColourItemText(i, colour));
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_DATA;
        item.wID = RecentColourCommand(static_cast<int>(i));
        item.dwTypeData = text.data();
        item.hbmpItem = HBMMENU_CALLBACK;  // the swatch, drawn on WM_DRAWITEM
        item.dwItemData = ToColorRef(colour);
        InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &item);
    }
}

void ChooseRecentColour(int index) {
    if (index < 0 || static_cast<size_t>(index) >= viewer.recentColours.count) return;
    // Taken by value, since AddRecentColour below changes the list it is read from.
    const Rgb colour = viewer.recentColours.colours[index];
    ApplyUserColour(CopyTargetSlot(), colour);
    // Chosen, it moves to the front, even where the slot held it already.
    AddRecentColour(viewer.recentColours, colour);
}

bool MeasureRecentColourSwatch(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU || RecentIndexOf(item.itemID) < 0) return false;
    // The width includes the gap that drawing leaves blank, which keeps the text off the swatch.
    item.itemWidth = static_cast<UINT>(ScaleLength(swatchSide + swatchGap, viewer.scaled.dpi));
    item.itemHeight = static_cast<UINT>(ScaleLength(swatchSide, viewer.scaled.dpi));
    return true;
}

bool DrawRecentColourSwatch(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU || RecentIndexOf(item.itemID) < 0) return false;
    const int32_t side = ScaleLength(swatchSide, viewer.scaled.dpi);
    // Centred in height: a 20 pixel item with a 12 pixel swatch leaves 4 above and below.
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - side) / 2;
    const RECT swatch = {item.rcItem.left, top, item.rcItem.left + side, top + side};
    const OwnedGdiObject<HBRUSH> fill(CreateSolidBrush(static_cast<COLORREF>(item.itemData)));
    FillRect(item.hDC, &swatch, fill.get());
    const OwnedGdiObject<HBRUSH> edge(CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT)));
    FrameRect(item.hDC, &swatch, edge.get());
    return true;
}
