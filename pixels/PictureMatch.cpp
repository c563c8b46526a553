#include "pixels/PictureMatch.h"

#include <cstring>
#include <limits>
#include <unordered_set>

#include "model/FirmwareFormat.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureDiff.h"
#include "pixels/PictureListing.h"

namespace tessel {

namespace {

struct Candidate {
    uint32_t id;
    const ImageRecord* record;
    const PictureFormatDescriptor* format;
};

// Each listed ID once, with its record, in the order of its first row.
std::vector<Candidate> ListedPictures(const FirmwareImage& firmware, PictureFormats formats) {
    std::vector<Candidate> pictures;
    std::unordered_set<uint32_t> seen;
    for (const uint32_t id : ListedPictureIds(firmware, formats)) {
        if (seen.insert(id).second) {
            const ImageRecord* record = firmware.GetImage(id);
            pictures.push_back({id, record, FindPictureFormat(record->format)});
        }
    }
    return pictures;
}

// Format, width and height in one key: the sides are at most 1024, the known codes 16 bits.
uint64_t ShapeOf(const ImageRecord& record) {
    return uint64_t{record.format} << 32 | uint64_t{record.width} << 16 | record.height;
}

bool SameShape(const ImageRecord& a, const ImageRecord& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height;
}

// A hash of the shape and the words of every row, padding left out, eight bytes at a step: the
// exact pass reads every picture of both firmwares once, so this runs at the speed of memory.
uint64_t HashOfWords(const ImageRecord& record) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = ShapeOf(record) * kMultiplier;
    const auto mix = [&hash](uint64_t value) {
        hash = (hash ^ value) * kMultiplier;
        hash ^= hash >> 29;
    };
    const size_t rowBytes = size_t{record.width} * format::kBytesPerPixelWord;
    for (uint32_t y = 0; y < record.height; ++y) {
        const uint8_t* row = record.pixels + record.WordOffset(0, y);
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= rowBytes; i += sizeof(uint64_t)) {
            uint64_t value;
            std::memcpy(&value, row + i, sizeof value);
            mix(value);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, row + i, rowBytes - i);
        mix(tail);
    }
    return hash;
}

// The mean difference per stored channel between two pictures of one shape, in levels of 255.
// Once the sum passes what `cap` levels would give, the rest cannot change a decision, so the
// pictures are not read further and the cap itself is returned.
double MeanDifference(const Candidate& a, const Candidate& b, double cap) {
    const uint32_t width = a.record->width;
    const uint32_t height = a.record->height;
    const unsigned channels = a.format->HasAlpha() ? 4 : 3;
    const double values = static_cast<double>(width) * height * channels;
    if (values == 0) {
        return 0.0;
    }
    const double capSum = cap * values;
    std::vector<Argb8> rowA(width);
    std::vector<Argb8> rowB(width);
    double sum = 0;
    for (uint32_t y = 0; y < height; ++y) {
        DecodePictureRow(*a.format, *a.record, y, rowA.data());
        DecodePictureRow(*b.format, *b.record, y, rowB.data());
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

PictureMatch ExactMatch(const Candidate& original, const std::vector<const Candidate*>& same) {
    if (same.size() == 1) {
        return {MatchKind::kExact, same.front()->id, 0.0};
    }
    for (const Candidate* candidate : same) {
        if (candidate->id == original.id) {
            return {MatchKind::kExact, candidate->id, 0.0};
        }
    }
    return {MatchKind::kAmbiguous, std::nullopt, 0.0};
}

PictureMatch SimilarMatch(const Candidate& original, const std::vector<Candidate>& sameShape) {
    // Past this, a candidate is neither within reach nor close enough to make the best one
    // doubtful.
    const double cap = kSimilarLevels * kClearlyCloser;
    const Candidate* best = nullptr;
    double bestDifference = cap;
    double secondDifference = cap;
    for (const Candidate& candidate : sameShape) {
        const double difference = MeanDifference(original, candidate, cap);
        if (difference < bestDifference) {
            secondDifference = bestDifference;
            bestDifference = difference;
            best = &candidate;
        } else if (difference < secondDifference) {
            secondDifference = difference;
        }
    }
    if (best == nullptr || bestDifference > kSimilarLevels) {
        return {MatchKind::kMissing, std::nullopt, 0.0};
    }
    if (secondDifference < bestDifference * kClearlyCloser) {
        return {MatchKind::kAmbiguous, std::nullopt, bestDifference};
    }
    return {MatchKind::kSimilar, best->id, bestDifference};
}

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

FirmwareMatch::FirmwareMatch(const FirmwareImage& original, const FirmwareImage& target,
                             PictureFormats formats) {
    const std::vector<Candidate> targets = ListedPictures(target, formats);
    std::unordered_map<uint64_t, std::vector<const Candidate*>> byHash;
    std::unordered_map<uint64_t, std::vector<Candidate>> byShape;
    for (const Candidate& candidate : targets) {
        byHash[HashOfWords(*candidate.record)].push_back(&candidate);
        byShape[ShapeOf(*candidate.record)].push_back(candidate);
    }

    std::unordered_map<uint32_t, size_t> claims;
    for (const Candidate& picture : ListedPictures(original, formats)) {
        std::vector<const Candidate*> same;
        const auto bucket = byHash.find(HashOfWords(*picture.record));
        if (bucket != byHash.end()) {
            for (const Candidate* candidate : bucket->second) {
                if (SameShape(*picture.record, *candidate->record) &&
                    SamePictureWords(*picture.record, *candidate->record)) {
                    same.push_back(candidate);
                }
            }
        }
        PictureMatch match;
        if (!same.empty()) {
            match = ExactMatch(picture, same);
        } else {
            const auto shape = byShape.find(ShapeOf(*picture.record));
            match = shape == byShape.end() ? PictureMatch{} : SimilarMatch(picture, shape->second);
        }
        if (match.Placed()) {
            ++claims[*match.targetId];
        }
        m_matches.emplace(picture.id, match);
    }
    // Two pictures of the original that went to one picture of the target would put two files
    // in one place: which one belongs there cannot be told.
    for (auto& [id, match] : m_matches) {
        if (match.Placed() && claims[*match.targetId] > 1) {
            match = {MatchKind::kAmbiguous, std::nullopt, match.meanDifference};
        }
    }
}

PictureMatch FirmwareMatch::Find(uint32_t originalId) const {
    const auto found = m_matches.find(originalId);
    if (found == m_matches.end()) {
        return {MatchKind::kNotInOriginal, std::nullopt, 0.0};
    }
    return found->second;
}

}  // namespace tessel
