#include "FirmwareDocument.h"

#include <string>

#include "FirmwareLoading.h"
#include "FrontEndMessages.h"
#include "Messages.h"
#include "PngImport.h"
#include "SafeSave.h"

void FirmwareDocument::Open(const wxString& path) {
    m_firmware = tessel::LoadFirmwareFile(std::string(path.fn_str()));
    m_path = path;
    m_modified = false;
}

tessel::Result FirmwareDocument::Save() {
    if (!m_firmware) {
        return tessel::Result::Failure(tessel::messages::kCouldntSaveFirmware,
                                       "no firmware is open");
    }
    tessel::Result saved = tessel::SaveFirmwareToPath(*m_firmware, std::string(m_path.fn_str()));
    if (saved.ok) {
        m_modified = false;
    }
    return saved;
}

tessel::Result FirmwareDocument::ImportPng(const wxString& path, uint32_t id) {
    if (!m_firmware) {
        return tessel::Result::Failure(texts::kNoFirmwareToLoadInto);
    }
    return tessel::ImportPng(*m_firmware, std::string(path.utf8_str()), id);
}

const tessel::ImageRecord* FirmwareDocument::Picture(uint32_t id) const {
    return m_firmware ? m_firmware->GetImage(id) : nullptr;
}

wxString FirmwareDocument::Title() const {
    return m_path + (m_modified ? texts::kUnsavedMark : "") + texts::kTitleSuffix;
}
