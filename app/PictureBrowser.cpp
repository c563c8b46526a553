#include "PictureBrowser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "FirmwareDocument.h"
#include "PictureFormat.h"
#include "PreviewPane.h"
#include "Thumbnail.h"

namespace {

constexpr int kThumbnailSide = 64;
constexpr int kMargin = 4;
constexpr int kPaneWidth = 200;
// About four screens of entries: 256 thumbnails of at most 64 x 64 are 4 MiB.
constexpr size_t kCachedThumbnails = 256;
const char kChangedMark[] = "\u25CF changed";

}  // namespace

PictureBrowser::PictureBrowser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(kPaneWidth, -1), wxSUNKEN_BORDER,
                 "pictureBrowser"),
      m_document(document) {
    SetMinSize(wxSize(kPaneWidth, -1));
}

void PictureBrowser::List(const std::vector<uint32_t>& ids) {
    m_ids = ids;
    PicturesChanged();
    SetItemCount(m_ids.size());
    SetSelection(m_ids.empty() ? wxNOT_FOUND : 0);
    Refresh();
}

void PictureBrowser::Follow(int item) {
    if (item < 0 || static_cast<size_t>(item) >= m_ids.size()) {
        return;
    }
    SetSelection(item);
}

void PictureBrowser::PicturesChanged() {
    m_cache.clear();
    m_cacheIndex.clear();
    Refresh();
}

const wxBitmap& PictureBrowser::Thumbnail(uint32_t id) const {
    const auto found = m_cacheIndex.find(id);
    if (found != m_cacheIndex.end()) {
        m_cache.splice(m_cache.end(), m_cache, found->second);
        return found->second->second;
    }
    if (m_cache.size() >= kCachedThumbnails) {
        m_cacheIndex.erase(m_cache.front().first);
        m_cache.pop_front();
    }
    const tessel::ImageRecord* record = m_document.Picture(id);
    wxBitmap thumbnail;
    if (record != nullptr && tessel::IsEditablePicture(*record, tessel::PictureFormats::kAll)) {
        thumbnail = MakeThumbnail(*record, kThumbnailSide);
    }
    m_cache.emplace_back(id, thumbnail);
    m_cacheIndex[id] = std::prev(m_cache.end());
    return m_cache.back().second;
}

void PictureBrowser::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
    if (item >= m_ids.size()) {
        return;
    }
    const uint32_t id = m_ids[item];
    const wxRect box(rect.x + kMargin, rect.y + kMargin, kThumbnailSide, kThumbnailSide);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(kPreviewGreyLevel, kPreviewGreyLevel, kPreviewGreyLevel)));
    dc.DrawRectangle(box);
    const wxBitmap& thumbnail = Thumbnail(id);
    if (thumbnail.IsOk()) {
        dc.DrawBitmap(thumbnail, box.x + (box.width - thumbnail.GetWidth()) / 2,
                      box.y + (box.height - thumbnail.GetHeight()) / 2, false);
    }

    const bool selected = IsSelected(item);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                              : wxSYS_COLOUR_LISTBOXTEXT));
    const int textX = box.GetRight() + 2 * kMargin;
    const int lineHeight = dc.GetCharHeight();
    int textY = rect.y + kMargin;
    dc.DrawText(wxString::Format("%u", id), textX, textY);
    textY += lineHeight;
    if (const tessel::ImageRecord* record = m_document.Picture(id)) {
        dc.DrawText(wxString::Format(L"%u \u00D7 %u", record->width, record->height), textX, textY);
        textY += lineHeight;
    }
    if (m_document.PictureChanged(id)) {
        dc.DrawText(wxString::FromUTF8(kChangedMark), textX, textY);
    }
}

wxImage PictureBrowser::Render() const {
    wxBitmap canvas(GetClientSize(), 24);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        dc.SetFont(GetFont());
        wxRect entry(0, 0, GetClientSize().GetWidth(), 0);
        for (size_t item = GetVisibleRowsBegin(); item < GetVisibleRowsEnd(); ++item) {
            entry.height = OnMeasureItem(item);
            OnDrawBackground(dc, entry, item);
            OnDrawItem(dc, entry, item);
            entry.y += entry.height;
        }
    }
    return canvas.ConvertToImage();
}

wxCoord PictureBrowser::OnMeasureItem(size_t) const {
    return kThumbnailSide + 2 * kMargin;
}
