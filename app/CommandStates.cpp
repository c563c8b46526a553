// Whether each command can be chosen, and what its check mark shows: derived from the parts'
// state whenever the toolkit asks (before a menu opens, before a shortcut runs, when idle), one
// rule per command. While a run over many files is going on, no command can be chosen: the
// window's close button is the way out of it. Save, Save As, Open, Quit and About can be chosen
// at any other time.

#include <wx/menu.h>

#include "app/MainWindow.h"
#include "app/PreviewPane.h"

void MainWindow::BindCommandStates() {
    const auto rule = [this](int command, auto enabled) {
        Bind(
            wxEVT_UPDATE_UI,
            [this, enabled](wxUpdateUIEvent& event) {
                event.Enable(!m_runner.Running() && enabled());
            },
            command);
    };
    const auto always = [] { return true; };
    for (const int command : {ID_SAVE, ID_SAVE_AS, ID_OPEN, ID_COMPARE_WITH, ID_QUIT, ID_ABOUT}) {
        rule(command, always);
    }
    const auto firmwareHeld = [this] { return m_document.HasFirmware(); };
    const auto pictureOnShow = [this] { return m_pictures.PictureOnShow() != nullptr; };

    // Enabled by the first open and never disabled again: a later file that is refused leaves
    // the firmware held before.
    rule(ID_LOAD_PNG, firmwareHeld);
    rule(ID_LOAD_ALL_PNGS, firmwareHeld);
    rule(ID_LOAD_ALL_MADE_FOR, firmwareHeld);
    rule(ID_LOAD_PNG_TO_FIT, pictureOnShow);
    rule(ID_EXPORT_ALL_PNGS, firmwareHeld);
    rule(ID_EXPORT_PNG, pictureOnShow);
    rule(ID_EXPORT_CHANGED_PNGS, [this] { return m_pictures.MarkedCount() > 0; });
    rule(ID_STOP_COMPARING, [this] { return m_pictures.Comparing(); });
    rule(ID_REVERT_PICTURE, [this] {
        return m_pictures.PictureOnShow() != nullptr &&
               m_document.PictureChanged(m_pictures.IdOnShow());
    });
    rule(ID_EDIT_EXTERNALLY, pictureOnShow);
    rule(wxID_UNDO, [this] { return m_document.History().CanUndo(); });
    rule(wxID_REDO, [this] { return m_document.History().CanRedo(); });
    rule(ID_ZOOM_IN, pictureOnShow);
    rule(ID_ZOOM_OUT, pictureOnShow);
    rule(ID_ACTUAL_SIZE, pictureOnShow);

    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_runner.Running()); },
        wxID_FILE1, wxID_FILE9);

    const auto checkMark = [this](int command, auto checked) {
        Bind(
            wxEVT_UPDATE_UI,
            [this, checked](wxUpdateUIEvent& event) {
                event.Enable(!m_runner.Running());
                event.Check(checked());
            },
            command);
    };
    checkMark(ID_ZOOM_TO_FIT, [this] { return m_preview->ZoomsToFit(); });
    checkMark(ID_CHECKERBOARD, [this] { return m_preview->ShowsCheckerboard(); });
    checkMark(ID_SHOW_BROWSER, [this] { return BrowserShown(); });
    for (size_t mode = 0; mode < tessel::kDitherModeCount; ++mode) {
        checkMark(ID_DITHER_FIRST + static_cast<int>(mode),
                  [this, mode] { return m_dither == tessel::kDitherModes[mode]; });
    }
    for (size_t way = 0; way < tessel::kFitWayCount; ++way) {
        checkMark(ID_FIT_WAY_FIRST + static_cast<int>(way),
                  [this, way] { return m_fitWay == tessel::kFitWays[way]; });
    }
    checkMark(ID_DIFFERING_ONLY, [this] { return m_pictures.ListsMarkedOnly(); });
    checkMark(ID_SHOW_COMPARED, [this] { return m_showCompared; });
    checkMark(ID_ALL_FORMATS,
              [this] { return m_pictures.Formats() == tessel::PictureFormats::kAll; });
}
