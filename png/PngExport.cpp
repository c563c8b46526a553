/*
 * Encodes pictures, or rows that a caller supplies, as PNGs in memory and puts a finished one on
 * disk. ExportPng resolves the picture, EncodePicturePng checks it and chooses the pixel layout,
 * and EncodeRows owns the buffers while WriteGuarded drives libpng row by row. Errors inside
 * libpng come back as a jump into WriteGuarded, and their cause is read from the LibraryError that
 * EncodeRows holds. The target file is touched only once the whole PNG has been encoded.
 */
#include "png/PngExport.h"

#include <csetjmp>
#include <functional>
#include <new>
#include <vector>

#include "model/SafeSave.h"
#include "pixels/Argb4444.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureFormat.h"
#include "png/LibraryErrors.h"

namespace tessel {

namespace {

// Exports come by the thousand. On drawn pictures of up to 320 x 240, zlib's level 3 with every
// row stored as its difference to the row above encodes 3 to 4 x as fast as libpng's defaults
// (level 6, a filter tried per row), into files about 1.4 x as large that decode as fast; levels
// 1 and 2 are no faster, and the other filters both slower and larger.
constexpr int kCompressionLevel = 3;
constexpr int kRowFilters = PNG_FILTER_UP;

constexpr int kBitsPerChannel = 8;

// How the PNG holds a picture's pixels: with alpha only when the picture has any.
struct PngPixelKind {
    // The two fields must agree: libpng takes as many bytes from each row as the colour type
    // implies, and EncodeRows sizes the row by bytesPerPixel.
    int colorType;
    size_t bytesPerPixel;
};

PngPixelKind PixelKindOf(const PictureFormatDescriptor& format) {
    if (format.HasAlpha()) {
        return {PNG_COLOR_TYPE_RGB_ALPHA, 4};
    }
    return {PNG_COLOR_TYPE_RGB, 3};
}

// libpng calls this from C: nothing may be thrown through it.
void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* buffer = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        buffer->insert(buffer->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        // Passing over the failure would let libpng carry on with a gap in the output.
        detail::FailWith(png, Cause::kOutOfMemory);
    }
}

void NothingToFlush(png_structp) {}

class PngWriteStructs {
public:
    // libpng keeps the address of `error`, so it must outlive this object. m_png has to stay
    // declared before m_info, whose initializer uses it.
    explicit PngWriteStructs(detail::LibraryError& error)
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

// `decoded` must hold exactly one picture width: its size sets how many pixels are written to
// `row`. A 320-pixel RGB row fills 960 bytes.
void DecodeRow(const PictureSource& picture, uint32_t y, const PngPixelKind& kind,
               std::vector<Argb8>& decoded, uint8_t* row) {
    DecodePictureRow(*picture.format, *picture.record, y, decoded.data());
    const bool withAlpha = kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    for (const Argb8& shown : decoded) {
        row[0] = shown.red;
        row[1] = shown.green;
        row[2] = shown.blue;
        if (withAlpha) {
            row[3] = shown.alpha;
        }
        row += kind.bytesPerPixel;
    }
}

// A jump out of libpng skips destructors, so the vectors and structs belong to the caller and this
// function keeps only plain values. `png` and `info` are set before setjmp and not changed later,
// which keeps them defined after a jump.
bool WriteGuarded(const PngWriteStructs& structs, uint32_t width, uint32_t height,
                  const PngPixelKind& kind, const PngRowFiller& fill, uint8_t* row,
                  std::vector<uint8_t>& out) {
    png_structp png = structs.Png();
    png_infop info = structs.Info();
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, AppendToBuffer, NothingToFlush);
    // EncodeRgbaPng checks no sizes itself; a width or height of 0 is refused by libpng here and
    // ends in the false return above.
    png_set_IHDR(png, info, width, height, kBitsPerChannel, kind.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilters);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y) {
        fill(y, row);
        // libpng copies the row and remembers the previous one for the filter, so a single buffer
        // serves the whole image.
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

tl::unexpected<Error> CouldNotWrite(const std::string& path, Cause cause) {
    return Failure(ErrorCode::kCannotWritePng, path, cause);
}

Expected<std::vector<uint8_t>> EncodeRows(uint32_t width, uint32_t height, const PngPixelKind& kind,
                                          const PngRowFiller& fill, const std::string& path) {
    detail::LibraryError error;
    std::vector<uint8_t> row;
    std::vector<uint8_t> png;
    try {
        row.resize(static_cast<size_t>(width) * kind.bytesPerPixel);
    } catch (const std::bad_alloc&) {
        return CouldNotWrite(path, Cause::kOutOfMemory);
    }
    PngWriteStructs structs(error);
    if (!structs.Created()) {
        return CouldNotWrite(path, Cause::kPngNotStarted);
    }
    if (!WriteGuarded(structs, width, height, kind, fill, row.data(), png)) {
        // Whatever had reached `png` by then is dropped with it, so no caller sees a partial PNG.
        return Failure(error.Of(ErrorCode::kCannotWritePng, path));
    }
    return png;
}

Expected<void> CheckExportable(const PictureSource& picture) {
    // Must come first: the record is read only for a picture that resolved.
    if (!picture.ok()) {
        return Failure(picture.Refusal());
    }
    if (picture.record->width == 0 || picture.record->height == 0) {
        Error empty(ErrorCode::kEmptyPicture, {});
        empty.picture = picture.id;
        return Failure(std::move(empty));
    }
    return {};
}

}  // namespace

Expected<std::vector<uint8_t>> EncodePicturePng(const PictureSource& picture,
                                                const std::string& path) {
    const Expected<void> exportable = CheckExportable(picture);
    if (!exportable) {
        return Failure(exportable.error());
    }
    const PngPixelKind kind = PixelKindOf(*picture.format);
    std::vector<Argb8> decoded;
    try {
        decoded.resize(picture.record->width);
    } catch (const std::bad_alloc&) {
        return CouldNotWrite(path, Cause::kOutOfMemory);
    }
    return EncodeRows(
        picture.record->width, picture.record->height, kind,
        [&](uint32_t y, uint8_t* row) { DecodeRow(picture, y, kind, decoded, row); }, path);
}

Expected<std::vector<uint8_t>> EncodeRgbaPng(uint32_t width, uint32_t height,
                                             const PngRowFiller& fill, const std::string& path) {
    return EncodeRows(width, height, {PNG_COLOR_TYPE_RGB_ALPHA, 4}, fill, path);
}

Expected<void> ExportPng(const FirmwareImage& firmware, uint32_t id, const std::string& path,
                         PictureFormats formats) {
    const Expected<std::vector<uint8_t>> png =
        EncodePicturePng(ResolvePicture(firmware, id, formats), path);
    if (!png) {
        return Failure(png.error());
    }
    return WriteFileSafely(path, png->data(), png->size()).map_error([&path](Error error) {
        // Only the general write error is renamed for PNGs. Other codes pass through unchanged, so
        // a file already in place is not reported as unwritten.
        if (error.code == ErrorCode::kCannotWrite) {
            error.code = ErrorCode::kCannotWritePng;
            error.path = path;
        }
        return error;
    });
}

}  // namespace tessel
