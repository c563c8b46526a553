// The Edit menu's colour conversion and fit way: how the load commands narrow a PNG's colours to
// the picture's bits, and how File, Load PNG to Fit scales a PNG of another size. Both are
// remembered; the conversion starts as the classic one that every load has always written.

#include <wx/config.h>
#include <wx/menu.h>

#include "app/MainWindow.h"
#include "app/Messages.h"

namespace {

// Builds two radio submenus under Edit and keeps what is chosen there in the window's members and
// in the configuration. Item ids run consecutively from a first id, so a handler turns the chosen
// id back into an index into the core's table. The choice is saved under the core's name for it,
// which RestoreConversionChoices looks up again, and OnLoadPngToFit passes the fit way on to the
// load.
constexpr const char* kDitherKey = "Edit/ColourConversion";
constexpr const char* kFitWayKey = "Edit/FitWay";

struct Label {
    const char* text;
    const char* help;
};

// In the core's order of the modes and of the ways.
constexpr Label kDitherLabels[tessel::kDitherModeCount] = {
    {"&Classic", "Narrow colours as every load always has: the default."},
    {"&Ordered", "A pattern centred on the stored steps: stored colours and the tone are kept."},
    {"&Diffusion", "Spread each pixel's error to its neighbours, for photographs."},
    {"&Nearest", "Each channel to its nearest stored step, for flat artwork."},
};
// The core's count sets the size: a way added there without a row here would have a null label,
// while a row too many would not compile.
constexpr Label kFitWayLabels[tessel::kFitWayCount] = {
    {"&Stretch", "Scale each side to the picture's."},
    {"C&ontain", "Scale the whole PNG in, centred on transparent borders."},
    {"Co&ver", "Scale the PNG to fill the picture, cropping what stands over."},
};

}  // namespace

// m_editMenu must exist before this runs, as both submenus are appended to it.
void MainWindow::BuildConversionMenus() {
    auto* dither = new wxMenu(0);
    for (size_t mode = 0; mode < tessel::kDitherModeCount; ++mode) {
        dither->AppendRadioItem(ID_DITHER_FIRST + static_cast<int>(mode), kDitherLabels[mode].text,
                                kDitherLabels[mode].help);
    }
    auto* fit = new wxMenu(0);
    for (size_t way = 0; way < tessel::kFitWayCount; ++way) {
        fit->AppendRadioItem(ID_FIT_WAY_FIRST + static_cast<int>(way), kFitWayLabels[way].text,
                             kFitWayLabels[way].help);
    }
    m_editMenu->AppendSeparator();
    m_editMenu->AppendSubMenu(dither, "Colour &Conversion",
                              "How the load commands narrow a PNG's colours to the picture's.");
    m_editMenu->AppendSubMenu(fit, "Fit &Way", "How File, Load PNG to Fit scales a PNG.");
    Bind(wxEVT_MENU, &MainWindow::OnDitherMode, this, ID_DITHER_FIRST,
         ID_DITHER_FIRST + static_cast<int>(tessel::kDitherModeCount) - 1);
    // Bind's range includes its last id, hence the minus one: with three fit ways, the ids run
    // from ID_FIT_WAY_FIRST to ID_FIT_WAY_FIRST + 2.
    Bind(wxEVT_MENU, &MainWindow::OnFitWay, this, ID_FIT_WAY_FIRST,
         ID_FIT_WAY_FIRST + static_cast<int>(tessel::kFitWayCount) - 1);
}

void MainWindow::RestoreConversionChoices() {
    wxConfigBase* config = wxConfigBase::Get();
    const wxString dither = config->Read(kDitherKey, wxString());
    // A name the core does not know leaves the member at its present value.
    m_dither = tessel::DitherModeNamed(std::string(dither.utf8_str())).value_or(m_dither);
    const wxString way = config->Read(kFitWayKey, wxString());
    m_fitWay = tessel::FitWayNamed(std::string(way.utf8_str())).value_or(m_fitWay);
}

void MainWindow::OnDitherMode(wxCommandEvent& event) {
    // The bound range of ids keeps the index inside the table: the third item, Diffusion, gives 2
    // and so kDitherModes[2].
    m_dither = tessel::kDitherModes[static_cast<size_t>(event.GetId() - ID_DITHER_FIRST)];
    wxConfigBase::Get()->Write(kDitherKey, wxString(tessel::DitherModeName(m_dither)));
}

void MainWindow::OnFitWay(wxCommandEvent& event) {
    m_fitWay = tessel::kFitWays[static_cast<size_t>(event.GetId() - ID_FIT_WAY_FIRST)];
    wxConfigBase::Get()->Write(kFitWayKey, wxString(tessel::FitWayName(m_fitWay)));
}

void MainWindow::OnLoadPngToFit(wxCommandEvent&) {
    const wxString path = AskForPngToLoad();
    if (!path.empty()) {
        LoadPngIntoPictureOnShow(path, m_fitWay);
    }
}
