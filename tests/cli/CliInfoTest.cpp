/*
 * Runs the info subcommand on firmware files made by the fixtures and compares its JSON report and
 * its text table with values worked out apart from the program. Each CliInfo test first puts a
 * file at m_firmware, then runs the program on it and asserts success before parsing the JSON.
 * ExpectedPartitions reads the stored checksums out of the built bytes and takes the ones a save
 * would write from the fixtures' reference sum. The last test builds nothing: it holds the sample
 * output in the manual against a run on the sample firmware.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "model/ByteOrder.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

// Rows and mapped pictures are counted apart: two rows can lead to one picture, which then counts
// once in kMappedPictures.
constexpr uint32_t kTableRows = 7;
// Directory entries start at 0x4200 and are 40 bytes each, with the checksum 28 bytes in: 0x421c
// for entry 0 and 0x4244 for entry 1.
constexpr uint32_t kOsChecksumField = 0x4200 + 28;
constexpr uint32_t kAupdChecksumField = 0x4200 + 40 + 28;
// An entry's offset field is 12 bytes in, here 0x4200 + 40 + 12 = 0x4234. The address belongs to
// entry 1 whatever its type, which the test with the unprintable type relies on.
constexpr uint32_t kAupdOffsetField = 0x4200 + 40 + 12;
constexpr uint32_t kMappedPictures = 5;  // 3, 5, 7, 12, 41

class CliInfo : public testing::CliTest {};

// One row of the partition table as info should show it: stored is the checksum found in the
// directory, saved the one a save would write. The match column follows from comparing the two.
struct ExpectedPartition {
    std::string type;
    uint32_t offset;
    uint32_t length;
    uint32_t stored;
    uint32_t saved;
};

// Expects a layout whose second partition starts right where the OS partition ends and is 0x800
// bytes long. The rows come back in directory order, because the caller uses a row's position as
// the partition index. The version goes into the reference sum, since the range that is summed can
// depend on it.
std::vector<ExpectedPartition> ExpectedPartitions(const fixtures::FirmwareLayout& layout,
                                                  uint8_t version) {
    const std::vector<uint8_t>& bytes = layout.bytes;
    const uint32_t aupdOffset = layout.osOffset + layout.osLength;
    const uint32_t aupd = fixtures::FourCc("aupd");
    return {{"soso", layout.osOffset, layout.osLength, ReadLe32(bytes.data(), kOsChecksumField),
             fixtures::ReferenceChecksum(bytes, version, fixtures::kOsType, layout.osOffset,
                                         layout.osLength)},
            {"aupd", aupdOffset, 0x800, ReadLe32(bytes.data(), kAupdChecksumField),
             fixtures::ReferenceChecksum(bytes, version, aupd, aupdOffset, 0x800)}};
}

// Runs both header versions with right checksums and with zeros, so that matching and mismatching
// rows are both seen. The JSON and the text come from the same file and are checked against the
// same expected rows.
TEST_F(CliInfo, ReportsVersionPartitionsWithTheirChecksumsAndPictureCounts) {
    struct Case {
        uint8_t version;
        bool correctChecksums;
    };
    for (const Case c : {Case{2, true}, Case{2, false}, Case{1, true}, Case{1, false}}) {
        fixtures::FirmwareSpec spec = testing::CliFirmwareSpec(c.correctChecksums);
        spec.version = c.version;
        const fixtures::FirmwareLayout layout = WriteFirmware(spec);
        const std::vector<ExpectedPartition> partitions = ExpectedPartitions(layout, c.version);
        const std::string label = "version " + std::to_string(c.version) +
                                  (c.correctChecksums ? ", right checksums" : ", zero checksums");

        const CliRun json = RunCli({"info", "--json", m_firmware});
        ASSERT_EQ(json.status, 0) << label << json.err;
        const auto report = nlohmann::json::parse(json.out);
        EXPECT_EQ(report["version"], c.version) << label;
        EXPECT_EQ(report["pictureTableRows"], kTableRows) << label;
        EXPECT_EQ(report["mappedPictures"], kMappedPictures) << label;
        // Formats ascend by their numeric code: 0x565 (1381) comes before 0x1444 (5188), although
        // as text they would sort the other way. The counts add up to the mapped pictures, 1 + 4 =
        // 5.
        EXPECT_EQ(report["mappedPicturesByFormat"],
                  nlohmann::json::parse(R"([{"format": "0x565", "formatName": "RGB565",
                                              "pictures": 1},
                                             {"format": "0x1444", "formatName": "ARGB4444",
                                              "pictures": 4}])"))
            << label;
        // The loop indexes both lists, so a differing length has to stop the test here.
        ASSERT_EQ(report["partitions"].size(), partitions.size()) << label;
        for (size_t i = 0; i < partitions.size(); ++i) {
            const auto& shown = report["partitions"][i];
            const ExpectedPartition& expected = partitions[i];
            EXPECT_EQ(shown["index"], i) << label;
            EXPECT_EQ(shown["type"], expected.type) << label;
            EXPECT_EQ(shown["offset"], expected.offset) << label;
            EXPECT_EQ(shown["length"], expected.length) << label;
            EXPECT_EQ(shown["storedChecksum"], expected.stored) << label;
            EXPECT_EQ(shown["savedChecksum"], expected.saved) << label;
            EXPECT_EQ(shown["checksumMatches"], expected.stored == expected.saved) << label;
            EXPECT_EQ(shown["checksumRangeFits"], true) << label;
        }
        // Guards the test itself: if the fixture wrote zeros where right checksums were asked for,
        // or the reverse, the comparisons above could still agree while one of the two outcomes
        // went untested.
        EXPECT_EQ(partitions[0].stored == partitions[0].saved, c.correctChecksums) << label;

        const CliRun text = RunCli({"info", m_firmware});
        ASSERT_EQ(text.status, 0) << label << text.err;
        EXPECT_EQ(text.err, "");
        std::ostringstream expected;
        // A row takes 67 characters with a four-letter type and "yes", so it fits with its
        // terminator; snprintf would cut a longer one short and the comparison would then fail.
        char row[128];
        expected << "Header version: " << int{c.version} << "\nPartitions: 2\n"
                 << "  Index  Type  Offset      Length      Stored      On save     Match\n";
        for (size_t i = 0; i < partitions.size(); ++i) {
            const ExpectedPartition& p = partitions[i];
            std::snprintf(row, sizeof row, "  %-5zu  %s  0x%08x  0x%08x  0x%08x  0x%08x  %s\n", i,
                          p.type.c_str(), p.offset, p.length, p.stored, p.saved,
                          p.stored == p.saved ? "yes" : "no");
            expected << row;
        }
        expected << "Picture table rows: " << kTableRows << "\nMapped pictures: " << kMappedPictures
                 << "\n  0x565 RGB565: 1\n  0x1444 ARGB4444: 4\n";
        EXPECT_EQ(text.out, expected.str()) << label;
    }
}

TEST_F(CliInfo, CountsThePicturesOfEachFormatNamingTheKnownOnes) {
    fixtures::FirmwareSpec spec;
    // Formats in the order 4, 0x565, 1, 1, 0x565, neither sorted nor grouped, so the ascending
    // list with 2, 1 and 2 pictures can't come from the input order.
    spec.pictures = {{1, 2, 2, 4},
                     {2, 2, 2, fixtures::kRgb565},
                     {3, 2, 2, 1},
                     {4, 2, 2, 1},
                     {5, 2, 2, fixtures::kRgb565}};
    WriteFirmware(spec);

    const CliRun text = RunCli({"info", m_firmware});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string counts = "Mapped pictures: 5\n  0x1: 2\n  0x4: 1\n  0x565 RGB565: 2\n";
    // The counts are the last lines of the output, so only its tail is compared. With a shorter
    // output the subtraction below would wrap around and substr would throw, hence the assertion
    // first.
    ASSERT_GE(text.out.size(), counts.size());
    EXPECT_EQ(text.out.substr(text.out.size() - counts.size()), counts) << text.out;

    const CliRun json = RunCli({"info", "--json", m_firmware});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["mappedPicturesByFormat"],
              nlohmann::json::parse(R"([{"format": "0x1", "formatName": null, "pictures": 2},
                                        {"format": "0x4", "formatName": null, "pictures": 1},
                                        {"format": "0x565", "formatName": "RGB565",
                                         "pictures": 2}])"));
}

TEST_F(CliInfo, ShowsUnprintableTypeBytesAsDotsAndARangePastTheEndAsNotMatching) {
    fixtures::FirmwareSpec spec = testing::CliFirmwareSpec();
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the d would become part of \xff.
    spec.extraPartitions = {{fixtures::FourCc("c\x01\xff"
                                              "d"),
                             0x100}};
    spec.version = 1;
    fixtures::FirmwareLayout layout = fixtures::BuildFirmware(spec);
    // Starting with 'c' in a version-1 firmware, the summed range begins 512 bytes on: past the
    // end for a partition that ends at the end of the file.
    const uint32_t offset = static_cast<uint32_t>(layout.bytes.size()) - 0x100;
    // Serves as a writer of little-endian fields over a copy of the built bytes, which replace its
    // initial content.
    fixtures::FirmwareBytes file(0);
    file.bytes = layout.bytes;
    // Entry 1 now covers the last 0x100 bytes. Its summed range is moved on by 512, so it ends at
    // size - 256 + 512 + 256 = size + 512, the 512 bytes reported below.
    file.Le32(kAupdOffsetField, offset);
    // A recognisable value, so that a checksum which was kept can be told from one newly computed.
    file.Le32(kAupdChecksumField, 0x12345678);
    fixtures::WriteFile(m_firmware, file.bytes);

    const CliRun json = RunCli({"info", "--json", m_firmware});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto partition = nlohmann::json::parse(json.out)["partitions"][1];
    EXPECT_EQ(partition["type"], "c..d");
    EXPECT_EQ(partition["checksumRangeFits"], false);
    EXPECT_EQ(partition["bytesPastTheEnd"], 512u);
    // Saving keeps the stored checksum, but it vouches for bytes that are not there: verify
    // fails the file, and info does not call it a match.
    EXPECT_EQ(partition["savedChecksum"], 0x12345678u);
    EXPECT_EQ(partition["checksumMatches"], false);
    EXPECT_EQ(RunCli({"verify", m_firmware}).status, 1);

    const CliRun text = RunCli({"info", m_firmware});
    // The index is padded to five columns and followed by two spaces, which makes six spaces
    // between the 1 and the type.
    EXPECT_NE(text.out.find("  1      c..d  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  no (reaches 512 bytes past the end of the file, likely truncated; "
                            "saving keeps the stored checksum)\n"),
              std::string::npos)
        << text.out;
}

// Compares what info announces with what a save really writes. Both reports are taken before the
// import, because the import is given no output path and saves into the file they describe.
TEST_F(CliInfo, ReportsTheChecksumsThatASaveThenWritesForChainedPartitions) {
    fixtures::WriteFile(m_firmware, testing::ChainedFirmwareBytes());
    const CliRun json = RunCli({"info", "--json", m_firmware});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto partitions = nlohmann::json::parse(json.out)["partitions"];
    // The loop at the end reads this many entries from the report.
    ASSERT_EQ(partitions.size(), testing::kChainedPartitions);
    const CliRun text = RunCli({"info", m_firmware});
    ASSERT_EQ(text.status, 0) << text.err;

    // Exporting a picture and importing it again changes no pixel: the import's save writes only
    // the checksums.
    const std::string png = PathOf("pic3.png");
    ASSERT_EQ(RunCli({"export", m_firmware, "3", png}).status, 0);
    const CliRun save = RunCli({"import", m_firmware, "3", png});
    ASSERT_EQ(save.status, 0) << save.err;
    const std::vector<uint8_t> saved = FirmwareBytes();
    // The fixtures sum the bytes apart from the model, so a report and a save that agreed on a
    // wrong sum would still differ from them.
    std::vector<uint8_t> expected = testing::ChainedFirmwareBytes();
    fixtures::WriteCorrectChecksums(expected);
    EXPECT_EQ(saved, expected);
    for (uint32_t index = 0; index < testing::kChainedPartitions; ++index) {
        // Entries are 40 bytes apart, so stepping from the first checksum field by that much
        // reaches each partition's own: 0x421c, 0x4244, 0x426c and so on.
        const uint32_t written = ReadLe32(expected.data(), kOsChecksumField + 40 * index);
        EXPECT_EQ(ReadLe32(saved.data(), kOsChecksumField + 40 * index), written)
            << "partition " << index;
        EXPECT_EQ(partitions[index]["savedChecksum"], written) << "partition " << index;
        char onSave[16];
        std::snprintf(onSave, sizeof onSave, "  0x%08x  ", written);
        // Cuts the text from the line break before the row. The search for the row's end therefore
        // starts at position 1, or it would find that same break and leave nothing to look in.
        const std::string row =
            text.out.substr(text.out.find("\n  " + std::to_string(index) + " "));
        EXPECT_NE(row.substr(0, row.find('\n', 1)).find(onSave), std::string::npos)
            << "partition " << index << ": " << text.out;
    }
}

// The command line's manual shows what info prints for the sample firmware that ./run.sh opens;
// each line it shows must be a line the program prints, in that order, so the page cannot drift.
TEST(CliManual, TheSampleInfoOutputIsWhatTheProgramPrintsForTheSample) {
    std::ifstream readme(TESSEL_CLI_MANUAL_PATH);
    ASSERT_TRUE(readme) << TESSEL_CLI_MANUAL_PATH;
    const std::string command = "$ tessel-cli info build/sample/firmware.bin";
    std::string line;
    // Stops on the command line itself and keeps it in line, because its indentation is needed
    // below.
    while (std::getline(readme, line) && line.find(command) == std::string::npos) {
    }
    ASSERT_FALSE(readme.eof()) << "the manual shows no sample info output";
    // The block may be indented in the manual. The column of the $ tells how much to strip from
    // each line that follows.
    const size_t indent = line.find('$');
    std::vector<std::string> shown;
    while (std::getline(readme, line) && line.find("```") == std::string::npos) {
        // A blank line can be shorter than the indentation, and substr throws when its start lies
        // beyond the end; the minimum turns such a line into an empty string.
        const std::string text = line.substr(std::min(indent, line.size()));
        // An ellipsis stands for lines the manual leaves out, so it isn't looked for in the
        // output.
        if (text != "...") {
            shown.push_back(text);
        }
    }
    // With nothing to look for, the comparison at the end would hold for whatever the program
    // prints.
    ASSERT_FALSE(shown.empty());

    const CliRun run = RunCli({"info", TESSEL_SAMPLE_FIRMWARE});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream printed(run.out);
    size_t next = 0;
    // Walks the output once and moves on to the next shown line only on an exact match. With A and
    // C shown and A, B, C printed, next goes 1, 1, 2; a line out of order leaves it short.
    while (next < shown.size() && std::getline(printed, line)) {
        next += line == shown[next] ? 1 : 0;
    }
    // The message is put together only on failure, when next is still below the size, so
    // shown[next] exists there.
    EXPECT_EQ(next, shown.size()) << "not printed, or not in this order: " << shown[next]
                                  << "\nwhat info prints:\n"
                                  << run.out;
}

}  // namespace
}  // namespace tessel
