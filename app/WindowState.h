#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/FirmwareDocument.h"
#include "app/PictureList.h"
#include "app/StateChange.h"
#include "app/Zoom.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"

// What the user chooses in the View and Edit menus, beside the formats and the comparison, which
// the picture list holds.
struct WindowChoices {
    ZoomChoice zoom;
    // A light checkerboard under the picture instead of the plain ground.
    bool checkerboard = false;
    bool browserShown = true;
    // The browser's width, kept also while it is hidden; 0 until the user chose one.
    int browserWidth = 0;
    // The compared firmware's picture beside the one on show, while one is compared.
    bool comparedShown = false;
    // How the load commands narrow colours, and how Load PNG to Fit scales.
    tessel::DitherMode dither = tessel::DitherMode::kClassic;
    tessel::FitWay fitWay = tessel::FitWay::kContain;
};

// What a folder is asked for: each folder question starts where the last of its kind ended.
enum class FolderPurpose { kLoadAllPngs, kExportAllPngs, kExportChangedPngs, kCount };

// Everything the window shows and its commands change: the document, the picture list, the
// user's choices, the folders last chosen, and what the last command did. It is the one owner of
// each; the window's parts observe it and keep no copy.
class WindowState {
public:
    WindowState();
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    FirmwareDocument& Document() { return m_document; }
    const FirmwareDocument& Document() const { return m_document; }
    PictureList& Pictures() { return m_pictures; }
    const PictureList& Pictures() const { return m_pictures; }

    const WindowChoices& Choices() const { return m_choices; }
    void Choose(const WindowChoices& choices);

    // The preview's size, which Zoom to Fit fills, and the scale the picture on show is shown at
    // there: what the status bar says and a zoom step steps on from.
    void SetPreviewArea(const wxSize& area);
    Scale ShownScale() const;

    const wxString& LastFolder(FolderPurpose purpose) const;
    void SetLastFolder(FolderPurpose purpose, const wxString& folder);

    // How long a report holds: until the next one, or, for one about the ID typed, only until
    // the next choice of a picture.
    enum class ReportSpan { kUntilNextReport, kUntilNextChoice };
    // What a command did, in the status bar while it holds.
    void Report(const wxString& what, ReportSpan span = ReportSpan::kUntilNextReport);
    const wxString& LastReport() const { return m_report; }

    // An observer added is told everything at once, so that it shows the state as it stands;
    // it is told of every change from then on, and must outlive the state.
    void AddObserver(StateObserver& observer);

private:
    void DocumentChanged(StateChanges changes);
    void Tell(StateChanges changes);
    // A report whose words no longer hold is taken back.
    StateChanges EndReport(StateChanges changes);

    FirmwareDocument m_document;
    PictureList m_pictures;
    WindowChoices m_choices;
    wxSize m_previewArea;
    std::array<wxString, static_cast<size_t>(FolderPurpose::kCount)> m_lastFolders;
    wxString m_report;
    ReportSpan m_reportSpan = ReportSpan::kUntilNextReport;
    std::vector<StateObserver*> m_observers;
};
