// Which menu a context-menu request opens, decided from where it came from.
// Platform-free.
#pragma once

// The window a request came from: a right click's window under the pointer,
// or the window with the keyboard focus for Shift+F10 and the menu key.
enum class ContextSource {
    slotControl,  // a swatch or a hex text
    canvas,
    panel,         // the panel's background
    panelControl,  // any other control of the panel
    mainWindow,    // the main window itself, which has the focus after a click on the panel
    other,
};

enum class ContextMenuKind {
    none,             // the request goes on to the default handling
    slotNotations,    // the notations of that slot's colour
    targetNotations,  // the notations of the copy target's colour
    commands,         // every item of the window menu's own
};

// A right click on the canvas is the canvas's own (the next pick target, or a
// turn back), and one on the main window's frame opens the window menu, as
// the system does. From the keyboard, a control of the panel and the main
// window keep the copy target's notations, as they had before the commands'
// menu came.
constexpr ContextMenuKind ChooseContextMenu(ContextSource source, bool fromKeyboard) {
    switch (source) {
        case ContextSource::slotControl:
            return ContextMenuKind::slotNotations;
        case ContextSource::canvas:
            return fromKeyboard ? ContextMenuKind::commands : ContextMenuKind::none;
        case ContextSource::panel:
            return ContextMenuKind::commands;
        case ContextSource::panelControl:
            return fromKeyboard ? ContextMenuKind::targetNotations : ContextMenuKind::commands;
        case ContextSource::mainWindow:
            return fromKeyboard ? ContextMenuKind::targetNotations : ContextMenuKind::none;
        case ContextSource::other:
            return ContextMenuKind::none;
    }
    return ContextMenuKind::none;
}
