#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Expected.h"
#include "model/FirmwareImage.h"
#include "pixels/ArgbPixels.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "pixels/PictureFormat.h"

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

// What an import that succeeded has to say.
struct Imported {
    // The picture keeps no alpha (RGB565) and some pixel of the PNG had alpha below 255: the
    // import succeeded with the colours as they are, and a front end says so once.
    bool alphaIgnored = false;
    // keepUnchangedPicture found the PNG showing what the picture shows: its words were kept.
    bool unchanged = false;
};

// Replaces the pixels of picture `id` with the PNG at `path` (UTF-8, named as it is in every
// error), narrowed to the picture's format; by default only an ARGB4444 picture is replaced.
// The PNG's header is checked before its pixel data is decoded, and nothing is written unless
// every check passed and the whole image decoded. A PNG refused for its size (kWrongSize,
// kTooLargeToFit) carries the sizes in the error.
Expected<Imported> ImportPng(FirmwareImage& firmware, const std::string& path, uint32_t id,
                             const ImportOptions& options = {});
// The same for a picture already resolved under `options.formats`; a refused target gives its
// refusal once the PNG's header has been read, as ImportPng does.
Expected<Imported> ImportPng(const PictureTarget& target, const std::string& path,
                             const ImportOptions& options = {});

// The same for a PNG held in memory; `name` stands for the path in the errors.
Expected<Imported> ImportPngBytes(FirmwareImage& firmware, const uint8_t* data, size_t size,
                                  const std::string& name, uint32_t id,
                                  const ImportOptions& options = {});

// ImportPng in two steps, for a run of imports that decodes files ahead on other threads: the
// reading, checks, decode and fitting, which only read the target's header (its format and
// size, which never change); then the writing of the pixels into the picture.
Expected<ArgbPixels> DecodePngFor(const PictureTarget& target, const std::string& path,
                                  const ImportOptions& options);
// The same for a PNG held in memory; `name` stands for the path in the errors.
Expected<ArgbPixels> DecodePngBytesFor(const PictureTarget& target, const uint8_t* data,
                                       size_t size, const std::string& name,
                                       const ImportOptions& options);
// Whether `pixels`, of the target's size, show exactly what the picture shows now, in the
// channels it stores: what keepUnchangedPicture keeps. Only reads the picture.
bool PictureShowsPixels(const PictureTarget& target, const ArgbPixels& pixels);

// `pixels` must come from a successful DecodePngFor for this target.
Imported WriteDecodedPng(const PictureTarget& target, const ArgbPixels& pixels,
                         const ImportOptions& options = {});

}  // namespace tessel
