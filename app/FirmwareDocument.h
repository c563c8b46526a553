#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "model/FirmwareImage.h"
#include "model/PictureWords.h"
#include "pixels/PictureFormat.h"
#include "png/PngFilesImport.h"
#include "png/PngImport.h"

// The pictures one command replaced, each with the words it had before: all that undoing the
// command needs, so the history costs memory in proportion to what changed.
struct PictureEdit {
    std::vector<std::pair<uint32_t, tessel::PictureWords>> replaced;
    bool empty() const { return replaced.empty(); }
};

class wxMenu;

// A part of the window that shows something of the document, told when that may have changed.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // Another firmware replaced the held one: its pictures, its path and its saved state are new.
    virtual void FirmwareOpened() {}
    // Words of pictures changed, by a load, an undo or redo, or a revert: what they show, which
    // of them differ from the file, and whether the firmware does.
    virtual void WordsChanged() {}
    // The firmware was saved: it no longer differs from its file, which may be another one.
    virtual void SavedStateChanged() {}
    // Save As chose where the next save writes; the firmware belongs to its old file until then.
    virtual void PathChanged() {}
};

// The open firmware as the window edits it: the model, the file it belongs to, whether it differs
// from that file, and the history of its changes. The window holds one; nothing else owns these.
class FirmwareDocument {
public:
    FirmwareDocument();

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
    // Makes `edit`, already applied, one step of the history named `name`; nothing for an empty
    // edit.
    void Commit(PictureEdit edit, const wxString& name);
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

    // Told of every change, in the order added; each must outlive the document or be removed.
    void AddObserver(DocumentObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(DocumentObserver& observer);

    // Save As: where the next Save writes, kept also when that save fails.
    void SetPath(const wxString& path);

    bool HasFirmware() const { return m_firmware != nullptr; }
    const tessel::FirmwareImage* Firmware() const { return m_firmware.get(); }
    const wxString& Path() const { return m_path; }
    // Whether the firmware differs from the file as last opened or saved.
    bool IsModified() const { return m_modified; }
    bool PictureChanged(uint32_t id) const;
    // How many pictures differ from the file as last opened or saved.
    size_t ChangedPictureCount() const { return m_changed.size(); }
    // The picture mapped to `id`, or null, also while no firmware is held.
    const tessel::ImageRecord* Picture(uint32_t id) const;

    // "path - Tessel v2.0", with the unsaved mark after the path while modified.
    wxString Title() const;

private:
    friend class PictureEditCommand;

    tessel::ImageRecord* EditablePicture(uint32_t id);
    // Keeps the words a picture had at the last open or save, before its first change since.
    void RememberSavedWords(const tessel::ImageRecord& record);
    // After words of `record` changed: whether it now differs from the saved file.
    void Recheck(const tessel::ImageRecord& record);
    void Tell(void (DocumentObserver::*what)());

    std::unique_ptr<tessel::FirmwareImage> m_firmware;
    wxString m_path;
    bool m_modified = false;
    // Keyed by where a picture's words start, so that two IDs of one record count once.
    std::map<const uint8_t*, tessel::PictureWords> m_savedWords;
    std::set<const uint8_t*> m_changed;
    wxCommandProcessor m_history;
    std::vector<DocumentObserver*> m_observers;
};
