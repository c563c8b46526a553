// View, Zoom In, Zoom Out and Actual Size: the picture on show magnified by whole steps.

#include <algorithm>
#include <array>

#include <wx/panel.h>

#include "MainWindow.h"

namespace {

// Whole factors only, so that every picture pixel becomes a square of equal screen pixels.
constexpr std::array<int, 6> kZoomSteps = {1, 2, 3, 4, 6, 8};

}  // namespace

void MainWindow::OnZoomIn(wxCommandEvent&) {
    const auto larger = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    SetZoom(larger != kZoomSteps.end() ? *larger : kZoomSteps.back());
}

void MainWindow::OnZoomOut(wxCommandEvent&) {
    const auto atLeast = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    SetZoom(atLeast != kZoomSteps.begin() ? *(atLeast - 1) : kZoomSteps.front());
}

void MainWindow::OnActualSize(wxCommandEvent&) {
    SetZoom(kZoomSteps.front());
}

void MainWindow::SetZoom(int zoom) {
    m_zoom = zoom;
    // The kept picture is magnified as it is painted.
    m_preview->Refresh();
}
