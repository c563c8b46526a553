// What the page's worker calls: one C function per command, taking and giving JSON text and byte
// buffers in the module's memory. A result's bytes wait in one buffer until the next call.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/FileBytes.h"
#include "model/HeldBytes.h"
#include "png/PictureFolder.h"
#include "png/PictureName.h"
#include "web/PageDocument.h"
#include "web/PageTexts.h"
#include "web/WarmUp.h"

using nlohmann::json;
using tessel::Error;
using tessel::web::PageDocument;

namespace {

PageDocument& Document() {
    static PageDocument document;
    return document;
}

std::string& ResultText() {
    static std::string text;
    return text;
}

std::vector<uint8_t>& ResultBytes() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

tessel::FileBytes& PendingFirmware() {
    static tessel::FileBytes bytes;
    return bytes;
}

const char* Answer(json answer) {
    const PageDocument& document = Document();
    answer["modified"] = document.IsModified();
    answer["canUndo"] = document.CanUndo();
    answer["canRedo"] = document.CanRedo();
    answer["holdsFirmware"] = document.HoldsFirmware();
    ResultText() = answer.dump();
    return ResultText().c_str();
}

json Refusal(const Error& error) {
    return json{{"message", tessel::web::MessageOf(error)},
                {"detail", tessel::web::DetailOf(error)}};
}

const char* Failed(const Error& error) {
    return Answer(json{{"error", Refusal(error)}});
}

json Listing() {
    return json{{"ids", Document().ListedIds()}};
}

const char* Bytes(std::vector<uint8_t> bytes) {
    ResultBytes() = std::move(bytes);
    return Answer(json{{"size", ResultBytes().size()}});
}

json RunProgress(PageDocument::RunState state) {
    const PageDocument& document = Document();
    const tessel::web::LoadAllRun& run = document.Run();
    json answer{{"done", run.next}, {"total", run.files.size()}};
    switch (state) {
        case PageDocument::RunState::kGoingOn:
            answer["state"] = "goingOn";
            break;
        case PageDocument::RunState::kStoppedAtFile:
            answer["state"] = "stopped";
            answer["refusal"] = Refusal(*run.outcome.Failure()->error);
            break;
        case PageDocument::RunState::kOver:
            answer["state"] = "over";
            break;
    }
    return answer;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_warm_up() {
    tessel::web::WarmUpPictureCode();
}

EMSCRIPTEN_KEEPALIVE const char* page_use_catalogue(const char* catalogue) {
    tessel::web::UseCatalogue(json::parse(catalogue, nullptr, false));
    return Answer(json{{"texts", tessel::web::PageTexts()}});
}

// Room for a firmware of `size` bytes, which the worker fills before page_open; null when the
// length is refused or there is no memory for it, and page_open then says why.
EMSCRIPTEN_KEEPALIVE uint8_t* page_reserve_firmware(double size) {
    tessel::FileBytes& pending = PendingFirmware();
    pending = {};
    const tessel::Expected<uint32_t> length =
        tessel::FirmwareImage::CheckedLength(size < 0 ? 0 : static_cast<uint64_t>(size));
    if (!length) {
        return nullptr;
    }
    try {
        pending.data = tessel::AllocateHeldBytes(*length);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    pending.size = *length;
    return pending.data.get();
}

EMSCRIPTEN_KEEPALIVE const char* page_open(const char* name, double size) {
    tessel::FileBytes pending = std::move(PendingFirmware());
    PendingFirmware() = {};
    if (pending.data == nullptr) {
        const tessel::Expected<uint32_t> length =
            tessel::FirmwareImage::CheckedLength(size < 0 ? 0 : static_cast<uint64_t>(size));
        Document().Open(name, {});
        if (length) {
            return Answer(json{{"error", {{"message", std::bad_alloc().what()}, {"detail", ""}}}});
        }
        return Failed(length.error());
    }
    const tessel::Expected<void> opened = Document().Open(name, std::move(pending));
    if (!opened) {
        // A firmware there is no memory for is refused in the words of the standard allocation
        // failure, as the window says it.
        if (opened.error().code == tessel::ErrorCode::kOutOfMemory) {
            return Answer(json{{"error", {{"message", std::bad_alloc().what()}, {"detail", ""}}}});
        }
        return Failed(opened.error());
    }
    return Answer(Listing());
}

// A firmware the worker could not read to its end (`shortRead`) or at all, for the reason `why`
// the browser gave: refused in the words the model refuses such a file with, and the firmware
// held before given up, as after any refusal.
EMSCRIPTEN_KEEPALIVE const char* page_open_unreadable(const char* name, int shortRead,
                                                      const char* why) {
    PendingFirmware() = {};
    Document().Open(name, {});
    return Failed(Error(shortRead != 0 ? tessel::ErrorCode::kFirmwareShortRead
                                       : tessel::ErrorCode::kFirmwareUnreadable,
                        {}, why));
}

EMSCRIPTEN_KEEPALIVE const char* page_choose_formats(int all) {
    Document().ChooseFormats(all != 0 ? tessel::PictureFormats::kAll
                                      : tessel::PictureFormats::kArgb4444Only);
    return Answer(Listing());
}

// The picture's RGBA bytes wait in the result buffer; a picture that cannot be shown has none.
EMSCRIPTEN_KEEPALIVE const char* page_picture(uint32_t id) {
    const std::optional<tessel::web::PagePicture> picture = Document().Picture(id);
    if (!picture) {
        ResultBytes().clear();
        return Answer(json{{"shown", false}});
    }
    ResultBytes() = picture->rgba;
    return Answer(json{
        {"shown", true},
        {"width", picture->width},
        {"height", picture->height},
        {"description", tessel::web::PictureDescription(id, picture->width, picture->height)}});
}

EMSCRIPTEN_KEEPALIVE uint8_t* page_reserve(double size) {
    try {
        ResultBytes().assign(static_cast<size_t>(std::max(size, 0.0)), 0);
    } catch (const std::bad_alloc&) {
        ResultBytes().clear();
        return nullptr;
    }
    return ResultBytes().data();
}

// The PNG `name` that the worker put in the result buffer, into picture `id`.
EMSCRIPTEN_KEEPALIVE const char* page_load_png(uint32_t id, const char* name) {
    const std::vector<uint8_t> png = std::move(ResultBytes());
    ResultBytes().clear();
    const tessel::Expected<tessel::Imported> imported =
        Document().LoadPng(id, name, png.data(), png.size());
    if (!imported) {
        return Failed(imported.error());
    }
    return Answer(json::object());
}

// A run over the files the worker wrote to the module's files: the picture files of `folder`
// when one is named, else the files named in `names` (a JSON array), in name order as a folder
// is read.
EMSCRIPTEN_KEEPALIVE const char* page_load_all_begin(const char* folder, const char* names) {
    std::vector<tessel::PicturePng> files;
    if (folder[0] != '\0') {
        tessel::Expected<std::vector<tessel::PicturePng>> listing = tessel::ListPicturePngs(folder);
        if (!listing) {
            return Failed(listing.error());
        }
        files = std::move(*listing);
    } else {
        std::vector<std::string> chosen;
        for (const json& name : json::parse(names, nullptr, false)) {
            if (name.is_string() && tessel::IsPictureFileName(name.get<std::string>())) {
                chosen.push_back(name.get<std::string>());
            }
        }
        std::sort(chosen.begin(), chosen.end());
        for (const std::string& name : chosen) {
            files.push_back(tessel::DescribePicturePng(name));
        }
    }
    if (files.empty()) {
        return Failed(Error(tessel::ErrorCode::kCannotListFolder, folder));
    }
    Document().BeginLoadAll(files, tessel::RefusedFiles::kStop);
    return Answer(RunProgress(PageDocument::RunState::kGoingOn));
}

EMSCRIPTEN_KEEPALIVE const char* page_load_all_step(uint32_t count) {
    return Answer(RunProgress(Document().StepLoadAll(count)));
}

EMSCRIPTEN_KEEPALIVE const char* page_load_all_skip() {
    Document().SkipRefusedFiles();
    return Answer(RunProgress(PageDocument::RunState::kGoingOn));
}

EMSCRIPTEN_KEEPALIVE const char* page_load_all_end(int cancelled) {
    Document().EndLoadAll(cancelled != 0);
    return Answer(RunProgress(PageDocument::RunState::kOver));
}

EMSCRIPTEN_KEEPALIVE const char* page_undo() {
    return Answer(json{{"ids", Document().Undo()}});
}

EMSCRIPTEN_KEEPALIVE const char* page_redo() {
    return Answer(json{{"ids", Document().Redo()}});
}

EMSCRIPTEN_KEEPALIVE const char* page_save() {
    return Bytes(Document().SavedBytes());
}

EMSCRIPTEN_KEEPALIVE const char* page_export_png(uint32_t id) {
    tessel::Expected<std::vector<uint8_t>> png = Document().ExportPng(id);
    if (!png) {
        return Failed(png.error());
    }
    return Bytes(std::move(*png));
}

EMSCRIPTEN_KEEPALIVE const char* page_export_all_pngs() {
    tessel::Expected<std::vector<uint8_t>> zip = Document().ExportAllPngs();
    if (!zip) {
        return Failed(zip.error());
    }
    return Bytes(std::move(*zip));
}

EMSCRIPTEN_KEEPALIVE uint8_t* page_result_bytes() {
    return ResultBytes().data();
}

}  // extern "C"
