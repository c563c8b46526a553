// The window's size and place on the screen, and the browser's width, kept from one run to the
// next.

#include <memory>

#include <wx/display.h>
#include <wx/splitter.h>
#include <wx/time.h>

#include "app/MainWindow.h"

namespace {

constexpr int kUnset = wxDefaultCoord;

// GTK asks the window manager for a new window's place, and most window managers put a new
// window where they like, though they honour a move once the window is on the screen. Their
// placement reaches the window as a move soon after it is shown, and on a busy machine after the
// toolkit's own moves or after the window first has the keyboard, so for a short while after it
// is shown every move elsewhere is taken back to `place`, a few times at most: a window manager
// that places every window itself (a tiling one) keeps its way.
constexpr long kPlacingMilliseconds = 3000;
constexpr int kMostCorrections = 3;

struct Placing {
    wxLongLong until = 0;
    int corrections = 0;
};

void KeepPlaceFromWindowManager(wxTopLevelWindow& window, const wxPoint& place) {
    auto placing = std::make_shared<Placing>();
    window.Bind(wxEVT_MOVE, [&window, place, placing](wxMoveEvent& event) {
        event.Skip();
        if (!window.IsShown() || placing->corrections >= kMostCorrections) {
            return;
        }
        const wxLongLong now = wxGetUTCTimeMillis();
        if (placing->until == 0) {
            placing->until = now + kPlacingMilliseconds;
        }
        // Any move after that is the user's.
        if (now > placing->until) {
            placing->corrections = kMostCorrections;
            return;
        }
        if (event.GetPosition() != place) {
            ++placing->corrections;
            window.CallAfter([&window, place] { window.Move(place); });
        }
    });
}

}  // namespace

void MainWindow::RestoreWindowPlace() {
    if (BrowserShown()) {
        m_splitter->SetSashPosition(RememberedBrowserWidth());
    }
    // The size inside the decorations, not the frame's: before the window is shown the toolkit
    // does not know the decorations yet, and a frame's size set then shrinks the inside once they
    // are known, below what GTK's own widgets need.
    const wxSize size = m_settings.ClientSize();
    if (size.GetWidth() >= GetMinClientSize().GetWidth() &&
        size.GetHeight() >= GetMinClientSize().GetHeight()) {
        SetClientSize(size);
    }
    const bool maximized = m_settings.Maximized();
    // Only where some screen still shows it: the display it stood on may be gone.
    const wxPoint place = m_settings.Place();
    if (place.x != kUnset && place.y != kUnset && wxDisplay::GetFromPoint(place) != wxNOT_FOUND) {
        Move(place);
        if (!maximized) {
            KeepPlaceFromWindowManager(*this, place);
        }
    }
    if (maximized) {
        Maximize();
    }
}

void MainWindow::RememberWindowPlace() {
    m_settings.SetMaximized(IsMaximized());
    if (BrowserShown()) {
        m_settings.SetBrowserWidth(m_splitter->GetSashPosition());
    }
    // A maximized window's own size is what it returns to.
    if (!IsMaximized() && !IsIconized()) {
        m_settings.SetPlace(GetPosition(), GetClientSize());
    }
}
