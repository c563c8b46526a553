#include "app/WindowSettings.h"

#include <string>

#include <wx/config.h>
#include <wx/filehistory.h>

namespace {

constexpr const char* kCheckerboardKey = "View/Checkerboard";
constexpr const char* kZoomToFitKey = "View/ZoomToFit";
constexpr const char* kBrowserKey = "View/PictureBrowser";
constexpr const char* kAllFormatsKey = "View/AllPictureFormats";
constexpr const char* kShowComparedKey = "View/ShowComparedPicture";
constexpr const char* kDitherKey = "Edit/ColourConversion";
constexpr const char* kFitWayKey = "Edit/FitWay";
constexpr const char* kLoadAllFolderKey = "Folders/LoadAllPngs";
constexpr const char* kExportAllFolderKey = "Folders/ExportAllPngs";
constexpr const char* kExportChangedFolderKey = "Folders/ExportChangedPngs";
constexpr const char* kXKey = "Window/X";
constexpr const char* kYKey = "Window/Y";
// The size inside the frame's decorations, which the window manager draws and measures.
constexpr const char* kClientWidthKey = "Window/ClientWidth";
constexpr const char* kClientHeightKey = "Window/ClientHeight";
constexpr const char* kMaximizedKey = "Window/Maximized";
constexpr const char* kBrowserWidthKey = "Window/BrowserWidth";

wxConfigBase& Config() {
    return *wxConfigBase::Get();
}

std::string Text(const char* key) {
    return std::string(Config().Read(key, wxString()).utf8_str());
}

const char* FolderKey(WindowSettings::Folder question) {
    switch (question) {
        case WindowSettings::Folder::kLoadAllPngs:
            return kLoadAllFolderKey;
        case WindowSettings::Folder::kExportAllPngs:
            return kExportAllFolderKey;
        case WindowSettings::Folder::kExportChangedPngs:
            return kExportChangedFolderKey;
    }
    return kLoadAllFolderKey;
}

int Number(const char* key) {
    return static_cast<int>(Config().ReadLong(key, wxDefaultCoord));
}

}  // namespace

bool WindowSettings::Checkerboard() const {
    return Config().ReadBool(kCheckerboardKey, false);
}

void WindowSettings::SetCheckerboard(bool on) {
    Config().Write(kCheckerboardKey, on);
}

bool WindowSettings::ZoomToFit() const {
    return Config().ReadBool(kZoomToFitKey, false);
}

void WindowSettings::SetZoomToFit(bool on) {
    Config().Write(kZoomToFitKey, on);
}

bool WindowSettings::BrowserShown() const {
    return Config().ReadBool(kBrowserKey, true);
}

void WindowSettings::SetBrowserShown(bool shown) {
    Config().Write(kBrowserKey, shown);
}

tessel::PictureFormats WindowSettings::Formats() const {
    return Config().ReadBool(kAllFormatsKey, false) ? tessel::PictureFormats::kAll
                                                    : tessel::PictureFormats::kArgb4444Only;
}

void WindowSettings::SetFormats(tessel::PictureFormats formats) {
    Config().Write(kAllFormatsKey, formats == tessel::PictureFormats::kAll);
}

bool WindowSettings::ShowCompared() const {
    return Config().ReadBool(kShowComparedKey, false);
}

void WindowSettings::SetShowCompared(bool on) {
    Config().Write(kShowComparedKey, on);
}

tessel::DitherMode WindowSettings::Dither() const {
    // A name this version does not know, or none, is the conversion every load always wrote.
    return tessel::DitherModeNamed(Text(kDitherKey)).value_or(tessel::DitherMode::kClassic);
}

void WindowSettings::SetDither(tessel::DitherMode mode) {
    Config().Write(kDitherKey, wxString(tessel::DitherModeName(mode)));
}

tessel::FitWay WindowSettings::Fit() const {
    return tessel::FitWayNamed(Text(kFitWayKey)).value_or(tessel::FitWay::kContain);
}

void WindowSettings::SetFit(tessel::FitWay way) {
    Config().Write(kFitWayKey, wxString(tessel::FitWayName(way)));
}

wxString WindowSettings::EditorCommand() const {
    return Config().Read(kEditorCommandKey, wxString());
}

wxString WindowSettings::LastFolder(Folder question) const {
    return Config().Read(FolderKey(question), wxString());
}

void WindowSettings::SetLastFolder(Folder question, const wxString& folder) {
    Config().Write(FolderKey(question), folder);
}

wxPoint WindowSettings::Place() const {
    return wxPoint(Number(kXKey), Number(kYKey));
}

wxSize WindowSettings::ClientSize() const {
    return wxSize(Number(kClientWidthKey), Number(kClientHeightKey));
}

bool WindowSettings::Maximized() const {
    return Config().ReadBool(kMaximizedKey, false);
}

void WindowSettings::SetPlace(const wxPoint& place, const wxSize& clientSize) {
    Config().Write(kXKey, place.x);
    Config().Write(kYKey, place.y);
    Config().Write(kClientWidthKey, clientSize.GetWidth());
    Config().Write(kClientHeightKey, clientSize.GetHeight());
}

void WindowSettings::SetMaximized(bool maximized) {
    Config().Write(kMaximizedKey, maximized);
}

int WindowSettings::BrowserWidth(int fallback) const {
    return static_cast<int>(Config().ReadLong(kBrowserWidthKey, fallback));
}

void WindowSettings::SetBrowserWidth(int width) {
    Config().Write(kBrowserWidthKey, width);
}

void WindowSettings::LoadRecentFiles(wxFileHistory& history) const {
    history.Load(Config());
}

void WindowSettings::SaveRecentFiles(wxFileHistory& history) {
    history.Save(Config());
}
