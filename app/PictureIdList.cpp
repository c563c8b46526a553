#include "app/PictureIdList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/settings.h>
#include <wx/translation.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/PictureList.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "app/WindowState.h"
#include "model/FirmwareFormat.h"

namespace {

// The widest ID a firmware can hold.
constexpr const char* kWidestId = "4294967295";
constexpr int kTextMargin = 4;
constexpr int kVisibleRows = 16;

enum Column : unsigned { kIdColumn, kDetailsColumn };

}  // namespace

wxString PictureRowDetails(const WindowState& state, unsigned row) {
    const PictureList& pictures = state.Pictures();
    if (row >= pictures.Count()) {
        return wxString();
    }
    const uint32_t id = pictures.IdAt(row);
    wxString details;
    if (const tessel::ImageRecord* record = state.Document().Picture(id)) {
        details = SizeText(record->width, record->height);
    }
    if (pictures.IsMarked(id)) {
        details += " " + PictureMarkText(pictures.Comparing());
    }
    return details;
}

// The rows of the list, asked of the state's pictures as they are drawn.
class PictureRows : public wxDataViewVirtualListModel {
public:
    explicit PictureRows(const WindowState& state) : m_state(state) {}

    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
        const PictureList& pictures = m_state.Pictures();
        if (column != kIdColumn) {
            value = PictureRowDetails(m_state, row);
        } else {
            value = row < pictures.Count() ? IdText(pictures.IdAt(row)) : wxString();
        }
    }
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

private:
    const WindowState& m_state;
};

PictureIdList::PictureIdList(const WindowState& state, std::function<void(int row)> choose)
    : m_state(state), m_choose(std::move(choose)) {}

bool PictureIdList::Create(wxWindow* parent) {
    if (!wxDataViewCtrl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxDV_SINGLE | wxDV_NO_HEADER | wxBORDER_NONE)) {
        return false;
    }
    m_rows = new PictureRows(m_state);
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
    const PictureList& pictures = m_state.Pictures();
    const std::optional<size_t> row = pictures.RowOnShow();
    return row ? IdText(pictures.IdAt(*row)) : wxString();
}

void PictureIdList::OnPopup() {
    const unsigned count = static_cast<unsigned>(m_state.Pictures().Count());
    if (m_rows->GetCount() != count) {
        m_rows->Reset(count);
    } else {
        // The same rows, whose sizes and marks may have changed since.
        Refresh();
    }
    const std::optional<size_t> chosen = m_state.Pictures().RowOnShow();
    if (!chosen) {
        UnselectAll();
        return;
    }
    const wxDataViewItem item = m_rows->GetItem(static_cast<unsigned>(*chosen));
    Select(item);
    SetCurrentItem(item);
    EnsureVisible(item);
}

wxSize PictureIdList::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) {
    const int rows = std::clamp(static_cast<int>(m_state.Pictures().Count()), 1, kVisibleRows);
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
        m_choose(row);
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
        typed.empty() ? std::nullopt : m_state.Pictures().RowTyped(typed);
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
