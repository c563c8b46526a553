#pragma once

// Reads one PNG file in three steps, so that a caller can check the header before any pixel
// data is decoded or any image-sized buffer exists: Open or OpenBytes (signature), ReadHeader,
// DecodeArgb (or DecodeArgbShrunk). Every file is hostile: before the library reads a byte, it
// is held to limits that no PNG a picture can take comes near (its size, each chunk's length),
// and the chunks the import never uses (text, colour profiles, suggested palettes, unknown ones)
// are skipped unread.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/Expected.h"
#include "model/FirmwareFormat.h"
#include "pixels/ArgbPixels.h"
#include "pixels/BoxShrink.h"
#include "pixels/FitToSize.h"
#include "png/ChunkLengthGuard.h"
#include "png/LibraryErrors.h"

namespace tessel {

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
};

class PngReader {
public:
    PngReader() = default;
    ~PngReader();
    // A reader of something else than a picture (a sheet of many) sets the largest size it reads,
    // in place of kSideLimit; before Open or OpenBytes.
    void LimitSize(uint32_t maxWidth, uint32_t maxHeight);
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Creates the library structures, opens `path` (UTF-8, handed to stdio as it is) and tests
    // the 8-byte signature. Every error names `path`.
    Expected<void> Open(const std::string& path);
    // The same for a PNG held in memory, which must outlive the reader; `name` stands for the
    // path in the errors.
    Expected<void> OpenBytes(const uint8_t* data, size_t size, const std::string& name);
    // Reads the chunks before the image data: size, colour type, palette. A size beyond the
    // largest picture (or the limit set) is given as it is, so that the caller refuses it as it
    // would any size that does not fit, but such a file is never decoded.
    Expected<PngHeader> ReadHeader();
    // Decodes every pixel. A valid transparency chunk is honoured in every colour type, as
    // libpng's own expansion gives it: palette entries take their alpha from it (those it does
    // not reach are opaque), and a grey or RGB pixel of its one colour is transparent. A chunk
    // libpng calls invalid is ignored.
    Expected<ArgbPixels> DecodeArgb();
    // The same pixels shrunk by the whole `factor` (2 to BoxShrink::kMaxFactor) as BoxShrink
    // shrinks them, each row handed over as it is decoded: a PNG of any size it may have needs
    // no more memory than its shrunk picture and one of its rows.
    Expected<ArgbPixels> DecodeArgbShrunk(uint32_t factor);

    // No PNG wider or taller than this is read: fitting takes one of any size up to it, shrunk
    // as it is decoded.
    static constexpr uint32_t kSideLimit = kMaxFitSide;

    // No chunk that the import reads comes close: a palette is 768 bytes, and image data is
    // streamed in small pieces whatever its chunks' lengths.
    static constexpr uint32_t kChunkLengthLimit = 4u << 20;

private:
    static constexpr size_t kSignatureBytes = 8;
    static constexpr size_t kPaletteEntries = 256;

    struct MemoryInput {
        const uint8_t* data = nullptr;
        size_t size = 0;
        size_t position = 0;
    };

    static void ReadFromFile(png_structp png, png_bytep data, png_size_t length);
    static void ReadFromMemory(png_structp png, png_bytep data, png_size_t length);
    void CheckChunkLengths(png_structp png, const png_byte* data, size_t length);
    Expected<void> CreateStructs(const std::string& path);
    void SetLimits();
    // Tests the signature's `length` bytes and hands the rest of the input to libpng.
    Expected<void> CheckSignature(const png_byte* signature, size_t length, png_rw_ptr read);
    bool ReadInfoGuarded();
    bool SizeBeyondLimits() const;
    bool DecodeRowsGuarded(png_bytepp rows, size_t expectedRowBytes);
    bool ShrinkRowsGuarded(BoxShrink& shrink, png_bytep row, uint8_t* argb,
                           size_t expectedRowBytes);
    void ReadPalette();
    // The library's passes are combined into whole rows, or (`combinePasses` false) each pass's
    // rows are given as they are.
    void SetTransforms(bool combinePasses);
    void ExpandPaletteIndices(ArgbPixels& pixels) const;
    // Palette `index` as four bytes A, R, G, B at `out`.
    void WritePaletteColour(uint8_t index, uint8_t* out) const;
    tl::unexpected<Error> LibraryFailure() const;

    std::string m_path;
    std::FILE* m_file = nullptr;
    MemoryInput m_memory;
    bool m_opened = false;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    png_infop m_endInfo = nullptr;
    detail::LibraryError m_error;
    ChunkLengthGuard m_chunks{kChunkLengthLimit};
    bool m_sizeBeyondLimits = false;
    uint32_t m_maxWidth = kSideLimit;
    uint32_t m_maxHeight = kSideLimit;

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_colorType = 0;
    int m_bitDepth = 0;
    // Indices at or beyond the file's palette length read a zero entry: opaque black.
    png_color m_palette[kPaletteEntries] = {};
    // Each entry's alpha from the transparency chunk; opaque beyond it.
    uint8_t m_paletteAlpha[kPaletteEntries] = {};
    bool m_hasTransparency = false;
};

}  // namespace tessel
