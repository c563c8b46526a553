#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <wx/string.h>

#include "app/FirmwareDocument.h"
#include "model/FirmwareImage.h"
#include "model/ImageRecord.h"
#include "pixels/PictureFormat.h"

// What a view of the picture list redraws when the list tells it to.
class PictureListView {
public:
    virtual ~PictureListView() = default;
    // Other IDs are listed (a firmware opened, another formats choice); the row on show may have
    // moved too.
    virtual void PicturesListed() = 0;
    // Another row is on show, or the one on show was drawn anew.
    virtual void PictureShown() = 0;
};

// The pictures a user can choose: the IDs listed under the formats chosen, in the firmware's
// table order, and the row on show. The Image ID box, the browser, the preview and the status bar
// are views of it; each draws what the list holds and none keeps a copy of its own. It also knows
// which pictures are marked: those that differ from another firmware while one is compared, else
// those changed since the file was last opened or saved; and it can list only those.
class PictureList : public DocumentObserver {
public:
    explicit PictureList(const FirmwareDocument& document) : m_document(document) {}

    // Views are told in the order they were added; they live as long as the list.
    void AddView(PictureListView& view) { m_views.push_back(&view); }

    // The document's messages: a firmware opened is listed afresh; changed words and a save
    // change the marks.
    void FirmwareOpened() override { ListAfresh(); }
    void WordsChanged() override { PicturesChanged(); }
    void SavedStateChanged() override { PicturesChanged(); }

    // Lists the held firmware's pictures afresh, the first one on show.
    void ListAfresh();
    // Lists the pictures of `formats`; the picture on show stays while it is still listed.
    void ChooseFormats(tessel::PictureFormats formats);
    tessel::PictureFormats Formats() const { return m_formats; }

    // Marks the pictures that differ from `other`, opened from `path`, in place of those changed
    // since the last open or save.
    void CompareWith(std::unique_ptr<tessel::FirmwareImage> other, const wxString& path);
    void StopComparing();
    bool Comparing() const { return m_compared != nullptr; }
    const wxString& ComparedPath() const { return m_comparedPath; }
    // While on, only the marked pictures are listed.
    void ListMarkedOnly(bool only);
    bool ListsMarkedOnly() const { return m_markedOnly; }
    bool IsMarked(uint32_t id) const;
    // How many pictures listed under the formats chosen are marked, each ID once.
    size_t MarkedCount() const;
    // Those pictures' IDs, each once, in table order.
    std::vector<uint32_t> MarkedIds() const;
    // After the firmware's pictures changed: the marks are taken again, and while only marked
    // pictures are listed, the list too.
    void PicturesChanged();

    // Shows row `row`; a row outside the list changes nothing.
    void ShowRow(size_t row);
    // The views draw the picture on show again, as after its words changed.
    void Redraw();

    size_t Count() const { return m_ids.size(); }
    uint32_t IdAt(size_t row) const { return m_ids[row]; }
    std::optional<size_t> RowOnShow() const { return m_row; }
    bool HasPictureOnShow() const { return m_row.has_value(); }
    // The ID on show, or 0 while none is.
    uint32_t IdOnShow() const { return m_row ? m_ids[*m_row] : 0; }
    // The picture on show when it is one the program can show and replace, else null.
    const tessel::ImageRecord* PictureOnShow() const;
    // The compared firmware's picture of the ID on show, when it has one the program can show;
    // else, and while nothing is compared, null.
    const tessel::ImageRecord* ComparedPictureOnShow() const;

    // The first row listing `id`.
    std::optional<size_t> RowOf(uint32_t id) const;
    // The row that typing `digits` picks: that ID when it is listed, else the first ID whose
    // decimal text begins with them.
    std::optional<size_t> RowTyped(const wxString& digits) const;

private:
    void Tell(void (PictureListView::*what)());
    // Lists afresh under the choices; the row on show stays while its picture is still listed.
    void Relist(bool keepRowOnShow);
    void TakeMarks();

    const FirmwareDocument& m_document;
    tessel::PictureFormats m_formats = tessel::PictureFormats::kArgb4444Only;
    std::vector<uint32_t> m_ids;
    std::optional<size_t> m_row;
    std::vector<PictureListView*> m_views;
    std::unique_ptr<tessel::FirmwareImage> m_compared;
    wxString m_comparedPath;
    // While comparing: the IDs whose pictures differ from the compared firmware's.
    std::unordered_set<uint32_t> m_differing;
    bool m_markedOnly = false;
};

// An ID as the window writes it: unsigned decimal.
wxString IdText(uint32_t id);
