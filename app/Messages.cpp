/*
 * Words the core's errors in the window's language, by way of the shared table of texts. Strings
 * go to the table as UTF-8 and come back through Utf8. MessageOf and DetailOf first rewrite the
 * error's paths with Shown and say through WindowTelling how files are named; FailureOf joins
 * their two results for a message box.
 */
#include "app/Messages.h"

#include <wx/translation.h>

#include <new>

#include "app/CorePath.h"
#include "app/Translation.h"
#include "texts/ErrorTexts.h"

namespace {

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// The window names no file or folder that the user has just chosen in one of its dialogs.
tessel::texts::Telling WindowTelling(const wxString& original = wxString(),
                                     const wxString& target = wxString()) {
    tessel::texts::Telling telling;
    telling.naming = tessel::texts::Naming::kChosenInDialog;
    telling.original = original.utf8_string();
    telling.target = target.utf8_string();
    return telling;
}

// The error with the paths it names as people read them.
tessel::Error Shown(const tessel::Error& error) {
    // A copy, so the caller's error keeps its paths as the core gave them.
    tessel::Error shown = error;
    shown.path = ShownPath(error.path);
    shown.where = ShownPath(error.where);
    return shown;
}

}  // namespace

wxString MessageOf(const tessel::Error& error, const wxString& original, const wxString& target) {
    return Utf8(
        tessel::texts::MessageOf(Shown(error), WindowLanguage(), WindowTelling(original, target)));
}

wxString DetailOf(const tessel::Error& error) {
    return Utf8(tessel::texts::DetailOf(Shown(error), WindowLanguage(), WindowTelling()));
}

WindowFailure FailureOf(const tessel::Error& error) {
    // Both members are wxString, so swapping these two would still compile: the message comes
    // first, then the reason.
    return WindowFailure{MessageOf(error), DetailOf(error)};
}

wxString MessageByPath(const tessel::Error& error) {
    // Goes round Shown and WindowTelling: the table gets the error's paths unchanged and its own
    // default way of naming files.
    return Utf8(tessel::texts::MessageOf(error, WindowLanguage()));
}

wxString FirmwareRefusal(const tessel::Error& error) {
    if (error.code == tessel::ErrorCode::kOutOfMemory) {
        // what() gives a narrow string from the C++ library, not UTF-8 from the table, hence the C
        // library's conversion.
        return wxString(std::bad_alloc().what(), wxConvLibc);
    }
    return MessageOf(error);
}

wxString ReadOnlyRefusal(const wxString& path) {
    // An error made only for its wording, so this refusal reads like one from the core.
    return MessageOf(tessel::Error(tessel::ErrorCode::kReadOnly, path.utf8_string()));
}

wxString SizesDiffer(const tessel::SizeMismatch& sizes, const wxString& fitCommand) {
    return Utf8(tessel::texts::SizesDiffer(sizes, WindowLanguage(), fitCommand.utf8_string()));
}

wxString AlphaNotStored(const wxString& fileName, uint32_t id) {
    return Utf8(tessel::texts::AlphaNotStored(fileName.utf8_string(), id, WindowLanguage()));
}
