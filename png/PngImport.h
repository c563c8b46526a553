#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ArgbPixels.h"
#include "DitherMode.h"
#include "FirmwareImage.h"
#include "FitToSize.h"
#include "PictureFormat.h"
#include "Result.h"

namespace tessel {

struct ImportOptions {
    // For round trips through exported files: when every pixel of the PNG equals what the
    // picture's current words decode to, keep those words instead of dithering them again.
    // The window's load commands leave it off and dither every file.
    bool keepUnchangedPicture = false;
    // The formats a picture may have to be replaced; any other is refused as the default
    // refuses every picture that is not ARGB4444.
    PictureFormats formats = PictureFormats::kArgb4444Only;
    // How the colours narrow to the picture's steps; classic writes what the program always has.
    DitherMode dither = DitherMode::kClassic;
    // Without a way, a PNG of another size than the picture's is refused as not the right size;
    // with one it is scaled to the picture. A PNG of the picture's size is never scaled.
    std::optional<FitWay> fit{};
};

// A PNG refused as not the right size, with the two sizes, so that a front end can say what
// they are and what would fit the PNG (messages::SizesDiffer).
struct WrongSize {
    uint32_t pngWidth = 0;
    uint32_t pngHeight = 0;
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
};

struct ImportResult : Result {
    ImportResult() = default;
    // Every outcome of the steps before the writing is one of these.
    ImportResult(Result result)
        : Result(std::move(result)) {}  // NOLINT(google-explicit-constructor)

    // The picture keeps no alpha (RGB565) and some pixel of the PNG had alpha below 255: the
    // import succeeded with the colours as they are, and a front end says so once
    // (messages::AlphaNotStored).
    bool alphaIgnored = false;
    // Set when the refusal is " is not the right size!".
    std::optional<WrongSize> wrongSize;
};

// Replaces the pixels of picture `id` with the PNG at `path` (UTF-8, used as it is in the
// messages), narrowed to the picture's format; by default only an ARGB4444 picture is replaced.
// The PNG's header is checked before its pixel data is decoded, and nothing is written unless
// every check passed and the whole image decoded.
ImportResult ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                       const ImportOptions& options = {});
// The same for a picture already resolved under `options.formats`; a refused target gives its
// refusal once the PNG's header has been read, as ImportPng does.
ImportResult ImportPng(const PictureTarget& target, const std::string& path,
                       const ImportOptions& options = {});

// The same for a PNG held in memory; `name` stands for the path in the messages.
ImportResult ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                            const std::string& name, uint32_t id,
                            const ImportOptions& options = {});

// ImportPng in two steps, for a run of imports that decodes files ahead on other threads: the
// reading, checks, decode and fitting, which only read the target's header (its format and
// size, which never change); then the writing of the pixels into the picture.
ImportResult DecodePngFor(const PictureTarget& target, const std::string& path,
                          const ImportOptions& options, ArgbPixels& pixels);
// `pixels` must come from a successful DecodePngFor for this target.
ImportResult WriteDecodedPng(const PictureTarget& target, const ArgbPixels& pixels,
                             const ImportOptions& options = {});

}  // namespace tessel
