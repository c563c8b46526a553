// The shared sentences: each said whole through the front end's translator, its placeholders
// filled from the error's fields, and no translation able to make the filling read what was not
// given.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Error.h"
#include "texts/ErrorTexts.h"
#include "texts/Filling.h"
#include "texts/SharedTexts.h"

namespace tessel {
namespace {

// Says each sentence in angle quotes and remembers which it was asked for: a message glued from
// pieces shows more than one pair of them.
class Bracketing final : public texts::Translator {
public:
    std::string Translate(const char* sentence) const override {
        asked.insert(sentence);
        return std::string("<<") + sentence + ">>";
    }
    std::string TranslatePlural(const texts::PluralSentence& sentence,
                                uint64_t count) const override {
        return Translate(count == 1 ? sentence.one : sentence.many);
    }

    mutable std::set<std::string> asked;
};

constexpr ErrorCode kLastCode = ErrorCode::kUnexpected;

std::vector<ErrorCode> EveryCode() {
    std::vector<ErrorCode> codes;
    for (int code = 0; code <= static_cast<int>(kLastCode); ++code) {
        codes.push_back(static_cast<ErrorCode>(code));
    }
    return codes;
}

TEST(Fill, PutsTheValuesInByPositionOrByNumber) {
    const struct {
        const char* pattern;
        std::vector<std::string> values;
        std::string filled;
    } cases[] = {
        {"%s is read-only!", {"a.bin"}, "a.bin is read-only!"},
        {"Picture %u is not an %s picture!",
         {"7", "ARGB4444"},
         "Picture 7 is not an ARGB4444 picture!"},
        {"%zu of %lu", {"3", "4"}, "3 of 4"},
        // A language that puts them the other way round.
        {"%2$s: %1$s", {"first", "second"}, "second: first"},
        {"100%% of %s", {"it"}, "100% of it"},
        // A placeholder with no value given says nothing; no '%' that is no placeholder is lost.
        {"%s and %s", {"one"}, "one and "},
        {"%9$s|%0$s|%n|%", {"x"}, "|%0$s|%n|%"},
        // Every conversion and every length modifier printf has for these values.
        {"%d|%i|%x|%X|%c|%u|%s", {"v"}, "v||||||"},
        {"%hu %lu", {"a", "b"}, "a b"},
        {"%zu %ju", {"a", "b"}, "a b"},
        {"%tu %Lu", {"a", "b"}, "a b"},
        // Numbers up to 100 are read; one of more digits, or cut short, is no placeholder.
        {"[%100$s]", {"x"}, "[]"},
        {"[%1000$s]", {"x"}, "[%1000$s]"},
        {"[%12", {"x"}, "[%12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_LE(c.values.size(), 2u);
        const std::string filled = c.values.size() == 1
                                       ? texts::Fill(c.pattern, {c.values[0]})
                                       : texts::Fill(c.pattern, {c.values[0], c.values[1]});
        EXPECT_EQ(filled, c.filled);
    }
}

// A name from inside a theme file is put into a message as it is, but for its control bytes,
// which are shown as \x and two hex digits.
TEST(ErrorTexts, ANameFromInsideAThemeFileShowsItsControlBytesEscaped) {
    const struct {
        std::string entry;
        std::string shown;
    } cases[] = {
        {"pic 1.png", "pic 1.png"},  // a blank is no control byte
        {"~!", "~!"},
        {std::string("a\x1F\x7F") + "b", "a\\x1f\\x7fb"},
        {std::string(1, '\0') + "\n", "\\x00\\x0a"},
    };
    for (const auto& c : cases) {
        Error error(ErrorCode::kThemeUnexpectedEntry, "theme.zip");
        error.entry = c.entry;
        EXPECT_EQ(texts::MessageOf(error, texts::AsWritten()),
                  "theme.zip holds " + c.shown + ", which its theme.json does not list!")
            << c.shown;
    }
}

TEST(AsWritten, SaysTheFormForOneOfOneAndTheOtherOfAnyOtherCount) {
    const texts::PluralSentence sentence{"one picture", "%s pictures"};
    const texts::AsWritten english;
    for (const uint64_t count : {0u, 1u, 2u, 11u, 21u}) {
        EXPECT_EQ(english.TranslatePlural(sentence, count),
                  count == 1 ? "one picture" : "%s pictures")
            << count;
    }
}

// Every code, of a file, of a picture alone and of a file just chosen: one whole sentence asked
// of the translator for the message, every placeholder filled.
TEST(ErrorTexts, EveryMessageIsOneWholeSentenceWithItsPlaceholdersFilled) {
    for (const ErrorCode code : EveryCode()) {
        for (const bool ofPicture : {false, true}) {
            for (const texts::Naming naming :
                 {texts::Naming::kByPath, texts::Naming::kChosenInDialog}) {
                Error error(code, ofPicture ? std::string() : "dir/a.png", "the system's words");
                error.picture = 7;
                error.chosenFormats = {"ARGB4444"};
                texts::Telling telling;
                telling.naming = naming;
                telling.original = "old.bin";
                telling.target = "new.bin";
                SCOPED_TRACE(std::to_string(static_cast<int>(code)) +
                             (ofPicture ? " of a picture" : " of a file"));
                const Bracketing translator;
                const std::string message = texts::MessageOf(error, translator, telling);
                EXPECT_EQ(message.find('%'), std::string::npos) << message;
                if (code == ErrorCode::kOutOfMemory && ofPicture) {
                    continue;  // the standard's own words
                }
                ASSERT_FALSE(message.empty());
                EXPECT_EQ(message.rfind("<<", 0), 0u) << message;
                EXPECT_EQ(message.find(">>"), message.rfind(">>")) << "glued: " << message;
                const std::string detail = texts::DetailOf(error, translator, telling);
                EXPECT_EQ(detail.find('%'), std::string::npos) << detail;
            }
        }
    }
}

// The fields each sentence names, as C and English say them.
TEST(ErrorTexts, MessagesNameTheirSubjectsAndSayTheReasonOnce) {
    const texts::AsWritten english;
    Error damaged(ErrorCode::kDamagedPng, "a.png", Cause::kChunkTooLong);
    damaged.chunk = {"tEXt", 4294967295u, 100};
    EXPECT_EQ(texts::MessageOf(damaged, english),
              "a.png is a damaged PNG file! (the tEXt chunk claims 4294967295 bytes, more than the "
              "100 allowed)");
    // Said in the message, so not again beside it.
    EXPECT_EQ(texts::DetailOf(damaged, english), "");

    const Error notWritten(ErrorCode::kCannotWrite, "a.bin", Cause::kCreatingFileIn, "dir",
                           "Permission denied");
    EXPECT_EQ(texts::MessageWithDetail(notWritten, english),
              "Could not write a.bin! (cannot create a file in dir: Permission denied)");
    EXPECT_EQ(
        texts::ReasonOf(Error(ErrorCode::kCannotWrite, "a.bin", Cause::kNotRegularFile, "a.bin"),
                        english),
        "a.bin is not a regular file");
    EXPECT_EQ(
        texts::ReasonOf(Error(ErrorCode::kCannotOpen, "a.png", Cause::kNotRegularFile), english),
        "it is not a regular file");

    Error sized(ErrorCode::kWrongSize, "a.png");
    sized.sizes = {19, 4, 9, 6};
    EXPECT_EQ(texts::MessageWithDetail(sized, english),
              "a.png is not the right size! (The PNG is 19 \u00D7 4 pixels; the picture is 9 "
              "\u00D7 6.)");

    texts::Telling theme;
    theme.original = "old.bin";
    theme.target = "new.bin";
    EXPECT_EQ(
        texts::MessageWithDetail(Error(ErrorCode::kMatchesSeveral, "pic7.png"), english, theme),
        "pic7.png matches several pictures of new.bin! (ambiguous)");
    EXPECT_EQ(
        texts::MessageWithDetail(Error(ErrorCode::kNotInOriginal, "pic7.png"), english, theme),
        "pic7.png names no picture of old.bin! (not in original)");
}

// A PNG that names a picture the firmware lacks keeps its sentence and says the ID beside it; a
// picture alone is named in the message, and no ID is made up where the error knows none.
TEST(ErrorTexts, AMissingPictureIsNamedOnce) {
    const texts::AsWritten english;
    Error named(ErrorCode::kNoSuchPicture, "dir/pic99.png");
    named.picture = 99;
    EXPECT_EQ(texts::MessageOf(named, english),
              "dir/pic99.png is trying to overwrite a non-existant image!");
    EXPECT_EQ(texts::DetailOf(named, english), "The firmware has no picture 99.");

    Error alone(ErrorCode::kNoSuchPicture, {});
    alone.picture = 99;
    EXPECT_EQ(texts::MessageWithDetail(alone, english), "There is no picture 99!");

    EXPECT_EQ(texts::DetailOf(Error(ErrorCode::kNoSuchPicture, "pic.png"), english), "");
}

TEST(ErrorTexts, AFileJustChosenInADialogIsNotNamedAgain) {
    const texts::AsWritten english;
    texts::Telling chosen;
    chosen.naming = texts::Naming::kChosenInDialog;
    const Error unopenable(ErrorCode::kFirmwareUnopenable, "fw.bin", "No such file or directory");
    EXPECT_EQ(texts::MessageOf(unopenable, english), "Could not open fw.bin!");
    EXPECT_EQ(texts::MessageOf(unopenable, english, chosen), "Couldn't open the selected file.");
    EXPECT_EQ(texts::DetailOf(unopenable, english, chosen), "No such file or directory");

    const Error unlisted(ErrorCode::kCannotListFolder, "dir", "Permission denied");
    EXPECT_EQ(texts::MessageWithDetail(unlisted, english),
              "Could not list dir! (Permission denied)");
    EXPECT_EQ(texts::MessageOf(unlisted, english, chosen), texts::kCouldntFindPngs);
    EXPECT_EQ(texts::DetailOf(unlisted, english, chosen), "Permission denied");
}

// A front end names the file beside a message that does not name it already, so a wrong answer
// shows the file twice, or not at all.
TEST(ErrorTexts, WhetherAMessageNamesItsFileIsWhatItsSentenceSays) {
    texts::Telling chosen;
    chosen.naming = texts::Naming::kChosenInDialog;
    Error pictureAlone(ErrorCode::kFormatNotChosen, {});
    pictureAlone.picture = 7;
    pictureAlone.chosenFormats = {"ARGB4444"};
    const struct {
        Error error;
        texts::Telling telling;
        bool names;
        const char* what;
    } cases[] = {
        {Error(ErrorCode::kFormatNotChosen, "a.png"),
         {},
         true,
         "a PNG refused for its picture's format is named in the sentence"},
        {pictureAlone, {}, false, "a picture refused alone: the sentence names the formats"},
        {Error(ErrorCode::kCannotWrite, "a.bin"), {}, true, "a file not written"},
        {Error(ErrorCode::kFirmwareTooShort, "fw.bin"),
         {},
         false,
         "an invalid firmware's sentence names no file"},
        {Error(ErrorCode::kFirmwareUnopenable, "fw.bin"), chosen, false,
         "a file just chosen in a dialog is not named"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts::MessageNamesPath(c.error, c.telling), c.names) << c.what;
    }
}

TEST(ErrorTexts, APictureOfAFormatNotChosenNamesTheChosenFormatsInOneSentence) {
    const struct {
        std::vector<std::string> chosen;
        std::string english;
        std::string asked;
    } cases[] = {
        {{"ARGB4444"}, "Picture 7 is not an ARGB4444 picture!", "Picture %u is not an %s picture!"},
        {{"ARGB4444", "RGB565"},
         "Picture 7 is neither an ARGB4444 nor an RGB565 picture!",
         "Picture %u is neither an %s nor an %s picture!"},
        {{"ARGB4444", "RGB565", "ARGB8888"},
         "Picture 7 is of none of the formats ARGB4444, RGB565, ARGB8888!",
         "Picture %u is of none of the formats %s!"},
    };
    for (const auto& c : cases) {
        Error error(ErrorCode::kFormatNotChosen, {});
        error.picture = 7;
        error.chosenFormats = c.chosen;
        EXPECT_EQ(texts::MessageOf(error, texts::AsWritten()), c.english);
        const Bracketing translator;
        texts::MessageOf(error, translator);
        EXPECT_EQ(translator.asked, std::set<std::string>{c.asked});
    }
}

TEST(SharedTexts, TheSizesAndTheFittingCommandAreOneSentence) {
    const Bracketing translator;
    EXPECT_EQ(texts::SizesDiffer({19, 4, 9, 6}, translator, "File, Load PNG to Fit..."),
              "<<The PNG is 19 \u00D7 4 pixels; the picture is 9 \u00D7 6. File, Load PNG to "
              "Fit... scales it to the picture.>>");
    EXPECT_EQ(texts::WithDetail("message", "", translator), "message");
    EXPECT_EQ(texts::WithDetail("message", "why", translator), "<<message (why)>>");
}

}  // namespace
}  // namespace tessel
