#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// Where the status bar's fields stand so that each says all it has: side by side while they fit
// on one line, each as wide as its text; a field that does not fit beside the ones before it
// starts a new line, and a text wider than the whole bar wraps at its blanks (or, in a path,
// after a slash) over lines of its own. The first field of each line takes the room its line
// leaves. Only past `mostLines` lines is a text shortened, its last line ending in "…".
struct StatusField {
    // Inside the bar, in pixels; empty for a field that says nothing and stands nowhere.
    wxRect rect;
    // Its text as drawn, a line each.
    std::vector<wxString> lines;
};

struct StatusLayout {
    std::vector<StatusField> fields;
    int lineCount = 1;
};

struct StatusMetrics {
    int barWidth = 0;
    int lineHeight = 0;
    // Around a field's text, left and right together.
    int padding = 0;
    size_t mostLines = 1;
    // The width of a text in pixels, as the bar draws it.
    std::function<int(const wxString& text)> measure;
};

StatusLayout LayOutStatusFields(const std::vector<wxString>& texts, const StatusMetrics& metrics);
