/*
 * Makes a theme file from the pictures that differ between two firmwares. MakeTheme encodes them
 * in batches, each item filling its own slot of one vector, and keeps an encoding error aside
 * until the run is over. The slots then supply both the manifest and the PNG members, in the same
 * order. The archive is completed in memory before the output path is touched, so a failure or a
 * cancel before that point leaves the file there as it was.
 */
#include "theme/ThemeMaking.h"

#include <new>

#include "model/SafeSave.h"
#include "pixels/PictureDiff.h"
#include "pixels/PictureFingerprint.h"
#include "pixels/PictureHash.h"
#include "png/FilesRun.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "theme/ThemeArchive.h"
#include "theme/ThemeManifest.h"

namespace tessel {

namespace {

// Most are icons, whose PNG takes less time to encode than a thread takes to start: a thread
// encodes a batch of them.
constexpr size_t kPicturesPerBatch = 32;
constexpr size_t kBatchesAheadPerCore = 2;

// The PNG starts as an empty success, so a slot that was never encoded looks like a good one; the
// slots may be used only after failure and cancelling are ruled out.
struct EncodedPicture {
    Expected<std::vector<uint8_t>> png = std::vector<uint8_t>();
    ThemePicture described;
};

// On a worker thread: both firmwares are only read.
EncodedPicture Encode(const PictureSource& original, const PictureSource& edited,
                      const std::string& path) {
    EncodedPicture encoded;
    try {
        encoded.png = EncodePicturePng(edited, path);
        const ImageRecord& record = *original.record;
        encoded.described = {original.id,
                             record.width,
                             record.height,
                             record.format,
                             HashOfPictureWords(record),
                             FingerprintOf(*original.format, record)};
    } catch (const std::bad_alloc&) {
        // Also replaces a finished PNG when it was the description that ran out of memory, so the
        // slot counts as failed.
        encoded.png = Failure(ErrorCode::kOutOfMemory, path);
    }
    return encoded;
}

}  // namespace

Expected<MadeTheme> MakeTheme(const FirmwareImage& original, const FirmwareImage& edited,
                              PictureFormats formats, const std::string& path,
                              const ProgressCallback& progress) {
    MadeTheme made;
    made.ids = ChangedPictureIds(edited, original, formats);
    // Sized before the run: each item writes only its own element, and the vector must not grow
    // while threads hold places in it.
    std::vector<EncodedPicture> encoded(made.ids.size());
    Expected<void> failure;
    const Expected<RunEnd> end = RunOverFilesInBatches(
        made.ids.size(), kPicturesPerBatch, kBatchesAheadPerCore, progress,
        [&](size_t item) {
            const uint32_t id = made.ids[item];
            encoded[item] = Encode(ResolvePicture(original, id, formats),
                                   ResolvePicture(edited, id, formats), path);
        },
        [&](size_t item) {
            if (!encoded[item].png) {
                failure = Failure(encoded[item].png.error());
                return false;
            }
            return true;
        });
    if (!end) {
        return Failure(end.error());
    }
    // Tested before the cancelled end, so an encoding error is reported as an error however the
    // run ended.
    if (!failure) {
        return Failure(failure.error());
    }
    if (*end == RunEnd::kCancelled) {
        // `ids` still lists every changed picture here, although no file was written.
        made.cancelled = true;
        return made;
    }

    ThemeManifest manifest;
    std::vector<std::string> names;
    for (EncodedPicture& picture : encoded) {
        names.push_back(PictureFileName(picture.described.id));
        manifest.pictures.push_back(std::move(picture.described));
    }
    const std::string text = ManifestText(manifest);
    const std::vector<uint8_t> manifestBytes(text.begin(), text.end());
    // Members hold pointers, so manifestBytes and the PNGs in `encoded` must stay in place until
    // ZipMembers returns. The loop above moved only the descriptions out.
    std::vector<ArchiveMember> members = {{kThemeManifestName, &manifestBytes, true}};
    for (size_t index = 0; index < encoded.size(); ++index) {
        members.push_back({names[index], &*encoded[index].png, false});
    }
    const Expected<std::vector<uint8_t>> zipped = ZipMembers(members);
    if (!zipped) {
        // ZipMembers knows no path, so its error gets one here.
        Error error = zipped.error();
        error.path = path;
        return Failure(std::move(error));
    }
    const Expected<void> written = WriteFileSafely(path, zipped->data(), zipped->size());
    if (!written) {
        return Failure(written.error());
    }
    return made;
}

}  // namespace tessel
