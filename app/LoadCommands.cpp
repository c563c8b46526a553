// File, Load PNG and File, Load All PNGs.

#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureFolder.h"
#include "StatusText.h"

namespace {

wxString LoadAllCommandName(size_t replaced) {
    return wxString(texts::kLoadAllPngsCommand) + " (" + PictureCount(replaced) + ")";
}

wxString LoadAllStopDetail(const wxString& path, size_t loaded) {
    return wxString::Format(
        "Loading stopped at %s. %s had been replaced before it; Edit, Undo "
        "takes them back.",
        wxFileName(path).GetFullName(), PictureCount(loaded));
}

}  // namespace

bool MainWindow::FirmwareHeld(const char* refusal) const {
    if (!m_document.HasFirmware()) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

void MainWindow::ReportAlphaIgnored(const tessel::ImportResult& result, const wxString& path,
                                    uint32_t id) {
    if (result.ok && result.alphaIgnored) {
        Report(wxString::FromUTF8(tessel::messages::AlphaNotStored(
            std::string(wxFileName(path).GetFullName().utf8_str()), id)));
    }
}

void MainWindow::OnLoadPng(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kLoadPngMessage, texts::kLoadPngDefaultName, texts::kPngWildcard,
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    LoadPngIntoPictureOnShow(path);
}

void MainWindow::LoadPngIntoPictureOnShow(const wxString& path) {
    PictureEdit edit;
    const tessel::ImportResult result = m_document.ImportPng(path, m_currentId, m_formats, edit);
    if (!result.ok) {
        ShowFailure(result);
        return;
    }
    m_document.Commit(std::move(edit), texts::kLoadPngCommand);
    ShowDocumentState();
    Report(
        wxString::Format("Loaded %s into picture %u", wxFileName(path).GetFullName(), m_currentId));
    ReportAlphaIgnored(result, path, m_currentId);
}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return;
    }
    const wxString folder =
        m_pathQuestions.chooseFolder(texts::kLoadAllPngsMessage, wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    // In name order, as the command line reads a folder: when two files name one picture, the
    // same one wins every time.
    const tessel::PicturePngListing listing = tessel::ListPicturePngs(std::string(folder.fn_str()));
    // A folder that cannot be listed holds no file to load either.
    if (!listing.ok) {
        ShowFailure(tessel::Result::Failure(texts::kCouldntFindPngs, listing.reason));
        return;
    }
    if (listing.files.empty()) {
        ShowOops(texts::kCouldntFindPngs);
        return;
    }
    LoadPngRun(listing.files);
}

void MainWindow::LoadPngRun(const std::vector<tessel::PicturePng>& files) {
    PictureEdit edit;
    size_t loaded = 0;
    for (const tessel::PicturePng& file : files) {
        if (!file.id) {
            continue;
        }
        const wxString path(file.path.c_str(), wxConvFile);
        const tessel::ImportResult result = m_document.ImportPng(path, *file.id, m_formats, edit);
        if (!result.ok) {
            // The pictures replaced before this file stay replaced, as one step that Undo takes
            // back; closing asks about them like about any change.
            const size_t replaced = edit.replaced.size();
            m_document.Commit(std::move(edit), LoadAllCommandName(replaced));
            ShowDocumentState();
            Report(wxString::Format("Stopped at %s after loading %s",
                                    wxFileName(path).GetFullName(), PictureCount(loaded)));
            ShowFailure(result, LoadAllStopDetail(path, loaded));
            return;
        }
        ++loaded;
    }
    const size_t replaced = edit.replaced.size();
    m_document.Commit(std::move(edit), LoadAllCommandName(replaced));
    ShowDocumentState();
    Report("Loaded " + PictureCount(loaded));
}
