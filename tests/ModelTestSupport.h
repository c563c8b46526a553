#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/FileBytes.h"
#include "model/FirmwareImage.h"
#include "tests/MessagesTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/MemoryFile.h"

namespace tessel::testing {

// The core says what failed in codes; the tests read the words a person is shown for them, in
// English: the message, and what is said beside it (the system's reason, the two sizes).
inline std::string MessageOf(const Error& error) {
    return texts::MessageOf(error, texts::AsWritten());
}
inline std::string ReasonOf(const Error& error) {
    return texts::DetailOf(error, texts::AsWritten());
}
// The same for a result, which says nothing when it succeeded.
template <typename T>
std::string MessageOf(const Expected<T>& result) {
    return result ? std::string() : MessageOf(result.error());
}
template <typename T>
std::string ReasonOf(const Expected<T>& result) {
    return result ? std::string() : ReasonOf(result.error());
}

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("tessel-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
#ifdef _WIN32
        // Windows removes no file marked read-only, and some tests mark theirs.
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder, error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, error);
        }
#endif
        std::filesystem::remove_all(m_folder);
    }

    // Joined with '/', as the core joins a folder and a file's name on every system.
    std::string PathOf(const std::string& name) const {
        return m_folder.string() + "/" + name;
    }

    // The names of the files in `folder`, sorted.
    static std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder;
};

// The two ways bytes reach the model: a stream the model reads itself, and a file read whole by
// the file reader that every command and the window use.
enum class ReadingWay { kStream, kFile };

inline const char* ReadingWayName(ReadingWay way) {
    return way == ReadingWay::kStream ? "Stream" : "File";
}

inline Expected<std::unique_ptr<FirmwareImage>> TryLoad(const std::vector<uint8_t>& bytes,
                                                        ReadingWay way = ReadingWay::kStream) {
    if (way == ReadingWay::kFile) {
        const fixtures::MemoryFile file(bytes.data(), bytes.size());
        return ReadWholeFile(file.fd()).and_then(
            [](FileBytes read) { return FirmwareImage::Load(std::move(read)); });
    }
    std::istringstream stream(fixtures::AsString(bytes));
    return FirmwareImage::Load(stream);
}

// A firmware the test expects to load; a refusal fails the test, naming it, with no model.
inline std::unique_ptr<FirmwareImage> Load(const std::vector<uint8_t>& bytes,
                                           ReadingWay way = ReadingWay::kStream) {
    Expected<std::unique_ptr<FirmwareImage>> firmware = TryLoad(bytes, way);
    if (!firmware) {
        ADD_FAILURE() << "the firmware was refused: " << MessageOf(firmware.error());
        return nullptr;
    }
    return std::move(*firmware);
}

// A valid header and directory with the OS partition at 0x4400, leaving its contents to the test.
inline fixtures::FirmwareBytes BareFirmware(uint32_t osLength, size_t fileSize = 0x6000,
                                            uint8_t version = 2) {
    fixtures::FirmwareBytes file(fileSize);
    file.Header(version);
    file.Partition(0, fixtures::kOsType, 0x4400, osLength);
    return file;
}

// A firmware whose only picture, `id`, is RGB565 with rows exactly `width` words apart and its
// last pixel word cut by the end of the file: mapped on its header, never to be read or written.
inline std::vector<uint8_t> Rgb565PictureCutByTheEnd(uint32_t id, uint32_t width, uint32_t height) {
    constexpr size_t kRecordPos = 0x4440;
    fixtures::FirmwareBytes file = BareFirmware(0x100, 0x4500);
    file.Block(0x4400, kRecordPos - 0x4400, {{fixtures::kPictureTag, 1, 0x20}});
    file.Row(0x4420, id, 0);
    file.RecordHeader(kRecordPos, fixtures::kRgb565, static_cast<uint16_t>(2 * width), width,
                      height);
    file.bytes.resize(kRecordPos + 28 + 2 * size_t{width} * height - 1);
    return file.bytes;
}

}  // namespace tessel::testing
