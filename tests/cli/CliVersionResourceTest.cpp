// Both Windows programs carry the project's version where Explorer's Properties, Details reads
// it: read here through Windows' own calls for version resources.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

// The value NAME of the program's version resource in U.S. English, Unicode; empty when there
// is none.
std::string VersionValue(const std::string& program, const std::string& name) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    if (size == 0) {
        return {};
    }
    std::vector<char> info(size);
    if (!::GetFileVersionInfoA(program.c_str(), 0, size, info.data())) {
        return {};
    }
    void* value = nullptr;
    UINT length = 0;
    const std::string key = "\\StringFileInfo\\040904B0\\" + name;
    if (!::VerQueryValueA(info.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return std::string(static_cast<const char*>(value), length - 1);
}

// The numbers of the fixed part, "2.0.0.0".
std::string FixedFileVersion(const std::string& program) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    std::vector<char> info(size == 0 ? 1 : size);
    void* value = nullptr;
    UINT length = 0;
    if (size == 0 || !::GetFileVersionInfoA(program.c_str(), 0, size, info.data()) ||
        !::VerQueryValueA(info.data(), "\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

TEST(CliVersionResource, BothProgramsCarryTheProjectsVersion) {
    struct Program {
        std::string path;
        std::string name;
        std::string description;
    };
    std::vector<Program> programs = {{TESSEL_CLI_PATH, "tessel-cli", "Tessel command line"}};
#ifdef TESSEL_WINDOW_PATH
    programs.push_back({TESSEL_WINDOW_PATH, "tessel", "Tessel"});
#endif
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        EXPECT_EQ(VersionValue(program.path, "ProductName"), "Tessel");
        EXPECT_EQ(VersionValue(program.path, "ProductVersion"), TESSEL_VERSION);
        EXPECT_EQ(VersionValue(program.path, "FileVersion"), TESSEL_VERSION);
        EXPECT_EQ(FixedFileVersion(program.path), std::string(TESSEL_VERSION) + ".0");
        EXPECT_EQ(VersionValue(program.path, "FileDescription"), program.description);
        EXPECT_EQ(VersionValue(program.path, "OriginalFilename"), program.name + ".exe");
        EXPECT_EQ(VersionValue(program.path, "CompanyName"), "The Tessel developers");
    }
}

}  // namespace
}  // namespace tessel
