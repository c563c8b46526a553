#pragma once

// Where each picture of one firmware went in another: a theme made for an original firmware is
// carried to a newer one, where pictures keep their artwork but not always their IDs. The
// original's picture of an ID is found in the target by its content, not by its ID.

#include <cstdint>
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
    std::optional<uint32_t> targetId;  // set for kExact and kSimilar
    // The mean difference per channel, in levels of 255: 0 for an exact match.
    double meanDifference = 0.0;

    bool Placed() const { return targetId.has_value(); }
};

// Every picture the original lists under `formats`, matched in the target.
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
