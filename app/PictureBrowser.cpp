#include "app/PictureBrowser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/translation.h>

#include "app/MagnifiedDrawing.h"
#include "app/PreviewPane.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "app/WindowState.h"
#include "pixels/PictureDecoding.h"
#include "pixels/PictureFormat.h"

namespace {

constexpr int kThumbnailSide = 64;
// Pixels left free around a thumbnail; the text beside it starts after twice this gap.
constexpr int kMargin = 4;
constexpr int kPaneWidth = 200;
// Narrower, the ID and size beside a thumbnail would be cut off.
constexpr int kNarrowestPane = 120;
// About four screens of entries: 256 thumbnails of at most 64 x 64 are 4 MiB.
constexpr size_t kCachedThumbnails = 256;
// How much lighter the selection is drawn while the keyboard is elsewhere.
constexpr int kPaleSelection = 170;

// Picture `record` (one the program can edit) scaled to fit a square of `side` pixels, its alpha
// kept: a larger one smoothed down, one of at most half the side magnified by the largest whole
// step that fits, one in between as it is. An invalid bitmap for an empty picture.
wxBitmap MakeThumbnail(const tessel::ImageRecord& record, int side) {
    if (record.width == 0 || record.height == 0) {
        return wxBitmap();
    }
    tessel::DecodedPicture decoded = tessel::DecodePicture(record);
    const int width = static_cast<int>(record.width);
    const int height = static_cast<int>(record.height);
    wxImage image(width, height, decoded.rgb.data(), true);
    image.SetAlpha(decoded.alpha.data(), true);
    const int longer = std::max(width, height);
    // A small picture grows by the largest whole step that fits, each of its pixels a square, as
    // the preview magnifies: smoothed, an 8 x 8 icon would be a blur.
    if (const int zoom = side / longer; zoom >= 2) {
        return wxBitmap(Magnify(image, zoom), -1);
    }
    const double scale = std::min(1.0, static_cast<double>(side) / longer);
    const int scaledWidth = std::max(1, static_cast<int>(width * scale));
    const int scaledHeight = std::max(1, static_cast<int>(height * scale));
    // The scaled image owns its pixels; the decoded buffers end with this call.
    const wxImage scaled = image.Scale(scaledWidth, scaledHeight, wxIMAGE_QUALITY_BOX_AVERAGE);
    return wxBitmap(scaled, -1);
}

}  // namespace

PictureBrowser::PictureBrowser(wxWindow* parent, wxWindowID id, const WindowState& state)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(kPaneWidth, -1), wxSUNKEN_BORDER,
                 "pictureBrowser"),
      m_state(state) {
    SetMinSize(wxSize(kNarrowestPane, -1));
    Bind(wxEVT_CHAR, &PictureBrowser::OnChar, this);
    // Alt with an arrow means something else in every list (in the Image ID box, open it), so
    // it does not step here.
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        const bool arrow = event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_DOWN;
        if (!(arrow && event.AltDown())) {
            event.Skip();
        }
    });
    Bind(wxEVT_SET_FOCUS, &PictureBrowser::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &PictureBrowser::OnFocus, this);
}

void PictureBrowser::StateChanged(StateChanges changes) {
    const PictureList& pictures = m_state.Pictures();
    if (changes & (kFirmwareOpened | kWordsChanged | kListChanged)) {
        m_cache.clear();
        m_cacheIndex.clear();
    }
    if (changes & kListChanged) {
        SetItemCount(pictures.Count());
    }
    if (changes & (kFirmwareOpened | kWordsChanged | kListChanged | kShownChanged)) {
        const std::optional<size_t> row = pictures.RowOnShow();
        SetSelection(row ? static_cast<int>(*row) : wxNOT_FOUND);
    }
    if (changes &
        (kFirmwareOpened | kWordsChanged | kListChanged | kShownChanged | kMarksChanged)) {
        const tessel::ImageRecord* shown = pictures.PictureOnShow();
        DescribeToScreenReader(
            *this, shown != nullptr ? PictureForScreenReader(pictures.IdOnShow(), *shown, pictures)
                                    : _("No picture"));
    }
    if (changes &
        (kFirmwareOpened | kWordsChanged | kListChanged | kShownChanged | kMarksChanged)) {
        Refresh();
    }
}

void PictureBrowser::OnChar(wxKeyEvent& event) {
    const wxString typed = m_typed.Add(event);
    const PictureList& pictures = m_state.Pictures();
    const std::optional<size_t> found = typed.empty() ? std::nullopt : pictures.RowTyped(typed);
    if (typed.empty()) {
        event.Skip();
    } else if (!found) {
        TellNoPictureTyped(*this, typed);
    } else {
        // Also the picture on show: what was said of the digits typed before no longer holds.
        RaiseSelection(static_cast<int>(*found));
    }
}

// The event is handled before this returns. The pane's own selection is not touched here; it moves
// when PictureShown is called.
void PictureBrowser::RaiseSelection(int item) {
    wxCommandEvent selection(wxEVT_LISTBOX, GetId());
    selection.SetEventObject(this);
    selection.SetInt(item);
    ProcessWindowEvent(selection);
}

// Both the selection's background and its text colour depend on HasFocus, so gaining or losing the
// keyboard needs a repaint. Skip lets the default focus handling run as well.
void PictureBrowser::OnFocus(wxFocusEvent& event) {
    Refresh();
    event.Skip();
}

// The selected entry in the colours of a list that has the keyboard only while it has it, and
// then with a focus frame, so the user sees where the keys go; else in a pale tint of them.
void PictureBrowser::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const {
    if (!IsSelected(item)) {
        return;
    }
    // The native renderer takes a non-const window, while this override has to be const.
    auto* self = const_cast<PictureBrowser*>(this);
    if (HasFocus()) {
        wxRendererNative::Get().DrawItemSelectionRect(
            self, dc, rect, wxCONTROL_SELECTED | wxCONTROL_FOCUSED | wxCONTROL_CURRENT);
        wxRendererNative::Get().DrawFocusRect(self, dc, wxRect(rect).Deflate(1), 0);
        return;
    }
    // ChangeLightness leaves a colour as it is at 100 and gives white at 200, so 170 goes 70% of
    // the way to white: a channel of 55 becomes about 195.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(
        wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).ChangeLightness(kPaleSelection)));
    dc.DrawRectangle(rect);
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
    const tessel::ImageRecord* record = m_state.Document().Picture(id);
    wxBitmap thumbnail;
    if (record != nullptr && tessel::IsEditablePicture(*record, tessel::PictureFormats::kAll)) {
        thumbnail = MakeThumbnail(*record, kThumbnailSide);
    }
    m_cache.emplace_back(id, thumbnail);
    m_cacheIndex[id] = std::prev(m_cache.end());
    return m_cache.back().second;
}

void PictureBrowser::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
    const PictureList& pictures = m_state.Pictures();
    if (item >= pictures.Count()) {
        return;
    }
    const uint32_t id = pictures.IdAt(item);
    const wxRect box(rect.x + kMargin, rect.y + kMargin, kThumbnailSide, kThumbnailSide);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(kPreviewGreyLevel, kPreviewGreyLevel, kPreviewGreyLevel)));
    dc.DrawRectangle(box);
    const wxBitmap& thumbnail = Thumbnail(id);
    if (thumbnail.IsOk()) {
        dc.DrawBitmap(thumbnail, box.x + (box.width - thumbnail.GetWidth()) / 2,
                      box.y + (box.height - thumbnail.GetHeight()) / 2, false);
    }

    const bool selected = IsSelected(item) && HasFocus();
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                              : wxSYS_COLOUR_LISTBOXTEXT));
    const int textX = box.GetRight() + 2 * kMargin;
    const int lineHeight = dc.GetCharHeight();
    int textY = rect.y + kMargin;
    dc.DrawText(wxString::Format("%u", id), textX, textY);
    textY += lineHeight;
    if (const tessel::ImageRecord* record = m_state.Document().Picture(id)) {
        dc.DrawText(SizeText(record->width, record->height), textX, textY);
        textY += lineHeight;
    }
    if (pictures.IsMarked(id)) {
        dc.DrawText(PictureMarkText(pictures.Comparing()), textX, textY);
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
    // The memory DC has gone out of scope by now, which releases the bitmap; it should not be read
    // while still selected into a DC.
    return canvas.ConvertToImage();
}

// Every row has the same height, 64 + 2 * 4 = 72 pixels, whether or not its picture has a
// thumbnail.
wxCoord PictureBrowser::OnMeasureItem(size_t) const {
    return kThumbnailSide + 2 * kMargin;
}
