#pragma once

#include "pixels/PictureFormat.h"

namespace tessel::cli {

// --all-formats: what the window's View, All Picture Formats chooses.
inline PictureFormats ChosenFormats(bool allFormats) {
    return allFormats ? PictureFormats::kAll : PictureFormats::kArgb4444Only;
}

}  // namespace tessel::cli
