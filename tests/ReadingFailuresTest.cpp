// What the readers of firmware and PNG files do when the system fails them after the file was
// found to be one they can read: a file that cannot be opened all the same (its permissions, a
// file removed in between), a read that fails, is interrupted or comes in pieces, and the
// read-only check of a file about to be saved.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/FirmwareLoading.h"
#include "model/SafeSave.h"
#include "png/PngImport.h"
#include "png/PngSignature.h"
#include "tests/ModelTestSupport.h"
#include "tests/PngTestSupport.h"
#include "tests/SystemCallRecorder.h"

namespace tessel {
namespace {

using fixtures::ReadFile;
using fixtures::WriteFile;
using testing::NthCall;
using testing::SystemCallRecording;

// Real files in a folder of the test's own are read or saved while a SystemCallRecording makes
// chosen system or library calls fail, or hands data over in small pieces. Files and firmware are
// set up before the recording starts, so the set-up itself meets no failure. The result's code,
// cause, path and reason are then compared with what the failed call should lead to, and the bytes
// in memory or on disk with those from before. The table tests make a new recording for each row,
// so a failure asked for in one row does not reach the next.
class ReadingFailures : public testing::PngFolderTest {
protected:
    // A firmware of several pieces of a read, written to `path`; its bytes.
    static std::vector<uint8_t> WriteFirmware(const std::string& path) {
        // One picture of 64 by 64 is 4096 pixels, which makes the file long enough that a read
        // limited to 1000 bytes at a time needs several calls.
        fixtures::FirmwareSpec spec;
        spec.pictures = {{1, 64, 64}};
        const std::vector<uint8_t> bytes = fixtures::BuildFirmware(spec).bytes;
        WriteFile(path, bytes);
        return bytes;
    }
};

// Each row fails one kind of call on the way from opening the file to having its bytes. The error
// code separates a file that would not open from one that opened but could not be measured,
// rewound or read.
TEST_F(ReadingFailures, AFirmwareThatCannotBeOpenedOrReadSaysSoAndWhy) {
    const std::string path = PathOf("firmware.bin");
    const std::vector<uint8_t> bytes = WriteFirmware(path);
    const struct {
        const char* what;
        const char* call;
        int error;
        // The number of calls that fail, except that 2 means only the second call fails while the
        // first goes through.
        int times;
        ErrorCode code;  // kUnexpected: loaded
        Cause cause;     // kNone: the system's own words say why
    } cases[] = {
        {"opening, after its kind was checked", "open", EACCES, 1, ErrorCode::kFirmwareUnopenable,
         Cause::kNotPermitted},
        {"opening, not permitted", "open", EPERM, 1, ErrorCode::kFirmwareUnopenable,
         Cause::kNotPermitted},
        {"opening, failing", "open", EIO, 1, ErrorCode::kFirmwareUnopenable, Cause::kNone},
        {"measuring", "lseek", EIO, 1, ErrorCode::kFirmwareUnreadable, Cause::kNone},
        {"going back to its start", "lseek", EIO, 2, ErrorCode::kFirmwareUnreadable, Cause::kNone},
        {"reading", "read", EIO, 1, ErrorCode::kFirmwareUnreadable, Cause::kNone},
        {"reading, interrupted", "read", EINTR, 3, ErrorCode::kUnexpected, Cause::kNone},
    };
    for (const auto& c : cases) {
        SystemCallRecording recording;
        if (c.times == 2) {
            // The first seek measures; the second is the one that fails.
            recording.Fail(c.call, c.error,
                           [calls = 0](const std::string&) mutable { return ++calls == 2; });
        } else {
            // The empty filter matches any path. With EINTR and 3, the first three reads are
            // interrupted and the fourth succeeds, so the loader has to keep retrying rather than
            // retry once.
            recording.Fail(c.call, c.error, {}, c.times);
        }
        const Expected<std::unique_ptr<FirmwareImage>> loaded = LoadFirmwareFile(path);
        // Checked before the rows part ways, so it holds for a load that succeeds as well as for
        // one that gives up with the file already open.
        EXPECT_EQ(recording.OpenDescriptors(), 0u) << c.what;
        if (c.code == ErrorCode::kUnexpected) {
            ASSERT_TRUE(loaded) << c.what << ": " << testing::MessageOf(loaded.error());
            // Comparing the whole contents shows that the retried reads neither skipped nor
            // repeated any bytes.
            EXPECT_EQ(std::vector<uint8_t>((*loaded)->m_data.get(),
                                           (*loaded)->m_data.get() + (*loaded)->m_size),
                      bytes)
                << c.what;
            continue;
        }
        ASSERT_FALSE(loaded) << c.what << " failed and the firmware loaded";
        EXPECT_EQ(loaded.error().code, c.code) << c.what;
        EXPECT_EQ(loaded.error().path, path) << c.what;
        EXPECT_EQ(loaded.error().cause, c.cause) << c.what;
        // A cause the program has its own words for leaves the reason empty: EACCES and EPERM both
        // become kNotPermitted. EIO has no such cause, so the text of strerror is carried instead.
        EXPECT_EQ(loaded.error().reason, c.cause == Cause::kNone ? std::strerror(c.error) : "")
            << c.what;
    }
}

// A read that returns fewer bytes than asked for is no error and no end of file, so the loader
// must go on from where it stopped until it has the whole size.
TEST_F(ReadingFailures, AFirmwareIsReadWholeInAsManyPiecesAsTheSystemGives) {
    const std::string path = PathOf("firmware.bin");
    const std::vector<uint8_t> bytes = WriteFirmware(path);
    SystemCallRecording recording;
    recording.LimitTransfers(1000);
    const Expected<std::unique_ptr<FirmwareImage>> loaded = LoadFirmwareFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(
        std::vector<uint8_t>((*loaded)->m_data.get(), (*loaded)->m_data.get() + (*loaded)->m_size),
        bytes);
    // Shows that the limit really took effect. For a file of 8500 bytes the division gives 8,
    // while at least 9 reads are needed; a further read that finds the end does no harm to the
    // check.
    EXPECT_GE(recording.Calls({"read"}).size(), bytes.size() / 1000);
}

TEST_F(ReadingFailures, APngThatCannotBeOpenedIsRefusedAndItsPictureKept) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{5, 3, 2}};
    // Loaded before the recording starts, and with a picture of the same 3 by 2 size as the PNG,
    // so a difference in size cannot be what refuses the import.
    const auto firmware = testing::Load(fixtures::BuildFirmware(spec).bytes);
    const std::string png = WritePng(
        "pic5.png", fixtures::EncodeRgbaPng(
                        3, 2, std::vector<std::array<uint8_t, 4>>(6, {255, 255, 255, 255})));
    const uint16_t before = firmware->GetImage(5)->PixelWord(0, 0);

    SystemCallRecording recording;
    // Two failures are needed, one for the signature check and one for the import, as each opens
    // the file for itself.
    recording.Fail("fopen", EACCES, {}, 2);
    // The signature check has no error to give: a file it cannot open is simply not a PNG. The
    // import is the one that says why.
    EXPECT_FALSE(StartsWithPngSignature(png));
    const Expected<Imported> imported = ImportPng(*firmware, png, 5);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().code, ErrorCode::kCannotOpen);
    EXPECT_EQ(imported.error().path, png);
    EXPECT_EQ(imported.error().cause, Cause::kNotPermitted);
    EXPECT_EQ(firmware->GetImage(5)->PixelWord(0, 0), before);
}

TEST_F(ReadingFailures, APngWhoseLibraryStructuresCannotBeMadeIsRefusedAndItsPictureKept) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{5, 3, 2}};
    const std::vector<uint8_t> bytes = fixtures::BuildFirmware(spec).bytes;
    const std::string png = WritePng(
        "pic5.png", fixtures::EncodeRgbaPng(
                        3, 2, std::vector<std::array<uint8_t, 4>>(6, {255, 255, 255, 255})));
    // The info structure is made twice by the same library call, so the count tells the two apart:
    // the first call is for the info before the pixels, the second for the end info.
    const struct {
        const char* call;
        int nth;
        ErrorCode code;
    } cases[] = {
        {"png_create_read_struct", 1, ErrorCode::kPngNoReadStruct},
        {"png_create_info_struct", 1, ErrorCode::kPngNoInfoStruct},
        {"png_create_info_struct", 2, ErrorCode::kPngNoEndInfoStruct},
    };
    for (const auto& c : cases) {
        // Loaded anew for each row, so bytes changed by one failed import could not be taken for
        // the starting state of the next.
        const auto firmware = testing::Load(bytes);
        SystemCallRecording recording;
        recording.Fail(c.call, ENOMEM, NthCall(c.nth));
        const Expected<Imported> imported = ImportPng(*firmware, png, 5);
        ASSERT_FALSE(imported) << c.call << " " << c.nth;
        EXPECT_EQ(imported.error().code, c.code) << c.call << " " << c.nth;
        EXPECT_EQ(imported.error().path, png);
        // The whole firmware is compared, not just picture 5, so a change anywhere in it would
        // show.
        EXPECT_EQ(
            std::vector<uint8_t>(firmware->m_data.get(), firmware->m_data.get() + firmware->m_size),
            bytes);
        EXPECT_EQ(recording.OpenDescriptors(), 0u);
    }
}

// Root may write any file, so only the system's answer tells a file the user may not write.
TEST_F(ReadingFailures, AFileTheSystemWillNotLetBeWrittenIsReadOnly) {
    const auto firmware = testing::Load(fixtures::BuildFirmware({}).bytes);
    const struct {
        int error;
        bool readOnly;
    } cases[] = {
        {EACCES, true},   // its permissions
        {EROFS, true},    // a file system mounted read-only
        {ENOENT, false},  // removed in between: nothing to protect
    };
    for (const auto& c : cases) {
        const std::string target = PathOf("firmware.bin");
        // Written again for each row, since a row that saves replaces these three bytes with the
        // firmware.
        WriteFile(target, {1, 2, 3});
        SystemCallRecording recording;
        recording.Fail("access", c.error);
        const Expected<void> saved = SaveFirmwareToPath(*firmware, target);
        if (c.readOnly) {
            ASSERT_FALSE(saved) << std::strerror(c.error);
            EXPECT_EQ(saved.error().code, ErrorCode::kReadOnly) << std::strerror(c.error);
            EXPECT_EQ(ReadFile(target), (std::vector<uint8_t>{1, 2, 3}));
        } else {
            EXPECT_TRUE(saved) << std::strerror(c.error);
            // Only the size is compared, because a save writes corrected checksums and the bytes
            // on disk may therefore differ from those in memory.
            EXPECT_EQ(ReadFile(target).size(), firmware->m_size);
        }
    }
}

}  // namespace
}  // namespace tessel
