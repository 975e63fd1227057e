#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/installed_faces.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "panel/dialog_template.h"
#include "panel/panel_room.h"

namespace {

constexpr const wchar_t* panelTemplateName = L"DLG_CTRL";

}  // namespace

// The dialog's base units, and so the place and size of every control, come
// from the face its template names. Where the system lacks that face, the
// panel is made from a copy of the template that names the face the labels
// are drawn with, so that it is laid out for the face it shows.
HWND CreateControlPanel(HWND parent) {
    panelRoom.fonts.LoadHexText(viewer.scaled.dpi);
    const HINSTANCE instance = viewer.appInstance;
    const HRSRC found = FindResourceW(instance, panelTemplateName, RT_DIALOG);
    const HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    const size_t size = found ? SizeofResource(instance, found) : 0;
    if (bytes) {
        const std::wstring face = InstalledFaceFor(FaceRole::dialog);
        if (face != DialogTemplateFace(bytes, size)) {
            const std::vector<uint8_t> copy = DialogTemplateWithFace(bytes, size, face);
            if (!copy.empty()) {
                return CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), parent,
                                                  ControlPanelProc, 0);
            }
        }
    }
    return CreateDialogParamW(instance, panelTemplateName, parent, ControlPanelProc, 0);
}
