// Any bytes as a theme file, opened (ThemeFile::OpenBytes) and, when it opens, placed and applied
// in a small builder-made firmware; and the same bytes as the text of theme.json and of a sheet's
// layout, read directly (a zip's checksums would stop nearly every change to them) and, when
// theme.json reads, packed with PNGs of its pictures' sizes into a theme that is applied too. A
// refused apply must leave the whole firmware as it was; an accepted one may change nothing but
// the pixel words of the pictures it says it wrote. A crash, a sanitizer report, an exception
// or a stray byte written is a finding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ThemeFuzzFirmware.h"
#include "model/FirmwareImage.h"
#include "png/PictureName.h"
#include "tests/fixtures/PngWriter.h"
#include "tests/fixtures/ZipWriter.h"
#include "theme/SheetLayout.h"
#include "theme/ThemeApplying.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeManifest.h"

namespace {

using namespace tessel;

constexpr const char* kName = "fuzzed.zip";
constexpr size_t kMostPixelsToPack = 1 << 16;

FirmwareImage& LoadFirmwareOnce() {
    static const std::unique_ptr<FirmwareImage> firmware = [] {
        std::istringstream stream(
            fixtures::AsString(fixtures::BuildFirmware(fuzzing::ThemeFuzzFirmwareSpec()).bytes));
        return FirmwareImage::Load(stream).value();
    }();
    return *firmware;
}

// True where a byte belongs to a pixel word of one of the pictures `ids` names.
std::vector<bool> PixelBytesOf(const FirmwareImage& firmware, const std::set<uint32_t>& ids) {
    std::vector<bool> mask(firmware.m_size, false);
    for (const uint32_t id : ids) {
        const ImageRecord* picture = firmware.GetImage(id);
        if (picture == nullptr) {
            std::abort();
        }
        const size_t start = static_cast<size_t>(picture->pixels - firmware.m_data.get());
        for (uint32_t y = 0; y < picture->height; ++y) {
            for (uint32_t x = 0; x < picture->width; ++x) {
                mask.at(start + picture->WordOffset(x, y)) = true;
                mask.at(start + picture->WordOffset(x, y) + 1) = true;
            }
        }
    }
    return mask;
}

void Apply(const ThemeFile& theme) {
    FirmwareImage& firmware = LoadFirmwareOnce();
    static const std::vector<uint8_t> original(firmware.m_data.get(),
                                               firmware.m_data.get() + firmware.m_size);
    const std::vector<ThemePlacement> placements = PlaceTheme(theme, firmware);
    if (placements.size() != theme.Pictures().size()) {
        std::abort();
    }
    std::set<uint32_t> placedIn;
    for (const ThemePlacement& placement : placements) {
        const bool placed = placement.match.kind == MatchKind::kExact ||
                            placement.match.kind == MatchKind::kSimilar;
        if (placed != placement.match.Placed()) {
            std::abort();
        }
        placedIn.insert(placement.match.targetIds.begin(), placement.match.targetIds.end());
    }
    const FilesRun run = ApplyTheme(firmware, theme, placements, ImportOptions{true});
    const bool unchanged =
        std::memcmp(firmware.m_data.get(), original.data(), original.size()) == 0;
    if (!run.Completed()) {
        if (!unchanged) {
            std::abort();
        }
        return;
    }
    std::set<uint32_t> written;
    for (const FileOutcome& file : run.files) {
        written.insert(*file.id);
    }
    if (written != placedIn) {
        std::abort();
    }
    const std::vector<bool> pixels = PixelBytesOf(firmware, written);
    for (size_t i = 0; i < original.size(); ++i) {
        if (!pixels[i] && firmware.m_data[i] != original[i]) {
            std::abort();
        }
    }
    std::memcpy(firmware.m_data.get(), original.data(), original.size());
}

// A theme of the manifest's pictures, each with a PNG of its size, so that what the manifest
// says reaches the placing and the applying.
void ApplyManifest(const std::string& text) {
    const Expected<ThemeManifest> manifest = ParseManifest(text, kName);
    if (!manifest) {
        return;
    }
    for (const ThemePicture& picture : manifest->pictures) {
        if (picture.fingerprint.cells.size() != FingerprintBytes(picture.width, picture.height)) {
            std::abort();
        }
    }
    // Bounded, so that a manifest of many large pictures stays a quick input.
    size_t pixelCount = 0;
    for (const ThemePicture& picture : manifest->pictures) {
        pixelCount += size_t{picture.width} * picture.height;
    }
    if (manifest->pictures.size() > 8 || pixelCount > kMostPixelsToPack) {
        return;
    }
    std::vector<fixtures::ZipEntrySpec> entries = {
        {kThemeManifestName, std::vector<uint8_t>(text.begin(), text.end())}};
    for (const ThemePicture& picture : manifest->pictures) {
        const std::vector<std::array<uint8_t, 4>> pixels(size_t{picture.width} * picture.height,
                                                         {200, 100, 50, 255});
        entries.push_back({PictureFileName(picture.id),
                           fixtures::EncodeRgbaPng(picture.width, picture.height, pixels)});
    }
    const std::vector<uint8_t> zip = fixtures::BuildZip(entries);
    const Expected<ThemeFile> theme = ThemeFile::OpenBytes(zip.data(), zip.size(), kName);
    if (!theme) {
        std::abort();
    }
    Apply(*theme);
}

void ReadLayout(const std::string& text) {
    const Expected<SheetLayout> layout = ParseLayout(text, "fuzzed.json");
    if (!layout) {
        return;
    }
    for (const SheetCell& cell : layout->cells) {
        if (uint64_t{cell.x} + cell.width > layout->width ||
            uint64_t{cell.y} + cell.height > layout->height) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Expected<ThemeFile> theme = ThemeFile::OpenBytes(data, size, kName);
    if (theme) {
        for (size_t index = 0; index < theme->Pictures().size(); ++index) {
            const Expected<std::vector<uint8_t>> png = theme->PngBytes(index);
            if (!png && png.error().path != kName) {
                std::abort();
            }
        }
        Apply(*theme);
    } else if (theme.error().path != kName) {
        std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    ApplyManifest(text);
    ReadLayout(text);
    return 0;
}
