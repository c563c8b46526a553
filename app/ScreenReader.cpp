// What a screen reader is told, in the way of each system. On GTK, ATK objects of the controls'
// widgets: each wx control is an outer widget (a scrolled window for the scrolling ones) and the
// inner one that takes the keyboard; both can take focus on GTK, so both are named. On Windows,
// wxWidgets answers Microsoft Active Accessibility itself, through a wxAccessible per control
// that says its role, name and description and leaves the rest to the native control.

#include "app/ScreenReader.h"

#include "app/PictureList.h"
#include "app/StatusText.h"
#include "app/Translation.h"
#include "texts/WindowAndPageTexts.h"

#include <optional>
#include <vector>

#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/window.h>
#ifdef _WIN32
#include <wx/access.h>
#else
#include <atk/atk.h>
#include <gtk/gtk.h>
#endif

wxString PictureForScreenReader(uint32_t id, uint32_t width, uint32_t height,
                                const wxString& mark) {
    return wxString::FromUTF8(
        mark.empty() ? tessel::texts::PictureDescription(id, width, height, WindowLanguage())
                     : tessel::texts::PictureDescription(id, width, height, mark.utf8_string(),
                                                         WindowLanguage()));
}

wxString PictureForScreenReader(uint32_t id, const tessel::ImageRecord& record,
                                const PictureList& pictures) {
    return PictureForScreenReader(
        id, record.width, record.height,
        pictures.IsMarked(id) ? PictureMarkWord(pictures.Comparing()) : wxString());
}

namespace {

// Where in `text` the mnemonic of `key` goes: its first capital, else its first letter of either
// case; wxNOT_FOUND for a text without it.
int MnemonicPosition(const wxString& text, char key) {
    const int capital = text.Find(wxString(key).Upper());
    return capital != wxNOT_FOUND ? capital : text.Lower().Find(wxString(key).Lower());
}

}  // namespace

#ifdef _WIN32

namespace {

wxAccRole AccRoleOf(ScreenReaderRole role) {
    switch (role) {
        case ScreenReaderRole::kComboBox:
            return wxROLE_SYSTEM_COMBOBOX;
        case ScreenReaderRole::kImage:
            return wxROLE_SYSTEM_GRAPHIC;
        case ScreenReaderRole::kList:
            return wxROLE_SYSTEM_LIST;
        case ScreenReaderRole::kStatusBar:
            return wxROLE_SYSTEM_STATUSBAR;
    }
    return wxROLE_NONE;
}

// The control's own answers, with what is not set here left to the native control.
class ControlAccessible : public wxAccessible {
public:
    explicit ControlAccessible(wxWindow* control) : wxAccessible(control) {}

    wxAccStatus GetName(int child, wxString* name) override {
        if (child != wxACC_SELF || m_name.empty()) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *name = m_name;
        return wxACC_OK;
    }
    wxAccStatus GetDescription(int child, wxString* description) override {
        if (child != wxACC_SELF || m_description.empty()) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *description = m_description;
        return wxACC_OK;
    }
    wxAccStatus GetRole(int child, wxAccRole* role) override {
        if (child != wxACC_SELF || !m_role) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *role = *m_role;
        return wxACC_OK;
    }

    wxString m_name;
    wxString m_description;
    std::optional<wxAccRole> m_role;
};

ControlAccessible& AccessibleOf(wxWindow& control) {
    auto* accessible = dynamic_cast<ControlAccessible*>(control.GetAccessible());
    if (accessible == nullptr) {
        accessible = new ControlAccessible(&control);
        control.SetAccessible(accessible);
    }
    return *accessible;
}

// A Windows label's own mnemonic would take the keyboard to the control created after it, not to
// its field; the label keeps its text, and the window takes the key.
void ShowMnemonic(wxStaticText&, wxWindow&, int) {}

}  // namespace

void PresentToScreenReader(wxWindow& control, ScreenReaderRole role, const wxString& name) {
    ControlAccessible& accessible = AccessibleOf(control);
    accessible.m_role = AccRoleOf(role);
    accessible.m_name = name;
}

void RenameForScreenReader(wxWindow& control, const wxString& name) {
    AccessibleOf(control).m_name = name;
    wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_NAMECHANGE, &control, wxOBJID_CLIENT, wxACC_SELF);
}

void DescribeToScreenReader(wxWindow& control, const wxString& description) {
    AccessibleOf(control).m_description = description;
    wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_DESCRIPTIONCHANGE, &control, wxOBJID_CLIENT,
                              wxACC_SELF);
}

void LabelForScreenReader(wxStaticText& label, wxWindow& field) {
    AccessibleOf(field).m_name = label.GetLabelText();
}

wxString ScreenReaderName(wxWindow& control) {
    auto* accessible = dynamic_cast<ControlAccessible*>(control.GetAccessible());
    return accessible != nullptr ? accessible->m_name : wxString();
}

wxString ScreenReaderDescription(wxWindow& control) {
    auto* accessible = dynamic_cast<ControlAccessible*>(control.GetAccessible());
    return accessible != nullptr ? accessible->m_description : wxString();
}

bool HasScreenReaderRole(wxWindow& control, ScreenReaderRole role) {
    auto* accessible = dynamic_cast<ControlAccessible*>(control.GetAccessible());
    return accessible != nullptr && accessible->m_role == AccRoleOf(role);
}

bool TakesKeyboard(wxWindow& control) {
    return control.AcceptsFocus();
}

void NameListForScreenReader(wxDataViewCtrl& list, const wxString& name) {
    // wxWidgets' own answers for the list and its rows stay; they name the list by its window's
    // name.
    list.SetName(name);
}

wxString ListNameForScreenReader(wxDataViewCtrl& list) {
    return list.GetName();
}

#else

namespace {

AtkRole AtkRoleOf(ScreenReaderRole role) {
    switch (role) {
        case ScreenReaderRole::kComboBox:
            return ATK_ROLE_COMBO_BOX;
        case ScreenReaderRole::kImage:
            return ATK_ROLE_IMAGE;
        case ScreenReaderRole::kList:
            return ATK_ROLE_LIST;
        case ScreenReaderRole::kStatusBar:
            return ATK_ROLE_STATUSBAR;
    }
    return ATK_ROLE_UNKNOWN;
}

// The outer widget first, then the inner one when it is another.
std::vector<AtkObject*> AccessiblesOf(wxWindow& control) {
    std::vector<AtkObject*> accessibles;
    for (GtkWidget* widget : {control.GetHandle(), control.GetConnectWidget()}) {
        if (widget == nullptr) {
            continue;
        }
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        if (accessible != nullptr && (accessibles.empty() || accessibles.front() != accessible)) {
            accessibles.push_back(accessible);
        }
    }
    return accessibles;
}

// The part a screen reader meets when the control has the keyboard.
AtkObject* FocusedAccessibleOf(wxWindow& control) {
    const std::vector<AtkObject*> accessibles = AccessiblesOf(control);
    return accessibles.empty() ? nullptr : accessibles.back();
}

// The label's mnemonic as GTK underlines it while Alt is held, and as it tells a screen reader,
// before the letter at `at`.
void ShowMnemonic(wxStaticText& label, wxWindow& field, int at) {
    GtkWidget* labelWidget = label.GetHandle();
    if (labelWidget == nullptr || !GTK_IS_LABEL(labelWidget)) {
        return;
    }
    const wxString text = label.GetLabelText();
    // GTK's mark of a mnemonic before the letter; an underscore of the text itself is doubled.
    wxString marked;
    for (size_t i = 0; i < text.length(); ++i) {
        if (static_cast<int>(i) == at) {
            marked += '_';
        }
        marked += text[i] == '_' ? wxString("__") : wxString(text[i]);
    }
    gtk_label_set_text_with_mnemonic(GTK_LABEL(labelWidget), marked.utf8_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(labelWidget), field.GetConnectWidget());
}

}  // namespace

void PresentToScreenReader(wxWindow& control, ScreenReaderRole role, const wxString& name) {
    if (AtkObject* focused = FocusedAccessibleOf(control)) {
        atk_object_set_role(focused, AtkRoleOf(role));
    }
    RenameForScreenReader(control, name);
}

void RenameForScreenReader(wxWindow& control, const wxString& name) {
    for (AtkObject* accessible : AccessiblesOf(control)) {
        atk_object_set_name(accessible, name.utf8_str());
    }
}

void DescribeToScreenReader(wxWindow& control, const wxString& description) {
    for (AtkObject* accessible : AccessiblesOf(control)) {
        atk_object_set_description(accessible, description.utf8_str());
    }
}

void NameListForScreenReader(wxDataViewCtrl& list, const wxString& name) {
    // The tree view inside the scrolled window is what takes the keyboard and holds the rows.
    atk_object_set_name(gtk_widget_get_accessible(list.GtkGetTreeView()), name.utf8_str());
}

wxString ListNameForScreenReader(wxDataViewCtrl& list) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(list.GtkGetTreeView()));
    return name != nullptr ? wxString::FromUTF8(name) : wxString();
}

void LabelForScreenReader(wxStaticText& label, wxWindow& field) {
    GtkWidget* labelWidget = label.GetHandle();
    AtkObject* fieldAccessible = FocusedAccessibleOf(field);
    if (labelWidget == nullptr || fieldAccessible == nullptr) {
        return;
    }
    if (GTK_IS_LABEL(labelWidget)) {
        gtk_label_set_mnemonic_widget(GTK_LABEL(labelWidget), field.GetConnectWidget());
    }
    AtkObject* labelAccessible = gtk_widget_get_accessible(labelWidget);
    atk_object_add_relationship(labelAccessible, ATK_RELATION_LABEL_FOR, fieldAccessible);
    atk_object_add_relationship(fieldAccessible, ATK_RELATION_LABELLED_BY, labelAccessible);
    // The label's text without its colon: "Width", as a screen reader says a field's name.
    wxString name = label.GetLabelText();
    name.Trim();
    if (name.EndsWith(":")) {
        name.RemoveLast();
    }
    RenameForScreenReader(field, name);
}

wxString ScreenReaderName(wxWindow& control) {
    AtkObject* accessible = FocusedAccessibleOf(control);
    const char* name = accessible != nullptr ? atk_object_get_name(accessible) : nullptr;
    return name != nullptr ? wxString::FromUTF8(name) : wxString();
}

wxString ScreenReaderDescription(wxWindow& control) {
    AtkObject* accessible = FocusedAccessibleOf(control);
    const char* description =
        accessible != nullptr ? atk_object_get_description(accessible) : nullptr;
    return description != nullptr ? wxString::FromUTF8(description) : wxString();
}

bool HasScreenReaderRole(wxWindow& control, ScreenReaderRole role) {
    AtkObject* accessible = FocusedAccessibleOf(control);
    return accessible != nullptr && atk_object_get_role(accessible) == AtkRoleOf(role);
}

bool TakesKeyboard(wxWindow& control) {
    for (GtkWidget* widget : {control.GetHandle(), control.GetConnectWidget()}) {
        if (widget != nullptr && gtk_widget_get_can_focus(widget)) {
            return true;
        }
    }
    return false;
}

#endif

// The window takes the key before any control does, as GTK takes a mnemonic only once the control
// with the keyboard has passed the key over, which wxWidgets' controls do not.
void GiveMnemonic(wxStaticText& label, wxWindow& field, char key) {
    const int at = MnemonicPosition(label.GetLabelText(), key);
    wxWindow* window = wxGetTopLevelParent(&label);
    if (at == wxNOT_FOUND || window == nullptr) {
        return;
    }
    ShowMnemonic(label, field, at);
    const int keyCode = wxToupper(key);
    window->Bind(wxEVT_CHAR_HOOK, [&field, keyCode](wxKeyEvent& event) {
        if (event.GetModifiers() == wxMOD_ALT && event.GetKeyCode() == keyCode &&
            field.IsEnabled() && field.IsShownOnScreen()) {
            field.SetFocus();
            return;
        }
        event.Skip();
    });
}
