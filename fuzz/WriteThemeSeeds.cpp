// Writes the seed corpus of the theme fuzz target: theme files of the fuzz firmware's pictures
// (found exactly by their hashes, similar by their fingerprints, stored twice, in either format,
// and missing), their theme.json and a sheet's layout as text alone, and the hostile archives a
// theme file must be refused as: names out of their folder, a name twice, a bomb's directory,
// sizes and checksums that lie, a newer version, a picture without its PNG.

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SeedWriter.h"
#include "ThemeFuzzFirmware.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureFingerprint.h"
#include "pixels/PictureFormat.h"
#include "pixels/PictureHash.h"
#include "png/PictureName.h"
#include "tests/fixtures/PngWriter.h"
#include "tests/fixtures/ZipWriter.h"
#include "theme/SheetLayout.h"
#include "theme/ThemeManifest.h"

namespace {

using namespace tessel;
using fixtures::ZipEntrySpec;
using Bytes = std::vector<uint8_t>;

// The static image is built and parsed on the first call and kept until the program ends, so later
// calls reuse it and the records taken from it stay valid.
const FirmwareImage& Firmware() {
    static const std::unique_ptr<FirmwareImage> firmware = [] {
        std::istringstream stream(
            fixtures::AsString(fixtures::BuildFirmware(fuzzing::ThemeFuzzFirmwareSpec()).bytes));
        return FirmwareImage::Load(stream).value();
    }();
    return *firmware;
}

// The fuzz firmware's picture `id` as a theme would describe its original.
ThemePicture Described(uint32_t id) {
    // GetImage's result is dereferenced unchecked, and so is the format's table entry below: `id`
    // must be a picture of the fuzz firmware whose format the picture format table holds.
    const ImageRecord& record = *Firmware().GetImage(id);
    return {id,
            record.width,
            record.height,
            record.format,
            HashOfPictureWords(record),
            FingerprintOf(*FindPictureFormat(record.format), record)};
}

// One colour fills the picture, so equal sizes give equal pixels unless `alpha` differs. `width`
// is widened before the multiplication so that the pixel count is not computed in 32 bits.
Bytes PngOf(uint32_t width, uint32_t height, uint8_t alpha = 255) {
    return fixtures::EncodeRgbaPng(
        width, height,
        std::vector<std::array<uint8_t, 4>>(size_t{width} * height, {30, 60, 90, alpha}));
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The manifest comes first and the PNGs follow in the order of `pictures`. The seeds below rely on
// this: begin() is the manifest and back() the last picture's PNG. With no pictures, back() would
// be the manifest.
std::vector<ZipEntrySpec> ThemeOf(const std::vector<ThemePicture>& pictures) {
    std::vector<ZipEntrySpec> entries = {
        {kThemeManifestName, Text(ManifestText({pictures})), true}};
    for (const ThemePicture& picture : pictures) {
        entries.push_back({PictureFileName(picture.id), PngOf(picture.width, picture.height)});
    }
    return entries;
}

// Picture 5's original is picture 5 before one pixel was touched: found by its fingerprint.
ThemePicture Untouched5() {
    ThemePicture picture = Described(5);
    // Flipping the lowest bit gives a hash that differs from the picture's own (a last digit of 4
    // becomes 5), while size, format and fingerprint still agree with it.
    picture.hash ^= 1;
    return picture;
}

ThemePicture Missing() {
    // Size and format stay those of picture 4. The fingerprint keeps its number of cells and
    // changes just their values, so the description keeps its shape.
    ThemePicture picture = Described(4);
    picture.id = 6;
    picture.hash = 0;
    picture.fingerprint.cells.assign(picture.fingerprint.cells.size(), 0x10);
    return picture;
}

// Changes the last entry's name and nothing else: the manifest still lists the picture by its id.
// `entries` must not be empty.
std::vector<ZipEntrySpec> Renamed(std::vector<ZipEntrySpec> entries, const std::string& name) {
    entries.back().name = name;
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ThemePicture> every = {Described(1), Described(3), Described(4), Untouched5(),
                                             Missing()};
    const std::string manifest = ManifestText({every});
    SheetLayout layout{
        40, 6, {{1, 0, 0, 4, 4, 0x1444}, {3, 6, 0, 4, 4, 0x565}, {4, 12, 0, 8, 2, 0x1444}}};
    // Each function builds its bytes when called. Some hold references to `every`, `manifest` and
    // `layout`, so they must run before main returns, as they can inside the WriteSeeds call at
    // the end.
    std::vector<tessel::fuzzing::Seed> seeds = {
        {"every-match.zip", [&] { return fixtures::BuildZip(ThemeOf(every)); }},
        {"deflated.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1), Described(4)});
             // The loop covers the manifest as well as the PNGs.
             for (ZipEntrySpec& entry : entries) {
                 entry.deflate = true;
             }
             return fixtures::BuildZip(entries);
         }},
        {"translucent-into-rgb565.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(3)});
             // The size stays 4 x 4, so the alpha of 100 is what sets this PNG apart: RGB565 has
             // no bits to hold it.
             entries.back().data = PngOf(4, 4, 100);
             return fixtures::BuildZip(entries);
         }},
        {"wrong-size-png.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // One pixel wider than the 4 x 4 that the manifest gives for picture 1.
             entries.back().data = PngOf(5, 4);
             return fixtures::BuildZip(entries);
         }},
        {"empty.zip", [&] { return fixtures::BuildZip(ThemeOf({})); }},
        {"climbs-out.zip",
         [&] { return fixtures::BuildZip(Renamed(ThemeOf({Described(1)}), "../pic1.png")); }},
        {"absolute.zip",
         [&] { return fixtures::BuildZip(Renamed(ThemeOf({Described(1)}), "/pic1.png")); }},
        {"backslash.zip",
         [&] { return fixtures::BuildZip(Renamed(ThemeOf({Described(1)}), "a\\pic1.png")); }},
        {"unlisted.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // The manifest lists picture 1 alone, so nothing in it accounts for this entry.
             entries.push_back({"pic9.png", PngOf(4, 4)});
             return fixtures::BuildZip(entries);
         }},
        {"twice.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // Name and bytes are both repeated, so the two entries differ in nothing a reader
             // could choose by.
             entries.push_back(entries.back());
             return fixtures::BuildZip(entries);
         }},
        {"no-manifest.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // Relies on ThemeOf putting the manifest first; the PNG is left without a
             // description.
             entries.erase(entries.begin());
             return fixtures::BuildZip(entries);
         }},
        {"picture-without-png.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1), Described(4)});
             // Drops picture 4's PNG while the manifest goes on listing the picture, the reverse
             // of unlisted.zip.
             entries.pop_back();
             return fixtures::BuildZip(entries);
         }},
        {"bomb-directory.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // Claims 2,147,483,647 unpacked bytes for a tiny PNG. The entry is deflated because a
             // stored entry's packed and unpacked sizes must be equal, which would give the claim
             // away at once.
             entries.back().declaredSize = 0x7FFFFFFF;
             entries.back().deflate = true;
             return fixtures::BuildZip(entries);
         }},
        {"unpacks-to-more.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             entries.back() = fixtures::ZeroesEntry("pic1.png", 1 << 20);
             // The opposite lie to bomb-directory.zip: 64 bytes declared, 1,048,576 unpacked. It
             // must be set after the line above, which replaces the whole entry.
             entries.back().declaredSize = 64;
             return fixtures::BuildZip(entries);
         }},
        {"wrong-checksum.zip",
         [&] {
             std::vector<ZipEntrySpec> entries = ThemeOf({Described(1)});
             // Data and size stay true, so the checksum alone disagrees.
             entries.back().declaredCrc = 0xDEADBEEF;
             return fixtures::BuildZip(entries);
         }},
        {"newer-version.zip",
         [&] {
             // The picture list is empty, which leaves the version number as the thing to refuse.
             return fixtures::BuildZip(
                 {{kThemeManifestName, Text("{\"version\": 2, \"pictures\": []}")}});
         }},
        {"theme.json", [&] { return Text(manifest); }},
        {"theme-fields-wrong.json",
         [&] {
             // The version is the accepted one, so that parsing gets as far as the fields: a
             // negative id, a fractional width, a height in quotes.
             return Text(
                 "{\"version\": 1, \"pictures\": [{\"id\": -1, \"width\": 4.5, \"height\": "
                 "\"4\", \"format\": \"ARGB8888\", \"hash\": \"0\", \"fingerprint\": [[1]]}]}");
         }},
        {"layout.json", [&] { return Text(LayoutText(layout)); }},
    };
    return tessel::fuzzing::WriteSeeds(argc, argv, seeds);
}
