#include "CliTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

namespace tessel::testing {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Output goes to files rather than pipes, so a chatty program can never block on a full pipe.
int RunWithOutputTo(const std::vector<std::string>& arguments, const std::string& outPath,
                    const std::string& errPath) {
    std::vector<char*> argv;
    std::string program = TESSEL_CLI_PATH;
    std::vector<std::string> copies = arguments;
    argv.push_back(program.data());
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments) {
    const std::string base = ::testing::TempDir() + "tessel-cli-" + std::to_string(::getpid());
    const std::string outPath = base + ".out";
    const std::string errPath = base + ".err";
    CliRun run;
    run.status = RunWithOutputTo(arguments, outPath, errPath);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return run;
}

std::vector<uint8_t> ChainedFirmwareBytes() {
    constexpr uint32_t kDirectory = 0x4200;
    constexpr uint32_t kEntrySize = 40;
    fixtures::FirmwareBytes file(0);
    file.bytes = fixtures::BuildFirmware(CliFirmwareSpec()).bytes;
    for (uint32_t index = 2; index < kChainedPartitions; ++index) {
        file.Partition(index, fixtures::FourCc("dirs"), kDirectory, kChainedPartitions * kEntrySize,
                       0x01010101 * index);
    }
    return file.bytes;
}

fixtures::FirmwareSpec CliFirmwareSpec(bool correctChecksums) {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec padded(kPictureB, 5, 2);
    padded.stride = 2 * 5 + 4;
    fixtures::PictureSpec second7(kPictureA, 3, 4);
    second7.words = {0xF000, 0xF111, 0xF222, 0xF333, 0x8444, 0x8555,
                     0x0666, 0x0777, 0xFABC, 0xFDEF, 0x1234, 0xFFFF};
    spec.pictures = {{kPictureA, 4, 3},
                     padded,
                     {kOtherFormatPicture, 3, 3, 0x565},
                     fixtures::PictureSpec::NoPicture(kRowWithoutPicture),
                     {kPictureC, 6, 6},
                     {kEmptyPicture, 0, 2},
                     second7};
    spec.extraPartitions = {{fixtures::FourCc("aupd"), 0x800, 0x11}};
    spec.correctChecksums = correctChecksums;
    return spec;
}

void CliTest::SetUp() {
    PngFolderTest::SetUp();
    m_firmware = PathOf("firmware.bin");
}

fixtures::FirmwareLayout CliTest::WriteFirmware(const fixtures::FirmwareSpec& spec) {
    fixtures::FirmwareLayout layout = fixtures::BuildFirmware(spec);
    fixtures::WriteFile(m_firmware, layout.bytes);
    return layout;
}

std::string CliTest::WriteEditedPng(const std::string& name, uint32_t width,
                                    uint32_t height) const {
    std::vector<std::array<uint8_t, 4>> pixels;
    for (uint32_t i = 0; i < width * height; ++i) {
        // Channel values between the 4-bit steps, which no picture decodes to.
        pixels.push_back({static_cast<uint8_t>(9 + 40 * (i % 6)), 200, 100, 250});
    }
    return WritePng(name, fixtures::EncodeRgbaPng(width, height, pixels));
}

}  // namespace tessel::testing
