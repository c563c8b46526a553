#include "PngExport.h"

#include <csetjmp>
#include <new>
#include <vector>

#include "Argb4444.h"
#include "LibraryErrors.h"
#include "PictureCodec.h"
#include "PictureFormat.h"
#include "PngMessages.h"
#include "SafeSave.h"

namespace tessel {

namespace {

constexpr size_t kRgbaBytesPerPixel = 4;
constexpr int kBitsPerChannel = 8;
// Exports come by the thousand. On drawn pictures of up to 320 x 240, zlib's level 3 with every
// row stored as its difference to the row above encodes 3 to 4 x as fast as libpng's defaults
// (level 6, a filter tried per row), into files about 1.4 x as large that decode as fast; levels
// 1 and 2 are no faster, and the other filters both slower and larger.
constexpr int kCompressionLevel = 3;
constexpr int kRowFilters = PNG_FILTER_UP;

// libpng calls this from C: nothing may be thrown through it.
void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* buffer = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        buffer->insert(buffer->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void NothingToFlush(png_structp) {}

class PngWriteStructs {
public:
    explicit PngWriteStructs(detail::LibraryErrorText& error)
        : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, detail::KeepTextAndJump,
                                        detail::IgnoreWarning)),
          m_info(m_png != nullptr ? png_create_info_struct(m_png) : nullptr) {}
    ~PngWriteStructs() { png_destroy_write_struct(&m_png, &m_info); }
    PngWriteStructs(const PngWriteStructs&) = delete;
    PngWriteStructs& operator=(const PngWriteStructs&) = delete;

    bool Created() const { return m_png != nullptr && m_info != nullptr; }
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

void DecodeRow(const ImageRecord& picture, uint32_t y, std::vector<Argb8>& decoded, uint8_t* rgba) {
    DecodePictureRow(picture, y, decoded.data());
    for (const Argb8& shown : decoded) {
        rgba[0] = shown.red;
        rgba[1] = shown.green;
        rgba[2] = shown.blue;
        rgba[3] = shown.alpha;
        rgba += kRgbaBytesPerPixel;
    }
}

bool WriteGuarded(const PngWriteStructs& structs, const ImageRecord& picture,
                  std::vector<Argb8>& decoded, uint8_t* row, std::vector<uint8_t>& out) {
    png_structp png = structs.Png();
    png_infop info = structs.Info();
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, AppendToBuffer, NothingToFlush);
    png_set_IHDR(png, info, picture.width, picture.height, kBitsPerChannel,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilters);
    png_write_info(png, info);
    for (uint32_t y = 0; y < picture.height; ++y) {
        DecodeRow(picture, y, decoded, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Result EncodePicturePng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                        std::vector<uint8_t>& png) {
    const ImageRecord* picture = firmware.GetImage(id);
    if (picture == nullptr) {
        return Result::Failure(messages::NoSuchPicture(id));
    }
    // Only the pictures the program can edit are checked to lie wholly inside the firmware.
    if (!IsEditablePicture(*picture)) {
        return Result::Failure(messages::NotArgb4444Picture(id));
    }
    if (picture->width == 0 || picture->height == 0) {
        return Result::Failure(messages::EmptyPicture(id));
    }

    detail::LibraryErrorText error;
    std::vector<Argb8> decoded;
    std::vector<uint8_t> row;
    png.clear();
    try {
        decoded.resize(picture->width);
        row.resize(static_cast<size_t>(picture->width) * kRgbaBytesPerPixel);
    } catch (const std::bad_alloc&) {
        return Result::Failure(messages::CouldNotWritePng(path, "out of memory"), "out of memory");
    }
    {
        PngWriteStructs structs(error);
        if (!structs.Created()) {
            return Result::Failure(
                messages::CouldNotWritePng(path, "libpng could not be initialized"),
                "libpng could not be initialized");
        }
        if (!WriteGuarded(structs, *picture, decoded, row.data(), png)) {
            return Result::Failure(messages::CouldNotWritePng(path, error.text), error.text);
        }
    }
    return Result::Success();
}

Result ExportPng(const FirmwareImage& firmware, uint32_t id, const std::string& path) {
    std::vector<uint8_t> png;
    const Result encoded = EncodePicturePng(firmware, id, path, png);
    if (!encoded.ok) {
        return encoded;
    }
    const Result saved = WriteFileSafely(path, png.data(), png.size());
    if (!saved.ok) {
        return Result::Failure(messages::CouldNotWritePng(path, saved.reason), saved.reason);
    }
    return Result::Success();
}

}  // namespace tessel
