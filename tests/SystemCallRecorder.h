#pragma once

// The calls to the system that the core makes for files, seen from a test: each is recorded in
// order, and any of them can be made to fail as a full disk, a failing drive or a denied
// permission would make it fail. So can the calls that create libpng's structures, which fail
// only when memory runs out. The test programs that include this are linked with
// `-Wl,--wrap=` for each call (tests/CMakeLists.txt), so the core's own calls come here first;
// the core itself has no seam for it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tessel::testing {

struct SystemCall {
    std::string name;  // "open", "mkstemp", "write", "fsync", "rename", ...
    // The file the call was about: its path, or for a call on a descriptor the path that
    // descriptor was opened with. A rename's is its source; `to` is its target.
    std::string path;
    std::string to;
    int result = 0;
};

// Records while it lives; at most one at a time.
class SystemCallRecording {
public:
    SystemCallRecording();
    ~SystemCallRecording();
    SystemCallRecording(const SystemCallRecording&) = delete;
    SystemCallRecording& operator=(const SystemCallRecording&) = delete;

    // Makes the next `times` calls named `name` whose path `which` accepts fail with `error`,
    // doing nothing.
    void Fail(const std::string& name, int error,
              std::function<bool(const std::string& path)> which = {}, int times = 1);
    // Lets every read and write move at most `most` bytes, as a slow pipe or a signal would.
    void LimitTransfers(size_t most);

    std::vector<SystemCall> Calls() const;
    // The calls named in `names`, in order.
    std::vector<SystemCall> Calls(const std::vector<std::string>& names) const;
    // Descriptors opened while recording and not closed since.
    size_t OpenDescriptors() const;
};

// For SystemCallRecording::Fail: the n-th call of its name, counted from 1.
inline std::function<bool(const std::string&)> NthCall(int n) {
    return [calls = 0, n](const std::string&) mutable { return ++calls == n; };
}

}  // namespace tessel::testing
