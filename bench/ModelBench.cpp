// Loading and checksumming a 64 MiB firmware, each beside the plain memory operation that bounds
// it: reading the same bytes into memory, and copying the summed bytes. As in a real firmware,
// the OS partition is nearly the whole file, code first and then the pictures, so the load scans
// every byte it reads.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/FirmwareImage.h"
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

void BM_ReadBytesIntoMemory(benchmark::State& state) {
    // Written before the first timed run of whichever benchmark comes first.
    const std::string& path = LargeFirmwarePath();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(size)]);
        in.read(bytes.get(), size);
        benchmark::DoNotOptimize(bytes.get());
        state.SetBytesProcessed(state.bytes_processed() + size);
    }
}
BENCHMARK(BM_ReadBytesIntoMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFirmware(benchmark::State& state) {
    const std::string& path = LargeFirmwarePath();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::unique_ptr<FirmwareImage> image = FirmwareImage::Load(in).value();
        benchmark::DoNotOptimize(image->m_images.size());
        state.SetBytesProcessed(state.bytes_processed() + image->m_size);
    }
}
BENCHMARK(BM_LoadFirmware)->Unit(benchmark::kMillisecond);

std::unique_ptr<FirmwareImage> LoadedLargeFirmware() {
    std::ifstream in(LargeFirmwarePath(), std::ios::binary);
    return FirmwareImage::Load(in).value();
}

uint64_t SummedBytes(const FirmwareImage& image) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < image.CountPartitions(); ++i) {
        total += ReadLe32(image.m_partitions, i * 40 + 16);
    }
    return total;
}

void BM_MemcpyPartitions(benchmark::State& state) {
    const auto image = LoadedLargeFirmware();
    std::unique_ptr<uint8_t[]> target(new uint8_t[image->m_size]);
    std::memset(target.get(), 0, image->m_size);
    for (auto _ : state) {
        for (uint32_t i = 0; i < image->CountPartitions(); ++i) {
            const uint32_t offset = ReadLe32(image->m_partitions, i * 40 + 12);
            const uint32_t length = ReadLe32(image->m_partitions, i * 40 + 16);
            std::memcpy(target.get() + offset, image->m_data.get() + offset, length);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SummedBytes(*image)));
}
BENCHMARK(BM_MemcpyPartitions)->Unit(benchmark::kMillisecond);

void BM_ChecksumPartitions(benchmark::State& state) {
    const auto image = LoadedLargeFirmware();
    for (auto _ : state) {
        uint32_t combined = 0;
        for (uint32_t i = 0; i < image->CountPartitions(); ++i) {
            combined ^= image->PartitionChecksum(i);
        }
        benchmark::DoNotOptimize(combined);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SummedBytes(*image)));
}
BENCHMARK(BM_ChecksumPartitions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
