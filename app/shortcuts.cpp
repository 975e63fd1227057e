/*
 * Builds an accelerator table from the command table's keys and runs each queued message through
 * it before the ordinary translate and dispatch.
 */
#include "app/shortcuts.h"

#include <vector>

#include "app/command_table.h"
#include "app/refused_paste.h"
#include "app/screen_picker.h"
#include "common/viewer_state.h"

Shortcuts::Shortcuts() {
    const ShortcutKeys table = ShortcutKeyTable();
    std::vector<ACCEL> keys(table.keys, table.keys + table.count);
    table_.reset(CreateAcceleratorTableW(keys.data(), table.count));
}

void Shortcuts::Dispatch(MSG& message) const {
    HideRefusedPasteOnInput(message);
    // The screen picker's keys are its own while it is up.
    const HWND picker = ScreenPickerWindow();
    const bool forPicker = picker && message.hwnd == picker;
    // The command has already been sent when this returns nonzero, so dispatching the key too
    // would handle it twice.
    if (!forPicker && TranslateAcceleratorW(viewer.mainWindow, table_.get(), &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
