#include "StatusText.h"

#include "PictureFormat.h"

wxString GroupedNumber(size_t number) {
    wxString digits = wxString::Format("%zu", number);
    for (int at = static_cast<int>(digits.length()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

wxString PictureCount(size_t count) {
    return GroupedNumber(count) + (count == 1 ? " picture" : " pictures");
}

wxString PictureStatusText(uint32_t id, const tessel::ImageRecord& record, size_t row,
                           size_t rows) {
    return wxString::Format(L"Picture %u, %u \u00D7 %u, %s, row %s of %s", id, record.width,
                            record.height, wxString(tessel::FormatName(record.format)),
                            GroupedNumber(row + 1), GroupedNumber(rows));
}

wxString ZoomStatusText(int zoom, int shrink, bool fit) {
    const wxString percent =
        shrink > 1 ? wxString::Format("%d%%", 100 / shrink) : wxString::Format("%d%%", 100 * zoom);
    return fit ? "Fit " + percent : percent;
}

wxString ChangedStatusText(size_t changed) {
    return changed == 0 ? wxString("No changes") : PictureCount(changed) + " changed";
}
