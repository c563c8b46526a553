// File, Load PNG and File, Load All PNGs.

#include <optional>
#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureName.h"
#include "PngImport.h"

namespace {

// The picture ID that a file's name addresses, or nothing for a name without one. A folder's
// listing holds only picture file names; dropped files may have any name.
std::optional<uint32_t> PictureIdOfFile(const wxString& path) {
    const wxFileName file(path);
    if (!tessel::IsPictureFileName(std::string(file.GetFullName().utf8_str()))) {
        return std::nullopt;
    }
    return tessel::PictureIdFromName(std::string(file.GetName().utf8_str()));
}

}  // namespace

bool MainWindow::FirmwareHeld(const char* refusal) const {
    if (!m_firmware) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

bool MainWindow::ImportPng(const wxString& path, uint32_t id) {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return false;
    }
    const tessel::PngResult result =
        tessel::ImportPng(*m_firmware, std::string(path.utf8_str()), id);
    if (!result.ok) {
        ShowOops(wxString::FromUTF8(result.message));
    }
    return result.ok;
}

void MainWindow::MarkModified() {
    m_modified = true;
    SetTitle(TitleFor(true));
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
    std::vector<wxString> files;
    for (wxString file =
             wxFindFirstFile(folder + wxFILE_SEP_PATH + tessel::kPictureFilePattern, wxFILE);
         !file.empty(); file = wxFindNextFile()) {
        files.push_back(file);
    }
    if (files.empty()) {
        ShowOops(texts::kCouldntFindPngs);
        return;
    }
    LoadPngRun(files);
}

void MainWindow::LoadPngRun(const std::vector<wxString>& paths) {
    bool replacedAny = false;
    for (const wxString& file : paths) {
        const std::optional<uint32_t> id = PictureIdOfFile(file);
        if (!id) {
            continue;
        }
        if (!ImportPng(file, *id)) {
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
