/*
 * Decides whether a file is a PNG from its first eight bytes, compared by libpng, once its kind
 * allows reading it.
 */
#include "png/PngSignature.h"

#include "model/FileKind.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tessel {

namespace {

constexpr size_t kSignatureBytes = 8;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool StartsWithPngSignature(const std::string& path) {
    if (!IsReadableFileKind(path)) {
        return false;
    }
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    png_byte signature[kSignatureBytes] = {};
    // A file of seven bytes fails on the count, so libpng compares only full signatures.
    return std::fread(signature, 1, kSignatureBytes, file.get()) == kSignatureBytes &&
           png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

}  // namespace tessel
