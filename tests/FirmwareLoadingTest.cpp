#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FirmwareBuilder.h"
#include "FirmwareLoading.h"
#include "FrontEndMessages.h"
#include "ModelTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

class FirmwareLoading : public testing::TempFolderTest {};

TEST_F(FirmwareLoading, PathsThatAreNotReadableFilesGiveTheOpenMessage) {
    const fs::path& folder = m_folder;
    fixtures::WriteFile((folder / "firmware.bin").string(), fixtures::BuildFirmware({}).bytes);
    fixtures::WriteFile((folder / "short.bin").string(), {1, 2, 3});

    EXPECT_EQ(LoadFirmwareFile((folder / "firmware.bin").string())->CountPartitions(), 1u);
    // A named pipe without a writer would make opening wait for ever.
    ASSERT_EQ(::mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
    for (const fs::path& unreadable : {folder / "missing.bin", folder, folder / "pipe.bin"}) {
        try {
            LoadFirmwareFile(unreadable.string());
            ADD_FAILURE() << unreadable << " loaded";
        } catch (const UnreadableFirmwareFile& error) {
            EXPECT_STREQ(error.what(), messages::kCouldntOpenFirmware) << unreadable;
        }
    }
    // A readable file that is no firmware still gets the model's own message.
    EXPECT_THROW(LoadFirmwareFile((folder / "short.bin").string()), InvalidFirmware);
}

}  // namespace
}  // namespace tessel
