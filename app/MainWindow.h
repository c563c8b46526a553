#pragma once

#include <cstdint>
#include <memory>

#include <wx/arrstr.h>
#include <wx/frame.h>

#include "app/CommandContext.h"
#include "app/CommandTable.h"
#include "app/FirmwareDocument.h"
#include "app/PathQuestions.h"
#include "app/PictureList.h"
#include "app/RunProgress.h"
#include "app/Runner.h"
#include "app/WindowSettings.h"

class ExternalEditor;
class PictureBrowser;
class PictureChooser;
class PreviewPane;
class RecentFiles;
class StatusBar;
class wxBoxSizer;
class wxPanel;
class wxSplitterWindow;
class wxTextCtrl;

// The one window: it lays out its parts (the picture chooser, the browser, the preview panes and
// the status bar), makes its menus from a table of commands, and hands each command the context
// it works with. The parts show the document and the picture list, and refresh themselves when
// those say they changed.
class MainWindow : public wxFrame,
                   private WindowView,
                   private PictureListView,
                   private DocumentObserver {
public:
    MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size,
               const CommandTable& commands = WindowCommands());
    ~MainWindow() override;

    // Open once a path is known: what a firmware named on the command line gets at start.
    void OpenFirmware(const wxString& path);
    // Files dropped on the window, wherever they land.
    void DropFiles(const wxArrayString& paths);
    // Where the window asks for paths; the desktop's dialogs unless replaced.
    void SetPathQuestions(PathQuestions questions) { m_pathQuestions = std::move(questions); }
    // How the window shows the progress of runs over many files; a dialog unless replaced.
    void SetRunProgress(RunProgressFactory factory) { m_runner.SetRunProgress(std::move(factory)); }

    // What the commands work with.
    CommandContext& Context() { return *m_context; }
    // What tests and the parts' users may look at.
    const FirmwareDocument& Document() const { return m_document; }
    const PictureList& Pictures() const { return m_pictures; }
    PictureChooser* Chooser() const { return m_imageCombo; }
    PictureBrowser* Browser() const { return m_browser; }
    PreviewPane* Preview() const { return m_preview; }
    // The compared firmware's picture of the ID on show, beside the preview while shown.
    PreviewPane* ComparedPreview() const { return m_comparedPreview; }
    StatusBar* Status() const { return m_statusBar; }
    wxTextCtrl* WidthField() const { return m_widthText; }
    wxTextCtrl* HeightField() const { return m_heightText; }
    uint32_t CurrentId() const { return m_pictures.IdOnShow(); }

private:
    void BuildMenus(const CommandTable& commands);
    void BuildControls();
    void BuildStatusBar();
    void LetShrinkToTheControls();
    void RestoreViewChoices();
    // The window's size and place, and the browser's width, as the user left them.
    void RestoreWindowPlace();
    void RememberWindowPlace();
    // The browser's width as the user left it, never narrower than a pane may be.
    int RememberedBrowserWidth() const;

    // The controls' own events.
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnPictureChosen(wxCommandEvent& event);
    void OnPreviewResized(wxSizeEvent& event);

    // What the commands need of the window.
    void Report(const wxString& what) override;
    PreviewPane& PictureOnShowPane() override { return *m_preview; }
    PreviewPane& ComparedPicturePane() override { return *m_comparedPreview; }
    void RefreshStatus() override { ShowPictureStatus(); }
    bool BrowserShown() const override;
    void ShowBrowser(bool shown) override;
    void ComparedPictureChosen() override { DrawComparedPicture(); }
    void FocusPictureChooser() override;

    // The picture list's own view: the preview, the size fields and the status bar.
    void PicturesListed() override;
    void PictureShown() override;
    // The document's: the title, and the preview of a firmware just opened.
    void FirmwareOpened() override;
    void WordsChanged() override { SetTitle(m_document.Title()); }
    void SavedStateChanged() override;

    // Shows the picture on show in the preview and its size in the two fields.
    void DrawPreview();
    // While View, Show Compared Picture is on and a firmware is compared: that firmware's picture
    // of the ID on show beside the preview, or a line saying it has none.
    void DrawComparedPicture();
    void ShowPreviewSize(uint32_t width, uint32_t height);
    // The picture on show, its zoom and the changed pictures in the status bar.
    void ShowPictureStatus();
    // How many pictures are marked, and against what.
    wxString ChangesText() const;

    FirmwareDocument m_document;
    PictureList m_pictures{m_document};
    WindowSettings m_settings;
    // Whether a run over many files is going on, and what waits for its end.
    Runner m_runner{*this};
    PathQuestions m_pathQuestions = DesktopPathQuestions();
    std::unique_ptr<RecentFiles> m_recentFiles;
    // The picture handed to another program, while one is.
    std::unique_ptr<ExternalEditor> m_externalEditor;
    std::unique_ptr<CommandContext> m_context;

    wxPanel* m_panel = nullptr;
    wxBoxSizer* m_frameSizer = nullptr;
    wxBoxSizer* m_panelSizer = nullptr;
    wxBoxSizer* m_controlsSizer = nullptr;
    PictureChooser* m_imageCombo = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    PreviewPane* m_preview = nullptr;
    // The preview alone, or the preview and the compared picture side by side.
    wxSplitterWindow* m_previews = nullptr;
    PreviewPane* m_comparedPreview = nullptr;
    PictureBrowser* m_browser = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    StatusBar* m_statusBar = nullptr;
    // The browser's width before the user chose one.
    int m_firstBrowserWidth = 0;
};
