#include "app/EditFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/translation.h>
#ifdef _WIN32
#include <random>

#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/CorePath.h"
#include "base/FilePath.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = "tessel-edit-";
// In a folder left behind: the process ID of the program that may still have the picture open.
constexpr const char* kLeftBehindNote = ".tessel-left-to-editor";
// More digits than any process ID has; a longer note is not ours.
constexpr std::streamsize kLongestNote = 20;

fs::path FileSystemPathOf(const wxString& path) {
    return tessel::FileSystemPath(CorePath(path));
}

tl::unexpected<WindowFailure> CouldntMake(const wxString& reason) {
    return tl::make_unexpected(WindowFailure{_(texts::kCouldntMakeEditFolder), reason});
}

// Whether `entry` is a folder this user's edits made: a real folder, not a link to one, under
// the name they give, and on POSIX the user's own.
bool IsEditFolder(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_directory(error) || entry.is_symlink(error) ||
        tessel::PathString(entry.path().filename()).rfind(kFolderPrefix, 0) != 0) {
        return false;
    }
#ifdef _WIN32
    // The user's own temporary folder, which other users cannot write to.
    return true;
#else
    struct stat info {};
    return lstat(entry.path().c_str(), &info) == 0 && info.st_uid == geteuid();
#endif
}

enum class LeftBehind { kNo, kToAnEndedProgram, kToARunningProgram };

LeftBehind LeftBehindState(const fs::path& folder) {
    std::ifstream note(folder / kLeftBehindNote, std::ios::binary);
    if (!note) {
        return LeftBehind::kNo;
    }
    std::string text(static_cast<size_t>(kLongestNote), '\0');
    note.read(text.data(), kLongestNote);
    text.resize(static_cast<size_t>(note.gcount()));
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(text.c_str(), &end, 10);
    // A note without a process (the desktop's program), or one that cannot be read, has nothing
    // to wait for.
    if (errno != 0 || end == text.c_str() || pid <= 0) {
        return LeftBehind::kToAnEndedProgram;
    }
    // A process ID taken by another program since errs on keeping the folder.
    return wxProcess::Exists(static_cast<int>(pid)) ? LeftBehind::kToARunningProgram
                                                    : LeftBehind::kToAnEndedProgram;
}

}  // namespace

#ifdef _WIN32
// Windows has no mkdtemp: a new folder in the user's own temporary folder, which other users
// cannot enter, under a random name that CreateDirectory will not take if it is there already.
tl::expected<wxString, WindowFailure> MakeEditFolder() {
    std::random_device random;
    DWORD error = ERROR_ALREADY_EXISTS;
    wxString folder;
    for (int attempt = 0; attempt < 100 && error == ERROR_ALREADY_EXISTS; ++attempt) {
        folder =
            wxFileName(wxFileName::GetTempDir(),
                       wxString::Format("%s%08x", kFolderPrefix, static_cast<unsigned>(random())))
                .GetFullPath();
        error = ::CreateDirectoryW(folder.wc_str(), nullptr) ? ERROR_SUCCESS : ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        return CouldntMake(folder + ": " + wxSysErrorMsgStr(static_cast<unsigned long>(error)));
    }
    return folder;
}
#else
tl::expected<wxString, WindowFailure> MakeEditFolder() {
    // mkdtemp makes the folder for the user alone (0700), under a name nobody can take first.
    std::string pattern(wxFileName(wxFileName::GetTempDir(), wxString(kFolderPrefix) + "XXXXXX")
                            .GetFullPath()
                            .fn_str());
    if (mkdtemp(pattern.data()) == nullptr) {
        return CouldntMake(wxString::FromUTF8(pattern + ": " + std::strerror(errno)));
    }
    return wxString(pattern.c_str(), wxConvFile);
}
#endif

void RemoveEditFolder(const wxString& folder) {
    std::error_code ignored;
    fs::remove_all(FileSystemPathOf(folder), ignored);
}

void LeaveEditFolder(const wxString& folder, long pid) {
    std::ofstream(FileSystemPathOf(folder) / kLeftBehindNote, std::ios::binary | std::ios::trunc)
        << (pid > 0 ? std::to_string(pid) : std::string());
}

void RemoveEditFoldersLeftBehind() {
    std::error_code error;
    for (fs::directory_iterator entry(FileSystemPathOf(wxFileName::GetTempDir()), error), end;
         !error && entry != end; entry.increment(error)) {
        if (IsEditFolder(*entry) &&
            LeftBehindState(entry->path()) == LeftBehind::kToAnEndedProgram) {
            std::error_code ignored;
            fs::remove_all(entry->path(), ignored);
        }
    }
}
