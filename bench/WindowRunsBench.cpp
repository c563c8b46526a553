// The window's Export All PNGs and Load All PNGs of 3,000 pictures, sent as the menu sends them
// and shown with the real progress dialog, beside tessel-cli export-all and import-all of the
// same firmware and folder through the commands' own code. The window runs the same core
// functions, so what it spends beyond the command line is the dialog around them. As the command
// line reads its firmware on every run, the window opens it (File, Open) inside the clock too.
// Both loads take the folder into a firmware whose pictures differ from the files, so that every
// file is converted, and both end with a safe save: the window's Load All is followed by File,
// Save, as import-all writes its firmware. Needs a display (report.sh runs it under xvfb-run when
// there is none).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <wx/app.h>

#include "ArtworkFirmware.h"
#include "CommandRuns.h"
#include "app/MainWindow.h"
#include "app/Messages.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 3000;

using Workspace = bench::ArtworkWorkspace;

const Workspace& TheWorkspace() {
    static const Workspace workspace("window-runs-bench", kPictures);
    return workspace;
}

// The window, every file question answered with `firmware` and every folder question with
// `folder`.
MainWindow* WindowFor(const std::string& firmware, const std::string& folder) {
    auto* window = new MainWindow(::texts::kAppTitle, wxDefaultPosition, wxDefaultSize);
    PathQuestions questions;
    questions.chooseFile = [firmware](const wxString&, const wxString&, const wxString&,
                                      const wxString&,
                                      int) { return wxString::FromUTF8(firmware); };
    questions.chooseFolder = [folder](const wxString&, const wxString&, long) {
        return wxString::FromUTF8(folder);
    };
    window->SetPathQuestions(questions);
    window->Show(true);
    window->Update();
    return window;
}

void SendCommand(MainWindow* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

void Dispose(MainWindow* window) {
    window->Destroy();
    wxTheApp->ProcessIdle();
}

// File, Open, then the command, as a user who starts with the firmware closed does.
void RunWindowCommand(benchmark::State& state, int id, const std::string& folder) {
    const Workspace& workspace = TheWorkspace();
    MainWindow* window = WindowFor(workspace.firmware, folder);
    for (auto _ : state) {
        SendCommand(window, ID_OPEN);
        SendCommand(window, id);
        state.PauseTiming();
        const bool opened = window->Document().HasFirmware();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the window did not open the firmware");
            break;
        }
    }
    Dispose(window);
}

void BM_WindowExportAll(benchmark::State& state) {
    RunWindowCommand(state, ID_EXPORT_ALL_PNGS, TheWorkspace().pngs);
}
BENCHMARK(BM_WindowExportAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommandLineExportAll(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunExportAllCommand(state, workspace.firmware, workspace.pngs);
}
BENCHMARK(BM_CommandLineExportAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open, Load All, then Save, on a fresh copy of the differing firmware each time (made before the
// clock starts again), as import-all reads it and writes its output.
void BM_WindowLoadAll(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    const std::string copy = workspace.folder.string() + "/window.bin";
    MainWindow* window = WindowFor(copy, workspace.pngs);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(workspace.differing, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        SendCommand(window, ID_OPEN);
        SendCommand(window, ID_LOAD_ALL_PNGS);
        SendCommand(window, ID_SAVE);
        state.PauseTiming();
        const bool saved =
            window->Document().HasFirmware() && !window->Document().IsModified() &&
            std::filesystem::file_size(copy) == std::filesystem::file_size(workspace.differing);
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("the window's Open, Load All or Save failed");
            break;
        }
    }
    Dispose(window);
}
BENCHMARK(BM_WindowLoadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommandLineImportAll(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunImportAllCommand(state, workspace.differing, workspace.pngs, workspace.output);
}
BENCHMARK(BM_CommandLineImportAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
