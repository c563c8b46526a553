#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/vlbox.h>

#include "app/PictureKeys.h"
#include "app/StateChange.h"

class WindowState;

// The pane beside the preview, a view of the picture list: every listed picture as a thumbnail
// with its ID and size, a mark on those changed since the last open or save, the one on show
// selected. It is virtual: only the entries in view are drawn, and their thumbnails are made when
// they first scroll into view and kept in a small cache, so thousands of pictures scroll
// smoothly. A click, a key that selects an entry, or digits typed raise the list box's own
// selection event; the window then shows that row.
class PictureBrowser : public wxVListBox, public StateObserver {
public:
    PictureBrowser(wxWindow* parent, wxWindowID id, const WindowState& state);

    // Thumbnails drawn before the pictures' words changed are made again when next drawn; the
    // entry on show is selected, and what it shows told to a screen reader.
    void StateChanged(StateChanges changes) override;

    // The entries in view, painted as the pane paints them into an image of its client size.
    wxImage Render() const;

    // The thumbnails kept at the moment, for the memory the pane costs.
    size_t CachedThumbnails() const { return m_cache.size(); }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    const wxBitmap& Thumbnail(uint32_t id) const;
    void OnChar(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void RaiseSelection(int item);

    const WindowState& m_state;
    TypedId m_typed;
    // Least recently drawn last; bounded, so memory stays that of a few pages of thumbnails.
    mutable std::list<std::pair<uint32_t, wxBitmap>> m_cache;
    mutable std::unordered_map<uint32_t, std::list<std::pair<uint32_t, wxBitmap>>::iterator>
        m_cacheIndex;
};
