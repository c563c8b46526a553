#pragma once

// The shared main of the seed writers: each names its seeds, this writes them as files.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessel::fuzzing {

struct Seed {
    std::string name;  // the file name in the corpus folder
    std::function<std::vector<uint8_t>()> bytes;
};

// Writes every seed to the folder named by the only argument, creating it; the exit status.
int WriteSeeds(int argc, char** argv, const std::vector<Seed>& seeds);

}  // namespace tessel::fuzzing
