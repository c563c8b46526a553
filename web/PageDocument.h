#pragma once

// The page's one firmware: what it holds, the pictures it lists, and the history of the changes
// made to it since it was opened. Everything the page does to a firmware goes through here, and
// everything here goes through the core.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FileBytes.h"
#include "model/FirmwareImage.h"
#include "model/PictureWords.h"
#include "pixels/PictureFormat.h"
#include "png/FilesRun.h"
#include "png/PictureFolder.h"
#include "png/PngFilesImport.h"
#include "png/PngImport.h"

namespace tessel::web {

// A picture widened to 8-bit RGBA, as a canvas takes it.
struct PagePicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// A picture the loader mapped (or one laid out as it maps them), as the preview shows it.
PagePicture PictureAsRgba(const ImageRecord& record);

// One step of the history: the pictures it replaced, each with the words it had before, which
// an undo swaps back in (and a redo out again).
struct PageStep {
    std::vector<std::pair<uint32_t, PictureWords>> replaced;
    uint64_t serial = 0;
};

// A run of Load All PNGs, taken a few files at a time so that the page can cancel between them.
struct LoadAllRun {
    std::vector<TargetedPng> files;
    size_t next = 0;
    RefusedFiles refused = RefusedFiles::kStop;
    PageStep step;
    FilesRun outcome;
};

class PageDocument {
public:
    // Opens `bytes` as the firmware `name`; on a refusal the firmware held before is given up,
    // as the window gives it up.
    Expected<void> Open(const std::string& name, FileBytes bytes);
    bool HoldsFirmware() const { return m_firmware != nullptr; }
    const std::string& Name() const { return m_name; }

    void ChooseFormats(PictureFormats formats) { m_formats = formats; }
    PictureFormats Formats() const { return m_formats; }
    std::vector<uint32_t> ListedIds() const;
    // The picture as the preview shows it; nothing for an ID that names no picture to show.
    std::optional<PagePicture> Picture(uint32_t id) const;

    // Load PNG: the PNG `name`, held in memory, into picture `id`, as one step.
    Expected<Imported> LoadPng(uint32_t id, const std::string& name, const uint8_t* data,
                               size_t size);
    // Load All PNGs over `files`, whose paths name files the core can read; the run goes on
    // with Step until it is done.
    void BeginLoadAll(const std::vector<PicturePng>& files, RefusedFiles refused);
    // Takes up to `count` more files of the run. A run stopped at a file it cannot use waits
    // for SkipRefusedFiles or EndLoadAll; a run that is over has its step in the history.
    enum class RunState { kGoingOn, kStoppedAtFile, kOver };
    RunState StepLoadAll(size_t count);
    // The go-on question answered: pass over the file the run stopped at, and every further file
    // it cannot use.
    void SkipRefusedFiles();
    // Stopped or cancelled: what was replaced so far stays, as one step.
    void EndLoadAll(bool cancelled);
    const LoadAllRun& Run() const { return m_run; }
    size_t RunFileCount() const { return m_run.files.size(); }

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The IDs of the pictures the step changed back, or forth.
    std::vector<uint32_t> Undo();
    std::vector<uint32_t> Redo();
    bool IsModified() const;

    // The whole firmware with every partition checksum recomputed, as a save writes it; the
    // firmware counts as saved from then on.
    std::vector<uint8_t> SavedBytes();
    Expected<std::vector<uint8_t>> ExportPng(uint32_t id) const;
    // Every listed picture as pic<ID>.png, in one ZIP file; empty pictures are left out.
    Expected<std::vector<uint8_t>> ExportAllPngs() const;

private:
    void Commit(PageStep step);
    uint64_t TopSerial() const { return m_undo.empty() ? 0 : m_undo.back().serial; }
    std::vector<uint32_t> Swap(PageStep& step);

    std::unique_ptr<FirmwareImage> m_firmware;
    std::string m_name;
    PictureFormats m_formats = PictureFormats::kArgb4444Only;
    std::vector<PageStep> m_undo;
    std::vector<PageStep> m_redo;
    uint64_t m_nextSerial = 1;
    // The serial of the step on top of the history when the firmware was opened or saved.
    uint64_t m_savedSerial = 0;
    LoadAllRun m_run;
};

}  // namespace tessel::web
