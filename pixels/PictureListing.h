#pragma once

#include <cstdint>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

namespace tessel {

// The pictures a user can choose, as the window lists them: the IDs of rows 0 to
// m_bitmapCount - 1 of the last picture table whose mapped record is editable under `formats`
// (IsEditablePicture), in row order. An ID that several such rows carry is listed once per row.
std::vector<uint32_t> ListedPictureIds(const FirmwareImage& firmware,
                                       PictureFormats formats = PictureFormats::kArgb4444Only);

}  // namespace tessel
