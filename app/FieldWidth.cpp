/*
 * Raises a field's minimum width to fit a text, never lowers it, and leaves height free.
 */
#include "app/FieldWidth.h"

#include <algorithm>

void WidenToFit(wxControl* field, const char* widestText) {
    const wxSize fitting = field->GetSizeFromTextSize(field->GetTextExtent(widestText));
    const wxSize current = field->GetMinSize();
    field->SetMinSize(wxSize(std::max(current.GetWidth(), fitting.GetWidth()), -1));
}
