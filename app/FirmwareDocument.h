#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "model/FirmwareImage.h"
#include "model/PictureWords.h"
#include "pixels/PictureFormat.h"
#include "png/PngFilesImport.h"
#include "png/PngImport.h"
#include "theme/SheetImport.h"
#include "theme/ThemeApplying.h"

#include "app/History.h"
#include "app/StateChange.h"

// The pictures one command replaced, each with the words it had before: all that undoing the
// command needs, so the history costs memory in proportion to what changed.
struct PictureEdit {
    std::vector<std::pair<uint32_t, tessel::PictureWords>> replaced;
    bool empty() const { return replaced.empty(); }
};

class wxMenu;

// The open firmware as the window edits it: the model, the file it belongs to, the pictures that
// differ from that file, and the history of its changes. The window's state holds one and is told
// of each change (kFirmwareOpened, kWordsChanged, kSavedChanged); nothing else owns these.
class FirmwareDocument {
public:
    explicit FirmwareDocument(ChangeHook tellOwner);
    FirmwareDocument(const FirmwareDocument&) = delete;
    FirmwareDocument& operator=(const FirmwareDocument&) = delete;

    // Loads the firmware at `path` in place of the one held, with a fresh history. For a file
    // that cannot be read or is rejected it gives the core's error, and the held firmware, its
    // path, its changes and its history stay.
    tessel::Expected<void> Open(const wxString& path);

    // Writes the firmware to Path() through the safe save. Without a firmware nothing is written
    // and the file named by the path stays as it is.
    tessel::Expected<void> Save();

    // Replaces picture `id`, of one of `formats`, from the PNG at `path`, as the window's load
    // commands do: every file dithered, unchanged pixels included. `dither` is the colour
    // conversion; with a `fit` way a PNG of another size is scaled to the picture (Load PNG to
    // Fit), without one it is refused and the error gives the two sizes. On success the replaced
    // words join `edit`.
    tessel::Expected<tessel::Imported> ImportPng(
        const wxString& path, uint32_t id, tessel::PictureFormats formats, PictureEdit& edit,
        tessel::DitherMode dither = tessel::DitherMode::kClassic,
        std::optional<tessel::FitWay> fit = std::nullopt);
    // Load All PNGs over `files`: each into the picture its name addresses, in order, stopping at
    // the first file refused or when `progress` cancels; the files are decoded ahead on other
    // threads. The pictures replaced join `edit`, once each, with their words before the run.
    // `dither` and `fit` as for ImportPng. The outcomes' indices are those in `files`.
    tessel::FilesRun ImportPngRun(const std::vector<tessel::PicturePng>& files,
                                  tessel::PictureFormats formats,
                                  const tessel::ProgressCallback& progress, PictureEdit& edit,
                                  tessel::DitherMode dither = tessel::DitherMode::kClassic,
                                  std::optional<tessel::FitWay> fit = std::nullopt,
                                  tessel::RefusedFiles refused = tessel::RefusedFiles::kStop);
    // Apply Theme once the user has seen where `placements` put the pictures of `theme`: each
    // placed picture written into every picture it goes to, as tessel::ApplyTheme does under
    // `options`. A run that fails or is cancelled changes nothing; else the pictures replaced join
    // `edit` with their words before it.
    tessel::FilesRun ApplyTheme(const tessel::ThemeFile& theme,
                                const std::vector<tessel::ThemePlacement>& placements,
                                const tessel::ImportOptions& options,
                                const tessel::ProgressCallback& progress, PictureEdit& edit);
    // Load Sheet: the cells of the sheet at `path` that differ from their pictures written into
    // them, as tessel::ImportSheet does under `options`, which also says why a sheet is refused;
    // a refused or cancelled sheet changes nothing. The pictures replaced join `edit` with their
    // words before it.
    tessel::Expected<tessel::ImportedSheet> ImportSheet(const wxString& path,
                                                        const tessel::ImportOptions& options,
                                                        const tessel::ProgressCallback& progress,
                                                        PictureEdit& edit);
    // The firmware as last opened or saved: a copy of the one held, with the words each picture
    // changed since had then. What a theme of the changes is made against.
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> SavedFirmware() const;

    // Makes `edit`, already applied, one step of the history named `name`. An edit after which
    // every picture shows the words it had before (the same PNG loaded again) is no step: false
    // then, and for an empty edit.
    bool Commit(PictureEdit edit, const wxString& name);
    // Puts picture `id` back to its words as last opened or saved, as one step of the history.
    // False when it shows them already.
    bool RevertPicture(uint32_t id);

    // The history of changes, each step undone and redone whole.
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // The name of the step Undo would take back, which after a Redo is the step redone.
    wxString StepToUndo() const;
    bool Undo();
    bool Redo();
    // Keeps the labels of `editMenu`'s Undo and Redo naming the steps they would take.
    void ShowHistoryIn(wxMenu& editMenu);

    // Save As: where the next Save writes, kept also when that save fails. The firmware belongs
    // to its old file until the save there has succeeded, and the title says so.
    void SetPath(const wxString& path) { m_path = path; }

    bool HasFirmware() const { return m_firmware != nullptr; }
    const tessel::FirmwareImage* Firmware() const { return m_firmware.get(); }
    const wxString& Path() const { return m_path; }
    // Whether the firmware differs from the file as last opened or saved.
    bool IsModified() const { return !m_modified.empty(); }
    bool PictureChanged(uint32_t id) const;
    // How many pictures differ from the file as last opened or saved.
    size_t ChangedPictureCount() const { return m_modified.size(); }
    // The picture mapped to `id`, or null, also while no firmware is held.
    const tessel::ImageRecord* Picture(uint32_t id) const;

    // "path - Tessel v2.0", with the unsaved mark after the path while modified.
    wxString Title() const;

private:
    friend class PictureEditCommand;

    // The words of a picture that a run over many pictures may replace, kept before it starts.
    struct WordsBefore {
        uint32_t id;
        tessel::ImageRecord* record;
        tessel::PictureWords words;
    };
    // Keeps the words of `record`, shown as picture `id`, unless those of its record are kept.
    static void KeepWordsBefore(std::vector<WordsBefore>& kept, uint32_t id,
                                tessel::ImageRecord* record);
    // After the run: the pictures of `kept` whose words start at one of `replaced` join `edit`,
    // and whoever follows the document is told.
    void JoinEdit(std::vector<WordsBefore>& kept, const std::set<const uint8_t*>& replaced,
                  PictureEdit& edit);

    tessel::ImageRecord* EditablePicture(uint32_t id);
    // Whether every picture of `edit` shows the words it had before the edit: those kept first
    // for it, since the edit may have replaced it more than once.
    bool KeptTheirWords(const PictureEdit& edit) const;
    // Keeps the words a picture had at the last open or save, before its first change since.
    void RememberSavedWords(const tessel::ImageRecord& record);
    // After words of `record` changed: whether it now differs from the saved file.
    void Recheck(const tessel::ImageRecord& record);
    void Tell(StateChanges changes) const;

    std::unique_ptr<tessel::FirmwareImage> m_firmware;
    wxString m_path;
    // The pictures whose words differ from the file as last opened or saved, keyed by where their
    // words start, so that two IDs of one record count once. The firmware is modified while any
    // does: the flag is this set's emptiness, never stored beside it.
    std::set<const uint8_t*> m_modified;
    // The words of each picture changed since the last open or save as they were then, kept from
    // its first change on, keyed as `m_modified`.
    std::map<const uint8_t*, tessel::PictureWords> m_savedWords;
    History m_history;
    ChangeHook m_tellOwner;
};
