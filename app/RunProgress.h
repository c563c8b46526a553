#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <wx/string.h>

// How far a command over many files has come, shown to the user with a way to cancel it.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    // `done` of `total` files are finished; false once the user asked to cancel.
    virtual bool Update(size_t done, size_t total) = 0;
};

// Makes the progress of one run, titled `title`. GUI tests put their own in place of the
// desktop's dialog, which they could not press Cancel on.
using RunProgressFactory = std::function<std::unique_ptr<RunProgress>(const wxString& title)>;

// A wxProgressDialog with a Cancel button, shown only for runs of more files than a moment's
// work, and only once the run has started.
RunProgressFactory DesktopRunProgress();
