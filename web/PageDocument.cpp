/*
 * Changes the held firmware in place and keeps the overwritten words, so the history needs no
 * copies of the whole firmware. A load, of one PNG or of a run, copies a picture's words into a
 * PageStep before the import writes over them, and Commit puts that step on the undo stack. Undo
 * and Redo move steps between the two stacks and exchange words through Swap. Whether the firmware
 * is modified is told by step serials, not by comparing bytes.
 */
#include "web/PageDocument.h"

#include <algorithm>
#include <set>
#include <utility>

#include "pixels/PictureDecoding.h"
#include "pixels/PictureListing.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "web/StoredZip.h"

namespace tessel::web {

PagePicture PictureAsRgba(const ImageRecord& record) {
    const DecodedPicture decoded = DecodePicture(record);
    PagePicture picture{decoded.width, decoded.height, {}};
    const size_t pixels = size_t{decoded.width} * decoded.height;
    picture.rgba.resize(pixels * 4);
    // Colour and alpha come in separate arrays: pixel 2 takes rgb[6] to rgb[8] and alpha[2], and
    // fills rgba[8] to rgba[11].
    for (size_t i = 0; i < pixels; ++i) {
        picture.rgba[4 * i] = decoded.rgb[3 * i];
        picture.rgba[4 * i + 1] = decoded.rgb[3 * i + 1];
        picture.rgba[4 * i + 2] = decoded.rgb[3 * i + 2];
        picture.rgba[4 * i + 3] = decoded.alpha[i];
    }
    return picture;
}

// The run is cleared along with the history, since its targets point at records of the old
// firmware. The chosen formats stay. An empty history has serial 0, so the new firmware starts
// unmodified.
Expected<void> PageDocument::Open(const std::string& name, FileBytes bytes) {
    m_firmware.reset();
    m_undo.clear();
    m_redo.clear();
    m_savedSerial = 0;
    m_run = {};
    m_name = name;
    Expected<std::unique_ptr<FirmwareImage>> loaded = FirmwareImage::Load(std::move(bytes));
    if (!loaded) {
        return Failure(loaded.error());
    }
    m_firmware = std::move(*loaded);
    return {};
}

std::vector<uint32_t> PageDocument::ListedIds() const {
    return m_firmware ? ListedPictureIds(*m_firmware, m_formats) : std::vector<uint32_t>();
}

std::optional<PagePicture> PageDocument::Picture(uint32_t id) const {
    if (!m_firmware) {
        return std::nullopt;
    }
    const FirmwareImage& firmware = *m_firmware;
    const PictureSource source = ResolvePicture(firmware, id, m_formats);
    if (!source.ok()) {
        return std::nullopt;
    }
    return PictureAsRgba(*source.record);
}

Expected<Imported> PageDocument::LoadPng(uint32_t id, const std::string& name, const uint8_t* data,
                                         size_t size) {
    if (!m_firmware) {
        return Failure(ErrorCode::kNoSuchPicture, name);
    }
    // The step is filled before the import overwrites the picture. If the import fails the step is
    // dropped, and both stacks stay as they were.
    PageStep step;
    if (const PictureTarget target = ResolvePicture(*m_firmware, id, m_formats); target.ok()) {
        step.replaced.emplace_back(id, CopyPictureWords(*target.record));
    }
    ImportOptions options;
    options.formats = m_formats;
    Expected<Imported> imported = ImportPngBytes(*m_firmware, data, size, name, id, options);
    if (imported) {
        Commit(std::move(step));
    }
    return imported;
}

void PageDocument::BeginLoadAll(const std::vector<PicturePng>& files, RefusedFiles refused) {
    m_run = {};
    m_run.refused = refused;
    if (m_firmware) {
        m_run.files = ResolvePictureFiles(*m_firmware, files, m_formats);
    }
}

PageDocument::RunState PageDocument::StepLoadAll(size_t count) {
    // A count of 0 is taken as 1, so a step moves on while files are left. With 10 files, next at
    // 8 and a count of 5, end is 10 and the slice holds files 8 and 9.
    const size_t end = std::min(m_run.files.size(), m_run.next + std::max<size_t>(count, 1));
    std::vector<TargetedPng> slice(m_run.files.begin() + static_cast<std::ptrdiff_t>(m_run.next),
                                   m_run.files.begin() + static_cast<std::ptrdiff_t>(end));
    // The words each picture had before this run first reached it.
    std::set<uint32_t> kept;
    for (const auto& [id, words] : m_run.step.replaced) {
        kept.insert(id);
    }
    // When two files go to one picture, the second insert fails and only the first words are kept;
    // keeping the later ones too would store a half-way state.
    for (const TargetedPng& file : slice) {
        if (file.target.ok() && kept.insert(file.target.id).second) {
            m_run.step.replaced.emplace_back(file.target.id, CopyPictureWords(*file.target.record));
        }
    }
    ImportOptions options;
    options.formats = m_formats;
    FilesRun part = ImportTargetedPngs(slice, options, {}, m_run.refused);
    const size_t first = m_run.next;
    for (FileOutcome& file : part.files) {
        // The import numbers files within the slice: with first at 8, its index 1 is position 9 of
        // the run. Moving next past each reported file lets a stopped run resume after the refused
        // one, without importing the earlier files again.
        const size_t position = first + file.index;
        file.index = m_run.files[position].index;
        m_run.outcome.files.push_back(file);
        m_run.next = position + 1;
    }
    if (part.Failure() != nullptr) {
        return RunState::kStoppedAtFile;
    }
    m_run.next = end;
    if (m_run.next < m_run.files.size()) {
        return RunState::kGoingOn;
    }
    // The last step commits by itself, so EndLoadAll is for a run that stopped or was cancelled;
    // calling it again here would add an empty step to the history.
    EndLoadAll(false);
    return RunState::kOver;
}

// StepLoadAll returns as soon as it has recorded a refusal, so the file in question is the last
// outcome. The new setting holds for the rest of the run.
void PageDocument::SkipRefusedFiles() {
    m_run.refused = RefusedFiles::kSkip;
    if (!m_run.outcome.files.empty() && m_run.outcome.files.back().state == FileState::kFailed) {
        m_run.outcome.files.back().state = FileState::kSkipped;
    }
}

// Only the step is emptied; the file list, position and outcome remain readable through Run.
void PageDocument::EndLoadAll(bool cancelled) {
    m_run.outcome.cancelled = cancelled;
    Commit(std::move(m_run.step));
    m_run.step = {};
}

// Serials are not reused. Save at serial 2, undo, then make another change: it gets 3, so the
// firmware still counts as modified, though the history is as long as it was at the save.
void PageDocument::Commit(PageStep step) {
    step.serial = m_nextSerial++;
    m_undo.push_back(std::move(step));
    m_redo.clear();
}

// The exchange leaves the replaced words in the step, which is why one step serves undo and redo
// in turn. The caller must have checked that a firmware is held.
std::vector<uint32_t> PageDocument::Swap(PageStep& step) {
    std::vector<uint32_t> ids;
    for (auto& [id, words] : step.replaced) {
        if (ImageRecord* record = m_firmware->GetImage(id); record != nullptr) {
            SwapPictureWords(*record, words);
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<uint32_t> PageDocument::Undo() {
    if (m_undo.empty() || !m_firmware) {
        return {};
    }
    PageStep step = std::move(m_undo.back());
    m_undo.pop_back();
    // Taken back in the reverse order of the changes, so that a picture changed twice in one
    // step gets its first words back.
    std::reverse(step.replaced.begin(), step.replaced.end());
    std::vector<uint32_t> ids = Swap(step);
    // Redo needs the forward order again: had a picture gone from A to B to C, the entries would
    // now hold B and C, and B must go in first.
    std::reverse(step.replaced.begin(), step.replaced.end());
    m_redo.push_back(std::move(step));
    return ids;
}

std::vector<uint32_t> PageDocument::Redo() {
    if (m_redo.empty() || !m_firmware) {
        return {};
    }
    PageStep step = std::move(m_redo.back());
    m_redo.pop_back();
    std::vector<uint32_t> ids = Swap(step);
    // Pushed directly, not through Commit, which would clear the remaining redo steps and give a
    // new serial. Redoing the saved step thus makes the firmware unmodified again.
    m_undo.push_back(std::move(step));
    return ids;
}

bool PageDocument::IsModified() const {
    return m_firmware != nullptr && TopSerial() != m_savedSerial;
}

std::vector<uint8_t> PageDocument::SavedBytes() {
    if (!m_firmware) {
        return {};
    }
    // Checksums are written into the held firmware, so this has to come before the copy.
    m_firmware->UpdateChecksums();
    m_savedSerial = TopSerial();
    return std::vector<uint8_t>(m_firmware->m_data.get(),
                                m_firmware->m_data.get() + m_firmware->m_size);
}

Expected<std::vector<uint8_t>> PageDocument::ExportPng(uint32_t id) const {
    if (!m_firmware) {
        return Failure(ErrorCode::kNoSuchPicture);
    }
    const FirmwareImage& firmware = *m_firmware;
    return EncodePicturePng(ResolvePicture(firmware, id, m_formats), PictureFileName(id));
}

Expected<std::vector<uint8_t>> PageDocument::ExportAllPngs() const {
    StoredZip zip;
    std::set<uint32_t> written;
    for (const uint32_t id : ListedIds()) {
        // A repeated ID would put two entries of the same name in the ZIP.
        if (!written.insert(id).second) {
            continue;
        }
        Expected<std::vector<uint8_t>> png = ExportPng(id);
        if (!png) {
            if (png.error().code == ErrorCode::kEmptyPicture) {
                continue;
            }
            // A failure other than an empty picture ends the whole export, and no partial ZIP is
            // returned.
            return Failure(png.error());
        }
        zip.Add(PictureFileName(id), *png);
    }
    return zip.Finish();
}

}  // namespace tessel::web
