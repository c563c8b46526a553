#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>

#include "app/FirmwareDocument.h"
#include "app/PathQuestions.h"
#include "app/PictureList.h"
#include "app/RunProgress.h"
#include "app/Runner.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "pixels/PictureFormat.h"
#include "png/PictureFolder.h"

class ExternalEditor;
class PictureBrowser;
class PictureChooser;
class PreviewPane;
class StatusBar;
class wxFileHistory;
class wxBoxSizer;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSplitterWindow;
class wxTextCtrl;

// Command and control identifiers: plain integers, not the toolkit's stock identifiers.
enum {
    ID_SAVE = 0,
    ID_SAVE_AS = 1,
    ID_OPEN = 2,
    ID_LOAD_PNG = 3,
    ID_LOAD_ALL_PNGS = 4,
    ID_QUIT = 5,
    ID_ABOUT = 6,
    ID_IMAGE_CHOICE = 7,
    ID_WIDTH = 8,
    ID_HEIGHT = 9,
    ID_EXPORT_PNG = 10,
    ID_EXPORT_ALL_PNGS = 11,
    ID_ZOOM_IN = 12,
    ID_ZOOM_OUT = 13,
    ID_ACTUAL_SIZE = 14,
    ID_REVERT_PICTURE = 15,
    ID_ZOOM_TO_FIT = 16,
    ID_CHECKERBOARD = 17,
    ID_SHOW_BROWSER = 18,
    ID_BROWSER = 19,
    ID_ALL_FORMATS = 20,
    ID_NO_RECENT_FILES = 21,
    ID_COMPARE_WITH = 22,
    ID_STOP_COMPARING = 23,
    ID_DIFFERING_ONLY = 24,
    ID_EXPORT_CHANGED_PNGS = 25,
    ID_LOAD_PNG_TO_FIT = 26,
    ID_LOAD_ALL_MADE_FOR = 27,
    ID_SHOW_COMPARED = 28,
    ID_EDIT_EXTERNALLY = 30,
    // The colour conversion modes and the fit ways, each a radio item, in the core's order.
    ID_DITHER_FIRST = 40,
    ID_FIT_WAY_FIRST = 50,
};

// The one window: its menus, its event table, and the wiring between its parts, the open
// document, the picture list and its views (the picture chooser, the browser, the preview pane and
// the status bar). Each command arrives through the event table; its handler reads the parts,
// calls the core and turns the result into a dialog, a title and a redraw. Whether a command is
// enabled, and whether a check item is checked, is derived from the parts' state when asked.
class MainWindow : public wxFrame, private PictureListView {
public:
    MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MainWindow() override;

    // Open once a path is known: what a firmware named on the command line gets at start.
    void OpenFirmware(const wxString& path);
    // Files dropped on the window: PNG files (known by their signature) are loaded into the
    // firmware, one into the picture on show, several as a run; one other file is opened.
    void DropFiles(const wxArrayString& paths);
    // Where the window asks for paths; the desktop's dialogs unless replaced.
    void SetPathQuestions(PathQuestions questions) { m_pathQuestions = std::move(questions); }
    // How the window shows the progress of runs over many files; a dialog unless replaced.
    void SetRunProgress(RunProgressFactory factory) { m_runProgress = std::move(factory); }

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
    void BuildMenus();
    void BuildControls();
    void BuildStatusBar();
    void LetShrinkToTheControls();
    void BindCommandStates();
    void RestoreViewChoices();
    // The window's size and place, and the browser's width, as the user left them.
    void RestoreWindowPlace();
    void RememberWindowPlace();
    bool BrowserShown() const;

    // The handlers of the event table, each in the file of its command.
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnLoadPng(wxCommandEvent& event);
    void OnLoadAllPngs(wxCommandEvent& event);
    void OnLoadPngToFit(wxCommandEvent& event);
    void OnLoadAllPngsMadeFor(wxCommandEvent& event);
    void OnDitherMode(wxCommandEvent& event);
    void OnFitWay(wxCommandEvent& event);
    // The Edit menu's choices of colour conversion and fit way, remembered between runs.
    void BuildConversionMenus();
    void RestoreConversionChoices();
    void OnPaint(wxPaintEvent& event);
    void OnImageSelected(wxCommandEvent& event);
    void OnExportPng(wxCommandEvent& event);
    void OnExportAllPngs(wxCommandEvent& event);
    void OnExportChangedPngs(wxCommandEvent& event);
    // Writes pictures `ids` into a folder the user chooses (asked with `question`, starting
    // where the one last chosen under `folderKey` was), showing progress titled `title`.
    void ExportPicturesToFolder(const std::vector<uint32_t>& ids, const wxString& question,
                                const char* folderKey, const wxString& title);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnActualSize(wxCommandEvent& event);
    void OnZoomToFit(wxCommandEvent& event);
    void OnCheckerboard(wxCommandEvent& event);
    void OnShowBrowser(wxCommandEvent& event);
    void OnBrowserSelected(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnRevertPicture(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnPreviewResized(wxSizeEvent& event);
    void OnAllFormats(wxCommandEvent& event);
    void OnCompareWith(wxCommandEvent& event);
    void OnStopComparing(wxCommandEvent& event);
    void OnDifferingOnly(wxCommandEvent& event);
    void OnShowCompared(wxCommandEvent& event);
    void OnEditExternally(wxCommandEvent& event);

    // Before another firmware replaces the held one: asks about unsaved changes and saves them
    // if the user wants; false when the user cancelled or the save failed.
    bool ReadyToOpenAnother();
    // The recent files' menu says so when it has none, rather than opening empty.
    void ShowRecentFiles();
    void AddRecentFile(const wxString& path);
    // False, after showing `refusal`, when no firmware is held.
    bool FirmwareHeld(const char* refusal) const;

    // After an import into a picture that keeps no alpha from a PNG that had some.
    void ReportAlphaIgnored(const tessel::Imported& imported, const wxString& path, uint32_t id);
    // Load PNG once the file is known: into the picture on show, then the unsaved mark; with
    // `fit`, a PNG of another size is scaled that way.
    void LoadPngIntoPictureOnShow(const wxString& path,
                                  std::optional<tessel::FitWay> fit = std::nullopt);
    // After the external editor saved its file: into the picture it was exported from, which
    // need not be the one on show now, as Load PNG loads one.
    void LoadExternalEdit();
    // Load All PNGs once the files are known: each into the picture its name addresses, names
    // without an ID passed over, stopping at the first file refused.
    void LoadPngRun(const std::vector<tessel::PicturePng>& files);
    // Load PNG's question, once a firmware is held; empty when cancelled.
    wxString AskForPngToLoad();
    // Load All PNGs' folder question, once a firmware is held: the folder's pic<ID>.png files in
    // name order; none when cancelled, or when the folder holds none or cannot be listed, which
    // is said.
    std::vector<tessel::PicturePng> AskForPngFolder();
    // A run of Load All PNGs over `files` with its progress, nothing else running meanwhile.
    tessel::FilesRun ImportPngRun(const std::vector<tessel::PicturePng>& files,
                                  tessel::RefusedFiles refused, PictureEdit& edit);
    // After a run stopped at a file it could not use: whether to go on past such files.
    bool AskToSkipRefusedFiles(const tessel::Error& refusal, const wxString& detail);
    // The rest of a run, `files`, passing over every file it cannot use; `skipped` are those
    // passed over already, and `edit` holds the `loadedBefore` pictures loaded before. The whole
    // run is then one step of the history. Says what was skipped.
    // The step is named `command` with the count of pictures loaded. A file of a theme made for
    // another firmware, `madeFor`, may have been passed over for having no place.
    void LoadPngRunPastRefusals(const std::vector<tessel::PicturePng>& files,
                                std::vector<tessel::FileOutcome> skipped, PictureEdit edit,
                                size_t loadedBefore, const wxString& command,
                                const wxString& madeFor = wxString());
    // After the pictures changed (a load, an undo, a save): the title with or without the
    // unsaved mark, the picture on show and the marks of changed pictures drawn again, and the
    // status bar.
    void ShowDocumentState();
    // The picture on show, its zoom and the changed pictures in the status bar.
    void ShowPictureStatus();
    // How many pictures are marked, and against what.
    wxString ChangesText() const;
    // What a command did, in the status bar until the next one.
    void Report(const wxString& what);
    // Sets a View check item and remembers it for the next start.
    void RememberViewChoice(const char* key, int command, bool on);

    // The picture list's own view: the preview, the size fields and the status bar.
    void PicturesListed() override;
    void PictureShown() override;
    // Shows the picture on show in the preview and its size in the two fields.
    void DrawPreview();
    // While View, Show Compared Picture is on and a firmware is compared: that firmware's picture
    // of the ID on show beside the preview, or a line saying it has none.
    void DrawComparedPicture();
    void ShowPreviewSize(uint32_t width, uint32_t height);
    // The folder a folder question starts in: the one last chosen under `key`, else the
    // firmware's.
    wxString StartingFolder(const char* key) const;

    // Saves to the document's path; false after a failure it has shown, with the file on disk
    // untouched. A file marked read-only is not replaced: Save As is offered instead.
    bool SaveFirmware();
    // Asks where to save, and saves there; false when cancelled or failed.
    bool SaveFirmwareAs();
    // Says the document's file is read-only and offers Save As; false unless a copy was saved.
    bool OfferToSaveAs();
    // Asks whether to save the unsaved changes first: wxID_YES, wxID_NO or another answer for
    // cancel. The No button says `withoutSaving`: what going on without saving does.
    int AskToSaveChanges(const wxString& caption, const wxString& withoutSaving);

    FirmwareDocument m_document;
    PictureList m_pictures{m_document};
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_recentMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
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
    bool m_showCompared = false;
    PictureBrowser* m_browser = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    StatusBar* m_statusBar = nullptr;
    // The browser's width while it is hidden, for when it is shown again.
    int m_browserWidth = 0;
    std::unique_ptr<wxFileHistory> m_fileHistory;
    // How the load commands narrow colours, and how Load PNG to Fit scales.
    tessel::DitherMode m_dither = tessel::DitherMode::kClassic;
    tessel::FitWay m_fitWay = tessel::FitWay::kContain;
    // Whether a run over many files is going on, and what waits for its end.
    Runner m_runner;
    // The picture handed to another program, while one is; its saves come back as edits.
    std::unique_ptr<ExternalEditor> m_externalEditor;
    PathQuestions m_pathQuestions = DesktopPathQuestions();
    RunProgressFactory m_runProgress = DesktopRunProgress();

    wxDECLARE_EVENT_TABLE();
};
