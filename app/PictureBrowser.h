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

class FirmwareDocument;

// The pane beside the preview that shows every listed picture as a thumbnail with its ID and
// size, in the Image ID box's order, a mark on those changed since the last open or save. It is
// virtual: only the entries in view are drawn, and their thumbnails are made when they first
// scroll into view and kept in a small cache, so thousands of pictures scroll smoothly. A click or
// a key that selects an entry raises the list box's own selection event.
class PictureBrowser : public wxVListBox {
public:
    PictureBrowser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document);

    void List(const std::vector<uint32_t>& ids);
    // Selects entry `item` and scrolls it into view without raising an event.
    void Follow(int item);
    // The thumbnails of pictures whose words changed are made again when next drawn.
    void PicturesChanged();

    // The entries in view, painted as the pane paints them into an image of its client size.
    wxImage Render() const;

    // The thumbnails kept at the moment, for the memory the pane costs.
    size_t CachedThumbnails() const { return m_cache.size(); }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    const wxBitmap& Thumbnail(uint32_t id) const;

    const FirmwareDocument& m_document;
    std::vector<uint32_t> m_ids;
    // Least recently drawn last; bounded, so memory stays that of a few pages of thumbnails.
    mutable std::list<std::pair<uint32_t, wxBitmap>> m_cache;
    mutable std::unordered_map<uint32_t, std::list<std::pair<uint32_t, wxBitmap>>::iterator>
        m_cacheIndex;
};
