#pragma once

// Work on a thread of its own, where the build has threads at all.

#include <future>
#include <system_error>
#include <utility>

namespace tessel {

// std::async's future of `work` on a new thread; throws std::system_error when none can be
// started, as std::async does. WebAssembly without shared memory (the page, opened from disk) has
// no threads, and there libc++'s std::async, failing to start one, waits for it forever instead
// of throwing: so the refusal is given before it is asked.
template <typename Work>
auto StartOnThreadOfItsOwn(Work&& work) {
#ifdef __EMSCRIPTEN__
    (void)work;
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::future<std::invoke_result_t<Work>>();
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace tessel
