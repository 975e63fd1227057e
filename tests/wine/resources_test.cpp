// Checks the resources linked into the running module: the manifest as the
// system acted on it, the control panel template "DLG_CTRL" byte for byte, the
// dialog it makes, the eight cursors, the program icon and the version
// information.

#include <windows.h>
#include <winver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "support/accessible.h"
#include "tests/geometry/test_geometry.h"

namespace {

// A null name gives the handle of the executable that started the process, so the resource lookups
// below read what is linked into this test program. The handle carries no reference of its own and
// must not be freed.
HMODULE Module() {
    return GetModuleHandleA(nullptr);
}

// --- The manifest, as the system read it when it started this process ---

// A setting of the process's activation context, as the system parsed it from
// the manifest; empty when the system found none.
std::wstring ManifestSetting(const wchar_t* settingsNamespace, const wchar_t* name) {
    // The buffer is zeroed and its length is passed in characters, not bytes. A setting that does
    // not fit makes the query fail and so comes back as the empty string, which no expectation
    // below accepts.
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, nullptr, settingsNamespace, name, value, 64, &written)) return L"";
    return value;
}

// The system finds each setting only in its own namespace.
TEST(Manifest, DeclaresItsDpiAwarenessToTheSystem) {
    // Both settings must hold: systems that know the 2016 namespace take dpiAwareness, while older
    // ones read only the 2005 dpiAware.
    EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2");
    EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
}

TEST(Manifest, RunsAsItsInvokerWithoutUiAccess) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    // This information class fills a structure of fixed size, so sizeof level is enough and the
    // count of written bytes can be left out.
    ASSERT_TRUE(
        QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, nullptr))
        << GetLastError();
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

// The five systems from Vista to Windows 10 and 11, read as the system keeps
// them. An element's size differs between systems, so each identifier is
// looked for in the whole answer.
TEST(Manifest, NamesTheSupportedSystemsFromVistaOn) {
    // These must stay in step with the count of 5 expected below: the count catches an additional
    // entry, the search catches a wrong one.
    const GUID systems[] = {
        {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}},  // Vista
        {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},  // 7
        {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},  // 8
        {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},  // 8.1
        {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},  // 10 and 11
    };
    // An answer larger than this buffer makes the query fail, and the assertion then prints the
    // error instead of letting the test go on with partial data.
    std::vector<BYTE> answer(1024);
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, CompatibilityInformationInActivationContext, answer.data(),
                             answer.size(), &written))
        << GetLastError();
    // The answer starts with a DWORD holding the number of entries, so at least that much must be
    // present before it is copied out.
    ASSERT_GE(written, sizeof(DWORD));
    DWORD count = 0;
    memcpy(&count, answer.data(), sizeof count);
    EXPECT_EQ(count, 5u);
    // Only the part the system wrote is searched; the rest of the 1024 bytes is zero filling.
    const auto end = answer.begin() + static_cast<std::ptrdiff_t>(written);
    for (const GUID& system : systems) {
        // The identifier is compared as it lies in memory. On little-endian Windows the first
        // field 0xe2011457 is the byte run 57 14 01 e2, and the answer holds it in the same form.
        // std::search returns end when the 16 bytes do not occur.
        const auto* bytes = reinterpret_cast<const BYTE*>(&system);
        EXPECT_NE(std::search(answer.begin(), end, bytes, bytes + sizeof system), end)
            << "supportedOS {" << std::hex << system.Data1 << "-...}";
    }
}

// The common controls come from the system folder, not from a side-by-side
// assembly: the manifest asks for no version of them, so the panel keeps the
// classic controls that its picture is made of.
TEST(Manifest, LeavesTheClassicCommonControls) {
    // A load by bare name goes through the activation context, so a manifest that asked for
    // version 6 would be given the side-by-side copy here.
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t loaded[MAX_PATH] = {};
    // The path has to be fetched while the reference is still held, because after FreeLibrary the
    // handle may no longer name a loaded module.
    GetModuleFileNameW(comctl, loaded, MAX_PATH);
    FreeLibrary(comctl);
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring expected = std::wstring(system) + L"\\comctl32.dll";
    // Windows paths are compared without regard to case, since the loader and GetSystemDirectoryW
    // may spell the folder differently, as in System32 and system32.
    EXPECT_EQ(lstrcmpiW(loaded, expected.c_str()), 0) << std::string(loaded, loaded + lstrlenW(loaded));
}

// The sublanguage stands above the ten bits of the primary language: (1 << 10) | 0x11 gives
// 0x0411. The same value appears again in the version resource's translations.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);  // 0x0411
// Dialog templates name the predefined window classes by these ordinals. Classes from the common
// controls library have none and appear as strings.
constexpr WORD kButton = 0x0080;
constexpr WORD kStatic = 0x0082;
constexpr WORD kComboBox = 0x0085;

// A class or a text of a template: an ordinal or a string.
struct NameOrOrdinal {
    // When isOrdinal is false, name holds the text, and an empty name then means that the field
    // was absent or empty in the template.
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring name;
};

// Sequential reader over a DLGTEMPLATEEX; any read past the end fails the test
// and yields zeros.
class TemplateReader {
public:
    // The reader keeps only a pointer, so the bytes must outlive it. Resource data of a loaded
    // module does.
    TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    WORD Word() {
        WORD v = 0;
        Read(&v, sizeof v);
        return v;
    }
    DWORD Dword() {
        DWORD v = 0;
        Read(&v, sizeof v);
        return v;
    }
    // Coordinates are signed 16-bit values in the template, so the word is reinterpreted: 0xFFFF
    // would read as -1.
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() {
        BYTE v = 0;
        Read(&v, sizeof v);
        return v;
    }
    std::wstring String() {
        std::wstring s;
        // The terminating zero is consumed but not stored. The overrun check ends the loop on a
        // truncated template, and the characters read before that point are kept.
        for (WORD c = Word(); c != 0 && !overrun_; c = Word()) s.push_back(static_cast<wchar_t>(c));
        return s;
    }
    NameOrOrdinal NameOrOrd() {
        NameOrOrdinal n;
        WORD first = Word();
        // The first word decides the form. FFFF 0082 is an ordinal, here the static class; a
        // single 0000 is an empty field; any other value is already the first character of a
        // string, so it is stored before String reads the rest.
        if (first == 0xFFFF) {
            n.isOrdinal = true;
            n.ordinal = Word();
        } else if (first != 0) {
            n.name.push_back(static_cast<wchar_t>(first));
            n.name += String();
        }
        return n;
    }
    // Rounds up to a multiple of 4 counted from the start of the template: 358 becomes 361 & ~3 =
    // 360, and 360 stays 360. The result may lie past the end, which the next Read then reports.
    void AlignDword() { pos_ = (pos_ + 3) & ~static_cast<size_t>(3); }
    size_t Position() const { return pos_; }
    bool Overrun() const { return overrun_; }

private:
    void Read(void* out, size_t n) {
        // A read that does not fit copies nothing and leaves the position alone, so the caller's
        // zeroed variable is returned. The failure is reported once only; overrun_ stays set so
        // that loops can stop.
        if (pos_ + n > size_) {
            if (!overrun_) ADD_FAILURE() << "template ends early, at byte " << pos_;
            overrun_ = true;
            return;
        }
        memcpy(out, data_ + pos_, n);
        pos_ += n;
    }
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

// A null data pointer stands for a template that could not be found or loaded. The bytes belong to
// the module and are not freed.
struct TemplateBytes {
    const BYTE* data = nullptr;
    size_t size = 0;
};

TemplateBytes FindPanelTemplate() {
    TemplateBytes t;
    HRSRC found = FindResourceExA(Module(), MAKEINTRESOURCEA(5) /* RT_DIALOG */, "DLG_CTRL", kJapanese);
    if (found == nullptr) return t;
    HGLOBAL loaded = LoadResource(Module(), found);
    if (loaded == nullptr) return t;
    // LockResource only turns the handle into an address inside the mapped module; there is no
    // matching unlock, and the address stays valid as long as the module is loaded.
    t.data = static_cast<const BYTE*>(LockResource(loaded));
    t.size = SizeofResource(Module(), found);
    return t;
}

// The template's items in their order (the order of the dialog's controls,
// and so of its tab stops and groups): each control's id by its name, its
// class, styles and label. Where they stand is checked by what the dialog
// makes of them: inside the panel, none over another.
struct ExpectedItem {
    int id;
    WORD classOrdinal;         // 0 when the class is given by name
    const wchar_t* className;  // used when classOrdinal is 0
    DWORD style;
    DWORD exStyle;
    const wchar_t* text;
};

// The id of the label and the group box, which the code never addresses (IDC_STATIC).
constexpr int kNoId = -1;

const ExpectedItem kItems[] = {
    {IDC_COLOUR_SWATCH_1, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_COLOUR_SWATCH_2, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_COLOUR_SWATCH_3, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_SWATCH_FRAME_TOP, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_SWATCH_FRAME_LEFT, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_SWATCH_FRAME_RIGHT, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_SWATCH_FRAME_BOTTOM, kStatic, nullptr, 0x50020000, 0, L""},
    {IDC_CUT_SLIDER, 0, L"msctls_trackbar32", 0x50010016, 0, L"Slider1"},
    {kNoId, kStatic, nullptr, 0x50020200, 0, L"粒度 ："},
    {IDC_GRANULARITY_BOX, kComboBox, nullptr, 0x50010003, 0, L""},
    {IDC_PICK_COLOUR_1, kButton, nullptr, 0x50001009, 0, L"色１"},
    {IDC_PICK_COLOUR_2, kButton, nullptr, 0x50001009, 0, L"色２"},
    {IDC_PICK_COLOUR_3, kButton, nullptr, 0x50001009, 0, L"色３"},
    {IDC_PICK_BACKGROUND, kButton, nullptr, 0x50001009, 0, L"背景"},
    {IDC_ROTATE_BUTTON, kButton, nullptr, 0x50001009, 0, L"回転 ／ 反転"},
    {IDC_HEX_COLOUR_1, kStatic, nullptr, 0x50021201, 0, L""},
    {IDC_HEX_COLOUR_2, kStatic, nullptr, 0x50021201, 0, L""},
    {IDC_HEX_COLOUR_3, kStatic, nullptr, 0x50021201, 0, L""},
    {IDC_HEX_BACKGROUND, kStatic, nullptr, 0x50021201, 0, L""},
    {kNoId, kButton, nullptr, 0x50000007, 0, L""},  // the cut modes' group box
    {IDC_HORIZONTAL_CUT, kButton, nullptr, 0x50000009, 0, L"水平カット"},
    {IDC_VERTICAL_CUT, kButton, nullptr, 0x50000009, 0, L"垂直カット"},
    {IDC_VERTEX_CUT, kButton, nullptr, 0x50000009, 0, L"頂点カット"},
    {IDC_LEVEL_TEXT, kStatic, nullptr, 0x50020201, 0x200, L""},
    {IDC_LEVEL_SPIN, 0, L"msctls_updown32", 0x50000140, 0x200, L"Spin1"},
    {IDC_CLEAR_BUTTON, kButton, nullptr, 0x50010000, 0x200, L"CLEAR"},
    {IDC_BRIGHTNESS_BOX, kButton, nullptr, 0x50010003, 0, L"輝度補正"},
};
constexpr int kItemCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);

// The position in the template of the control `id`, from 0; of the
// `occurrence`th one where several share it (kNoId).
size_t PositionOf(int id, int occurrence = 0) {
    for (size_t i = 0; i < std::size(kItems); ++i) {
        if (kItems[i].id == id && occurrence-- == 0) return i;
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

// The numeric members have no initialisers, so an item must be created with braces, as
// ParsePanelTemplate does, to start from zeros.
struct ParsedItem {
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    NameOrOrdinal windowClass, text;
    WORD extraCount;
};

struct ParsedTemplate {
    WORD version = 0, signature = 0;
    DWORD helpId = 0, exStyle = 0, style = 0;
    WORD itemCount = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu, windowClass;
    std::wstring title;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::wstring face;
    std::vector<ParsedItem> items;
    // Offset just after the last item read, before any padding; the size check on the whole
    // resource starts from it.
    size_t end = 0;
};

ParsedTemplate ParsePanelTemplate() {
    ParsedTemplate t;
    // The fields must be read in exactly the order they are stored, because each string has its
    // own length and every later offset depends on the reads before it.
    TemplateBytes bytes = FindPanelTemplate();
    if (bytes.data == nullptr) {
        ADD_FAILURE() << "no RT_DIALOG \"DLG_CTRL\" in language 0x0411";
        return t;
    }
    TemplateReader r(bytes.data, bytes.size);
    t.version = r.Word();
    t.signature = r.Word();
    t.helpId = r.Dword();
    t.exStyle = r.Dword();
    t.style = r.Dword();
    t.itemCount = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.NameOrOrd();
    t.windowClass = r.NameOrOrd();
    t.title = r.String();
    // The point size and the font fields after it are present only because the style contains
    // DS_SETFONT. Without that bit the items would follow the title directly and these reads would
    // consume them.
    t.pointSize = r.Word();
    t.weight = r.Word();
    t.italic = r.Byte();
    t.charset = r.Byte();
    t.face = r.String();
    // The count comes from the template itself, so the overrun check is what bounds the loop when
    // the data is shorter than the count promises.
    for (int i = 0; i < t.itemCount && !r.Overrun(); ++i) {
        // Each item starts on a DWORD boundary. With the expected contents the header ends at byte
        // 56 and the first seven items take 32 bytes each, so the slider starts at 280. It ends at
        // 358 and the next item begins at 360.
        r.AlignDword();
        ParsedItem item{};
        item.helpId = r.Dword();
        item.exStyle = r.Dword();
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = r.Dword();
        item.windowClass = r.NameOrOrd();
        item.text = r.NameOrOrd();
        // Creation data would follow here if the count were not 0. The parser steps over none, so
        // the offsets of later items rely on the zero that EveryItemMatchesTheTable checks.
        item.extraCount = r.Word();
        // An item cut off in the middle is dropped, which leaves fewer items than the table has
        // and makes the size assertions in the tests fail.
        if (r.Overrun()) break;
        t.items.push_back(item);
    }
    t.end = r.Position();
    return t;
}

TEST(PanelTemplate, HeaderAndFont) {
    ParsedTemplate t = ParsePanelTemplate();
    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.signature, 0xFFFF);
    EXPECT_EQ(t.helpId, 0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.style, 0x50000040u);  // WS_CHILD | WS_VISIBLE | DS_SETFONT, nothing else
    EXPECT_EQ(t.itemCount, 27);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    // The panel's size in dialog units; ControlsStandAtTheirTemplateRectanglesInPixels converts
    // the same 102 by 341 to pixels.
    EXPECT_EQ(t.cx, 102);
    EXPECT_EQ(t.cy, 341);
    EXPECT_FALSE(t.menu.isOrdinal);
    EXPECT_EQ(t.menu.name, L"");
    EXPECT_FALSE(t.windowClass.isOrdinal);
    EXPECT_EQ(t.windowClass.name, L"");
    EXPECT_EQ(t.title, L"");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, 1);
    // The escaped form does not depend on the encoding in which the compiler reads this source.
    // The literal form after it must give the same characters, which also vouches for the Japanese
    // labels in kItems.
    EXPECT_EQ(t.face, L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF");
    EXPECT_EQ(t.face, L"ＭＳ Ｐゴシック");
}

TEST(PanelTemplate, EveryItemMatchesTheTable) {
    ParsedTemplate t = ParsePanelTemplate();
    ASSERT_EQ(static_cast<int>(t.items.size()), kItemCount);
    for (int i = 0; i < kItemCount; ++i) {
        const ExpectedItem& e = kItems[i];
        const ParsedItem& got = t.items[static_cast<size_t>(i)];
        SCOPED_TRACE(testing::Message() << "control " << i + 1 << ", id " << e.id);
        EXPECT_EQ(got.helpId, 0u);
        EXPECT_EQ(got.exStyle, e.exStyle);
        EXPECT_EQ(got.style, e.style);
        EXPECT_GT(got.cx, 0);
        EXPECT_GT(got.cy, 0);
        EXPECT_EQ(got.id, static_cast<DWORD>(e.id));
        if (e.classOrdinal != 0) {
            EXPECT_TRUE(got.windowClass.isOrdinal);
            EXPECT_EQ(got.windowClass.ordinal, e.classOrdinal);
        } else {
            EXPECT_FALSE(got.windowClass.isOrdinal);
            EXPECT_EQ(got.windowClass.name, e.className);  // exact case
        }
        EXPECT_FALSE(got.text.isOrdinal);
        EXPECT_EQ(got.text.name, e.text);
        EXPECT_EQ(got.extraCount, 0);
    }
    // Nothing but padding may follow the last item.
    TemplateBytes bytes = FindPanelTemplate();
    EXPECT_LE(bytes.size, ((t.end + 3) & ~static_cast<size_t>(3)));
}

// Group number of every item: a control with WS_GROUP starts a new group.
std::vector<int> GroupOfEachItem(const ParsedTemplate& t) {
    std::vector<int> groups;
    // Items before the first WS_GROUP would get number 0. As the first control carries the style,
    // numbering starts at 1 here, and control 8, which lacks it, gets 7 like the control before
    // it.
    int group = 0;
    for (const ParsedItem& item : t.items) {
        if (item.style & WS_GROUP) ++group;
        groups.push_back(group);
    }
    return groups;
}

TEST(PanelTemplate, GroupsAndTabStops) {
    ParsedTemplate t = ParsePanelTemplate();
    ASSERT_EQ(static_cast<int>(t.items.size()), kItemCount);

    std::vector<size_t> starts;
    std::vector<DWORD> tabStops;
    for (int i = 0; i < kItemCount; ++i) {
        const ParsedItem& item = t.items[static_cast<size_t>(i)];
        if (item.style & WS_GROUP) starts.push_back(static_cast<size_t>(i));
        if (item.style & WS_TABSTOP) tabStops.push_back(item.id);
    }
    // Each swatch and frame piece a group of its own, the granularity's label
    // starting the next, each hex text one, the level's text the last.
    std::vector<size_t> expectedStarts;
    for (int id : {IDC_COLOUR_SWATCH_1, IDC_COLOUR_SWATCH_2, IDC_COLOUR_SWATCH_3, IDC_SWATCH_FRAME_TOP,
                   IDC_SWATCH_FRAME_LEFT, IDC_SWATCH_FRAME_RIGHT, IDC_SWATCH_FRAME_BOTTOM, kNoId, IDC_HEX_COLOUR_1,
                   IDC_HEX_COLOUR_2, IDC_HEX_COLOUR_3, IDC_HEX_BACKGROUND, IDC_LEVEL_TEXT}) {
        expectedStarts.push_back(PositionOf(id));
    }
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(tabStops,
              (std::vector<DWORD>{IDC_CUT_SLIDER, IDC_GRANULARITY_BOX, IDC_CLEAR_BUTTON, IDC_BRIGHTNESS_BOX}));

    // The granularity's label and box, the pick buttons and the rotate button
    // form one group; the background's hex text, the group box and the three
    // cut buttons another; the level's text, its spin, the clear button and
    // the brightness box a third; the slider shares the group of the frame's
    // bottom piece.
    std::vector<int> g = GroupOfEachItem(t);
    const auto group = [&](int id, int occurrence = 0) { return g[PositionOf(id, occurrence)]; };
    const int label = group(kNoId);
    for (int id : {IDC_GRANULARITY_BOX, IDC_PICK_COLOUR_1, IDC_PICK_COLOUR_2, IDC_PICK_COLOUR_3, IDC_PICK_BACKGROUND,
                   IDC_ROTATE_BUTTON}) {
        EXPECT_EQ(group(id), label) << "control " << id;
    }
    EXPECT_NE(group(IDC_HEX_COLOUR_1), group(IDC_ROTATE_BUTTON));
    EXPECT_EQ(group(kNoId, 1), group(IDC_HEX_BACKGROUND)) << "the group box";
    for (int id : {IDC_HORIZONTAL_CUT, IDC_VERTICAL_CUT, IDC_VERTEX_CUT}) {
        EXPECT_EQ(group(id), group(IDC_HEX_BACKGROUND)) << "control " << id;
    }
    for (int id : {IDC_LEVEL_SPIN, IDC_CLEAR_BUTTON, IDC_BRIGHTNESS_BOX}) {
        EXPECT_EQ(group(id), group(IDC_LEVEL_TEXT)) << "control " << id;
    }
    EXPECT_NE(group(IDC_LEVEL_TEXT), group(IDC_VERTEX_CUT));
    EXPECT_EQ(group(IDC_CUT_SLIDER), group(IDC_SWATCH_FRAME_BOTTOM));
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    // TRUE for WM_INITDIALOG lets the dialog manager set the initial focus itself; FALSE for every
    // other message leaves it to the default handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

void RegisterCommonControls() {
    // The library is not released here, because the window classes it registers have to stay
    // available while the dialogs exist. The function returns void since the ASSERT macros need
    // that.
    HMODULE comctl = LoadLibraryA("comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    FARPROC init = GetProcAddress(comctl, "InitCommonControls");
    ASSERT_NE(init, nullptr);
    using InitFn = void(WINAPI*)();
    reinterpret_cast<InitFn>(reinterpret_cast<void*>(init))();
}

// The dialog manager builds every control of the template, each of its class,
// with its label, and the auto radio buttons act within their groups.
class PanelDialog : public testing::Test {
protected:
    void SetUp() override {
        // This must come before the dialog is created. The trackbar and up-down classes are
        // unknown until the library has registered them, and a template with an unknown class
        // yields no dialog.
        RegisterCommonControls();
        // The panel template has WS_CHILD and so needs a parent. This one is created without
        // WS_VISIBLE, which keeps the panel off the screen although its own style says visible.
        parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, Module(), nullptr);
        ASSERT_NE(parent_, nullptr);
        // The wide entry point keeps the controls' texts as UTF-16, whatever the
        // ANSI code page of the process.
        panel_ = CreateDialogParamW(Module(), L"DLG_CTRL", parent_, QuietDialogProc, 0);
        ASSERT_NE(panel_, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        // TearDown runs even after a fatal failure in SetUp, hence the null checks. The panel goes
        // first, because destroying the parent would destroy it too and leave panel_ stale.
        if (panel_ != nullptr) DestroyWindow(panel_);
        if (parent_ != nullptr) DestroyWindow(parent_);
    }
    bool Checked(int id) { return IsDlgButtonChecked(panel_, id) == BST_CHECKED; }
    // BM_CLICK acts like a press and release of the mouse button. SendMessage returns only after
    // the button has handled it, so the check state can be read on the next line.
    void Click(int id) { SendMessageA(GetDlgItem(panel_, id), BM_CLICK, 0, 0); }

    HWND parent_ = nullptr;
    HWND panel_ = nullptr;
};

TEST_F(PanelDialog, BuildsEveryControlWithItsClassAndText) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(panel_, GWL_STYLE)) & 0xFFFF0000u, 0x50000000u);
    int children = 0;
    for (HWND c = GetWindow(panel_, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, kItemCount);

    for (const ExpectedItem& e : kItems) {
        if (e.id == kNoId) continue;
        SCOPED_TRACE(testing::Message() << "id " << e.id);
        HWND control = GetDlgItem(panel_, e.id);
        ASSERT_NE(control, nullptr);
        wchar_t cls[64] = {};
        GetClassNameW(control, cls, 64);
        const wchar_t* expected = e.classOrdinal == kButton     ? L"Button"
                                  : e.classOrdinal == kStatic   ? L"Static"
                                  : e.classOrdinal == kComboBox ? L"ComboBox"
                                                                : e.className;
        EXPECT_EQ(lstrcmpiW(cls, expected), 0) << "class " << Narrow(cls);
        if (e.classOrdinal == kButton || e.classOrdinal == kStatic) {
            wchar_t text[64] = {};
            GetWindowTextW(control, text, 64);
            EXPECT_EQ(std::wstring(text), e.text);
        }
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE,
                  e.exStyle & WS_EX_CLIENTEDGE);
    }
}

// The controls as the dialog places them, in pixels of the panel, in their order.
std::vector<RECT> ControlRects(HWND panel) {
    std::vector<RECT> rects;
    for (HWND c = GetWindow(panel, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(c, &rect);
        MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
        rects.push_back(rect);
    }
    return rects;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The panel has the size of its template in the dialog's base units, and
// every control of it lies wholly inside it, none over another: only the cut
// modes' group box holds controls, and those wholly.
TEST_F(PanelDialog, EveryControlLiesInsideThePanelAndNoneOverAnother) {
    RECT whole = {0, 0, test_geometry::panelUnitsWidth, test_geometry::panelUnitsHeight};
    MapDialogRect(panel_, &whole);
    RECT panelRect;
    GetWindowRect(panel_, &panelRect);
    EXPECT_EQ(panelRect.right - panelRect.left, whole.right);
    EXPECT_EQ(panelRect.bottom - panelRect.top, whole.bottom);

    const std::vector<RECT> rects = ControlRects(panel_);
    ASSERT_EQ(static_cast<int>(rects.size()), kItemCount);
    const size_t groupBox = PositionOf(kNoId, 1);
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << kItems[i].id << " at " << i + 1);
        EXPECT_LT(rects[i].left, rects[i].right);
        EXPECT_LT(rects[i].top, rects[i].bottom);
        EXPECT_TRUE(Inside(rects[i], whole));
        for (size_t j = i + 1; j < rects.size(); ++j) {
            RECT common;
            if (!IntersectRect(&common, &rects[i], &rects[j])) continue;
            const bool held =
                (i == groupBox && Inside(rects[j], rects[i])) || (j == groupBox && Inside(rects[i], rects[j]));
            EXPECT_TRUE(held) << "over control " << kItems[j].id << " at " << j + 1;
        }
    }
    // What the group box holds: the cut buttons, the level's text and spin and the clear button.
    for (int id :
         {IDC_HORIZONTAL_CUT, IDC_VERTICAL_CUT, IDC_VERTEX_CUT, IDC_LEVEL_TEXT, IDC_LEVEL_SPIN, IDC_CLEAR_BUTTON}) {
        EXPECT_TRUE(Inside(rects[PositionOf(id)], rects[groupBox])) << "control " << id;
    }
}

// Tab goes from the slider to the granularity box, the clear button and the
// brightness box, and round to the slider; Shift+Tab the other way.
TEST_F(PanelDialog, TabGoesThroughTheTabStopsInTheirOrder) {
    const std::vector<int> order = {IDC_CUT_SLIDER, IDC_GRANULARITY_BOX, IDC_CLEAR_BUTTON, IDC_BRIGHTNESS_BOX};
    for (size_t i = 0; i < order.size(); ++i) {
        const HWND from = GetDlgItem(panel_, order[i]);
        ASSERT_NE(from, nullptr);
        const HWND next = GetNextDlgTabItem(panel_, from, FALSE);
        const HWND previous = GetNextDlgTabItem(panel_, from, TRUE);
        EXPECT_EQ(GetDlgCtrlID(next), order[(i + 1) % order.size()]) << "after " << order[i];
        EXPECT_EQ(GetDlgCtrlID(previous), order[(i + order.size() - 1) % order.size()]) << "before " << order[i];
    }
}

TEST_F(PanelDialog, AutoRadioButtonsActWithinTheirGroups) {
    Click(IDC_PICK_COLOUR_2);
    EXPECT_TRUE(Checked(IDC_PICK_COLOUR_2));
    Click(IDC_ROTATE_BUTTON);  // the rotate button clears the pick target buttons
    EXPECT_TRUE(Checked(IDC_ROTATE_BUTTON));
    EXPECT_FALSE(Checked(IDC_PICK_COLOUR_2));
    Click(IDC_VERTICAL_CUT);  // a cut mode button leaves the pick target group alone
    EXPECT_TRUE(Checked(IDC_VERTICAL_CUT));
    EXPECT_TRUE(Checked(IDC_ROTATE_BUTTON));
    Click(IDC_PICK_BACKGROUND);
    EXPECT_TRUE(Checked(IDC_PICK_BACKGROUND));
    EXPECT_FALSE(Checked(IDC_ROTATE_BUTTON));
    EXPECT_TRUE(Checked(IDC_VERTICAL_CUT));
    Click(IDC_VERTEX_CUT);
    EXPECT_TRUE(Checked(IDC_VERTEX_CUT));
    EXPECT_FALSE(Checked(IDC_VERTICAL_CUT));
    EXPECT_TRUE(Checked(IDC_PICK_BACKGROUND));
}

// --- Cursors and icon ---

struct CursorCase {
    const char* name;
    DWORD hotX, hotY;
};

// CarryImagesAt48And64WithTheirHotspotsScaled pairs its own table with this one by index, so the
// order must match. A mirrored arrow has a mirrored hotspot: DIR_RD has 5, 5 and DIR_LU 31 - 5 =
// 26 in both directions.
const CursorCase kCursors[] = {
    {"DIR_LU", 26, 26}, {"DIR_RU", 5, 26}, {"DIR_LD", 26, 5},  {"DIR_RD", 5, 5},
    {"DIR_ZU", 15, 26}, {"DIR_ZD", 15, 5}, {"DIR_ZZ", 15, 15}, {"DIR_SET", 15, 15},
};

struct BitmapSize {
    LONG width = 0, height = 0;
    WORD bitsPixel = 0;
};

BitmapSize SizeOf(HBITMAP bitmap) {
    BitmapSize s;
    BITMAP bm{};
    // A null handle or a failed query leaves the size at 0 by 0, which the callers' size checks
    // then reject.
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof bm, &bm) == sizeof bm) {
        s.width = bm.bmWidth;
        s.height = bm.bmHeight;
        s.bitsPixel = bm.bmBitsPixel;
    }
    return s;
}

// The pixels of a monochrome cursor, square, as '#' black, 'o' white, '.'
// transparent and '~' inverted, one string per row.
std::vector<std::string> CursorPixels(HCURSOR cursor) {
    std::vector<std::string> rows;
    ICONINFO info{};
    // An empty result stands for every failure: a cursor that cannot be queried, one with a colour
    // bitmap, a mask of unexpected shape or pixels that cannot be read. Callers notice it by the
    // number of rows.
    if (!GetIconInfo(cursor, &info)) return rows;
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    const int size = mask.bmWidth;
    // A monochrome cursor has no colour bitmap and a mask of double height, so 32 pixels of width
    // go with 64 rows.
    if (info.hbmColor == nullptr && size > 0 && mask.bmHeight == 2 * size) {
        // AND mask on top, XOR mask below; rows of bmWidthBytes, top row first.
        const int stride = mask.bmWidthBytes;
        // At 32 pixels a row takes 4 bytes, and both masks together take 4 * 2 * 32 = 256.
        std::vector<BYTE> bits(static_cast<size_t>(stride * 2 * size));
        if (GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data()) ==
            static_cast<LONG>(bits.size())) {
            for (int y = 0; y < size; ++y) {
                std::string row;
                for (int x = 0; x < size; ++x) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1
                    // in its row.
                    int bit = 7 - (x % 8);
                    bool andBit = (bits[static_cast<size_t>(y * stride + x / 8)] >> bit) & 1;
                    // The XOR mask begins size rows further down. For y = 3 and x = 10 at size 32
                    // the byte is 35 * 4 + 1 = 141, against 3 * 4 + 1 = 13 in the AND mask.
                    bool xorBit = (bits[static_cast<size_t>((y + size) * stride + x / 8)] >> bit) & 1;
                    row.push_back(andBit ? (xorBit ? '~' : '.') : (xorBit ? 'o' : '#'));
                }
                rows.push_back(row);
            }
        }
    }
    // GetIconInfo creates new bitmaps for the caller, who must delete them whether or not the
    // pixels could be read.
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return rows;
}

TEST(Cursors, LoadAt32By32WithTheirHotspots) {
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.name);
        HANDLE image = LoadImageA(Module(), c.name, IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(image, nullptr);
        // LoadCursorA returns a shared cursor that must not be destroyed, whereas LoadImageA
        // without LR_SHARED makes one that belongs to the test. That is why only image is
        // destroyed at the end of the loop.
        HCURSOR byName = LoadCursorA(Module(), c.name);
        ASSERT_NE(byName, nullptr);
        for (HCURSOR cursor : {static_cast<HCURSOR>(image), byName}) {
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(cursor, &info));
            EXPECT_FALSE(info.fIcon);
            EXPECT_EQ(info.xHotspot, c.hotX);
            EXPECT_EQ(info.yHotspot, c.hotY);
            // A display driver or system may hand out the cursor with or without a colour bitmap,
            // so either shape is accepted as long as it describes 32 by 32 pixels.
            if (info.hbmColor != nullptr) {
                BitmapSize colour = SizeOf(info.hbmColor);
                EXPECT_EQ(colour.width, 32);
                EXPECT_EQ(colour.height, 32);
            } else {
                BitmapSize mask = SizeOf(info.hbmMask);  // AND and XOR masks stacked
                EXPECT_EQ(mask.width, 32);
                EXPECT_EQ(mask.height, 64);
            }
            DeleteObject(info.hbmMask);
            if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        }
        DestroyCursor(static_cast<HCURSOR>(image));
    }
}

// The cursor's pixels at size x size; with size 0 those of the image a load
// that names no size takes.
std::vector<std::string> LoadCursorPixels(const char* name, int size = 0) {
    HANDLE image = LoadImageA(Module(), name, IMAGE_CURSOR, size, size, LR_DEFAULTCOLOR);
    if (image == nullptr) return {};
    std::vector<std::string> rows = CursorPixels(static_cast<HCURSOR>(image));
    DestroyCursor(static_cast<HCURSOR>(image));
    return rows;
}

TEST(Cursors, AreMonochromeWithBlackWhiteAndTransparentOnly) {
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = LoadCursorPixels(c.name);
        // CursorPixels returns no rows for a colour cursor, so the row count checks the size and
        // the monochrome form together.
        ASSERT_EQ(rows.size(), 32u) << "not a 32 x 32 monochrome cursor";
        int black = 0, white = 0;
        for (const std::string& row : rows) {
            EXPECT_EQ(row.find('~'), std::string::npos) << row;
            for (char p : row) {
                black += p == '#';
                white += p == 'o';
            }
        }
        EXPECT_GT(black, 0);
        EXPECT_GT(white, 0);
    }
}

// The rows are taken by value, so the caller's picture stays as it was. With both flags set the
// result is the picture turned by 180 degrees.
std::vector<std::string> Mirrored(std::vector<std::string> rows, bool leftRight, bool topBottom) {
    if (leftRight)
        for (std::string& row : rows) row = std::string(row.rbegin(), row.rend());
    if (topBottom) rows = std::vector<std::string>(rows.rbegin(), rows.rend());
    return rows;
}

TEST(Cursors, MirroredArrowsAreExactMirrorImages) {
    struct MirrorCase {
        const char* name;
        const char* source;
        bool leftRight, topBottom;
    };
    const MirrorCase cases[] = {
        {"DIR_LD", "DIR_RD", true, false},
        {"DIR_RU", "DIR_RD", false, true},
        {"DIR_LU", "DIR_RD", true, true},
        {"DIR_ZU", "DIR_ZD", false, true},
    };
    for (const MirrorCase& m : cases) {
        SCOPED_TRACE(m.name);
        std::vector<std::string> source = LoadCursorPixels(m.source);
        // Without this check two cursors that both failed to load would compare equal as empty
        // lists.
        ASSERT_EQ(source.size(), 32u);
        EXPECT_EQ(LoadCursorPixels(m.name), Mirrored(source, m.leftRight, m.topBottom));
    }
    // The straight arrow is symmetric about its vertical axis through x = 15.
    std::vector<std::string> down = LoadCursorPixels("DIR_ZD");
    ASSERT_EQ(down.size(), 32u);
    // Columns 0 to 30 are compared with themselves reversed: 0 with 30, 14 with 16, and 15 with
    // itself. Column 31 has no partner, so substr leaves it out on one side and rbegin() + 1 on
    // the other.
    for (const std::string& row : down) EXPECT_EQ(row.substr(0, 31), std::string(row.rbegin() + 1, row.rend()));
}

// The larger images, for 150 % and 200 %: each is the 32 x 32 picture scaled
// (at 200 % every pixel doubled), with its hotspot on the pixel scaled from the
// 32 x 32 hotspot; the mirrored arrows are mirrored there too.
TEST(Cursors, CarryImagesAt48And64WithTheirHotspotsScaled) {
    struct Scaled {
        const char* name;
        POINT at48, at64;
    };
    // The hotspot 5 lies at 8 in the 48 pixel image and at 10 in the 64 pixel one. A mirrored axis
    // counts from the far edge, 47 - 8 = 39 and 63 - 10 = 53, and 53 / 2 still falls on pixel 26
    // of the small picture.
    const Scaled scaled[] = {
        {"DIR_LU", {39, 39}, {53, 53}}, {"DIR_RU", {8, 39}, {10, 53}},   {"DIR_LD", {39, 8}, {53, 10}},
        {"DIR_RD", {8, 8}, {10, 10}},   {"DIR_ZU", {23, 39}, {30, 53}},  {"DIR_ZD", {23, 8}, {30, 10}},
        {"DIR_ZZ", {23, 23}, {30, 30}}, {"DIR_SET", {23, 23}, {30, 30}},
    };
    for (int i = 0; i < 8; ++i) {
        const CursorCase& c = kCursors[i];
        // Guards the pairing by index: a table put in another order stops here instead of testing
        // one cursor against another's hotspots.
        ASSERT_STREQ(scaled[i].name, c.name);
        // The size is named because the resource carries several images and this one is the
        // reference for the larger two.
        const std::vector<std::string> at32 = LoadCursorPixels(c.name, 32);
        ASSERT_EQ(at32.size(), 32u) << c.name;
        const struct {
            int size;
            POINT hotspot;
        } sizes[] = {{48, scaled[i].at48}, {64, scaled[i].at64}};
        for (const auto& s : sizes) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << s.size);
            const auto cursor = static_cast<HCURSOR>(LoadImageA(Module(), c.name, IMAGE_CURSOR, s.size, s.size, 0));
            ASSERT_NE(cursor, nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(cursor, &info));
            // Only the hotspot is needed from this query, so its bitmaps are deleted at once;
            // CursorPixels makes its own query of the same cursor.
            DeleteObject(info.hbmMask);
            if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
            EXPECT_EQ(info.xHotspot, static_cast<DWORD>(s.hotspot.x));
            EXPECT_EQ(info.yHotspot, static_cast<DWORD>(s.hotspot.y));
            const std::vector<std::string> rows = CursorPixels(cursor);
            DestroyCursor(cursor);
            // Must be fatal, as the hotspot coordinates index straight into the rows below.
            ASSERT_EQ(rows.size(), static_cast<size_t>(s.size)) << "not a monochrome cursor of that size";
            EXPECT_EQ(rows[s.hotspot.y][s.hotspot.x], at32[c.hotY][c.hotX]) << "the pixel under the hotspot";
            for (const std::string& row : rows) EXPECT_EQ(row.find('~'), std::string::npos) << row;
            if (s.size == 64) {
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        // Each small pixel covers a 2 by 2 block: (53, 10) must equal (26, 5) of
                        // the 32 pixel picture. The fatal check stops at the first difference
                        // instead of reporting up to 4096.
                        ASSERT_EQ(rows[y][x], at32[y / 2][x / 2]) << "pixel (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }
    const struct {
        const char* name;
        const char* source;
        bool leftRight, topBottom;
    } mirrors[] = {
        {"DIR_LD", "DIR_RD", true, false},
        {"DIR_RU", "DIR_RD", false, true},
        {"DIR_LU", "DIR_RD", true, true},
        {"DIR_ZU", "DIR_ZD", false, true},
    };
    for (int size : {48, 64}) {
        for (const auto& m : mirrors) {
            SCOPED_TRACE(testing::Message() << m.name << " at " << size);
            // The two sides are loaded separately at the same size, so the larger images are
            // compared with each other and not with the 32 pixel ones.
            EXPECT_EQ(LoadCursorPixels(m.name, size),
                      Mirrored(LoadCursorPixels(m.source, size), m.leftRight, m.topBottom));
        }
    }
}

// Spot centres of the icon's 32 x 32 picture, a hexagon around the centre
// (0x00RRGGBB), and its black ground.
struct IconSpot {
    const char* what;
    int x, y;
    DWORD rgb;
};
// The ground entries lie outside the hexagon, two of them in corners, and so catch a picture that
// is shifted or has a wrong background. The coordinates count from the top left pixel.
const IconSpot iconSpots[] = {
    {"green top", 15, 5, 0x00FF00},           {"cyan upper left", 6, 10, 0x00FFFF},
    {"yellow upper right", 25, 10, 0xFFFF00}, {"white centre", 15, 15, 0xFFFFFF},
    {"blue lower left", 6, 21, 0x0000FF},     {"red lower right", 25, 21, 0xFF0000},
    {"magenta bottom", 15, 26, 0xFF00FF},     {"black ground", 0, 0, 0x000000},
    {"black ground", 31, 31, 0x000000},       {"black ground", 15, 31, 0x000000},
};

TEST(Icon, LoadsAt32By32WithTheSevenCornerSpots) {
    HANDLE image = LoadImageA(Module(), "TintboxICON", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(image, nullptr);
    // This icon is shared and is therefore not destroyed, unlike image.
    HICON byName = LoadIconA(Module(), "TintboxICON");
    EXPECT_NE(byName, nullptr);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(image), &info));
    EXPECT_TRUE(info.fIcon);
    ASSERT_NE(info.hbmColor, nullptr);
    BitmapSize colour = SizeOf(info.hbmColor);
    EXPECT_EQ(colour.width, 32);
    EXPECT_EQ(colour.height, 32);

    // Read the colour bitmap as 32-bit pixels, top row first.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 32;
    // A negative height asks for the top row first. With a positive one row 0 would be the bottom
    // row, and the spots would be looked up upside down.
    bmi.bmiHeader.biHeight = -32;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    DWORD pixels[32 * 32] = {};
    HDC screen = GetDC(nullptr);
    // The screen's device context only serves the conversion to 32 bits per pixel. The call
    // returns the number of rows copied, which is checked after everything has been released, so a
    // failure leaks nothing.
    int lines = GetDIBits(screen, info.hbmColor, 0, 32, pixels, &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(static_cast<HICON>(image));
    ASSERT_EQ(lines, 32);

    for (const IconSpot& s : iconSpots) {
        // The top byte is not part of the colour and may hold alpha, so it is masked off. The
        // yellow spot at (25, 10) is read from index 10 * 32 + 25 = 345.
        EXPECT_EQ(pixels[s.y * 32 + s.x] & 0xFFFFFFu, s.rgb) << s.what << " at (" << s.x << ", " << s.y << ")";
    }
}

// The icon's colour image at size x size as 0x00RRGGBB, top row first, or
// nothing when the icon does not load at that size.
std::vector<DWORD> IconPixels(int size) {
    const auto icon = static_cast<HICON>(LoadImageA(Module(), "TintboxICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) return {};
    ICONINFO info{};
    std::vector<DWORD> pixels;
    // The size of the colour bitmap is checked before reading, because the pixel buffer and the
    // header are laid out for exactly size by size pixels.
    if (GetIconInfo(icon, &info) && info.hbmColor != nullptr && SizeOf(info.hbmColor).width == size &&
        SizeOf(info.hbmColor).height == size) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = size;
        bmi.bmiHeader.biHeight = -size;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        pixels.resize(static_cast<size_t>(size * size));
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size), pixels.data(), &bmi, DIB_RGB_COLORS) != size) {
            pixels.clear();
        }
        ReleaseDC(nullptr, screen);
    }
    // The structure starts zeroed, so the null checks also hold when GetIconInfo failed and filled
    // in nothing.
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DestroyIcon(icon);
    // Clears the top byte here, so that callers can compare whole values with the table.
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFFu;
    return pixels;
}

// Every size the system may ask for, from the small icon at 100 % to 256 x 256,
// shows the seven spots where the 32 x 32 picture has them, scaled.
TEST(Icon, CarriesEverySizeWithTheSpotsInPlace) {
    for (int size : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        const std::vector<DWORD> pixels = IconPixels(size);
        // This also guards the indexing below, since a failed load returns an empty list.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size)) << "no image of that size";
        // The centre of pixel n lies at (2n + 1) / 64 of the picture's width. For 15 that gives
        // pixel 7 at size 16, 15 again at 32 and 124 at 256; for 31 at size 16 it gives 63 * 16 /
        // 64 = 15, still inside.
        for (const IconSpot& s : iconSpots) {
            // The pixel that holds the centre of the 32 x 32 pixel.
            const int x = (2 * s.x + 1) * size / 64, y = (2 * s.y + 1) * size / 64;
            EXPECT_EQ(pixels[static_cast<size_t>(y * size + x)], s.rgb) << s.what << " at (" << x << ", " << y << ")";
        }
    }
}

// --- Version information ---

// The version resource of the running module's file, as the system's file
// properties read it.
class VersionInfo : public testing::Test {
protected:
    void SetUp() override {
        wchar_t path[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameW(Module(), path, MAX_PATH), 0u);
        DWORD ignored = 0;
        // The size is 0 when the file has no version resource, so the assertion also keeps the
        // later call from working on an empty buffer.
        DWORD size = GetFileVersionInfoSizeW(path, &ignored);
        ASSERT_GT(size, 0u) << "no version resource, error " << GetLastError();
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data_.data()));
    }

    // A value of the block, or nullptr; size in the value's own units.
    const void* Query(const std::wstring& subBlock, UINT* size) {
        void* value = nullptr;
        *size = 0;
        // The returned pointer points into data_ and is valid only while that buffer is neither
        // resized nor destroyed. The size counts characters for strings and bytes for the other
        // values.
        if (!VerQueryValueW(data_.data(), subBlock.c_str(), &value, size)) return nullptr;
        return value;
    }

    std::vector<BYTE> data_;
};

TEST_F(VersionInfo, FixedPartSaysTheProjectVersionOfAnApplication) {
    // The upper word is the major and the lower word the minor number, so version 1.2 would be
    // 0x00010002. Both macros must be supplied by the build.
    constexpr DWORD version = (TINTBOX_TEST_VERSION_MAJOR << 16) | TINTBOX_TEST_VERSION_MINOR;
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &size));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, version);  // major.minor
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);       // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, version);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    // Only the flags named in the mask are valid, so the others are ignored.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);  // no debug, pre-release or patch flags
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Laid over the resource data directly, so the two words must keep this order and nothing may be
// added: each entry is exactly 4 bytes.
struct Translation {
    WORD language, codePage;
    bool operator==(const Translation& o) const { return language == o.language && codePage == o.codePage; }
};

TEST_F(VersionInfo, TranslationsAreEnglishAndJapanese) {
    UINT size = 0;
    const auto* list = static_cast<const Translation*>(Query(L"\\VarFileInfo\\Translation", &size));
    ASSERT_NE(list, nullptr);
    // The size is in bytes here, so two entries arrive as 8 / 4 = 2.
    std::vector<Translation> got(list, list + size / sizeof(Translation));
    // The order counts as well. 1200 is 0x04B0, the code page of UTF-16, and together with the
    // languages it gives the block names 040904B0 and 041104B0 used for the strings.
    EXPECT_EQ(got, (std::vector<Translation>{{0x0409, 1200}, {0x0411, 1200}}));
}

TEST_F(VersionInfo, EachLanguageNamesTheProgramAndItsVersion) {
    // "RGB カラーキューブ ビューア"
    const std::wstring japaneseDescription = L"RGB \x30AB\x30E9\x30FC\x30AD\x30E5\x30FC\x30D6 \x30D3\x30E5\x30FC\x30A2";
    struct StringCase {
        const wchar_t* block;
        const wchar_t* name;
        std::wstring value;
    };
    // The empty wide literal in front of the version macro makes the joined string wide, which
    // requires the macro to be a string literal and not a number.
    const StringCase cases[] = {
        {L"040904B0", L"FileDescription", L"RGB colour cube viewer"},
        {L"040904B0", L"ProductName", L"Tintbox"},
        {L"040904B0", L"FileVersion", L"" TINTBOX_TEST_VERSION},
        {L"040904B0", L"ProductVersion", L"" TINTBOX_TEST_VERSION},
        {L"040904B0", L"OriginalFilename", L"tintbox.exe"},
        {L"041104B0", L"FileDescription", japaneseDescription},
        {L"041104B0", L"ProductName", L"Tintbox"},
        {L"041104B0", L"FileVersion", L"" TINTBOX_TEST_VERSION},
        {L"041104B0", L"ProductVersion", L"" TINTBOX_TEST_VERSION},
        {L"041104B0", L"OriginalFilename", L"tintbox.exe"},
    };
    for (const StringCase& c : cases) {
        std::wstring path = std::wstring(L"\\StringFileInfo\\") + c.block + L"\\" + c.name;
        // Copying character by character to a narrow string works because the block and value
        // names are plain ASCII.
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        UINT length = 0;
        const auto* text = static_cast<const wchar_t*>(Query(path, &length));
        // Must be fatal, as the comparison reads the text up to its terminating zero.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), c.value);
    }
}

}  // namespace
