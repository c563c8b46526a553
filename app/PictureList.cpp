#include "app/PictureList.h"

#include <algorithm>

#include "app/FirmwareDocument.h"
#include "pixels/PictureDiff.h"
#include "pixels/PictureListing.h"

wxString IdText(uint32_t id) {
    return wxString::Format("%u", id);
}

PictureList::PictureList(const FirmwareDocument& document, ChangeHook tellOwner)
    : m_document(document), m_tellOwner(std::move(tellOwner)) {}

StateChanges PictureList::FollowDocument(StateChanges changes) {
    if (changes & kFirmwareOpened) {
        TakeMarks();
        return Relist(false) | kMarksChanged;
    }
    if (changes & (kWordsChanged | kSavedChanged)) {
        return Remark();
    }
    return 0;
}

void PictureList::ChooseFormats(tessel::PictureFormats formats) {
    m_formats = formats;
    TakeMarks();
    m_tellOwner(Relist(true) | kMarksChanged);
}

void PictureList::CompareWith(std::unique_ptr<tessel::FirmwareImage> other, const wxString& path) {
    m_compared = std::move(other);
    m_comparedPath = path;
    m_tellOwner(Remark());
}

void PictureList::StopComparing() {
    m_compared.reset();
    m_comparedPath.clear();
    m_differing.clear();
    m_tellOwner(Remark());
}

void PictureList::ListMarkedOnly(bool only) {
    m_markedOnly = only;
    m_tellOwner(Relist(true));
}

StateChanges PictureList::Remark() {
    TakeMarks();
    return kMarksChanged | (m_markedOnly ? Relist(true) : 0);
}

bool PictureList::IsMarked(uint32_t id) const {
    return m_compared ? m_differing.count(id) > 0 : m_document.PictureChanged(id);
}

size_t PictureList::MarkedCount() const {
    if (m_compared) {
        return m_differing.size();
    }
    return m_document.ChangedPictureCount();
}

// Reads the firmware's table rather than the rows held here, so the result is the same whether or
// not the marked-only filter is on.
std::vector<uint32_t> PictureList::MarkedIds() const {
    std::vector<uint32_t> marked;
    if (!m_document.HasFirmware()) {
        return marked;
    }
    std::unordered_set<uint32_t> seen;
    for (const uint32_t id : tessel::ListedPictureIds(*m_document.Firmware(), m_formats)) {
        if (IsMarked(id) && seen.insert(id).second) {
            marked.push_back(id);
        }
    }
    return marked;
}

void PictureList::TakeMarks() {
    m_differing.clear();
    if (!m_compared || !m_document.HasFirmware()) {
        return;
    }
    const tessel::FirmwareImage& held = *m_document.Firmware();
    for (const tessel::DifferingPicture& picture :
         tessel::DifferingPictures(held, *m_compared, m_formats)) {
        // What only the compared firmware has cannot be shown here.
        if (picture.difference != tessel::PictureDifference::kOnlyInB) {
            m_differing.insert(picture.id);
        }
    }
}

StateChanges PictureList::Relist(bool keepRowOnShow) {
    if (!m_document.HasFirmware()) {
        return 0;
    }
    const std::optional<ListedId> shown = keepRowOnShow ? m_currentId : std::nullopt;
    // The same row of the table where it is still listed: an ID can stand in several rows.
    const size_t rowsBefore =
        shown
            ? static_cast<size_t>(std::count(m_ids.begin(), m_ids.begin() + shown->row, shown->id))
            : 0;
    m_ids = tessel::ListedPictureIds(*m_document.Firmware(), m_formats);
    if (m_markedOnly) {
        m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                                   [this](uint32_t id) { return !IsMarked(id); }),
                    m_ids.end());
    }
    m_currentId = m_ids.empty() ? std::nullopt : std::optional<ListedId>(ListedId{m_ids[0], 0});
    size_t seen = 0;
    for (size_t row = 0; shown && row < m_ids.size(); ++row) {
        if (m_ids[row] == shown->id && seen++ == rowsBefore) {
            m_currentId = ListedId{shown->id, row};
            break;
        }
    }
    return kListChanged | kShownChanged;
}

void PictureList::ShowRow(size_t row) {
    if (row >= m_ids.size()) {
        return;
    }
    m_currentId = ListedId{m_ids[row], row};
    m_tellOwner(kShownChanged);
}

std::optional<size_t> PictureList::RowOnShow() const {
    return m_currentId ? std::optional<size_t>(m_currentId->row) : std::nullopt;
}

const tessel::ImageRecord* PictureList::Showable(uint32_t id) const {
    const tessel::ImageRecord* record = m_document.Picture(id);
    // Only the pictures the program can edit are checked to lie wholly inside the firmware.
    return record != nullptr && tessel::IsEditablePicture(*record, m_formats) ? record : nullptr;
}

const tessel::ImageRecord* PictureList::PictureOnShow() const {
    return m_currentId ? Showable(m_currentId->id) : nullptr;
}

const tessel::ImageRecord* PictureList::ComparedPictureOnShow() const {
    if (!m_compared || !m_currentId) {
        return nullptr;
    }
    const tessel::ImageRecord* record = m_compared->GetImage(m_currentId->id);
    return record != nullptr && tessel::IsEditablePicture(*record, m_formats) ? record : nullptr;
}

std::optional<size_t> PictureList::RowOf(uint32_t id) const {
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? std::nullopt
                                : std::optional<size_t>(static_cast<size_t>(found - m_ids.begin()));
}

std::optional<size_t> PictureList::RowTyped(const wxString& digits) const {
    unsigned long parsed = 0;
    // Turning the number back into text rejects digits that only parse to an ID: "007" gives "7",
    // and a value cut to 32 bits gives other digits. An exact match goes first, so "12" finds 12
    // even when 120 is listed above it.
    if (digits.ToULong(&parsed, 10) && IdText(static_cast<uint32_t>(parsed)) == digits) {
        if (const std::optional<size_t> exact = RowOf(static_cast<uint32_t>(parsed))) {
            return exact;
        }
    }
    for (size_t row = 0; row < m_ids.size(); ++row) {
        if (IdText(m_ids[row]).StartsWith(digits)) {
            return row;
        }
    }
    return std::nullopt;
}
