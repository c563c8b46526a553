#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"
#include "png/FilesRun.h"
#include "png/PictureFolder.h"
#include "png/PngImport.h"
#include "png/Progress.h"

namespace tessel {

// What a run does at a file it cannot use: stop there (the window's and import-all's rule), or
// pass over it and go on, as applying a theme made for another firmware needs.
enum class RefusedFiles { kStop, kSkip };

// ImportPng for every file of `files` that names a picture, in list order, stopping at the first
// one refused; the pictures of the files before it stay replaced. The files are read and decoded
// on several threads, a few files ahead of the one being written into its picture, and the
// outcome is that of importing them one after another: the same pictures change in the same
// order, the same file is refused with the same error, and a file whose header its picture
// refuses is not decoded.
//
// The run gives one outcome per file it reached, its index that in `files`: done, or failed with
// the error ImportPng gives, and the run stops there. Under RefusedFiles::kSkip a refused file
// changes nothing, is skipped with its error and the run goes on.
//
// `progress` (see ProgressCallback) counts the files that name a picture. When it returns false,
// the run ends there, cancelled. Nothing else may use `firmware` until the call returns.
FilesRun ImportPngFiles(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                        const ImportOptions& options = {}, const ProgressCallback& progress = {},
                        RefusedFiles refused = RefusedFiles::kStop);

// A file that names a picture, with that picture resolved once under the run's formats.
struct TargetedPng {
    std::string path;
    PictureTarget target;
    size_t index = 0;  // in the list of files it was resolved from
};

// The files of `files` that name a picture, in order, each with its picture resolved; a file
// whose picture is refused keeps the refusal, which the run reports when it reaches the file.
std::vector<TargetedPng> ResolvePictureFiles(FirmwareImage& firmware,
                                             const std::vector<PicturePng>& files,
                                             PictureFormats formats);

// ImportPngFiles over files already resolved, for a caller that looks at the targets first; the
// outcomes' indices are those in `files`.
FilesRun ImportTargetedPngs(const std::vector<TargetedPng>& files,
                            const ImportOptions& options = {},
                            const ProgressCallback& progress = {},
                            RefusedFiles refused = RefusedFiles::kStop);

}  // namespace tessel
