#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "png/PngSignature.h"
#include "tests/PngTestSupport.h"

namespace tessel {
namespace {

class PngSignature : public testing::PngFolderTest {};

std::vector<uint8_t> PngOfOnePixel() {
    return fixtures::EncodeRgbaPng(1, 1, {{255, 0, 0, 255}});
}

TEST_F(PngSignature, APngIsKnownByItsBytesWhateverItsName) {
    EXPECT_TRUE(StartsWithPngSignature(WritePng("picture.png", PngOfOnePixel())));
    EXPECT_TRUE(StartsWithPngSignature(WritePng("firmware.bin", PngOfOnePixel())));
    // Only the signature is read: a PNG cut short after it still counts.
    std::vector<uint8_t> signatureOnly = PngOfOnePixel();
    signatureOnly.resize(8);
    EXPECT_TRUE(StartsWithPngSignature(WritePng("cut.png", signatureOnly)));
}

TEST_F(PngSignature, AnythingElseIsNot) {
    std::vector<uint8_t> oneByteShort = PngOfOnePixel();
    oneByteShort.resize(7);
    std::vector<uint8_t> textLineEndings = PngOfOnePixel();
    textLineEndings[4] = '\n';  // what a text-mode transfer does to the signature's CR LF
    const std::string text = "not a picture at all";

    EXPECT_FALSE(StartsWithPngSignature(WritePng("short.png", oneByteShort)));
    EXPECT_FALSE(StartsWithPngSignature(WritePng("mangled.png", textLineEndings)));
    EXPECT_FALSE(StartsWithPngSignature(WritePng("text.png", {text.begin(), text.end()})));
    EXPECT_FALSE(StartsWithPngSignature(WritePng("empty.png", {})));
    EXPECT_FALSE(StartsWithPngSignature(PathOf("missing.png")));
    std::filesystem::create_directory(PathOf("folder.png"));
    EXPECT_FALSE(StartsWithPngSignature(PathOf("folder.png")));
#ifndef _WIN32
    // A named pipe is not read at all: reading it would wait for a writer. Windows has none in
    // its file system.
    ASSERT_EQ(::mkfifo(PathOf("pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(StartsWithPngSignature(PathOf("pipe.png")));
#endif
}

}  // namespace
}  // namespace tessel
