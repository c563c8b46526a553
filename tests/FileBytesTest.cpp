#include <fcntl.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/FileBytes.h"
#include "model/FirmwareImage.h"
#include "model/HeldBytes.h"
#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/MemoryFile.h"

namespace tessel {
namespace {

// Used by the tests that need a real path, to truncate a file by name or to make a named pipe.
class ShortenedFile : public testing::TempFolderTest {};

// A read that succeeds gives "(read)", so an unexpected success shows up as a plain mismatch of
// text.
template <typename T>
std::string RefusalOf(const Expected<T>& read) {
    return read ? "(read)" : testing::MessageOf(read.error());
}

TEST(HeldBytes, LargeBuffersAreWholeHugePagesAndSmallOnesComeFromTheHeap) {
    constexpr size_t kHugePage = size_t{2} << 20;
    for (const size_t size : {size_t{1}, size_t{0x4401}, kHugePage - 1, kHugePage,
                              2 * kHugePage + 1, size_t{64} << 20}) {
        HeldBytes bytes = AllocateHeldBytes(size);
        ASSERT_NE(bytes.get(), nullptr) << size;
        // Every byte is there to be written and read back, the last one too.
        std::memset(bytes.get(), 0x5A, size);
        EXPECT_EQ(bytes[size - 1], 0x5A) << size;
#ifdef __EMSCRIPTEN__
        // WebAssembly's one memory has no pages to map: every size comes from the heap.
        constexpr bool kMapsLargeBuffers = false;
#else
        constexpr bool kMapsLargeBuffers = true;
#endif
        if (kMapsLargeBuffers && size >= kHugePage) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.get()) % kHugePage, 0u) << size;
            EXPECT_EQ(bytes.get_deleter().mappedLength % kHugePage, 0u) << size;
            EXPECT_GE(bytes.get_deleter().mappedLength, size) << size;
        } else {
            EXPECT_EQ(bytes.get_deleter().mappedLength, 0u) << size;
        }
    }
}

// What a large buffer maps beyond its own aligned pages is given back at once, and the rest when
// it is released: a firmware opened again and again costs no more address space.
TEST(HeldBytes, ReleasingABufferGivesBackEverythingItMapped) {
#ifndef __linux__
    GTEST_SKIP() << "reads the process's address space from /proc/self/status";
#else
    const auto mappedKiB = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0) {
                return std::stoul(line.substr(7));
            }
        }
        return 0ul;
    };
    constexpr size_t kSize = size_t{3} << 20;
    { const HeldBytes warmUp = AllocateHeldBytes(kSize); }
    const unsigned long before = mappedKiB();
    for (size_t i = 0; i < 64; ++i) {
        HeldBytes bytes = AllocateHeldBytes(kSize + i * 4096);
        bytes[0] = 1;
    }
    EXPECT_LT(mappedKiB(), before + 8 * 1024) << "each buffer left some of its mapping behind";
#endif
}

TEST_F(ShortenedFile, AFileThatEndsBeforeItsMeasuredLengthIsAShortRead) {
#ifdef _WIN32
    GTEST_SKIP() << "shortens a file another descriptor holds open, as only POSIX allows";
#else
    const std::vector<uint8_t> bytes = fixtures::BuildFirmware({}).bytes;
    const std::string path = PathOf("firmware.bin");
    fixtures::WriteFile(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Another program shortens the file after its length was taken.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size() / 2)), 0);
    EXPECT_EQ(RefusalOf(ReadFileBytes(fd, static_cast<uint32_t>(bytes.size()))),
              messages::kShortRead);
    ::close(fd);
#endif
}

TEST_F(ShortenedFile, AFileWhoseWriterStopsHalfWayIsAShortRead) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's files, under WebAssembly, have no named pipes";
#endif
    // A pipe delivers its bytes piece by piece and then ends early: the read meets the end of
    // the file in the middle, as it does in a file shortened while it is read.
#ifdef _WIN32
    GTEST_SKIP() << "needs a named pipe in the file system, which Windows has not";
#else
    constexpr uint32_t kClaimed = 12u << 20;
    const std::string path = PathOf("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        const int out = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        const std::vector<uint8_t> half(kClaimed / 2, 0xA5);
        size_t done = 0;
        while (out >= 0 && done < half.size()) {
            const ssize_t written = ::write(out, half.data() + done, half.size() - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<size_t>(written);
        }
        ::close(out);
    });
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    EXPECT_EQ(RefusalOf(ReadFileBytes(in, kClaimed)), messages::kShortRead);
    ::close(in);
    writer.join();
#endif
}

TEST(FileBytes, LengthsAreRefusedBeforeAnythingIsRead) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly under Node measures no file past 4 GiB; the page measures a file "
                    "by its browser's size";
#endif
    // A sparse file of 4 GiB and more costs nothing to make, and must not be allocated for.
    const struct {
        uint64_t length;
        const char* message;
    } cases[] = {
        {0, messages::kTooShort},
        {0x4400, messages::kTooShort},
        {uint64_t{1} << 32, messages::kTooLarge},
        {(uint64_t{1} << 32) + 0x4401, messages::kTooLarge},
    };
    for (const auto& c : cases) {
        const fixtures::MemoryFile file(nullptr, 0);
        ASSERT_EQ(::ftruncate(file.fd(), static_cast<off_t>(c.length)), 0);
        EXPECT_EQ(RefusalOf(ReadWholeFile(file.fd())), c.message) << c.length;
    }
}

TEST(FileBytes, ReadsTheWholeFileFromItsStartWhereverItWasPositioned) {
    std::vector<uint8_t> bytes(0x4401 + (5u << 20));
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The i / 251 term keeps the pattern from repeating every 256 bytes: 4096 bytes further
        // on, values differ by 16 or 17, so a misplaced piece is noticed.
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    const fixtures::MemoryFile file(bytes.data(), bytes.size());
    ASSERT_EQ(::lseek(file.fd(), 1000, SEEK_SET), 1000);
    const Expected<FileBytes> whole = ReadWholeFile(file.fd());
    ASSERT_TRUE(whole);
    const FileBytes& read = *whole;
    // The size must match before the comparison, which reads that many bytes from the result.
    ASSERT_EQ(read.size, bytes.size());
    EXPECT_EQ(std::memcmp(read.data.get(), bytes.data(), bytes.size()), 0);
}

// Standard input may be a pipe, which cannot be measured: it is read in pieces until it ends,
// from where it stands, whatever the pieces its writer sends.
TEST(FileBytes, AStreamIsReadFromWhereItStandsToItsEnd) {
    std::vector<uint8_t> bytes(0x4401 + (9u << 20));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    const fixtures::MemoryFile file(bytes.data(), bytes.size());
    ASSERT_EQ(::lseek(file.fd(), 1000, SEEK_SET), 1000);
    const Expected<FileBytes> rest = ReadStreamToEnd(file.fd());
    ASSERT_TRUE(rest) << RefusalOf(rest);
    ASSERT_EQ(rest->size, bytes.size() - 1000);
    EXPECT_EQ(std::memcmp(rest->data.get(), bytes.data() + 1000, rest->size), 0);

    // A pipe written by another thread; WebAssembly without shared memory starts no thread.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        size_t done = 0;
        size_t piece = 1;
        while (done < bytes.size()) {
            const ssize_t written =
                ::write(ends[1], bytes.data() + done, std::min(piece, bytes.size() - done));
            if (written <= 0) {
                break;
            }
            done += static_cast<size_t>(written);
            piece = piece * 3 + 1;
        }
        ::close(ends[1]);
    });
    const Expected<FileBytes> piped = ReadStreamToEnd(ends[0]);
    writer.join();
    ::close(ends[0]);
    ASSERT_TRUE(piped) << RefusalOf(piped);
    ASSERT_EQ(piped->size, bytes.size());
    EXPECT_EQ(std::memcmp(piped->data.get(), bytes.data(), bytes.size()), 0);
#endif
}

TEST(FileBytes, AStreamTooShortOrUnreadableIsRefused) {
    const std::vector<uint8_t> shortBytes(0x4400, 1);
    const fixtures::MemoryFile shortFile(shortBytes.data(), shortBytes.size());
    EXPECT_EQ(RefusalOf(ReadStreamToEnd(shortFile.fd())), messages::kTooShort);
    const fixtures::MemoryFile empty(nullptr, 0);
    EXPECT_EQ(RefusalOf(ReadStreamToEnd(empty.fd())), messages::kTooShort);
    // A descriptor that is not open for reading fails its first read.
    const int closed = ::dup(empty.fd());
    ASSERT_GE(closed, 0);
    ::close(closed);
    const Expected<FileBytes> failed = ReadStreamToEnd(closed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, ErrorCode::kFirmwareUnreadable);
    EXPECT_FALSE(failed.error().reason.empty());
}

// A machine that cannot give the bytes a firmware needs gets a refusal, never an escaping
// std::bad_alloc that ends the program. The child's address space is capped below the file's
// size; a sanitizer's shadow memory needs more than any such cap leaves.
TEST(FileBytes, AFileTooLargeForTheMemoryLeftIsRefusedAsOutOfMemory) {
#ifdef _WIN32
    GTEST_SKIP() << "caps the address space with setrlimit in a forked child, as only POSIX allows";
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a capped address space";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly under Node can neither fork a child nor cap its address space";
#else
    constexpr uint64_t kLength = uint64_t{3} << 30;
    const fixtures::MemoryFile file(nullptr, 0);
    ASSERT_EQ(::ftruncate(file.fd(), static_cast<off_t>(kLength)), 0);
    const auto readUnderTheCap = [&file] {
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = kLength / 2;
        if (::setrlimit(RLIMIT_AS, &cap) != 0) {
            std::_Exit(2);
        }
        const Expected<FileBytes> read = ReadWholeFile(file.fd());
        std::_Exit(!read && read.error().code == ErrorCode::kOutOfMemory ? 0 : 1);
    };
    EXPECT_EXIT(readUnderTheCap(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace tessel
