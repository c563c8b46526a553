#pragma once

#include <string>
#include <utility>

namespace tessel {

// The outcome of one fallible operation of the core: saving, importing or exporting a PNG,
// listing a folder. `message` is the text a front end shows when `ok` is false, naming the file;
// `reason` is the system's or the library's own account of the failure (strerror, libpng's
// text) when there is one, for a front end that shows the detail beside the message.
struct Result {
    bool ok = false;
    std::string message;
    std::string reason;

    static Result Success() { return Result{true, {}, {}}; }
    static Result Failure(std::string message, std::string reason = {}) {
        return Result{false, std::move(message), std::move(reason)};
    }
};

}  // namespace tessel
