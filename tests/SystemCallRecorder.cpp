/*
 * Lets a test watch the system and libpng calls made by the code it runs, and make chosen ones
 * fail or transfer less. The linker sends each wrapped name to its `__wrap_` function, which hands
 * the call to `Through`; that records it or fails it, and reaches the true function under its
 * `__real_` name. All of them share one `Recorder` behind a lock. A test creates a
 * `SystemCallRecording` first, sets failures and limits on it, runs the code and then reads the
 * calls; destroying it forgets everything.
 */
#include "tests/SystemCallRecorder.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace tessel::testing {

namespace {

// One request to make calls fail. `times` is how many failures are left, and the entry stays in
// the list at 0 without effect; an empty `which` matches any path.
struct Injection {
    std::string name;
    int error;
    std::function<bool(const std::string&)> which;
    int times;
};

// Shared with the calls the core makes on its worker threads.
struct Recorder {
    std::mutex lock;
    bool active = false;
    std::vector<SystemCall> calls;
    std::vector<Injection> injections;
    // The path behind each descriptor opened during the recording, so that calls which get only a
    // number can be recorded by file.
    std::map<int, std::string> descriptors;
    // The most bytes one read or write may move; 0 means no limit.
    size_t transferLimit = 0;
};

// Built at the first use, which the language makes safe between threads, so a call made early in
// the program already finds it.
Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

// The caller must hold the lock. A descriptor opened before the recording has no entry and is
// named by its number, such as "fd 1".
std::string DescriptorPath(Recorder& recorder, int fd) {
    const auto found = recorder.descriptors.find(fd);
    return found != recorder.descriptors.end() ? found->second : "fd " + std::to_string(fd);
}

// The error a call is to fail with, or 0. Holds the lock.
int InjectedError(Recorder& recorder, const std::string& name, const std::string& path) {
    for (Injection& injection : recorder.injections) {
        // The first entry that matches wins and only its count goes down. With `times` 2, two
        // matching calls fail and the third goes on to later entries. `which` runs under the lock,
        // which is not recursive, so it must not make a wrapped call itself.
        if (injection.times > 0 && injection.name == name &&
            (!injection.which || injection.which(path))) {
            --injection.times;
            return injection.error;
        }
    }
    return 0;
}

// Runs one call: records it, or fails it as a test asked. `path` names what the call is about.
// A failed call does nothing, unless `doneWhenFailing`: a close that fails has released its
// descriptor all the same.
template <typename Result, typename Call>
Result Through(const char* name, const std::string& path, const std::string& to, Result failed,
               Call call, bool doneWhenFailing = false) {
    Recorder& recorder = TheRecorder();
    int injected = 0;
    {
        std::lock_guard<std::mutex> guard(recorder.lock);
        if (!recorder.active) {
            return call();
        }
        injected = InjectedError(recorder, name, path);
        if (injected != 0) {
            // Noted under the same lock that used up the injection, so the failures stand in the
            // list in the order they were handed out.
            recorder.calls.push_back({name, path, to, -1});
        }
    }
    if (injected != 0) {
        if (doneWhenFailing) {
            call();
        }
        // Set last, since the real call just above may have changed `errno`.
        errno = injected;
        return failed;
    }
    // The lock taken for the injection check has been released by here, so a slow call does not
    // hold up other threads and `call` may take the lock itself, as reads and writes do in
    // `TransferSize`.
    const Result result = call();
    // Locking and growing the list can change `errno`, so the call's own value is kept and put
    // back before returning.
    const int error = errno;
    {
        std::lock_guard<std::mutex> guard(recorder.lock);
        // Stores only whether the call failed: a read of 512 bytes is recorded as 0. The entry is
        // added after the call returns, so calls on several threads stand in the order they
        // finished.
        recorder.calls.push_back({name, path, to, result == failed ? -1 : 0});
    }
    errno = error;
    return result;
}

void Opened(int fd, const std::string& path) {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    // A failed open gives -1 and is not entered. The system hands out closed numbers again, so an
    // entry that is still there is overwritten with the new path.
    if (recorder.active && fd >= 0) {
        recorder.descriptors[fd] = path;
    }
}

std::string PathOf(int fd) {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    return DescriptorPath(recorder, fd);
}

// With a limit of 3, a request for 10 bytes becomes 3 and one for 2 stays 2. The caller sees a
// short transfer and has to go on from there.
size_t TransferSize(size_t wanted) {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    return recorder.active && recorder.transferLimit > 0 ? std::min(wanted, recorder.transferLimit)
                                                         : wanted;
}

}  // namespace

SystemCallRecording::SystemCallRecording() {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    assert(!recorder.active && "one recording at a time");
    // Lists and limit are already empty here, because the previous recording's destructor cleared
    // them.
    recorder.active = true;
}

SystemCallRecording::~SystemCallRecording() {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    recorder.active = false;
    recorder.calls.clear();
    recorder.injections.clear();
    recorder.descriptors.clear();
    recorder.transferLimit = 0;
}

void SystemCallRecording::Fail(const std::string& name, int error,
                               std::function<bool(const std::string&)> which, int times) {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    // Added at the end, so where two requests match the same call the earlier one is used up
    // first.
    recorder.injections.push_back({name, error, std::move(which), times});
}

void SystemCallRecording::LimitTransfers(size_t most) {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    recorder.transferLimit = most;
}

std::vector<SystemCall> SystemCallRecording::Calls() const {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    // Returns a copy made under the lock, so a test can walk through it while worker threads still
    // add calls.
    return recorder.calls;
}

std::vector<SystemCall> SystemCallRecording::Calls(const std::vector<std::string>& names) const {
    std::vector<SystemCall> chosen;
    // Takes the lock inside `Calls()`, so this function must not hold it already. The result keeps
    // the order of the calls, not that of `names`.
    for (const SystemCall& call : Calls()) {
        if (std::find(names.begin(), names.end(), call.name) != names.end()) {
            chosen.push_back(call);
        }
    }
    return chosen;
}

// Counts what `open` and `mkstemp` returned during the recording and `close` has not yet been
// given. Files opened with `fopen` are not entered, so they do not count.
size_t SystemCallRecording::OpenDescriptors() const {
    Recorder& recorder = TheRecorder();
    std::lock_guard<std::mutex> guard(recorder.lock);
    return recorder.descriptors.size();
}

}  // namespace tessel::testing

using tessel::testing::Opened;
using tessel::testing::PathOf;
using tessel::testing::Through;
using tessel::testing::TransferSize;

// The calls themselves, which the linker hands the wrapped names to.
extern "C" {

// With C linkage nothing checks these declarations against the library, so each has to match the
// true function's signature.
int __real_open(const char* path, int flags, ...);
int __real_close(int fd);
ssize_t __real_read(int fd, void* bytes, size_t length);
ssize_t __real_write(int fd, const void* bytes, size_t length);
off_t __real_lseek(int fd, off_t offset, int whence);
int __real_fsync(int fd);
int __real_syncfs(int fd);
int __real_fchmod(int fd, mode_t mode);
int __real_fchown(int fd, uid_t owner, gid_t group);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_mkstemp(char* pattern);
int __real_access(const char* path, int mode);
FILE* __real_fopen(const char* path, const char* mode);
png_structp __real_png_create_read_struct(png_const_charp version, png_voidp error,
                                          png_error_ptr onError, png_error_ptr onWarning);
png_structp __real_png_create_write_struct(png_const_charp version, png_voidp error,
                                           png_error_ptr onError, png_error_ptr onWarning);
png_infop __real_png_create_info_struct(png_const_structrp png);

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The mode is passed only with these flags, and reading an argument that is not there is
    // undefined. O_TMPFILE includes the bit of O_DIRECTORY, so all its bits are compared; a plain
    // test for non-zero would also match opening a folder.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    const int fd = Through("open", path, {}, -1, [&] { return __real_open(path, flags, mode); });
    Opened(fd, path);
    return fd;
}

int __wrap_mkstemp(char* pattern) {
    // `mkstemp` fills in the pattern in place. The recorded path and the one `which` sees are
    // copied before that and still end in XXXXXX, while `Opened` below gets the finished name,
    // which later calls on the descriptor are recorded with.
    const int fd = Through("mkstemp", pattern, {}, -1, [&] { return __real_mkstemp(pattern); });
    Opened(fd, pattern);
    return fd;
}

int __wrap_close(int fd) {
    // Looked up before the entry goes, or the close would be recorded under a bare number.
    const std::string path = PathOf(fd);
    {
        tessel::testing::Recorder& recorder = tessel::testing::TheRecorder();
        std::lock_guard<std::mutex> guard(recorder.lock);
        // Removed before the real close: once the number is free, another thread may get it from
        // `open`, and erasing afterwards would drop that new file's entry.
        recorder.descriptors.erase(fd);
    }
    return Through(
        "close", path, {}, -1, [&] { return __real_close(fd); }, true);
}

ssize_t __wrap_read(int fd, void* bytes, size_t length) {
    // The type of the failure value decides the result type of `Through`. A plain -1 would make it
    // int and could cut a large count short.
    return Through("read", PathOf(fd), {}, ssize_t{-1},
                   [&] { return __real_read(fd, bytes, TransferSize(length)); });
}

ssize_t __wrap_write(int fd, const void* bytes, size_t length) {
    return Through("write", PathOf(fd), {}, ssize_t{-1},
                   [&] { return __real_write(fd, bytes, TransferSize(length)); });
}

off_t __wrap_lseek(int fd, off_t offset, int whence) {
    // `off_t` for the same reason: a position past 2 GiB does not fit an int.
    return Through("lseek", PathOf(fd), {}, off_t{-1},
                   [&] { return __real_lseek(fd, offset, whence); });
}

int __wrap_fsync(int fd) {
    return Through("fsync", PathOf(fd), {}, -1, [&] { return __real_fsync(fd); });
}

int __wrap_syncfs(int fd) {
    return Through("syncfs", PathOf(fd), {}, -1, [&] { return __real_syncfs(fd); });
}

int __wrap_fchmod(int fd, mode_t mode) {
    return Through("fchmod", PathOf(fd), {}, -1, [&] { return __real_fchmod(fd, mode); });
}

int __wrap_fchown(int fd, uid_t owner, gid_t group) {
    return Through("fchown", PathOf(fd), {}, -1, [&] { return __real_fchown(fd, owner, group); });
}

int __wrap_rename(const char* from, const char* to) {
    // Fills in both paths of the record, but a failure is chosen by `from` alone, so `which`
    // cannot pick a rename by its target.
    return Through("rename", from, to, -1, [&] { return __real_rename(from, to); });
}

int __wrap_unlink(const char* path) {
    return Through("unlink", path, {}, -1, [&] { return __real_unlink(path); });
}

int __wrap_access(const char* path, int mode) {
    return Through("access", path, {}, -1, [&] { return __real_access(path, mode); });
}

FILE* __wrap_fopen(const char* path, const char* mode) {
    // The cast gives `Through` its result type; a bare nullptr would be deduced as `nullptr_t`.
    return Through("fopen", path, {}, static_cast<FILE*>(nullptr),
                   [&] { return __real_fopen(path, mode); });
}

// libpng's structures, which it fails to create only when memory runs out.
png_structp __wrap_png_create_read_struct(png_const_charp version, png_voidp error,
                                          png_error_ptr onError, png_error_ptr onWarning) {
    // There is no file behind this call, so its recorded path is empty and a failure is best asked
    // for by name alone.
    return Through("png_create_read_struct", {}, {}, static_cast<png_structp>(nullptr), [&] {
        return __real_png_create_read_struct(version, error, onError, onWarning);
    });
}

png_structp __wrap_png_create_write_struct(png_const_charp version, png_voidp error,
                                           png_error_ptr onError, png_error_ptr onWarning) {
    return Through("png_create_write_struct", {}, {}, static_cast<png_structp>(nullptr), [&] {
        return __real_png_create_write_struct(version, error, onError, onWarning);
    });
}

png_infop __wrap_png_create_info_struct(png_const_structrp png) {
    return Through("png_create_info_struct", {}, {}, static_cast<png_infop>(nullptr),
                   [&] { return __real_png_create_info_struct(png); });
}

}  // extern "C"
