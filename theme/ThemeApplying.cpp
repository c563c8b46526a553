/*
 * Finds where each picture of a theme belongs in a firmware, then decodes and writes them there.
 * PlaceTheme only reads the target and returns one placement per theme picture, placed or not;
 * ApplyTheme takes those placements and works in two phases. The first decodes every placed PNG on
 * several threads into a slot of its own, and the second, reached only when the whole run
 * finished, writes the pixels one target after another. The placements must come from the same
 * theme and target, as they refer to both by index and ID.
 */
#include "theme/ThemeApplying.h"

#include <mutex>
#include <new>
#include <optional>

#include "pixels/PictureFingerprint.h"

namespace tessel {

namespace {

// Most are icons, whose PNG takes less time to decode than a thread takes to start: a thread
// decodes a batch of them.
constexpr size_t kPicturesPerBatch = 32;
constexpr size_t kBatchesAheadPerCore = 2;

bool SameShape(const ImageRecord& record, const ThemePicture& picture) {
    return record.format == picture.format && record.width == picture.width &&
           record.height == picture.height;
}

// The target's fingerprints, made once for each content that some theme picture is compared
// with.
class Fingerprints {
public:
    explicit Fingerprints(const TargetPictures& target) : m_made(target.Contents().size()) {}

    // Fills the slot on first use, so a content that several theme pictures are compared with is
    // fingerprinted once. The vector keeps its size from construction, so the returned reference
    // stays good as other slots fill. Nothing locks the slots: calls must come from one thread at
    // a time.
    const PictureFingerprint& Of(const TargetPictures::Content& content) {
        std::optional<PictureFingerprint>& made = m_made[content.index];
        if (!made) {
            made = FingerprintOf(*content.format, *content.record);
        }
        return *made;
    }

private:
    std::vector<std::optional<PictureFingerprint>> m_made;
};

// One item's result: empty pixels until its decoding ends, then the picture or the error that
// stopped it.
struct DecodedPlacement {
    Expected<ArgbPixels> pixels = ArgbPixels();
};

}  // namespace

std::vector<ThemePlacement> PlaceTheme(const ThemeFile& theme, const FirmwareImage& target) {
    const TargetPictures targets(target, PictureFormats::kAll);
    Fingerprints fingerprints(targets);
    const std::vector<ThemePicture>& pictures = theme.Pictures();
    std::vector<ClaimedMatch> claims;
    for (size_t index = 0; index < pictures.size(); ++index) {
        const ThemePicture& picture = pictures[index];
        const TargetPictures::Content* exact = targets.SameHash(picture.hash);
        // An equal hash is not enough, as pixels cannot go into a picture of another shape: a
        // match of 20 by 10 for a theme picture of 10 by 20 is dropped, and the picture is then
        // matched as one without an exact counterpart.
        if (exact != nullptr && !SameShape(*exact->record, picture)) {
            exact = nullptr;
        }
        const bool withAlpha = FindPictureFormat(picture.format)->HasAlpha();
        const PictureMatch match =
            MatchPicture(targets, exact, picture.format, picture.width, picture.height,
                         [&](const TargetPictures::Content& candidate, double) {
                             return FingerprintDifference(picture.fingerprint,
                                                          fingerprints.Of(candidate), withAlpha);
                         });
        claims.push_back({picture.id, theme.ReplacementKey(index), match});
    }
    // Needs the claims of all the pictures, so it runs after the loop. The loop below takes a
    // claim's position as the theme index, which holds because each picture added exactly one
    // claim in theme order.
    SettleSharedTargets(claims);
    std::vector<ThemePlacement> placements;
    for (size_t index = 0; index < claims.size(); ++index) {
        placements.push_back({index, claims[index].sourceId, std::move(claims[index].match)});
    }
    return placements;
}

FilesRun ApplyTheme(FirmwareImage& target, const ThemeFile& theme,
                    const std::vector<ThemePlacement>& placements, const ImportOptions& options,
                    const ProgressCallback& progress) {
    ImportOptions everyFormat = options;
    everyFormat.formats = PictureFormats::kAll;
    std::vector<const ThemePlacement*> placed;
    for (const ThemePlacement& placement : placements) {
        if (placement.match.Placed()) {
            placed.push_back(&placement);
        }
    }
    // The archive is read by one thread at a time; the decoding runs on all of them.
    std::mutex archive;
    // Sized before the threads start and not resized after, so each item writes its own slot
    // without a lock.
    std::vector<DecodedPlacement> decoded(placed.size());
    FilesRun run;
    const Expected<RunEnd> end = RunOverFilesInBatches(
        placed.size(), kPicturesPerBatch, kBatchesAheadPerCore, progress,
        [&](size_t item) {
            const ThemePlacement& placement = *placed[item];
            const std::string name = theme.PngName(placement.index);
            try {
                Expected<std::vector<uint8_t>> bytes;
                {
                    // Held for the unpacking alone; the block ends before decoding, which would
                    // otherwise run on one thread at a time.
                    const std::lock_guard<std::mutex> lock(archive);
                    bytes = theme.PngBytes(placement.index);
                }
                if (!bytes) {
                    decoded[item].pixels = Failure(bytes.error());
                    return;
                }
                // Every target has the picture's shape: the first stands for them all.
                const PictureTarget first =
                    ResolvePicture(target, placement.match.targetIds.front(), everyFormat.formats);
                decoded[item].pixels =
                    DecodePngBytesFor(first, bytes->data(), bytes->size(), name, everyFormat);
            } catch (const std::bad_alloc&) {
                // Kept as the item's result like any other failure, so that running out of memory
                // is reported with the PNG's name.
                decoded[item].pixels = Failure(ErrorCode::kOutOfMemory, name);
            }
        },
        [&](size_t item) {
            // Returning false ends the run, with this failure recorded as the outcome.
            if (decoded[item].pixels) {
                return true;
            }
            FileOutcome failed;
            failed.index = placed[item]->index;
            failed.path = theme.PngName(placed[item]->index);
            failed.id = placed[item]->match.targetIds.front();
            failed.state = FileState::kFailed;
            failed.error = decoded[item].pixels.error();
            run.files.push_back(std::move(failed));
            return false;
        });
    // The run itself failed and not one picture, so the outcome names the theme's file and sets no
    // index or ID.
    if (!end) {
        FileOutcome failed;
        failed.state = FileState::kFailed;
        failed.path = theme.Path();
        failed.error = end.error();
        run.files.push_back(std::move(failed));
        return run;
    }
    // Both ways of stopping early return before the first write. After a refused PNG, cancelled
    // stays false and the files hold its failure.
    if (*end != RunEnd::kFinished) {
        run.cancelled = *end == RunEnd::kCancelled;
        return run;
    }
    for (size_t item = 0; item < placed.size(); ++item) {
        const ThemePlacement& placement = *placed[item];
        // A picture decoded once is written to all its targets: three targets give three outcomes
        // with the same index and path but different IDs.
        for (const uint32_t id : placement.match.targetIds) {
            const Imported imported =
                WriteDecodedPng(ResolvePicture(target, id, everyFormat.formats),
                                *decoded[item].pixels, everyFormat);
            FileOutcome done;
            done.index = placement.index;
            done.path = theme.PngName(placement.index);
            done.id = id;
            done.alphaIgnored = imported.alphaIgnored;
            run.files.push_back(std::move(done));
        }
        // Gives up the pixels once their last target is written, so memory falls as the writing
        // goes on.
        decoded[item].pixels = ArgbPixels();
    }
    return run;
}

}  // namespace tessel
