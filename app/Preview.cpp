// The picture on show: choosing it in the Image ID box or the picture browser, drawing it in the
// preview pane, and its size in the two fields.

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "MainWindow.h"
#include "PictureBrowser.h"
#include "PictureChooser.h"
#include "PictureFormat.h"
#include "PreviewPane.h"

void MainWindow::OnImageSelected(wxCommandEvent&) {
    m_currentId = m_imageCombo->ChosenId();
    m_browser->Follow(m_imageCombo->GetSelection());
    DrawPreview(m_currentId);
}

void MainWindow::OnBrowserSelected(wxCommandEvent& event) {
    const int item = event.GetInt();
    if (item < 0 || static_cast<unsigned>(item) >= m_imageCombo->GetCount()) {
        return;
    }
    // The choice goes through the box, as if it had been made there.
    m_imageCombo->Choose(item);
}

// The preview pane paints the kept picture itself. Rebuilding it from here would never settle on
// GTK3: refreshing the pane repaints the frame too, which would rebuild it again.
void MainWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
}

void MainWindow::DrawPreview(uint32_t id) {
    const tessel::ImageRecord* record = m_document.Picture(id);
    // Only the pictures the program can edit are checked to lie wholly inside the firmware, so
    // any other format is shown like a missing picture.
    if (record == nullptr || !tessel::IsEditablePicture(*record, m_formats)) {
        record = nullptr;
    }
    ShowPreviewSize(record ? record->width : 0, record ? record->height : 0);
    m_preview->ShowPicture(record);
    m_editMenu->Enable(ID_REVERT_PICTURE, record != nullptr && m_document.PictureChanged(id));
    ShowPictureStatus();
}

void MainWindow::ShowPreviewSize(uint32_t width, uint32_t height) {
    m_widthText->SetValue(wxString::Format("%u", width));
    m_heightText->SetValue(wxString::Format("%u", height));
}
