#include "app/shortcuts.h"

#include <vector>

#include "app/command_table.h"
#include "app/refused_paste.h"
#include "common/viewer_state.h"

Shortcuts::Shortcuts() {
    const ShortcutKeys table = ShortcutKeyTable();
    std::vector<ACCEL> keys(table.keys, table.keys + table.count);
    table_ = CreateAcceleratorTableW(keys.data(), table.count);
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
