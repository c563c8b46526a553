#pragma once

// What a picture is: one descriptor per pixel format the program can show and write, in one
// table. The listing, the preview, the thumbnails, the export, the import, the messages and the
// command line all read it, so a new format, or a new way of narrowing colours, is one entry
// there.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Error.h"
#include "model/FirmwareImage.h"
#include "model/ImageRecord.h"
#include "pixels/Argb4444.h"
#include "pixels/ArgbPixels.h"
#include "pixels/DitherMode.h"
#include "pixels/StepEncoding.h"

namespace tessel {

// `width` words of one row, little-endian as the firmware stores them, widened to 8 bits.
using RowDecoder = void (*)(const uint8_t* words, uint32_t width, Argb8* row);
// Every pixel of `pixels`, which has the picture's size, narrowed into the picture's words.
// Only the `width` words of each row are written.
using PictureEncoder = void (*)(const ArgbPixels& pixels, ImageRecord& picture);

struct PictureFormatDescriptor {
    uint32_t code;
    const char* name;
    ChannelBits bits;
    // Listed, shown and replaced without the user asking for every format.
    bool chosenByDefault;
    RowDecoder decodeRow;
    PictureEncoder encode[kDitherModeCount];

    bool HasAlpha() const { return bits.alpha != 0; }
    PictureEncoder EncoderFor(DitherMode mode) const { return encode[static_cast<size_t>(mode)]; }
};

// The table, in the order messages name the formats.
struct PictureFormatTable {
    const PictureFormatDescriptor* first;
    size_t count;
    const PictureFormatDescriptor* begin() const { return first; }
    const PictureFormatDescriptor* end() const { return first + count; }
};
PictureFormatTable AllPictureFormats();

// The descriptor of a format the program can show and write, or null for one it leaves alone.
const PictureFormatDescriptor* FindPictureFormat(uint32_t formatCode);

// The short name of a format with a known layout ("ARGB4444", "RGB565"), or null.
const char* FormatName(uint32_t formatCode);
// The descriptor of the format of that short name, or null.
const PictureFormatDescriptor* FindPictureFormatNamed(const std::string& name);

// Which of the known formats the user works with. By default only those chosen by default
// (ARGB4444) are listed, shown and replaced; the user may ask for every format of the table.
enum class PictureFormats {
    kArgb4444Only,
    kAll,
};

bool IsChosenFormat(const PictureFormatDescriptor& format, PictureFormats formats);
// Whether pictures of this code are shown and written when `formats` are chosen.
bool IsChosenFormat(uint32_t formatCode, PictureFormats formats);

// Whether a picture can be shown, exported and replaced, and if not, why.
enum class PictureAccess {
    kEditable,
    // No picture has the ID.
    kNoSuchPicture,
    // A format that is left alone, or not among those chosen.
    kFormatNotChosen,
    // Of a chosen format, but some of its pixel words lie past the end of the firmware.
    kPixelsPastTheEnd,
};

// The error that refuses a picture of `access` (which is not kEditable), naming the picture.
// The names of the chosen formats go with kFormatNotChosen, for the words that list them.
Error PictureRefused(PictureAccess access, uint32_t id, PictureFormats formats);

PictureAccess AccessToPicture(const ImageRecord& record,
                              PictureFormats formats = PictureFormats::kArgb4444Only);

// A picture the program can show, export and replace under `formats`. The loader has checked
// every pixel word of such a record against the buffer, so its words can be read and written
// without further test.
inline bool IsEditablePicture(const ImageRecord& record,
                              PictureFormats formats = PictureFormats::kArgb4444Only) {
    return AccessToPicture(record, formats) == PictureAccess::kEditable;
}

// A picture ID resolved once, where a command starts, into its record and its format's
// descriptor; the checks, the decoder and the writer are handed this instead of looking the ID
// up again. `record` and `format` are set only when `access` is kEditable.
template <typename Record>
struct BasicPictureTarget {
    uint32_t id = 0;
    Record* record = nullptr;
    const PictureFormatDescriptor* format = nullptr;
    PictureAccess access = PictureAccess::kNoSuchPicture;
    // The formats it was resolved under, which a refusal names.
    PictureFormats formats = PictureFormats::kArgb4444Only;

    bool ok() const { return access == PictureAccess::kEditable; }
    // Why it cannot be worked on; only for a target that is not ok().
    Error Refusal() const { return PictureRefused(access, id, formats); }
};
// A picture to write into, and one to read from.
using PictureTarget = BasicPictureTarget<ImageRecord>;
using PictureSource = BasicPictureTarget<const ImageRecord>;

PictureTarget ResolvePicture(FirmwareImage& firmware, uint32_t id, PictureFormats formats);
PictureSource ResolvePicture(const FirmwareImage& firmware, uint32_t id, PictureFormats formats);

}  // namespace tessel
