#pragma once

#include <cstddef>
#include <functional>

namespace tessel {

// Told as a run over many files goes on: `done` of its `total` files are finished. A run that has
// files tells it once with 0 before the first, then after each file in order. It is called on the
// thread that started the run, never on a worker, so a window can update a progress dialog from
// it; returning false cancels the run, and changes nothing once the last file is done. It must
// not throw. Worker threads go on reading the run's firmware meanwhile: nothing that the callback
// lets happen (the events a dialog lets through) may change or close it.
using ProgressCallback = std::function<bool(size_t done, size_t total)>;

// Tells `progress`, if any, that `done` of `total` files are finished; true when the run is
// cancelled with files still to do.
inline bool CancelledAfter(const ProgressCallback& progress, size_t done, size_t total) {
    return progress && !progress(done, total) && done < total;
}

}  // namespace tessel
