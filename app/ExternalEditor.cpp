#include "app/ExternalEditor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#ifdef _WIN32
#include <random>

#include <windows.h>
#endif

#include "app/CorePath.h"
#include "app/Messages.h"
#include "app/RunGuard.h"
#include "app/WindowSettings.h"
#include "base/FilePath.h"
#include "png/PictureName.h"
#include "png/PngExport.h"

namespace {

// Long enough to span the steps of one save, short enough to feel immediate.
constexpr int kSettleMilliseconds = 250;
constexpr const char* kFolderPattern = "tessel-edit-XXXXXX";

// Where the program named by the command's first word lives, or nothing: an asynchronous start
// cannot tell a program that does not exist from one that ran and failed.
wxString FindProgram(const wxString& program) {
#ifdef _WIN32
    // A folder may be named with either slash or a drive, and a program is found on the PATH
    // without its ".exe", as the Command Prompt finds one.
    const bool hasFolder = program.find_first_of("/\\:") != wxString::npos;
    const wxString name = wxFileName(program).HasExt() ? program : program + ".exe";
#else
    const bool hasFolder = program.Find('/') != wxNOT_FOUND;
    const wxString& name = program;
#endif
    if (hasFolder) {
        return wxFileName::IsFileExecutable(name) ? name : wxString();
    }
    wxPathList searchPath;
    searchPath.AddEnvList("PATH");
    const wxString found = searchPath.FindAbsoluteValidPath(name);
    return !found.empty() && wxFileName::IsFileExecutable(found) ? found : wxString();
}

tl::unexpected<WindowFailure> Couldnt(const wxString& what, const wxString& reason) {
    return tl::make_unexpected(WindowFailure{what, reason});
}

tl::unexpected<WindowFailure> CouldntStart(const wxString& reason) {
    return Couldnt(_(texts::kCouldntStartEditor), reason);
}

}  // namespace

ExternalEditor::ExternalEditor(uint32_t id, RunGuard& guard, std::function<void()> saved,
                               std::function<void()> putOff)
    : m_id(id),
      m_guard(guard),
      m_saved(std::move(saved)),
      m_putOff(std::move(putOff)),
      m_settle(this) {
    Bind(wxEVT_FSWATCHER, &ExternalEditor::OnFolderChanged, this);
    Bind(wxEVT_TIMER, &ExternalEditor::OnSettled, this);
}

ExternalEditor::~ExternalEditor() {
    m_settle.Stop();
    m_watcher.reset();
    if (!m_folder.empty()) {
        // Whatever the editor left beside the picture (its backups, its half-written copies)
        // goes with it: the folder was ours alone.
        std::error_code ignored;
        std::filesystem::remove_all(tessel::FileSystemPath(CorePath(m_folder)), ignored);
    }
}

WindowResult ExternalEditor::Start(const tessel::FirmwareImage& firmware,
                                   tessel::PictureFormats formats, const wxString& command) {
    const WindowResult made = MakeFolder();
    if (!made) {
        return made;
    }
    m_path = wxFileName(m_folder, wxString::FromUTF8(tessel::PictureFileName(m_id))).GetFullPath();
    const tessel::Expected<void> exported =
        tessel::ExportPng(firmware, m_id, std::string(m_path.utf8_str()), formats);
    if (!exported) {
        return tl::make_unexpected(FailureOf(exported.error()));
    }
    // Before the program starts, so that no save of it can go unseen.
    const WindowResult watched = Watch();
    if (!watched) {
        return watched;
    }
    return Launch(command);
}

bool ExternalEditor::FirstWrongSize() {
    const bool first = !m_wrongSizeShown;
    m_wrongSizeShown = true;
    return first;
}

#ifdef _WIN32
// Windows has no mkdtemp: a new folder in the user's own temporary folder, which other users
// cannot enter, under a random name that CreateDirectory will not take if it is there already.
WindowResult ExternalEditor::MakeFolder() {
    std::random_device random;
    DWORD error = ERROR_ALREADY_EXISTS;
    wxString folder;
    for (int attempt = 0; attempt < 100 && error == ERROR_ALREADY_EXISTS; ++attempt) {
        folder = wxFileName(wxFileName::GetTempDir(),
                            wxString::Format("tessel-edit-%08x", static_cast<unsigned>(random())))
                     .GetFullPath();
        error = ::CreateDirectoryW(folder.wc_str(), nullptr) ? ERROR_SUCCESS : ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        return Couldnt(_(texts::kCouldntMakeEditFolder),
                       folder + ": " + wxSysErrorMsgStr(static_cast<unsigned long>(error)));
    }
    m_folder = folder;
    return {};
}
#else
WindowResult ExternalEditor::MakeFolder() {
    // mkdtemp makes the folder for the user alone (0700), under a name nobody can take first.
    std::string pattern(
        wxFileName(wxFileName::GetTempDir(), kFolderPattern).GetFullPath().fn_str());
    if (mkdtemp(pattern.data()) == nullptr) {
        return Couldnt(_(texts::kCouldntMakeEditFolder),
                       wxString::FromUTF8(pattern + ": " + std::strerror(errno)));
    }
    m_folder = wxString(pattern.c_str(), wxConvFile);
    return {};
}
#endif

WindowResult ExternalEditor::Watch() {
    m_watcher = std::make_unique<wxFileSystemWatcher>();
    m_watcher->SetOwner(this);
    // The folder, not the file: many editors save by writing a new file and renaming it over the
    // old one, which a watch on the old file would never see.
    wxLogNull quiet;
    if (!m_watcher->Add(wxFileName::DirName(m_folder), wxFSW_EVENT_CREATE | wxFSW_EVENT_MODIFY |
                                                           wxFSW_EVENT_RENAME |
                                                           wxFSW_EVENT_WARNING)) {
        return Couldnt(_(texts::kCouldntWatchEdit), m_folder);
    }
    return {};
}

WindowResult ExternalEditor::Launch(const wxString& command) const {
#ifdef _WIN32
    // Backslashes separate folders there, and quotes alone group words.
    wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_DOS);
#else
    wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
#endif
    if (words.empty()) {
        if (wxLaunchDefaultApplication(m_path)) {
            return {};
        }
        // TRANSLATORS: The setting's name, as the settings file spells it.
        return CouldntStart(wxString::Format(
            _("The desktop names no program for PNG files; set %s in the settings."),
            kEditorCommandKey));
    }
    if (FindProgram(words[0]).empty()) {
        return CouldntStart(wxString::Format(_("%s: no such program"), words[0]));
    }
    words.Add(m_path);
#ifdef _WIN32
    // In UTF-16, the system's own form of a command line, whatever the code page.
    using Argument = std::wstring;
#else
    using Argument = std::string;
#endif
    std::vector<Argument> arguments;
    for (const wxString& word : words) {
#ifdef _WIN32
        arguments.push_back(word.ToStdWstring());
#else
        arguments.push_back(CorePath(word));
#endif
    }
    std::vector<const Argument::value_type*> argv;
    for (const Argument& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    if (wxExecute(argv.data(), wxEXEC_ASYNC) == 0) {
        return CouldntStart(wxString::Format(_("%s: it could not be run"), words[0]));
    }
    return {};
}

void ExternalEditor::OnFolderChanged(wxFileSystemWatcherEvent& event) {
    const wxString name = wxFileName(m_path).GetFullName();
    // Events were lost: the file may have been among them.
    const bool overflowed = event.GetChangeType() == wxFSW_EVENT_WARNING &&
                            event.GetWarningType() == wxFSW_WARNING_OVERFLOW;
    if (overflowed || event.GetPath().GetFullName() == name ||
        (event.GetChangeType() == wxFSW_EVENT_RENAME && event.GetNewPath().GetFullName() == name)) {
        m_settle.StartOnce(kSettleMilliseconds);
    }
}

void ExternalEditor::OnSettled(wxTimerEvent&) {
    if (!m_guard.Running()) {
        m_saved();
        return;
    }
    // Later saves of the same file during the run go with the first. The edit may have ended by
    // the time the run has.
    if (m_guard.WhenNoRun(this, [editor = wxWeakRef<ExternalEditor>(this)] {
            if (editor) {
                editor->m_saved();
            }
        })) {
        m_putOff();
    }
}
