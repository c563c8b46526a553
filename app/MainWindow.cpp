// The window: its parts and how they are laid out, its menus made from the table of commands, its
// event table, and what it redraws when its state changes.

#include "app/MainWindow.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "app/CommandWiring.h"
#include "app/EditFolder.h"
#include "app/ExternalEditor.h"
#include "app/FieldWidth.h"
#include "app/FileCommands.h"
#include "app/FileDropTarget.h"
#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "app/PictureChooser.h"
#include "app/PictureKeys.h"
#include "app/PreviewPane.h"
#include "app/ScreenReader.h"
#include "app/Settings.h"
#include "app/StatusBar.h"
#include "app/WindowIcon.h"
#include "app/WindowSettings.h"

namespace {

const wxSize kSizeFieldSize(32, -1);
constexpr int kMargin = 8;
// Narrower than this, a pane would show nothing useful.
constexpr int kMinimumPaneWidth = 120;
// The widest text the size fields ever hold: the largest side.
constexpr const char* kWidestSide = "1024";

// A pane's column: its caption above it, shown only beside another pane.
wxPanel* CaptionedColumn(wxWindow* parent, wxStaticText*& caption) {
    auto* column = new wxPanel(parent, wxID_ANY);
    caption = new wxStaticText(column, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    caption->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(caption, 0, wxEXPAND | wxLEFT | wxBOTTOM, kMargin / 2);
    column->SetSizer(sizer);
    return column;
}

void PlaceUnderCaption(wxPanel* column, wxWindow* pane) {
    column->GetSizer()->Add(pane, 1, wxEXPAND);
}

// The names of two firmware files as their panes are captioned: the files' names, or their
// whole paths where the names alone would not tell them apart.
std::pair<wxString, wxString> PaneCaptions(const wxString& shown, const wxString& compared) {
    const wxString shownName = wxFileName(shown).GetFullName();
    const wxString comparedName = wxFileName(compared).GetFullName();
    if (shownName == comparedName) {
        return {shown, compared};
    }
    return {shownName, comparedName};
}

}  // namespace

MainWindow::MainWindow(const wxString& title, const wxPoint& pos, const wxSize& size,
                       const CommandTable& commands)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_commands(commands),
      m_context(DesktopPathQuestions(), DesktopMessageBoxes(this)) {
    m_context.guard.SetCloseWindow([this] { Close(false); });
    // Edits of an earlier run whose programs have ended since.
    RemoveEditFoldersLeftBehind();
    LoadWindowSettings(m_context.state);
    SetIcons(TesselIcons());
    BuildMenus();
    BuildControls();
    LetShrinkToTheControls();
    // Told again whenever the pane is resized; a pane laid out at the size it was made with is
    // not.
    m_context.state.SetPreviewArea(m_preview->GetClientSize());
    WireCommands(*this, m_commands, m_context);
    WindowState& state = m_context.state;
    for (StateObserver* view : std::initializer_list<StateObserver*>{
             m_imageCombo, m_browser, m_preview, m_comparedPreview, m_statusBar, this}) {
        state.AddObserver(*view);
    }
    KeepWindowPlace(*this);
    Bind(EVT_NO_PICTURE_TYPED, [this](wxCommandEvent& event) {
        m_context.state.Report(wxString::Format(_("No picture %s"), event.GetString()),
                               WindowState::ReportSpan::kUntilNextChoice);
    });
    Bind(wxEVT_LISTBOX, &MainWindow::OnImageSelected, this, ID_BROWSER);
}

MainWindow::~MainWindow() {
    // Its saves would come back to a window that is gone.
    m_context.externalEditor.reset();
    // The width the user left the browser at, as wxSplitterWindow has it now.
    if (m_splitter->IsSplit()) {
        WindowChoices choices = m_context.state.Choices();
        choices.browserWidth = m_splitter->GetSashPosition();
        m_context.state.Choose(choices);
    }
    SaveWindowSettings(m_context.state);
}

void MainWindow::OpenFirmware(const wxString& path) {
    ::OpenFirmware(m_context, path);
}

void MainWindow::DropFiles(const wxArrayString& paths) {
    ::DropFiles(m_context, paths);
}

void MainWindow::SetPathQuestions(PathQuestions questions) {
    m_context.questions = std::move(questions);
}

void MainWindow::SetRunProgress(RunProgressFactory factory) {
    m_context.guard.SetRunProgress(std::move(factory));
}

CommandContext& MainWindow::Context() {
    return m_context;
}

const FirmwareDocument& MainWindow::Document() const {
    return m_context.state.Document();
}

const PictureList& MainWindow::Pictures() const {
    return m_context.state.Pictures();
}

uint32_t MainWindow::CurrentId() const {
    return Pictures().IdOnShow();
}

PictureChooser* MainWindow::Chooser() const {
    return m_imageCombo;
}

StatusBar* MainWindow::Status() const {
    return m_statusBar;
}

PictureBrowser* MainWindow::Browser() const {
    return m_browser;
}

PreviewPane* MainWindow::Preview() const {
    return m_preview;
}

PreviewPane* MainWindow::ComparedPreview() const {
    return m_comparedPreview;
}

wxStaticText* MainWindow::PreviewCaption() const {
    return m_previewCaption;
}

wxStaticText* MainWindow::ComparedCaption() const {
    return m_comparedCaption;
}

wxTextCtrl* MainWindow::WidthField() const {
    return m_widthText;
}

wxTextCtrl* MainWindow::HeightField() const {
    return m_heightText;
}

void MainWindow::BuildMenus() {
    const WindowMenus menus = BuildMenuBar(m_commands);
    m_menuBar = menus.bar;
    SetMenuBar(m_menuBar);
    // The menus that hold the commands of the File and Help menus, wherever the table puts them.
    m_menuBar->FindItem(ID_SAVE, &m_fileMenu);
    m_menuBar->FindItem(ID_ABOUT, &m_helpMenu);
    // Undo and Redo name the steps they would take.
    wxMenu* edit = nullptr;
    if (m_menuBar->FindItem(wxID_UNDO, &edit) != nullptr) {
        m_context.state.Document().ShowHistoryIn(*edit);
    }
    if (menus.recent != nullptr) {
        m_context.recentFiles.ShowIn(*menus.recent, ID_NO_RECENT_FILES);
    }
}

void MainWindow::BuildControls() {
    const WindowState& state = m_context.state;
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    m_frameSizer = new wxBoxSizer(wxVERTICAL);
    m_panelSizer = new wxBoxSizer(wxVERTICAL);
    m_controlsSizer = new wxBoxSizer(wxHORIZONTAL);

    m_imageCombo = new PictureChooser(m_panel, ID_IMAGE_CHOICE, state);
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
    wxStaticText* idLabel = label(_(tessel::texts::kImageIdLabel));
    wxStaticText* widthLabel = label(_(tessel::texts::kWidthLabel));
    wxStaticText* heightLabel = label(_(tessel::texts::kHeightLabel));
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
    m_splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &MainWindow::OnBrowserResized, this);
    // Created in the order Tab moves in: the Image ID box, the browser, the preview.
    m_browser = new PictureBrowser(m_splitter, ID_BROWSER, state);
    // The compared picture shares the preview's half, each side taking half of any growth; it
    // follows the keyboard's choices but never takes the keyboard itself.
    m_previews = new wxSplitterWindow(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSP_LIVE_UPDATE | wxSP_NOBORDER);
    m_previews->SetSashGravity(0.5);
    m_previews->SetMinimumPaneSize(kMinimumPaneWidth);
    m_previewColumn = CaptionedColumn(m_previews, m_previewCaption);
    m_preview = new PreviewPane(m_previewColumn, state, ID_ZOOM_IN, ID_ZOOM_OUT);
    PlaceUnderCaption(m_previewColumn, m_preview);
    m_preview->Bind(wxEVT_SIZE, &MainWindow::OnPreviewResized, this);
    m_comparedColumn = CaptionedColumn(m_previews, m_comparedCaption);
    m_comparedCaption->Show();
    m_comparedPreview = new PreviewPane(m_comparedColumn, state, ID_ZOOM_IN, ID_ZOOM_OUT);
    PlaceUnderCaption(m_comparedColumn, m_comparedPreview);
    m_comparedPreview->SetCanFocus(false);
    m_comparedColumn->Hide();
    m_previews->Initialize(m_previewColumn);
    m_previews->SetMinSize(m_preview->GetMinSize());
    m_firstBrowserWidth = m_browser->GetSize().GetWidth();
    m_splitter->SplitVertically(m_browser, m_previews, m_firstBrowserWidth);
    // Room for the browser at its first width beside the preview at its smallest, which is what
    // the window opens at.
    m_splitter->SetMinSize(
        wxSize(m_firstBrowserWidth + m_splitter->GetSashSize() + m_preview->GetMinSize().GetWidth(),
               m_preview->GetMinSize().GetHeight()));
    // GTK offers a drop to the innermost widget that takes one, so the panes take their own.
    const auto drop = [this](const wxArrayString& paths) { DropFiles(paths); };
    for (wxWindow* target :
         std::initializer_list<wxWindow*>{this, m_preview, m_comparedPreview, m_browser}) {
        target->SetDropTarget(new FileDropTarget(*this, drop));
    }

    m_panelSizer->Add(m_controlsSizer, 0, 0, 0);
    m_panelSizer->Add(m_splitter, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    m_panel->SetSizer(m_panelSizer, true);
    m_panelSizer->SetSizeHints(m_panel);

    PresentToScreenReader(*m_imageCombo, ScreenReaderRole::kComboBox,
                          _(tessel::texts::kImageIdName));
    LabelForScreenReader(*idLabel, *m_imageCombo);
    // Alt+I, as the menus' titles leave free in every language the window speaks.
    GiveMnemonic(*idLabel, *m_imageCombo, 'I');
    LabelForScreenReader(*widthLabel, *m_widthText);
    LabelForScreenReader(*heightLabel, *m_heightText);
    PresentToScreenReader(*m_browser, ScreenReaderRole::kList, _("Picture browser"));
    PresentToScreenReader(*m_preview, ScreenReaderRole::kImage, _("No picture"));
    PresentToScreenReader(*m_comparedPreview, ScreenReaderRole::kImage, _("No compared picture"));

    m_frameSizer->Add(m_panel, 1, wxEXPAND | wxFIXED_MINSIZE, 0);
    m_statusBar = new StatusBar(this, state);
    m_frameSizer->Add(m_statusBar, 0, wxEXPAND, 0);
    SetSizer(m_frameSizer);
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
    // Below them, the status bar.
    SetMinClientSize(m_frameSizer->GetMinSize());
    SetClientSize(opening);
}

void MainWindow::OnSave(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_SAVE);
}

void MainWindow::OnSaveAs(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_SAVE_AS);
}

void MainWindow::OnOpen(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_OPEN);
}

void MainWindow::OnLoadPng(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_LOAD_PNG);
}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_LOAD_ALL_PNGS);
}

void MainWindow::OnQuit(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_QUIT);
}

void MainWindow::OnAbout(wxCommandEvent&) {
    RunCommand(m_commands, m_context, ID_ABOUT);
}

void MainWindow::OnCommand(wxCommandEvent& event) {
    if (!RunCommand(m_commands, m_context, event.GetId())) {
        event.Skip();
    }
}

void MainWindow::OnClose(wxCloseEvent& event) {
    if (ReadyToClose(m_context, event.CanVeto())) {
        Destroy();
    } else {
        event.Veto();
    }
}

// The preview pane paints the kept picture itself. Rebuilding it from here would never settle on
// GTK3: refreshing the pane repaints the frame too, which would rebuild it again.
void MainWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
}

void MainWindow::OnImageSelected(wxCommandEvent& event) {
    if (event.GetInt() >= 0) {
        m_context.state.Pictures().ShowRow(static_cast<size_t>(event.GetInt()));
    }
}

void MainWindow::OnPreviewResized(wxSizeEvent& event) {
    m_context.state.SetPreviewArea(m_preview->GetClientSize());
    event.Skip();
}

void MainWindow::OnBrowserResized(wxSplitterEvent& event) {
    // The compared picture's splitter tells its parent of its own sash too.
    if (event.GetEventObject() == m_splitter) {
        WindowChoices choices = m_context.state.Choices();
        choices.browserWidth = event.GetSashPosition();
        m_context.state.Choose(choices);
    }
    event.Skip();
}

void MainWindow::StateChanged(StateChanges changes) {
    const FirmwareDocument& document = m_context.state.Document();
    // The title names the file the firmware was last opened from or saved to: Save As names the
    // new one once the save there has succeeded.
    if ((changes & (kFirmwareOpened | kWordsChanged | kSavedChanged)) && document.HasFirmware()) {
        SetTitle(document.Title());
    }
    // Ready for typing an ID or stepping with the arrow keys.
    if ((changes & kFirmwareOpened) && document.HasFirmware()) {
        m_imageCombo->SetFocus();
    }
    const StateChanges shown = kFirmwareOpened | kWordsChanged | kListChanged | kShownChanged;
    if (changes & shown) {
        DrawPreview(CurrentId());
    } else if (changes & kMarksChanged) {
        NamePreview(CurrentId());
    }
    // A save, Save As's new name among it, relists the marks.
    if (changes & (shown | kMarksChanged | kComparedShownChanged)) {
        DrawComparedPicture();
    }
    if (changes & kBrowserChanged) {
        PlaceBrowser();
    }
}

void MainWindow::DrawPreview(uint32_t id) {
    const PictureList& pictures = Pictures();
    const tessel::ImageRecord* record =
        pictures.HasPictureOnShow() ? pictures.Showable(id) : nullptr;
    m_widthText->SetValue(wxString::Format("%u", record != nullptr ? record->width : 0));
    m_heightText->SetValue(wxString::Format("%u", record != nullptr ? record->height : 0));
    m_preview->SetHint(PreviewHint());
    m_preview->ShowPicture(record);
    NamePreview(id);
}

wxString MainWindow::PreviewHint() const {
    const PictureList& pictures = Pictures();
    if (!Document().HasFirmware()) {
        return _(texts::kEmptyWindowHint);
    }
    // A blank window would look like a fault: the list is empty because nothing is marked.
    if (pictures.ListsMarkedOnly() && pictures.Count() == 0) {
        return pictures.Comparing()
                   ? wxString::Format(_(texts::kNoPictureDiffers),
                                      wxFileName(pictures.ComparedPath()).GetFullName())
                   : wxString(_(texts::kNoPictureChanged));
    }
    return wxString();
}

void MainWindow::NamePreview(uint32_t id) {
    const PictureList& pictures = Pictures();
    const tessel::ImageRecord* record =
        pictures.HasPictureOnShow() ? pictures.Showable(id) : nullptr;
    RenameForScreenReader(*m_preview, record != nullptr
                                          ? PictureForScreenReader(id, *record, pictures)
                                          : _("No picture"));
}

void MainWindow::DrawComparedPicture() {
    const PictureList& pictures = Pictures();
    const bool shown = m_context.state.Choices().comparedShown && pictures.Comparing();
    if (shown != m_previews->IsSplit()) {
        // The preview alone needs no caption.
        m_previewCaption->Show(shown);
        m_previewColumn->Layout();
        if (shown) {
            m_comparedColumn->Show();
            m_previews->SplitVertically(m_previewColumn, m_comparedColumn);
        } else {
            m_previews->Unsplit(m_comparedColumn);
        }
    }
    if (!shown) {
        // Nothing of a firmware no longer compared is kept.
        m_comparedPreview->ShowPicture(nullptr);
        CaptionPanes(false);
        return;
    }
    const tessel::ImageRecord* compared = pictures.ComparedPictureOnShow();
    m_comparedPreview->SetHint(
        compared == nullptr && pictures.HasPictureOnShow()
            ? wxString::Format(_(texts::kComparedHasNoPicture), pictures.IdOnShow())
            : wxString());
    m_comparedPreview->ShowPicture(compared);
    RenameForScreenReader(
        *m_comparedPreview,
        compared != nullptr
            ? wxString::Format(
                  _("Compared %s"),
                  PictureForScreenReader(pictures.IdOnShow(), compared->width, compared->height))
            : m_comparedPreview->Hint());
    m_comparedPreview->SetToolTip(pictures.ComparedPath());
    CaptionPanes(true);
}

void MainWindow::CaptionPanes(bool shown) {
    const wxString shownPath = shown ? Document().Path() : wxString();
    const wxString comparedPath = shown ? Pictures().ComparedPath() : wxString();
    const auto [shownName, comparedName] =
        shown ? PaneCaptions(shownPath, comparedPath) : std::pair<wxString, wxString>();
    for (const auto& [caption, pane, text, path] :
         {std::tuple{m_previewCaption, m_preview, shownName, shownPath},
          std::tuple{m_comparedCaption, m_comparedPreview, comparedName, comparedPath}}) {
        if (caption->GetLabelText() != text) {
            caption->SetLabelText(text);
            if (path.empty()) {
                caption->UnsetToolTip();
            } else {
                caption->SetToolTip(path);
            }
        }
        // What the pane holds, read after its name: what it says in place of a picture, else
        // the firmware it shows. Told only when it changes: a screen reader would hear it again.
        const wxString description = pane->Hint().empty() ? text : pane->Hint();
        if (ScreenReaderDescription(*pane) != description) {
            DescribeToScreenReader(*pane, description);
        }
    }
}

void MainWindow::PlaceBrowser() {
    const WindowChoices& choices = m_context.state.Choices();
    if (!choices.browserShown) {
        if (m_splitter->IsSplit()) {
            m_splitter->Unsplit(m_browser);
        }
        return;
    }
    // Never narrower than a pane may be.
    const int width =
        std::max(m_splitter->GetMinimumPaneSize(),
                 choices.browserWidth > 0 ? choices.browserWidth : m_firstBrowserWidth);
    if (!m_splitter->IsSplit()) {
        m_splitter->SplitVertically(m_browser, m_previews, width);
    } else if (m_splitter->GetSashPosition() != width) {
        m_splitter->SetSashPosition(width);
    }
}

// The commands of the File and Help menus, the close request, the frame's paint events and the
// Image ID box's choice; every other command of the table after them. Left as the macros read,
// to the end of the file.
// clang-format off
wxBEGIN_EVENT_TABLE(MainWindow, wxFrame)
    EVT_MENU(ID_SAVE, MainWindow::OnSave)
    EVT_MENU(ID_SAVE_AS, MainWindow::OnSaveAs)
    EVT_MENU(ID_OPEN, MainWindow::OnOpen)
    EVT_MENU(ID_LOAD_PNG, MainWindow::OnLoadPng)
    EVT_MENU(ID_LOAD_ALL_PNGS, MainWindow::OnLoadAllPngs)
    EVT_MENU(ID_QUIT, MainWindow::OnQuit)
    EVT_MENU(ID_ABOUT, MainWindow::OnAbout)
    EVT_CLOSE(MainWindow::OnClose)
    EVT_PAINT(MainWindow::OnPaint)
    EVT_COMBOBOX(ID_IMAGE_CHOICE, MainWindow::OnImageSelected)
    EVT_MENU(wxID_ANY, MainWindow::OnCommand)
wxEND_EVENT_TABLE()
