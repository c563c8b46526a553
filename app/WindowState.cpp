#include "app/WindowState.h"

WindowState::WindowState()
    : m_document([this](StateChanges changes) { DocumentChanged(changes); }),
      m_pictures(m_document, [this](StateChanges changes) { Tell(changes); }) {}

void WindowState::DocumentChanged(StateChanges changes) {
    changes |= m_pictures.FollowDocument(changes);
    // Every firmware opens at actual size, unless pictures are fitted.
    if ((changes & kFirmwareOpened) && !(m_choices.zoom.chosen == Scale{})) {
        m_choices.zoom.chosen = Scale{};
        changes |= kZoomChanged;
    }
    Tell(changes);
}

void WindowState::Choose(const WindowChoices& choices) {
    StateChanges changes = 0;
    if (!(choices.zoom == m_choices.zoom)) {
        changes |= kZoomChanged;
    }
    if (choices.checkerboard != m_choices.checkerboard) {
        changes |= kBackgroundChanged;
    }
    if (choices.browserShown != m_choices.browserShown ||
        choices.browserWidth != m_choices.browserWidth) {
        changes |= kBrowserChanged;
    }
    if (choices.comparedShown != m_choices.comparedShown) {
        changes |= kComparedShownChanged;
    }
    m_choices = choices;
    if (changes != 0) {
        Tell(changes);
    }
}

void WindowState::SetPreviewArea(const wxSize& area) {
    if (area == m_previewArea) {
        return;
    }
    m_previewArea = area;
    // A fitted picture follows the pane's size.
    if (m_choices.zoom.fit) {
        Tell(kZoomChanged);
    }
}

Scale WindowState::ShownScale() const {
    const tessel::ImageRecord* picture = m_pictures.PictureOnShow();
    const wxSize size = picture != nullptr ? wxSize(static_cast<int>(picture->width),
                                                    static_cast<int>(picture->height))
                                           : wxSize();
    return ::ShownScale(m_choices.zoom, m_previewArea, size);
}

const wxString& WindowState::LastFolder(FolderPurpose purpose) const {
    return m_lastFolders[static_cast<size_t>(purpose)];
}

void WindowState::SetLastFolder(FolderPurpose purpose, const wxString& folder) {
    m_lastFolders[static_cast<size_t>(purpose)] = folder;
}

void WindowState::Report(const wxString& what, ReportSpan span) {
    m_report = what;
    m_reportSpan = span;
    Tell(kReported);
}

StateChanges WindowState::EndReport(StateChanges changes) {
    // What was said of the digits typed before says nothing of the picture chosen now.
    const bool ended = m_reportSpan == ReportSpan::kUntilNextChoice &&
                       (changes & (kShownChanged | kListChanged | kFirmwareOpened));
    if (!ended || m_report.empty() || (changes & kReported)) {
        return changes;
    }
    m_report.clear();
    return changes | kReported;
}

void WindowState::AddObserver(StateObserver& observer) {
    m_observers.push_back(&observer);
    observer.StateChanged(kEverythingChanged);
}

void WindowState::Tell(StateChanges changes) {
    changes = EndReport(changes);
    for (StateObserver* observer : m_observers) {
        observer->StateChanged(changes);
    }
}
