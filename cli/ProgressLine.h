#pragma once

#include <cstddef>
#include <string>

#include "cli/Commands.h"
#include "png/Progress.h"

namespace tessel::cli {

// "Exporting 120/2500" on standard error, rewritten in place, for a person watching a long run
// in a terminal. When standard error is not a terminal it shows nothing, so that scripts and
// logs see exactly the results and the refusals.
class ProgressLine {
public:
    ProgressLine(const Console& console, std::string action);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // For the run's progress; empty when nothing is shown. It never cancels.
    ProgressCallback Callback();
    // Removes the line, so that what follows on standard error starts a line of its own.
    void Clear();

private:
    void Show(size_t done, size_t total);

    std::ostream* m_terminal;
    std::string m_action;
    size_t m_shownLength = 0;
};

}  // namespace tessel::cli
