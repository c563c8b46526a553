// tessel-cli verify: whether every stored partition checksum is the one saving would write.

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/HexText.h"
#include "model/PartitionSummary.h"

namespace tessel::cli {

namespace {

const char* ByteCount(uint64_t bytes) {
    return bytes == 1 ? " byte" : " bytes";
}

int Verify(const std::vector<PartitionSummary>& partitions, Console console) {
    int failing = 0;
    for (const PartitionSummary& partition : partitions) {
        if (!partition.RangeFits()) {
            // A file cut short keeps the stored checksums of the partitions it lost, which
            // vouch for bytes that are not there: no pass.
            ++failing;
            console.err << "Partition " << partition.index << " ("
                        << PartitionTypeText(partition.type) << ") reaches "
                        << partition.bytesPastTheEnd << ByteCount(partition.bytesPastTheEnd)
                        << " past the end of the file, which is shorter than its partitions "
                           "(likely truncated)\n";
        } else if (!partition.ChecksumMatches()) {
            ++failing;
            console.err << "Partition " << partition.index << " ("
                        << PartitionTypeText(partition.type) << "): stored checksum "
                        << Hex32(partition.storedChecksum) << ", saving would write "
                        << Hex32(partition.savedChecksum) << '\n';
        }
    }
    if (failing > 0) {
        return kRefused;
    }
    if (partitions.size() == 1) {
        console.out << "The partition checksum matches.\n";
    } else {
        console.out << "All " << partitions.size() << " partition checksums match.\n";
    }
    return kSuccess;
}

}  // namespace

int RunVerify(const VerifyArguments& arguments, Console console) {
    return RunOnFirmware(arguments.firmware, console, kRefused, [&](FirmwareImage& firmware) {
        return Verify(SummarizePartitions(firmware), console);
    });
}

}  // namespace tessel::cli
