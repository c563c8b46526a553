// The Edit menu: every change to the firmware can be taken back and made again, the picture on
// show put back as last opened or saved, or handed to another program whose saves come back.

#include <memory>
#include <string>

#include <wx/config.h>
#include <wx/menu.h>

#include "app/ExternalEditor.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "model/PictureWords.h"
#include "png/PngReader.h"

namespace {

// Whether the file decodes to the last pixel, before the import judges what it holds. A size
// that is not the picture's is final once the header is written, and the import refuses it in
// its own words, so such a file is not decoded here.
tessel::Expected<void> ReadsAsWholePng(const std::string& path,
                                       const tessel::ImageRecord* picture) {
    tessel::PngReader reader;
    const tessel::Expected<tessel::PngHeader> header =
        reader.Open(path).and_then([&reader] { return reader.ReadHeader(); });
    if (!header) {
        return tessel::Failure(header.error());
    }
    if (picture == nullptr || header->width != picture->width ||
        header->height != picture->height) {
        return {};
    }
    return reader.DecodeArgb().map([](const tessel::ArgbPixels&) {});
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
    const WindowResult started =
        editor->Start(*m_document.Firmware(), m_pictures.Formats(),
                      wxConfigBase::Get()->Read(kEditorCommandKey, wxString()));
    if (!started) {
        ShowFailure(started.error());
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
    const tessel::Expected<void> readable = ReadsAsWholePng(name, m_document.Picture(id));
    if (!readable) {
        Report(MessageOf(readable.error()));
        return;
    }
    PictureEdit edit;
    const tessel::Expected<tessel::Imported> result =
        m_document.ImportPng(path, id, m_pictures.Formats(), edit, m_dither);
    if (!result) {
        Report(MessageOf(result.error()));
        const bool wrongSize = result.error().code == tessel::ErrorCode::kWrongSize;
        if (!wrongSize || m_externalEditor->FirstWrongSize()) {
            ShowFailure(result.error());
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
    ReportAlphaIgnored(*result, path, id);
}
