#pragma once

// libpng reports a fatal error by calling an error function that must not return. Ours keeps
// the library's text and jumps back to the png_jmpbuf set by the caller; nothing in between may
// own a resource, so every setjmp sits in a small function whose locals are not changed after it.

#include <png.h>

namespace tessel::detail {

struct LibraryErrorText {
    char text[256] = "unknown libpng error";
};

// For png_create_read_struct / png_create_write_struct, with a LibraryErrorText as error pointer.
[[noreturn]] void KeepTextAndJump(png_structp png, png_const_charp message);
// Warnings (an unknown chunk, a wrong gamma) change nothing about the pixels we take.
void IgnoreWarning(png_structp png, png_const_charp message);

}  // namespace tessel::detail
