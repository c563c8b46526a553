// What every format of the table does, asked of the table itself, so that a format added to it is
// tested here without a line of its own: its words decode as its channel bits say, come back
// unchanged in every mode, and its classic encoding is the rule made from its bits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ImageRecord.h"
#include "pixels/ArgbPixels.h"
#include "pixels/DitherMode.h"
#include "pixels/PictureFormat.h"
#include "pixels/StepEncoding.h"

namespace tessel {
namespace {

constexpr uint32_t kSide = 256;

// Every 16-bit word once, in a picture of 256 x 256.
std::vector<uint8_t> EveryWord() {
    std::vector<uint8_t> words;
    for (uint32_t word = 0; word < 0x10000; ++word) {
        words.push_back(static_cast<uint8_t>(word));
        words.push_back(static_cast<uint8_t>(word >> 8));
    }
    return words;
}

ImageRecord PictureOf(const PictureFormatDescriptor& format, std::vector<uint8_t>& words) {
    ImageRecord record;
    record.format = format.code;
    record.width = kSide;
    record.height = static_cast<uint32_t>(words.size() / 2 / kSide);
    record.stride = static_cast<uint16_t>(kSide * 2);
    record.pixels = words.data();
    record.pixelWordsInBuffer = true;
    return record;
}

ArgbPixels Decoded(const PictureFormatDescriptor& format, const ImageRecord& picture) {
    return ArgbPixels::Drawn(picture.width, picture.height, [&](uint32_t x, uint32_t y) {
        Argb8 pixel;
        format.decodeRow(picture.pixels + picture.WordOffset(x, y), 1, &pixel);
        return pixel;
    });
}

// The words a word keeps: those of the channels its format stores.
uint16_t StoredBits(const ChannelBits& bits, uint32_t word) {
    const unsigned used = bits.alpha + bits.red + bits.green + bits.blue;
    return static_cast<uint16_t>(word & ((1u << used) - 1));
}

TEST(EveryFormat, DecodesEachChannelAsItsBitsWidenedByRepeatingThem) {
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        SCOPED_TRACE(format.name);
        std::vector<uint8_t> words = EveryWord();
        std::vector<Argb8> own(0x10000);
        std::vector<Argb8> fromBits(0x10000);
        format.decodeRow(words.data(), 0x10000, own.data());
        DecodeRowWith(format.bits, words.data(), 0x10000, fromBits.data());
        for (uint32_t word = 0; word < 0x10000; ++word) {
            ASSERT_EQ(own[word].alpha, fromBits[word].alpha) << std::hex << word;
            ASSERT_EQ(own[word].red, fromBits[word].red) << std::hex << word;
            ASSERT_EQ(own[word].green, fromBits[word].green) << std::hex << word;
            ASSERT_EQ(own[word].blue, fromBits[word].blue) << std::hex << word;
        }
        // The top step of each stored channel is 255, and no alpha means opaque.
        const Argb8 white = fromBits[0xFFFF];
        EXPECT_EQ(white.alpha, 255);
        EXPECT_EQ(white.red, format.bits.red != 0 ? 255 : 0);
        EXPECT_EQ(white.blue, format.bits.blue != 0 ? 255 : 0);
    }
}

// What a word decodes to is a colour the word stores exactly: every mode gives the word back, at
// every place of the dither pattern, so an exported picture loads back unchanged.
TEST(EveryFormat, EveryModeGivesEveryWordBackFromWhatItDecodesTo) {
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        std::vector<uint8_t> words = EveryWord();
        const ImageRecord original = PictureOf(format, words);
        const ArgbPixels pixels = Decoded(format, original);
        for (const DitherMode mode : kDitherModes) {
            SCOPED_TRACE(std::string(format.name) + " " + DitherModeName(mode));
            std::vector<uint8_t> encoded(words.size(), 0);
            ImageRecord picture = PictureOf(format, encoded);
            format.EncoderFor(mode)(pixels, picture);
            for (uint32_t word = 0; word < 0x10000; ++word) {
                const uint16_t written = picture.PixelWord(word % kSide, word / kSide);
                ASSERT_EQ(written, StoredBits(format.bits, word)) << std::hex << word;
            }
        }
    }
}

// Every value of every channel at every place of the pattern: the table's classic encoder, the
// formats' own code where they have it, is the rule made from the channel bits, word for word.
TEST(EveryFormat, ClassicIsTheRuleOfItsChannelBits) {
    const uint32_t height = 16;
    const ArgbPixels pixels = ArgbPixels::Drawn(kSide * 4, height, [](uint32_t x, uint32_t y) {
        const uint8_t value = static_cast<uint8_t>(x / 4);
        return Argb8{value, static_cast<uint8_t>(255 - value), static_cast<uint8_t>(value * 7 + y),
                     static_cast<uint8_t>(value * 13 + y)};
    });
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        SCOPED_TRACE(format.name);
        std::vector<uint8_t> own(size_t{kSide} * 4 * height * 2, 0);
        std::vector<uint8_t> fromBits(own.size(), 0);
        ImageRecord ownPicture = PictureOf(format, own);
        ImageRecord bitsPicture = PictureOf(format, fromBits);
        for (ImageRecord* picture : {&ownPicture, &bitsPicture}) {
            picture->width = kSide * 4;
            picture->height = height;
            picture->stride = static_cast<uint16_t>(kSide * 4 * 2);
        }
        format.EncoderFor(DitherMode::kClassic)(pixels, ownPicture);
        EncodeClassicWith(format.bits, pixels, bitsPicture);
        EXPECT_EQ(own, fromBits);
    }
}

}  // namespace
}  // namespace tessel
