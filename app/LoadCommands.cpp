// File, Load PNG and File, Load All PNGs.

#include "MainWindow.h"

// These arrive with the PNG import.
void MainWindow::OnLoadPng(wxCommandEvent&) {}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {}

bool MainWindow::ImportPng(const wxString&, uint32_t) {
    return false;
}
