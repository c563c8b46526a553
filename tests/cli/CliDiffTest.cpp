// tessel-cli diff: each kind of difference, the exit statuses diff and cmp give, and JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

using fixtures::PictureSpec;
using testing::CliRun;
using testing::RunCli;

// Fills the picture with one word, so that two pictures of the same size and format are equal
// exactly when their words are.
PictureSpec Solid(uint32_t id, uint32_t width, uint32_t height, uint16_t word,
                  uint32_t format = fixtures::kArgb4444) {
    PictureSpec picture(id, width, height, format);
    // Widening `width` first makes the product a size_t, so it is not cut to 32 bits where size_t
    // is wider.
    picture.words.assign(size_t{width} * height, word);
    return picture;
}

// A: 7, 3, 41 (RGB565), 12, 8. B keeps 7, changes 3's words, 41's words and 12's size, drops 8
// and adds 20; its checksums are stale, which is no difference in a picture.
fixtures::FirmwareSpec SpecA() {
    fixtures::FirmwareSpec spec;
    spec.pictures = {Solid(7, 4, 4, 0xF00F), Solid(3, 4, 4, 0xF0F0), Solid(41, 3, 3, 0x1234, 0x565),
                     Solid(12, 5, 5, 0xFFFF), Solid(8, 2, 2, 0xF000)};
    spec.correctChecksums = true;
    return spec;
}

fixtures::FirmwareSpec SpecB() {
    fixtures::FirmwareSpec spec;
    // Picture 3 goes from 0xF0F0 to 0xF0F1, a single bit in each word, so the comparison must be
    // exact. Picture 20 has the size and words of A's picture 8, yet each is expected as present
    // on one side only: pictures are paired by ID and not by content.
    spec.pictures = {Solid(7, 4, 4, 0xF00F), Solid(3, 4, 4, 0xF0F1), Solid(41, 3, 3, 0x4321, 0x565),
                     Solid(12, 6, 5, 0xFFFF), Solid(20, 2, 2, 0xF000)};
    return spec;
}

class CliDiff : public testing::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        a = PathOf("a.bin");
        b = PathOf("b.bin");
        fixtures::WriteFile(a, fixtures::BuildFirmware(SpecA()).bytes);
        fixtures::WriteFile(b, fixtures::BuildFirmware(SpecB()).bytes);
    }
    std::string a;
    std::string b;
};

TEST_F(CliDiff, ListsEachDifferingPictureInAsOrderWithTheExitStatusOfDiff) {
    // The order is that of A's table, not of the IDs, so 12 comes before 8; what only B has
    // follows at the end. Picture 41 differs too but is RGB565, so it shows up only with
    // --all-formats. Swapping the files swaps the sizes and the sides.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {{"diff", a, b},
         1,
         "3\tchanged\n12\tsize 5\u00D75 \u2192 6\u00D75\n8\tonly in A\n20\tonly in B\n"},
        {{"diff", a, b, "--all-formats"},
         1,
         "3\tchanged\n41\tchanged\n12\tsize 5\u00D75 \u2192 6\u00D75\n8\tonly in A\n"
         "20\tonly in B\n"},
        {{"diff", b, a},
         1,
         "3\tchanged\n12\tsize 6\u00D75 \u2192 5\u00D75\n20\tonly in A\n8\tonly in B\n"},
        {{"diff", a, a}, 0, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_EQ(run.out, c.out) << c.arguments.back();
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliDiff, PartitionChecksumsAreNotPictures) {
    fixtures::FirmwareSpec stale = SpecA();
    stale.correctChecksums = false;
    const std::string copy = PathOf("stale.bin");
    fixtures::WriteFile(copy, fixtures::BuildFirmware(stale).bytes);
    // Without a real difference between the files, the empty diff below would prove nothing.
    ASSERT_NE(fixtures::ReadFile(copy), fixtures::ReadFile(a));
    const CliRun run = RunCli({"diff", a, copy});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// Of two firmwares, the one refused is named: by the message where it names the file, else
// before it.
TEST_F(CliDiff, AFirmwareThatCannotBeReadIsNamedAndStatus2) {
    const std::string missing = PathOf("missing.bin");
    const std::string garbage = PathOf("garbage.bin");
    // 100 bytes are far too few for a firmware, so the file opens but is refused for its contents.
    fixtures::WriteFile(garbage, std::vector<uint8_t>(100, 0x55));
    const std::string missingMessage =
        messages::CouldNotOpenBecause(missing, Cause::kDoesNotExist) + "\n";
    const std::string garbageMessage = garbage + ": " + messages::kTooShort + "\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"diff", a, missing}, missingMessage},
        {{"diff", missing, a}, missingMessage},
        {{"diff", a, garbage}, garbageMessage},
        {{"diff", garbage, a}, garbageMessage},
        // A before B, as when they are read one after the other.
        {{"diff", garbage, missing}, garbageMessage},
    };
    for (const auto& [arguments, message] : cases) {
        const CliRun run = RunCli(arguments);
        // Kept apart from 1, which means that the firmwares were read and differ, so a script can
        // tell a difference from a failure.
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, message);
    }
}

TEST_F(CliDiff, JsonGivesEachPicturesSizesOnBothSides) {
    const CliRun run = RunCli({"diff", a, b, "--json"});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json pictures = nlohmann::json::parse(run.out);
    // The entries are 3, 12, 8 and 20, in the order of the text output; 41 is left out without
    // --all-formats. The indexes below rely on that order.
    ASSERT_EQ(pictures.size(), 4u);
    // Both sides are compared as parsed values, so the spacing and the order of the keys in the
    // output do not matter.
    EXPECT_EQ(pictures[1], nlohmann::json::parse(R"({"id": 12, "status": "size",
        "a": {"width": 5, "height": 5}, "b": {"width": 6, "height": 5}})"));
    EXPECT_EQ(pictures[2]["status"], "only in A");
    EXPECT_TRUE(pictures[2]["b"].is_null());
}

}  // namespace
}  // namespace tessel
