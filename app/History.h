#pragma once

#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/translation.h>

// The history of changes, whose Undo and Redo items name the step each would take. wxWidgets
// writes those labels as its "&Undo " followed by the step's name, a piece that no translation can
// put in its own word order; here each label is one whole sentence with the name in it.
class History : public wxCommandProcessor {
public:
    void SetMenuStrings() override {
        wxMenu* menu = GetEditMenu();
        if (menu == nullptr) {
            return;
        }
        menu->SetLabel(wxID_UNDO, UndoLabel());
        menu->Enable(wxID_UNDO, CanUndo());
        menu->SetLabel(wxID_REDO, RedoLabel());
        menu->Enable(wxID_REDO, CanRedo());
    }

private:
    wxString UndoLabel() const {
        const wxCommand* step = GetCurrentCommand();
        if (step == nullptr || !step->CanUndo()) {
            return _("&Undo\tCtrl+Z");
        }
        // TRANSLATORS: Edit, Undo naming the step it takes back ("&Undo Load PNG"); keep the
        // shortcut after the tab as it is.
        return wxString::Format(_("&Undo %s\tCtrl+Z"), step->GetName());
    }

    wxString RedoLabel() const {
        const wxCommand* step = StepToRedo();
        if (step == nullptr) {
            return _("&Redo\tCtrl+Shift+Z");
        }
        // TRANSLATORS: Edit, Redo naming the step it makes again ("&Redo Load PNG"); keep the
        // shortcut after the tab as it is.
        return wxString::Format(_("&Redo %s\tCtrl+Shift+Z"), step->GetName());
    }

    // The step after the current one, which Redo would make again: the first while every step is
    // undone.
    const wxCommand* StepToRedo() const {
        const wxList::compatibility_iterator next =
            m_currentCommand ? m_currentCommand->GetNext() : GetCommands().GetFirst();
        return next ? static_cast<const wxCommand*>(next->GetData()) : nullptr;
    }
};
