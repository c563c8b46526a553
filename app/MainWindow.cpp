// The window's construction: its parts, its menus made from the table of commands, and what
// each part is told of.

#include "app/MainWindow.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "app/CommandWiring.h"
#include "app/ExternalEditor.h"
#include "app/FieldWidth.h"
#include "app/FileCommands.h"
#include "app/FileDropTarget.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PictureKeys.h"
#include "app/PreviewPane.h"
#include "app/RecentFiles.h"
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

MainWindow::MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size,
                       const CommandTable& commands)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    SetIcons(TesselIcons());
    BuildMenus(commands);
    BuildControls();
    BuildStatusBar();
    LetShrinkToTheControls();
    WireCommands(*this, commands, *m_context);
    RestoreViewChoices();
    RestoreWindowPlace();
    m_preview->SetHint(_(texts::kEmptyWindowHint));
    // Told in this order: the window resets the preview for a firmware just opened before the
    // list draws it, the browser forgets its thumbnails before the list redraws them, and the
    // controls show their choice before the preview draws it.
    m_document.AddObserver(static_cast<DocumentObserver&>(*this));
    m_document.AddObserver(*m_browser);
    m_document.AddObserver(m_pictures);
    m_pictures.AddView(*m_imageCombo);
    m_pictures.AddView(*m_browser);
    m_pictures.AddView(static_cast<PictureListView&>(*this));
    Bind(EVT_NO_PICTURE_TYPED, [this](wxCommandEvent& event) {
        Report(wxString::Format(_("No picture %s"), event.GetString()));
    });
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_PAINT, &MainWindow::OnPaint, this);
    Bind(wxEVT_COMBOBOX, &MainWindow::OnPictureChosen, this, ID_IMAGE_CHOICE);
    Bind(wxEVT_LISTBOX, &MainWindow::OnPictureChosen, this, ID_BROWSER);
}

MainWindow::~MainWindow() {
    // Its saves would come back to a window that is gone.
    m_externalEditor.reset();
    RememberWindowPlace();
    m_document.RemoveObserver(*m_browser);
}

void MainWindow::BuildMenus(const CommandTable& commands) {
    const WindowMenus menus = BuildMenuBar(commands);
    SetMenuBar(menus.bar);
    if (menus.edit != nullptr) {
        m_document.ShowHistoryIn(*menus.edit);
    }
    m_recentFiles = std::make_unique<RecentFiles>(
        menus.recent != nullptr ? *menus.recent : *new wxMenu(0L), m_settings, ID_NO_RECENT_FILES);
    m_context = std::make_unique<CommandContext>(
        CommandContext{m_document, m_pictures, m_pathQuestions, *m_recentFiles, m_settings,
                       m_runner, static_cast<WindowView&>(*this), m_externalEditor});
}

void MainWindow::OpenFirmware(const wxString& path) {
    ::OpenFirmware(*m_context, path);
}

void MainWindow::DropFiles(const wxArrayString& paths) {
    ::DropFiles(*m_context, paths);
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

    const auto label = [this](const wxString& text) {
        return new wxStaticText(m_panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                "staticText");
    };
    wxStaticText* idLabel = label(_("Image ID:"));
    wxStaticText* widthLabel = label(_("Width:"));
    wxStaticText* heightLabel = label(_("Height:"));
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
    m_firstBrowserWidth = m_browser->GetSize().GetWidth();
    m_splitter->SplitVertically(m_browser, m_previews, m_firstBrowserWidth);
    // Room for the browser at its first width beside the preview at its smallest, which is what
    // the window opens at and cannot be made smaller than.
    m_splitter->SetMinSize(
        wxSize(m_firstBrowserWidth + m_splitter->GetSashSize() + m_preview->GetMinSize().GetWidth(),
               m_preview->GetMinSize().GetHeight()));
    // GTK offers a drop to the innermost widget that takes one, so the panes take their own.
    const auto drop = [this](const wxArrayString& paths) { DropFiles(paths); };
    SetDropTarget(new FileDropTarget(*this, drop));
    m_preview->SetDropTarget(new FileDropTarget(*this, drop));
    m_comparedPreview->SetDropTarget(new FileDropTarget(*this, drop));
    m_browser->SetDropTarget(new FileDropTarget(*this, drop));

    m_panelSizer->Add(m_controlsSizer, 0, 0, 0);
    m_panelSizer->Add(m_splitter, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    m_panel->SetSizer(m_panelSizer, true);
    m_panelSizer->SetSizeHints(m_panel);

    PresentToScreenReader(*m_imageCombo, ScreenReaderRole::kComboBox, _("Image ID"));
    LabelForScreenReader(*idLabel, *m_imageCombo);
    // Alt+I, as the menus' titles leave free in every language the window speaks.
    GiveMnemonic(*idLabel, *m_imageCombo, 'I');
    LabelForScreenReader(*widthLabel, *m_widthText);
    LabelForScreenReader(*heightLabel, *m_heightText);
    PresentToScreenReader(*m_browser, ScreenReaderRole::kList, _("Picture browser"));
    PresentToScreenReader(*m_preview, ScreenReaderRole::kImage, _("No picture"));
    PresentToScreenReader(*m_comparedPreview, ScreenReaderRole::kImage, _("No compared picture"));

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

void MainWindow::RestoreViewChoices() {
    m_pictures.ChooseFormats(m_settings.Formats());
    for (PreviewPane* pane : {m_preview, m_comparedPreview}) {
        pane->SetCheckerboard(m_settings.Checkerboard());
        pane->SetZoomToFit(m_settings.ZoomToFit());
    }
    if (!m_settings.BrowserShown()) {
        m_splitter->Unsplit(m_browser);
    }
}

int MainWindow::RememberedBrowserWidth() const {
    return std::max(m_splitter->GetMinimumPaneSize(), m_settings.BrowserWidth(m_firstBrowserWidth));
}

bool MainWindow::BrowserShown() const {
    return m_splitter->IsSplit();
}

void MainWindow::ShowBrowser(bool shown) {
    if (shown == BrowserShown()) {
        return;
    }
    if (shown) {
        m_splitter->SplitVertically(m_browser, m_previews, RememberedBrowserWidth());
    } else {
        m_settings.SetBrowserWidth(m_splitter->GetSashPosition());
        m_splitter->Unsplit(m_browser);
    }
}

void MainWindow::FocusPictureChooser() {
    m_imageCombo->SetFocus();
}

void MainWindow::FirmwareOpened() {
    m_preview->StartAtActualSize();
    m_preview->SetHint(wxString());
    SetTitle(m_document.Title());
}

void MainWindow::SavedStateChanged() {
    // The title names the file the firmware was last opened from or saved to: Save As names the
    // new one once the save there has succeeded.
    SetTitle(m_document.Title());
}

void MainWindow::OnClose(wxCloseEvent& event) {
    if (ReadyToClose(*m_context, event.CanVeto())) {
        Destroy();
    } else {
        event.Veto();
    }
}

void MainWindow::OnPreviewResized(wxSizeEvent& event) {
    // A fitted picture follows the pane's size.
    if (m_preview->ZoomsToFit()) {
        m_preview->Refresh();
        ShowPictureStatus();
    }
    event.Skip();
}
