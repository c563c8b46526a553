/*
 * Checks which pictures the list subcommand prints, and in what order, for its combinations of
 * options. The expected pictures are written once as Listed records; AsText turns them into the
 * tab-separated lines and AsJson into the array that --json prints, so both outputs are held
 * against the same data. Text is compared exactly, while JSON is parsed first and its layout
 * doesn't matter.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using testing::CliRun;
using testing::RunCli;

class CliList : public testing::CliTest {};

// format is the code as it is printed, such as "0x565", and not a number.
struct Listed {
    uint32_t id;
    uint32_t width;
    uint32_t height;
    std::string format;
};

std::string AsText(const std::vector<Listed>& pictures) {
    std::string text;
    for (const Listed& p : pictures) {
        text += std::to_string(p.id) + "\t" + std::to_string(p.width) + "\t" +
                std::to_string(p.height) + "\t" + p.format + "\n";
    }
    return text;
}

// The short name that --json gives beside the code: null for a layout the program does not know.
nlohmann::json FormatNameOf(const std::string& format) {
    if (format == "0x1444") {
        return "ARGB4444";
    }
    if (format == "0x565") {
        return "RGB565";
    }
    return nullptr;
}

// Starts from an explicit array because a default json value is null, which would not equal the []
// printed for an empty list.
nlohmann::json AsJson(const std::vector<Listed>& pictures) {
    nlohmann::json list = nlohmann::json::array();
    for (const Listed& p : pictures) {
        list.push_back({{"id", p.id},
                        {"width", p.width},
                        {"height", p.height},
                        {"format", p.format},
                        {"formatName", FormatNameOf(p.format)}});
    }
    return list;
}

// Without options the list follows the table's rows, repeats picture 7 and leaves out 41, which is
// RGB565. With --all each picture comes once, by ascending ID and in its own format. Picture 5 is
// listed although its width is 0.
TEST_F(CliList, ListsAsTheWindowDoesOrEveryMappedPictureWithAll) {
    WriteFirmware(testing::CliFirmwareSpec());
    // Picture 7's second record (3 by 4) is the one the ID maps to, in both of its rows.
    const std::vector<Listed> windowList = {
        {7, 3, 4, "0x1444"}, {3, 5, 2, "0x1444"}, {12, 6, 6, "0x1444"},
        {5, 0, 2, "0x1444"}, {7, 3, 4, "0x1444"},
    };
    const std::vector<Listed> everyPicture = {
        {3, 5, 2, "0x1444"},  {5, 0, 2, "0x1444"}, {7, 3, 4, "0x1444"},
        {12, 6, 6, "0x1444"}, {41, 3, 3, "0x565"},
    };
    // With every format chosen, the RGB565 row takes its place in row order.
    const std::vector<Listed> allFormatsList = {
        {7, 3, 4, "0x1444"},  {3, 5, 2, "0x1444"}, {41, 3, 3, "0x565"},
        {12, 6, 6, "0x1444"}, {5, 0, 2, "0x1444"}, {7, 3, 4, "0x1444"},
    };
    // expected refers to one of the lists above, which outlive the loop. The last case shows that
    // --all-formats adds nothing to --all.
    struct Case {
        std::vector<std::string> options;
        const std::vector<Listed>& expected;
        bool json;
    };
    for (const Case& c :
         {Case{{}, windowList, false}, Case{{"--all"}, everyPicture, false},
          Case{{"--json"}, windowList, true}, Case{{"--all", "--json"}, everyPicture, true},
          Case{{"--all-formats"}, allFormatsList, false},
          Case{{"--all-formats", "--json"}, allFormatsList, true},
          Case{{"--all", "--all-formats"}, everyPicture, false}}) {
        std::vector<std::string> arguments = {"list", m_firmware};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        if (c.json) {
            EXPECT_EQ(nlohmann::json::parse(run.out), AsJson(c.expected)) << run.out;
        } else {
            EXPECT_EQ(run.out, AsText(c.expected));
        }
    }
}

// An empty result is a success: no text at all, or an empty JSON array, and status 0.
TEST_F(CliList, AFirmwareWithoutArgb4444PicturesListsNothing) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 2, 2, 0x565}, {2, 2, 2, 1}};
    WriteFirmware(spec);

    const CliRun text = RunCli({"list", m_firmware});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "");
    const CliRun json = RunCli({"list", "--json", m_firmware});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
    const CliRun all = RunCli({"list", "--all", m_firmware});
    EXPECT_EQ(all.out, "1\t2\t2\t0x565\n2\t2\t2\t0x1\n");
    // Here --all-formats takes in 0x565 but not 0x1, so a picture in an unknown layout appears
    // under --all alone.
    const CliRun allFormats = RunCli({"list", "--all-formats", m_firmware});
    EXPECT_EQ(allFormats.out, "1\t2\t2\t0x565\n");
    const CliRun allJson = RunCli({"list", "--all", "--json", m_firmware});
    EXPECT_EQ(nlohmann::json::parse(allJson.out), AsJson({{1, 2, 2, "0x565"}, {2, 2, 2, "0x1"}}));
}

}  // namespace
}  // namespace tessel
