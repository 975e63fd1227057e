// The save cut short at each of its steps. This executable is linked with the
// file functions of kernel32 wrapped (see the linker's --wrap in CMake): in a
// child process of its own, a save is traced call by call, or ended with
// TerminateProcess just before or just after its k-th call, as a kill would
// end it. One more start in another child must then find the settings of
// before or after the save, and nothing else beside the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/owned.h"
#include "common/viewer_state.h"
#include "settings/file_names.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "tests/default_state.h"

namespace {

// What a child does, told by the parent through the environment.
struct ChildOrders {
    std::string task;    // "save", "load" or "start"
    int killAt = 0;      // the wrapped call to end the process at, counted from 1; 0 none
    bool after = false;  // end it just after that call rather than before
    bool windowsMoves = false;
    bool stuckReads = false;
    std::string report;  // where the child writes what it found
    // Moves a file about to be deleted, which keeps the delete pending under
    // its new name and carries it out at the file's last close.
    bool pendingMoves = false;
};

std::string Environment(const char* name) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

ChildOrders ReadOrders() {
    ChildOrders orders;
    orders.task = Environment("SAVE_KILL_TASK");
    orders.killAt = std::atoi(Environment("SAVE_KILL_AT").c_str());
    orders.after = Environment("SAVE_KILL_AFTER") == "1";
    orders.windowsMoves = Environment("SAVE_KILL_WINDOWS_MOVES") == "1";
    orders.stuckReads = Environment("SAVE_KILL_STUCK_READS") == "1";
    orders.report = Environment("SAVE_KILL_REPORT");
    orders.pendingMoves = Environment("SAVE_KILL_PENDING_MOVES") == "1";
    return orders;
}

constexpr UINT killedCode = 99;

// The state of the wrappers, in the child.
struct Tracer {
    ChildOrders orders;
    bool armed = false;
    int calls = 0;
    std::vector<std::string> trace;
    std::map<HANDLE, std::wstring> handlePaths;
    std::set<std::wstring> deletePending;  // names of files about to be deleted
};
Tracer tracer;

// What a path is to the save: the settings file, one of its temporary names,
// or something else.
std::string Role(const std::wstring& path) {
    const std::wstring settings = [] {
        std::string narrow = SettingsFilePath();
        return std::wstring(narrow.begin(), narrow.end());
    }();
    const auto nameOf = [](const std::wstring& p) { return p.substr(p.find_last_of(L'\\') + 1); };
    const std::wstring name = nameOf(path), settingsName = nameOf(settings);
    if (CompareStringOrdinal(name.c_str(), -1, settingsName.c_str(), -1, TRUE) == CSTR_EQUAL) return "ini";
    if (IsTemporaryNameOf<wchar_t>(name, settingsName)) return "tmp";
    return "other";
}

std::string HandleRole(HANDLE handle) {
    const auto found = tracer.handlePaths.find(handle);
    return found == tracer.handlePaths.end() ? "other" : Role(found->second);
}

void WriteReport(const std::vector<std::string>& lines) {
    std::ofstream report(tracer.orders.report, std::ios::trunc);
    for (const std::string& line : lines) report << line << '\n';
}

// Counts a call of the save; ends the process before it when it is the one.
// Returns what the call is, for After.
std::string Before(const std::string& what) {
    if (!tracer.armed) return what;
    tracer.trace.push_back(what);
    if (++tracer.calls == tracer.orders.killAt && !tracer.orders.after) {
        WriteReport({"killed before " + what});
        TerminateProcess(GetCurrentProcess(), killedCode);
    }
    return what;
}

void After(const std::string& what) {
    if (!tracer.armed || tracer.calls != tracer.orders.killAt || !tracer.orders.after) return;
    WriteReport({"killed after " + what});
    TerminateProcess(GetCurrentProcess(), killedCode);
}

}  // namespace

// The imports as the program's objects call them, through their import
// pointers, and the pointers to the wrappers that the linker puts in their place.
extern "C" {
extern decltype(&CreateFileW) realCreateFileW asm("___real__imp__CreateFileW@28");
extern decltype(&WriteFile) realWriteFile asm("___real__imp__WriteFile@20");
extern decltype(&ReadFile) realReadFile asm("___real__imp__ReadFile@20");
extern decltype(&CloseHandle) realCloseHandle asm("___real__imp__CloseHandle@4");
extern decltype(&MoveFileExW) realMoveFileExW asm("___real__imp__MoveFileExW@12");
extern decltype(&DeleteFileW) realDeleteFileW asm("___real__imp__DeleteFileW@4");
extern decltype(&FlushFileBuffers) realFlushFileBuffers asm("___real__imp__FlushFileBuffers@4");
extern decltype(&SetEndOfFile) realSetEndOfFile asm("___real__imp__SetEndOfFile@4");
extern decltype(&SetFilePointerEx) realSetFilePointerEx asm("___real__imp__SetFilePointerEx@20");
extern decltype(&ReOpenFile) realReOpenFile asm("___real__imp__ReOpenFile@16");
extern decltype(&SetFileInformationByHandle) realSetFileInformationByHandle asm(
    "___real__imp__SetFileInformationByHandle@16");
extern decltype(&GetFileInformationByHandleEx) realGetFileInformationByHandleEx asm(
    "___real__imp__GetFileInformationByHandleEx@16");
}

namespace {

// Nothing to note of a call's result.
struct Unnoted {
    template <typename Result>
    void operator()(const Result&) const {}
};

// One call of the save, traced as `what`: counted, and the process ended
// before it or after it where it is the one the child was told to stop at.
// `noted` sees the result of `call` first, so that the handles and the
// pending deletes stay followed.
template <typename Call, typename Noted = Unnoted>
auto Step(const std::string& what, Call call, Noted noted = {}) {
    const std::string traced = Before(what);
    const auto result = call();
    noted(result);
    After(traced);
    return result;
}

HANDLE WINAPI TracedCreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE model) {
    const bool armed = tracer.armed;
    return Step(
        "CreateFileW " + Role(name) + (disposition == CREATE_NEW ? " new" : ""),
        [&] { return realCreateFileW(name, access, share, security, disposition, flags, model); },
        [&](HANDLE file) {
            if (file == INVALID_HANDLE_VALUE) return;
            tracer.handlePaths[file] = name;
            if (armed && (flags & FILE_FLAG_DELETE_ON_CLOSE)) tracer.deletePending.insert(name);
        });
}

BOOL WINAPI TracedWriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    return Step("WriteFile " + HandleRole(file), [&] { return realWriteFile(file, data, size, written, overlapped); });
}

// Reads of the settings file never return when the child is told so, as on a
// share whose server stopped answering.
BOOL WINAPI TracedReadFile(HANDLE file, LPVOID data, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    if (tracer.orders.stuckReads && tracer.handlePaths.count(file) && Role(tracer.handlePaths[file]) == "ini")
        Sleep(INFINITE);
    return realReadFile(file, data, size, read, overlapped);
}

// Whether a handle other than `handle` is open on the file named `path`.
bool OtherHandleOn(HANDLE handle, const std::wstring& path) {
    for (const auto& [open, name] : tracer.handlePaths)
        if (open != handle && name == path) return true;
    return false;
}

BOOL WINAPI TracedCloseHandle(HANDLE handle) {
    return Step(
        "CloseHandle " + HandleRole(handle), [&] { return realCloseHandle(handle); },
        [&](BOOL ok) {
            const auto found = tracer.handlePaths.find(handle);
            if (found == tracer.handlePaths.end()) return;
            const std::wstring path = found->second;
            tracer.handlePaths.erase(found);
            // The last close of a file about to be deleted deletes it, whatever
            // its name is by then.
            if (ok && tracer.orders.pendingMoves && tracer.deletePending.count(path) && !OtherHandleOn(handle, path)) {
                tracer.deletePending.erase(path);
                realDeleteFileW(path.c_str());
            }
        });
}

BOOL WINAPI TracedMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
    return Step("MoveFileExW " + Role(from) + ">" + Role(to) + (flags & MOVEFILE_REPLACE_EXISTING ? " replace" : ""),
                [&] {
                    if (tracer.orders.windowsMoves && tracer.deletePending.count(from)) {
                        SetLastError(ERROR_ACCESS_DENIED);
                        return FALSE;
                    }
                    const BOOL ok = realMoveFileExW(from, to, flags);
                    // The delete still pending, and the open handles, follow the file.
                    if (ok && tracer.orders.pendingMoves && tracer.deletePending.erase(from)) {
                        tracer.deletePending.insert(to);
                        for (auto& [open, name] : tracer.handlePaths)
                            if (name == from) name = to;
                    }
                    return ok;
                });
}

BOOL WINAPI TracedDeleteFileW(LPCWSTR name) {
    return Step("DeleteFileW " + Role(name), [&] { return realDeleteFileW(name); });
}

BOOL WINAPI TracedFlushFileBuffers(HANDLE file) {
    return Step("FlushFileBuffers " + HandleRole(file), [&] { return realFlushFileBuffers(file); });
}

BOOL WINAPI TracedSetEndOfFile(HANDLE file) {
    return Step("SetEndOfFile " + HandleRole(file), [&] { return realSetEndOfFile(file); });
}

BOOL WINAPI TracedSetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER position, DWORD method) {
    return Step("SetFilePointerEx " + HandleRole(file),
                [&] { return realSetFilePointerEx(file, distance, position, method); });
}

HANDLE WINAPI TracedReOpenFile(HANDLE file, DWORD access, DWORD share, DWORD flags) {
    return Step(
        "ReOpenFile " + HandleRole(file), [&] { return realReOpenFile(file, access, share, flags); },
        [&](HANDLE reopened) {
            if (reopened != INVALID_HANDLE_VALUE && tracer.handlePaths.count(file))
                tracer.handlePaths[reopened] = tracer.handlePaths[file];
        });
}

BOOL WINAPI TracedSetFileInformationByHandle(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information,
                                             DWORD size) {
    return Step(
        "SetFileInformationByHandle " + HandleRole(file),
        [&] { return realSetFileInformationByHandle(file, kind, information, size); },
        [&](BOOL ok) {
            if (!ok || kind != FileDispositionInfo || !tracer.handlePaths.count(file)) return;
            const std::wstring& path = tracer.handlePaths[file];
            if (static_cast<FILE_DISPOSITION_INFO*>(information)->DeleteFile)
                tracer.deletePending.insert(path);
            else
                tracer.deletePending.erase(path);
        });
}

// The file's standard information, with the delete pending that the system
// being imitated would report. Not a step of the save: it changes nothing.
BOOL WINAPI TracedGetFileInformationByHandleEx(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information,
                                               DWORD size) {
    const BOOL ok = realGetFileInformationByHandleEx(file, kind, information, size);
    if (ok && tracer.orders.pendingMoves && kind == FileStandardInfo && tracer.handlePaths.count(file) &&
        tracer.deletePending.count(tracer.handlePaths[file]))
        static_cast<FILE_STANDARD_INFO*>(information)->DeletePending = TRUE;
    return ok;
}

}  // namespace

extern "C" {
decltype(&CreateFileW) wrapCreateFileW asm("___wrap__imp__CreateFileW@28") = TracedCreateFileW;
decltype(&WriteFile) wrapWriteFile asm("___wrap__imp__WriteFile@20") = TracedWriteFile;
decltype(&ReadFile) wrapReadFile asm("___wrap__imp__ReadFile@20") = TracedReadFile;
decltype(&CloseHandle) wrapCloseHandle asm("___wrap__imp__CloseHandle@4") = TracedCloseHandle;
decltype(&MoveFileExW) wrapMoveFileExW asm("___wrap__imp__MoveFileExW@12") = TracedMoveFileExW;
decltype(&DeleteFileW) wrapDeleteFileW asm("___wrap__imp__DeleteFileW@4") = TracedDeleteFileW;
decltype(&FlushFileBuffers) wrapFlushFileBuffers asm("___wrap__imp__FlushFileBuffers@4") = TracedFlushFileBuffers;
decltype(&SetEndOfFile) wrapSetEndOfFile asm("___wrap__imp__SetEndOfFile@4") = TracedSetEndOfFile;
decltype(&SetFilePointerEx) wrapSetFilePointerEx asm("___wrap__imp__SetFilePointerEx@20") = TracedSetFilePointerEx;
decltype(&ReOpenFile) wrapReOpenFile asm("___wrap__imp__ReOpenFile@16") = TracedReOpenFile;
decltype(&SetFileInformationByHandle) wrapSetFileInformationByHandle asm(
    "___wrap__imp__SetFileInformationByHandle@16") = TracedSetFileInformationByHandle;
decltype(&GetFileInformationByHandleEx) wrapGetFileInformationByHandleEx asm(
    "___wrap__imp__GetFileInformationByHandleEx@16") = TracedGetFileInformationByHandleEx;
}

// What a child does; run by the parent tests only, with their orders.
TEST(DISABLED_SaveChild, Run) {
    tracer.orders = ReadOrders();
    viewer.appInstance = GetModuleHandleW(nullptr);
    if (tracer.orders.task == "save") {
        LoadSettings();
        viewer.granularity = 4;
        tracer.armed = true;
        SaveSettings();
        tracer.armed = false;
        WriteReport(tracer.trace);
    } else if (tracer.orders.task == "load") {
        LoadSettings();
        WriteReport({std::to_string(viewer.granularity)});
    } else if (tracer.orders.task == "start") {
        // The whole start-up, up to the first frame on the screen.
        const ULONGLONG begin = GetTickCount64();
        StartProgram();
        const ULONGLONG took = GetTickCount64() - begin;
        WriteReport({std::to_string(took), std::to_string(viewer.granularity)});
        CloseProgram();
    }
}

namespace {

std::string ProgramName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full = path;
    return full.substr(full.find_last_of('\\') + 1);
}

// Everything in the folder but the program.
std::vector<std::string> NamesBeside() {
    std::vector<std::string> names;
    for (const std::string& name : NamesInSettingsFolder()) {
        if (name != ProgramName()) names.push_back(name);
    }
    return names;
}

void ClearFolder() {
    for (const std::string& name : NamesBeside()) {
        SetFileAttributesA((SettingsFolder() + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((SettingsFolder() + name).c_str());
    }
}

// Named after this process, which runs its children one at a time: other runs
// of this test share the prefix's temporary folder.
std::string ReportPath() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "tintbox-save-kill-report-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

struct ChildResult {
    DWORD exitCode = 0;
    std::vector<std::string> report;
};

// Runs this executable's child test with `orders`.
ChildResult RunChild(const ChildOrders& orders) {
    DeleteFileA(ReportPath().c_str());
    SetEnvironmentVariableA("SAVE_KILL_TASK", orders.task.c_str());
    SetEnvironmentVariableA("SAVE_KILL_AT", std::to_string(orders.killAt).c_str());
    SetEnvironmentVariableA("SAVE_KILL_AFTER", orders.after ? "1" : "0");
    SetEnvironmentVariableA("SAVE_KILL_WINDOWS_MOVES", orders.windowsMoves ? "1" : "0");
    SetEnvironmentVariableA("SAVE_KILL_STUCK_READS", orders.stuckReads ? "1" : "0");
    SetEnvironmentVariableA("SAVE_KILL_REPORT", ReportPath().c_str());
    SetEnvironmentVariableA("SAVE_KILL_PENDING_MOVES", orders.pendingMoves ? "1" : "0");
    // A child runs its one test whatever shard of the tests this process runs.
    SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
    SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command =
        std::string("\"") + program + "\" --gtest_also_run_disabled_tests --gtest_filter=DISABLED_SaveChild.Run";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    FileHandle nowhere(
        CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = nowhere.get();
    PROCESS_INFORMATION process = {};
    ChildResult result;
    result.exitCode = 0xFFFFFFFF;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return result;
    WaitForSingleObject(process.hProcess, 120000);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream report(ReportPath());
    for (std::string line; std::getline(report, line);) result.report.push_back(line);
    return result;
}

// The text before the save: another program's line ends and a line of its
// own, longer than the text the save writes.
const std::string before = [] {
    std::string text;
    for (const char* c =
             "T0=0\nT1=1\nT2=2\nT3=3\nT4=4\nT5=5\nT6=6\nT7=7\nC0=220,220,220\nC1=250,250,250\n"
             "C2=170,170,170\nC3= 90, 90, 90\nM0=16\nM1=1\nM2=1\nM3=0\nM4=0\n";
         *c; ++c)
        text += *c;
    return text + "; the granularity was set by hand, and the colours are the ones I like best\n";
}();

// What the save writes: the same settings at granularity 4.
std::string After() {
    std::string text = WithCrLfLineEnds(defaultSettingsText);
    return text.replace(text.find("M0=8"), 4, "M0=4");
}

// Another program holding the settings file with the sharing given.
struct Scenario {
    const char* what;
    bool held;
    DWORD sharing;
    bool windowsMoves;
};

const Scenario scenarios[] = {
    {"a file nobody holds", false, 0, false},
    {"a file held sharing reading and removal", true, FILE_SHARE_READ | FILE_SHARE_DELETE, false},
    {"a file held sharing reading and writing", true, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
    {"a file nobody holds, moved as Windows moves", false, 0, true},
    {"a file held sharing reading and removal, moved as Windows moves", true, FILE_SHARE_READ | FILE_SHARE_DELETE,
     true},
};

FileHandle Hold(const Scenario& scenario) {
    if (!scenario.held) return FileHandle(INVALID_HANDLE_VALUE);
    return FileHandle(
        CreateFileA(SettingsFilePath().c_str(), GENERIC_READ, scenario.sharing, nullptr, OPEN_EXISTING, 0, nullptr));
}

// The trace of a whole save in `scenario`, from the text before.
std::vector<std::string> TraceOfASave(const Scenario& scenario) {
    ClearFolder();
    WriteSettingsFile(before);
    ChildResult result;
    {
        const FileHandle holder = Hold(scenario);
        result = RunChild({"save", 0, false, scenario.windowsMoves, false, ""});
    }
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_NE(ReadSettingsFile(), before) << "the save did not happen";
    return result.report;
}

// Ends a save in `scenario` at its call `k`, then starts once more: the
// settings of before or after, and nothing beside the file. Returns the
// granularity read by that start, and in `killed` where the kill came.
int KillAndStartAgain(const Scenario& scenario, int k, bool killAfter, std::string& killed) {
    ClearFolder();
    WriteSettingsFile(before);
    ChildResult save;
    {
        const FileHandle holder = Hold(scenario);
        save = RunChild({"save", k, killAfter, scenario.windowsMoves, false, ""});
    }
    killed = save.report.empty() ? "no kill" : save.report[0];
    EXPECT_EQ(save.exitCode, killedCode) << killed;
    const ChildResult load = RunChild({"load", 0, false, false, false, ""});
    EXPECT_EQ(load.exitCode, 0u);
    const int granularity = load.report.empty() ? -1 : std::atoi(load.report[0].c_str());
    const std::string file = ReadSettingsFile();
    if (granularity == 16) {
        EXPECT_EQ(file, before) << killed;
    } else {
        EXPECT_EQ(granularity, 4) << killed;
        // In place, between its write and its cut: the new text, then LFs up
        // to the old length.
        const std::string padded = After() + std::string(before.size() - After().size(), '\n');
        EXPECT_TRUE(file == After() || file == padded) << killed << ": " << ::testing::PrintToString(file);
    }
    EXPECT_EQ(NamesBeside(), std::vector<std::string>{ProgramName().substr(0, ProgramName().size() - 4) + ".ini"})
        << killed;
    return granularity;
}

// The index, counted from 1, of the first call in `trace` at or after `from`
// that is `call`; 0 if none.
int Find(const std::vector<std::string>& trace, const std::string& call, int from = 1) {
    for (int i = from; i <= static_cast<int>(trace.size()); ++i)
        if (trace[i - 1] == call) return i;
    return 0;
}

class SaveKillTest : public ::testing::Test {
protected:
    void TearDown() override { ClearFolder(); }
};

}  // namespace

// A kill just before or just after any call of any path of the save leaves
// the settings of before or after it. One case for each path and each side of
// the calls, so that the cases can run side by side.
class AnyCallKillTest : public SaveKillTest, public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(AnyCallKillTest, AKillAtAnyCallOfAnySaveLeavesTheSettingsOfBeforeOrAfter) {
    const auto [index, killAfter] = GetParam();
    const Scenario& scenario = scenarios[index];
    SCOPED_TRACE(scenario.what);
    SCOPED_TRACE(killAfter ? "killed after the call" : "killed before the call");
    const std::vector<std::string> trace = TraceOfASave(scenario);
    ASSERT_FALSE(trace.empty());
    for (int k = 1; k <= static_cast<int>(trace.size()); ++k) {
        std::string killed;
        KillAndStartAgain(scenario, k, killAfter, killed);
        EXPECT_NE(killed.find(trace[k - 1]), std::string::npos) << killed << " is not " << trace[k - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, AnyCallKillTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(scenarios)), ::testing::Bool()));

// The steps at which a kill must leave the settings of before, three times
// of three: for a file nobody holds, the new file's creation, its first write,
// its close and its rename; for a file held sharing removal, the rename of
// the old file aside and that of the new one into its place.
TEST_F(SaveKillTest, AKillAtEachStepOfTheSaveLeavesTheSettingsOfBefore) {
    struct Step {
        const char* call;
        const char* following;  // the step is the first `call` after this one, if set
    };
    const struct {
        const Scenario& scenario;
        std::vector<Step> steps;
    } cases[] = {
        {scenarios[0],
         {{"CreateFileW tmp new", nullptr},
          {"WriteFile tmp", nullptr},
          {"CloseHandle tmp", nullptr},
          {"MoveFileExW tmp>ini replace", nullptr}}},
        {scenarios[1], {{"MoveFileExW ini>tmp", nullptr}, {"MoveFileExW tmp>ini", "MoveFileExW ini>tmp"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario.what);
        const std::vector<std::string> trace = TraceOfASave(c.scenario);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.call);
            const int k = Find(trace, step.call, step.following ? Find(trace, step.following) + 1 : 1);
            ASSERT_GT(k, 0) << "no such step in the save";
            for (int round = 0; round < 3; ++round) {
                std::string killed;
                EXPECT_EQ(KillAndStartAgain(c.scenario, k, false, killed), 16) << killed;
            }
        }
    }
}

// The new file's text is on the disk before it takes the old one's place, on
// every path that moves it.
TEST_F(SaveKillTest, TheNewFileIsFlushedAfterItsLastWriteAndBeforeItsMove) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        const std::vector<std::string> trace = TraceOfASave(scenario);
        int lastWrite = 0, flush = 0, move = 0;
        for (int i = 1; i <= static_cast<int>(trace.size()); ++i) {
            if (trace[i - 1] == "WriteFile tmp") lastWrite = i;
            if (trace[i - 1] == "FlushFileBuffers tmp" && flush == 0) flush = i;
            if (trace[i - 1].rfind("MoveFileExW tmp>ini", 0) == 0 && move == 0) move = i;
        }
        if (lastWrite == 0) {
            // Written in place, with no new file: flushed after its write.
            const int write = Find(trace, "WriteFile ini");
            ASSERT_GT(write, 0) << "neither a new file nor the file itself was written";
            EXPECT_GT(Find(trace, "FlushFileBuffers ini", write), 0) << "no flush after the write in place";
            continue;
        }
        EXPECT_GT(flush, lastWrite) << "no flush after the last write";
        if (move > 0) {
            EXPECT_LT(flush, move) << "no flush before the move";
        }
    }
}

// A file whose read never returns: start-up waits for it about a second and
// comes up with the defaults.
TEST_F(SaveKillTest, AReadThatNeverReturnsGivesTheWindowWithinTwoSeconds) {
    // The first window of a fresh wineserver starts the desktop's own
    // processes too, which takes about a second more; a start before the
    // timed one leaves them running, so that the time is the program's.
    ClearFolder();
    ASSERT_EQ(RunChild({"start", 0, false, false, false, ""}).exitCode, 0u);
    ClearFolder();
    WriteSettingsFile("M0=16\r\n");
    const ChildResult start = RunChild({"start", 0, false, false, true, ""});
    ASSERT_EQ(start.report.size(), 2u) << "the child did not come up";
    EXPECT_LT(std::atoi(start.report[0].c_str()), 2000) << "milliseconds to the first frame";
    EXPECT_EQ(start.report[1], "8");
    EXPECT_EQ(ReadSettingsFile(), "M0=16\r\n") << "a file that was not read was written";
}

// A system that moves a file about to be deleted and deletes it at its last
// close, under whatever name it has then: once moved into place, the new file
// is kept, by the save and by the next start, and nothing else is left.
TEST_F(SaveKillTest, AFileMovedWithItsDeletePendingIsKept) {
    for (const Scenario& scenario : {scenarios[0], scenarios[1]}) {
        SCOPED_TRACE(scenario.what);
        ClearFolder();
        WriteSettingsFile(before);
        ChildOrders orders{"save", 0, false, false, false, ""};
        orders.pendingMoves = true;
        ChildResult save;
        {
            const FileHandle holder = Hold(scenario);
            save = RunChild(orders);
        }
        EXPECT_EQ(save.exitCode, 0u);
        EXPECT_NE(Find(save.report, "MoveFileExW tmp>ini" + std::string(scenario.held ? "" : " replace")), 0)
            << "the new file was not moved into place";
        const std::vector<std::string> settingsAlone{ProgramName().substr(0, ProgramName().size() - 4) + ".ini"};
        EXPECT_EQ(ReadSettingsFile(), After());
        EXPECT_EQ(NamesBeside(), settingsAlone);
        const ChildResult load = RunChild({"load", 0, false, false, false, ""});
        EXPECT_EQ(load.exitCode, 0u);
        EXPECT_EQ(load.report, std::vector<std::string>{"4"});
        EXPECT_EQ(ReadSettingsFile(), After());
        EXPECT_EQ(NamesBeside(), settingsAlone);
    }
}
