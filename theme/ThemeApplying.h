#pragma once

// A theme file applied to any firmware: each of its pictures goes where the matching rule of
// pixels/PictureMatch.h places the original picture it was made from, known only by its hash and
// fingerprint: into every picture with the original's words, else into the one picture of its
// size and format that is clearly the most similar, else nowhere. What goes where is known
// before anything changes, so that a front end can show it first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/PictureMatch.h"
#include "png/FilesRun.h"
#include "png/PngImport.h"
#include "png/Progress.h"
#include "theme/ThemeFile.h"

namespace tessel {

struct ThemePlacement {
    size_t index = 0;      // in the theme's pictures
    uint32_t themeId = 0;  // the original's ID
    PictureMatch match;
};

// Where each picture of `theme` goes in `target`, in the theme's order. Every picture format is
// a candidate: a theme picture goes only to pictures of its own format.
std::vector<ThemePlacement> PlaceTheme(const ThemeFile& theme, const FirmwareImage& target);

// Writes each placed picture of `theme` into every picture of `target` it goes to, through the
// conversion of Load PNG under `options` (whose formats are widened to every format, as the
// theme names each picture's). Every PNG is unpacked and decoded first, on several threads: a PNG
// that is refused (damaged, or not of its picture's size) fails the run at that picture, with
// the PNG's error naming it as ThemeFile::PngName does, and nothing of `target` changes; a run
// that `progress` cancels (counting the placed pictures) changes nothing either. Otherwise one
// outcome per picture of the target written, in the order of `placements` and of each one's
// targets: its path the theme's PNG, its ID the target's.
FilesRun ApplyTheme(FirmwareImage& target, const ThemeFile& theme,
                    const std::vector<ThemePlacement>& placements, const ImportOptions& options,
                    const ProgressCallback& progress = {});

}  // namespace tessel
