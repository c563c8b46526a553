// Help, About.

#include "app/HelpCommands.h"

#include <png.h>

#include <wx/translation.h>

#include "app/Messages.h"

void AboutCommand(CommandContext& context) {
    MessageBox about;
    about.message = wxString(_(texts::kAboutVersionLine)) + _(texts::kAboutMakerLine) +
                    wxString(png_get_copyright(nullptr), wxConvLibc) + _(texts::kAboutDescription);
    about.caption = _(texts::kAboutCaption);
    context.messages.Ask(about);
}
