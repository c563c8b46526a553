/*
 * Compares two firmwares ID by ID, looking only at pictures editable under the chosen formats.
 * ListedPicture turns an ID into a record or null, and the tests then run from cheap to costly:
 * presence, size, format and last the words, row by row. DifferingPictures walks A's IDs and then
 * B's, and ChangedPictureIds filters its result, so the two agree on what counts as changed.
 */
#include "pixels/PictureDiff.h"

#include <cstring>
#include <unordered_set>

#include "pixels/PictureListing.h"

namespace tessel {

namespace {

// The picture `id` names in `firmware` when it is one of `formats`, else null.
const ImageRecord* ListedPicture(const FirmwareImage& firmware, uint32_t id,
                                 PictureFormats formats) {
    const ImageRecord* record = firmware.GetImage(id);
    return record != nullptr && IsEditablePicture(*record, formats) ? record : nullptr;
}

// Each ID once, in the order of its first row.
std::vector<uint32_t> ListedOnce(const FirmwareImage& firmware, PictureFormats formats) {
    std::vector<uint32_t> ids;
    std::unordered_set<uint32_t> seen;
    for (const uint32_t id : ListedPictureIds(firmware, formats)) {
        // The insertion fails for an ID already seen, so rows 7, 9, 7 give 7, 9.
        if (seen.insert(id).second) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace

// Takes the width and height from `a` alone, so the caller must have found the sizes equal first.
// Each row's start is worked out per record, which lets the two differ in the padding between
// rows.
bool SamePictureWords(const ImageRecord& a, const ImageRecord& b) {
    const size_t rowBytes = size_t{a.width} * format::kBytesPerPixelWord;
    for (uint32_t y = 0; y < a.height; ++y) {
        if (std::memcmp(a.pixels + a.WordOffset(0, y), b.pixels + b.WordOffset(0, y), rowBytes) !=
            0) {
            return false;
        }
    }
    return true;
}

bool PictureDiffers(const FirmwareImage& a, const FirmwareImage& b, uint32_t id,
                    PictureFormats formats) {
    const ImageRecord* inA = ListedPicture(a, id, formats);
    const ImageRecord* inB = ListedPicture(b, id, formats);
    if (inA == nullptr || inB == nullptr) {
        // At least one pointer is null here, so they are equal only when neither firmware lists
        // the picture.
        return inA != inB;
    }
    // The order matters: a size mismatch ends the test before SamePictureWords could read `b` with
    // the dimensions of `a`.
    return inA->width != inB->width || inA->height != inB->height || inA->format != inB->format ||
           !SamePictureWords(*inA, *inB);
}

std::vector<DifferingPicture> DifferingPictures(const FirmwareImage& a, const FirmwareImage& b,
                                                PictureFormats formats) {
    std::vector<DifferingPicture> differing;
    for (const uint32_t id : ListedOnce(a, formats)) {
        // Not tested for null: this relies on ListedPictureIds giving only IDs that ListedPicture
        // accepts under the same formats.
        const ImageRecord* inA = ListedPicture(a, id, formats);
        const ImageRecord* inB = ListedPicture(b, id, formats);
        // Starts as a picture that B lacks, with B's size 0 x 0; the branch below corrects this
        // when B lists the ID too.
        DifferingPicture picture{id, PictureDifference::kOnlyInA, inA->width, inA->height, 0, 0};
        if (inB != nullptr) {
            picture.widthB = inB->width;
            picture.heightB = inB->height;
            if (inA->width != inB->width || inA->height != inB->height) {
                picture.difference = PictureDifference::kSize;
            } else if (inA->format != inB->format || !SamePictureWords(*inA, *inB)) {
                picture.difference = PictureDifference::kChanged;
            } else {
                continue;
            }
        }
        differing.push_back(picture);
    }
    // IDs listed in both were settled by the first pass, so this one adds only those A does not
    // list.
    for (const uint32_t id : ListedOnce(b, formats)) {
        if (ListedPicture(a, id, formats) == nullptr) {
            const ImageRecord* inB = ListedPicture(b, id, formats);
            differing.push_back({id, PictureDifference::kOnlyInB, 0, 0, inB->width, inB->height});
        }
    }
    return differing;
}

std::vector<uint32_t> ChangedPictureIds(const FirmwareImage& firmware,
                                        const FirmwareImage& original, PictureFormats formats) {
    std::vector<uint32_t> changed;
    // `original` takes the part of B, so pictures of another size, or listed in one firmware only,
    // are dropped by the test for kChanged.
    for (const DifferingPicture& picture : DifferingPictures(firmware, original, formats)) {
        if (picture.difference == PictureDifference::kChanged) {
            changed.push_back(picture.id);
        }
    }
    return changed;
}

const char* DifferenceName(PictureDifference difference) {
    switch (difference) {
        case PictureDifference::kChanged:
            return "changed";
        case PictureDifference::kSize:
            return "size";
        case PictureDifference::kOnlyInA:
            return "only in A";
        case PictureDifference::kOnlyInB:
            return "only in B";
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    return "";
}

std::string DifferenceText(const DifferingPicture& picture) {
    if (picture.difference != PictureDifference::kSize) {
        return DifferenceName(picture.difference);
    }
    const auto size = [](uint32_t width, uint32_t height) {
        return std::to_string(width) + "\u00D7" + std::to_string(height);
    };
    return std::string(DifferenceName(picture.difference)) + " " +
           size(picture.widthA, picture.heightA) + " \u2192 " +
           size(picture.widthB, picture.heightB);
}

}  // namespace tessel
