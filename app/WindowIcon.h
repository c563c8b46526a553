#pragma once

#include <wx/iconbndl.h>

// The project's icon (desktop/tessel.svg, built into the program) at the sizes window managers
// and task bars ask for.
wxIconBundle TesselIcons();
