// Help, About.

#include "app/HelpCommands.h"

#include <png.h>

#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/Messages.h"

void AboutCommand(CommandContext&) {
    const wxString text = wxString(_(texts::kAboutVersionLine)) + _(texts::kAboutMakerLine) +
                          wxString(png_get_copyright(nullptr), wxConvLibc) +
                          _(texts::kAboutDescription);
    wxMessageBox(text, _(texts::kAboutCaption), wxOK | wxCENTRE, nullptr);
}
