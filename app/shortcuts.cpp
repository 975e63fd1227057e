#include "app/shortcuts.h"

#include "app/copy_as.h"
#include "app/copy_colours.h"
#include "app/paste_colours.h"
#include "common/viewer_state.h"

Shortcuts::Shortcuts() {
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'C', copyColoursCommand},
        {FCONTROL | FVIRTKEY, 'V', pasteShortcutCommand},
        {FCONTROL | FSHIFT | FVIRTKEY, 'C', copyInLastNotationCommand},
    };
    table_ = CreateAcceleratorTableW(keys, sizeof keys / sizeof keys[0]);
}

Shortcuts::~Shortcuts() {
    if (table_) DestroyAcceleratorTable(table_);
}

void Shortcuts::Dispatch(MSG& message) const {
    if (TranslateAcceleratorW(viewer.mainWindow, table_, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
