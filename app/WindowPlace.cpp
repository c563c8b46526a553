// The window's size and place on the screen, and the browser's width, kept from one run to the
// next.

#include <algorithm>

#include <wx/config.h>
#include <wx/display.h>
#include <wx/splitter.h>

#include "MainWindow.h"

namespace {

constexpr const char* kXKey = "Window/X";
constexpr const char* kYKey = "Window/Y";
constexpr const char* kWidthKey = "Window/Width";
constexpr const char* kHeightKey = "Window/Height";
constexpr const char* kMaximizedKey = "Window/Maximized";
constexpr const char* kBrowserWidthKey = "Window/BrowserWidth";
constexpr int kUnset = -1;

}  // namespace

void MainWindow::RestoreWindowPlace() {
    wxConfigBase* config = wxConfigBase::Get();
    m_browserWidth = std::max(m_splitter->GetMinimumPaneSize(),
                              static_cast<int>(config->ReadLong(kBrowserWidthKey, m_browserWidth)));
    if (BrowserShown()) {
        m_splitter->SetSashPosition(m_browserWidth);
    }
    const wxSize size(config->ReadLong(kWidthKey, kUnset), config->ReadLong(kHeightKey, kUnset));
    if (size.GetWidth() >= GetMinSize().GetWidth() &&
        size.GetHeight() >= GetMinSize().GetHeight()) {
        SetSize(size);
    }
    // Only where some screen still shows it: the display it stood on may be gone.
    const wxPoint place(config->ReadLong(kXKey, kUnset), config->ReadLong(kYKey, kUnset));
    if (place.x != kUnset && wxDisplay::GetFromPoint(place) != wxNOT_FOUND) {
        Move(place);
    }
    if (config->ReadBool(kMaximizedKey, false)) {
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
        const wxRect place = GetRect();
        config->Write(kXKey, place.x);
        config->Write(kYKey, place.y);
        config->Write(kWidthKey, place.width);
        config->Write(kHeightKey, place.height);
    }
}
