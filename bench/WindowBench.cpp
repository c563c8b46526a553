// The window with thousands of pictures: opening a firmware of 5,000 pictures, small and of
// 64 MiB, against starting the window empty; opening the Image ID list, and painting a page of the
// picture browser, each the first time in a window that has just opened its firmware (what a
// user meets first, and where caches are empty), and the browser's later pages on its own. The
// browser shows a firmware's mix of sizes, from 16 x 16 icons to 320 x 240 screens. Needs a
// display (report.sh runs it under xvfb-run when there is none).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>

#include "ArtworkFirmware.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PictureIdList.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

constexpr uint32_t kPictureCount = 5000;
constexpr uint32_t kSide = 8;

// A temporary file of `bytes`, removed when the program ends.
std::string WriteTemporaryFirmware(const std::vector<uint8_t>& bytes) {
    char pattern[] = "/tmp/tessel-window-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) {
        close(fd);
    }
    tessel::fixtures::WriteFile(pattern, bytes);
    static std::vector<std::string> written;
    if (written.empty()) {
        std::atexit([] {
            for (const std::string& path : written) {
                std::remove(path.c_str());
            }
        });
    }
    written.emplace_back(pattern);
    return pattern;
}

// A firmware of `count` pictures of 8 x 8.
std::string PicturesFile(uint32_t count) {
    tessel::fixtures::FirmwareSpec spec;
    for (uint32_t id = 1; id <= count; ++id) {
        spec.pictures.emplace_back(id, kSide, kSide);
    }
    return WriteTemporaryFirmware(tessel::fixtures::BuildFirmware(spec).bytes);
}

// The firmware of 5,000 pictures, written once for the whole run.
const std::string& ManyPicturesFile() {
    static const std::string path = PicturesFile(kPictureCount);
    return path;
}

// 3,000 pictures in a firmware's mix of sizes (ArtworkFirmware.h), written once for the whole run.
constexpr uint32_t kArtworkPictures = 3000;
const std::string& ArtworkFile() {
    static const std::string path =
        WriteTemporaryFirmware(tessel::bench::ArtworkFirmware(kArtworkPictures));
    return path;
}

constexpr uint32_t kLargeFirmwareBytes = 64u << 20;

// A 64 MiB firmware of 5,000 pictures that fill its OS partition, written once for the whole run.
const std::string& LargeFirmwareFile() {
    static const std::string path = WriteTemporaryFirmware(
        tessel::fixtures::BuildFirmware(
            tessel::fixtures::FilledFirmwareSpec(kPictureCount, kLargeFirmwareBytes))
            .bytes);
    return path;
}

void Dispose(MainWindow* window) {
    window->Destroy();
    wxTheApp->ProcessIdle();
}

// What a user waits for before the window is there to use: the window built, shown and drawn.
MainWindow* StartWindow() {
    auto* window = new MainWindow(::texts::kAppTitle, wxDefaultPosition, wxDefaultSize);
    window->Show(true);
    window->Update();
    return window;
}

void BM_StartEmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow* window = StartWindow();
        state.PauseTiming();
        Dispose(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartEmptyWindow)->Unit(benchmark::kMillisecond);

// The window started, then the firmware at `path` opened and its first picture shown, as
// `tessel FIRMWARE` starts.
void StartWithFirmware(benchmark::State& state, const wxString& path) {
    for (auto _ : state) {
        MainWindow* window = StartWindow();
        window->OpenFirmware(path);
        window->Update();
        state.PauseTiming();
        if (window->Chooser()->GetCount() != kPictureCount) {
            state.SkipWithError("the pictures were not listed");
        }
        Dispose(window);
        state.ResumeTiming();
    }
}

void BM_StartWithFiveThousandPictures(benchmark::State& state) {
    StartWithFirmware(state, ManyPicturesFile());
}
BENCHMARK(BM_StartWithFiveThousandPictures)->Unit(benchmark::kMillisecond);

// A firmware of real size, whose bytes must all be read before anything shows.
void BM_StartWith64MiBFirmware(benchmark::State& state) {
    StartWithFirmware(state, LargeFirmwareFile());
}
BENCHMARK(BM_StartWith64MiBFirmware)->Unit(benchmark::kMillisecond);

// A window that has just opened `path`, made while the clock is stopped; `painted`, once it has
// also drawn what the firmware brought on show.
MainWindow* OpenedWindow(benchmark::State& state, const std::string& path, uint32_t pictures,
                         bool painted) {
    state.PauseTiming();
    MainWindow* window = StartWindow();
    window->OpenFirmware(path);
    if (painted) {
        window->Update();
        wxTheApp->Yield(true);
    }
    if (window->Chooser()->GetCount() != pictures) {
        state.SkipWithError("the pictures were not listed");
    }
    state.ResumeTiming();
    return window;
}

void DisposeUntimed(benchmark::State& state, MainWindow* window) {
    state.PauseTiming();
    Dispose(window);
    state.ResumeTiming();
}

// Times opening the list until it is drawn, then closes it untimed; it must list `count` rows.
void TimeOpeningTheList(benchmark::State& state, MainWindow& window, uint32_t count) {
    window.Chooser()->Popup();
    wxTheApp->Yield(true);
    state.PauseTiming();
    auto* rows = dynamic_cast<wxDataViewVirtualListModel*>(window.Chooser()->List().GetModel());
    if (rows == nullptr || rows->GetCount() != count) {
        state.SkipWithError("the list does not hold every picture");
    }
    window.Chooser()->Dismiss();
    wxTheApp->Yield(true);
    state.ResumeTiming();
}

// The list opened for the first time in each window.
void BM_OpenImageIdList(benchmark::State& state) {
    ManyPicturesFile();
    for (auto _ : state) {
        MainWindow* window = OpenedWindow(state, ManyPicturesFile(), kPictureCount, true);
        TimeOpeningTheList(state, *window, kPictureCount);
        DisposeUntimed(state, window);
    }
}
BENCHMARK(BM_OpenImageIdList)->Unit(benchmark::kMillisecond);

// The list opened again in the same window after another firmware was opened, when it takes that
// firmware's rows: firmwares of 5,000 and 4,999 pictures in turn.
void BM_OpenImageIdListAfterAnOpen(benchmark::State& state) {
    const std::string files[] = {ManyPicturesFile(), PicturesFile(kPictureCount - 1)};
    MainWindow* window = StartWindow();
    uint32_t opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->OpenFirmware(files[opened % 2]);
        const uint32_t count = kPictureCount - opened % 2;
        ++opened;
        wxTheApp->Yield(true);
        state.ResumeTiming();
        TimeOpeningTheList(state, *window, count);
    }
    Dispose(window);
}
BENCHMARK(BM_OpenImageIdListAfterAnOpen)->Unit(benchmark::kMillisecond);

// The browser's first page, painted in each window that has just opened its firmware, before
// anything of it was drawn: no thumbnail is made yet.
void BM_PaintFirstBrowserPage(benchmark::State& state) {
    ArtworkFile();
    for (auto _ : state) {
        MainWindow* window = OpenedWindow(state, ArtworkFile(), kArtworkPictures, false);
        benchmark::DoNotOptimize(window->Browser()->Render());
        DisposeUntimed(state, window);
    }
}
BENCHMARK(BM_PaintFirstBrowserPage)->Unit(benchmark::kMillisecond);

// A page that has not been in view before: its thumbnails are made as it is painted.
void BM_PaintBrowserPage(benchmark::State& state) {
    MainWindow* window = StartWindow();
    window->OpenFirmware(ArtworkFile());
    PictureBrowser* browser = window->Browser();
    size_t row = 0;
    for (auto _ : state) {
        row = (row + browser->GetVisibleRowsEnd() - browser->GetVisibleRowsBegin()) %
              (kArtworkPictures - 20);
        browser->ScrollToRow(row);
        benchmark::DoNotOptimize(browser->Render());
    }
    state.counters["thumbnails_kept"] = static_cast<double>(browser->CachedThumbnails());
    Dispose(window);
}
BENCHMARK(BM_PaintBrowserPage)->Unit(benchmark::kMillisecond);

}  // namespace
