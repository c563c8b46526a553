#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pixels/PictureFingerprint.h"
#include "pixels/PictureFormat.h"

namespace tessel {
namespace {

// A picture of its own ARGB4444 words, one per pixel, row after row.
class WordPicture {
public:
    WordPicture(uint32_t width, uint32_t height, const std::vector<uint16_t>& words)
        : m_bytes(2 * words.size()) {
        for (size_t i = 0; i < words.size(); ++i) {
            m_bytes[2 * i] = static_cast<uint8_t>(words[i]);
            m_bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
        }
        m_record.format = 0x1444;
        m_record.width = width;
        m_record.height = height;
        m_record.stride = static_cast<uint16_t>(2 * width);
        m_record.pixels = m_bytes.data();
        m_record.pixelWordsInBuffer = true;
    }
    PictureFingerprint Fingerprint() const {
        return FingerprintOf(*FindPictureFormat(0x1444), m_record);
    }

private:
    std::vector<uint8_t> m_bytes;
    ImageRecord m_record;
};

TEST(PictureFingerprint, AGridOfAsManyCellsAsPixelsUpToEightASide) {
    const struct { uint32_t side, cells; } sides[] = {{1, 1}, {7, 7}, {8, 8}, {9, 8}, {1024, 8}};
    for (const auto& c : sides) {
        EXPECT_EQ(FingerprintSide(c.side), c.cells) << c.side;
    }
    EXPECT_EQ(FingerprintBytes(3, 100), 3u * 8 * 4);
}

// Each cell holds the mean of its pixels' channels, rounded to the nearest level: a 16 x 2
// picture has cells of 2 x 1 pixels.
TEST(PictureFingerprint, EachCellIsTheRoundedMeanOfItsPixels) {
    std::vector<uint16_t> words(32, 0xF000);
    words[0] = 0xF100;   // red 17 beside 0: the cell's red is 8.5, rounded to 9
    words[15] = 0x000F;  // the last pixel of row 0: transparent blue beside opaque black
    words[31] = 0xFFFF;  // the last pixel of all, white beside black
    const PictureFingerprint fingerprint = WordPicture(16, 2, words).Fingerprint();
    ASSERT_EQ(fingerprint.columns, 8u);
    ASSERT_EQ(fingerprint.rows, 2u);
    ASSERT_EQ(fingerprint.cells.size(), 8u * 2 * 4);
    const auto cell = [&](uint32_t column, uint32_t row) {
        const size_t at = (size_t{row} * 8 + column) * 4;
        return std::vector<uint8_t>(fingerprint.cells.begin() + at,
                                    fingerprint.cells.begin() + at + 4);
    };
    EXPECT_EQ(cell(0, 0), (std::vector<uint8_t>{255, 9, 0, 0}));
    EXPECT_EQ(cell(1, 0), (std::vector<uint8_t>{255, 0, 0, 0}));
    EXPECT_EQ(cell(7, 0), (std::vector<uint8_t>{128, 0, 0, 128}));
    EXPECT_EQ(cell(7, 1), (std::vector<uint8_t>{255, 128, 128, 128}));
}

// The mean difference per channel over every cell, the last one's too; alpha only where the
// format stores it.
TEST(PictureFingerprint, TwoLikenessesDifferByTheMeanOfEveryCellsChannels) {
    PictureFingerprint a;
    a.columns = 2;
    a.rows = 1;
    a.cells = {255, 10, 20, 30, 255, 40, 50, 60};
    EXPECT_EQ(FingerprintDifference(a, a, true), 0.0);
    PictureFingerprint lastCell = a;
    lastCell.cells[7] = 60 + 80;  // the last cell's blue
    EXPECT_DOUBLE_EQ(FingerprintDifference(a, lastCell, true), 80.0 / 8);
    EXPECT_DOUBLE_EQ(FingerprintDifference(a, lastCell, false), 80.0 / 6);
    PictureFingerprint alpha = a;
    alpha.cells[4] = 0;
    EXPECT_DOUBLE_EQ(FingerprintDifference(a, alpha, true), 255.0 / 8);
    EXPECT_EQ(FingerprintDifference(a, alpha, false), 0.0);
}

}  // namespace
}  // namespace tessel
