// tessel-cli in the user's language: under German its messages to people are the catalogue's,
// built beside the program; under C they are the English ones; what scripts read is the same
// in both.

#include <gtest/gtest.h>

#include <tuple>

#include "CliTestSupport.h"
#include "model/ByteOrder.h"
#include "tests/MessagesTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCliUnder;

constexpr const char* kEnglish = "C";
// The program has to find this locale on the machine, as the German expectations below depend on
// it.
constexpr const char* kGerman = "de_DE.UTF-8";
// The diff case below expects a bare 2 instead of this name: there the arguments are fine and it
// is a firmware that can't be read.
constexpr int kUsageError = 2;

class CliLanguage : public testing::CliTest {};

// The German texts are written out in full, so a message without a translation shows up as a
// difference. Several English ones are put together by the messages helpers instead, which ties
// the program's output to the shared wording.
TEST_F(CliLanguage, MessagesToPeopleAreInTheLocalesLanguage) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string missing = PathOf("missing.bin");
    // A file of 100 bytes is below the minimum length, so it is refused for its size before its
    // content matters.
    fixtures::WriteFile(PathOf("short.bin"), std::vector<uint8_t>(100, 0));
    // Picture 7 is 3 by 4, so this has the same twelve pixels with the sides swapped. A check of
    // the pixel count alone would let it through.
    WriteEditedPng("wide.png", 4, 3);
    // The exit status is held once for both languages, since translating a message must not change
    // it.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string english;
        std::string german;
    };
    const std::vector<Case> cases = {
        // The system's reason, in words that read the same on every system.
        {{"info", missing},
         1,
         messages::CouldNotOpenBecause(missing, Cause::kDoesNotExist) + "\n",
         missing + " konnte nicht geöffnet werden! (nicht vorhanden)\n"},
        {{"info", m_folder.string()},
         1,
         messages::CouldNotOpenBecause(m_folder.string(), Cause::kIsFolder) + "\n",
         m_folder.string() + " konnte nicht geöffnet werden! (es ist ein Ordner)\n"},
        // Of several firmwares, the one refused is named.
        {{"diff", m_firmware, PathOf("short.bin")},
         2,
         PathOf("short.bin") + ": " + messages::kTooShort + "\n",
         PathOf("short.bin") +
             ": Ungültige Firmware! Die Datei erreicht die Mindestlänge nicht!\n"},
        {{"import", m_firmware, "7", PathOf("wide.png"), "-o", PathOf("out.bin")},
         1,
         messages::WithDetail(messages::NotTheRightSize(PathOf("wide.png")),
                              messages::SizesDiffer(4, 3, 3, 4)) +
             "\n",
         PathOf("wide.png") +
             " hat nicht die richtige Größe! (Das PNG hat 4 × 3 Pixel; das Bild hat 3 × 4.)\n"},
        {{"export", m_firmware, "99", PathOf("out.png")},
         1,
         messages::NoSuchPicture(99) + "\n",
         "Es gibt kein Bild 99!\n"},
        // CLI11's refusals: under C in its own words, under German in the catalogue's.
        {{"list"},
         kUsageError,
         "FIRMWARE is required\nRun with --help for more information.\n",
         "FIRMWARE ist erforderlich\nMit --help erhalten Sie weitere Informationen.\n"},
        {{},
         kUsageError,
         "A subcommand is required\nRun with --help for more information.\n",
         "Ein Unterbefehl ist erforderlich\nMit --help erhalten Sie weitere Informationen.\n"},
        {{"port", m_folder.string(), "--to", m_firmware, "-o", PathOf("out")},
         kUsageError,
         "--from is required\nRun with --help for more information.\n",
         "--from ist erforderlich\nMit --help erhalten Sie weitere Informationen.\n"},
        {{"info", m_firmware, "extra"},
         kUsageError,
         "The following argument was not expected: extra\nRun with --help for more "
         "information.\n",
         "Das folgende Argument wurde nicht erwartet: extra\nMit --help erhalten Sie weitere "
         "Informationen.\n"},
        {{"import-all", m_firmware, m_folder.string(), "--skip-mismatched", "--check"},
         kUsageError,
         "--skip-mismatched excludes --check\nRun with --help for more information.\n",
         "--skip-mismatched und --check können nicht zusammen angegeben werden\nMit --help "
         "erhalten Sie weitere Informationen.\n"},
        {{"import", m_firmware, "7", PathOf("in.png"), "--fit"},
         kUsageError,
         "--fit: 1 required WAY:{stretch,contain,cover} missing\nRun with --help for more "
         "information.\n",
         "--fit: 1 erforderlicher Wert ART:{stretch,contain,cover} fehlt\nMit --help erhalten "
         "Sie weitere Informationen.\n"},
        {{"import", m_firmware, "7", PathOf("in.png"), "--dither", "wrong"},
         kUsageError,
         "--dither: wrong not in {classic,ordered,diffusion,nearest}\nRun with --help for more "
         "information.\n",
         "--dither: wrong ist nicht in {classic,ordered,diffusion,nearest}\nMit --help "
         "erhalten Sie weitere Informationen.\n"},
        {{"frobnicate"},
         kUsageError,
         "Unknown subcommand: frobnicate\nRun with --help for the list.\n",
         "Unbekannter Unterbefehl: frobnicate\nMit --help erhalten Sie die Liste.\n"},
    };
    // The same arguments run under both locales against the same files. The cases are all
    // refusals, so they can share the files without one case changing them for the next.
    for (const Case& c : cases) {
        const CliRun english = RunCliUnder(kEnglish, c.arguments);
        const CliRun german = RunCliUnder(kGerman, c.arguments);
        EXPECT_EQ(english.status, c.status) << c.english;
        EXPECT_EQ(german.status, c.status) << c.english;
        // The whole error output is compared, down to its last line break, so an additional line
        // or an untranslated remainder fails too.
        EXPECT_EQ(english.err, c.english);
        EXPECT_EQ(german.err, c.german);
        // A refusal belongs on the error output alone; a script reading standard output must not
        // get it as data.
        EXPECT_EQ(german.out, "");
    }

    // Help goes to standard output and is long, so the test looks for single pieces of it instead
    // of comparing everything.
    const std::string summary =
        "Lists, checks, exports and replaces the pictures of an iPod firmware file.";
    const CliRun english = RunCliUnder(kEnglish, {"--help"});
    const CliRun german = RunCliUnder(kGerman, {"--help"});
    EXPECT_NE(english.out.find(summary), std::string::npos) << english.out;
    EXPECT_NE(german.out.find(
                  "Listet, prüft, exportiert und ersetzt die Bilder einer iPod-Firmware-Datei."),
              std::string::npos)
        << german.out;
    // Finding the German summary isn't enough: the English one must be gone, or help that printed
    // both would pass.
    EXPECT_EQ(german.out.find(summary), std::string::npos);
    EXPECT_NE(german.out.find("Aufruf: tessel-cli [OPTIONEN] UNTERBEFEHL\n"), std::string::npos);
    EXPECT_NE(english.out.find("Usage: tessel-cli [OPTIONS] SUBCOMMAND\n"), std::string::npos);

    // The kinds of values, CLI11's and ours.
    const std::vector<std::tuple<std::string, std::string, std::string>> kinds = {
        {"export", "  ID UINT:ID REQUIRED ", "  ID ZAHL:ID ERFORDERLICH "},
        {"export", "  OUT TEXT REQUIRED ", "  OUT TEXT ERFORDERLICH "},
        {"import", "  --dither MODE:{", "  --dither MODUS:{"},
        {"import", "  --fit WAY:{", "  --fit ART:{"},
        {"import-all", "  --check Excludes: --skip-mismatched\n",
         "  --check Schließt aus: --skip-mismatched\n"},
    };
    // Each kind is searched for with the spaces or punctuation next to it, which pins the whole
    // column entry. TEXT is the same word in both languages, so in that case the difference lies
    // in REQUIRED alone.
    for (const auto& [command, englishKind, germanKind] : kinds) {
        const std::string englishHelp = RunCliUnder(kEnglish, {command, "--help"}).out;
        const std::string germanHelp = RunCliUnder(kGerman, {command, "--help"}).out;
        EXPECT_NE(englishHelp.find(englishKind), std::string::npos) << englishHelp;
        EXPECT_NE(germanHelp.find(germanKind), std::string::npos) << germanHelp;
    }
}

// Thousands separators or translated words in a listing would break every script that reads it:
// IDs, sizes and counts large enough to be grouped are written the same under both.
TEST_F(CliLanguage, WhatScriptsReadIsTheSameInEveryLocale) {
    fixtures::FirmwareSpec spec;
    // With German grouping these would read 1.234.567, 1.000, 4.096 and 2.000.000. The last
    // picture is RGB565, so the commands that take in other formats have one to show.
    spec.pictures = {{1234567, 1000, 2}, {4096, 3, 3}, {2000000, 4, 2, 0x565}};
    spec.correctChecksums = true;
    WriteFirmware(spec);
    const std::string other = PathOf("other.bin");
    // One word for each of the 1000 × 2 pixels. The new content makes this picture differ between
    // the two files, which gives diff a line to print for an ID of seven digits.
    spec.pictures[0].words.assign(2000, 0x1234);
    // Removes 4096 from the second file, so diff also meets a picture that is in one file only.
    // The 2000000 picture stays the same in both.
    spec.pictures.erase(spec.pictures.begin() + 1);
    fixtures::WriteFile(other, fixtures::BuildFirmware(spec).bytes);

    // Each with a piece of its output that holds a number a locale would group.
    const std::vector<std::pair<std::vector<std::string>, std::string>> commands = {
        {{"list", m_firmware}, "1234567\t1000\t2\t0x1444\n"},
        {{"list", "--all", m_firmware}, "2000000\t4\t2\t0x565\n"},
        {{"list", "--json", "--all-formats", m_firmware}, "\"id\": 1234567,"},
        {{"info", m_firmware}, "Mapped pictures: 3\n"},
        {{"info", "--json", m_firmware}, "\"mappedPictures\": 3"},
        {{"diff", m_firmware, other}, "1234567\t"},
        {{"diff", "--json", "--all-formats", m_firmware, other}, "\"width\": 1000"},
    };
    for (const auto& [arguments, shown] : commands) {
        const CliRun english = RunCliUnder(kEnglish, arguments);
        const CliRun german = RunCliUnder(kGerman, arguments);
        // The two runs are compared with each other and not with a fixed status, as the list mixes
        // diff on differing files with plain listings.
        EXPECT_EQ(german.status, english.status) << arguments[0] << english.err;
        EXPECT_EQ(german.out, english.out) << arguments[0];
        // Equal outputs could both be empty or both be grouped. Looking for the number as bare
        // digits in one of them rules that out for the pair.
        EXPECT_NE(english.out.find(shown), std::string::npos) << english.out;
    }
}

// A partition reaching one byte past the end of a file cut short, then 1234: the singular and
// the plural of the catalogue, and the count grouped as German groups it; C keeps its digits.
TEST_F(CliLanguage, CountsFollowTheLanguagesPluralForms) {
    const fixtures::FirmwareLayout layout = fixtures::BuildFirmware(testing::CliFirmwareSpec());
    // Entry 1 of the directory; its offset is 12 bytes in and its length 16, and their sum is the
    // position just past the partition's last byte.
    constexpr size_t kAupdEntry = 0x4200 + 40;
    const uint32_t aupdEnd = ReadLe32(layout.bytes.data(), kAupdEntry + 12) +
                             ReadLe32(layout.bytes.data(), kAupdEntry + 16);
    // Both cases share the wording after the count, so they differ only in the number and in the
    // singular or plural before this.
    const std::string tail =
        " past the end of the file, which is shorter than its partitions (likely truncated)\n";
    const std::string germanTail =
        " über das Ende der Datei hinaus, die kürzer als ihre Partitionen ist (wahrscheinlich "
        "abgeschnitten)\n";
    struct Case {
        uint32_t past;
        std::string english;
        std::string german;
    };
    const std::vector<Case> cases = {
        {1, "Partition 1 (aupd) reaches 1 byte" + tail,
         "Partition 1 (aupd) reicht 1 Byte" + germanTail},
        {1234, "Partition 1 (aupd) reaches 1234 bytes" + tail,
         "Partition 1 (aupd) reicht 1.234 Bytes" + germanTail},
    };
    // The file is cut so that the partition's end lies c.past bytes beyond it. Even 1234 is less
    // than the partition's 0x800 (2048) bytes, so the cut falls inside it, the OS partition stays
    // whole and one line is expected.
    for (const Case& c : cases) {
        fixtures::WriteFile(
            m_firmware,
            std::vector<uint8_t>(layout.bytes.begin(), layout.bytes.begin() + aupdEnd - c.past));
        const CliRun english = RunCliUnder(kEnglish, {"verify", m_firmware});
        const CliRun german = RunCliUnder(kGerman, {"verify", m_firmware});
        EXPECT_EQ(english.status, 1);
        EXPECT_EQ(german.status, 1);
        EXPECT_EQ(english.err, c.english);
        EXPECT_EQ(german.err, c.german);
    }
}

}  // namespace
}  // namespace tessel
