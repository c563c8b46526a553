#include "PictureChooser.h"

#include "FieldWidth.h"

namespace {

const wxSize kChooserSize(64, -1);
constexpr int kDecimal = 10;
// The widest text the box ever holds: the largest picture ID.
constexpr const char* kWidestId = "4294967295";

wxString IdText(uint32_t id) {
    return wxString::Format("%u", id);
}

}  // namespace

PictureChooser::PictureChooser(wxWindow* parent, wxWindowID id)
    : wxComboBox(parent, id, "Image ID", wxDefaultPosition, kChooserSize, 0, nullptr, wxCB_READONLY,
                 wxDefaultValidator, "comboBox") {
    Enable(false);
    WidenToFit(this, kWidestId);
}

void PictureChooser::List(const std::vector<uint32_t>& ids) {
    Clear();
    Enable(true);
    wxArrayString texts;
    texts.reserve(ids.size());
    for (const uint32_t id : ids) {
        texts.push_back(IdText(id));
    }
    Append(texts);
    if (!ids.empty()) {
        SetValue(texts.front());
    }
}

uint32_t PictureChooser::ChosenId() const {
    unsigned long parsed = 0;
    GetValue().ToULong(&parsed, kDecimal);
    return static_cast<uint32_t>(parsed);
}
