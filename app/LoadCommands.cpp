// File, Load PNG and File, Load All PNGs.

#include <optional>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureName.h"
#include "PngImport.h"

namespace {

constexpr const char* kPicturePngPattern = "pic*.png";

// The picture ID that a listed file's name addresses, or nothing for a name without one.
std::optional<uint32_t> PictureIdOfFile(const wxString& path) {
    wxString stem;
    wxFileName::SplitPath(path, nullptr, &stem, nullptr);
    return tessel::PictureIdFromName(std::string(stem.utf8_str()));
}

}  // namespace

bool MainWindow::FirmwareHeld() const {
    if (!m_firmware) {
        ShowOops(texts::kNoFirmwareToLoadInto);
        return false;
    }
    return true;
}

bool MainWindow::ImportPng(const wxString& path, uint32_t id) {
    if (!FirmwareHeld()) {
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
    if (!FirmwareHeld()) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kLoadPngMessage, texts::kLoadPngDefaultName, texts::kPngWildcard,
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    if (ImportPng(path, m_currentId)) {
        MarkModified();
    }
}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld()) {
        return;
    }
    const wxString folder =
        m_pathQuestions.chooseFolder(texts::kLoadAllPngsMessage, wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    wxString file = wxFindFirstFile(folder + wxFILE_SEP_PATH + kPicturePngPattern, wxFILE);
    if (file.empty()) {
        ShowOops(texts::kCouldntFindPngs);
        return;
    }
    bool replacedAny = false;
    for (; !file.empty(); file = wxFindNextFile()) {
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
