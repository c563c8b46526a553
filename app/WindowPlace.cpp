// The window's size and place on the screen, and the browser's width, kept from one run to the
// next.

#include <algorithm>
#include <memory>

#include <wx/config.h>
#include <wx/display.h>
#include <wx/splitter.h>

#include "MainWindow.h"

namespace {

constexpr const char* kXKey = "Window/X";
constexpr const char* kYKey = "Window/Y";
// The size inside the frame's decorations, which the window manager draws and measures.
constexpr const char* kClientWidthKey = "Window/ClientWidth";
constexpr const char* kClientHeightKey = "Window/ClientHeight";
constexpr const char* kMaximizedKey = "Window/Maximized";
constexpr const char* kBrowserWidthKey = "Window/BrowserWidth";
constexpr int kUnset = -1;

// GTK asks the window manager for a new window's place, and most window managers put a new
// window where they like, though they honour a move once the window is on the screen. The first
// move of a window just shown, before the user could have made one, is therefore the window
// manager's own placement, and is taken back to `place`.
void KeepPlaceFromWindowManager(wxTopLevelWindow& window, const wxPoint& place) {
    auto placing = std::make_shared<bool>(true);
    window.Bind(wxEVT_MOVE, [&window, place, placing](wxMoveEvent& event) {
        event.Skip();
        if (!*placing || !window.IsShown()) {
            return;
        }
        *placing = false;
        if (event.GetPosition() != place) {
            window.CallAfter([&window, place] { window.Move(place); });
        }
    });
    // Any move after the window first has the keyboard is the user's.
    window.Bind(wxEVT_ACTIVATE, [placing](wxActivateEvent& event) {
        *placing = false;
        event.Skip();
    });
}

}  // namespace

void MainWindow::RestoreWindowPlace() {
    wxConfigBase* config = wxConfigBase::Get();
    m_browserWidth = std::max(m_splitter->GetMinimumPaneSize(),
                              static_cast<int>(config->ReadLong(kBrowserWidthKey, m_browserWidth)));
    if (BrowserShown()) {
        m_splitter->SetSashPosition(m_browserWidth);
    }
    // The size inside the decorations, not the frame's: before the window is shown the toolkit
    // does not know the decorations yet, and a frame's size set then shrinks the inside once they
    // are known, below what GTK's own widgets need.
    const wxSize size(config->ReadLong(kClientWidthKey, kUnset),
                      config->ReadLong(kClientHeightKey, kUnset));
    if (size.GetWidth() >= GetMinClientSize().GetWidth() &&
        size.GetHeight() >= GetMinClientSize().GetHeight()) {
        SetClientSize(size);
    }
    const bool maximized = config->ReadBool(kMaximizedKey, false);
    // Only where some screen still shows it: the display it stood on may be gone.
    const wxPoint place(config->ReadLong(kXKey, kUnset), config->ReadLong(kYKey, kUnset));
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
    wxConfigBase* config = wxConfigBase::Get();
    config->Write(kMaximizedKey, IsMaximized());
    if (BrowserShown()) {
        m_browserWidth = m_splitter->GetSashPosition();
    }
    config->Write(kBrowserWidthKey, m_browserWidth);
    // A maximized window's own size is what it returns to.
    if (!IsMaximized() && !IsIconized()) {
        const wxPoint place = GetPosition();
        const wxSize size = GetClientSize();
        config->Write(kXKey, place.x);
        config->Write(kYKey, place.y);
        config->Write(kClientWidthKey, size.GetWidth());
        config->Write(kClientHeightKey, size.GetHeight());
    }
}
