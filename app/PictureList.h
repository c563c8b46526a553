#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <wx/string.h>

#include "app/FirmwareDocument.h"
#include "app/StateChange.h"
#include "model/FirmwareImage.h"
#include "model/ImageRecord.h"
#include "pixels/PictureFormat.h"

// The pictures a user can choose: the IDs listed under the formats chosen, in the firmware's
// table order, and the one on show. It also knows which pictures are marked: those that differ
// from another firmware while one is compared, else those changed since the file was last opened
// or saved; and it can list only those. Its owner is told of each change it makes.
class PictureList {
public:
    PictureList(const FirmwareDocument& document, ChangeHook tellOwner);
    PictureList(const PictureList&) = delete;
    PictureList& operator=(const PictureList&) = delete;

    // After the document changed as `changes` say: a firmware opened is listed afresh, changed
    // words and a save change the marks. Tells nobody; says what it changed.
    StateChanges FollowDocument(StateChanges changes);

    // Lists the pictures of `formats`; the picture on show stays while it is still listed.
    void ChooseFormats(tessel::PictureFormats formats);
    tessel::PictureFormats Formats() const { return m_formats; }

    // Marks the pictures that differ from `other`, opened from `path`, in place of those changed
    // since the last open or save.
    void CompareWith(std::unique_ptr<tessel::FirmwareImage> other, const wxString& path);
    void StopComparing();
    bool Comparing() const { return m_compared != nullptr; }
    const wxString& ComparedPath() const { return m_comparedPath; }
    // The compared firmware, while one is compared; else null.
    const tessel::FirmwareImage* Compared() const { return m_compared.get(); }
    // While on, only the marked pictures are listed.
    void ListMarkedOnly(bool only);
    bool ListsMarkedOnly() const { return m_markedOnly; }
    bool IsMarked(uint32_t id) const;
    // How many pictures listed under the formats chosen are marked, each ID once.
    size_t MarkedCount() const;
    // Those pictures' IDs, each once, in table order.
    std::vector<uint32_t> MarkedIds() const;

    // Shows row `row`; a row outside the list changes nothing.
    void ShowRow(size_t row);

    size_t Count() const { return m_ids.size(); }
    uint32_t IdAt(size_t row) const { return m_ids[row]; }
    std::optional<size_t> RowOnShow() const;
    bool HasPictureOnShow() const { return m_currentId.has_value(); }
    // The ID on show, or 0 while none is.
    uint32_t IdOnShow() const { return m_currentId ? m_currentId->id : 0; }
    // Picture `id` when it is one the program can show and replace under the formats chosen,
    // else null.
    const tessel::ImageRecord* Showable(uint32_t id) const;
    // The picture on show, when it is one the program can show and replace, else null.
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
    // The ID on show and the row it stands in: an ID can stand in several rows, and the Image ID
    // box and the browser select the row.
    struct ListedId {
        uint32_t id;
        size_t row;
    };

    // Lists afresh under the choices; the row on show stays while its picture is still listed.
    StateChanges Relist(bool keepRowOnShow);
    // After the firmware's pictures or the comparison changed: the marks are taken again, and
    // while only marked pictures are listed, the list too.
    StateChanges Remark();
    void TakeMarks();

    const FirmwareDocument& m_document;
    ChangeHook m_tellOwner;
    tessel::PictureFormats m_formats = tessel::PictureFormats::kArgb4444Only;
    std::vector<uint32_t> m_ids;
    std::optional<ListedId> m_currentId;
    std::unique_ptr<tessel::FirmwareImage> m_compared;
    wxString m_comparedPath;
    // While comparing: the IDs whose pictures differ from the compared firmware's.
    std::unordered_set<uint32_t> m_differing;
    bool m_markedOnly = false;
};

// An ID as the window writes it: unsigned decimal.
wxString IdText(uint32_t id);
