#pragma once

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "FirmwareImage.h"
#include "Result.h"

// The open firmware as the window edits it: the model, the file it belongs to, and whether it
// holds changes that are not on disk. The window holds one; nothing else owns these.
class FirmwareDocument {
public:
    // Loads the firmware at `path` in place of the one held. Throws what the core throws for a
    // file it cannot read or rejects; the held firmware, its path and its changes then stay.
    void Open(const wxString& path);

    // Writes the firmware to Path() through the safe save. Without a firmware nothing is written
    // and the file named by the path stays as it is.
    tessel::Result Save();

    // Replaces picture `id` from the PNG at `path`, as the window's load commands do: every file
    // dithered, unchanged pixels included. Does not mark the document modified.
    tessel::Result ImportPng(const wxString& path, uint32_t id);

    // Save As: where the next Save writes, kept also when that save fails.
    void SetPath(const wxString& path) { m_path = path; }
    void MarkModified() { m_modified = true; }

    bool HasFirmware() const { return m_firmware != nullptr; }
    const tessel::FirmwareImage* Firmware() const { return m_firmware.get(); }
    const wxString& Path() const { return m_path; }
    bool IsModified() const { return m_modified; }
    // The picture mapped to `id`, or null, also while no firmware is held.
    const tessel::ImageRecord* Picture(uint32_t id) const;

    // "path - Tessel v2.0", with the unsaved mark after the path while modified.
    wxString Title() const;

private:
    std::unique_ptr<tessel::FirmwareImage> m_firmware;
    wxString m_path;
    bool m_modified = false;
};
