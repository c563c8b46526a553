/*
 * Keeps one firmware in memory, edits its pictures in place and tracks how they differ from the
 * file. An import writes into the picture at once and adds the words it replaced to the caller's
 * PictureEdit; Commit later turns that edit into one history step. m_savedWords holds the words as
 * last opened or saved of pictures touched since, and m_modified marks those that differ from them
 * now. Both are keyed by the address of the pixels, so records that share pixels share one entry.
 * Changes reach the owner through Tell.
 */
#include "app/FirmwareDocument.h"

#include <wx/translation.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "app/CorePath.h"
#include "app/Messages.h"
#include "model/FileBytes.h"
#include "model/FirmwareLoading.h"
#include "model/SafeSave.h"
#include "pixels/PictureFormat.h"
#include "png/PngImport.h"

// One step of the history. It holds, for each picture it replaced, the words of the other
// state: swapping them with the picture's undoes the step, and swapping again redoes it.
class PictureEditCommand : public wxCommand {
public:
    PictureEditCommand(FirmwareDocument& document, PictureEdit edit, const wxString& name)
        : wxCommand(true, name), m_document(document), m_edit(std::move(edit)) {}

    // Pictures replaced more than once in one step are swapped in order going forward and in
    // reverse order going back, so each swap meets the words it left.
    bool Do() override {
        // Runs for a redo and when RevertPicture submits its step; Commit stores a step without
        // running it, as its pictures already show the new words.
        for (auto& [id, words] : m_edit.replaced) {
            Swap(id, words);
        }
        m_document.Tell(kWordsChanged);
        return true;
    }
    bool Undo() override {
        // Say a picture went from A to B to C in one step, so the entries hold A and B. Going
        // back, the second swap entry restores B and keeps C, then the first restores A and keeps
        // B. Forward order would leave the picture at B.
        for (auto it = m_edit.replaced.rbegin(); it != m_edit.replaced.rend(); ++it) {
            Swap(it->first, it->second);
        }
        m_document.Tell(kWordsChanged);
        return true;
    }

private:
    void Swap(uint32_t id, tessel::PictureWords& words) {
        tessel::ImageRecord* record = m_document.EditablePicture(id);
        // Unchanged since the last save until now: what it shows is what the file holds.
        m_document.RememberSavedWords(*record);
        tessel::SwapPictureWords(*record, words);
        m_document.Recheck(*record);
    }

    FirmwareDocument& m_document;
    PictureEdit m_edit;
};

FirmwareDocument::FirmwareDocument(ChangeHook tellOwner) : m_tellOwner(std::move(tellOwner)) {}

tessel::Expected<void> FirmwareDocument::Open(const wxString& path) {
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> loaded =
        tessel::LoadFirmwareFile(CorePath(path));
    // A failed load returns before any member is touched, so the firmware held until now stays
    // open with its history and its unsaved changes.
    if (!loaded) {
        return tessel::Failure(loaded.error());
    }
    m_firmware = std::move(*loaded);
    m_path = path;
    // The keys of both containers point into the bytes of the firmware just replaced, and the
    // history's steps name its pictures, so none of them may outlive it.
    m_modified.clear();
    m_savedWords.clear();
    m_history.ClearCommands();
    m_history.SetMenuStrings();
    Tell(kFirmwareOpened);
    return {};
}

tessel::Expected<void> FirmwareDocument::Save() {
    if (!m_firmware) {
        return tessel::Failure(tessel::ErrorCode::kFirmwareNotSaved, CorePath(m_path),
                               std::string(_("no firmware is open").utf8_str()));
    }
    tessel::Expected<void> saved = tessel::SaveFirmwareToPath(*m_firmware, CorePath(m_path));
    if (saved) {
        // What is on disk now is what the pictures show; the history stays, and stepping back
        // through it makes the firmware differ from the file again.
        m_modified.clear();
        // With the saved words gone, the next change records a new baseline. Say a picture was
        // changed from A to B and saved: an undo first remembers B as saved, then swaps A in, and
        // the picture counts as modified.
        m_savedWords.clear();
        Tell(kSavedChanged);
    }
    return saved;
}

tessel::Expected<tessel::Imported> FirmwareDocument::ImportPng(const wxString& path, uint32_t id,
                                                               tessel::PictureFormats formats,
                                                               PictureEdit& edit,
                                                               tessel::DitherMode dither,
                                                               std::optional<tessel::FitWay> fit) {
    // The window asks for a firmware before it loads anything; without one, no picture exists.
    if (!m_firmware) {
        tessel::Error refused(tessel::ErrorCode::kNoSuchPicture, std::string(path.utf8_str()));
        refused.picture = id;
        return tessel::Failure(std::move(refused));
    }
    const tessel::PictureTarget target = tessel::ResolvePicture(*m_firmware, id, formats);
    // The words before the import; kept only if it replaces them.
    tessel::PictureWords before;
    // The import overwrites the pixels in place, so the old words have to be copied beforehand. A
    // target that is not ok has nothing to copy, and ImportPng reports the refusal.
    if (target.ok()) {
        before = tessel::CopyPictureWords(*target.record);
    }
    tessel::Expected<tessel::Imported> result = tessel::ImportPng(
        target, std::string(path.utf8_str()), tessel::ImportOptions{false, formats, dither, fit});
    // On failure neither the edit nor the saved words gain an entry, so a refused file leaves no
    // trace in the history.
    if (result) {
        // A copy: the words as saved, when this is the picture's first change since.
        m_savedWords.try_emplace(target.record->pixels, before);
        // Moved from last, after the saved words took their copy. Importing twice into one picture
        // under the same edit adds two entries, the older words first, which is the order Undo and
        // KeptTheirWords count on.
        edit.replaced.emplace_back(id, std::move(before));
        Recheck(*target.record);
        Tell(kWordsChanged);
    }
    return result;
}

tessel::FilesRun FirmwareDocument::ImportPngRun(const std::vector<tessel::PicturePng>& files,
                                                tessel::PictureFormats formats,
                                                const tessel::ProgressCallback& progress,
                                                PictureEdit& edit, tessel::DitherMode dither,
                                                std::optional<tessel::FitWay> fit,
                                                tessel::RefusedFiles refused) {
    // The window asks for a firmware before it loads anything; without one nothing is loaded.
    if (!m_firmware) {
        return {};
    }
    const std::vector<tessel::TargetedPng> targeted =
        tessel::ResolvePictureFiles(*m_firmware, files, formats);
    // The words of every picture the run may replace, before it; the run then says how many of
    // its files went in, and the pictures of those keep theirs.
    std::vector<WordsBefore> before;
    for (const tessel::TargetedPng& file : targeted) {
        KeepWordsBefore(before, file.target.id, file.target.record);
    }
    // The run may stop partway, at a refused file or a cancel. The files done before that stay
    // loaded, so their pictures are joined to the edit below whatever the result says.
    tessel::FilesRun result = tessel::ImportTargetedPngs(
        targeted, tessel::ImportOptions{false, formats, dither, fit}, progress, refused);
    std::set<const uint8_t*> replaced;
    for (tessel::FileOutcome& file : result.files) {
        if (file.state == tessel::FileState::kDone) {
            // The outcome's index counts within `targeted` here, so this lookup must come before
            // the index is rewritten below to the one the targeted file carries, which is what the
            // caller gets.
            replaced.insert(targeted[file.index].target.record->pixels);
        }
        file.index = targeted[file.index].index;
    }
    JoinEdit(before, replaced, edit);
    return result;
}

tessel::FilesRun FirmwareDocument::ApplyTheme(const tessel::ThemeFile& theme,
                                              const std::vector<tessel::ThemePlacement>& placements,
                                              const tessel::ImportOptions& options,
                                              const tessel::ProgressCallback& progress,
                                              PictureEdit& edit) {
    if (!m_firmware) {
        return {};
    }
    std::vector<WordsBefore> before;
    for (const tessel::ThemePlacement& placement : placements) {
        for (const uint32_t id : placement.match.targetIds) {
            // EditablePicture gives null for an ID that is missing or cannot be edited, and
            // KeepWordsBefore passes over null.
            KeepWordsBefore(before, id, EditablePicture(id));
        }
    }
    tessel::FilesRun result = tessel::ApplyTheme(*m_firmware, theme, placements, options, progress);
    // Then nothing was written.
    if (result.cancelled || result.Failure() != nullptr) {
        return result;
    }
    std::set<const uint8_t*> replaced;
    for (const tessel::FileOutcome& file : result.files) {
        if (file.state == tessel::FileState::kDone && file.id) {
            if (const tessel::ImageRecord* record = m_firmware->GetImage(*file.id)) {
                // Collected by pixels rather than by ID: words are kept once for each set of
                // pixels, perhaps under another ID than the one the outcome names.
                replaced.insert(record->pixels);
            }
        }
    }
    JoinEdit(before, replaced, edit);
    return result;
}

tessel::Expected<tessel::ImportedSheet> FirmwareDocument::ImportSheet(
    const wxString& path, const tessel::ImportOptions& options,
    const tessel::ProgressCallback& progress, PictureEdit& edit) {
    if (!m_firmware) {
        return tessel::Failure(tessel::ErrorCode::kNoSuchPicture, CorePath(path));
    }
    // Only the pictures whose cells differ are copied, once the sheet has been compared whole.
    std::vector<WordsBefore> before;
    // The callback runs inside the import with the pictures about to be replaced, the last moment
    // at which their old words can still be copied.
    tessel::Expected<tessel::ImportedSheet> imported =
        tessel::ImportSheet(*m_firmware, CorePath(path), options, progress,
                            [&before](const std::vector<tessel::PictureTarget>& replacing) {
                                for (const tessel::PictureTarget& target : replacing) {
                                    KeepWordsBefore(before, target.id, target.record);
                                }
                            });
    if (!imported || imported->cancelled) {
        return imported;
    }
    std::set<const uint8_t*> replaced;
    for (const tessel::SheetCellOutcome& cell : imported->cells) {
        if (cell.replaced) {
            replaced.insert(m_firmware->GetImage(cell.id)->pixels);
        }
    }
    JoinEdit(before, replaced, edit);
    return imported;
}

tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> FirmwareDocument::SavedFirmware() const {
    if (!m_firmware) {
        return tessel::Failure(tessel::ErrorCode::kFirmwareUnreadable, CorePath(m_path));
    }
    try {
        // The saved words go into the copy's bytes before it is read, so that it is read as the
        // file was.
        tessel::FileBytes bytes{tessel::AllocateHeldBytes(m_firmware->m_size), m_firmware->m_size};
        // Offsets are measured from the start of the held bytes: pixels 4096 bytes past `held` are
        // found 4096 bytes past the start of the copy.
        const uint8_t* held = m_firmware->m_data.get();
        std::memcpy(bytes.data.get(), held, m_firmware->m_size);
        for (const auto& [id, record] : m_firmware->m_images) {
            const auto saved = m_savedWords.find(record.pixels);
            if (saved == m_savedWords.end()) {
                continue;
            }
            // The record is copied so that its pixels can point into the new bytes; swapping
            // through the original would change the open firmware.
            tessel::ImageRecord copied = record;
            copied.pixels = bytes.data.get() + (record.pixels - held);
            // The swap writes the current words into its argument, so it gets a fresh copy and
            // m_savedWords stays as it was. Should two records share pixels, the second swap then
            // puts the same saved words in again instead of undoing the first.
            tessel::PictureWords words = saved->second;
            tessel::SwapPictureWords(copied, words);
        }
        return tessel::FirmwareImage::Load(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return tessel::Failure(tessel::ErrorCode::kOutOfMemory, CorePath(m_path));
    }
}

bool FirmwareDocument::Commit(PictureEdit edit, const wxString& name) {
    // An edit that replaced nothing, or whose pictures ended up showing what they showed before
    // it, makes no step, so there is no undo that changes nothing.
    if (edit.empty() || KeptTheirWords(edit)) {
        return false;
    }
    // Store adds the step without running it, since the imports have already written the pictures;
    // Submit would call Do and swap the old words back in. The history owns the command from here
    // on.
    m_history.Store(new PictureEditCommand(*this, std::move(edit), name));
    return true;
}

bool FirmwareDocument::RevertPicture(uint32_t id) {
    tessel::ImageRecord* record = EditablePicture(id);
    if (record == nullptr) {
        return false;
    }
    const auto saved = m_savedWords.find(record->pixels);
    // No entry means the picture has not changed since the file was opened or saved; equal words
    // mean it was changed back. Either way there is nothing to revert.
    if (saved == m_savedWords.end() || tessel::PictureShowsWords(*record, saved->second)) {
        return false;
    }
    PictureEdit edit;
    edit.replaced.emplace_back(id, saved->second);
    // Submit runs Do, which swaps the saved words in and leaves the replaced ones in the step, so
    // a revert can itself be undone. The edit took a copy, so the baseline in m_savedWords stays
    // for the recheck that clears the mark.
    return m_history.Submit(
        new PictureEditCommand(*this, std::move(edit), _(texts::kRevertPictureCommand)));
}

wxString FirmwareDocument::StepToUndo() const {
    const wxCommand* step = m_history.GetCurrentCommand();
    return step != nullptr ? step->GetName() : wxString();
}

bool FirmwareDocument::Undo() {
    return m_history.Undo();
}

bool FirmwareDocument::Redo() {
    return m_history.Redo();
}

void FirmwareDocument::ShowHistoryIn(wxMenu& editMenu) {
    m_history.SetEditMenu(&editMenu);
    m_history.SetMenuStrings();
}

void FirmwareDocument::Tell(StateChanges changes) const {
    if (m_tellOwner) {
        m_tellOwner(changes);
    }
}

bool FirmwareDocument::PictureChanged(uint32_t id) const {
    const tessel::ImageRecord* record = Picture(id);
    // Looked up by pixels, so changing one picture also reports as changed any other that shares
    // its pixels.
    return record != nullptr && m_modified.count(record->pixels) != 0;
}

const tessel::ImageRecord* FirmwareDocument::Picture(uint32_t id) const {
    return m_firmware ? m_firmware->GetImage(id) : nullptr;
}

tessel::ImageRecord* FirmwareDocument::EditablePicture(uint32_t id) {
    // Whatever formats the window lists now: a step of the history may concern a picture that
    // was listed when it was taken.
    tessel::ImageRecord* record = m_firmware ? m_firmware->GetImage(id) : nullptr;
    return record != nullptr && tessel::IsEditablePicture(*record, tessel::PictureFormats::kAll)
               ? record
               : nullptr;
}

bool FirmwareDocument::KeptTheirWords(const PictureEdit& edit) const {
    std::set<const uint8_t*> seen;
    for (const auto& [id, words] : edit.replaced) {
        const tessel::ImageRecord* record = Picture(id);
        // The first entry for a set of pixels holds the words from before the whole edit, later
        // ones only states in between. For A to B to A the entries are A and B: A matches what is
        // shown, B is skipped, and the edit counts as no change.
        if (record == nullptr || !seen.insert(record->pixels).second) {
            continue;
        }
        if (!tessel::PictureShowsWords(*record, words)) {
            return false;
        }
    }
    return true;
}

void FirmwareDocument::KeepWordsBefore(std::vector<WordsBefore>& kept, uint32_t id,
                                       tessel::ImageRecord* record) {
    // Only the first record with given pixels is kept: a second entry would hold the same words,
    // and swapping both in one step would be redundant.
    if (record != nullptr &&
        std::none_of(kept.begin(), kept.end(), [record](const WordsBefore& picture) {
            return picture.record->pixels == record->pixels;
        })) {
        kept.push_back({id, record, tessel::CopyPictureWords(*record)});
    }
}

void FirmwareDocument::JoinEdit(std::vector<WordsBefore>& kept,
                                const std::set<const uint8_t*>& replaced, PictureEdit& edit) {
    for (WordsBefore& picture : kept) {
        // Words were kept for every picture the run might replace; those it did not reach or
        // refused are dropped here, so the step holds real replacements.
        if (replaced.count(picture.record->pixels) == 0) {
            continue;
        }
        // Takes effect only if no saved words are held yet: after a change from A to B, a run that
        // loads C finds A there and keeps it, although the words before this run were B. It
        // copies, so it must precede the move below.
        m_savedWords.try_emplace(picture.record->pixels, picture.words);
        edit.replaced.emplace_back(picture.id, std::move(picture.words));
        Recheck(*picture.record);
    }
    // Told once for the whole run, after all pictures are rechecked, so that the owner sees the
    // final marks.
    if (!replaced.empty()) {
        Tell(kWordsChanged);
    }
}

void FirmwareDocument::RememberSavedWords(const tessel::ImageRecord& record) {
    // Must run before the words change, as it takes what the picture shows now for what was saved.
    // The lookup first spares a copy of the words when they are held already.
    if (m_savedWords.find(record.pixels) == m_savedWords.end()) {
        m_savedWords.emplace(record.pixels, tessel::CopyPictureWords(record));
    }
}

void FirmwareDocument::Recheck(const tessel::ImageRecord& record) {
    const auto saved = m_savedWords.find(record.pixels);
    // The mark follows a comparison of words, not a count of edits: an undo, a revert or an import
    // that brings the saved words back clears it.
    if (saved == m_savedWords.end() || tessel::PictureShowsWords(record, saved->second)) {
        m_modified.erase(record.pixels);
    } else {
        m_modified.insert(record.pixels);
    }
}

wxString FirmwareDocument::Title() const {
    return m_path + (IsModified() ? texts::kUnsavedMark : "") + texts::kTitleSuffix;
}
