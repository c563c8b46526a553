#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "pixels/PictureFormat.h"

class wxFileHistory;

// Everything the window remembers from one run to the next, typed, in the settings file that
// Settings.h sets up. Each value is read from that file when asked and written to it when set,
// so no part of the window keeps a copy that could disagree with it.
class WindowSettings {
public:
    // View.
    bool Checkerboard() const;
    void SetCheckerboard(bool on);
    bool ZoomToFit() const;
    void SetZoomToFit(bool on);
    bool BrowserShown() const;
    void SetBrowserShown(bool shown);
    tessel::PictureFormats Formats() const;
    void SetFormats(tessel::PictureFormats formats);
    bool ShowCompared() const;
    void SetShowCompared(bool on);

    // Edit: how the load commands narrow colours, how Load PNG to Fit scales, and the program
    // that edits a picture (unset: the desktop's program for PNG files).
    tessel::DitherMode Dither() const;
    void SetDither(tessel::DitherMode mode);
    tessel::FitWay Fit() const;
    void SetFit(tessel::FitWay way);
    wxString EditorCommand() const;

    // The folder each folder question last got, so that it starts there again.
    enum class Folder { kLoadAllPngs, kExportAllPngs, kExportChangedPngs };
    wxString LastFolder(Folder question) const;
    void SetLastFolder(Folder question, const wxString& folder);

    // The window's place: unset sides and coordinates are wxDefaultCoord.
    wxPoint Place() const;
    wxSize ClientSize() const;
    bool Maximized() const;
    void SetPlace(const wxPoint& place, const wxSize& clientSize);
    void SetMaximized(bool maximized);
    // The browser's width, also while it is hidden; `fallback` until one was kept.
    int BrowserWidth(int fallback) const;
    void SetBrowserWidth(int width);

    // File, Open Recent.
    void LoadRecentFiles(wxFileHistory& history) const;
    void SaveRecentFiles(wxFileHistory& history);
};

// The key naming the external editor's command, which the user sets by hand in the file.
inline constexpr const char* kEditorCommandKey = "Editor/Command";
