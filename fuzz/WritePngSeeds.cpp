// Writes the seed corpus of the PNG fuzz target with the tests' PNG writer: every colour type
// and bit depth at the size of the padded picture, palettes short and with transparency,
// interlaced and 16-bit files, one file at the size of the odd-stride picture, files of the
// wrong size, damaged ones (a wrong checksum, a cut, a missing palette, too few rows), the
// ancillary chunks other tools write, one kind per file and all at once, image data in many small
// chunks, and chunks that claim far more bytes than the file holds.

#include <cstdint>
#include <string>
#include <vector>

#include "PngFuzzPictures.h"
#include "SeedWriter.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace {

using namespace tessel::fixtures;
using namespace tessel::fuzzing;

using Bytes = std::vector<uint8_t>;

PngSpec Shape(PictureSize size, int colorType, int bitDepth, bool interlaced = false) {
    PngSpec spec;
    spec.width = size.width;
    spec.height = size.height;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.interlaced = interlaced;
    return spec;
}

// Every sample varies over the whole range the depth allows.
Bytes Varied(PictureSize size, int colorType, int bitDepth, bool interlaced = false) {
    PngSpec spec = Shape(size, colorType, bitDepth, interlaced);
    const size_t count = size_t{size.width} * size.height * PngChannels(colorType);
    const uint32_t levels = 1u << bitDepth;
    for (size_t i = 0; i < count; ++i) {
        spec.samples.push_back(static_cast<uint16_t>((i * 2654435761u >> 7) % levels));
    }
    return EncodePng(spec);
}

Bytes Paletted(int bitDepth, size_t entries, bool transparency, bool interlaced = false) {
    PngSpec spec = Shape(kPaddedSize, kPngPalette, bitDepth, interlaced);
    for (size_t i = 0; i < entries; ++i) {
        spec.palette.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i),
                                static_cast<uint8_t>(i * 91)});
        if (transparency) {
            spec.paletteAlpha.push_back(static_cast<uint8_t>(i * 50));
        }
    }
    // Indices run over the whole depth, beyond a short palette too.
    for (uint32_t i = 0; i < kPaddedSize.width * kPaddedSize.height; ++i) {
        spec.samples.push_back(static_cast<uint16_t>(i % (1u << bitDepth)));
    }
    return EncodePng(spec);
}

Bytes WithTransparentColour(int colorType, int bitDepth) {
    PngSpec spec = Shape(kPaddedSize, colorType, bitDepth);
    const size_t count = size_t{kPaddedSize.width} * kPaddedSize.height * PngChannels(colorType);
    for (size_t i = 0; i < count; ++i) {
        spec.samples.push_back(static_cast<uint16_t>(i % 3 == 0 ? 0 : (1u << bitDepth) - 1));
    }
    spec.transparentColour = {{0, 0, 0}};
    return EncodePng(spec);
}

Bytes Rgba() {
    return Varied(kPaddedSize, kPngRgba, 8);
}

Bytes WithFlippedCrc(const std::string& chunk) {
    Bytes png = Rgba();
    FlipChunkCrc(png, chunk);
    return png;
}

Bytes WithCorruptIdat(size_t offset) {
    Bytes png = Rgba();
    CorruptChunkData(png, "IDAT", offset);
    return png;
}

Bytes CutInsideIdat() {
    const Bytes png = Rgba();
    return Truncated(png, ChunkPosition(png, "IDAT") + 20);
}

Bytes CutBeforeIend() {
    const Bytes png = Rgba();
    return Truncated(png, png.size() - 12);
}

// Chunks written by hand: a palette image without its palette, and RGBA data short of rows.
Bytes HandWritten(int colorType, size_t rows, bool withPalette) {
    const PictureSize size = kPaddedSize;
    Bytes png = PngSignature();
    AppendChunk(png, "IHDR", IhdrData(size.width, size.height, 8, colorType));
    if (withPalette) {
        AppendChunk(png, "PLTE", Bytes(3 * 4, 0x80));
    }
    const size_t rowBytes = 1 + size_t{size.width} * PngChannels(colorType);
    AppendChunk(png, "IDAT", CompressedRows(Bytes(rowBytes * rows, 0)));
    AppendChunk(png, "IEND", {});
    return png;
}

// A header that matches no picture, of a size the decoder must never be asked to allocate.
Bytes HugeHeader() {
    Bytes png = PngSignature();
    AppendChunk(png, "IHDR", IhdrData(100000, 100000, 8, kPngRgba));
    AppendChunk(png, "IDAT", CompressedRows(Bytes(5, 0)));
    AppendChunk(png, "IEND", {});
    return png;
}

Bytes WithAncillaryChunk(const PngChunk& chunk) {
    Bytes png = Rgba();
    InsertChunkBefore(png, "IDAT", chunk.type, chunk.data);
    return png;
}

// Every kind before the image data and again after it, the image data in small pieces.
Bytes WithEveryAncillaryChunk(size_t imageDataPiece) {
    Bytes png = Rgba();
    for (const PngChunk& chunk : AncillaryChunksOfEveryKind()) {
        InsertChunkBefore(png, "IDAT", chunk.type, chunk.data);
        InsertChunkBefore(png, "IEND", chunk.type, chunk.data);
    }
    SplitImageData(png, imageDataPiece);
    return png;
}

Bytes ManySmallImageDataChunks() {
    Bytes png = Rgba();
    SplitImageData(png, 16);
    return png;
}

// A chunk header that claims 2 GiB after a header of the picture's size, in a file of a few
// hundred bytes: a single allocation of the claimed length is a finding.
Bytes ClaimsHugeChunk(const std::string& type) {
    Bytes png = PngSignature();
    AppendChunk(png, "IHDR", IhdrData(kPaddedSize.width, kPaddedSize.height, 8, kPngRgba));
    AppendChunkHeader(png, type, 0x7FFFFFF0);
    png.resize(438, 'x');
    return png;
}

const std::vector<Seed> kSeeds = {
    {"rgba-8", Rgba},
    {"rgba-16", [] { return Varied(kPaddedSize, kPngRgba, 16); }},
    {"rgba-8-interlaced", [] { return Varied(kPaddedSize, kPngRgba, 8, true); }},
    {"rgba-16-interlaced", [] { return Varied(kPaddedSize, kPngRgba, 16, true); }},
    {"rgb-8", [] { return Varied(kPaddedSize, kPngRgb, 8); }},
    {"rgb-16", [] { return Varied(kPaddedSize, kPngRgb, 16); }},
    {"rgb-8-trns", [] { return WithTransparentColour(kPngRgb, 8); }},
    {"grey-1", [] { return Varied(kPaddedSize, kPngGrey, 1); }},
    {"grey-2", [] { return Varied(kPaddedSize, kPngGrey, 2); }},
    {"grey-4", [] { return Varied(kPaddedSize, kPngGrey, 4); }},
    {"grey-8", [] { return Varied(kPaddedSize, kPngGrey, 8); }},
    {"grey-16", [] { return Varied(kPaddedSize, kPngGrey, 16); }},
    {"grey-2-interlaced", [] { return Varied(kPaddedSize, kPngGrey, 2, true); }},
    {"grey-1-trns", [] { return WithTransparentColour(kPngGrey, 1); }},
    {"grey-16-trns", [] { return WithTransparentColour(kPngGrey, 16); }},
    {"grey-alpha-8", [] { return Varied(kPaddedSize, kPngGreyAlpha, 8); }},
    {"grey-alpha-16", [] { return Varied(kPaddedSize, kPngGreyAlpha, 16); }},
    {"palette-1", [] { return Paletted(1, 2, false); }},
    {"palette-2-trns", [] { return Paletted(2, 4, true); }},
    {"palette-4-short", [] { return Paletted(4, 5, false); }},
    {"palette-8-full-trns", [] { return Paletted(8, 256, true); }},
    {"palette-8-short-trns", [] { return Paletted(8, 20, true); }},
    {"palette-4-interlaced", [] { return Paletted(4, 11, false, true); }},
    {"odd-stride-size-rgba", [] { return Varied(kOddStrideSize, kPngRgba, 8); }},
    {"odd-stride-size-palette-interlaced",
     [] {
         PngSpec spec = Shape(kOddStrideSize, kPngPalette, 2, true);
         spec.palette = {{1, 2, 3}, {250, 251, 252}};
         spec.samples.assign(kOddStrideSize.width * kOddStrideSize.height, 1);
         return EncodePng(spec);
     }},
    // Scaled up and cropped across into the odd-stride picture: a size at which the scaler once
    // aborted on a weight rounded to zero.
    {"three-by-one-covering", [] { return Varied({3, 1}, kPngRgb, 8); }},
    {"wrong-width",
     [] {
         return Varied({17, 8}, kPngRgba, 8);
     }},
    {"wrong-height",
     [] {
         return Varied({16, 7}, kPngRgb, 8);
     }},
    {"huge-header", HugeHeader},
    {"ihdr-crc", [] { return WithFlippedCrc("IHDR"); }},
    {"idat-crc", [] { return WithFlippedCrc("IDAT"); }},
    {"iend-crc", [] { return WithFlippedCrc("IEND"); }},
    {"broken-zlib-header", [] { return WithCorruptIdat(0); }},
    {"broken-deflate-data", [] { return WithCorruptIdat(5); }},
    {"cut-after-signature", [] { return Truncated(Rgba(), 8); }},
    {"cut-inside-ihdr", [] { return Truncated(Rgba(), 20); }},
    {"cut-inside-idat", CutInsideIdat},
    {"cut-before-iend", CutBeforeIend},
    {"seven-bytes", [] { return Truncated(Rgba(), 7); }},
    {"palette-without-plte", [] { return HandWritten(kPngPalette, kPaddedSize.height, false); }},
    {"too-few-rows", [] { return HandWritten(kPngRgba, kPaddedSize.height - 2, false); }},
    {"grey-with-plte", [] { return HandWritten(kPngGrey, kPaddedSize.height, true); }},
    {"every-ancillary-chunk", [] { return WithEveryAncillaryChunk(64); }},
    {"every-ancillary-chunk-tiny-idats", [] { return WithEveryAncillaryChunk(3); }},
    {"many-small-idats", ManySmallImageDataChunks},
    {"text-claims-2gib", [] { return ClaimsHugeChunk("tEXt"); }},
    {"ztxt-claims-2gib", [] { return ClaimsHugeChunk("zTXt"); }},
    {"idat-claims-2gib", [] { return ClaimsHugeChunk("IDAT"); }},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<Seed> seeds = kSeeds;
    for (const PngChunk& chunk : AncillaryChunksOfEveryKind()) {
        seeds.push_back({"ancillary-" + chunk.type, [chunk] { return WithAncillaryChunk(chunk); }});
    }
    return WriteSeeds(argc, argv, seeds);
}
