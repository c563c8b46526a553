#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "png/ChunkLengthGuard.h"
#include "tests/fixtures/PngWriter.h"
#include "texts/ErrorTexts.h"

namespace tessel {
namespace {

constexpr uint32_t kLimit = 100;
constexpr size_t kSignatureBytes = 8;

struct Outcome {
    bool refused = false;
    size_t bytesPassed = 0;  // up to and including the piece that was refused
    std::string refusal;
};

// Hands the file after its signature to the guard in pieces of `piece` bytes, as the library's
// reads might split it.
Outcome PassInPieces(const std::vector<uint8_t>& png, size_t piece) {
    ChunkLengthGuard guard(kLimit);
    Outcome outcome;
    for (size_t pos = kSignatureBytes; pos < png.size(); pos += piece) {
        const size_t length = std::min(piece, png.size() - pos);
        outcome.bytesPassed = pos + length;
        if (!guard.Pass(png.data() + pos, length)) {
            outcome.refused = true;
            Error refused(ErrorCode::kDamagedPng, {}, Cause::kChunkTooLong);
            refused.chunk = guard.Refusal();
            outcome.refusal = texts::ReasonOf(refused, texts::AsWritten());
            return outcome;
        }
    }
    return outcome;
}

std::vector<uint8_t> Chunks(const std::vector<std::pair<std::string, size_t>>& chunks) {
    std::vector<uint8_t> png = fixtures::PngSignature();
    for (const auto& [type, length] : chunks) {
        fixtures::AppendChunk(png, type, std::vector<uint8_t>(length, 0x5A));
    }
    return png;
}

TEST(ChunkLengthGuard, RefusesTheFirstChunkOverTheLimitWhereverTheReadsSplitTheFile) {
    struct Case {
        std::string name;
        std::vector<uint8_t> png;
        bool refused;
        size_t headerEnd;  // where the refused chunk's header ends
        std::string refusal;
    };
    std::vector<uint8_t> claimsHuge = Chunks({{"IHDR", 13}});
    fixtures::AppendChunkHeader(claimsHuge, "tEXt", 0xFFFFFFFF);
    claimsHuge.resize(claimsHuge.size() + 30, 0);
    const std::vector<Case> cases = {
        {"every chunk within the limit",
         Chunks({{"IHDR", 13}, {"tEXt", 100}, {"IDAT", 0}, {"zTXt", 99}, {"IEND", 0}}), false, 0,
         ""},
        {"image data over the limit",
         Chunks({{"IHDR", 13}, {"IDAT", 5000}, {"IDAT", 101}, {"IEND", 0}}), false, 0, ""},
        {"one byte over", Chunks({{"IHDR", 13}, {"IDAT", 300}, {"tEXt", 100}, {"iCCP", 101}}), true,
         8 + 25 + 312 + 112 + 8, "the iCCP chunk claims 101 bytes, more than the 100 allowed"},
        {"claims 4 GiB in a short file", claimsHuge, true, 8 + 25 + 8,
         "the tEXt chunk claims 4294967295 bytes, more than the 100 allowed"},
        {"the first chunk", Chunks({{"IHDR", 200}}), true, 8 + 8,
         "the IHDR chunk claims 200 bytes, more than the 100 allowed"},
        // A type is said as it is when it is letters, those at either end of each case too; the
        // bytes just outside them are not put into a message.
        {"a type of the first and last letters", Chunks({{"IHDR", 13}, {"AZaz", 101}}), true,
         8 + 25 + 8, "the AZaz chunk claims 101 bytes, more than the 100 allowed"},
        {"a type of the bytes beside them", Chunks({{"IHDR", 13}, {"@[`{", 101}}), true, 8 + 25 + 8,
         "the ???? chunk claims 101 bytes, more than the 100 allowed"},
    };
    for (const Case& c : cases) {
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{13}, size_t{4096}}) {
            SCOPED_TRACE(c.name + ", pieces of " + std::to_string(piece));
            const Outcome outcome = PassInPieces(c.png, piece);
            EXPECT_EQ(outcome.refused, c.refused);
            if (c.refused) {
                // Refused with the piece that completes the header, before any of the data.
                EXPECT_GE(outcome.bytesPassed, c.headerEnd);
                EXPECT_LT(outcome.bytesPassed - c.headerEnd, piece);
                EXPECT_EQ(outcome.refusal, c.refusal);
            }
        }
    }
}

}  // namespace
}  // namespace tessel
