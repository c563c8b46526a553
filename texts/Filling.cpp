/*
 * Builds a sentence from a pattern and its values in one pass from left to right. Fill copies
 * plain characters and gives each '%' that is neither doubled nor last to ReadPlaceholder, which
 * measures what follows without touching the output. The values go straight into the result and
 * are not scanned again, so a "%s" inside a file's name stays as it is.
 */
#include "texts/Filling.h"

#include <cstddef>
#include <vector>

namespace tessel::texts {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLengthModifier(char c) {
    return c == 'h' || c == 'l' || c == 'z' || c == 'j' || c == 't' || c == 'L';
}

bool IsConversion(char c) {
    return c == 's' || c == 'u' || c == 'd' || c == 'i' || c == 'x' || c == 'X' || c == 'c';
}

// The placeholder at `pattern[start]` (just after its '%'): its length, and the number it gives
// itself ("2$"), zero when it has none. A length of zero means that no placeholder starts there.
struct Placeholder {
    size_t length = 0;
    size_t number = 0;
};

Placeholder ReadPlaceholder(std::string_view pattern, size_t start) {
    Placeholder found;
    size_t pos = start;
    size_t number = 0;
    // Stopping once the number reaches 100 keeps a long run of digits from overflowing: "1000$s"
    // is read as far as "100", and the '0' found where '$' must stand makes it no placeholder.
    while (pos < pattern.size() && IsDigit(pattern[pos]) && number < 100) {
        number = number * 10 + static_cast<size_t>(pattern[pos] - '0');
        ++pos;
    }
    if (pos > start) {
        // Digits serve only as a position, so a width as in "%5d" is refused and stays in the
        // text.
        if (pos >= pattern.size() || pattern[pos] != '$' || number == 0) {
            return found;
        }
        ++pos;
        found.number = number;
    }
    while (pos < pattern.size() && IsLengthModifier(pattern[pos])) {
        ++pos;
    }
    if (pos >= pattern.size() || !IsConversion(pattern[pos])) {
        return found;
    }
    found.length = pos + 1 - start;
    return found;
}

}  // namespace

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string text;
    text.reserve(pattern.size());
    size_t next = 0;
    for (size_t pos = 0; pos < pattern.size(); ++pos) {
        if (pattern[pos] != '%' || pos + 1 == pattern.size()) {
            text += pattern[pos];
            continue;
        }
        if (pattern[pos + 1] == '%') {
            text += '%';
            ++pos;
            continue;
        }
        const Placeholder placeholder = ReadPlaceholder(pattern, pos + 1);
        if (placeholder.length == 0) {
            text += pattern[pos];
            continue;
        }
        // Only unnumbered placeholders advance `next`: "%2$s %s" takes the second value, then the
        // first.
        const size_t index = placeholder.number > 0 ? placeholder.number - 1 : next++;
        if (index < given.size()) {
            text += given[index];
        }
        // `pos` is still on the '%', so this lands on the conversion letter and the loop steps
        // past it: for "%2$s" at 0 the length is 3, and reading goes on at 4.
        pos += placeholder.length;
    }
    return text;
}

}  // namespace tessel::texts
