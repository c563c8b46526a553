// View, Zoom In, Zoom Out and Actual Size: the picture on show magnified by whole steps.

#include "MainWindow.h"
#include "PreviewPane.h"

void MainWindow::OnZoomIn(wxCommandEvent&) {
    m_preview->ZoomIn();
}

void MainWindow::OnZoomOut(wxCommandEvent&) {
    m_preview->ZoomOut();
}

void MainWindow::OnActualSize(wxCommandEvent&) {
    m_preview->ActualSize();
}
