#pragma once

// Runs the built tessel-cli as a user would and gives tests a firmware to run it on.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "PngTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace tessel::testing {

struct CliRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs tessel-cli with `arguments`, capturing both of its output streams.
CliRun RunCli(const std::vector<std::string>& arguments);
// The same with standard output going to the file `outPath` (such as /dev/full), which is left as
// it is; `out` stays empty.
CliRun RunCliWritingTo(const std::vector<std::string>& arguments, const std::string& outPath);
// The same with `input` on standard input: through a pipe, as `cat FILE | tessel-cli ...` gives
// it; on Windows from a file.
CliRun RunCliWithInput(const std::vector<std::string>& arguments,
                       const std::vector<uint8_t>& input);
#ifndef _WIN32
// The same with standard input, output and error on one terminal, as a person types a command;
// everything written to the terminal is in `err`.
CliRun RunCliTyped(const std::vector<std::string>& arguments);
// The same with standard error on a terminal, as a person at a shell has it. Windows has no
// pseudo-terminal to hand a child; its console is a window of its own.
CliRun RunCliOnTerminal(const std::vector<std::string>& arguments);
// The same with standard output on a pipe whose reader has gone, and SIGPIPE ignored, as a
// shell script may run it: each write then fails with EPIPE instead of ending the program.
CliRun RunCliIntoClosedPipe(const std::vector<std::string>& arguments);
// The same under the locale `locale` (LC_ALL), whatever language the test runs in.
CliRun RunCliUnder(const std::string& locale, const std::vector<std::string>& arguments);
#endif

// The firmware most tests use. Its picture table's rows, in order: 7, 3 (rows padded), 41
// (0x565), 9 (no picture), 12, 5 (0 by 2: empty), 7 again (a second record that wins). So the
// window lists 7, 3, 12, 5, 7, and the firmware maps 3, 5, 7, 12, 41.
inline constexpr uint32_t kPictureA = 7;
inline constexpr uint32_t kPictureB = 3;
inline constexpr uint32_t kOtherFormatPicture = 41;
inline constexpr uint32_t kRowWithoutPicture = 9;
inline constexpr uint32_t kPictureC = 12;
inline constexpr uint32_t kEmptyPicture = 5;
inline constexpr uint32_t kAbsentPicture = 99;
fixtures::FirmwareSpec CliFirmwareSpec(bool correctChecksums = true);

// The firmware above with right checksums and three more partitions, each summing the whole
// directory, with stale stored checksums: each checksum saving writes for them depends on those
// it wrote before.
inline constexpr uint32_t kChainedPartitions = 5;
std::vector<uint8_t> ChainedFirmwareBytes();

// A temporary folder per test holding firmware.bin, with helpers for the files a test writes.
class CliTest : public PngFolderTest {
protected:
    void SetUp() override;

    // Writes the firmware of `spec` as firmware.bin and returns its layout.
    fixtures::FirmwareLayout WriteFirmware(const fixtures::FirmwareSpec& spec);
    std::vector<uint8_t> FirmwareBytes() const { return fixtures::ReadFile(m_firmware); }
    // Every file and folder under the test's folder, so that a run which writes nothing can be
    // told from one that leaves a file (an output, a staged temporary file) anywhere in it.
    std::set<std::string> Entries() const;
    // An 8-bit RGBA PNG of the given size whose pixels differ from any decoded picture's.
    std::string WriteEditedPng(const std::string& name, uint32_t width, uint32_t height) const;

    std::string m_firmware;
};

}  // namespace tessel::testing
