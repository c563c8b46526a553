// Fitting a PNG larger than any picture never holds its decoded pixels whole: no single block of
// memory the import asks for comes near their size. This program counts every allocation through
// operator new, so it runs alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "png/PngImport.h"
#include "tests/ModelTestSupport.h"
#include "tests/PngTestSupport.h"

namespace {

std::atomic<size_t> g_largest{0};

void* Allocate(size_t size) {
    size_t largest = g_largest.load();
    while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}

namespace tessel {
namespace {

using testing::Load;

class PngFitMemory : public testing::PngFolderTest {};

TEST_F(PngFitMemory, AWidePngIsFittedWithoutHoldingItsPixelsWhole) {
    constexpr uint32_t kWidth = 16384;
    constexpr uint32_t kHeight = 64;
    const size_t whole = size_t{kWidth} * kHeight * 4;
    const std::string path = WritePng(
        "wide.png", fixtures::EncodeRgbaPng(kWidth, kHeight,
                                            std::vector<std::array<uint8_t, 4>>(
                                                size_t{kWidth} * kHeight, {30, 160, 90, 255})));
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 176, 132}};
    const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
    g_largest = 0;
    const auto fitted = ImportPng(*firmware, path, 1,
                                  ImportOptions{false, PictureFormats::kArgb4444Only,
                                                DitherMode::kClassic, FitWay::kStretch});
    ASSERT_TRUE(fitted.has_value()) << testing::MessageOf(fitted);
    // The shrunk picture, 1024 x 4, and a row of the PNG are the largest it needs.
    EXPECT_LT(g_largest.load(), whole / 8) << "of " << whole << " bytes decoded";
}

}  // namespace
}  // namespace tessel
