#include "cli/ProgressLine.h"

#include "cli/Gettext.h"

#include <ostream>
#include <utility>

#include "cli/Translation.h"

namespace tessel::cli {

ProgressLine::ProgressLine(const Console& console, std::string action)
    : m_terminal(console.errIsTerminal ? &console.err : nullptr), m_action(std::move(action)) {}

ProgressLine::~ProgressLine() {
    Clear();
}

ProgressCallback ProgressLine::Callback() {
    if (m_terminal == nullptr) {
        return {};
    }
    // The callback keeps a pointer to this object and must not be called after it is gone.
    return [this](size_t done, size_t total) {
        Show(done, total);
        return true;
    };
}

void ProgressLine::Show(size_t done, size_t total) {
    // TRANSLATORS: A long run's progress on a terminal: what it does ("Exporting"), the files
    // done, and how many there are.
    const std::string line = Filled(gettext("%s %s/%s"), m_action.c_str(), Grouped(done).c_str(),
                                    Grouped(total).c_str());
    // One write per update: the stream to a terminal is unbuffered.
    std::string update = '\r' + line;
    if (line.size() < m_shownLength) {
        update.append(m_shownLength - line.size(), ' ');
    }
    m_shownLength = line.size();
    *m_terminal << update << std::flush;
}

void ProgressLine::Clear() {
    if (m_terminal == nullptr || m_shownLength == 0) {
        return;
    }
    *m_terminal << '\r' << std::string(m_shownLength, ' ') << '\r' << std::flush;
    m_shownLength = 0;
}

}  // namespace tessel::cli
