#include "app/StatusText.h"

wxString GroupedNumber(size_t number) {
    wxString digits = wxString::Format("%zu", number);
    for (int at = static_cast<int>(digits.length()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

wxString PictureMarkText(bool comparing) {
    return wxString::FromUTF8(comparing ? "\u25CF differs" : "\u25CF changed");
}

wxString FileCount(size_t count) {
    return GroupedNumber(count) + (count == 1 ? " file" : " files");
}

wxString ByteCount(uint64_t count) {
    return GroupedNumber(count) + (count == 1 ? " byte" : " bytes");
}

wxString PictureCount(size_t count) {
    return GroupedNumber(count) + (count == 1 ? " picture" : " pictures");
}

wxString SizeText(uint32_t width, uint32_t height) {
    return wxString::Format(L"%u \u00D7 %u", width, height);
}

wxString PictureStatusText(uint32_t id, uint32_t width, uint32_t height, const char* format,
                           size_t row, size_t rows) {
    return wxString::Format("Picture %u, %s, %s, row %s of %s", id, SizeText(width, height),
                            wxString(format), GroupedNumber(row + 1), GroupedNumber(rows));
}

wxString ZoomStatusText(int zoom, int shrink, bool fit) {
    const wxString percent =
        shrink > 1 ? wxString::Format("%d%%", 100 / shrink) : wxString::Format("%d%%", 100 * zoom);
    return fit ? "Fit " + percent : percent;
}

wxString DifferStatusText(size_t differing, const wxString& other) {
    const wxString count = differing == 0 ? wxString("No pictures") : PictureCount(differing);
    return count + (differing == 1 ? " differs from " : " differ from ") + other;
}

wxString ChangedStatusText(size_t changed) {
    return changed == 0 ? wxString("No changes") : PictureCount(changed) + " changed";
}
