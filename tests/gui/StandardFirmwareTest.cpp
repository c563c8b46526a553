#include "StandardFirmwareTest.h"

#include <filesystem>

#include "PngWriter.h"

std::vector<uint8_t> SolidPng(PictureSize size, const Rgba& colour) {
    return tessel::fixtures::EncodeRgbaPng(
        size.width, size.height, std::vector<Rgba>(size_t{size.width} * size.height, colour));
}

void StandardFirmwareTest::SetUp() {
    WindowTest::SetUp();
    firmwarePath = WriteFirmware("firmware.bin", StandardFirmware());
    Open(firmwarePath);
    ASSERT_TRUE(window->m_firmware);
    ASSERT_EQ(window->m_currentId, 7u);
    pngFolder = PathFor("pngs");
    std::filesystem::create_directory(pngFolder);
}

std::string StandardFirmwareTest::WritePng(const std::string& name,
                                           const std::vector<uint8_t>& bytes) const {
    const std::string path = pngFolder + "/" + name;
    tessel::fixtures::WriteFile(path, bytes);
    return path;
}

void StandardFirmwareTest::LoadPng(const std::string& path) {
    AnswerNextFileQuestion(path);
    wxCommandEvent event(wxEVT_MENU, ID_LOAD_PNG);
    window->OnLoadPng(event);
}

std::vector<uint8_t> StandardFirmwareTest::FirmwareBytes() const {
    const tessel::FirmwareImage& firmware = *window->m_firmware;
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

bool StandardFirmwareTest::PictureIsSolid(uint32_t id, uint16_t word) const {
    const tessel::ImageRecord* record = window->m_firmware->GetImage(id);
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
    const wxImage preview = window->RenderPreview();
    return PixelAt(preview, preview.GetWidth() / 2, preview.GetHeight() / 2);
}

void StandardFirmwareTest::ExpectUnmarked() const {
    EXPECT_FALSE(window->m_modified);
    EXPECT_EQ(window->GetTitle(), firmwarePath + " - Tessel v2.0");
}

void StandardFirmwareTest::ExpectMarked() const {
    EXPECT_TRUE(window->m_modified);
    EXPECT_EQ(window->GetTitle(), firmwarePath + "* - Tessel v2.0");
}
