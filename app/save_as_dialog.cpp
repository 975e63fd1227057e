#include "app/save_as_dialog.h"

#include <windows.h>

#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "app/palette_formats.h"
#include "app/system_libraries.h"
#include "common/system_function.h"
#include "settings/long_paths.h"

namespace {

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring ExtensionOf(int filterIndex) {
    const int index = filterIndex >= 1 && filterIndex <= paletteFormatCount ? filterIndex - 1 : 0;
    const std::u16string_view extension = paletteFormatChoices[index].extension;
    return std::wstring(extension.begin(), extension.end());
}

// The COM functions, from the system folder, kept for the process's life.
struct Com {
    using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
    using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    using CoTaskMemFreeFunction = void(WINAPI*)(void*);
    using CreateItemFunction = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);
    using KnownFolderPathFunction = HRESULT(WINAPI*)(REFGUID, DWORD, HANDLE, PWSTR*);
    CoInitializeExFunction coInitializeEx = nullptr;
    CoCreateInstanceFunction coCreateInstance = nullptr;
    CoTaskMemFreeFunction coTaskMemFree = nullptr;
    CreateItemFunction createItem = nullptr;
    KnownFolderPathFunction knownFolderPath = nullptr;
    bool Ready() const { return coInitializeEx && coCreateInstance && coTaskMemFree && createItem; }
};

const Com& ComFunctions() {
    static const Com functions = [] {
        Com f;
        const HMODULE ole = LoadFromSystemFolder(L"ole32.dll");
        const HMODULE shell = LoadFromSystemFolder(L"shell32.dll");
        f.coInitializeEx = FunctionOf<Com::CoInitializeExFunction>(ole, "CoInitializeEx");
        f.coCreateInstance = FunctionOf<Com::CoCreateInstanceFunction>(ole, "CoCreateInstance");
        f.coTaskMemFree = FunctionOf<Com::CoTaskMemFreeFunction>(ole, "CoTaskMemFree");
        f.createItem = FunctionOf<Com::CreateItemFunction>(shell, "SHCreateItemFromParsingName");
        f.knownFolderPath = FunctionOf<Com::KnownFolderPathFunction>(shell, "SHGetKnownFolderPath");
        return f;
    }();
    return functions;
}

// A COM interface pointer released once.
template <class Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }
    Interface** Put() { return &pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// A string the system allocated, freed with CoTaskMemFree.
class TaskString {
public:
    ~TaskString() {
        if (text_) ComFunctions().coTaskMemFree(text_);
    }
    PWSTR* Out() { return &text_; }
    const wchar_t* get() const { return text_ ? text_ : L""; }

private:
    PWSTR text_ = nullptr;
};

const GUID documentsFolder = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};
const CLSID fileSaveDialogClass = {0xC0B4E2F3, 0xBA21, 0x4773, {0x8D, 0xBA, 0x33, 0x5E, 0xC9, 0x46, 0xEB, 0x8B}};

// Keeps the offered name's extension with the format chosen in the list, so
// that the format the list shows is the one saved; and gives a name typed
// without an extension the chosen format's. The dialog's own default
// extension is not used: Wine's appends it to every name whose extension is
// not the chosen format's, so that "palette.css" would become
// "palette.css.gpl".
class SaveDialogEvents final : public IFileDialogEvents {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IFileDialogEvents)) {
            *out = static_cast<IFileDialogEvents*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of the dialog's caller, for as long as the dialog.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog* dialog) override {
        Watch(dialog);
        const std::wstring typed = FileNameOf(dialog);
        const std::u16string renamed =
            NameForChosenFormat(std::u16string(typed.begin(), typed.end()), TypeIndexOf(dialog));
        if (Wide(renamed) != typed) dialog->SetFileName(Wide(renamed).c_str());
        return S_OK;
    }
    // The path is made here from the folder shown and the name typed, a name
    // without an extension taking the chosen format's, and not taken from
    // the dialog's result, to which Wine appends the chosen format's
    // extension whenever the name has another. A file already there is
    // replaced only once the user says so, here, where the path is known.
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
        Watch(dialog);
        const std::wstring path = TypedPath(dialog);
        if (path.empty()) return S_FALSE;
        if (!Choose(dialog, path)) return S_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* dialog) override {
        Watch(dialog);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog* dialog) override {
        Watch(dialog);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return S_OK; }

    std::wstring chosenPath;

private:
    // Wine's dialogs copy what is typed into buffers of MAX_PATH characters:
    // the item dialog crashes at the OK of a path of 270 characters, the older
    // one at 280. So the OK of a long path is taken here, before the dialog
    // sees it, from the dialog's own window.
    static constexpr size_t longPath = 250;

    static LRESULT CALLBACK WatchedDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        SaveDialogEvents* self = watching;
        if (message == SelectNameMessage()) {
            SelectTheOfferedName(window);
            return 0;
        }
        if (self && message == WM_COMMAND && LOWORD(wParam) == IDOK && self->dialog_) {
            const std::wstring path = TypedPath(self->dialog_);
            if (path.size() >= longPath) {
                if (self->Choose(self->dialog_, path)) self->dialog_->Close(S_OK);
                return 0;
            }
        }
        return CallWindowProcW(self ? self->dialogProc_ : DefDlgProcW, window, message, wParam, lParam);
    }

    // Takes the dialog's OK first, once its window is there.
    void Watch(IFileDialog* dialog) {
        if (window_) return;
        ComPointer<IOleWindow> ole;
        if (FAILED(dialog->QueryInterface(__uuidof(IOleWindow), ole.Out())) || FAILED(ole->GetWindow(&window_)) ||
            !window_) {
            window_ = nullptr;
            return;
        }
        dialog_ = dialog;
        watching = this;
        dialogProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchedDialogProc)));
        PostMessageW(window_, SelectNameMessage(), 0, 0);
    }

    // Once the dialog is up, the offered name is selected in the box that has
    // the focus, so that what the user types replaces it, as it does on
    // Windows; Wine's dialog leaves the caret before it.
    static UINT SelectNameMessage() {
        static const UINT message = RegisterWindowMessageW(L"Tintbox select the offered name");
        return message;
    }
    static void SelectTheOfferedName(HWND dialog) {
        const HWND focus = GetFocus();
        wchar_t className[16] = {};
        if (!focus || !IsChild(dialog, focus) || !GetClassNameW(focus, className, 16) ||
            lstrcmpiW(className, L"Edit") != 0)
            return;
        SendMessageW(focus, EM_SETSEL, 0, -1);
    }

public:
    // Puts the dialog's window procedure back, if the window is still there.
    void StopWatching() {
        if (window_ && IsWindow(window_) && dialogProc_) {
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogProc_));
        }
        if (watching == this) watching = nullptr;
        window_ = nullptr;
        dialog_ = nullptr;
    }

private:
    static inline SaveDialogEvents* watching = nullptr;
    HWND window_ = nullptr;
    IFileDialog* dialog_ = nullptr;
    WNDPROC dialogProc_ = nullptr;

    // The path of the name typed, within the folder shown; empty when there
    // is no name.
    static std::wstring TypedPath(IFileDialog* dialog) {
        const std::wstring typed = FileNameOf(dialog);
        if (typed.empty()) return std::wstring();
        ComPointer<IShellItem> folder;
        TaskString folderPath;
        if (SUCCEEDED(dialog->GetFolder(folder.Put()))) folder->GetDisplayName(SIGDN_FILESYSPATH, folderPath.Out());
        const std::wstring shown = folderPath.get();
        return Wide(PathOfTypedName(std::u16string(shown.begin(), shown.end()),
                                    std::u16string(typed.begin(), typed.end()), TypeIndexOf(dialog)));
    }

    // Takes `path` as the choice, once the user says that a file there may be
    // replaced.
    bool Choose(IFileDialog* dialog, const std::wstring& path) {
        const std::wstring reachable = ExtendedLengthPath<wchar_t>(path);
        if (GetFileAttributesW(reachable.c_str()) != INVALID_FILE_ATTRIBUTES && !ReplaceIsWanted(dialog, path)) {
            return false;
        }
        chosenPath = path;
        return true;
    }

    // The standard question, over the dialog.
    static bool ReplaceIsWanted(IFileDialog* dialog, const std::wstring& path) {
        HWND window = nullptr;
        ComPointer<IOleWindow> ole;
        if (SUCCEEDED(dialog->QueryInterface(__uuidof(IOleWindow), ole.Out()))) ole->GetWindow(&window);
        const size_t nameStart = path.find_last_of(L"\\/") + 1;
        // "NAME は既に存在します。\n上書きしますか?"
        const std::wstring question = path.substr(nameStart) +
                                      L" \u306f\u65e2\u306b\u5b58\u5728\u3057\u307e\u3059\u3002\n"
                                      L"\u4e0a\u66f8\u304d\u3057\u307e\u3059\u304b?";
        wchar_t caption[128] = {};
        if (window) GetWindowTextW(window, caption, 128);
        return MessageBoxW(window, question.c_str(), caption, MB_YESNO | MB_ICONWARNING) == IDYES;
    }
    static std::wstring FileNameOf(IFileDialog* dialog) {
        TaskString name;
        if (FAILED(dialog->GetFileName(name.Out()))) return std::wstring();
        return name.get();
    }
    static int TypeIndexOf(IFileDialog* dialog) {
        UINT index = 1;
        if (FAILED(dialog->GetFileTypeIndex(&index))) return 1;
        return static_cast<int>(index);
    }
};

// The folder the dialog opens in: the given one, else Documents.
std::wstring StartFolder(const std::wstring& folder) {
    if (!folder.empty()) return folder;
    const Com& com = ComFunctions();
    TaskString documents;
    if (com.knownFolderPath && SUCCEEDED(com.knownFolderPath(documentsFolder, 0, nullptr, documents.Out()))) {
        return documents.get();
    }
    return std::wstring();
}

enum class ItemDialogResult { chosen, cancelled, unavailable };

ItemDialogResult AskWithItemDialog(HWND owner, SaveAsChoice& choice) {
    const Com& com = ComFunctions();
    if (!com.Ready()) return ItemDialogResult::unavailable;
    // The dialog wants a single-threaded apartment, as the accessibility
    // objects do; a second call only counts up.
    com.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ComPointer<IFileSaveDialog> dialog;
    if (FAILED(com.coCreateInstance(fileSaveDialogClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IFileSaveDialog),
                                    dialog.Out()))) {
        return ItemDialogResult::unavailable;
    }
    std::vector<COMDLG_FILTERSPEC> types;
    for (const PaletteFormatChoice& format : paletteFormatChoices)
        types.push_back({format.description, format.pattern});
    dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
    dialog->SetFileTypeIndex(static_cast<UINT>(choice.filterIndex));
    dialog->SetFileName(choice.fileName.c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The question whether to replace a file there comes from the events.
    dialog->SetOptions((options & ~FOS_OVERWRITEPROMPT) | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    const std::wstring folder = StartFolder(choice.folder);
    ComPointer<IShellItem> folderItem;
    if (!folder.empty() && SUCCEEDED(com.createItem(folder.c_str(), nullptr, __uuidof(IShellItem), folderItem.Out()))) {
        dialog->SetFolder(folderItem.get());
    }
    SaveDialogEvents events;
    DWORD cookie = 0;
    const bool advised = SUCCEEDED(dialog->Advise(&events, &cookie));
    const HRESULT shown = dialog->Show(owner);
    events.StopWatching();
    if (advised) dialog->Unadvise(cookie);
    if (FAILED(shown)) return ItemDialogResult::cancelled;
    UINT chosenIndex = static_cast<UINT>(choice.filterIndex);
    dialog->GetFileTypeIndex(&chosenIndex);
    if (!events.chosenPath.empty()) {
        choice.filterIndex = static_cast<int>(chosenIndex);
        choice.path = events.chosenPath;
        return ItemDialogResult::chosen;
    }
    ComPointer<IShellItem> result;
    TaskString path;
    if (FAILED(dialog->GetResult(result.Put())) || FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, path.Out()))) {
        return ItemDialogResult::cancelled;
    }
    UINT index = static_cast<UINT>(choice.filterIndex);
    dialog->GetFileTypeIndex(&index);
    choice.filterIndex = static_cast<int>(index);
    choice.path = path.get();
    // A name typed without an extension takes the chosen format's.
    const size_t nameStart = choice.path.find_last_of(L"\\/") + 1;
    if (choice.path.find(L'.', nameStart) == std::wstring::npos) choice.path += L"." + ExtensionOf(choice.filterIndex);
    return choice.path.empty() ? ItemDialogResult::cancelled : ItemDialogResult::chosen;
}

// The dialog's list of formats: description and pattern of each, NUL after
// each, and a second NUL at the end.
std::wstring FilterList() {
    std::wstring filter;
    for (const PaletteFormatChoice& format : paletteFormatChoices) {
        filter += format.description;
        filter += L'\0';
        filter += format.pattern;
        filter += L'\0';
    }
    return filter + L'\0';
}

bool AskWithOldDialog(HWND owner, SaveAsChoice& choice) {
    // Loaded once and kept: the dialog's code stays in use while it is open.
    static const HMODULE dialogs = LoadFromSystemFolder(L"comdlg32.dll");
    using GetSaveFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
    const auto getSaveFileName = FunctionOf<GetSaveFileNameFunction>(dialogs, "GetSaveFileNameW");
    if (!getSaveFileName) return false;

    const std::wstring filter = FilterList();
    std::wstring file(32768, L'\0');
    file.replace(0, choice.fileName.size(), choice.fileName);
    const std::wstring folder = StartFolder(choice.folder);
    const std::wstring extension = ExtensionOf(choice.filterIndex);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(choice.filterIndex);
    dialog.lpstrFile = &file[0];
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!getSaveFileName(&dialog)) return false;
    choice.path.assign(file.c_str());
    choice.filterIndex = static_cast<int>(dialog.nFilterIndex);
    return !choice.path.empty();
}

}  // namespace

bool AskWhereToSave(void* owner, SaveAsChoice& choice) {
    const HWND window = static_cast<HWND>(owner);
    switch (AskWithItemDialog(window, choice)) {
        case ItemDialogResult::chosen:
            return true;
        case ItemDialogResult::cancelled:
            return false;
        case ItemDialogResult::unavailable:
            break;
    }
    return AskWithOldDialog(window, choice);
}
