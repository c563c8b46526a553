// The desktop's progress dialog of a run over many files: what its count says, its bar shows and
// a screen reader reads, at once, however busy the run keeps the event loop.

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

wxProgressDialog* ShownProgressDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxProgressDialog*>(window); dialog && dialog->IsShown()) {
            return dialog;
        }
    }
    return nullptr;
}

template <typename Control>
Control* ChildOf(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child)) {
            return control;
        }
    }
    return nullptr;
}

// The colour of each pixel of the bar's middle row, as the screen shows it now.
std::vector<uint32_t> MiddleRow(GtkWidget* bar) {
    GtkAllocation place;
    gtk_widget_get_allocation(bar, &place);
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gtk_widget_get_window(bar), place.x,
                                                  place.y + place.height / 2, place.width, 1);
    std::vector<uint32_t> pixels;
    if (shown == nullptr) {
        return pixels;
    }
    const guchar* row = gdk_pixbuf_get_pixels(shown);
    const int step = gdk_pixbuf_get_n_channels(shown);
    for (int x = 0; x < place.width; ++x) {
        const guchar* pixel = row + x * step;
        pixels.push_back(uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]);
    }
    g_object_unref(shown);
    return pixels;
}

// How much of the bar the screen shows filled: up to where its empty trough's colour begins.
double FilledPart(GtkWidget* bar, uint32_t trough) {
    const std::vector<uint32_t> row = MiddleRow(bar);
    const auto empty = std::find(row.begin() + 1, row.end(), trough);
    return row.empty() ? 0.0 : static_cast<double>(empty - row.begin()) / row.size();
}

TEST(RunProgressTest, TheCountTheBarAndWhatAScreenReaderReadsAgree) {
    const std::unique_ptr<RunProgress> progress = DesktopRunProgress()("Export All PNGs");
    ASSERT_TRUE(progress->Update(0, 3000));
    wxProgressDialog* dialog = ShownProgressDialog();
    ASSERT_NE(dialog, nullptr);
    wxGauge* bar = ChildOf<wxGauge>(*dialog);
    ASSERT_NE(bar, nullptr);
    const std::vector<uint32_t> empty = MiddleRow(bar->GetHandle());
    ASSERT_GT(empty.size(), 100u);
    const uint32_t trough = empty[empty.size() / 2];
    // Each step is shown once the dialog's last update is old enough to be replaced; the counts
    // grow a digit and a separator, as a long run's do.
    for (const size_t done : {9, 95, 1638, 2999}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(progress->Update(done, 3000));
        const wxString count = wxString::Format("%s of 3,000 files", GroupedNumber(done));
        wxStaticText* label = ChildOf<wxStaticText>(*dialog);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), count);
        // Laid out for the text it shows, so that none of it is cut off.
        GtkWidget* text = label->GetHandle();
        int wanted = 0;
        gtk_widget_get_preferred_width(text, &wanted, nullptr);
        EXPECT_GE(gtk_widget_get_allocated_width(text), wanted) << count << " is cut off";
        EXPECT_NEAR(FilledPart(bar->GetHandle(), trough), done / 3000.0, 0.02)
            << "the bar under " << count;
        EXPECT_EQ(ScreenReaderName(*bar), count);
    }
}

}  // namespace
