#pragma once

// A window holding the standard firmware, with the PNG files and checks that the load, export
// and drop tests share.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"

// The sizes of the standard firmware's ARGB4444 pictures.
inline constexpr PictureSize kSizeOf7{11, 7};
inline constexpr PictureSize kSizeOf3{100, 50};
inline constexpr PictureSize kSizeOf12{176, 132};

// The standard firmware opened from firmware.bin, picture 7 on show, and an empty folder "pngs"
// for PNG files.
class StandardFirmwareTest : public WindowTest {
protected:
    void SetUp() override;

    std::string WritePng(const std::string& name, const std::vector<uint8_t>& bytes) const;

    std::vector<uint8_t> FirmwareBytes() const;
    // Whether every pixel of picture `id` is `word`.
    bool PictureIsSolid(uint32_t id, uint16_t word) const;
    // Every picture of the standard firmware lies wholly under the panel's centre.
    wxColour PreviewCentre() const;

    void ExpectUnmarked() const;
    void ExpectMarked() const;

    std::string firmwarePath;
    std::string pngFolder;
};
