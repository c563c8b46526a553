/*
 * Writes a standard firmware to disk, opens it in the window and gives derived tests helpers that
 * read the document, title and preview back. SetUp has to run first: it fills the paths that
 * WritePng and the two mark checks build on.
 */
#include "tests/gui/StandardFirmwareTest.h"

#include <filesystem>

#include "tests/fixtures/PngWriter.h"

void StandardFirmwareTest::SetUp() {
    WindowTest::SetUp();
    firmwarePath = WriteFirmware("firmware.bin", StandardFirmware());
    Open(firmwarePath);
    ASSERT_TRUE(window->Document().HasFirmware());
    // A fatal failure in SetUp makes googletest skip the test body, so tests can count on picture
    // 7 being on show.
    ASSERT_EQ(window->CurrentId(), 7u);
    pngFolder = PathFor("pngs");
    std::filesystem::create_directory(pngFolder);
}

std::string StandardFirmwareTest::WritePng(const std::string& name,
                                           const std::vector<uint8_t>& bytes) const {
    const std::string path = pngFolder + "/" + name;
    tessel::fixtures::WriteFile(path, bytes);
    return path;
}

std::vector<uint8_t> StandardFirmwareTest::FirmwareBytes() const {
    // The bytes come from the firmware held in memory, so edits not yet saved are included.
    const tessel::FirmwareImage& firmware = *window->Document().Firmware();
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

bool StandardFirmwareTest::PictureIsSolid(uint32_t id, uint16_t word) const {
    // The id must name a picture the firmware holds, since the record is used unchecked.
    const tessel::ImageRecord* record = window->Document().Firmware()->GetImage(id);
    for (uint32_t y = 0; y < record->height; ++y) {
        for (uint32_t x = 0; x < record->width; ++x) {
            if (record->PixelWord(x, y) != word) {
                return false;
            }
        }
    }
    return true;
}

wxColour StandardFirmwareTest::PreviewCentre() const {
    const wxImage preview = window->Preview()->Render();
    return PixelAt(preview, preview.GetWidth() / 2, preview.GetHeight() / 2);
}

void StandardFirmwareTest::ExpectUnmarked() const {
    EXPECT_FALSE(window->Document().IsModified());
    EXPECT_EQ(window->GetTitle(), firmwarePath + " - Tessel v2.0");
}

void StandardFirmwareTest::ExpectMarked() const {
    EXPECT_TRUE(window->Document().IsModified());
    EXPECT_EQ(window->GetTitle(), firmwarePath + "* - Tessel v2.0");
}
