/*
 * Holds the table of known pixel formats and decides whether a picture may be worked on. Lookups
 * by code or name search kFormats from the front and return pointers into that static table, so
 * they stay valid and are not the caller's to free. ResolvePicture takes an ID to its record,
 * descriptor and access; AccessToPicture gets its answer from the same AccessWith, so the two
 * cannot disagree. PictureRefused turns any access but kEditable into an error.
 */
#include "pixels/PictureFormat.h"

#include <cassert>

#include "model/ByteOrder.h"
#include "model/FirmwareFormat.h"
#include "pixels/Rgb565.h"
#include "pixels/RowDither.h"

namespace tessel {

namespace {

using RowEncoder = void (*)(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words);

// Makes a RowDecoder out of a decoder for one word. The word decoder is a template argument, so
// each instance has the plain function type the table stores.
template <Argb8 (*kDecodeWord)(uint16_t)>
void DecodeWords(const uint8_t* words, uint32_t width, Argb8* row) {
    for (uint32_t x = 0; x < width; ++x) {
        row[x] = kDecodeWord(ReadLe16(words, size_t{x} * format::kBytesPerPixelWord));
    }
}

// The row form of the classic encoding is several times faster than pixel by pixel.
template <RowEncoder kEncodeRow>
void EncodeRows(const ArgbPixels& pixels, ImageRecord& picture) {
    // The bounds come from the picture, not from `pixels`, which must therefore have at least as
    // many rows and columns.
    for (uint32_t y = 0; y < picture.height; ++y) {
        kEncodeRow(pixels.Row(y), picture.width, y, picture.pixels + picture.WordOffset(0, y));
    }
}

constexpr ChannelBits kArgb4444Bits{4, 4, 4, 4};
// The zero alpha bits are what makes HasAlpha() false for this format.
constexpr ChannelBits kRgb565Bits{0, 5, 6, 5};

// With a mode added and no encoder for it, the shorter list would still compile and EncoderFor
// would return null for that mode.
static_assert(kDitherModeCount == 4, "each format below names an encoder for every mode");

// Each format's encoders in the order of DitherMode: classic, ordered, diffusion, nearest.
constexpr PictureFormatDescriptor kFormats[] = {
    {format::kFormatArgb4444,
     "ARGB4444",
     kArgb4444Bits,
     true,
     DecodeWords<DecodeArgb4444>,
     {EncodeRows<EncodeArgb4444Row>, EncodeOrdered<kArgb4444Bits>, EncodeDiffused<kArgb4444Bits>,
      EncodeNearest<kArgb4444Bits>}},
    {format::kFormatRgb565,
     "RGB565",
     kRgb565Bits,
     false,
     DecodeWords<DecodeRgb565>,
     {EncodeRows<EncodeRgb565Row>, EncodeOrdered<kRgb565Bits>, EncodeDiffused<kRgb565Bits>,
      EncodeNearest<kRgb565Bits>}},
};

// Tests the format before the words, so a picture of an unknown format whose words also run past
// the end is reported as kFormatNotChosen.
PictureAccess AccessWith(const ImageRecord& record, const PictureFormatDescriptor* format,
                         PictureFormats formats) {
    if (format == nullptr || !IsChosenFormat(*format, formats)) {
        return PictureAccess::kFormatNotChosen;
    }
    return record.pixelWordsInBuffer ? PictureAccess::kEditable : PictureAccess::kPixelsPastTheEnd;
}

// One body for the writable and the read-only target: `auto*` takes on the constness of the record
// that GetImage returns for the given firmware.
template <typename Target, typename Firmware>
Target Resolve(Firmware& firmware, uint32_t id, PictureFormats formats) {
    Target target;
    target.id = id;
    target.formats = formats;
    auto* record = firmware.GetImage(id);
    if (record == nullptr) {
        target.access = PictureAccess::kNoSuchPicture;
        return target;
    }
    const PictureFormatDescriptor* format = FindPictureFormat(record->format);
    target.access = AccessWith(*record, format, formats);
    if (target.access == PictureAccess::kEditable) {
        target.record = record;
        target.format = format;
    }
    return target;
}

}  // namespace

PictureFormatTable AllPictureFormats() {
    return {kFormats, sizeof(kFormats) / sizeof(kFormats[0])};
}

const PictureFormatDescriptor* FindPictureFormat(uint32_t formatCode) {
    for (const PictureFormatDescriptor& format : kFormats) {
        if (format.code == formatCode) {
            return &format;
        }
    }
    return nullptr;
}

const char* FormatName(uint32_t formatCode) {
    const PictureFormatDescriptor* format = FindPictureFormat(formatCode);
    return format != nullptr ? format->name : nullptr;
}

const PictureFormatDescriptor* FindPictureFormatNamed(const std::string& name) {
    for (const PictureFormatDescriptor& format : kFormats) {
        // Compares the characters exactly, case included, so "rgb565" finds nothing.
        if (name == format.name) {
            return &format;
        }
    }
    return nullptr;
}

bool IsChosenFormat(const PictureFormatDescriptor& format, PictureFormats formats) {
    // Under kArgb4444Only this holds for ARGB4444 and not for RGB565; under kAll it holds for
    // both.
    return format.chosenByDefault || formats == PictureFormats::kAll;
}

bool IsChosenFormat(uint32_t formatCode, PictureFormats formats) {
    const PictureFormatDescriptor* format = FindPictureFormat(formatCode);
    // A code missing from the table is not chosen even under kAll.
    return format != nullptr && IsChosenFormat(*format, formats);
}

PictureAccess AccessToPicture(const ImageRecord& record, PictureFormats formats) {
    return AccessWith(record, FindPictureFormat(record.format), formats);
}

Error PictureRefused(PictureAccess access, uint32_t id, PictureFormats formats) {
    Error error;
    error.picture = id;
    switch (access) {
        case PictureAccess::kEditable:
            assert(false && "an editable picture is not refused");
            break;
        case PictureAccess::kNoSuchPicture:
            error.code = ErrorCode::kNoSuchPicture;
            break;
        case PictureAccess::kFormatNotChosen:
            error.code = ErrorCode::kFormatNotChosen;
            // Gives "ARGB4444" alone under kArgb4444Only, and "ARGB4444" then "RGB565" under kAll.
            for (const PictureFormatDescriptor& format : AllPictureFormats()) {
                if (IsChosenFormat(format, formats)) {
                    error.chosenFormats.emplace_back(format.name);
                }
            }
            break;
        case PictureAccess::kPixelsPastTheEnd:
            error.code = ErrorCode::kPixelsPastTheEnd;
            break;
    }
    return error;
}

// Chosen when the firmware is not const, and gives a record that can be written; a caller that
// only reads can pass a const reference to get a PictureSource.
PictureTarget ResolvePicture(FirmwareImage& firmware, uint32_t id, PictureFormats formats) {
    return Resolve<PictureTarget>(firmware, id, formats);
}

PictureSource ResolvePicture(const FirmwareImage& firmware, uint32_t id, PictureFormats formats) {
    return Resolve<PictureSource>(firmware, id, formats);
}

}  // namespace tessel
