#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/FirmwareLoading.h"
#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

class FirmwareLoading : public testing::TempFolderTest {};

TEST_F(FirmwareLoading, PathsThatAreNotReadableFilesGiveTheOpenMessage) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly under Node opens folders, pipes and sockets as Node does, not as "
                    "Linux does";
#endif
    const fs::path& folder = m_folder;
    fixtures::WriteFile((folder / "firmware.bin").string(), fixtures::BuildFirmware({}).bytes);
    fixtures::WriteFile((folder / "short.bin").string(), {1, 2, 3});

    EXPECT_EQ((*LoadFirmwareFile((folder / "firmware.bin").string()))->CountPartitions(), 1u);
    std::vector<fs::path> unreadables = {folder / "missing.bin", folder};
#ifndef _WIN32
    // A named pipe without a writer would make opening wait for ever. Windows has none in its
    // file system.
    ASSERT_EQ(::mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
    unreadables.push_back(folder / "pipe.bin");
#endif
    for (const fs::path& unreadable : unreadables) {
        const Expected<std::unique_ptr<FirmwareImage>> loaded =
            LoadFirmwareFile(unreadable.string());
        ASSERT_FALSE(loaded) << unreadable << " loaded";
        EXPECT_EQ(loaded.error().code, ErrorCode::kFirmwareUnopenable) << unreadable;
    }
    // A readable file that is no firmware still gets the model's own refusal.
    const Expected<std::unique_ptr<FirmwareImage>> refused =
        LoadFirmwareFile((folder / "short.bin").string());
    ASSERT_FALSE(refused);
    EXPECT_EQ(testing::MessageOf(refused.error()), messages::kTooShort);
}

// Nothing is thrown for a file that cannot be had: the error says what kind of failure it was,
// which file, and the system's reason, in words that read the same on every system.
TEST_F(FirmwareLoading, AFileThatCannotBeReadGivesItsCodePathAndReason) {
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing", PathOf("missing.bin"), "it does not exist"},
        {"in a missing folder", PathOf("nowhere/firmware.bin"), "it does not exist"},
        {"a folder", m_folder.string(), "it is a folder"},
    };
    // Node's files, under WebAssembly, have no named pipes, devices or permission bits as Linux's.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
    cases.push_back({"a named pipe", PathOf("pipe"), "it is a named pipe"});
    cases.push_back({"a device", "/dev/null", "it is not a regular file"});
    // Where no words of our own say why, the system's do.
    cases.push_back({"a name longer than the system takes", PathOf(std::string(300, 'x')),
                     std::strerror(ENAMETOOLONG)});
    // Root may read any file.
    if (::geteuid() != 0) {
        fixtures::WriteFile(PathOf("locked.bin"), {1, 2, 3});
        ::chmod(PathOf("locked.bin").c_str(), 0);
        cases.push_back(
            {"not permitted", PathOf("locked.bin"), "you are not permitted to read it"});
    }
#endif
    for (const auto& c : cases) {
        Expected<std::unique_ptr<FirmwareImage>> loaded;
        EXPECT_NO_THROW(loaded = LoadFirmwareFile(c.path)) << c.what;
        ASSERT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.error().code, ErrorCode::kFirmwareUnopenable) << c.what;
        EXPECT_EQ(loaded.error().path, c.path) << c.what;
        EXPECT_EQ(testing::ReasonOf(loaded.error()), c.reason) << c.what;
    }
    // A refusal of the model names the file too.
    fixtures::WriteFile(PathOf("short.bin"), {1, 2, 3});
    const Expected<std::unique_ptr<FirmwareImage>> refused = LoadFirmwareFile(PathOf("short.bin"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::kFirmwareTooShort);
    EXPECT_EQ(refused.error().path, PathOf("short.bin"));
}

}  // namespace
}  // namespace tessel
