// A theme file is hostile input: every archive below is refused with its reason before any of
// its files is used, and a theme whose own files are damaged changes nothing of the firmware.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"
#include "tests/fixtures/ZipWriter.h"
#include "theme/ThemeApplying.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeManifest.h"

namespace tessel {
namespace {

using fixtures::ZipEntrySpec;

// Just a label, as these archives are never on disk. Errors and PngName have to repeat it.
constexpr const char* kName = "theme.zip";

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// theme.json of pictures of 4 x 4, each with a fingerprint of the right length.
std::string ManifestOf(const std::vector<uint32_t>& ids) {
    // Repeated IDs are kept as given, which is how the case of one ID twice gets its manifest. The
    // hash and the fingerprint are fixed fillers that do not belong to the PNG packed beside them,
    // and opening a theme does not mind.
    ThemeManifest manifest;
    for (const uint32_t id : ids) {
        ThemePicture picture{id, 4, 4, fixtures::kArgb4444, 0x0123456789ABCDEFull, {}};
        picture.fingerprint = {4, 4, std::vector<uint8_t>(FingerprintBytes(4, 4), 0x80)};
        manifest.pictures.push_back(picture);
    }
    return ManifestText(manifest);
}

// One opaque colour all over. The product is taken in size_t, so it cannot wrap at 32 bits.
std::vector<uint8_t> PngOf(uint32_t side) {
    return fixtures::EncodeRgbaPng(
        side, side, std::vector<std::array<uint8_t, 4>>(size_t{side} * side, {10, 20, 30, 255}));
}

ZipEntrySpec Manifest(const std::string& text) {
    return {kThemeManifestName, Bytes(text), true};
}

// The default side agrees with the 4 x 4 that ManifestOf writes for each picture.
ZipEntrySpec Png(const std::string& name, uint32_t side = 4) {
    return {name, PngOf(side)};
}

// A manifest whose picture has `field` set to `value` (JSON text) instead of what it should be.
std::string WithField(const std::string& field, const std::string& value) {
    // Replaces text from behind the field's colon up to the next comma or closing brace: for "id"
    // and "-1", `"id":1,` becomes `"id":-1,`. The field must be in the manifest with its colon
    // right after the name, and its old value must hold no comma or brace. The new value is put in
    // unchecked, so it may be something that is not valid there, and strings must bring their own
    // quotes.
    std::string text = ManifestOf({1});
    const std::string key = "\"" + field + "\":";
    const size_t start = text.find(key) + key.size();
    const size_t end = text.find_first_of(",}", start);
    return text.replace(start, end - start, value);
}

// The theme goes on reading from `zip`, so the caller has to keep that vector in a variable that
// outlives the result. A temporary passed here would be gone before the first PNG is read.
Expected<ThemeFile> Open(const std::vector<uint8_t>& zip) {
    return ThemeFile::OpenBytes(zip.data(), zip.size(), kName);
}

// Each case is zipped, opened and expected to fail with one code. `entry` says what the error must
// point at: the raw name of an archive entry, control bytes included, or for a malformed manifest
// the way to the field, as in pictures[0].id. It is empty where the code alone says enough.
TEST(ThemeFile, RefusesEveryHostileOrDamagedArchiveNamingWhatIsWrong) {
    // Lists picture 1 alone, so this manifest with pic1.png would be a complete theme. Most cases
    // spoil one thing about that pair.
    const std::string one = ManifestOf({1});
    // Several archives are wrong in more than one way, and the expected code fixes which check
    // comes first. "../pic1.png" is also unlisted and leaves pic1.png missing, yet it is the
    // unsafe name that is reported. The deeply nested ID is refused as no JSON, before its type is
    // looked at. 4294967296 is 2 to the power of 32, the first number that an ID of 32 bits cannot
    // hold.
    const struct {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        ErrorCode code;
        std::string entry;
    } cases[] = {
        {"a name that climbs out",
         {Manifest(one), Png("../pic1.png")},
         ErrorCode::kThemeUnsafeName,
         "../pic1.png"},
        {"an absolute path",
         {Manifest(one), Png("/pic1.png")},
         ErrorCode::kThemeUnsafeName,
         "/pic1.png"},
        {"a backslash",
         {Manifest(one), Png("a\\pic1.png")},
         ErrorCode::kThemeUnsafeName,
         "a\\pic1.png"},
        {"a folder",
         {Manifest(one), Png("theme/pic1.png")},
         ErrorCode::kThemeUnsafeName,
         "theme/pic1.png"},
        {"a drive", {Manifest(one), Png("C:pic1.png")}, ErrorCode::kThemeUnsafeName, "C:pic1.png"},
        {"a control character",
         {Manifest(one), Png("pic1.png\x1b[2J")},
         ErrorCode::kThemeUnsafeName,
         "pic1.png\x1b[2J"},
        {"the same name twice",
         {Manifest(one), Png("pic1.png"), Png("pic1.png")},
         ErrorCode::kThemeDuplicateName,
         ""},
        {"a file theme.json does not list",
         {Manifest(one), Png("pic1.png"), Png("pic2.png")},
         ErrorCode::kThemeUnexpectedEntry,
         "pic2.png"},
        {"no theme.json", {Png("pic1.png")}, ErrorCode::kThemeNoManifest, ""},
        {"a listed picture without its PNG",
         {Manifest(ManifestOf({1, 2})), Png("pic1.png")},
         ErrorCode::kThemePictureMissing,
         ""},
        {"theme.json that is not JSON",
         {Manifest("{\"version\": 1,"), Png("pic1.png")},
         ErrorCode::kThemeManifestNotJson,
         ""},
        {"theme.json that is a list",
         {Manifest("[1]"), Png("pic1.png")},
         ErrorCode::kThemeManifestNotJson,
         ""},
        {"no version",
         {Manifest("{\"pictures\": []}")},
         ErrorCode::kThemeManifestMalformed,
         "version"},
        {"a version in words",
         {Manifest("{\"version\": \"1\", \"pictures\": []}")},
         ErrorCode::kThemeManifestMalformed,
         "version"},
        {"a newer version",
         {Manifest("{\"version\": 2, \"pictures\": []}")},
         ErrorCode::kThemeNewerVersion,
         ""},
        {"pictures that are no list",
         {Manifest("{\"version\": 1, \"pictures\": {}}")},
         ErrorCode::kThemeManifestMalformed,
         "pictures"},
        {"a negative ID",
         {Manifest(WithField("id", "-1")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].id"},
        {"an ID past 32 bits",
         {Manifest(WithField("id", "4294967296")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].id"},
        {"a fractional width",
         {Manifest(WithField("width", "4.5")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].width"},
        {"a width of 0",
         {Manifest(WithField("width", "0")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].width"},
        {"a height past any picture",
         {Manifest(WithField("height", "1025")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].height"},
        {"an unknown format",
         {Manifest(WithField("format", "\"ARGB8888\"")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].format"},
        {"a short hash",
         {Manifest(WithField("hash", "\"0123\"")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].hash"},
        {"a hash that is no hex",
         {Manifest(WithField("hash", "\"0123456789abcdeg\"")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].hash"},
        {"a fingerprint of another size",
         {Manifest(WithField("fingerprint", "\"00\"")), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[0].fingerprint"},
        {"a field nested deep",
         {Manifest(WithField("id", "[[[[1]]]]")), Png("pic1.png")},
         ErrorCode::kThemeManifestNotJson,
         ""},
        {"one ID twice",
         {Manifest(ManifestOf({1, 1})), Png("pic1.png")},
         ErrorCode::kThemeManifestMalformed,
         "pictures[1].id"},
        {"an entry declaring more than any PNG",
         {Manifest(one), {"pic1.png", PngOf(4), false, uint32_t{100} << 20}},
         ErrorCode::kThemeEntryTooLarge,
         "pic1.png"},
        {"entries declaring more than any theme in all",
         [] {
             // Judged from the directory alone: what they hold is never unpacked.
             std::vector<ZipEntrySpec> bomb;
             // Each entry has to be acceptable alone, so that the sum is the reason: 17 times 63
             // MiB makes 1071 MiB. Each really holds a single byte. There is no theme.json either,
             // so the total must be judged before the manifest is looked for.
             for (int i = 0; i < 17; ++i) {
                 bomb.push_back({"a" + std::to_string(i), {0}, true, 63u << 20});
             }
             return bomb;
         }(),
         ErrorCode::kThemeTooLarge, ""},
        {"more files than any theme",
         [] {
             std::vector<ZipEntrySpec> many;
             // One more than the limit, taken from the constant so that the case follows it. The
             // names are all different, or the duplicate check could be what refuses the archive.
             for (size_t i = 0; i < kMaxThemeEntries + 1; ++i) {
                 many.push_back({std::to_string(i), {}});
             }
             return many;
         }(),
         ErrorCode::kThemeTooManyFiles, ""},
    };
    // An ASSERT that fails leaves the whole test, so the cases after it do not run; a failed
    // EXPECT lets them go on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> zip = fixtures::BuildZip(c.entries);
        const Expected<ThemeFile> theme = Open(zip);
        ASSERT_FALSE(theme);
        // The codes are compared as numbers, and the streamed sentence tells in words which error
        // came instead.
        EXPECT_EQ(static_cast<int>(theme.error().code), static_cast<int>(c.code))
            << texts::MessageWithDetail(theme.error(), texts::AsWritten());
        EXPECT_EQ(theme.error().entry, c.entry);
        EXPECT_EQ(theme.error().path, kName);
    }
    // A sound file that is no archive at all. Its reason is checked for being there and not for
    // its wording.
    const std::vector<uint8_t> png = PngOf(4);
    const Expected<ThemeFile> notZip = Open(png);
    ASSERT_FALSE(notZip);
    EXPECT_EQ(notZip.error().code, ErrorCode::kThemeNotZip);
    EXPECT_NE(notZip.error().reason, "");
}

// First a good theme is read back field by field, then three archives whose directory misstates
// pic7.png. All three open, since the lie can show only when the entry is unpacked.
TEST(ThemeFile, ReadsAWellFormedThemeAndRefusesAnEntryThatUnpacksToOtherThanItSays) {
    const std::vector<uint8_t> png = PngOf(4);
    // A theme read from memory reads it until it is gone.
    const std::vector<uint8_t> zip =
        fixtures::BuildZip({Manifest(ManifestOf({7})), {"pic7.png", png, true}});
    const Expected<ThemeFile> theme = Open(zip);
    ASSERT_TRUE(theme) << testing::MessageOf(theme.error());
    ASSERT_EQ(theme->Pictures().size(), 1u);
    EXPECT_EQ(theme->Pictures()[0].id, 7u);
    EXPECT_EQ(theme->Pictures()[0].hash, 0x0123456789ABCDEFull);
    // The archive's name and the entry's, joined by a slash, so that a message about a PNG tells
    // which theme it is in.
    EXPECT_EQ(theme->PngName(0), std::string(kName) + "/pic7.png");
    EXPECT_EQ(theme->PngBytes(0).value(), png);

    // The entries keep the name that the manifest lists, so opening has nothing to object to. In
    // the last one std::nullopt leaves the declared size alone and the checksum is the only lie.
    const struct {
        const char* what;
        ZipEntrySpec png;
    } liars[] = {
        // A bomb whose directory says little: it is unpacked into a buffer of what it says.
        {"more than it says",
         [] {
             // Unpacks to 8 MiB of zeroes, 8388608 bytes, while the directory admits to 100.
             ZipEntrySpec bomb = fixtures::ZeroesEntry("pic7.png", 8u << 20);
             bomb.declaredSize = 100;
             return bomb;
         }()},
        {"less than it says", {"pic7.png", png, true, static_cast<uint32_t>(png.size() + 10)}},
        {"another checksum", {"pic7.png", png, false, std::nullopt, 0x12345678u}},
    };
    for (const auto& liar : liars) {
        SCOPED_TRACE(liar.what);
        const std::vector<uint8_t> lyingZip =
            fixtures::BuildZip({Manifest(ManifestOf({7})), liar.png});
        const Expected<ThemeFile> lying = Open(lyingZip);
        // Has to succeed, for it shows that the refusal below comes from PngBytes and not from
        // opening.
        ASSERT_TRUE(lying) << testing::MessageOf(lying.error());
        const Expected<std::vector<uint8_t>> bytes = lying->PngBytes(0);
        ASSERT_FALSE(bytes);
        // The same code for too much, too little and a wrong checksum: the caller learns that the
        // entry is damaged, and which one, but not in which way.
        EXPECT_EQ(bytes.error().code, ErrorCode::kThemeEntryDamaged);
        EXPECT_EQ(bytes.error().entry, "pic7.png");
    }
}

}  // namespace
}  // namespace tessel
