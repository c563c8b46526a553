// The View menu: the zoom of the picture on show, its background, the picture browser and the
// formats listed. The choices are remembered for the next start; the menu's check marks show the
// parts' state, never the other way round.

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/splitter.h>

#include "app/MainWindow.h"
#include "app/PictureBrowser.h"
#include "app/PreviewPane.h"
#include "app/StatusText.h"

namespace {

constexpr const char* kCheckerboardKey = "View/Checkerboard";
constexpr const char* kZoomToFitKey = "View/ZoomToFit";
constexpr const char* kBrowserKey = "View/PictureBrowser";
constexpr const char* kAllFormatsKey = "View/AllPictureFormats";
constexpr const char* kShowComparedKey = "View/ShowComparedPicture";

tessel::PictureFormats FormatsFor(bool all) {
    return all ? tessel::PictureFormats::kAll : tessel::PictureFormats::kArgb4444Only;
}

void Remember(const char* key, bool on) {
    wxConfigBase::Get()->Write(key, on);
}

}  // namespace

void MainWindow::RestoreViewChoices() {
    wxConfigBase* config = wxConfigBase::Get();
    m_pictures.ChooseFormats(FormatsFor(config->ReadBool(kAllFormatsKey, false)));
    for (PreviewPane* pane : {m_preview, m_comparedPreview}) {
        pane->SetCheckerboard(config->ReadBool(kCheckerboardKey, false));
        pane->SetZoomToFit(config->ReadBool(kZoomToFitKey, false));
    }
    m_showCompared = config->ReadBool(kShowComparedKey, false);
    if (!config->ReadBool(kBrowserKey, true)) {
        m_splitter->Unsplit(m_browser);
    }
}

bool MainWindow::BrowserShown() const {
    return m_splitter->IsSplit();
}

void MainWindow::OnZoomIn(wxCommandEvent&) {
    m_preview->ZoomIn();
    m_comparedPreview->ZoomIn();
    Remember(kZoomToFitKey, false);
    ShowPictureStatus();
}

void MainWindow::OnZoomOut(wxCommandEvent&) {
    m_preview->ZoomOut();
    m_comparedPreview->ZoomOut();
    Remember(kZoomToFitKey, false);
    ShowPictureStatus();
}

void MainWindow::OnActualSize(wxCommandEvent&) {
    m_preview->ActualSize();
    m_comparedPreview->ActualSize();
    Remember(kZoomToFitKey, false);
    ShowPictureStatus();
}

void MainWindow::OnZoomToFit(wxCommandEvent&) {
    const bool fit = !m_preview->ZoomsToFit();
    m_preview->SetZoomToFit(fit);
    m_comparedPreview->SetZoomToFit(fit);
    Remember(kZoomToFitKey, fit);
    ShowPictureStatus();
}

void MainWindow::OnCheckerboard(wxCommandEvent&) {
    const bool on = !m_preview->ShowsCheckerboard();
    m_preview->SetCheckerboard(on);
    m_comparedPreview->SetCheckerboard(on);
    Remember(kCheckerboardKey, on);
}

void MainWindow::OnShowBrowser(wxCommandEvent&) {
    const bool show = !BrowserShown();
    if (show) {
        m_splitter->SplitVertically(m_browser, m_previews, m_browserWidth);
    } else {
        m_browserWidth = m_splitter->GetSashPosition();
        m_splitter->Unsplit(m_browser);
    }
    Remember(kBrowserKey, show);
}

void MainWindow::OnAllFormats(wxCommandEvent&) {
    const bool all = m_pictures.Formats() != tessel::PictureFormats::kAll;
    Remember(kAllFormatsKey, all);
    // The picture on show stays on show while it is still listed.
    m_pictures.ChooseFormats(FormatsFor(all));
    if (m_document.HasFirmware()) {
        Report("Listing " + PictureCount(m_pictures.Count()) +
               (all ? " of all formats" : " of format ARGB4444"));
    }
}

void MainWindow::OnPreviewResized(wxSizeEvent& event) {
    // A fitted picture follows the pane's size.
    if (m_preview->ZoomsToFit()) {
        m_preview->Refresh();
        ShowPictureStatus();
    }
    event.Skip();
}

void MainWindow::OnShowCompared(wxCommandEvent&) {
    m_showCompared = !m_showCompared;
    Remember(kShowComparedKey, m_showCompared);
    DrawComparedPicture();
}
