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
    Result result;
    ArgbPixels pixels;
};

}  // namespace

FilesImportResult ImportPngFiles(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                                 const ImportOptions& options, const ProgressCallback& progress,
                                 RefusedFiles refusedFiles) {
    std::vector<const PicturePng*> named;
    for (const PicturePng& file : files) {
        if (file.id) {
            named.push_back(&file);
        }
    }
    FilesImportResult result;
    if (progress && !named.empty() && !progress(0, named.size())) {
        result.cancelled = true;
        return result;
    }
    const FirmwareImage& shared = firmware;
    std::vector<DecodedFile> decoded(named.size());
    bool refused = false;
    const RunAheadResult run = RunAhead(
        named.size(), ItemsAheadPerCore(kFilesAheadPerCore),
        [&](size_t item) {
            const PicturePng& file = *named[item];
            try {
                decoded[item].result = DecodePngFor(shared, file.path, *file.id, options.formats,
                                                    decoded[item].pixels);
            } catch (const std::bad_alloc&) {
                decoded[item].result = Result::Failure(messages::NoMemoryFor(file.path));
            }
        },
        [&](size_t item) {
            DecodedFile& file = decoded[item];
            if (!file.result.ok && refusedFiles == RefusedFiles::kStop) {
                result.message = file.result.message;
                result.reason = file.result.reason;
                refused = true;
                return false;
            }
            if (!file.result.ok) {
                result.skipped.push_back({*named[item], file.result.message, file.result.reason});
            } else {
                const ImportResult written =
                    WriteDecodedPng(firmware, *named[item]->id, file.pixels, options);
                if (written.alphaIgnored) {
                    result.alphaIgnored.push_back(*named[item]);
                }
                ++result.imported;
            }
            file.pixels = ArgbPixels();
            const size_t done = item + 1;
            if (progress && !progress(done, named.size()) && done < named.size()) {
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
    if (refused || result.cancelled) {
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tessel
