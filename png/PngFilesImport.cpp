#include "PngFilesImport.h"

#include <new>

#include "PngMessages.h"
#include "RunAhead.h"

namespace tessel {

namespace {

// Decoded files waiting for their turn, per core: each holds a whole picture's pixels, so a
// folder is never held in memory at once.
constexpr size_t kFilesAheadPerCore = 2;

struct DecodedFile {
    ImportResult result;
    ArgbPixels pixels;
};

}  // namespace

std::vector<TargetedPng> ResolvePictureFiles(FirmwareImage& firmware,
                                             const std::vector<PicturePng>& files,
                                             PictureFormats formats) {
    std::vector<TargetedPng> targeted;
    for (const PicturePng& file : files) {
        if (file.id) {
            targeted.push_back({file.path, ResolvePicture(firmware, *file.id, formats)});
        }
    }
    return targeted;
}

FilesImportResult ImportPngFiles(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                                 const ImportOptions& options, const ProgressCallback& progress,
                                 RefusedFiles refused) {
    return ImportTargetedPngs(ResolvePictureFiles(firmware, files, options.formats), options,
                              progress, refused);
}

// The decoding threads read only the targets' headers, which never change; the pixels are
// written on the calling thread, in order.
FilesImportResult ImportTargetedPngs(const std::vector<TargetedPng>& files,
                                     const ImportOptions& options, const ProgressCallback& progress,
                                     RefusedFiles refused) {
    FilesImportResult result;
    if (progress && !files.empty() && !progress(0, files.size())) {
        result.cancelled = true;
        return result;
    }
    std::vector<DecodedFile> decoded(files.size());
    bool stopped = false;
    const RunAheadResult run = RunAhead(
        files.size(), ItemsAheadPerCore(kFilesAheadPerCore),
        [&](size_t item) {
            const TargetedPng& file = files[item];
            try {
                decoded[item].result =
                    DecodePngFor(file.target, file.path, options, decoded[item].pixels);
            } catch (const std::bad_alloc&) {
                decoded[item].result = {Result::Failure(messages::NoMemoryFor(file.path))};
            }
        },
        [&](size_t item) {
            DecodedFile& file = decoded[item];
            const TargetedPng& named = files[item];
            if (!file.result.ok && refused == RefusedFiles::kStop) {
                result.message = file.result.message;
                result.reason = file.result.reason;
                result.wrongSize = file.result.wrongSize;
                stopped = true;
                return false;
            }
            if (!file.result.ok) {
                result.skipped.push_back({PicturePng{named.path, named.target.id},
                                          file.result.message, file.result.reason});
            } else {
                const ImportResult written = WriteDecodedPng(named.target, file.pixels, options);
                if (written.alphaIgnored) {
                    result.alphaIgnored.push_back({named.path, named.target.id});
                }
                ++result.imported;
            }
            file.pixels = ArgbPixels();
            if (CancelledAfter(progress, item + 1, files.size())) {
                result.cancelled = true;
                return false;
            }
            return true;
        });
    if (!run.ok) {
        result.message = run.message;
        result.reason = run.reason;
        result.cancelled = false;
        return result;
    }
    if (stopped || result.cancelled) {
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tessel
