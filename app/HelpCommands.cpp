// Help, About.

#include "app/HelpCommands.h"

#include <png.h>

#include <wx/msgdlg.h>

#include "app/Messages.h"

void AboutCommand(CommandContext&) {
    const wxString text = wxString(texts::kAboutVersionLine) + texts::kAboutMakerLine +
                          wxString(png_get_copyright(nullptr), wxConvLibc) +
                          texts::kAboutDescription;
    wxMessageBox(text, texts::kAboutCaption, wxOK | wxCENTRE, nullptr);
}
