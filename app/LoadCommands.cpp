// File, Load PNG and File, Load All PNGs.

#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureFolder.h"

bool MainWindow::FirmwareHeld(const char* refusal) const {
    if (!m_document.HasFirmware()) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

bool MainWindow::ImportPng(const wxString& path, uint32_t id) {
    const tessel::Result result = m_document.ImportPng(path, id);
    if (!result.ok) {
        ShowFailure(result);
    }
    return result.ok;
}

void MainWindow::MarkModified() {
    m_document.MarkModified();
    SetTitle(m_document.Title());
    DrawPreview(m_currentId);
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
    if (ImportPng(path, m_currentId)) {
        MarkModified();
    }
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
    bool replacedAny = false;
    for (const tessel::PicturePng& file : files) {
        if (!file.id) {
            continue;
        }
        if (!ImportPng(wxString(file.path.c_str(), wxConvFile), *file.id)) {
            // The pictures replaced before this file have changed in memory: without the mark,
            // closing would drop them without asking.
            if (replacedAny) {
                MarkModified();
            }
            return;
        }
        replacedAny = true;
    }
    MarkModified();
}
