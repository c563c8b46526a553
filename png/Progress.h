#pragma once

#include <cstddef>
#include <functional>

namespace tessel {

// Told as a run over many files goes on: `done` of its `total` files are finished. It is called
// on the thread that started the run, never on a worker, so a window can update a progress
// dialog from it; returning false cancels the run.
using ProgressCallback = std::function<bool(size_t done, size_t total)>;

}  // namespace tessel
