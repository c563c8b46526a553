#pragma once

#include <memory>
#include <sstream>
#include <vector>

#include "FirmwareBuilder.h"
#include "FirmwareImage.h"

namespace tessel::testing {

inline std::unique_ptr<FirmwareImage> Load(const std::vector<uint8_t>& bytes) {
    std::istringstream stream(fixtures::AsString(bytes));
    return std::make_unique<FirmwareImage>(stream);
}

// A valid header and directory with the OS partition at 0x4400, leaving its contents to the test.
inline fixtures::FirmwareBytes BareFirmware(uint32_t osLength, size_t fileSize = 0x6000,
                                            uint8_t version = 2) {
    fixtures::FirmwareBytes file(fileSize);
    file.Header(version);
    file.Partition(0, fixtures::kOsType, 0x4400, osLength);
    return file;
}

}  // namespace tessel::testing
