// File, Open: choosing a firmware, loading it, and listing its pictures.

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "app/ExternalEditor.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PreviewPane.h"
#include "app/StatusText.h"
#include "model/PartitionSummary.h"

namespace {

// A line for each partition that reaches past the end of the file, saying by how much; empty
// when every partition fits.
wxString PartitionsPastTheEnd(const tessel::FirmwareImage& firmware) {
    wxString lines;
    for (const tessel::PartitionSummary& partition : tessel::SummarizePartitions(firmware)) {
        if (!partition.RangeFits()) {
            lines += wxString::Format("\nPartition %u (%s) reaches %s past the end of the file.",
                                      partition.index,
                                      wxString::FromUTF8(tessel::PartitionTypeText(partition.type)),
                                      ByteCount(partition.bytesPastTheEnd));
        }
    }
    return lines;
}

}  // namespace

bool MainWindow::ReadyToOpenAnother() {
    if (!m_document.IsModified()) {
        return true;
    }
    const int answer =
        AskToSaveChanges(texts::kSaveBeforeOpeningCaption, texts::kOpenWithoutSaving);
    if (answer == wxID_YES) {
        return SaveFirmware();
    }
    return answer == wxID_NO;
}

void MainWindow::OnOpen(wxCommandEvent&) {
    if (!ReadyToOpenAnother()) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kOpenFirmwareMessage, wxEmptyString, texts::kOpenFirmwareDefaultName,
        texts::kAnyFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    OpenFirmware(path);
}

void MainWindow::OpenFirmware(const wxString& path) {
    // The held firmware, its path and any unsaved changes stay until the new file has loaded:
    // a file that cannot be read or is rejected costs nothing.
    const tessel::Expected<void> loaded = m_document.Open(path);
    if (!loaded) {
        ShowFirmwareRefused(loaded.error(), path);
        return;
    }
    // The picture it was editing belongs to the firmware just replaced.
    m_externalEditor.reset();
    AddRecentFile(path);
    m_preview->StartAtActualSize();
    m_preview->SetHint(wxString());
    SetTitle(m_document.Title());
    m_pictures.ListAfresh();
    // Ready for typing an ID or stepping with the arrow keys.
    m_imageCombo->SetFocus();
    const wxString opened =
        "Opened " + wxFileName(path).GetFullName() + ", " + PictureCount(m_pictures.Count());
    // It opens as far as it goes, as any firmware does; the user is told what it lacks.
    const wxString pastTheEnd = PartitionsPastTheEnd(*m_document.Firmware());
    if (pastTheEnd.empty()) {
        Report(opened);
        return;
    }
    Report(opened + texts::kShorterThanPartitionsStatus);
    ShowOops(path + texts::kShorterThanPartitions, wxString(texts::kLikelyTruncated) + pastTheEnd);
}

void MainWindow::OnOpenRecent(wxCommandEvent& event) {
    const wxString path = m_fileHistory->GetHistoryFile(event.GetId() - wxID_FILE1);
    if (path.empty() || !ReadyToOpenAnother()) {
        return;
    }
    OpenFirmware(path);
}
