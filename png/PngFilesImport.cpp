#include "png/PngFilesImport.h"

#include <new>

namespace tessel {

namespace {

// Decoded files waiting for their turn, per core: each holds a whole picture's pixels, so a
// folder is never held in memory at once. Decoding on several cores earns its threads: with the
// row "import-all of 500 PNGs of 176 x 132 vs decoding them ...", import-all took 125 to 137 ms
// on four cores and 150 ms on two, against 196 to 202 ms one file after another (26 to 37 % of
// the command).
constexpr size_t kFilesAheadPerCore = 2;

}  // namespace

std::vector<TargetedPng> ResolvePictureFiles(FirmwareImage& firmware,
                                             const std::vector<PicturePng>& files,
                                             PictureFormats formats) {
    std::vector<TargetedPng> targeted;
    for (size_t index = 0; index < files.size(); ++index) {
        const PicturePng& file = files[index];
        // A file without an ID gets no outcome and is not counted by progress.
        if (file.id) {
            targeted.push_back({file.path, ResolvePicture(firmware, *file.id, formats), index});
        }
    }
    return targeted;
}

FilesRun ImportPngFiles(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                        const ImportOptions& options, const ProgressCallback& progress,
                        RefusedFiles refused) {
    const std::vector<TargetedPng> targeted = ResolvePictureFiles(firmware, files, options.formats);
    FilesRun run = ImportTargetedPngs(targeted, options, progress, refused);
    for (FileOutcome& file : run.files) {
        // If only files 0 and 2 of three name pictures, the second outcome arrives with index 1
        // and leaves with 2.
        file.index = targeted[file.index].index;
    }
    return run;
}

// The decoding threads read only the targets' headers, which never change; the pixels are
// written on the calling thread, in order.
FilesRun ImportTargetedPngs(const std::vector<TargetedPng>& files, const ImportOptions& options,
                            const ProgressCallback& progress, RefusedFiles refused) {
    FilesRun run;
    // Sized up front, so that workers fill separate slots and the vector never reallocates under
    // them.
    std::vector<Expected<ArgbPixels>> decoded(files.size());
    const auto outcomeOf = [&files](size_t item) {
        FileOutcome outcome;
        outcome.index = item;
        outcome.path = files[item].path;
        outcome.id = files[item].target.id;
        return outcome;
    };
    const Expected<RunEnd> end = RunOverFiles(
        files.size(), kFilesAheadPerCore, progress,
        [&](size_t item) {
            const TargetedPng& file = files[item];
            try {
                decoded[item] = DecodePngFor(file.target, file.path, options);
            } catch (const std::bad_alloc&) {
                decoded[item] = Failure(ErrorCode::kOutOfMemory, file.path);
            }
        },
        [&](size_t item) {
            FileOutcome outcome = outcomeOf(item);
            Expected<ArgbPixels>& pixels = decoded[item];
            if (!pixels) {
                const bool stop = refused == RefusedFiles::kStop;
                outcome.state = stop ? FileState::kFailed : FileState::kSkipped;
                outcome.error = pixels.error();
                run.files.push_back(std::move(outcome));
                return !stop;
            }
            outcome.alphaIgnored =
                WriteDecodedPng(files[item].target, *pixels, options).alphaIgnored;
            // The slot lives until the run ends, so the written pixels are dropped here to keep
            // memory bounded by the files decoded ahead.
            pixels = ArgbPixels();
            run.files.push_back(std::move(outcome));
            return true;
        });
    if (!end) {
        FileOutcome failed = outcomeOf(run.files.size());
        failed.state = FileState::kFailed;
        failed.error = end.error();
        failed.error->path = failed.path;
        run.files.push_back(std::move(failed));
        return run;
    }
    // A run stopped at a refused file is not cancelled: its failed outcome is already in the list.
    run.cancelled = *end == RunEnd::kCancelled;
    return run;
}

}  // namespace tessel
