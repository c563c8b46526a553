// Where the status bar's fields stand: side by side while they fit, on more lines when not, and a
// text wider than the bar wrapped, so that each says all it has.

#include <gtest/gtest.h>

#include "app/StatusLayout.h"

namespace {

// Every character 10 pixels wide, lines 20 high, no padding: the sums can be read off.
StatusMetrics Metrics(int barWidth, size_t mostLines = 3) {
    StatusMetrics metrics;
    metrics.barWidth = barWidth;
    metrics.lineHeight = 20;
    metrics.padding = 0;
    metrics.mostLines = mostLines;
    metrics.measure = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };
    return metrics;
}

TEST(StatusLayoutTest, FieldsThatFitStandOnOneLineEachAsWideAsItsTextAndTheFirstTakesTheRest) {
    const StatusLayout layout = LayOutStatusFields({"report", "pic", "zoom", ""}, Metrics(200));
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_EQ(layout.fields[0].rect, wxRect(0, 0, 130, 20));
    EXPECT_EQ(layout.fields[1].rect, wxRect(130, 0, 30, 20));
    EXPECT_EQ(layout.fields[2].rect, wxRect(160, 0, 40, 20));
    EXPECT_TRUE(layout.fields[3].lines.empty()) << "a field that says nothing is not drawn";
    EXPECT_EQ(layout.fields[3].rect.width, 0);
    // An empty report still keeps the left, the others at the right.
    const StatusLayout quiet = LayOutStatusFields({"", "pic"}, Metrics(200));
    EXPECT_EQ(quiet.fields[0].rect, wxRect(0, 0, 170, 20));
    EXPECT_EQ(quiet.fields[1].rect, wxRect(170, 0, 30, 20));
}

TEST(StatusLayoutTest, AFieldThatDoesNotFitBesideTheOnesBeforeItStartsANewLine) {
    const StatusLayout layout =
        LayOutStatusFields({"aaaaaaaa", "bbbbbb", "cc", "ddd"}, Metrics(100));
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_EQ(layout.fields[0].rect, wxRect(0, 0, 100, 20));
    EXPECT_EQ(layout.fields[1].rect, wxRect(0, 20, 80, 20));
    EXPECT_EQ(layout.fields[2].rect, wxRect(80, 20, 20, 20));
    EXPECT_EQ(layout.fields[3].rect, wxRect(0, 40, 100, 20));
}

TEST(StatusLayoutTest, ATextWiderThanTheBarWrapsOverLinesOfItsOwn) {
    const struct {
        const char* what;
        const char* text;
        std::vector<wxString> lines;
    } cases[] = {
        {"at blanks", "one two three four", {"one two", "three four"}},
        {"a path, after a slash",
         "/tmp/some/folder/names/pic7.png",
         {"/tmp/some/", "folder/", "names/", "pic7.png"}},
        {"a word with no slash, where it stops fitting",
         "abcdefghijklmnopqrstuvw",
         {"abcdefghij", "klmnopqrst", "uvw"}},
    };
    for (const auto& each : cases) {
        const StatusLayout layout = LayOutStatusFields({each.text, "12%"}, Metrics(100, 5));
        EXPECT_EQ(layout.fields[0].lines, each.lines) << each.what;
        const int lines = static_cast<int>(each.lines.size());
        EXPECT_EQ(layout.fields[0].rect, wxRect(0, 0, 100, 20 * lines)) << each.what;
        EXPECT_EQ(layout.fields[1].rect, wxRect(0, 20 * lines, 100, 20)) << each.what;
        EXPECT_EQ(layout.lineCount, lines + 1) << each.what;
    }
}

TEST(StatusLayoutTest, OnlyATextOfMoreLinesThanAllowedIsShortenedItsLastLineEndingInAnEllipsis) {
    const StatusLayout layout =
        LayOutStatusFields({"aaaa bbbb cccc dddd eeee ffff"}, Metrics(100, 2));
    const std::vector<wxString> lines = {"aaaa bbbb", wxString::FromUTF8("cccc dddd\u2026")};
    EXPECT_EQ(layout.fields[0].lines, lines);
    EXPECT_EQ(layout.lineCount, 2);
    // A path of a thousand characters without a blank takes no more either.
    const StatusLayout path = LayOutStatusFields({wxString('x', 1000)}, Metrics(100, 3));
    EXPECT_EQ(path.fields[0].lines.size(), 3u);
    EXPECT_LE(static_cast<int>(path.fields[0].lines.back().length()) * 10, 100);
}

}  // namespace
