#include "png/PngReader.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <iterator>
#include <new>

#include "model/FileKind.h"

#ifndef PNG_SET_USER_LIMITS_SUPPORTED
#error "A libpng without user limits would read any chunk of any length from a hostile file."
#endif

namespace tessel {

namespace {
constexpr png_uint_32 kOpaqueFiller = 0xFF;
constexpr uint8_t kOpaqueAlpha = 0xFF;
// The import never keeps an ancillary chunk; this bounds what a build that cannot skip them
// would store.
constexpr png_uint_32 kAncillaryChunksKept = 32;
// Skip every chunk but IHDR, PLTE, tRNS, IDAT and IEND.
constexpr int kAllButCriticalChunks = -1;
constexpr int kAdam7Passes = 7;

}  // namespace

PngReader::~PngReader() {
    if (m_png != nullptr) {
        png_destroy_read_struct(&m_png, m_info != nullptr ? &m_info : nullptr,
                                m_endInfo != nullptr ? &m_endInfo : nullptr);
    }
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

// libpng's own stdio reader reports a short file as "Read Error"; say what happened.
void PngReader::ReadFromFile(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, reader->m_file) != length) {
        detail::FailWith(png,
                         std::ferror(reader->m_file) ? Cause::kReadFailed : Cause::kEndsTooEarly);
    }
    reader->CheckChunkLengths(png, data, length);
}

// A PNG cut short is reported as a file that ends too early.
void PngReader::ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    MemoryInput& input = reader->m_memory;
    if (length > input.size - input.position) {
        detail::FailWith(png, Cause::kEndsTooEarly);
    }
    std::memcpy(data, input.data + input.position, length);
    input.position += length;
    reader->CheckChunkLengths(png, data, length);
}

void PngReader::CheckChunkLengths(png_structp png, const png_byte* data, size_t length) {
    if (!m_chunks.Pass(data, length)) {
        m_error.chunk = m_chunks.Refusal();
        detail::FailWith(png, Cause::kChunkTooLong);
    }
}

Expected<void> PngReader::CreateStructs(const std::string& path) {
    m_path = path;
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_error, detail::KeepTextAndJump,
                                   detail::IgnoreWarning);
    if (m_png == nullptr) {
        return Failure(ErrorCode::kPngNoReadStruct, path);
    }
    m_info = png_create_info_struct(m_png);
    if (m_info == nullptr) {
        return Failure(ErrorCode::kPngNoInfoStruct, path);
    }
    m_endInfo = png_create_info_struct(m_png);
    if (m_endInfo == nullptr) {
        return Failure(ErrorCode::kPngNoEndInfoStruct, path);
    }
    SetLimits();
    return {};
}

void PngReader::LimitSize(uint32_t maxWidth, uint32_t maxHeight) {
    assert(m_png == nullptr && "the limits are set before the library's structures are made");
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
}

void PngReader::SetLimits() {
    png_set_user_limits(m_png, m_maxWidth, m_maxHeight);
    png_set_chunk_malloc_max(m_png, kChunkLengthLimit);
    png_set_chunk_cache_max(m_png, kAncillaryChunksKept);
#ifdef PNG_HANDLE_AS_UNKNOWN_SUPPORTED
    // Text is then neither stored nor inflated, and no profile or palette suggestion is parsed.
    png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllButCriticalChunks);
#endif
}

Expected<void> PngReader::CheckSignature(const png_byte* signature, size_t length,
                                         png_rw_ptr read) {
    if (length != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        return Failure(ErrorCode::kNotPng, m_path);
    }
    png_set_read_fn(m_png, this, read);
    png_set_sig_bytes(m_png, static_cast<int>(kSignatureBytes));
    m_opened = true;
    return {};
}

Expected<void> PngReader::Open(const std::string& path) {
    const Expected<void> created = CreateStructs(path);
    if (!created) {
        return created;
    }
    // A named pipe would make fopen wait for a writer; it is no file to read.
    if (!IsReadableFileKind(path)) {
        const ReadRefusal why = WhyNotReadableFileKind(path);
        return Failure(ErrorCode::kCannotOpen, path, why.cause, {}, why.reason);
    }
    m_file = std::fopen(path.c_str(), "rb");
    if (m_file == nullptr) {
        const ReadRefusal why = WhyOpenFailed(errno);
        return Failure(ErrorCode::kCannotOpen, path, why.cause, {}, why.reason);
    }
    png_byte signature[kSignatureBytes] = {};
    const size_t length = std::fread(signature, 1, kSignatureBytes, m_file);
    // An I/O error is no proof that the file is not a PNG; it says the same as a later read.
    if (length != kSignatureBytes && std::ferror(m_file)) {
        return Failure(ErrorCode::kDamagedPng, path, Cause::kReadFailed);
    }
    return CheckSignature(signature, length, ReadFromFile);
}

Expected<void> PngReader::OpenBytes(const uint8_t* data, size_t size, const std::string& name) {
    const Expected<void> created = CreateStructs(name);
    if (!created) {
        return created;
    }
    const size_t length = std::min(size, kSignatureBytes);
    m_memory = MemoryInput{data, size, length};
    return CheckSignature(data, length, ReadFromMemory);
}

bool PngReader::ReadInfoGuarded() {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    png_read_info(m_png, m_info);
    return true;
}

// The library refuses a header over the user limits after storing its size.
bool PngReader::SizeBeyondLimits() const {
    return png_get_image_width(m_png, m_info) > m_maxWidth ||
           png_get_image_height(m_png, m_info) > m_maxHeight;
}

Expected<PngHeader> PngReader::ReadHeader() {
    assert(m_opened && "ReadHeader follows a successful Open or OpenBytes");
    PngHeader header;
    if (!ReadInfoGuarded()) {
        if (!SizeBeyondLimits()) {
            return LibraryFailure();
        }
        // No picture is that large, so the caller's size check refuses it in its own words.
        m_sizeBeyondLimits = true;
        header.width = png_get_image_width(m_png, m_info);
        header.height = png_get_image_height(m_png, m_info);
        return header;
    }
    m_width = png_get_image_width(m_png, m_info);
    m_height = png_get_image_height(m_png, m_info);
    m_colorType = png_get_color_type(m_png, m_info);
    m_bitDepth = png_get_bit_depth(m_png, m_info);
    // libpng keeps only a valid chunk: one it calls invalid was passed over with a warning.
    m_hasTransparency = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
    if (m_colorType == PNG_COLOR_TYPE_PALETTE) {
        ReadPalette();
    }
    header.width = m_width;
    header.height = m_height;
    return header;
}

void PngReader::ReadPalette() {
    png_colorp palette = nullptr;
    int count = 0;
    // libpng refuses a palette image without PLTE while reading the header.
    if (png_get_PLTE(m_png, m_info, &palette, &count) == PNG_INFO_PLTE && palette != nullptr) {
        for (int i = 0; i < count && i < static_cast<int>(kPaletteEntries); ++i) {
            m_palette[i] = palette[i];
        }
    }
    std::fill(std::begin(m_paletteAlpha), std::end(m_paletteAlpha), kOpaqueAlpha);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (m_hasTransparency &&
        png_get_tRNS(m_png, m_info, &alpha, &alphaCount, nullptr) == PNG_INFO_tRNS &&
        alpha != nullptr) {
        for (int i = 0; i < alphaCount && i < static_cast<int>(kPaletteEntries); ++i) {
            m_paletteAlpha[i] = alpha[i];
        }
    }
}

void PngReader::SetTransforms(bool combinePasses) {
    if (m_bitDepth == 16) {
        png_set_strip_16(m_png);
    }
    if (m_colorType == PNG_COLOR_TYPE_PALETTE) {
        // One byte per index; ExpandPaletteIndices looks the colours up itself.
        png_set_packing(m_png);
        // Out-of-range indices are defined (opaque black), not an error.
        png_set_check_for_invalid_index(m_png, 0);
    } else {
        const bool grey =
            m_colorType == PNG_COLOR_TYPE_GRAY || m_colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        if (grey) {
            png_set_expand_gray_1_2_4_to_8(m_png);
            png_set_gray_to_rgb(m_png);
        }
        if (m_hasTransparency) {
            // The one transparent colour is matched at the file's own depth, before 16-bit
            // samples are cut to 8.
            png_set_tRNS_to_alpha(m_png);
        }
        if ((m_colorType & PNG_COLOR_MASK_ALPHA) != 0 || m_hasTransparency) {
            png_set_swap_alpha(m_png);
        } else {
            png_set_filler(m_png, kOpaqueFiller, PNG_FILLER_BEFORE);
        }
    }
    if (combinePasses) {
        png_set_interlace_handling(m_png);
    }
}

bool PngReader::DecodeRowsGuarded(png_bytepp rows, size_t expectedRowBytes) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    SetTransforms(true);
    png_read_update_info(m_png, m_info);
    if (png_get_rowbytes(m_png, m_info) != expectedRowBytes) {
        detail::FailWith(m_png, Cause::kUnexpectedRowLayout);
    }
    png_read_image(m_png, rows);
    png_read_end(m_png, m_endInfo);
    return true;
}

Expected<ArgbPixels> PngReader::DecodeArgb() {
    if (m_sizeBeyondLimits) {
        return LibraryFailure();
    }
    ArgbPixels pixels;
    assert(m_width != 0 && m_height != 0 && "DecodeArgb follows a successful ReadHeader");
    const bool palette = m_colorType == PNG_COLOR_TYPE_PALETTE;
    const size_t rowBytes = palette ? m_width : m_width * ArgbPixels::kBytesPerPixel;
    std::unique_ptr<png_bytep[]> rows;
    try {
        // Left uninitialised: the decoder writes every byte, and nothing is read after a failure.
        pixels.bytes.reset(new uint8_t[size_t{m_width} * m_height * ArgbPixels::kBytesPerPixel]);
        rows.reset(new png_bytep[m_height]);
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory, m_path);
    }
    pixels.width = m_width;
    pixels.height = m_height;
    // Palette indices go to the front of the buffer and are widened in place afterwards.
    for (uint32_t y = 0; y < m_height; ++y) {
        rows[y] = pixels.bytes.get() + y * rowBytes;
    }
    if (!DecodeRowsGuarded(rows.get(), rowBytes)) {
        return LibraryFailure();
    }
    if (palette) {
        ExpandPaletteIndices(pixels);
    }
    return pixels;
}

// Each pass's rows as libpng gives them without combining them, handed to `shrink` at their
// places in the picture: a pass's sums go where the whole rows' would.
bool PngReader::ShrinkRowsGuarded(BoxShrink& shrink, png_bytep row, uint8_t* argb,
                                  size_t expectedRowBytes) {
    if (setjmp(png_jmpbuf(m_png))) {
        return false;
    }
    SetTransforms(false);
    png_read_update_info(m_png, m_info);
    if (png_get_rowbytes(m_png, m_info) != expectedRowBytes) {
        png_error(m_png, "unexpected row layout after the transforms");
    }
    const bool interlaced = png_get_interlace_type(m_png, m_info) == PNG_INTERLACE_ADAM7;
    const bool palette = m_colorType == PNG_COLOR_TYPE_PALETTE;
    for (int pass = 0; pass < (interlaced ? kAdam7Passes : 1); ++pass) {
        const uint32_t columns = interlaced ? PNG_PASS_COLS(m_width, pass) : m_width;
        const uint32_t rows = interlaced ? PNG_PASS_ROWS(m_height, pass) : m_height;
        // The library passes over a pass that holds no pixel.
        if (columns == 0 || rows == 0) {
            continue;
        }
        for (uint32_t passRow = 0; passRow < rows; ++passRow) {
            png_read_row(m_png, row, nullptr);
            if (palette) {
                for (uint32_t x = 0; x < columns; ++x) {
                    WritePaletteColour(row[x], argb + x * ArgbPixels::kBytesPerPixel);
                }
            }
            shrink.Add(interlaced ? PNG_ROW_FROM_PASS_ROW(passRow, pass) : passRow,
                       interlaced ? PNG_PASS_START_COL(pass) : 0,
                       interlaced ? 1u << PNG_PASS_COL_SHIFT(pass) : 1, palette ? argb : row,
                       columns);
        }
    }
    png_read_end(m_png, m_endInfo);
    return true;
}

Expected<ArgbPixels> PngReader::DecodeArgbShrunk(uint32_t factor) {
    if (m_sizeBeyondLimits) {
        return LibraryFailure();
    }
    assert(m_width != 0 && m_height != 0 && "DecodeArgbShrunk follows a successful ReadHeader");
    const bool palette = m_colorType == PNG_COLOR_TYPE_PALETTE;
    const size_t rowBytes = palette ? m_width : m_width * ArgbPixels::kBytesPerPixel;
    // An interlaced file's passes each go over the whole picture.
    const bool rowsInOrder = png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_ADAM7;
    Expected<BoxShrink> shrink = BoxShrink::Start(m_width, m_height, factor, rowsInOrder);
    std::unique_ptr<uint8_t[]> row;
    std::unique_ptr<uint8_t[]> argb;
    try {
        row.reset(new uint8_t[rowBytes]);
        if (palette) {
            argb.reset(new uint8_t[size_t{m_width} * ArgbPixels::kBytesPerPixel]);
        }
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory, m_path);
    }
    if (!shrink) {
        return Failure(ErrorCode::kOutOfMemory, m_path);
    }
    if (!ShrinkRowsGuarded(*shrink, row.get(), argb.get(), rowBytes)) {
        return LibraryFailure();
    }
    return shrink->Finish();
}

void PngReader::WritePaletteColour(uint8_t index, uint8_t* out) const {
    const png_color& entry = m_palette[index];
    out[0] = m_paletteAlpha[index];
    out[1] = entry.red;
    out[2] = entry.green;
    out[3] = entry.blue;
}

void PngReader::ExpandPaletteIndices(ArgbPixels& pixels) const {
    // Back to front: pixel i's four bytes start at 4i >= i, so no index is overwritten before
    // it has been read.
    uint8_t* bytes = pixels.bytes.get();
    for (size_t i = size_t{pixels.width} * pixels.height; i-- > 0;) {
        WritePaletteColour(bytes[i], bytes + i * ArgbPixels::kBytesPerPixel);
    }
}

tl::unexpected<Error> PngReader::LibraryFailure() const {
    return Failure(m_error.Of(ErrorCode::kDamagedPng, m_path));
}

}  // namespace tessel
