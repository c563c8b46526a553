#pragma once

// Which pictures two firmwares hold differently: what a theme changed, and what may be carried
// over to another firmware. Partition checksums are not pictures and are not compared.

#include <cstdint>
#include <string>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

namespace tessel {

enum class PictureDifference {
    kChanged,  // the same size, other words (or another format)
    kSize,     // another width or height
    kOnlyInA,
    kOnlyInB,
};

struct DifferingPicture {
    uint32_t id = 0;
    PictureDifference difference = PictureDifference::kChanged;
    // The picture's size in each firmware; 0 x 0 where it has none.
    uint32_t widthA = 0;
    uint32_t heightA = 0;
    uint32_t widthB = 0;
    uint32_t heightB = 0;
};

// Whether the pictures `a` and `b` list as `id` differ: one lists none, or they differ in size,
// format or words. False when neither lists one.
bool PictureDiffers(const FirmwareImage& a, const FirmwareImage& b, uint32_t id,
                    PictureFormats formats);

// Every picture listed under `formats` in either firmware that differs, once per ID: first A's
// in A's row order, then those only B lists, in B's row order.
std::vector<DifferingPicture> DifferingPictures(const FirmwareImage& a, const FirmwareImage& b,
                                                PictureFormats formats);

// The pictures of `firmware` whose words differ from `original`'s picture of the same ID and
// size, in `firmware`'s row order: what a theme made of `original` changed.
std::vector<uint32_t> ChangedPictureIds(const FirmwareImage& firmware,
                                        const FirmwareImage& original, PictureFormats formats);

// Whether two pictures of the same size show the same words, padding between rows aside. Both
// must be records whose words the loader checked against their buffers.
bool SamePictureWords(const ImageRecord& a, const ImageRecord& b);

// The difference in a word or two: "changed", "size", "only in A", "only in B".
const char* DifferenceName(PictureDifference difference);
// The difference in words: "changed", "size 176×132 → 100×50" (A's size, then B's; UTF-8),
// "only in A", "only in B".
std::string DifferenceText(const DifferingPicture& picture);

}  // namespace tessel
