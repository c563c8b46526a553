#pragma once

// The firmware that the theme fuzz target applies themes to, shared with its seed writer so that
// seeds can name its pictures by their hashes: small pictures of three shapes, one of them stored
// twice, one RGB565.

#include <vector>

#include "tests/fixtures/FirmwareBuilder.h"

namespace tessel::fuzzing {

inline fixtures::FirmwareSpec ThemeFuzzFirmwareSpec() {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec rgb565 = fixtures::ArtworkPicture(3, 3, 4, 4);
    rgb565.format = fixtures::kRgb565;
    fixtures::PictureSpec padded = fixtures::ArtworkPicture(4, 4, 8, 2);
    padded.stride = 20;
    spec.pictures = {fixtures::ArtworkPicture(1, 1, 4, 4), fixtures::ArtworkPicture(2, 1, 4, 4),
                     rgb565, padded,
                     fixtures::TouchedPicture(fixtures::ArtworkPicture(0, 5, 4, 4), 5, 1)};
    return spec;
}

}  // namespace tessel::fuzzing
