#pragma once

#include <cstdint>

#include <wx/frame.h>

#include "app/CommandContext.h"
#include "app/CommandTable.h"
#include "app/StateChange.h"

class PictureBrowser;
class PictureChooser;
class PreviewPane;
class StatusBar;
class wxBoxSizer;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

// The one window: the frame with its menus, made from the table of commands, the Image ID box and
// the two size fields above the preview, the picture browser beside it and the status bar below.
// It holds the context its commands work with, and lays out the views of its state: each part
// redraws itself, or is redrawn here, when the state says what changed.
class MainWindow : public wxFrame, private StateObserver {
public:
    MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size,
               const CommandTable& commands = WindowCommands());
    ~MainWindow() override;

    // Open once a path is known: what a firmware named on the command line gets at start.
    void OpenFirmware(const wxString& path);
    // Files dropped on the window, wherever they land.
    void DropFiles(const wxArrayString& paths);
    // Where the window asks for paths; the desktop's dialogs unless replaced.
    void SetPathQuestions(PathQuestions questions);
    // How the window shows the progress of runs over many files; a dialog unless replaced.
    void SetRunProgress(RunProgressFactory factory);

    // What the commands work with.
    CommandContext& Context();
    // What tests and benchmarks may look at.
    const FirmwareDocument& Document() const;
    const PictureList& Pictures() const;
    uint32_t CurrentId() const;
    PictureChooser* Chooser() const;
    PictureBrowser* Browser() const;
    // Not the frame's own status bar: the last row of the window.
    StatusBar* Status() const;
    PreviewPane* Preview() const;
    // The compared firmware's picture of the ID on show, beside the preview while shown.
    PreviewPane* ComparedPreview() const;
    // Above the two while both are shown: which firmware each comes from.
    wxStaticText* PreviewCaption() const;
    wxStaticText* ComparedCaption() const;
    wxTextCtrl* WidthField() const;
    wxTextCtrl* HeightField() const;

private:
    void BuildMenus();
    void BuildControls();
    void LetShrinkToTheControls();

    // The File and Help menus' commands, each running its row of the table.
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnLoadPng(wxCommandEvent& event);
    void OnLoadAllPngs(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // The commands beyond those, each running its row likewise.
    void OnCommand(wxCommandEvent& event);
    // The close button, Alt+F4 and Quit: the unsaved changes are asked about first.
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);
    // A choice in the Image ID box or the browser: that row is on show.
    void OnImageSelected(wxCommandEvent& event);
    void OnPreviewResized(wxSizeEvent& event);
    void OnBrowserResized(wxSplitterEvent& event);

    // The title, the preview and the compared picture, the browser's place.
    void StateChanged(StateChanges changes) override;
    // Shows picture `id`, the one on show, in the preview and its size in the two fields; plain
    // ground and "0" while nothing is on show.
    void DrawPreview(uint32_t id);
    // What the preview says in place of a picture, when it has something to say.
    wxString PreviewHint() const;
    // Tells a screen reader which picture the preview shows, with its mark.
    void NamePreview(uint32_t id);
    // While View, Show Compared Picture is on and a firmware is compared: that firmware's picture
    // of the ID on show beside the preview, or a line saying it has none, and above each the name
    // of the firmware it comes from.
    void DrawComparedPicture();
    // Each pane's caption, empty while the preview is alone, and what a screen reader reads
    // after the pane's name.
    void CaptionPanes(bool shown);
    // The browser shown or hidden, at its width, as the state says.
    void PlaceBrowser();

    const CommandTable m_commands;
    CommandContext m_context;

    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxPanel* m_panel = nullptr;
    wxBoxSizer* m_frameSizer = nullptr;
    wxBoxSizer* m_panelSizer = nullptr;
    wxBoxSizer* m_controlsSizer = nullptr;
    PictureChooser* m_imageCombo = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    PreviewPane* m_preview = nullptr;
    // The preview alone, or the preview and the compared picture side by side, each in a column
    // under its caption.
    wxSplitterWindow* m_previews = nullptr;
    wxPanel* m_previewColumn = nullptr;
    wxStaticText* m_previewCaption = nullptr;
    wxPanel* m_comparedColumn = nullptr;
    wxStaticText* m_comparedCaption = nullptr;
    PreviewPane* m_comparedPreview = nullptr;
    PictureBrowser* m_browser = nullptr;
    // The browser beside the previews.
    wxSplitterWindow* m_splitter = nullptr;
    StatusBar* m_statusBar = nullptr;
    // The browser's width before the user chose one.
    int m_firstBrowserWidth = 0;

    wxDECLARE_EVENT_TABLE();
};
