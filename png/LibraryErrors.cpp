#include "png/LibraryErrors.h"

#include <cstdio>

namespace tessel::detail {

void KeepTextAndJump(png_structp png, png_const_charp message) {
    auto* error = static_cast<LibraryErrorText*>(png_get_error_ptr(png));
    if (error != nullptr) {
        std::snprintf(error->text, sizeof error->text, "%s",
                      message != nullptr ? message : "unknown libpng error");
    }
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace tessel::detail
