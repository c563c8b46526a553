// The View menu: the zoom of the picture on show, its background, and the picture browser. The
// check items are remembered for the next start.

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "MainWindow.h"
#include "PictureBrowser.h"
#include "PictureChooser.h"
#include "PreviewPane.h"

namespace {

constexpr const char* kCheckerboardKey = "View/Checkerboard";
constexpr const char* kZoomToFitKey = "View/ZoomToFit";
constexpr const char* kBrowserKey = "View/PictureBrowser";
constexpr const char* kAllFormatsKey = "View/AllPictureFormats";

tessel::PictureFormats FormatsFor(bool all) {
    return all ? tessel::PictureFormats::kAll : tessel::PictureFormats::kArgb4444Only;
}

}  // namespace

void MainWindow::RestoreViewChoices() {
    wxConfigBase* config = wxConfigBase::Get();
    const bool checkerboard = config->ReadBool(kCheckerboardKey, false);
    const bool fit = config->ReadBool(kZoomToFitKey, false);
    const bool browser = config->ReadBool(kBrowserKey, true);
    const bool allFormats = config->ReadBool(kAllFormatsKey, false);
    m_viewMenu->Check(ID_ALL_FORMATS, allFormats);
    m_formats = FormatsFor(allFormats);
    m_viewMenu->Check(ID_CHECKERBOARD, checkerboard);
    m_viewMenu->Check(ID_ZOOM_TO_FIT, fit);
    m_viewMenu->Check(ID_SHOW_BROWSER, browser);
    m_preview->SetCheckerboard(checkerboard);
    m_preview->SetZoomToFit(fit);
    m_viewSizer->Show(m_browser, browser);
    Layout();
}

void MainWindow::RememberViewChoice(const char* key, int command, bool on) {
    m_viewMenu->Check(command, on);
    wxConfigBase::Get()->Write(key, on);
}

void MainWindow::OnZoomIn(wxCommandEvent&) {
    m_preview->ZoomIn();
    RememberViewChoice(kZoomToFitKey, ID_ZOOM_TO_FIT, false);
    ShowPictureStatus();
}

void MainWindow::OnZoomOut(wxCommandEvent&) {
    m_preview->ZoomOut();
    RememberViewChoice(kZoomToFitKey, ID_ZOOM_TO_FIT, false);
    ShowPictureStatus();
}

void MainWindow::OnActualSize(wxCommandEvent&) {
    m_preview->ActualSize();
    RememberViewChoice(kZoomToFitKey, ID_ZOOM_TO_FIT, false);
    ShowPictureStatus();
}

void MainWindow::OnZoomToFit(wxCommandEvent& event) {
    m_preview->SetZoomToFit(event.IsChecked());
    RememberViewChoice(kZoomToFitKey, ID_ZOOM_TO_FIT, event.IsChecked());
    ShowPictureStatus();
}

void MainWindow::OnCheckerboard(wxCommandEvent& event) {
    m_preview->SetCheckerboard(event.IsChecked());
    RememberViewChoice(kCheckerboardKey, ID_CHECKERBOARD, event.IsChecked());
}

void MainWindow::OnShowBrowser(wxCommandEvent& event) {
    m_viewSizer->Show(m_browser, event.IsChecked());
    RememberViewChoice(kBrowserKey, ID_SHOW_BROWSER, event.IsChecked());
    m_panel->Layout();
}

void MainWindow::OnAllFormats(wxCommandEvent& event) {
    m_formats = FormatsFor(event.IsChecked());
    RememberViewChoice(kAllFormatsKey, ID_ALL_FORMATS, event.IsChecked());
    if (!m_document.HasFirmware()) {
        return;
    }
    // The picture on show stays on show while it is still listed.
    const uint32_t shown = m_currentId;
    ListPictures();
    const int item = m_imageCombo->FindString(wxString::Format("%u", shown));
    if (item != wxNOT_FOUND) {
        m_imageCombo->SetSelection(item);
    }
    wxCommandEvent selection;
    OnImageSelected(selection);
}

void MainWindow::OnPreviewResized(wxSizeEvent& event) {
    // A fitted picture follows the pane's size.
    if (m_preview->ZoomsToFit()) {
        m_preview->Refresh();
        ShowPictureStatus();
    }
    event.Skip();
}
