// The picture on show: choosing it in the Image ID box or the picture browser, drawing it in the
// preview pane, and its size in the two fields.

#include <wx/dcclient.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PreviewPane.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"

void MainWindow::OnPictureChosen(wxCommandEvent& event) {
    if (event.GetInt() >= 0) {
        m_pictures.ShowRow(static_cast<size_t>(event.GetInt()));
    }
}

// The preview pane paints the kept picture itself. Rebuilding it from here would never settle on
// GTK3: refreshing the pane repaints the frame too, which would rebuild it again.
void MainWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
}

void MainWindow::PicturesListed() {
    DrawPreview();
}

void MainWindow::PictureShown() {
    DrawPreview();
}

void MainWindow::DrawPreview() {
    const tessel::ImageRecord* record = m_pictures.PictureOnShow();
    ShowPreviewSize(record ? record->width : 0, record ? record->height : 0);
    m_preview->ShowPicture(record);
    const uint32_t id = m_pictures.IdOnShow();
    const wxString shown =
        record != nullptr
            ? PictureForScreenReader(
                  id, record->width, record->height,
                  m_pictures.IsMarked(id) ? PictureMarkWord(m_pictures.Comparing()) : wxString())
            : _("No picture");
    RenameForScreenReader(*m_preview, shown);
    DescribeToScreenReader(*m_browser, shown);
    DescribeToScreenReader(*m_imageCombo, m_pictures.HasPictureOnShow()
                                              ? wxString::Format("%u", m_pictures.IdOnShow())
                                              : wxString());
    DrawComparedPicture();
    ShowPictureStatus();
}

void MainWindow::DrawComparedPicture() {
    const bool shown = m_settings.ShowCompared() && m_pictures.Comparing();
    if (shown != m_previews->IsSplit()) {
        if (shown) {
            m_comparedPreview->Show();
            m_previews->SplitVertically(m_preview, m_comparedPreview);
        } else {
            m_previews->Unsplit(m_comparedPreview);
        }
    }
    if (!shown) {
        // Nothing of a firmware no longer compared is kept.
        m_comparedPreview->ShowPicture(nullptr);
        return;
    }
    const tessel::ImageRecord* compared = m_pictures.ComparedPictureOnShow();
    m_comparedPreview->SetHint(
        compared == nullptr && m_pictures.HasPictureOnShow()
            ? wxString::Format(_(texts::kComparedHasNoPicture), m_pictures.IdOnShow())
            : wxString());
    m_comparedPreview->ShowPicture(compared);
    RenameForScreenReader(
        *m_comparedPreview,
        compared != nullptr
            ? wxString::Format(
                  _("Compared %s"),
                  PictureForScreenReader(m_pictures.IdOnShow(), compared->width, compared->height))
            : m_comparedPreview->Hint());
    m_comparedPreview->SetToolTip(m_pictures.ComparedPath());
}

void MainWindow::ShowPreviewSize(uint32_t width, uint32_t height) {
    m_widthText->SetValue(wxString::Format("%u", width));
    m_heightText->SetValue(wxString::Format("%u", height));
}
