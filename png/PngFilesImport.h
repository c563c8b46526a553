#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "PictureFolder.h"
#include "PictureFormat.h"
#include "PngImport.h"
#include "Progress.h"
#include "Result.h"

namespace tessel {

// When not ok, the message is the refused file's, as ImportPng gives it; a cancelled run is not
// ok and has no message.
// A file that a run passed over, and why: the message and reason its import gave.
struct SkippedPng {
    PicturePng file;
    std::string message;
    std::string reason;
};

// What a run does at a file it cannot use: stop there (the window's and import-all's rule), or
// pass over it and go on, as applying a theme made for another firmware needs.
enum class RefusedFiles { kStop, kSkip };

struct FilesImportResult : Result {
    size_t imported = 0;  // the files imported before the run ended: the first ones named
    // The files imported into pictures that keep no alpha although they had some, for the front
    // end to say so (messages::AlphaNotStored).
    std::vector<PicturePng> alphaIgnored;
    bool cancelled = false;
    // Under RefusedFiles::kSkip, the files passed over, in list order.
    std::vector<SkippedPng> skipped;
    // Set when the refused file is " is not the right size!", as ImportResult has it.
    std::optional<WrongSize> wrongSize;
};

// ImportPng for every file of `files` that names a picture, in list order, stopping at the first
// one refused; the pictures of the files before it stay replaced. The files are read and decoded
// on several threads, a few files ahead of the one being written into its picture, and the
// outcome is that of importing them one after another: the same pictures change in the same
// order, the same file is refused with the same message, and a file whose header its picture
// refuses is not decoded.
//
// Under RefusedFiles::kSkip a refused file changes nothing, joins `skipped` and the run goes on;
// the result is ok when it was not cancelled.
//
// `progress` (see ProgressCallback) counts the files that name a picture. When it returns false,
// the run ends there as at a refused file. Nothing else may use `firmware` until the call
// returns.
FilesImportResult ImportPngFiles(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                                 const ImportOptions& options = {},
                                 const ProgressCallback& progress = {},
                                 RefusedFiles refused = RefusedFiles::kStop);

// A file that names a picture, with that picture resolved once under the run's formats.
struct TargetedPng {
    std::string path;
    PictureTarget target;
};

// The files of `files` that name a picture, in order, each with its picture resolved; a file
// whose picture is refused keeps the refusal, which the run reports when it reaches the file.
std::vector<TargetedPng> ResolvePictureFiles(FirmwareImage& firmware,
                                             const std::vector<PicturePng>& files,
                                             PictureFormats formats);

// ImportPngFiles over files already resolved, for a caller that looks at the targets first.
FilesImportResult ImportTargetedPngs(const std::vector<TargetedPng>& files,
                                     const ImportOptions& options = {},
                                     const ProgressCallback& progress = {},
                                     RefusedFiles refused = RefusedFiles::kStop);

}  // namespace tessel
