#include "app/ExternalEditor.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/CorePath.h"
#include "app/EditFolder.h"
#include "app/Messages.h"
#include "app/RunGuard.h"
#include "app/WindowSettings.h"
#include "png/PictureName.h"
#include "png/PngExport.h"

namespace {

// Long enough to span the steps of one save, short enough to feel immediate.
constexpr int kSettleMilliseconds = 250;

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

// The program an edit started, for as long as it runs. It outlives an edit that ends first, and
// then removes the edit's folder as it ends; wxWidgets tells it of the end, and it deletes
// itself then.
class EditorProcess : public wxProcess {
public:
    explicit EditorProcess(std::function<void()> ended) : m_ended(std::move(ended)) {}

    // The edit has ended while the program runs: `folder` goes when the program does.
    void KeepFolderUntilTheEnd(const wxString& folder) {
        m_ended = nullptr;
        m_folder = folder;
    }

private:
    void OnTerminate(int, int) override {
        if (m_ended) {
            m_ended();
        }
        if (!m_folder.empty()) {
            RemoveEditFolder(m_folder);
        }
        delete this;
    }

    std::function<void()> m_ended;
    wxString m_folder;
};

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
    if (m_folder.empty()) {
        return;
    }
    // Never removed under a program that may still have the picture open: the user's work in it
    // would go with the folder.
    if (m_process != nullptr) {
        LeaveEditFolder(m_folder, m_pid);
        m_process->KeepFolderUntilTheEnd(m_folder);
    } else if (m_desktopProgram) {
        LeaveEditFolder(m_folder, 0);
    } else {
        RemoveEditFolder(m_folder);
    }
}

WindowResult ExternalEditor::Start(const tessel::FirmwareImage& firmware,
                                   tessel::PictureFormats formats, const wxString& command) {
    const tl::expected<wxString, WindowFailure> made = MakeEditFolder();
    if (!made) {
        return tl::make_unexpected(made.error());
    }
    m_folder = *made;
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

WindowResult ExternalEditor::Launch(const wxString& command) {
#ifdef _WIN32
    // Backslashes separate folders there, and quotes alone group words.
    wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_DOS);
#else
    wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
#endif
    if (words.empty()) {
        if (wxLaunchDefaultApplication(m_path)) {
            m_desktopProgram = true;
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
    // Known before the start: a program that ends at once is told of within wxExecute.
    m_process = new EditorProcess([this] { m_process = nullptr; });
    m_pid = wxExecute(argv.data(), wxEXEC_ASYNC, m_process);
    if (m_pid == 0) {
        // Nothing started, so nothing will tell the process object of an end.
        delete m_process;
        m_process = nullptr;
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
