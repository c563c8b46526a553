/*
 * Finds where the pictures of one firmware went in another by comparing content. The target's
 * listed pictures are first grouped into distinct contents, indexed by hash for exact matches and
 * by shape for near ones. Each original is looked up by hash and words and, failing that, measured
 * against the contents of its shape. Claims on one target ID are settled after all originals are
 * matched, because a conflict shows only then. The results hold IDs, not pointers into the index,
 * so the index can be dropped once they are stored.
 */
#include "pixels/PictureMatch.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "pixels/PictureCodec.h"
#include "pixels/PictureDiff.h"
#include "pixels/PictureHash.h"
#include "pixels/PictureListing.h"

namespace tessel {

namespace {

// Format, width and height in one key: the sides are at most 1024, the known codes 16 bits.
uint64_t ShapeKey(uint32_t format, uint32_t width, uint32_t height) {
    // The fields do not overlap, so one key means one shape and a lookup needs no further check:
    // 320 by 240 gives 0x014000F0 below the format.
    return uint64_t{format} << 32 | uint64_t{width} << 16 | height;
}

bool SameShape(const ImageRecord& a, const ImageRecord& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height;
}

struct Listed {
    uint32_t id;
    const ImageRecord* record;
    const PictureFormatDescriptor* format;
};

// Each listed ID once, with its record, in the order of its first row.
std::vector<Listed> ListedPictures(const FirmwareImage& firmware, PictureFormats formats) {
    std::vector<Listed> pictures;
    std::unordered_set<uint32_t> seen;
    for (const uint32_t id : ListedPictureIds(firmware, formats)) {
        if (seen.insert(id).second) {
            const ImageRecord* record = firmware.GetImage(id);
            pictures.push_back({id, record, FindPictureFormat(record->format)});
        }
    }
    return pictures;
}

// The mean difference per stored channel between two pictures of one shape, in levels of 255.
// Once the sum passes what `cap` levels would give, the rest cannot change a decision, so the
// pictures are not read further and the cap itself is returned.
double MeanDifference(const PictureFormatDescriptor& format, const ImageRecord& a,
                      const ImageRecord& b, double cap) {
    const uint32_t width = a.width;
    const uint32_t height = a.height;
    // A format without alpha is averaged over three channels; counting a fourth that is not stored
    // would make the mean look smaller.
    const unsigned channels = format.HasAlpha() ? 4 : 3;
    const double values = static_cast<double>(width) * height * channels;
    if (values == 0) {
        return 0.0;
    }
    // Comparing sums spares a division per row: 10 by 10 pixels with three channels and a cap of 8
    // stop once the sum passes 2400.
    const double capSum = cap * values;
    std::vector<Argb8> rowA(width);
    std::vector<Argb8> rowB(width);
    double sum = 0;
    for (uint32_t y = 0; y < height; ++y) {
        DecodePictureRow(format, a, y, rowA.data());
        DecodePictureRow(format, b, y, rowB.data());
        uint64_t rowSum = 0;
        for (uint32_t x = 0; x < width; ++x) {
            const auto distance = [](uint8_t p, uint8_t q) { return p > q ? p - q : q - p; };
            rowSum += distance(rowA[x].alpha, rowB[x].alpha) + distance(rowA[x].red, rowB[x].red) +
                      distance(rowA[x].green, rowB[x].green) + distance(rowA[x].blue, rowB[x].blue);
        }
        sum += static_cast<double>(rowSum);
        if (sum > capSum) {
            return cap;
        }
    }
    return sum / values;
}

const std::vector<const TargetPictures::Content*> kNoContents;

}  // namespace

const char* MatchKindName(MatchKind kind) {
    switch (kind) {
        case MatchKind::kExact:
            return "exact";
        case MatchKind::kSimilar:
            return "similar";
        case MatchKind::kMissing:
            return "missing";
        case MatchKind::kAmbiguous:
            return "ambiguous";
        case MatchKind::kNotInOriginal:
            return "not in original";
    }
    return "";
}

TargetPictures::TargetPictures(const FirmwareImage& target, PictureFormats formats) {
    const std::vector<Listed> listed = ListedPictures(target, formats);
    m_contents.reserve(listed.size());
    for (const Listed& picture : listed) {
        const uint64_t hash = HashOfPictureWords(*picture.record);
        // Creates the bucket if the hash is new. Either a copy is found in it or an index is added
        // below, so no bucket stays empty, which SameHash relies on.
        std::vector<size_t>& sameHash = m_byHash[hash];
        const auto copy = std::find_if(sameHash.begin(), sameHash.end(), [&](size_t index) {
            const ImageRecord& stored = *m_contents[index].record;
            return SameShape(stored, *picture.record) && SamePictureWords(stored, *picture.record);
        });
        if (copy != sameHash.end()) {
            m_contents[*copy].ids.push_back(picture.id);
            continue;
        }
        // The size before the append is the new element's index, so this has to come before
        // m_contents grows.
        sameHash.push_back(m_contents.size());
        m_contents.push_back(
            {picture.record, picture.format, hash, {picture.id}, m_contents.size()});
    }
    // Only now that the vector no longer grows do its elements keep their places.
    for (const Content& content : m_contents) {
        const ImageRecord& record = *content.record;
        m_byShape[ShapeKey(record.format, record.width, record.height)].push_back(&content);
    }
}

const TargetPictures::Content* TargetPictures::SameWords(const ImageRecord& original) const {
    const auto bucket = m_byHash.find(HashOfPictureWords(original));
    if (bucket == m_byHash.end()) {
        return nullptr;
    }
    // A bucket can hold different contents with one hash; at most one has these words, as the
    // constructor folds copies together.
    for (const size_t index : bucket->second) {
        const ImageRecord& stored = *m_contents[index].record;
        if (SameShape(stored, original) && SamePictureWords(stored, original)) {
            return &m_contents[index];
        }
    }
    return nullptr;
}

const TargetPictures::Content* TargetPictures::SameHash(uint64_t hash) const {
    // With only a hash there are no words to compare, so the first content stored under it
    // answers.
    const auto bucket = m_byHash.find(hash);
    return bucket == m_byHash.end() ? nullptr : &m_contents[bucket->second.front()];
}

const std::vector<const TargetPictures::Content*>& TargetPictures::OfShape(uint32_t format,
                                                                           uint32_t width,
                                                                           uint32_t height) const {
    const auto shape = m_byShape.find(ShapeKey(format, width, height));
    return shape == m_byShape.end() ? kNoContents : shape->second;
}

// One pass over the contents of the shape keeps the two smallest differences, and their ratio
// decides. With distances 3 and 5 the match is ambiguous, since 5 is below 3 * 2; with 3 and 6, or
// 3 alone (the second then stays at 8), it is similar.
PictureMatch MatchPicture(const TargetPictures& target, const TargetPictures::Content* exact,
                          uint32_t format, uint32_t width, uint32_t height,
                          const ContentDifference& difference) {
    if (exact != nullptr) {
        return {MatchKind::kExact, exact->ids, 0.0};
    }
    // Past this, a candidate is neither within reach nor close enough to make the best one
    // doubtful.
    const double cap = kSimilarLevels * kClearlyCloser;
    const TargetPictures::Content* best = nullptr;
    // Both start at the cap of 8, so a candidate that returns the cap changes neither. Nothing is
    // lost: a best of at most 4 doubles to at most 8, which a second of 8 does not undercut.
    double bestDifference = cap;
    double secondDifference = cap;
    for (const TargetPictures::Content* candidate : target.OfShape(format, width, height)) {
        const double distance = difference(*candidate, cap);
        if (distance < bestDifference) {
            secondDifference = bestDifference;
            bestDifference = distance;
            best = candidate;
        } else if (distance < secondDifference) {
            secondDifference = distance;
        }
    }
    // A best of exactly 4 levels still counts as similar. The 0.0 returned for a missing picture
    // is not a measured difference.
    if (best == nullptr || bestDifference > kSimilarLevels) {
        return {MatchKind::kMissing, {}, 0.0};
    }
    if (secondDifference < bestDifference * kClearlyCloser) {
        return {MatchKind::kAmbiguous, {}, bestDifference};
    }
    return {MatchKind::kSimilar, best->ids, bestDifference};
}

// Claimants are gathered per target ID, each contested ID is decided, and the losses are applied
// last. If sources 7, 9 and 12 claim target 7 with replacements A, A and B, then 7 and 9 keep it
// and 12 loses it; without source 7, both 9 and 12 lose it.
void SettleSharedTargets(std::vector<ClaimedMatch>& claims) {
    std::map<uint32_t, std::vector<size_t>> claimants;
    for (size_t index = 0; index < claims.size(); ++index) {
        for (const uint32_t target : claims[index].match.targetIds) {
            claimants[target].push_back(index);
        }
    }
    std::vector<std::unordered_set<uint32_t>> lost(claims.size());
    for (const auto& claimed : claimants) {
        const uint32_t target = claimed.first;
        // Named, not bound: a lambda below reads it, which a structured binding cannot be.
        const std::vector<size_t>& indices = claimed.second;
        if (indices.size() < 2) {
            continue;
        }
        // Whose the place is: the claim of the picture that has its ID, else the one replacement
        // every claim agrees on; with neither, which of them belongs there cannot be told.
        std::optional<uint64_t> keeps;
        for (const size_t index : indices) {
            if (claims[index].sourceId == target) {
                keeps = claims[index].replacement;
            }
        }
        const bool agreed = std::all_of(indices.begin(), indices.end(), [&](size_t index) {
            return claims[index].replacement == claims[indices.front()].replacement;
        });
        if (!keeps && agreed) {
            keeps = claims[indices.front()].replacement;
        }
        for (const size_t index : indices) {
            if (!keeps || claims[index].replacement != *keeps) {
                lost[index].insert(target);
            }
        }
    }
    // Claims that lost nothing are skipped, so one that was missing from the start is not turned
    // into ambiguous by the empty check below.
    for (size_t index = 0; index < claims.size(); ++index) {
        if (lost[index].empty()) {
            continue;
        }
        PictureMatch& match = claims[index].match;
        std::vector<uint32_t>& ids = match.targetIds;
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&](uint32_t id) { return lost[index].count(id) != 0; }),
                  ids.end());
        if (ids.empty()) {
            match.kind = MatchKind::kAmbiguous;
        }
    }
}

FirmwareMatch::FirmwareMatch(const FirmwareImage& original, const FirmwareImage& target,
                             PictureFormats formats) {
    const TargetPictures targets(target, formats);
    std::vector<ClaimedMatch> claims;
    for (const Listed& picture : ListedPictures(original, formats)) {
        const ImageRecord& record = *picture.record;
        // Words are looked up first; the callback decodes pixels only when that finds nothing. One
        // format descriptor serves both pictures, since the candidates share the original's
        // format.
        const PictureMatch match =
            MatchPicture(targets, targets.SameWords(record), record.format, record.width,
                         record.height, [&](const TargetPictures::Content& candidate, double cap) {
                             return MeanDifference(*picture.format, record, *candidate.record, cap);
                         });
        // What each picture of the original would write is unknown here: they all differ.
        claims.push_back({picture.id, picture.id, match});
    }
    SettleSharedTargets(claims);
    for (ClaimedMatch& claim : claims) {
        m_matches.emplace(claim.sourceId, std::move(claim.match));
    }
}

PictureMatch FirmwareMatch::Find(uint32_t originalId) const {
    const auto found = m_matches.find(originalId);
    // An original that was listed but found no place does have an entry, with its own kind, so it
    // is told apart from an ID that was not listed.
    if (found == m_matches.end()) {
        return {MatchKind::kNotInOriginal, {}, 0.0};
    }
    return found->second;
}

}  // namespace tessel
