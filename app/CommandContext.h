#pragma once

#include <memory>

#include <wx/string.h>

class ExternalEditor;
class FirmwareDocument;
class PictureList;
class PreviewPane;
class RecentFiles;
class Runner;
class WindowSettings;
struct PathQuestions;

// What the window's commands need of the window itself, beyond the document and its parts: the
// status bar's report, the two previews and the browser's pane.
class WindowView {
public:
    virtual ~WindowView() = default;
    // What a command did, in the status bar until the next one.
    virtual void Report(const wxString& what) = 0;
    // The picture on show, and the compared firmware's picture beside it, which follows its zoom
    // and background.
    virtual PreviewPane& PictureOnShowPane() = 0;
    virtual PreviewPane& ComparedPicturePane() = 0;
    // After what the status bar shows changed beside the picture list (the zoom, the
    // comparison): it says it again.
    virtual void RefreshStatus() = 0;
    virtual bool BrowserShown() const = 0;
    virtual void ShowBrowser(bool shown) = 0;
    // After View, Show Compared Picture changed: the compared picture shown or hidden.
    virtual void ComparedPictureChosen() = 0;
    // Ready for typing an ID or stepping with the arrow keys.
    virtual void FocusPictureChooser() = 0;
};

// Everything a window command works with. The window makes one and hands it to each command; a
// command reaches nothing else of the window.
struct CommandContext {
    FirmwareDocument& document;
    PictureList& pictures;
    PathQuestions& questions;
    RecentFiles& recentFiles;
    WindowSettings& settings;
    Runner& runner;
    WindowView& view;
    // The picture handed to another program, while one is; its saves come back as edits.
    std::unique_ptr<ExternalEditor>& externalEditor;
};
