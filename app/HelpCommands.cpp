// Help, About.

#include "app/HelpCommands.h"

#include <png.h>

#include <wx/translation.h>

#include "app/Messages.h"

void AboutCommand(CommandContext& context) {
    context.messages.Ask(BoxMessage(
        wxString(_(texts::kAboutVersionLine)) + _(texts::kAboutMakerLine) +
            wxString(png_get_copyright(nullptr), wxConvLibc) + _(texts::kAboutDescription),
        _(texts::kAboutCaption)));
}
