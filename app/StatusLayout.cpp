#include "app/StatusLayout.h"

#include <algorithm>

namespace {

const wxString kEllipsis = wxString::FromUTF8("\u2026");

// The longest start of `word` that fits in `width`, ending after its last slash when it has one
// there; at least one character, so that wrapping always moves on.
size_t FittingStart(const wxString& word, int width, const StatusMetrics& metrics) {
    size_t fits = 1;
    size_t tooLong = word.length() + 1;
    while (tooLong - fits > 1) {
        const size_t middle = fits + (tooLong - fits) / 2;
        if (metrics.measure(word.Left(middle)) <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    const size_t slash = word.Left(fits).find_last_of('/');
    return slash != wxString::npos && slash > 0 && slash + 1 < fits ? slash + 1 : fits;
}

// `text` in lines no wider than `width`, broken at blanks, and inside a word too long for a line
// of its own.
std::vector<wxString> Wrap(const wxString& text, int width, const StatusMetrics& metrics) {
    std::vector<wxString> lines;
    wxString line;
    size_t at = 0;
    while (at <= text.length()) {
        size_t end = text.find(' ', at);
        if (end == wxString::npos) {
            end = text.length();
        }
        wxString word = text.Mid(at, end - at);
        at = end + 1;
        const wxString joined = line.empty() ? word : line + " " + word;
        if (metrics.measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        while (metrics.measure(word) > width) {
            const size_t start = FittingStart(word, width, metrics);
            lines.push_back(word.Left(start));
            word = word.Mid(start);
        }
        line = word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Past `mostLines`, the last line kept ends in an ellipsis.
void Shorten(std::vector<wxString>& lines, int width, const StatusMetrics& metrics) {
    if (lines.size() <= metrics.mostLines) {
        return;
    }
    lines.resize(std::max<size_t>(metrics.mostLines, 1));
    wxString& last = lines.back();
    while (!last.empty() && metrics.measure(last + kEllipsis) > width) {
        last.RemoveLast();
    }
    last += kEllipsis;
}

}  // namespace

StatusLayout LayOutStatusFields(const std::vector<wxString>& texts, const StatusMetrics& metrics) {
    StatusLayout layout;
    layout.fields.resize(texts.size());
    const int room = std::max(1, metrics.barWidth);
    int line = 0;
    int x = 0;
    // The fields of the line being filled, left to right.
    std::vector<size_t> onLine;
    const auto endLine = [&]() {
        if (!onLine.empty()) {
            const int spare = room - x;
            layout.fields[onLine.front()].rect.width += spare;
            for (size_t i = 1; i < onLine.size(); ++i) {
                layout.fields[onLine[i]].rect.x += spare;
            }
        }
        onLine.clear();
        x = 0;
    };
    int lastLine = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const wxString& text = texts[i];
        // The first field stands first whatever it says: it takes the room its line leaves.
        if (text.empty() && i > 0) {
            continue;
        }
        const int width = text.empty() ? 0 : metrics.measure(text) + metrics.padding;
        if (x > 0 && x + width > room) {
            endLine();
            ++line;
        }
        StatusField& field = layout.fields[i];
        if (width <= room) {
            field.rect = wxRect(x, line * metrics.lineHeight, width, metrics.lineHeight);
            if (!text.empty()) {
                field.lines.push_back(text);
            }
            x += width;
            onLine.push_back(i);
            lastLine = line;
            continue;
        }
        // Wider than the bar: lines of its own, the whole bar wide.
        endLine();
        const int textWidth = std::max(1, room - metrics.padding);
        field.lines = Wrap(text, textWidth, metrics);
        Shorten(field.lines, textWidth, metrics);
        const int lines = static_cast<int>(field.lines.size());
        field.rect = wxRect(0, line * metrics.lineHeight, room, lines * metrics.lineHeight);
        lastLine = line + lines - 1;
        line += lines;
    }
    endLine();
    layout.lineCount = lastLine + 1;
    return layout;
}
