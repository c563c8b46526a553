#include "app/StatusText.h"

#include <wx/numformatter.h>
#include <wx/translation.h>

wxString GroupedNumber(size_t number) {
    // Under C, which has no separator of its own, the window groups as it always has: "2,500".
    wxChar separator = 0;
    if (wxNumberFormatter::GetThousandsSeparatorIfUsed(&separator)) {
        return wxNumberFormatter::ToString(static_cast<wxULongLong_t>(number),
                                           wxNumberFormatter::Style_WithThousandsSep);
    }
    wxString digits = wxString::Format("%zu", number);
    for (int at = static_cast<int>(digits.length()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

wxString PictureMarkText(bool comparing) {
    return wxString::FromUTF8("\u25CF ") + PictureMarkWord(comparing);
}

wxString PictureMarkWord(bool comparing) {
    // TRANSLATORS: The mark beside a picture that differs from the compared firmware.
    return comparing ? _("differs")
                     // TRANSLATORS: The mark beside a picture changed since the last open or save.
                     : _("changed");
}

wxString FileCount(size_t count) {
    return wxString::Format(wxPLURAL("%s file", "%s files", count), GroupedNumber(count));
}

wxString ByteCount(uint64_t count) {
    return wxString::Format(wxPLURAL("%s byte", "%s bytes", count), GroupedNumber(count));
}

wxString PictureCount(size_t count) {
    return wxString::Format(wxPLURAL("%s picture", "%s pictures", count), GroupedNumber(count));
}

wxString SizeText(uint32_t width, uint32_t height) {
    return wxString::Format(L"%u \u00D7 %u", width, height);
}

wxString PictureStatusText(uint32_t id, uint32_t width, uint32_t height, const char* format,
                           size_t row, size_t rows) {
    // TRANSLATORS: The picture's ID, its size, its format, then its row among the listed ones.
    return wxString::Format(_("Picture %u, %s, %s, row %s of %s"), id, SizeText(width, height),
                            wxString(format), GroupedNumber(row + 1), GroupedNumber(rows));
}

wxString ZoomStatusText(int zoom, int shrink, bool fit) {
    // TRANSLATORS: A zoom as a percentage; German, for one, writes a space before the sign.
    const wxString percentForm = _("%d%%");
    const wxString percent = wxString::Format(percentForm, shrink > 1 ? 100 / shrink : 100 * zoom);
    // TRANSLATORS: The zoom that Zoom to Fit chose, such as "Fit 50%".
    return fit ? wxString::Format(_("Fit %s"), percent) : percent;
}

wxString DifferStatusText(size_t differing, const wxString& other) {
    if (differing == 0) {
        return wxString::Format(_("No pictures differ from %s"), other);
    }
    return wxString::Format(
        wxPLURAL("%s picture differs from %s", "%s pictures differ from %s", differing),
        GroupedNumber(differing), other);
}

wxString ChangedStatusText(size_t changed) {
    if (changed == 0) {
        return _("No changes");
    }
    return wxString::Format(wxPLURAL("%s picture changed", "%s pictures changed", changed),
                            GroupedNumber(changed));
}
