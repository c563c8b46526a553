#pragma once

#include <wx/gdicmn.h>

// How the preview magnifies a picture: by whole factors, so that every picture pixel becomes a
// square of equal screen pixels, or below actual size (which only fitting goes to) by showing
// every second, third... picture pixel.
struct Scale {
    // Screen pixels per picture pixel across, and picture pixels per screen pixel.
    int zoom = 1;
    int shrink = 1;
    bool operator==(const Scale& other) const {
        return zoom == other.zoom && shrink == other.shrink;
    }
};

// The user's choice: a scale chosen by steps, or each picture fitted to the pane.
struct ZoomChoice {
    Scale chosen;
    bool fit = false;
    bool operator==(const ZoomChoice& other) const {
        return chosen == other.chosen && fit == other.fit;
    }
};

// The largest whole factor at which `picture` still fits in `area`, or for a picture larger than
// the area the smallest whole divisor at which it does.
Scale FittedScale(const wxSize& area, const wxSize& picture);
// The scale `picture` is shown at in `area` under `choice`.
Scale ShownScale(const ZoomChoice& choice, const wxSize& area, const wxSize& picture);
// One step larger or smaller than `scale`. From a fitted scale the steps go on from it, whatever
// it is; zooming out by hand stops at actual size, but a picture fitted smaller steps on down.
Scale ZoomedIn(const Scale& scale);
Scale ZoomedOut(const Scale& scale);
