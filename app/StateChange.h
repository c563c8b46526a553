#pragma once

#include <functional>

// What changed in the window's state. Observers are told what one change touched, all at once,
// and each reads what it shows from the state itself: none keeps a copy, so the order they are
// told in does not matter.
enum StateChange : unsigned {
    // Another firmware: its pictures, its path and its saved state are new.
    kFirmwareOpened = 1u << 0,
    // Words of pictures changed: a load, an undo or redo, a revert.
    kWordsChanged = 1u << 1,
    // The firmware was saved, and no longer differs from its file.
    kSavedChanged = 1u << 2,
    // Other IDs are listed; the row on show may have moved too.
    kListChanged = 1u << 3,
    // Another row is on show.
    kShownChanged = 1u << 4,
    // Other pictures are marked: those changed, or those differing from a compared firmware.
    kMarksChanged = 1u << 5,
    kZoomChanged = 1u << 6,
    kBackgroundChanged = 1u << 7,
    // The picture browser shown or hidden, or its width.
    kBrowserChanged = 1u << 8,
    // View, Show Compared Picture.
    kComparedShownChanged = 1u << 9,
    // What the last command did.
    kReported = 1u << 10,
};
using StateChanges = unsigned;
inline constexpr StateChanges kEverythingChanged = (1u << 11) - 1;

// How a part of the state tells its owner what it changed.
using ChangeHook = std::function<void(StateChanges changes)>;

// A view of the window's state.
class StateObserver {
public:
    virtual ~StateObserver() = default;
    virtual void StateChanged(StateChanges changes) = 0;
};
