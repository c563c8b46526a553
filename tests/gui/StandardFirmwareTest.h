#pragma once

// A window holding the standard firmware, with the PNG files and checks that the load, export
// and drop tests share.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GuiTestSupport.h"

using Rgba = std::array<uint8_t, 4>;

// Opaque full channels: the dither moves neither 0 nor 255, so each colour has one word.
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr uint16_t kRedWord = 0xFF00;
inline constexpr uint16_t kGreenWord = 0xF0F0;
inline constexpr uint16_t kBlueWord = 0xF00F;

// The sizes of the standard firmware's ARGB4444 pictures.
struct PictureSize {
    uint32_t width;
    uint32_t height;
};
inline constexpr PictureSize kSizeOf7{11, 7};
inline constexpr PictureSize kSizeOf3{100, 50};
inline constexpr PictureSize kSizeOf12{176, 132};

std::vector<uint8_t> SolidPng(PictureSize size, const Rgba& colour);

// The standard firmware opened from firmware.bin, picture 7 on show, and an empty folder "pngs"
// for PNG files.
class StandardFirmwareTest : public WindowTest {
protected:
    void SetUp() override;

    std::string WritePng(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // File, Load PNG answered with `path`.
    void LoadPng(const std::string& path);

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
