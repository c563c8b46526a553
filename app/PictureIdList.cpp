#include "app/PictureIdList.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/translation.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/PictureChooser.h"
#include "app/PictureList.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "model/FirmwareFormat.h"

namespace {

// The widest ID a firmware can hold.
constexpr const char* kWidestId = "4294967295";
constexpr int kTextMargin = 4;
constexpr int kVisibleRows = 16;

enum Column : unsigned { kIdColumn, kDetailsColumn };

}  // namespace

// The rows of the list, asked of the box's pictures as they are drawn.
class PictureRows : public wxDataViewVirtualListModel {
public:
    explicit PictureRows(const PictureChooser& chooser) : m_chooser(chooser) {}

    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
        value = column == kIdColumn ? m_chooser.GetString(row) : m_chooser.EntryDetails(row);
    }
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

private:
    const PictureChooser& m_chooser;
};

PictureIdList::PictureIdList(PictureChooser& chooser) : m_chooser(chooser) {}

bool PictureIdList::Create(wxWindow* parent) {
    if (!wxDataViewCtrl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxDV_SINGLE | wxDV_NO_HEADER | wxBORDER_NONE)) {
        return false;
    }
    m_rows = new PictureRows(m_chooser);
    AssociateModel(m_rows);
    m_rows->DecRef();
    // Columns of a fixed width, so that the rows need not be measured, and never narrower.
    AppendTextColumn(wxString(), kIdColumn, wxDATAVIEW_CELL_INERT, IdColumnWidth())
        ->SetMinWidth(IdColumnWidth());
    AppendTextColumn(wxString(), kDetailsColumn, wxDATAVIEW_CELL_INERT, DetailsColumnWidth(),
                     wxALIGN_RIGHT)
        ->SetMinWidth(DetailsColumnWidth());
    SetRowHeight(GetCharHeight() + 2 * kTextMargin);
    NameListForScreenReader(*this, _("Image ID"));
#ifdef __WXGTK__
    GtkTreeView* view = GTK_TREE_VIEW(GtkGetTreeView());
    // Digits are IDs to move to, not a search of the tree view's own; and a click chooses, as in
    // every drop-down list.
    gtk_tree_view_set_enable_search(view, FALSE);
    gtk_tree_view_set_activate_on_single_click(view, TRUE);
#else
    // The rows are a window of their own, which a click reaches.
    GetMainWindow()->Bind(wxEVT_LEFT_UP, &PictureIdList::OnClick, this);
#endif
    Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &PictureIdList::OnActivated, this);
    Bind(wxEVT_KEY_DOWN, &PictureIdList::OnKey, this);
    Bind(wxEVT_CHAR, &PictureIdList::OnChar, this);
    return true;
}

wxString PictureIdList::GetStringValue() const {
    const int chosen = m_chooser.GetSelection();
    return chosen == wxNOT_FOUND ? wxString() : m_chooser.GetString(static_cast<unsigned>(chosen));
}

void PictureIdList::OnPopup() {
    if (m_rows->GetCount() != m_chooser.GetCount()) {
        m_rows->Reset(m_chooser.GetCount());
    } else {
        // The same rows, whose sizes and marks may have changed since.
        Refresh();
    }
    const int chosen = m_chooser.GetSelection();
    if (chosen == wxNOT_FOUND) {
        UnselectAll();
        return;
    }
    const wxDataViewItem item = m_rows->GetItem(static_cast<unsigned>(chosen));
    Select(item);
    SetCurrentItem(item);
    EnsureVisible(item);
}

wxSize PictureIdList::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) {
    const int rows = std::clamp(static_cast<int>(m_chooser.GetCount()), 1, kVisibleRows);
    const int rowHeight = GetCharHeight() + 2 * kTextMargin;
    const int height =
        std::min({rows * rowHeight + 2, maxHeight, prefHeight > 0 ? prefHeight : maxHeight});
    const int width = IdColumnWidth() + DetailsColumnWidth() +
                      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 2 * kTextMargin;
    return wxSize(std::max(minWidth, width), height);
}

int PictureIdList::HighlightedRow() const {
    const wxDataViewItem item = GetCurrentItem();
    return item.IsOk() ? static_cast<int>(m_rows->GetRow(item)) : wxNOT_FOUND;
}

wxString PictureIdList::RowText(unsigned row, unsigned column) const {
    wxVariant value;
    m_rows->GetValueByRow(value, row, column);
    return value.GetString();
}

void PictureIdList::ChooseRow(int row) {
    Dismiss();
    if (row != wxNOT_FOUND) {
        m_chooser.Choose(row);
    }
}

void PictureIdList::OnActivated(wxDataViewEvent& event) {
    ChooseRow(event.GetItem().IsOk() ? static_cast<int>(m_rows->GetRow(event.GetItem()))
                                     : wxNOT_FOUND);
}

void PictureIdList::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
            ChooseRow(HighlightedRow());
            return;
        case WXK_ESCAPE:
            Dismiss();
            return;
        default:
            event.Skip();
    }
}

void PictureIdList::OnChar(wxKeyEvent& event) {
    const wxString typed = m_typed.Add(event);
    const std::optional<size_t> found =
        typed.empty() ? std::nullopt : m_chooser.Pictures().RowTyped(typed);
    if (!found) {
        event.Skip();
        return;
    }
    const wxDataViewItem item = m_rows->GetItem(static_cast<unsigned>(*found));
    Select(item);
    SetCurrentItem(item);
    EnsureVisible(item);
}

void PictureIdList::OnClick(wxMouseEvent& event) {
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    HitTest(event.GetPosition(), item, column);
    if (item.IsOk()) {
        ChooseRow(static_cast<int>(m_rows->GetRow(item)));
    } else {
        event.Skip();
    }
}

int PictureIdList::IdColumnWidth() const {
    return GetTextExtent(kWidestId).GetWidth() + 4 * kTextMargin;
}

int PictureIdList::DetailsColumnWidth() const {
    const int mark = std::max(GetTextExtent(PictureMarkText(true)).GetWidth(),
                              GetTextExtent(PictureMarkText(false)).GetWidth());
    const wxString widestSize =
        SizeText(tessel::format::kMaxPictureSide, tessel::format::kMaxPictureSide);
    return GetTextExtent(widestSize + " ").GetWidth() + mark + 4 * kTextMargin;
}
