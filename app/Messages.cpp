#include "app/Messages.h"

#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <new>

#include "app/FileReason.h"
#include "model/FirmwareFormat.h"

namespace {

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

wxString SizeText(uint32_t width, uint32_t height) {
    return wxString::Format(L"%u \u00D7 %u", width, height);
}

// A picture whose format is not among those chosen, naming the chosen formats: "Picture 7 is not
// an ARGB4444 picture!", "Picture 7 is neither an ARGB4444 nor an RGB565 picture!".
wxString NotOfChosenFormat(uint32_t id, const std::vector<std::string>& names) {
    if (names.size() == 1) {
        return wxString::Format(_("Picture %u is not an %s picture!"), id, Utf8(names.front()));
    }
    // TRANSLATORS: The list of formats in "Picture 7 is neither an ARGB4444 nor an RGB565
    // picture!": its first entry, each further one, then its last.
    wxString list = wxString::Format(_(" an %s"), Utf8(names.front()));
    for (size_t i = 1; i < names.size(); ++i) {
        list += wxString::Format(i + 1 == names.size() ? _(" nor an %s") : _(", an %s"),
                                 Utf8(names[i]));
    }
    return wxString::Format(_("Picture %u is neither%s picture!"), id, list);
}

}  // namespace

wxString MessageOf(const tessel::Error& error, const wxString& original, const wxString& target) {
    using tessel::ErrorCode;
    const wxString path = Utf8(error.path);
    const uint32_t id = error.picture.value_or(0);
    switch (error.code) {
        case ErrorCode::kFirmwareTooLarge:
            return _("Invalid firmware! The file is larger than 4 GiB.");
        case ErrorCode::kFirmwareTooShort:
            return _("Invalid firmware! File doesn't meet minimum length requirements!");
        case ErrorCode::kFirmwareBadSignature:
            return _("Invalid firmware! Signature at 0x100 is not '[hi]'");
        case ErrorCode::kFirmwareNoPartitions:
            return _("Invalid Firmware! There aren't any partitions!");
        case ErrorCode::kFirmwareNoOsPartition:
            return _("Invalid Firmware! There's no OS partition!");
        case ErrorCode::kFirmwareTooManyPictureRows:
            return _("Invalid firmware! Its picture tables hold more rows than can be read.");
        case ErrorCode::kFirmwareUnreadable:
            return _("Invalid firmware! The file could not be read.");
        case ErrorCode::kFirmwareShortRead:
            return _("Invalid firmware! The file could not be read to its end.");
        // The user has just chosen the file, so it need not be named.
        case ErrorCode::kFirmwareUnopenable:
            return _("Couldn't open the selected file.");
        case ErrorCode::kFirmwareNotSaved:
            return _(texts::kCouldntSave);
        case ErrorCode::kReadOnly:
            return wxString::Format(_("%s is read-only!"), path);
        case ErrorCode::kCannotOpen:
            return wxString::Format(_("Could not open %s!"), path);
        case ErrorCode::kCannotWrite:
            return wxString::Format(_("Could not write %s!"), path);
        case ErrorCode::kCannotWritePng:
            return wxString::Format(_("Could not write %s! (%s)"), path, Utf8(error.reason));
        case ErrorCode::kPlacedButNotFlushed:
            return wxString::Format(
                _("%s was written, but its safety on power loss could not be confirmed!"), path);
        case ErrorCode::kCannotCreateFolder:
            return wxString::Format(_("Could not create the folder %s! (%s)"), path,
                                    Utf8(error.reason));
        // A folder that cannot be listed holds no file to load either.
        case ErrorCode::kCannotListFolder:
            return _(texts::kCouldntFindPngs);
        case ErrorCode::kOutOfMemory:
            return wxString::Format(_("Not enough memory to read %s!"), path);
        case ErrorCode::kPngNoReadStruct:
            return _("Could not initialize libPNG! png_ptr == NULL");
        case ErrorCode::kPngNoInfoStruct:
            return _("Could not initialize libPNG! info_ptr == NULL");
        case ErrorCode::kPngNoEndInfoStruct:
            return _("Could not initialize libPNG! end_info == NULL");
        case ErrorCode::kNotPng:
            return wxString::Format(_("%s is an invalid PNG file!"), path);
        case ErrorCode::kDamagedPng:
            return wxString::Format(_("%s is a damaged PNG file! (%s)"), path, Utf8(error.reason));
        // A PNG that was to replace the picture is named; a picture alone, by its ID.
        case ErrorCode::kNoSuchPicture:
            return path.empty() ? wxString::Format(_("There is no picture %u!"), id)
                                : wxString::Format(
                                      _("%s is trying to overwrite a non-existant image!"), path);
        case ErrorCode::kFormatNotChosen:
            return path.empty()
                       ? NotOfChosenFormat(id, error.chosenFormats)
                       : wxString::Format(
                             _("%s is trying to overwrite a non-semitransparent image!"), path);
        case ErrorCode::kPixelsPastTheEnd:
            return path.empty()
                       ? wxString::Format(_("Picture %u reaches past the end of the firmware!"), id)
                       : wxString::Format(_("%s is trying to overwrite an image that reaches past "
                                            "the end of the firmware!"),
                                          path);
        case ErrorCode::kEmptyPicture:
            return wxString::Format(_("Picture %u is empty and cannot be written as a PNG!"), id);
        case ErrorCode::kWrongSize:
            return wxString::Format(_("%s is not the right size!"), path);
        case ErrorCode::kLargerThanAnyPicture:
            return wxString::Format(_("%s is larger than %u pixels on a side!"), path,
                                    tessel::format::kMaxPictureSide);
        case ErrorCode::kNotInOriginal:
            return wxString::Format(_("%s names no picture of %s!"), path, original);
        case ErrorCode::kMatchesNone:
            return wxString::Format(_("%s matches no picture of %s!"), path, target);
        case ErrorCode::kMatchesSeveral:
            return wxString::Format(_("%s matches several pictures of %s!"), path, target);
        case ErrorCode::kUnexpected:
            break;
    }
    return _("The run stopped at an unexpected error!");
}

wxString DetailOf(const tessel::Error& error) {
    using tessel::ErrorCode;
    switch (error.code) {
        case ErrorCode::kWrongSize:
            return SizesDiffer(error.sizes);
        case ErrorCode::kLargerThanAnyPicture:
            return wxString::Format(
                _("The PNG is %s pixels; no picture is larger than %u on a side, so it cannot be "
                  "fitted."),
                SizeText(error.sizes.pngWidth, error.sizes.pngHeight),
                tessel::format::kMaxPictureSide);
        case ErrorCode::kReadOnly:
            return _("its permissions do not allow writing it");
        // The message holds the reason already.
        case ErrorCode::kCannotWritePng:
        case ErrorCode::kDamagedPng:
        case ErrorCode::kCannotCreateFolder:
            return wxString();
        default:
            return Utf8(error.reason);
    }
}

WindowFailure FailureOf(const tessel::Error& error) {
    return WindowFailure{MessageOf(error), DetailOf(error)};
}

wxString FirmwareRefusal(const tessel::Error& error) {
    if (error.code == tessel::ErrorCode::kOutOfMemory) {
        return wxString(std::bad_alloc().what(), wxConvLibc);
    }
    return MessageOf(error);
}

wxString SizesDiffer(const tessel::SizeMismatch& sizes, const wxString& fitCommand) {
    wxString text = wxString::Format(_("The PNG is %s pixels; the picture is %s."),
                                     SizeText(sizes.pngWidth, sizes.pngHeight),
                                     SizeText(sizes.pictureWidth, sizes.pictureHeight));
    if (!fitCommand.empty()) {
        text += " " + wxString::Format(_("%s scales it to the picture."), fitCommand);
    }
    return text;
}

wxString AlphaNotStored(const wxString& fileName, uint32_t id) {
    return wxString::Format(
        _("%s has pixels that are not fully opaque; picture %u is RGB565 and stores no alpha, so "
          "only their colours were used."),
        fileName, id);
}

void ShowOops(const wxString& message, const wxString& detail) {
    if (detail.empty()) {
        wxMessageBox(message, _(texts::kOopsCaption), kOopsStyle, nullptr);
        return;
    }
    wxMessageDialog dialog(nullptr, message, _(texts::kOopsCaption), kOopsStyle);
    dialog.SetExtendedMessage(detail);
    dialog.ShowModal();
}

void ShowFirmwareRefused(const tessel::Error& error, const wxString& path) {
    const wxString message = FirmwareRefusal(error);
    if (error.code != tessel::ErrorCode::kFirmwareUnopenable) {
        ShowOops(message);
        return;
    }
    const wxString reason = UnreadableReason(path);
    ShowOops(message, reason.empty() ? path : path + ": " + reason);
}

void ShowFailure(const WindowFailure& failure, const wxString& detail) {
    wxMessageDialog dialog(nullptr, failure.message, _(texts::kOopsCaption), kOopsStyle);
    wxString extended = detail;
    if (!failure.reason.empty()) {
        extended += extended.empty() ? failure.reason : "\n" + failure.reason;
    }
    if (!extended.empty()) {
        dialog.SetExtendedMessage(extended);
    }
    dialog.ShowModal();
}

void ShowFailure(const tessel::Error& error, const wxString& detail) {
    ShowFailure(FailureOf(error), detail);
}
