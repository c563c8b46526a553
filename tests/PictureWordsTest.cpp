#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/PictureWords.h"

namespace tessel {
namespace {

constexpr uint32_t kWidth = 3;
constexpr uint32_t kHeight = 4;
constexpr uint16_t kStride = 8;       // one word of padding after each row
constexpr uint8_t kUntouched = 0xEE;  // padding, and the bytes past the last row

// A picture of 3 x 4 words inside a buffer of its own, between bytes no call may change: the
// word of pixel (x, y) holds the bytes 16 y + x and 0x80 + 16 y + x.
class PictureInBuffer {
public:
    PictureInBuffer() : m_bytes(kStride * (kHeight + 1), kUntouched) {
        m_record.format = 0x1444;
        m_record.width = kWidth;
        m_record.height = kHeight;
        m_record.stride = kStride;
        m_record.pixels = m_bytes.data();
        m_record.pixelWordsInBuffer = true;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                m_record.SetPixelWord(x, y, static_cast<uint16_t>(WordAt(x, y)));
            }
        }
    }

    static unsigned WordAt(uint32_t x, uint32_t y) {
        return (0x80u + 16 * y + x) << 8 | (16 * y + x);
    }

    ImageRecord& Record() { return m_record; }
    // Whether every byte that is not one of the picture's words is as it was.
    bool RestUntouched() const {
        for (size_t i = 0; i < m_bytes.size(); ++i) {
            const size_t inRow = i % kStride;
            const bool word = i / kStride < kHeight && inRow < kWidth * 2;
            if (!word && m_bytes[i] != kUntouched) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<uint8_t> m_bytes;
    ImageRecord m_record;
};

// The words row after row, padding left out.
PictureWords WordsRowByRow(unsigned (*wordAt)(uint32_t, uint32_t)) {
    PictureWords words;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            words.push_back(static_cast<uint8_t>(wordAt(x, y)));
            words.push_back(static_cast<uint8_t>(wordAt(x, y) >> 8));
        }
    }
    return words;
}

unsigned OtherWordAt(uint32_t x, uint32_t y) {
    return 0x4000u + 0x100 * y + x;
}

TEST(PictureWords, ACopyHoldsEveryWordRowAfterRowAndNothingElse) {
    PictureInBuffer picture;
    EXPECT_EQ(CopyPictureWords(picture.Record()), WordsRowByRow(PictureInBuffer::WordAt));
}

TEST(PictureWords, SwappingChangesEveryWordAndOnlyTheWordsAndASecondSwapUndoesIt) {
    const PictureWords other = WordsRowByRow(OtherWordAt);
    PictureInBuffer picture;
    PictureWords words = other;
    SwapPictureWords(picture.Record(), words);
    EXPECT_EQ(CopyPictureWords(picture.Record()), other);
    EXPECT_EQ(picture.Record().PixelWord(kWidth - 1, kHeight - 1),
              OtherWordAt(kWidth - 1, kHeight - 1));
    EXPECT_EQ(words, WordsRowByRow(PictureInBuffer::WordAt));
    EXPECT_TRUE(picture.RestUntouched());
    SwapPictureWords(picture.Record(), words);
    EXPECT_EQ(CopyPictureWords(picture.Record()), WordsRowByRow(PictureInBuffer::WordAt));
    EXPECT_EQ(words, other);
    EXPECT_TRUE(picture.RestUntouched());
}

TEST(PictureWords, APictureShowsItsWordsUntilAnyOfThemChanges) {
    PictureInBuffer picture;
    const PictureWords words = CopyPictureWords(picture.Record());
    EXPECT_TRUE(PictureShowsWords(picture.Record(), words));
    const struct {
        const char* what;
        uint32_t x, y;
    } changes[] = {{"the first word", 0, 0},
                   {"the last word of the last row", kWidth - 1, kHeight - 1}};
    for (const auto& change : changes) {
        PictureInBuffer changed;
        changed.Record().SetPixelWord(change.x, change.y, 0);
        EXPECT_FALSE(PictureShowsWords(changed.Record(), words)) << change.what;
    }
    PictureWords shorter = words;
    shorter.resize(words.size() - 2 * kWidth);
    EXPECT_FALSE(PictureShowsWords(picture.Record(), shorter)) << "a row fewer";
}

}  // namespace
}  // namespace tessel
