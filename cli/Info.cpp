// tessel-cli info: the header version, the partition directory with its checksums, and how many
// pictures the firmware holds.

#include "cli/Gettext.h"

#include <iomanip>
#include <map>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/FormatJson.h"
#include "cli/HexText.h"
#include "cli/Translation.h"
#include "model/PartitionSummary.h"

namespace tessel::cli {

namespace {

// Spaces per nesting level in the printed JSON.
constexpr int kJsonIndent = 2;

// How many mapped pictures each format code has, in ascending code order.
std::map<uint32_t, size_t> PicturesPerFormat(const FirmwareImage& firmware) {
    std::map<uint32_t, size_t> counts;
    // A code met for the first time starts at zero. Three pictures of formats 0x565, 0x1444 and
    // 0x565 give 0x565: 2, then 0x1444: 1.
    for (const auto& entry : firmware.m_images) {
        ++counts[entry.second.format];
    }
    return counts;
}

// "0x565 RGB565", or the code alone for a format whose layout is not known.
std::string FormatText(uint32_t formatCode) {
    const char* name = FormatName(formatCode);
    return name != nullptr ? HexCode(formatCode) + " " + name : HexCode(formatCode);
}

// "yes" or "no", for scripts; a range past the end of the file, which verify fails, says why in
// the user's language.
std::string MatchText(const PartitionSummary& partition) {
    // Asked before the checksums are compared, so a range that does not fit is "no" whatever they
    // hold. The answer still begins with that word, which a script can test for.
    if (!partition.RangeFits()) {
        // The count is used twice: as a number it picks the singular or plural sentence, and as
        // grouped text it fills the %s.
        const uint64_t past = partition.bytesPastTheEnd;
        return "no (" +
               Filled(ngettext("reaches %s byte past the end of the file, likely truncated; "
                               "saving keeps the stored checksum",
                               "reaches %s bytes past the end of the file, likely truncated; "
                               "saving keeps the stored checksum",
                               static_cast<unsigned long>(past)),
                      Grouped(past).c_str()) +
               ")";
    }
    return partition.ChecksumMatches() ? "yes" : "no";
}

void PrintText(const FirmwareImage& firmware, const std::vector<PartitionSummary>& partitions,
               std::ostream& out) {
    // The cast makes the version print as a number even if the field is one byte wide, which a
    // stream would print as a character.
    out << "Header version: " << static_cast<unsigned>(firmware.m_version) << '\n';
    out << "Partitions: " << partitions.size() << '\n';
    out << "  Index  Type  Offset      Length      Stored      On save     Match\n";
    for (const PartitionSummary& partition : partitions) {
        // A width holds for the next item only, so it is set again on each row: index 3 becomes
        // "3" and four spaces, as wide as "Index". Hex32 gives ten characters, which with two
        // spaces fill the twelve of each heading from Offset to On save. Match comes last because
        // its text can be long.
        out << "  " << std::left << std::setw(5) << partition.index << "  "
            << PartitionTypeText(partition.type) << "  " << Hex32(partition.offset) << "  "
            << Hex32(partition.length) << "  " << Hex32(partition.storedChecksum) << "  "
            << Hex32(partition.savedChecksum) << "  " << MatchText(partition) << '\n';
    }
    out << "Picture table rows: " << firmware.m_bitmapCount << '\n';
    out << "Mapped pictures: " << firmware.m_images.size() << '\n';
    for (const auto& [formatCode, count] : PicturesPerFormat(firmware)) {
        out << "  " << FormatText(formatCode) << ": " << count << '\n';
    }
}

void PrintJson(const FirmwareImage& firmware, const std::vector<PartitionSummary>& partitions,
               std::ostream& out) {
    // Made an array explicitly: a default JSON value is null, and a firmware with no partitions
    // would print that instead of [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PartitionSummary& partition : partitions) {
        // Offsets, lengths and checksums are plain numbers here, not the hex text of the table.
        // The checksum comparison and the range check are separate keys, so a reader must look at
        // both to get what the table's Match column says.
        list.push_back({{"index", partition.index},
                        {"type", PartitionTypeText(partition.type)},
                        {"offset", partition.offset},
                        {"length", partition.length},
                        {"storedChecksum", partition.storedChecksum},
                        {"savedChecksum", partition.savedChecksum},
                        {"checksumMatches", partition.ChecksumMatches()},
                        {"checksumRangeFits", partition.RangeFits()},
                        {"bytesPastTheEnd", partition.bytesPastTheEnd}});
    }
    nlohmann::ordered_json formats = nlohmann::ordered_json::array();
    for (const auto& [formatCode, count] : PicturesPerFormat(firmware)) {
        // The code is a hex string, as `list` prints it, and the name is null when the layout is
        // not known.
        formats.push_back({{"format", HexCode(formatCode)},
                           {"formatName", FormatNameJson(formatCode)},
                           {"pictures", count}});
    }
    // The ordered JSON type keeps keys as they are written here, so the output order is stable.
    const nlohmann::ordered_json report = {{"version", firmware.m_version},
                                           {"partitions", list},
                                           {"pictureTableRows", firmware.m_bitmapCount},
                                           {"mappedPictures", firmware.m_images.size()},
                                           {"mappedPicturesByFormat", formats}};
    out << report.dump(kJsonIndent) << '\n';
}

}  // namespace

int RunInfo(const InfoArguments& arguments, Console console) {
    return RunOnFirmware(
        ReadFirmware(arguments.firmware, console.err), kRefused, [&](FirmwareImage& firmware) {
            // Worked out once, so both forms of output report the same summaries.
            const std::vector<PartitionSummary> partitions = SummarizePartitions(firmware);
            if (arguments.json) {
                PrintJson(firmware, partitions, console.out);
            } else {
                PrintText(firmware, partitions, console.out);
            }
            // A checksum that does not match is reported but does not change the status; `verify`
            // is the command that fails on it.
            return kSuccess;
        });
}

}  // namespace tessel::cli
