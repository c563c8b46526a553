/*
 * Lists the picture files of a folder, reads the picture ID out of each name, and finds or removes
 * files that name a picture in another way than an export does. ListPicturePngs supplies the
 * sorted files, OtherSpellingsOf filters them by the wanted IDs, and RemoveOtherSpellingsOf
 * deletes what is left. Filesystem calls take an error_code, so that their failures come back as
 * values instead of exceptions.
 */
#include "png/PictureFolder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/FilePath.h"
#include "png/PictureName.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

constexpr char kHiddenMark = '.';

// The extension is what follows the last dot.
std::string WithoutExtension(const std::string& fileName) {
    // "pic102.png" gives "pic102", and "pic1.b.png" gives "pic1.b".
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

PicturePng DescribePicturePng(const std::string& path) {
    const std::string name = PathString(FileSystemPath(path).filename());
    if (!IsPictureFileName(name)) {
        return PicturePng{path, std::nullopt};
    }
    return PicturePng{path, PictureIdFromName(WithoutExtension(name))};
}

bool SpellsPictureOtherwise(const std::string& path, uint32_t id) {
    // An empty ID equals no number, so a name without an ID gives false.
    return DescribePicturePng(path).id == id &&
           PathString(FileSystemPath(path).filename()) != PictureFileName(id);
}

Expected<std::vector<PicturePng>> OtherSpellingsOf(const std::vector<uint32_t>& ids,
                                                   const std::string& folder) {
    std::error_code missing;
    if (!fs::exists(FileSystemPath(folder), missing)) {
        return std::vector<PicturePng>();
    }
    const Expected<std::vector<PicturePng>> listing = ListPicturePngs(folder);
    if (!listing) {
        return Failure(listing.error());
    }
    // A set, so that repeated IDs do no harm and each file needs just one lookup.
    const std::set<uint32_t> wanted(ids.begin(), ids.end());
    std::vector<PicturePng> others;
    for (const PicturePng& file : *listing) {
        if (file.id && wanted.count(*file.id) > 0 && SpellsPictureOtherwise(file.path, *file.id)) {
            others.push_back(file);
        }
    }
    return others;
}

SpellingsRemoval RemoveOtherSpellingsOf(const std::vector<uint32_t>& ids,
                                        const std::string& folder) {
    SpellingsRemoval removal;
    const Expected<std::vector<PicturePng>> others = OtherSpellingsOf(ids, folder);
    if (!others) {
        removal.failure = others.error();
        return removal;
    }
    // The listing is complete before the first removal, so no directory is being walked while its
    // files disappear.
    for (const PicturePng& file : *others) {
        std::error_code error;
        // A file that is already gone sets no error and is recorded as removed too.
        fs::remove(FileSystemPath(file.path), error);
        if (error) {
            removal.failure = Error(ErrorCode::kCannotRemoveFile, file.path, error.message());
            removal.failure->picture = file.id;
            break;
        }
        removal.removed.push_back(file);
    }
    return removal;
}

Expected<std::vector<PicturePng>> ListPicturePngs(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> names;
    // A failed open or increment leaves the end iterator and sets `error`, which is examined after
    // the loop; names gathered until then are dropped.
    for (fs::directory_iterator entry(FileSystemPath(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = PathString(entry->path().filename());
        // Kept apart from `error`: an entry whose type cannot be read is passed over and does not
        // end the listing.
        std::error_code typeError;
        if (name.empty() || name[0] == kHiddenMark || !IsPictureFileName(name) ||
            !entry->is_regular_file(typeError)) {
            continue;
        }
        names.push_back(name);
    }
    if (error) {
        return Failure(ErrorCode::kCannotListFolder, folder, error.message());
    }
    // Plain string order, not by number: "pic10.png" comes before "pic2.png".
    std::sort(names.begin(), names.end());
    std::vector<PicturePng> files;
    for (const std::string& name : names) {
        files.push_back(DescribePicturePng(PathInFolder(folder, name)));
    }
    return files;
}

}  // namespace tessel
