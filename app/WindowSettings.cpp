/*
 * Carries the window's choices between WindowState and the config store. Loading fills a complete
 * set of choices from stored keys, with defaults for the gaps, and hands it to the state before
 * setting the picture list and folders. Saving goes through the same keys and writes where the
 * stored value would read back differently. Both directions must therefore agree on each key and
 * default, or a choice skipped as unchanged would return as another.
 */
#include "app/WindowSettings.h"

#include <string>

#include <wx/config.h>

#include "app/WindowState.h"

namespace {

constexpr const char* kCheckerboardKey = "View/Checkerboard";
constexpr const char* kZoomToFitKey = "View/ZoomToFit";
constexpr const char* kBrowserKey = "View/PictureBrowser";
constexpr const char* kAllFormatsKey = "View/AllPictureFormats";
constexpr const char* kShowComparedKey = "View/ShowComparedPicture";
constexpr const char* kDifferingOnlyKey = "View/DifferingPicturesOnly";
constexpr const char* kDitherKey = "Edit/ColourConversion";
constexpr const char* kFitWayKey = "Edit/FitWay";
// Shares its group with the keys in app/WindowPlace.cpp, so the name must stay distinct from X, Y,
// Width and the others there.
constexpr const char* kBrowserWidthKey = "Window/BrowserWidth";
// In the order of FolderPurpose.
constexpr const char* kFolderKeys[] = {"Folders/LoadAllPngs", "Folders/ExportAllPngs",
                                       "Folders/ExportChangedPngs"};
// This checks the count alone; the order matters too, since both folder loops turn the index
// straight into a FolderPurpose.
static_assert(std::size(kFolderKeys) == static_cast<size_t>(FolderPurpose::kCount));

wxConfigBase& Config() {
    return *wxConfigBase::Get();
}

std::string Text(const char* key) {
    return std::string(Config().Read(key, wxString()).utf8_str());
}

// Writes `value` unless the file holds it already, or holds nothing and `value` is what nothing
// reads as: what the window did not change is left as it stands.
template <typename Value>
void WriteChanged(const char* key, const Value& value, const Value& unset) {
    // With no key and an unset value of false, false writes nothing and true is written; going
    // back to false then writes false, as the key is not removed.
    if (Config().ReadObject(key, unset) != value) {
        Config().Write(key, value);
    }
}

}  // namespace

void LoadWindowSettings(WindowState& state) {
    const WindowChoices defaults;
    WindowChoices choices;
    choices.checkerboard = Config().ReadBool(kCheckerboardKey, defaults.checkerboard);
    // Only the fit flag is stored, not the scale: a zoom by steps comes back as fit off at the
    // default scale.
    choices.zoom.fit = Config().ReadBool(kZoomToFitKey, defaults.zoom.fit);
    choices.browserShown = Config().ReadBool(kBrowserKey, defaults.browserShown);
    choices.browserWidth =
        static_cast<int>(Config().ReadLong(kBrowserWidthKey, defaults.browserWidth));
    choices.comparedShown = Config().ReadBool(kShowComparedKey, defaults.comparedShown);
    // A name this version does not know, or none, is the default: for the conversion, the one
    // every load always wrote.
    choices.dither = tessel::DitherModeNamed(Text(kDitherKey)).value_or(defaults.dither);
    choices.fitWay = tessel::FitWayNamed(Text(kFitWayKey)).value_or(defaults.fitWay);
    state.Choose(choices);
    state.Pictures().ChooseFormats(Config().ReadBool(kAllFormatsKey, false)
                                       ? tessel::PictureFormats::kAll
                                       : tessel::PictureFormats::kArgb4444Only);
    state.Pictures().ListMarkedOnly(Config().ReadBool(kDifferingOnlyKey, false));
    for (size_t question = 0; question < std::size(kFolderKeys); ++question) {
        state.SetLastFolder(static_cast<FolderPurpose>(question),
                            Config().Read(kFolderKeys[question], wxString()));
    }
}

void SaveWindowSettings(const WindowState& state) {
    const WindowChoices defaults;
    const WindowChoices& choices = state.Choices();
    WriteChanged(kCheckerboardKey, choices.checkerboard, defaults.checkerboard);
    WriteChanged(kZoomToFitKey, choices.zoom.fit, defaults.zoom.fit);
    WriteChanged(kBrowserKey, choices.browserShown, defaults.browserShown);
    // Both casts are needed for Value to deduce to one type, long, which is also what loading
    // reads.
    WriteChanged(kBrowserWidthKey, static_cast<long>(choices.browserWidth),
                 static_cast<long>(defaults.browserWidth));
    WriteChanged(kShowComparedKey, choices.comparedShown, defaults.comparedShown);
    // The literal false here and below must match the fallbacks in LoadWindowSettings, which
    // WindowChoices does not hold.
    WriteChanged(kAllFormatsKey, state.Pictures().Formats() == tessel::PictureFormats::kAll, false);
    WriteChanged(kDifferingOnlyKey, state.Pictures().ListsMarkedOnly(), false);
    // By name, which a later version still reads whatever its order of the modes.
    if (tessel::DitherModeNamed(Text(kDitherKey)).value_or(defaults.dither) != choices.dither) {
        Config().Write(kDitherKey, wxString(tessel::DitherModeName(choices.dither)));
    }
    // An unknown name counts as the default, so it stays in the file until a different way is
    // chosen.
    if (tessel::FitWayNamed(Text(kFitWayKey)).value_or(defaults.fitWay) != choices.fitWay) {
        Config().Write(kFitWayKey, wxString(tessel::FitWayName(choices.fitWay)));
    }
    // A purpose with no folder yet is empty, just as a missing key reads, and so adds no key.
    for (size_t question = 0; question < std::size(kFolderKeys); ++question) {
        WriteChanged(kFolderKeys[question], state.LastFolder(static_cast<FolderPurpose>(question)),
                     wxString());
    }
}

// Read anew on each call, outside WindowState; empty when no editor is set.
wxString EditorCommand() {
    return Config().Read(kEditorCommandKey, wxString());
}
