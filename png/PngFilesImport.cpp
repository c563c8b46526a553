#include "PngFilesImport.h"

#include <new>

#include "PngMessages.h"
#include "WorkAhead.h"

namespace tessel {

namespace {

// Decoded files waiting for their turn, per worker: each holds a whole picture's pixels, so a
// folder is never held in memory at once.
constexpr size_t kAheadPerWorker = 2;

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
                                 const ImportOptions& options, const ProgressCallback& progress) {
    return ImportTargetedPngs(ResolvePictureFiles(firmware, files, options.formats), options,
                              progress);
}

// The decoding threads read only the targets' headers, which never change; the pixels are
// written on the calling thread, in order.
FilesImportResult ImportTargetedPngs(const std::vector<TargetedPng>& files,
                                     const ImportOptions& options,
                                     const ProgressCallback& progress) {
    FilesImportResult result;
    if (progress && !files.empty() && !progress(0, files.size())) {
        result.cancelled = true;
        return result;
    }
    std::vector<DecodedFile> decoded(files.size());
    WorkAhead work(files.size(), kAheadPerWorker, [&](size_t item) {
        const TargetedPng& file = files[item];
        try {
            decoded[item].result =
                DecodePngFor(file.target, file.path, options, decoded[item].pixels);
        } catch (const std::bad_alloc&) {
            decoded[item].result = {Result::Failure(messages::NoMemoryFor(file.path))};
        }
    });

    for (size_t item = 0; item < files.size(); ++item) {
        work.WaitFor(item);
        DecodedFile& file = decoded[item];
        if (!file.result.ok) {
            result.message = file.result.message;
            result.reason = file.result.reason;
            result.wrongSize = file.result.wrongSize;
            return result;
        }
        const TargetedPng& named = files[item];
        const ImportResult written = WriteDecodedPng(named.target, file.pixels, options);
        if (written.alphaIgnored) {
            result.alphaIgnored.push_back({named.path, named.target.id});
        }
        file.pixels = ArgbPixels();
        ++result.imported;
        if (progress && !progress(result.imported, files.size()) &&
            result.imported < files.size()) {
            result.cancelled = true;
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace tessel
