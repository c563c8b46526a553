#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "FirmwareImage.h"
#include "PathQuestions.h"

class wxBoxSizer;
class wxComboBox;
class wxDC;
class wxMenu;
class wxMenuBar;
class wxPanel;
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
};

// The preview's ground, red, green and blue alike: the panel's colour, and what shows through
// wherever a picture is transparent or absent.
inline constexpr unsigned char kPreviewGreyLevel = 128;

// The one window: it holds the open firmware, lists its ARGB4444 pictures by ID, shows the
// chosen one, and carries every file command.
class MainWindow : public wxFrame {
public:
    MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MainWindow() override;

    // Menu commands and the handlers of the event table.
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnLoadPng(wxCommandEvent& event);
    void OnLoadAllPngs(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnImageSelected(wxCommandEvent& event);
    void OnExportPng(wxCommandEvent& event);
    void OnExportAllPngs(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnActualSize(wxCommandEvent& event);

    // Open once a path is known: what File, Open does after its question, and what a firmware
    // named on the command line gets at start.
    void OpenFirmware(const wxString& path);
    // Before another firmware replaces the held one: asks about unsaved changes and saves them
    // if the user wants; false when the user cancelled or the save failed.
    bool ReadyToOpenAnother();
    // Files dropped on the window: PNG files (known by their signature) are loaded into the
    // firmware, one into the picture on show, several as a run; one other file is opened.
    void DropFiles(const wxArrayString& paths);
    // Replaces picture `id` from the PNG file at `path`; false after a failure it has shown.
    bool ImportPng(const wxString& path, uint32_t id);
    // Load PNG once the file is known: into the picture on show, then the unsaved mark.
    void LoadPngIntoPictureOnShow(const wxString& path);
    // Load All PNGs once the files are known: each into the picture its name addresses, names
    // without an ID passed over, stopping at the first file refused.
    void LoadPngRun(const std::vector<wxString>& paths);
    // After a load command changed pictures: the unsaved mark in the title, and the picture on
    // show drawn again.
    void MarkModified();
    // Clears the preview, writes the size fields and shows picture `id` centred.
    void DrawPreview(uint32_t id);

    // "path - Tessel v2.0", with the unsaved mark after the path when `modified`.
    wxString TitleFor(bool modified) const;
    // Saves to m_path; false after a failure it has shown, with the file on disk untouched.
    bool SaveFirmware();
    // Asks whether to save the unsaved changes first: wxID_YES, wxID_NO or another answer for
    // cancel.
    int AskToSaveChanges(const wxString& caption);

    // What the preview panel shows, painted into an image of the panel's client size.
    wxImage RenderPreview() const;

    std::unique_ptr<tessel::FirmwareImage> m_firmware;
    wxString m_path;
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxPanel* m_panel = nullptr;
    wxBoxSizer* m_frameSizer = nullptr;
    wxBoxSizer* m_panelSizer = nullptr;
    wxBoxSizer* m_controlsSizer = nullptr;
    wxComboBox* m_imageCombo = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    wxPanel* m_preview = nullptr;
    bool m_modified = false;
    uint32_t m_currentId = 0;
    // How many screen pixels show one picture pixel across; 1 after every open.
    int m_zoom = 1;

    // The picture on show, kept so that the preview panel can paint it whenever GTK asks;
    // invalid while the panel shows plain grey.
    wxBitmap m_previewBitmap;
    PathQuestions m_pathQuestions = DesktopPathQuestions();

private:
    void BuildMenus();
    void BuildControls();
    void ListPictures();
    void EnableFirmwareCommands();
    // False, after showing `refusal`, when no firmware is held.
    bool FirmwareHeld(const char* refusal) const;
    void SetZoom(int zoom);
    void ShowPreviewSize(uint32_t width, uint32_t height);
    void OnPaintPreview(wxPaintEvent& event);
    void PaintPreview(wxDC& dc) const;

    wxDECLARE_EVENT_TABLE();
};
