// The GTK side of what a screen reader is told: ATK objects of the controls' widgets. Each wx
// control is an outer widget (a scrolled window for the scrolling ones) and the inner one that
// takes the keyboard; both can take focus on GTK, so both are named.

#include "app/ScreenReader.h"

#include "app/StatusText.h"

#include <vector>

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/window.h>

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

wxString PictureForScreenReader(uint32_t id, uint32_t width, uint32_t height) {
    // TRANSLATORS: What a screen reader says of a picture: its ID, then its size ("176 × 132").
    return wxString::Format(_("Picture %u, %s"), id, SizeText(width, height));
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
