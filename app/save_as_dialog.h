// The Save As dialog of the palette save: the common item dialog
// (IFileSaveDialog), which takes a path of any length, and the older
// GetSaveFileNameW only where the system has no item dialog.
#pragma once

#include <string>

// What the dialog offers and what the user chose.
struct SaveAsChoice {
    std::wstring folder;    // where the dialog opens; empty for Documents
    std::wstring fileName;  // the name it offers
    int filterIndex = 1;    // the format chosen in its list, 1..4
    std::wstring path;      // the full path chosen
};

// Shows the dialog owned by `owner`, offering the palette formats; on OK fills
// `choice.path` and `choice.filterIndex`. False when it was cancelled or could
// not open.
bool AskWhereToSave(void* owner, SaveAsChoice& choice);
