// The Edit menu: every change to the firmware can be taken back and made again, the picture on
// show put back as last opened or saved, or handed to another program whose saves come back.

#include <memory>
#include <string>

#include <wx/config.h>
#include <wx/menu.h>

#include "ExternalEditor.h"
#include "MainWindow.h"
#include "Messages.h"
#include "PictureBrowser.h"
#include "PictureChooser.h"
#include "PictureWords.h"
#include "PngReader.h"

namespace {

// Whether the file decodes to the last pixel, before the import judges what it holds. A size
// that is not the picture's is final once the header is written, and the import refuses it in
// its own words, so such a file is not decoded here.
tessel::Result ReadsAsWholePng(const std::string& path, const tessel::ImageRecord* picture) {
    tessel::PngReader reader;
    tessel::Result step = reader.Open(path);
    tessel::PngHeader header;
    if (step.ok) {
        step = reader.ReadHeader(header);
    }
    if (!step.ok || picture == nullptr || header.width != picture->width ||
        header.height != picture->height) {
        return step;
    }
    tessel::ArgbPixels pixels;
    return reader.DecodeArgb(pixels);
}

}  // namespace

void MainWindow::OnUndo(wxCommandEvent&) {
    const wxString step = m_document.History().GetCurrentCommand()
                              ? m_document.History().GetCurrentCommand()->GetName()
                              : wxString();
    if (m_document.History().Undo()) {
        ShowDocumentState();
        Report("Undid " + step);
    }
}

void MainWindow::OnRedo(wxCommandEvent&) {
    if (m_document.History().Redo()) {
        ShowDocumentState();
        Report("Redid " + m_document.History().GetCurrentCommand()->GetName());
    }
}

void MainWindow::OnRevertPicture(wxCommandEvent&) {
    const uint32_t id = m_pictures.IdOnShow();
    if (m_document.RevertPicture(id)) {
        ShowDocumentState();
        Report(wxString::Format("Reverted picture %u", id));
    }
}

void MainWindow::ShowDocumentState() {
    SetTitle(m_document.Title());
    m_browser->PicturesChanged();
    m_pictures.PicturesChanged();
}

void MainWindow::OnEditExternally(wxCommandEvent&) {
    if (m_pictures.PictureOnShow() == nullptr) {
        return;
    }
    const uint32_t id = m_pictures.IdOnShow();
    // One edit at a time: the folder of the last goes before another is made.
    m_externalEditor.reset();
    auto editor = std::make_unique<ExternalEditor>(
        id, m_runner, [this] { LoadExternalEdit(); },
        [this, id] {
            Report(wxString::Format("The external editor's picture %u loads once the run has ended",
                                    id));
        });
    const tessel::Result started =
        editor->Start(*m_document.Firmware(), m_pictures.Formats(),
                      wxConfigBase::Get()->Read(kEditorCommandKey, wxString()));
    if (!started.ok) {
        ShowFailure(started);
        return;
    }
    m_externalEditor = std::move(editor);
    Report(wxString::Format("Editing picture %u in the external editor", id));
}

void MainWindow::LoadExternalEdit() {
    const uint32_t id = m_externalEditor->Id();
    const wxString path = m_externalEditor->Path();
    const std::string name(path.utf8_str());
    // Until the editor has written all of it, the file is cut short or missing; a later save
    // brings the rest, so this is no failure worth a dialog.
    const tessel::Result readable = ReadsAsWholePng(name, m_document.Picture(id));
    if (!readable.ok) {
        Report(wxString::FromUTF8(readable.message));
        return;
    }
    PictureEdit edit;
    const tessel::ImportResult result =
        m_document.ImportPng(path, id, m_pictures.Formats(), edit, m_dither);
    if (!result.ok) {
        Report(wxString::FromUTF8(result.message));
        const bool wrongSize = result.message == tessel::messages::NotTheRightSize(name);
        if (!wrongSize || m_externalEditor->FirstWrongSize()) {
            ShowFailure(result);
        }
        return;
    }
    const tessel::ImageRecord* picture = m_document.Picture(id);
    if (picture != nullptr && tessel::PictureShowsWords(*picture, edit.replaced.back().second)) {
        Report(wxString::Format("The external editor's picture %u is unchanged", id));
        return;
    }
    m_document.Commit(std::move(edit), texts::kEditExternallyCommand);
    ShowDocumentState();
    Report(wxString::Format("Loaded the external editor's picture %u", id));
    ReportAlphaIgnored(result, path, id);
}
