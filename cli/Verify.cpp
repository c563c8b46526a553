// tessel-cli verify: whether every stored partition checksum is the one saving would write.

#include "cli/Gettext.h"

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/HexText.h"
#include "cli/Translation.h"
#include "model/PartitionSummary.h"

namespace tessel::cli {

namespace {

int Verify(const std::vector<PartitionSummary>& partitions, Console console) {
    int failing = 0;
    for (const PartitionSummary& partition : partitions) {
        if (!partition.RangeFits()) {
            // A file cut short keeps the stored checksums of the partitions it lost, which
            // vouch for bytes that are not there: no pass.
            ++failing;
            console.err << Filled(ngettext("Partition %u (%s) reaches %s byte past the end of the "
                                           "file, which is shorter than its partitions (likely "
                                           "truncated)",
                                           "Partition %u (%s) reaches %s bytes past the end of "
                                           "the file, which is shorter than its partitions "
                                           "(likely truncated)",
                                           static_cast<unsigned long>(partition.bytesPastTheEnd)),
                                  static_cast<unsigned>(partition.index),
                                  PartitionTypeText(partition.type).c_str(),
                                  Grouped(partition.bytesPastTheEnd).c_str())
                        << '\n';
        } else if (!partition.ChecksumMatches()) {
            ++failing;
            console.err << Filled(gettext("Partition %u (%s): stored checksum %s, saving would "
                                          "write %s"),
                                  static_cast<unsigned>(partition.index),
                                  PartitionTypeText(partition.type).c_str(),
                                  Hex32(partition.storedChecksum).c_str(),
                                  Hex32(partition.savedChecksum).c_str())
                        << '\n';
        }
    }
    if (failing > 0) {
        return kRefused;
    }
    if (partitions.size() == 1) {
        console.out << gettext("The partition checksum matches.") << '\n';
    } else {
        // TRANSLATORS: Never said of one partition; that is "The partition checksum matches."
        console.out << Filled(ngettext("All %s partition checksums match.",
                                       "All %s partition checksums match.",
                                       static_cast<unsigned long>(partitions.size())),
                              Grouped(partitions.size()).c_str())
                    << '\n';
    }
    return kSuccess;
}

}  // namespace

int RunVerify(const VerifyArguments& arguments, Console console) {
    // As diff and port say it: 1 is the check's answer, 2 that there was nothing to check.
    return RunOnFirmware(
        ReadFirmware(arguments.firmware, console.err), kUnreadableInput,
        [&](FirmwareImage& firmware) { return Verify(SummarizePartitions(firmware), console); });
}

}  // namespace tessel::cli
