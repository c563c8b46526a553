#pragma once

#include <memory>

#include "app/Questions.h"
#include "app/RecentFiles.h"
#include "app/RunGuard.h"
#include "app/WindowState.h"

class ExternalEditor;

// Everything a window command works with: the window's state, the questions it asks (paths and
// message boxes), the recent files and the run guard. It holds no widget and no window, so the
// commands also run where no window is; the window makes one and hands it to each command.
struct CommandContext {
    CommandContext(PathQuestions pathQuestions, MessageBoxes::Show showMessage);
    ~CommandContext();
    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    WindowState state;
    PathQuestions questions;
    MessageBoxes messages;
    RecentFiles recentFiles;
    RunGuard guard;
    // The picture handed to another program, while one is; its saves come back as edits. Last,
    // so that it goes first: its saves would come back to a state that is gone.
    std::unique_ptr<ExternalEditor> externalEditor;
};

// What commands ask before they start.
// False, after showing `refusal`, when no firmware is held.
bool FirmwareHeld(const CommandContext& context, const wxString& refusal);
// The folder a folder question starts in: the one last chosen for `purpose`, else the
// firmware's.
wxString StartingFolder(const CommandContext& context, FolderPurpose purpose);
