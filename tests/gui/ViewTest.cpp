// The View menu's check items: the checkerboard under transparent pixels and Zoom to Fit, each
// remembered for the next window.

#include "tests/gui/GuiTestSupport.h"

namespace {

using tessel::fixtures::PictureSpec;

const wxSize kPanel(640, 400);
const wxColour kCheckerLight(204, 204, 204);
const wxColour kCheckerDark(153, 153, 153);

class ViewTest : public WindowTest {
protected:
    void OpenInPanel(const std::vector<PictureSpec>& pictures) {
        OpenPictures(pictures);
        window->Preview()->SetClientSize(kPanel);
        ASSERT_EQ(window->Preview()->GetClientSize(), kPanel);
    }
};

uint16_t Transparent(uint32_t, uint32_t) {
    return 0x0000;
}

TEST_F(ViewTest, CheckerboardShowsUnderTransparentPixelsOnlyWhereThePictureIs) {
    OpenInPanel({Picture(1, 32, 16, Transparent)});
    const wxPoint origin(320 - 16, 200 - 8);
    EXPECT_EQ(PixelAt(window->Preview()->Render(), origin.x, origin.y), kGround);

    ToggleCheck(ID_CHECKERBOARD);
    const wxImage preview = window->Preview()->Render();
    // Squares of 8 counted from the picture's corner, light first.
    EXPECT_EQ(PixelAt(preview, origin.x, origin.y), kCheckerLight);
    EXPECT_EQ(PixelAt(preview, origin.x + 8, origin.y), kCheckerDark);
    EXPECT_EQ(PixelAt(preview, origin.x + 8, origin.y + 8), kCheckerLight);
    EXPECT_EQ(PixelAt(preview, origin.x + 31, origin.y + 15), kCheckerLight);
    EXPECT_EQ(PixelAt(preview, origin.x - 1, origin.y), kGround);
    EXPECT_EQ(PixelAt(preview, origin.x + 32, origin.y + 15), kGround);

    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_TRUE(MenuChecked(ID_CHECKERBOARD)) << "not remembered";
}

struct FitCase {
    const char* name;
    uint32_t width;
    uint32_t height;
    int zoom;    // screen pixels per picture pixel
    int shrink;  // picture pixels per screen pixel
    const char* status;
};

class ZoomToFitTest : public ViewTest, public ::testing::WithParamInterface<FitCase> {};

const FitCase kFitCases[] = {
    // 640 / 11 = 58 across, 400 / 7 = 57 down: the smaller whole step.
    {"SmallPictureGrows", 11, 7, 57, 1, "Fit 5700%"},
    // 1024 needs 2 to fit across and 3 to fit down: every third pixel.
    {"LargePictureShrinks", 1024, 1024, 1, 3, "Fit 33%"},
    {"PictureOfThePanesSizeStays", 640, 400, 1, 1, "Fit 100%"},
};

TEST_P(ZoomToFitTest, ScalesByWholeStepsToFillThePane) {
    const FitCase& fit = GetParam();
    // On before the open, so that the picture never shows at 1 x with scroll bars first.
    ToggleCheck(ID_ZOOM_TO_FIT);
    OpenInPanel({Picture(5, fit.width, fit.height, Opaque)});
    EXPECT_EQ(window->Preview()->Zoom(), fit.zoom);
    EXPECT_EQ(window->Preview()->Shrink(), fit.shrink);
    EXPECT_EQ(StatusText(2), fit.status);

    const int shownWidth = static_cast<int>(fit.width) * fit.zoom / fit.shrink;
    const int shownHeight = static_cast<int>(fit.height) * fit.zoom / fit.shrink;
    const wxPoint origin(320 - shownWidth / 2, 200 - shownHeight / 2);
    const wxImage preview = window->Preview()->Render();
    // The corner pixels of what is shown, each the picture pixel it stands for.
    const int lastX = shownWidth - 1;
    const int lastY = shownHeight - 1;
    EXPECT_EQ(PixelAt(preview, origin.x, origin.y), OpaqueColourOf(Opaque(0, 0)));
    EXPECT_EQ(PixelAt(preview, origin.x + lastX, origin.y + lastY),
              OpaqueColourOf(Opaque(static_cast<uint32_t>(lastX / fit.zoom * fit.shrink),
                                    static_cast<uint32_t>(lastY / fit.zoom * fit.shrink))));
    if (origin.x > 0) {
        EXPECT_EQ(PixelAt(preview, origin.x - 1, origin.y), kGround);
    }

    // Choosing a zoom ends fitting.
    Command(ID_ACTUAL_SIZE);
    EXPECT_FALSE(MenuChecked(ID_ZOOM_TO_FIT));
    EXPECT_EQ(window->Preview()->Zoom(), 1);
    EXPECT_EQ(window->Preview()->Shrink(), 1);
}

TEST_F(ViewTest, ALargePictureCanBeScrolledAndDraggedToItsCorners) {
    OpenInPanel({Picture(5, 1024, 1024, Opaque)});
    PreviewPane* preview = window->Preview();
    const wxSize pane = preview->GetClientSize();
    ASSERT_EQ(preview->GetScrollRange(wxHORIZONTAL), 1024);
    ASSERT_EQ(preview->GetScrollRange(wxVERTICAL), 1024);
    // At first the middle is in view, as the centred picture shows it.
    EXPECT_EQ(preview->GetScrollPos(wxHORIZONTAL), 512 - pane.GetWidth() / 2);

    // Dragging the picture right and down by more than it can go shows its top left corner.
    const auto mouse = [preview](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(preview);
        preview->ProcessWindowEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, wxPoint(10, 10));
    mouse(wxEVT_MOTION, wxPoint(1010, 1010));
    mouse(wxEVT_LEFT_UP, wxPoint(1010, 1010));
    EXPECT_EQ(PixelAt(preview->Render(), 0, 0), OpaqueColourOf(Opaque(0, 0)));
    EXPECT_EQ(preview->GetScrollPos(wxHORIZONTAL), 0);

    // The scroll bar's end shows the bottom right corner.
    wxScrollWinEvent end(wxEVT_SCROLLWIN_BOTTOM, 0, wxHORIZONTAL);
    preview->ProcessWindowEvent(end);
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    preview->ProcessWindowEvent(bottom);
    const wxImage corner = preview->Render();
    EXPECT_EQ(PixelAt(corner, corner.GetWidth() - 1, corner.GetHeight() - 1),
              OpaqueColourOf(Opaque(1023, 1023)));
}

// A notch of the wheel moves the picture by the lines the desktop says a notch moves, each a
// scroll bar's line of 16 pixels, and what the picture shows moves with it.
TEST_F(ViewTest, TheWheelScrollsALargePictureByTheDesktopsStep) {
    OpenInPanel({Picture(5, 1024, 1024, Opaque)});
    PreviewPane* preview = window->Preview();
    const auto wheel = [preview](int rotation, wxMouseWheelAxis axis, bool shift, int lines) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = axis;
        event.m_linesPerAction = lines;
        event.m_columnsPerAction = lines;
        event.m_shiftDown = shift;
        event.SetEventObject(preview);
        preview->ProcessWindowEvent(event);
    };
    const wxPoint start(preview->GetScrollPos(wxHORIZONTAL), preview->GetScrollPos(wxVERTICAL));
    const struct {
        const char* what;
        int rotation;
        wxMouseWheelAxis axis;
        bool shift;
        int lines;
        wxPoint moved;  // from the start
    } notches[] = {
        {"down a notch", -120, wxMOUSE_WHEEL_VERTICAL, false, 3, {0, 48}},
        {"down another", -120, wxMOUSE_WHEEL_VERTICAL, false, 3, {0, 96}},
        {"up a notch of a desktop set to 5 lines", 120, wxMOUSE_WHEEL_VERTICAL, false, 5, {0, 16}},
        {"a touchpad's two halves of a notch", -60, wxMOUSE_WHEEL_VERTICAL, false, 3, {0, 40}},
        {"", -60, wxMOUSE_WHEEL_VERTICAL, false, 3, {0, 64}},
        {"right on a horizontal wheel", 120, wxMOUSE_WHEEL_HORIZONTAL, false, 3, {48, 64}},
        {"Shift with the wheel up, which goes left", 120, wxMOUSE_WHEEL_VERTICAL, true, 3, {0, 64}},
    };
    for (const auto& notch : notches) {
        wheel(notch.rotation, notch.axis, notch.shift, notch.lines);
        EXPECT_EQ(preview->GetScrollPos(wxHORIZONTAL), start.x + notch.moved.x) << notch.what;
        EXPECT_EQ(preview->GetScrollPos(wxVERTICAL), start.y + notch.moved.y) << notch.what;
    }
    EXPECT_EQ(PixelAt(preview->Render(), 0, 0), OpaqueColourOf(Opaque(start.x, start.y + 64)));
    EXPECT_EQ(preview->Zoom(), 1) << "the wheel alone does not zoom";

    // A desktop set to scroll a page a notch moves a page: magnified, so that there is room.
    Command(ID_ZOOM_IN);
    const int middle = preview->GetScrollPos(wxVERTICAL);
    ASSERT_EQ(middle, 1024 - kPanel.GetHeight() / 2);
    wheel(-120, wxMOUSE_WHEEL_VERTICAL, false, -1);
    EXPECT_EQ(preview->GetScrollPos(wxVERTICAL), middle + kPanel.GetHeight());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZoomToFitTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
