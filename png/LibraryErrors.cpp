/*
 * Carries a fatal libpng error out to an Error: FailWith records a cause, KeepTextAndJump keeps
 * the library's text and jumps, and Of builds the Error from whichever was kept.
 */
#include "png/LibraryErrors.h"

#include <cstdio>

namespace tessel::detail {

Error LibraryError::Of(ErrorCode code, const std::string& path) const {
    Error error(code, path);
    if (cause != Cause::kNone) {
        error.cause = cause;
        error.chunk = chunk;
    } else if (text[0] == '\0') {
        error.cause = Cause::kLibraryGaveNoReason;
    } else {
        error.reason = text;
    }
    return error;
}

void KeepTextAndJump(png_structp png, png_const_charp message) {
    auto* error = static_cast<LibraryError*>(png_get_error_ptr(png));
    // A cause already set by FailWith wins, so the empty message it passes is not kept.
    if (error != nullptr && error->cause == Cause::kNone) {
        std::snprintf(error->text, sizeof error->text, "%s", message != nullptr ? message : "");
    }
    png_longjmp(png, 1);
}

void FailWith(png_structp png, Cause cause) {
    auto* error = static_cast<LibraryError*>(png_get_error_ptr(png));
    if (error != nullptr) {
        error->cause = cause;
    }
    // Ends in the registered error function, which makes the jump.
    png_error(png, "");
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace tessel::detail
