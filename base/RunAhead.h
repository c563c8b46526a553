#pragma once

#include <cstddef>
#include <functional>
#include <future>

#include "base/Expected.h"

namespace tessel {

// Starts one item's work on a thread of its own and returns its future; throws (std::system_error,
// std::bad_alloc) when no thread can be started. std::async's, unless a test puts its own in place.
using ItemStarter = std::function<std::future<void>(std::function<void()>)>;
ItemStarter StartOnNewThread();

// `perCore` items for each core of the machine (a few cores at most: past them the disk and the
// memory bus set the pace), and at least one.
size_t ItemsAheadPerCore(size_t perCore);

// Runs `work(item)` for the items 0, 1, ... count - 1, each on a thread of its own, at most
// `ahead` of them started and not yet taken, and hands each to `take(item)` on the calling thread
// strictly in item order once its work is finished; `take` returns false to end the run there. An
// item whose thread cannot be started is worked on the calling thread when its turn comes, so
// the outcome is always that of working the items one after another.
//
// An exception from `work` (on any thread) or from `take` ends the run there too, as an
// ErrorCode::kUnexpected whose reason is the exception's text (Cause::kUnknownException for
// something thrown that is no standard exception); the item it ended at is the first
// one that `take` did not return from. The call returns only once every item it started has
// finished and its thread is gone; items started past the end of the run are finished and never
// taken, whatever they threw, so what they made is left to its owner (a StagedFile removes itself).
Expected<void> RunAhead(size_t count, size_t ahead, const std::function<void(size_t)>& work,
                        const std::function<bool(size_t)>& take,
                        const ItemStarter& start = StartOnNewThread());

}  // namespace tessel
