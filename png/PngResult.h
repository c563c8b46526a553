#pragma once

#include <string>
#include <utility>

namespace tessel {

// The outcome of reading or writing one PNG file. `message` is the text a front end shows when
// `ok` is false; it names the file.
struct PngResult {
    bool ok = false;
    std::string message;

    static PngResult Success() { return PngResult{true, {}}; }
    static PngResult Failure(std::string text) { return PngResult{false, std::move(text)}; }
};

}  // namespace tessel
