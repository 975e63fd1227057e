#include "app/shortcuts.h"

#include "app/copy_as.h"
#include "app/copy_colours.h"
#include "app/focus_order.h"
#include "app/paste_colours.h"
#include "app/refused_paste.h"
#include "common/viewer_state.h"

Shortcuts::Shortcuts() {
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'C', copyColoursCommand},
        {FCONTROL | FVIRTKEY, 'V', pasteShortcutCommand},
        {FCONTROL | FSHIFT | FVIRTKEY, 'C', copyInLastNotationCommand},
        {FVIRTKEY, VK_F6, switchPaneCommand},
        {FSHIFT | FVIRTKEY, VK_F6, switchPaneCommand},
        {FVIRTKEY, VK_TAB, nextTabStopCommand},
        {FSHIFT | FVIRTKEY, VK_TAB, previousTabStopCommand},
    };
    table_ = CreateAcceleratorTableW(keys, sizeof keys / sizeof keys[0]);
}

Shortcuts::~Shortcuts() {
    if (table_) DestroyAcceleratorTable(table_);
}

void Shortcuts::Dispatch(MSG& message) const {
    HideRefusedPasteOnInput(message);
    if (TranslateAcceleratorW(viewer.mainWindow, table_, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
