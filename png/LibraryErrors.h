#pragma once

// libpng reports a fatal error by calling an error function that must not return. Ours keeps
// what went wrong and jumps back to the png_jmpbuf set by the caller; nothing in between may own
// a resource, so every setjmp sits in a small function whose locals are not changed after it.

#include <png.h>

#include <string>

#include "base/Error.h"

namespace tessel::detail {

// What made the library give up: its own text, or the cause our own callbacks gave it.
struct LibraryError {
    char text[256] = "";
    Cause cause = Cause::kNone;
    // Cause::kChunkTooLong: the chunk refused.
    ChunkClaim chunk;

    // The failure `code` of `path`, with this as its reason.
    Error Of(ErrorCode code, const std::string& path) const;
};

// For png_create_read_struct / png_create_write_struct, with a LibraryError as error pointer.
[[noreturn]] void KeepTextAndJump(png_structp png, png_const_charp message);
// Makes the library give up for a cause of our own, from inside one of its callbacks.
[[noreturn]] void FailWith(png_structp png, Cause cause);
// Warnings (an unknown chunk, a wrong gamma) change nothing about the pixels we take.
void IgnoreWarning(png_structp png, png_const_charp message);

}  // namespace tessel::detail
