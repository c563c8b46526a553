// Building the preview of a 1024 x 1024 picture, the largest a firmware holds, as the window's
// DrawPreview does on every call: decoding every word straight into the pane's bitmap, which is
// kept from one picture to the next; and the first showing on its own, into a bitmap made for it,
// as when a picture of another size comes on show. The goal is one 60 Hz frame for each. Needs a
// display (report.sh runs it under xvfb-run when there is none).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include <wx/app.h>

#include "app/PreviewBitmap.h"
#include "model/FirmwareImage.h"
#include "pixels/PictureDecoding.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kSide = 1024;
constexpr uint32_t kPictureId = 1;

std::unique_ptr<FirmwareImage> LargestPicture() {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{kPictureId, kSide, kSide}};
    std::istringstream stream(fixtures::AsString(fixtures::BuildFirmware(spec).bytes));
    return FirmwareImage::Load(stream).value();
}

void BM_BuildPreviewBitmap(benchmark::State& state) {
    const auto firmware = LargestPicture();
    const ImageRecord& record = *firmware->GetImage(kPictureId);
    wxBitmap bitmap;
    for (auto _ : state) {
        DecodeIntoBitmap(record, bitmap);
        if (!bitmap.IsOk()) {
            state.SkipWithError("no bitmap");
        }
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(BM_BuildPreviewBitmap)->Unit(benchmark::kMillisecond);

// The first showing of a picture of this size: the bitmap is made for it.
void BM_FirstPreviewBitmap(benchmark::State& state) {
    const auto firmware = LargestPicture();
    const ImageRecord& record = *firmware->GetImage(kPictureId);
    for (auto _ : state) {
        wxBitmap bitmap;
        DecodeIntoBitmap(record, bitmap);
        if (!bitmap.IsOk()) {
            state.SkipWithError("no bitmap");
        }
        benchmark::DoNotOptimize(bitmap);
        state.PauseTiming();
        bitmap = wxBitmap();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPreviewBitmap)->Unit(benchmark::kMillisecond);

// Its first step alone, to tell the decoding from the toolkit's share.
void BM_DecodePreviewBuffers(benchmark::State& state) {
    const auto firmware = LargestPicture();
    const ImageRecord& record = *firmware->GetImage(kPictureId);
    const size_t pixels = size_t{kSide} * kSide;
    for (auto _ : state) {
        auto* rgb = static_cast<uint8_t*>(std::malloc(pixels * 3));
        auto* alpha = static_cast<uint8_t*>(std::malloc(pixels));
        DecodePictureInto(record, rgb, alpha);
        benchmark::DoNotOptimize(rgb);
        benchmark::DoNotOptimize(alpha);
        std::free(rgb);
        std::free(alpha);
    }
}
BENCHMARK(BM_DecodePreviewBuffers)->Unit(benchmark::kMillisecond);

}  // namespace
