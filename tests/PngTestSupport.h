#pragma once

#include <string>
#include <vector>

#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace tessel::testing {

// A fresh folder per test, with PNG files written into it.
class PngFolderTest : public TempFolderTest {
protected:
    std::string WritePng(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = PathOf(name);
        fixtures::WriteFile(path, bytes);
        return path;
    }
};

}  // namespace tessel::testing
