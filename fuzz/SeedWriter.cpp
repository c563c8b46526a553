/*
 * Builds each seed's bytes only when its turn comes to be written, and stops at the first
 * exception.
 */
#include "SeedWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tests/fixtures/FirmwareBuilder.h"

namespace tessel::fuzzing {

int WriteSeeds(int argc, char** argv, const std::vector<Seed>& seeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        // An existing folder is no error, so the seeds can be written again into it.
        std::filesystem::create_directories(argv[1]);
        for (const Seed& seed : seeds) {
            fixtures::WriteFile((std::filesystem::path(argv[1]) / seed.name).string(),
                                seed.bytes());
        }
    } catch (const std::exception& error) {
        // Seeds written before the failure stay in the folder.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace tessel::fuzzing
