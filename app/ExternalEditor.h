#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/event.h>
#include <wx/fswatcher.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "app/Messages.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

class EditorProcess;
class RunGuard;

// One picture handed to another program: a PNG of it in a folder only the user can enter, and a
// watch on that folder that calls `saved` once the program has finished writing the file. A save
// that arrives while `guard` says a run is going on calls `putOff` instead, and `saved` once the
// run has ended (once for all the saves meanwhile), so that it never slips into the run's step.
// The edit lasts until it is ended, also past the end of the program, which may have handed the
// file to one already running. When it ends, the folder goes with it unless the program still
// runs: then it goes when the program ends, or, should the window end first, at a later start.
// The desktop's program for PNG files cannot be followed, so its folder is always left for a
// later start.
class ExternalEditor : public wxEvtHandler {
public:
    // Makes the folder; Start() fills it.
    ExternalEditor(uint32_t id, RunGuard& guard, std::function<void()> saved,
                   std::function<void()> putOff);
    ~ExternalEditor() override;
    ExternalEditor(const ExternalEditor&) = delete;
    ExternalEditor& operator=(const ExternalEditor&) = delete;

    // Writes picture Id() of `firmware`, as listed under `formats`, to Path(), watches for the
    // program's saves, and runs `command` on it: its words as a command line splits them, the
    // path one more argument, and no shell between. An empty command opens the file in the
    // desktop's program for PNG files.
    WindowResult Start(const tessel::FirmwareImage& firmware, tessel::PictureFormats formats,
                       const wxString& command);

    uint32_t Id() const { return m_id; }
    const wxString& Path() const { return m_path; }
    // Whether the program started by the command still runs, so that ending the edit now would
    // lose its later saves. Never for the desktop's program, which cannot be followed.
    bool EditorRunning() const { return m_process != nullptr; }

    // True the first time only: a wrong size is worth a dialog once per edit, since every later
    // save of the same file would repeat it.
    bool FirstWrongSize();

private:
    WindowResult Watch();
    WindowResult Launch(const wxString& command);
    void OnFolderChanged(wxFileSystemWatcherEvent& event);
    void OnSettled(wxTimerEvent& event);

    uint32_t m_id;
    RunGuard& m_guard;
    std::function<void()> m_saved;
    std::function<void()> m_putOff;
    wxString m_folder;
    wxString m_path;
    std::unique_ptr<wxFileSystemWatcher> m_watcher;
    // The program the command started, while it runs; it deletes itself when it ends.
    EditorProcess* m_process = nullptr;
    long m_pid = 0;
    // The file was handed to the desktop's program, which may have it open for as long as it
    // likes.
    bool m_desktopProgram = false;
    // Editors write a file in several steps (truncate, write, rename); the change is taken once
    // the folder has been quiet for a moment.
    wxTimer m_settle;
    bool m_wrongSizeShown = false;
};
