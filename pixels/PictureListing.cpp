/*
 * Walks the picture table in row order and keeps the IDs whose record exists and is editable.
 * Repeated IDs stay, so a caller wanting each once must filter them.
 */
#include "pixels/PictureListing.h"

#include "pixels/PictureFormat.h"

namespace tessel {

std::vector<uint32_t> ListedPictureIds(const FirmwareImage& firmware, PictureFormats formats) {
    std::vector<uint32_t> ids;
    for (uint32_t row = 0; row < firmware.m_bitmapCount; ++row) {
        const uint32_t id = firmware.BitmapId(row);
        const ImageRecord* record = firmware.GetImage(id);
        if (record != nullptr && IsEditablePicture(*record, formats)) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace tessel
