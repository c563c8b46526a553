/*
 * Renders one SVG drawing into a bundle with an icon for each listed side, so another size needs
 * only another entry.
 */
#include "app/WindowIcon.h"

#include <wx/bmpbndl.h>

#include "TesselIconSvg.h"

namespace {

constexpr int kIconSides[] = {16, 24, 32, 48, 64, 128};

}  // namespace

wxIconBundle TesselIcons() {
    const wxBitmapBundle drawing = wxBitmapBundle::FromSVG(kTesselIconSvg, wxSize(128, 128));
    wxIconBundle icons;
    for (const int side : kIconSides) {
        icons.AddIcon(drawing.GetIcon(wxSize(side, side)));
    }
    return icons;
}
