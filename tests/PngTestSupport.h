#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FirmwareBuilder.h"
#include "ModelTestSupport.h"
#include "PngWriter.h"

namespace tessel::testing {

// A fresh folder per test, removed afterwards.
class PngFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("tessel-png-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    std::string WritePng(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = PathOf(name);
        fixtures::WriteFile(path, bytes);
        return path;
    }

    std::filesystem::path m_folder;
};

}  // namespace tessel::testing
