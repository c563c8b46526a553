#include "web/PageTexts.h"

#include <cstdio>
#include <map>
#include <new>
#include <vector>

#include "model/FirmwareFormat.h"

namespace tessel::web {

namespace {

std::map<std::string, std::string>& Catalogue() {
    static std::map<std::string, std::string> catalogue;
    return catalogue;
}

// Marks a text for the template where it is only named; it is translated where it is used.
#define N_(text) text

std::string Translated(const char* text) {
    const auto& catalogue = Catalogue();
    const auto found = catalogue.find(text);
    return found == catalogue.end() || found->second.empty() ? std::string(text) : found->second;
}

// A translated pattern filled in; msgfmt --check holds each translation to its English
// placeholders.
template <typename... Values>
std::string Filled(const std::string& pattern, Values... values) {
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), values...);
    if (length <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), values...);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string SizeText(uint32_t width, uint32_t height) {
    return Filled("%u \u00D7 %u", width, height);
}

std::string NotOfChosenFormat(uint32_t id, const std::vector<std::string>& names) {
    if (names.size() == 1) {
        return Filled(Translated("Picture %u is not an %s picture!"), id, names.front().c_str());
    }
    std::string list = Filled(Translated(" an %s"), names.front().c_str());
    for (size_t i = 1; i < names.size(); ++i) {
        list +=
            Filled(Translated(i + 1 == names.size() ? " nor an %s" : ", an %s"), names[i].c_str());
    }
    return Filled(Translated("Picture %u is neither%s picture!"), id, list.c_str());
}

constexpr const char* kCouldntFindPngs =
    N_("Couldn't find PNG files to load!\nMake sure they're named \"picXXXXX.png\" where XXXXX is "
       "the image's ID in the firmware.");

}  // namespace

void UseCatalogue(const nlohmann::json& catalogue) {
    auto& texts = Catalogue();
    texts.clear();
    if (!catalogue.is_object()) {
        return;
    }
    for (const auto& [english, translation] : catalogue.items()) {
        if (translation.is_string()) {
            texts[english] = translation.get<std::string>();
        }
    }
}

std::string MessageOf(const Error& error) {
    const char* path = error.path.c_str();
    const uint32_t id = error.picture.value_or(0);
    switch (error.code) {
        case ErrorCode::kFirmwareTooLarge:
            return Translated("Invalid firmware! The file is larger than 4 GiB.");
        case ErrorCode::kFirmwareTooShort:
            return Translated("Invalid firmware! File doesn't meet minimum length requirements!");
        case ErrorCode::kFirmwareBadSignature:
            return Translated("Invalid firmware! Signature at 0x100 is not '[hi]'");
        case ErrorCode::kFirmwareNoPartitions:
            return Translated("Invalid Firmware! There aren't any partitions!");
        case ErrorCode::kFirmwareNoOsPartition:
            return Translated("Invalid Firmware! There's no OS partition!");
        case ErrorCode::kFirmwareTooManyPictureRows:
            return Translated(
                "Invalid firmware! Its picture tables hold more rows than can be read.");
        case ErrorCode::kFirmwareUnreadable:
            return Translated("Invalid firmware! The file could not be read.");
        case ErrorCode::kFirmwareShortRead:
            return Translated("Invalid firmware! The file could not be read to its end.");
        case ErrorCode::kFirmwareUnopenable:
            return Translated("Couldn't open the selected file.");
        case ErrorCode::kFirmwareNotSaved:
            return Translated("Couldn't save the firmware.");
        case ErrorCode::kReadOnly:
            return Filled(Translated("%s is read-only!"), path);
        case ErrorCode::kCannotOpen:
            return Filled(Translated("Could not open %s!"), path);
        case ErrorCode::kCannotWrite:
            return Filled(Translated("Could not write %s!"), path);
        case ErrorCode::kCannotWritePng:
            return Filled(Translated("Could not write %s! (%s)"), path, error.reason.c_str());
        case ErrorCode::kPlacedButNotFlushed:
            return Filled(
                Translated("%s was written, but its safety on power loss could not be confirmed!"),
                path);
        case ErrorCode::kCannotCreateFolder:
            return Filled(Translated("Could not create the folder %s! (%s)"), path,
                          error.reason.c_str());
        case ErrorCode::kCannotListFolder:
            return Translated(kCouldntFindPngs);
        // The words of the standard allocation failure, as the window says it of a firmware.
        case ErrorCode::kOutOfMemory:
            return std::bad_alloc().what();
        case ErrorCode::kPngNoReadStruct:
            return Translated("Could not initialize libPNG! png_ptr == NULL");
        case ErrorCode::kPngNoInfoStruct:
            return Translated("Could not initialize libPNG! info_ptr == NULL");
        case ErrorCode::kPngNoEndInfoStruct:
            return Translated("Could not initialize libPNG! end_info == NULL");
        case ErrorCode::kNotPng:
            return Filled(Translated("%s is an invalid PNG file!"), path);
        case ErrorCode::kDamagedPng:
            return Filled(Translated("%s is a damaged PNG file! (%s)"), path, error.reason.c_str());
        case ErrorCode::kNoSuchPicture:
            return error.path.empty()
                       ? Filled(Translated("There is no picture %u!"), id)
                       : Filled(Translated("%s is trying to overwrite a non-existant image!"),
                                path);
        case ErrorCode::kFormatNotChosen:
            return error.path.empty()
                       ? NotOfChosenFormat(id, error.chosenFormats)
                       : Filled(
                             Translated("%s is trying to overwrite a non-semitransparent image!"),
                             path);
        case ErrorCode::kPixelsPastTheEnd:
            return error.path.empty()
                       ? Filled(Translated("Picture %u reaches past the end of the firmware!"), id)
                       : Filled(Translated("%s is trying to overwrite an image that reaches past "
                                           "the end of the firmware!"),
                                path);
        case ErrorCode::kEmptyPicture:
            return Filled(Translated("Picture %u is empty and cannot be written as a PNG!"), id);
        case ErrorCode::kWrongSize:
            return Filled(Translated("%s is not the right size!"), path);
        case ErrorCode::kLargerThanAnyPicture:
            return Filled(Translated("%s is larger than %u pixels on a side!"), path,
                          format::kMaxPictureSide);
        case ErrorCode::kNotInOriginal:
        case ErrorCode::kMatchesNone:
        case ErrorCode::kMatchesSeveral:
        case ErrorCode::kUnexpected:
            break;
    }
    return Translated("The run stopped at an unexpected error!");
}

std::string DetailOf(const Error& error) {
    switch (error.code) {
        case ErrorCode::kWrongSize:
            return Filled(Translated("The PNG is %s pixels; the picture is %s."),
                          SizeText(error.sizes.pngWidth, error.sizes.pngHeight).c_str(),
                          SizeText(error.sizes.pictureWidth, error.sizes.pictureHeight).c_str());
        case ErrorCode::kLargerThanAnyPicture:
            return Filled(
                Translated("The PNG is %s pixels; no picture is larger than %u on a side, "
                           "so it cannot be fitted."),
                SizeText(error.sizes.pngWidth, error.sizes.pngHeight).c_str(),
                format::kMaxPictureSide);
        case ErrorCode::kCannotWritePng:
        case ErrorCode::kDamagedPng:
        case ErrorCode::kCannotCreateFolder:
            return {};
        default:
            return error.reason;
    }
}

nlohmann::json PageTexts() {
    // The window's menu entries, whose mnemonic and keys the page's script takes apart.
    static const std::map<std::string, const char*> kTexts = {
        {"appTitle", "Tessel v2.0"},
        {"titleSuffix", " - Tessel v2.0"},
        {"unsavedMark", "*"},
        {"oops", N_("Oops!")},
        {"ok", N_("OK")},
        {"cancel", N_("&Cancel")},
        {"file", N_("&File")},
        {"edit", N_("&Edit")},
        {"view", N_("&View")},
        {"open", N_("&Open\tCtrl+O")},
        {"openHelp", N_("Open an already saved firmware.")},
        {"openMessage", N_("Open a firmware:")},
        {"save", N_("&Save\tCtrl+S")},
        {"saveHelp", N_("Save the open firmware as a binary file.")},
        {"saveAs", N_("Save &As\tCtrl+Shift+S")},
        {"saveAsHelp", N_("Save the open firmware as a different binary file.")},
        {"loadPng", N_("&Load PNG\tCtrl+L")},
        {"loadPngHelp", N_("Import a PNG file to the firmware.")},
        {"loadAllPngs", N_("Load All &PNGs\tCtrl+Shift+L")},
        {"loadAllPngsHelp", N_("Import a series of PNG files to the firmware.")},
        {"exportPng", N_("E&xport PNG...\tCtrl+E")},
        {"exportPngHelp", N_("Export the picture on show as a PNG file.")},
        {"exportAllPngs", N_("Export All P&NGs...\tCtrl+Shift+E")},
        {"exportAllPngsHelp",
         N_("Export every picture to a folder as PNG files that Load All PNGs reads.")},
        {"undo", N_("&Undo\tCtrl+Z")},
        {"undoHelp", N_("Take back the last change to the firmware.")},
        {"redo", N_("&Redo\tCtrl+Shift+Z")},
        {"redoHelp", N_("Make the change taken back again.")},
        {"zoomIn", N_("Zoom &In\tCtrl++")},
        {"zoomInHelp", N_("Show the picture larger.")},
        {"zoomOut", N_("Zoom &Out\tCtrl+-")},
        {"zoomOutHelp", N_("Show the picture smaller.")},
        {"actualSize", N_("&Actual Size\tCtrl+0")},
        {"actualSizeHelp", N_("Show the picture at its stored size.")},
        {"checkerboard", N_("&Checkerboard Background")},
        {"checkerboardHelp", N_("Show a checkerboard under transparent pixels.")},
        {"allFormats", N_("All Picture For&mats")},
        {"allFormatsHelp", N_("List, show and replace the RGB565 pictures too.")},
        {"imageIdLabel", N_("Image ID:")},
        {"imageId", N_("Image ID")},
        {"width", N_("Width:")},
        {"height", N_("Height:")},
        {"emptyHint", N_("Open a firmware with File, Open (Ctrl+O), or drop one here.")},
        {"couldntFindPngs", kCouldntFindPngs},
        {"unexpected", N_("The run stopped at an unexpected error!")},
        {"selectFolder", N_("Select a folder:")},
        {"exportAllPngsTitle", N_("Export All PNGs")},
        {"skipRefused", N_("&Skip Such Files")},
        {"stopLoading", N_("S&top")},
        {"saveQuestion", N_("The firmware has not been saved since you last changed it. Would you "
                            "like to save it now?")},
        {"saveBeforeOpening", N_("Save before opening?")},
        {"saveAnswer", N_("&Save")},
        {"openWithoutSaving", N_("Open &without Saving")},
        {"dropOneFirmwareOrPngs", N_("Drop either one firmware or PNG files only.")},
        {"noFirmwareToLoadInto",
         N_("No firmware is open. Open a firmware before loading PNG files into it.")},
        {"noFirmwareToExportFrom",
         N_("No firmware is open. Open a firmware before exporting PNG files from it.")},
    };
    nlohmann::json texts = nlohmann::json::object();
    for (const auto& [name, text] : kTexts) {
        texts[name] = Translated(text);
    }
    return texts;
}

}  // namespace tessel::web
