#pragma once

// A theme made for one firmware (a folder of pic<ID>.png), carried to another firmware whose
// pictures have other IDs: each file goes to the picture of the target that its own picture of
// the original was matched to.

#include <string>
#include <vector>

#include "base/Expected.h"
#include "pixels/PictureMatch.h"
#include "png/FilesRun.h"
#include "png/PictureFolder.h"

namespace tessel {

struct PortedFile {
    PicturePng file;  // as the theme names it, by the original's ID
    PictureMatch match;
};

// The files of `files` that name a picture, in order, each with where its picture went.
std::vector<PortedFile> MatchThemeFiles(const std::vector<PicturePng>& files,
                                        const FirmwareMatch& match);

// Copies each placed file into `folder` as pic<NEWID>.png for each of its new IDs, its bytes
// unchanged, creating the
// folder if needed. Every file is read before any is put in place, so `folder` may be the theme's
// own; each is replaced only by its complete copy. The error names the file or folder that
// failed, and no file was put in place unless the failure came while renaming.
Expected<void> CopyPortedFiles(const std::vector<PortedFile>& files, const std::string& folder);

// The theme as files of the target: the placed files named by their new IDs (a file whose
// picture the target stores several times once for each), and the others,
// skipped as a run that passes over refused files reports them, each with why it has no place
// (kNotInOriginal, kMatchesNone, kMatchesSeveral: the code says how the match went).
struct RetargetedTheme {
    std::vector<PicturePng> placed;
    std::vector<FileOutcome> notPlaced;
};
RetargetedTheme RetargetTheme(const std::vector<PortedFile>& files);

}  // namespace tessel
