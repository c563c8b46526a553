// tessel-cli verify: whether every stored partition checksum is the one saving would write.

#include "Commands.h"
#include "ExitStatus.h"
#include "FirmwareFile.h"
#include "HexText.h"
#include "PartitionSummary.h"

namespace tessel::cli {

int RunVerify(const VerifyArguments& arguments, Console console) {
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const std::vector<PartitionSummary> partitions = SummarizePartitions(*firmware);
    int differing = 0;
    for (const PartitionSummary& partition : partitions) {
        if (!partition.ChecksumMatches()) {
            ++differing;
            console.err << "Partition " << partition.index << " ("
                        << PartitionTypeText(partition.type) << "): stored checksum "
                        << Hex32(partition.storedChecksum) << ", saving would write "
                        << Hex32(partition.savedChecksum) << '\n';
        }
    }
    if (differing > 0) {
        return kRefused;
    }
    console.out << "All " << partitions.size() << " partition checksums match.\n";
    return kSuccess;
}

}  // namespace tessel::cli
