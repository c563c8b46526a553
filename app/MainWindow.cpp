// The window's construction and its event table.

#include "app/MainWindow.h"

#include <algorithm>
#include <iterator>

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ExternalEditor.h"
#include "app/FieldWidth.h"
#include "app/FileDropTarget.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PictureKeys.h"
#include "app/PreviewPane.h"
#include "app/ScreenReader.h"
#include "app/WindowIcon.h"

namespace {

const wxSize kSizeFieldSize(32, -1);
constexpr int kMargin = 8;
// Narrower than this, a pane would show nothing useful.
constexpr int kMinimumPaneWidth = 120;
// The widest text the size fields ever hold: the largest side.
constexpr const char* kWidestSide = "1024";

}  // namespace

MainWindow::MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    SetIcons(TesselIcons());
    BuildMenus();
    BuildControls();
    BuildStatusBar();
    LetShrinkToTheControls();
    BindCommandStates();
    RestoreViewChoices();
    RestoreConversionChoices();
    RestoreWindowPlace();
    m_preview->SetHint(texts::kEmptyWindowHint);
    // Told in this order: the controls show their choice before the preview draws it.
    m_pictures.AddView(*m_imageCombo);
    m_pictures.AddView(*m_browser);
    m_pictures.AddView(*this);
    Bind(EVT_NO_PICTURE_TYPED,
         [this](wxCommandEvent& event) { Report("No picture " + event.GetString()); });
}

MainWindow::~MainWindow() {
    // Its saves would come back to a window that is gone.
    m_externalEditor.reset();
    RememberWindowPlace();
}

void MainWindow::BuildMenus() {
    m_menuBar = new wxMenuBar(0);
    m_fileMenu = new wxMenu(0);
    m_fileMenu->Append(ID_SAVE, "&Save\tCtrl+S", "Save the open firmware as a binary file.");
    m_fileMenu->Append(ID_SAVE_AS, "Save &As\tCtrl+Shift+S",
                       "Save the open firmware as a different binary file.");
    m_fileMenu->Append(ID_OPEN, "&Open\tCtrl+O", "Open an already saved firmware.");
    m_recentMenu = new wxMenu(0);
    m_fileMenu->AppendSubMenu(m_recentMenu, "Open &Recent", "Open a firmware opened before.");
    m_fileMenu->Append(ID_COMPARE_WITH, "Compare &With...",
                       "Mark the pictures that differ from another firmware, opened read-only.");
    m_fileMenu->Append(ID_STOP_COMPARING, "Stop Compar&ing",
                       "Mark the pictures changed since the last open or save again.");
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(ID_LOAD_PNG, "&Load PNG\tCtrl+L", "Import a PNG file to the firmware.");
    // Its own mnemonic: with Load PNG's L, the key would only move between the two.
    m_fileMenu->Append(ID_LOAD_ALL_PNGS, "Load All &PNGs\tCtrl+Shift+L",
                       "Import a series of PNG files to the firmware.");
    m_fileMenu->Append(ID_LOAD_PNG_TO_FIT, "Load PNG to &Fit...",
                       "Import a PNG of any size, scaled to the picture on show as Edit, Fit Way "
                       "says.");
    m_fileMenu->Append(ID_LOAD_ALL_MADE_FOR, "Load All PNGs &Made for Another Firmware...",
                       "Import a folder of PNG files made for another firmware, each into the "
                       "picture its own picture went to.");
    m_fileMenu->Append(ID_EXPORT_PNG, "E&xport PNG...\tCtrl+E",
                       "Export the picture on show as a PNG file.");
    m_fileMenu->Append(ID_EXPORT_ALL_PNGS, "Export All P&NGs...\tCtrl+Shift+E",
                       "Export every picture to a folder as PNG files that Load All PNGs reads.");
    m_fileMenu->Append(ID_EXPORT_CHANGED_PNGS, "Export C&hanged PNGs...",
                       "Export the marked pictures to a folder: those changed since the last open "
                       "or save, or differing from the compared firmware.");
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(ID_QUIT, "&Quit\tAlt+F4", "Exit Tessel2.");

    // wxCommandProcessor writes the labels of Undo and Redo, naming the step each would take.
    m_editMenu = new wxMenu(0);
    m_editMenu->Append(wxID_UNDO, "&Undo\tCtrl+Z", "Take back the last change to the firmware.");
    m_editMenu->Append(wxID_REDO, "&Redo\tCtrl+Shift+Z", "Make the change taken back again.");
    m_editMenu->AppendSeparator();
    m_editMenu->Append(ID_REVERT_PICTURE, "Re&vert Picture",
                       "Put the picture on show back as it was when last opened or saved.");
    m_editMenu->Append(ID_EDIT_EXTERNALLY, "Edit in E&xternal Editor\tCtrl+Alt+E",
                       "Edit the picture on show in another program; each save there loads it "
                       "here.");
    BuildConversionMenus();
    m_document.History().SetEditMenu(m_editMenu);
    m_document.History().SetMenuStrings();

    m_viewMenu = new wxMenu(0);
    m_viewMenu->Append(ID_ZOOM_IN, "Zoom &In\tCtrl++", "Show the picture larger.");
    m_viewMenu->Append(ID_ZOOM_OUT, "Zoom &Out\tCtrl+-", "Show the picture smaller.");
    m_viewMenu->Append(ID_ACTUAL_SIZE, "&Actual Size\tCtrl+0",
                       "Show the picture at its stored size.");
    m_viewMenu->AppendCheckItem(ID_ZOOM_TO_FIT, "Zoom to &Fit",
                                "Scale every picture by whole steps to fill the preview.");
    m_viewMenu->AppendSeparator();
    m_viewMenu->AppendCheckItem(ID_CHECKERBOARD, "&Checkerboard Background",
                                "Show a checkerboard under transparent pixels.");
    m_viewMenu->AppendCheckItem(ID_SHOW_BROWSER, "&Picture Browser",
                                "Show every picture as a thumbnail beside the preview.");
    m_viewMenu->AppendCheckItem(ID_ALL_FORMATS, "All Picture For&mats",
                                "List, show and replace the RGB565 pictures too.");
    m_viewMenu->AppendCheckItem(
        ID_DIFFERING_ONLY, "&Differing Pictures Only",
        "List only the marked pictures: those changed, or differing from the compared firmware.");
    m_viewMenu->AppendCheckItem(
        ID_SHOW_COMPARED, "&Show Compared Picture",
        "Show the compared firmware's picture of the same ID beside the one on show.");

    m_helpMenu = new wxMenu(0);
    m_helpMenu->Append(ID_ABOUT, "&About", "Information about the program");

    m_menuBar->Append(m_fileMenu, "&File");
    m_menuBar->Append(m_editMenu, "&Edit");
    m_menuBar->Append(m_viewMenu, "&View");
    m_menuBar->Append(m_helpMenu, "&Help");
    SetMenuBar(m_menuBar);

    // Second keys for commands whose label can name only one. Quit keeps the key its label
    // names and takes the one every GTK program quits with.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'Q', ID_QUIT},
        {wxACCEL_CTRL, 'Y', wxID_REDO},
        {wxACCEL_CTRL, '=', ID_ZOOM_IN},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT},
        {wxACCEL_NORMAL, WXK_NUMPAD_ADD, ID_ZOOM_IN},
        {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));

    m_fileHistory = std::make_unique<wxFileHistory>();
    m_fileHistory->UseMenu(m_recentMenu);
    m_fileHistory->Load(*wxConfigBase::Get());
    ShowRecentFiles();
}

void MainWindow::BuildControls() {
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    m_frameSizer = new wxBoxSizer(wxVERTICAL);
    m_panelSizer = new wxBoxSizer(wxVERTICAL);
    m_controlsSizer = new wxBoxSizer(wxHORIZONTAL);

    m_imageCombo = new PictureChooser(m_panel, ID_IMAGE_CHOICE, m_pictures, m_document);
    m_widthText = new wxTextCtrl(m_panel, ID_WIDTH, "0", wxDefaultPosition, kSizeFieldSize,
                                 wxTE_READONLY, wxDefaultValidator, "text");
    m_widthText->Enable(false);
    m_heightText = new wxTextCtrl(m_panel, ID_HEIGHT, "0", wxDefaultPosition, kSizeFieldSize,
                                  wxTE_READONLY, wxDefaultValidator, "text");
    m_heightText->Enable(false);
    WidenToFit(m_widthText, kWidestSide);
    WidenToFit(m_heightText, kWidestSide);

    const auto label = [this](const char* text) {
        return new wxStaticText(m_panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                "staticText");
    };
    wxStaticText* idLabel = label("Image ID:");
    wxStaticText* widthLabel = label("Width:");
    wxStaticText* heightLabel = label("Height:");
    m_controlsSizer->Add(idLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kMargin);
    m_controlsSizer->Add(m_imageCombo, 0, wxTOP | wxBOTTOM | wxRIGHT, kMargin);
    m_controlsSizer->Add(widthLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_controlsSizer->Add(m_widthText, 0, wxTOP | wxBOTTOM | wxRIGHT, kMargin);
    m_controlsSizer->Add(heightLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_controlsSizer->Add(m_heightText, 0, wxTOP | wxBOTTOM | wxRIGHT, kMargin);

    // The browser keeps its width as the window grows; the user can drag it wider or narrower.
    m_splitter = new wxSplitterWindow(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSP_LIVE_UPDATE | wxSP_NOBORDER);
    m_splitter->SetSashGravity(0.0);
    m_splitter->SetMinimumPaneSize(kMinimumPaneWidth);
    // Created in the order Tab moves in: the Image ID box, the browser, the preview.
    m_browser = new PictureBrowser(m_splitter, ID_BROWSER, m_pictures, m_document);
    // The compared picture shares the preview's half, each side taking half of any growth; it
    // follows the keyboard's choices but never takes the keyboard itself.
    m_previews = new wxSplitterWindow(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSP_LIVE_UPDATE | wxSP_NOBORDER);
    m_previews->SetSashGravity(0.5);
    m_previews->SetMinimumPaneSize(kMinimumPaneWidth);
    m_preview = new PreviewPane(m_previews, ID_ZOOM_IN, ID_ZOOM_OUT);
    m_preview->Bind(wxEVT_SIZE, &MainWindow::OnPreviewResized, this);
    m_comparedPreview = new PreviewPane(m_previews, ID_ZOOM_IN, ID_ZOOM_OUT);
    m_comparedPreview->SetCanFocus(false);
    m_comparedPreview->Hide();
    m_previews->Initialize(m_preview);
    m_previews->SetMinSize(m_preview->GetMinSize());
    m_browserWidth = m_browser->GetSize().GetWidth();
    m_splitter->SplitVertically(m_browser, m_previews, m_browserWidth);
    // Room for the browser at its first width beside the preview at its smallest, which is what
    // the window opens at and cannot be made smaller than.
    m_splitter->SetMinSize(
        wxSize(m_browserWidth + m_splitter->GetSashSize() + m_preview->GetMinSize().GetWidth(),
               m_preview->GetMinSize().GetHeight()));
    // GTK offers a drop to the innermost widget that takes one, so the panes take their own.
    SetDropTarget(new FileDropTarget(*this));
    m_preview->SetDropTarget(new FileDropTarget(*this));
    m_comparedPreview->SetDropTarget(new FileDropTarget(*this));
    m_browser->SetDropTarget(new FileDropTarget(*this));

    m_panelSizer->Add(m_controlsSizer, 0, 0, 0);
    m_panelSizer->Add(m_splitter, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    m_panel->SetSizer(m_panelSizer, true);
    m_panelSizer->SetSizeHints(m_panel);

    PresentToScreenReader(*m_imageCombo, ScreenReaderRole::kComboBox, "Image ID");
    LabelForScreenReader(*idLabel, *m_imageCombo);
    LabelForScreenReader(*widthLabel, *m_widthText);
    LabelForScreenReader(*heightLabel, *m_heightText);
    PresentToScreenReader(*m_browser, ScreenReaderRole::kList, "Picture browser");
    PresentToScreenReader(*m_preview, ScreenReaderRole::kImage, "No picture");
    PresentToScreenReader(*m_comparedPreview, ScreenReaderRole::kImage, "No compared picture");

    m_frameSizer->Add(m_panel, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    SetSizer(m_frameSizer);
    m_frameSizer->SetSizeHints(this);
}

void MainWindow::LetShrinkToTheControls() {
    // Opened at the size that shows the preview whole at 640 x 400, the window can then be made
    // as small as its controls need: the row of the Image ID box and the size fields, and the
    // browser and the preview at their narrowest.
    const wxSize opening = m_frameSizer->GetMinSize();
    const wxSize pane(kMinimumPaneWidth, kMinimumPaneWidth);
    m_preview->SetMinSize(pane);
    m_comparedPreview->SetMinSize(pane);
    m_previews->SetMinSize(pane);
    const wxSize panes(2 * pane.GetWidth() + m_splitter->GetSashSize(), pane.GetHeight());
    m_splitter->SetMinSize(panes);
    const wxSize row = m_controlsSizer->GetMinSize();
    const wxSize least(std::max(row.GetWidth(), panes.GetWidth() + 2 * kMargin),
                       row.GetHeight() + panes.GetHeight() + kMargin);
    m_panel->SetMinSize(least);
    SetMinClientSize(least);
    // Asked for again: a window shown at a size asked for before its parts' smallest sizes
    // changed opens at the smallest.
    SetClientSize(least);
    SetClientSize(opening);
}

// The macro closing the table takes no semicolon, which confuses the formatter about whatever
// follows it, so the table stands last and unformatted to the end of the file.
// clang-format off
wxBEGIN_EVENT_TABLE(MainWindow, wxFrame)
    EVT_MENU(ID_SAVE, MainWindow::OnSave)
    EVT_MENU(ID_SAVE_AS, MainWindow::OnSaveAs)
    EVT_MENU(ID_OPEN, MainWindow::OnOpen)
    EVT_MENU(ID_LOAD_PNG, MainWindow::OnLoadPng)
    EVT_MENU(ID_LOAD_ALL_PNGS, MainWindow::OnLoadAllPngs)
    EVT_MENU(ID_LOAD_PNG_TO_FIT, MainWindow::OnLoadPngToFit)
    EVT_MENU(ID_LOAD_ALL_MADE_FOR, MainWindow::OnLoadAllPngsMadeFor)
    EVT_MENU(ID_QUIT, MainWindow::OnQuit)
    EVT_MENU(ID_ABOUT, MainWindow::OnAbout)
    EVT_CLOSE(MainWindow::OnClose)
    EVT_PAINT(MainWindow::OnPaint)
    EVT_COMBOBOX(ID_IMAGE_CHOICE, MainWindow::OnImageSelected)
    EVT_MENU(ID_EXPORT_PNG, MainWindow::OnExportPng)
    EVT_MENU(ID_EXPORT_ALL_PNGS, MainWindow::OnExportAllPngs)
    EVT_MENU(ID_EXPORT_CHANGED_PNGS, MainWindow::OnExportChangedPngs)
    EVT_MENU(ID_ZOOM_IN, MainWindow::OnZoomIn)
    EVT_MENU(ID_ZOOM_OUT, MainWindow::OnZoomOut)
    EVT_MENU(ID_ACTUAL_SIZE, MainWindow::OnActualSize)
    EVT_MENU(ID_ZOOM_TO_FIT, MainWindow::OnZoomToFit)
    EVT_MENU(ID_CHECKERBOARD, MainWindow::OnCheckerboard)
    EVT_MENU(ID_SHOW_BROWSER, MainWindow::OnShowBrowser)
    EVT_MENU(ID_ALL_FORMATS, MainWindow::OnAllFormats)
    EVT_MENU(ID_COMPARE_WITH, MainWindow::OnCompareWith)
    EVT_MENU(ID_STOP_COMPARING, MainWindow::OnStopComparing)
    EVT_MENU(ID_DIFFERING_ONLY, MainWindow::OnDifferingOnly)
    EVT_MENU(ID_SHOW_COMPARED, MainWindow::OnShowCompared)
    EVT_LISTBOX(ID_BROWSER, MainWindow::OnBrowserSelected)
    EVT_MENU(wxID_UNDO, MainWindow::OnUndo)
    EVT_MENU(wxID_REDO, MainWindow::OnRedo)
    EVT_MENU(ID_REVERT_PICTURE, MainWindow::OnRevertPicture)
    EVT_MENU(ID_EDIT_EXTERNALLY, MainWindow::OnEditExternally)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, MainWindow::OnOpenRecent)
wxEND_EVENT_TABLE()
