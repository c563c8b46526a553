// Loading and checksumming a 64 MiB firmware, each beside the plain memory operation that bounds
// it: reading the same bytes into the same kind of memory, and reading the summed bytes once. As
// in a real firmware, the OS partition is nearly the whole file, code first and then the
// pictures, so the load scans every byte it reads. Both sides go through what the commands call:
// LoadFirmwareFile for the load, ChecksumsOnSave (verify, info, and every save) for the sums.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "model/FirmwareImage.h"
#include "model/FirmwareLoading.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 3000;
constexpr uint32_t kFirmwareBytes = 64u << 20;
// A small partition after the OS partition, as a firmware's other partitions are.
constexpr uint32_t kOtherPartitionBytes = 256u << 10;

// Written once, removed when the program ends: the file's owner is destroyed with the other
// statics, after every benchmark has run.
struct LargeFirmwareFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("tessel-bench-" + std::to_string(::getpid()) + ".bin"))
                           .string();

    LargeFirmwareFile() {
        fixtures::FirmwareSpec spec;
        spec.version = 1;
        for (uint32_t id = 0; id < kPictures; ++id) {
            spec.pictures.push_back({id, 64, 48});
        }
        spec.extraPartitions = {{fixtures::FourCc("aupd"), kOtherPartitionBytes, 0xA5}};
        const uint32_t withoutCode =
            static_cast<uint32_t>(fixtures::BuildFirmware(spec).bytes.size());
        spec.osCodeBytes = kFirmwareBytes - withoutCode;
        fixtures::WriteFile(path, fixtures::BuildFirmware(spec).bytes);
    }
    ~LargeFirmwareFile() { std::filesystem::remove(path); }
};

const std::string& LargeFirmwarePath() {
    static const LargeFirmwareFile file;
    return file.path;
}

// Fresh memory of the kind a loaded firmware is held in, 2 MiB pages, made here and not by the
// model, so that a load that stops getting them is slower than this and the row shows it.
struct HugePageMemory {
    static constexpr size_t kHugePage = size_t{2} << 20;
    size_t length;
    uint8_t* bytes;

    explicit HugePageMemory(size_t size) : length((size + kHugePage - 1) / kHugePage * kHugePage) {
        void* mapped =
            ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        bytes = mapped == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapped);
        if (bytes != nullptr) {
            ::madvise(bytes, length, MADV_HUGEPAGE);
        }
    }
    ~HugePageMemory() {
        if (bytes != nullptr) {
            ::munmap(bytes, length);
        }
    }
    HugePageMemory(const HugePageMemory&) = delete;
    HugePageMemory& operator=(const HugePageMemory&) = delete;
};

// The file's bytes read into fresh memory as a plain program reads a file: open, measure, read.
void BM_ReadBytesIntoMemory(benchmark::State& state) {
    const std::string& path = LargeFirmwarePath();  // written before the clock starts
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const off_t size = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
        HugePageMemory memory(static_cast<size_t>(size < 0 ? 0 : size));
        off_t done = 0;
        while (size > 0 && memory.bytes != nullptr && done < size) {
            const ssize_t got =
                ::pread(fd, memory.bytes + done, static_cast<size_t>(size - done), done);
            if (got <= 0) {
                break;
            }
            done += got;
        }
        if (fd >= 0) {
            ::close(fd);
        }
        if (size <= 0 || done != size) {
            state.SkipWithError("the firmware file could not be read");
            return;
        }
        benchmark::DoNotOptimize(memory.bytes);
        state.SetBytesProcessed(state.bytes_processed() + size);
    }
}
BENCHMARK(BM_ReadBytesIntoMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFirmware(benchmark::State& state) {
    const std::string& path = LargeFirmwarePath();
    for (auto _ : state) {
        const Expected<std::unique_ptr<FirmwareImage>> image = LoadFirmwareFile(path);
        if (!image || (*image)->m_images.size() != kPictures) {
            state.SkipWithError("the firmware did not load with its pictures");
            return;
        }
        state.SetBytesProcessed(state.bytes_processed() + (*image)->m_size);
    }
}
BENCHMARK(BM_LoadFirmware)->Unit(benchmark::kMillisecond);

std::unique_ptr<FirmwareImage> LoadedLargeFirmware() {
    return LoadFirmwareFile(LargeFirmwarePath()).value();
}

uint64_t SummedBytes(const FirmwareImage& image) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < image.CountPartitions(); ++i) {
        total += ReadLe32(image.m_partitions, i * 40 + 16);
    }
    return total;
}

// Reading as many bytes once, in the same kind of memory, with the C library's fastest pass over
// memory: a search for a byte that none of them holds.
void BM_ReadPartitionBytesOnce(benchmark::State& state) {
    const auto image = LoadedLargeFirmware();
    const uint64_t summed = SummedBytes(*image);
    HugePageMemory memory(summed);
    if (memory.bytes == nullptr) {
        state.SkipWithError("no memory");
        return;
    }
    std::memset(memory.bytes, 0, summed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memchr(memory.bytes, 1, summed));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * summed));
}
BENCHMARK(BM_ReadPartitionBytesOnce)->Unit(benchmark::kMillisecond);

void BM_ChecksumPartitions(benchmark::State& state) {
    const auto image = LoadedLargeFirmware();
    for (auto _ : state) {
        benchmark::DoNotOptimize(image->ChecksumsOnSave());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SummedBytes(*image)));
}
BENCHMARK(BM_ChecksumPartitions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
