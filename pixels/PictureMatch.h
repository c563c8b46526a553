#pragma once

// Where each picture of one firmware went in another: a theme made for an original firmware is
// carried to a newer one, where pictures keep their artwork but not always their IDs. The
// original's picture of an ID is found in the target by its content, not by its ID.
//
// The rule, shared by every way a theme travels (a folder carried with its original firmware, a
// theme file that carries only a hash and a fingerprint of each original picture):
// 1. exact: every picture of the target with the original's format, size and words; a picture
//    the target stores under several IDs is found under each of them;
// 2. else similar: the picture of the same format and size that is clearly the closest, within
//    kSimilarLevels on average and at least kClearlyCloser times closer than the next one (copies
//    of one picture in the target count as one, and are all found);
// 3. else missing, or ambiguous when several fit equally well;
// 4. two pictures that would go to one picture of the target with different replacements give it
//    to neither, unless one of them has that picture's own ID; a picture left without any place
//    is ambiguous.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/PictureFormat.h"

namespace tessel {

enum class MatchKind {
    // The same format, size and words.
    kExact,
    // The same format and size, within kSimilarLevels on average and clearly closer than any
    // other picture.
    kSimilar,
    // Nothing in the target comes close.
    kMissing,
    // Several pictures of the target fit equally well.
    kAmbiguous,
    // The original has no picture of that ID (under the chosen formats).
    kNotInOriginal,
};

// The word for a match, as a script reads it: "exact", "similar", "missing", "ambiguous", "not in
// original".
const char* MatchKindName(MatchKind kind);

// A picture is similar when its channels differ from the original's by at most this many levels
// of 255 on average: a few pixels touched, or the same artwork narrowed another way. One step of
// a 4-bit channel is 17 levels.
inline constexpr double kSimilarLevels = 4.0;
// And the next closest picture must differ at least this many times as much.
inline constexpr double kClearlyCloser = 2.0;

struct PictureMatch {
    MatchKind kind = MatchKind::kMissing;
    // The pictures of the target it goes to, in the target's table order: one, or every copy of
    // it the target stores. Empty unless kExact or kSimilar.
    std::vector<uint32_t> targetIds;
    // The mean difference per channel, in levels of 255: 0 for an exact match.
    double meanDifference = 0.0;

    bool Placed() const { return !targetIds.empty(); }
};

// How the pictures of a theme fared: how many found their place exactly, how many by similarity,
// and how many found none.
struct MatchCounts {
    size_t exact = 0;
    size_t similar = 0;
    size_t notPlaced = 0;
};

// The counts of `placed`, anything that holds a `match`.
template <typename Placed>
MatchCounts CountMatches(const std::vector<Placed>& placed) {
    MatchCounts counts;
    for (const Placed& item : placed) {
        counts.exact += item.match.kind == MatchKind::kExact;
        counts.similar += item.match.kind == MatchKind::kSimilar;
        counts.notPlaced += !item.match.Placed();
    }
    return counts;
}

// The listed pictures of a target firmware under `formats`, each content once with every ID
// that stores it.
class TargetPictures {
public:
    struct Content {
        const ImageRecord* record;  // the first picture that stores it
        const PictureFormatDescriptor* format;
        uint64_t hash;              // HashOfPictureWords
        std::vector<uint32_t> ids;  // in table order
        size_t index;               // in Contents()
    };

    TargetPictures(const FirmwareImage& target, PictureFormats formats);
    // The index keeps pointers to its own contents.
    TargetPictures(const TargetPictures&) = delete;
    TargetPictures& operator=(const TargetPictures&) = delete;

    const std::vector<Content>& Contents() const { return m_contents; }
    // The content with `original`'s format, size and words, or null.
    const Content* SameWords(const ImageRecord& original) const;
    // The content with this hash (HashOfPictureWords, which covers format and size), for an
    // original known only by its hash; null when none has it.
    const Content* SameHash(uint64_t hash) const;
    // The contents of one format and size.
    const std::vector<const Content*>& OfShape(uint32_t format, uint32_t width,
                                               uint32_t height) const;

private:
    std::vector<Content> m_contents;
    std::unordered_map<uint64_t, std::vector<size_t>> m_byHash;
    std::unordered_map<uint64_t, std::vector<const Content*>> m_byShape;
};

// The match of an original in `target`: exact when `exact` is set, else the clearly closest of
// the contents of the original's shape by `difference`, which gives the mean difference per
// channel of a candidate in levels of 255; it may stop reading once it knows the difference
// passes `cap` and return `cap` then.
using ContentDifference =
    std::function<double(const TargetPictures::Content& candidate, double cap)>;
PictureMatch MatchPicture(const TargetPictures& target, const TargetPictures::Content* exact,
                          uint32_t format, uint32_t width, uint32_t height,
                          const ContentDifference& difference);

// One picture of the original with its match, and what it would write where it goes: two
// pictures with the same replacement may share a place.
struct ClaimedMatch {
    uint32_t sourceId = 0;
    uint64_t replacement = 0;
    PictureMatch match;
};

// Step 4 of the rule, over every picture that claims places in the target.
void SettleSharedTargets(std::vector<ClaimedMatch>& claims);

// Every picture the original lists under `formats`, matched in the target. Each picture of the
// original claims its places whether or not a theme replaces it, since the picture the target
// shows there may be the one the theme left alone.
class FirmwareMatch {
public:
    FirmwareMatch(const FirmwareImage& original, const FirmwareImage& target,
                  PictureFormats formats);

    // Where the original's picture `originalId` is in the target; kNotInOriginal when the
    // original lists no such picture.
    PictureMatch Find(uint32_t originalId) const;

private:
    std::unordered_map<uint32_t, PictureMatch> m_matches;
};

}  // namespace tessel
