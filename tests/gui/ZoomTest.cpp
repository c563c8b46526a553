// View, Zoom In, Zoom Out and Actual Size: the steps, the centring of the magnified picture and
// its pixels, read from the preview.

#include <wx/panel.h>

#include "tests/gui/GuiTestSupport.h"

namespace {

using tessel::fixtures::PictureSpec;

constexpr uint32_t kIconId = 5;
constexpr uint32_t kIconWidth = 11;
constexpr uint32_t kIconHeight = 7;
const wxSize kPanel(640, 400);

class ZoomTest : public WindowTest {
protected:
    void OpenPanelOfPictures(const std::vector<PictureSpec>& pictures) {
        OpenPictures(pictures);
        ASSERT_TRUE(window->Document().HasFirmware());
        window->Preview()->SetClientSize(kPanel);
        ASSERT_EQ(window->Preview()->GetClientSize(), kPanel);
    }

    void ZoomIn() { Command(ID_ZOOM_IN); }
    void ZoomOut() { Command(ID_ZOOM_OUT); }
    void ActualSize() { Command(ID_ACTUAL_SIZE); }

    // Every screen pixel of the magnified icon shows its picture pixel, and the ring just around
    // it shows the ground.
    void ExpectIconAt(int zoom, const wxPoint& origin) {
        const wxImage preview = window->Preview()->Render();
        const int width = static_cast<int>(kIconWidth) * zoom;
        const int height = static_cast<int>(kIconHeight) * zoom;
        for (int y = -1; y <= height; ++y) {
            for (int x = -1; x <= width; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                const wxColour expected =
                    inside ? OpaqueColourOf(Opaque(x / zoom, y / zoom)) : kGround;
                ASSERT_EQ(PixelAt(preview, origin.x + x, origin.y + y), expected)
                    << "zoom " << zoom << ", screen pixel (" << x << ", " << y
                    << ") of the picture";
            }
        }
    }
};

struct ZoomStep {
    int zoom;
    wxPoint origin;  // the panel's half minus the magnified picture's half, each rounded down
};

// Zoom In from 1 x visits every step once and stays at the largest.
const ZoomStep kStepsIn[] = {
    {1, {315, 197}}, {2, {309, 193}}, {3, {304, 190}}, {4, {298, 186}},
    {6, {287, 179}}, {8, {276, 172}}, {8, {276, 172}},
};

TEST_F(ZoomTest, ZoomInStepsUpToEightAndCentresTheMagnifiedPicture) {
    OpenPanelOfPictures({Picture(kIconId, kIconWidth, kIconHeight, Opaque)});
    bool first = true;
    for (const ZoomStep& step : kStepsIn) {
        if (!first) {
            ZoomIn();
        }
        first = false;
        EXPECT_EQ(window->Preview()->Zoom(), step.zoom);
        ExpectIconAt(step.zoom, step.origin);
    }
}

TEST_F(ZoomTest, ZoomOutStepsBackDownToOneAndActualSizeJumpsThere) {
    OpenPanelOfPictures({Picture(kIconId, kIconWidth, kIconHeight, Opaque)});
    for (int i = 0; i < 5; ++i) {
        ZoomIn();
    }
    ASSERT_EQ(window->Preview()->Zoom(), 8);
    for (const int expected : {6, 4, 3, 2, 1, 1}) {
        ZoomOut();
        EXPECT_EQ(window->Preview()->Zoom(), expected);
    }
    ExpectIconAt(1, {315, 197});

    ZoomIn();
    ZoomIn();
    ZoomIn();
    ASSERT_EQ(window->Preview()->Zoom(), 4);
    ActualSize();
    EXPECT_EQ(window->Preview()->Zoom(), 1);
    ExpectIconAt(1, {315, 197});
}

TEST_F(ZoomTest, TheZoomStaysForTheNextPictureButEveryOpenStartsAtActualSize) {
    OpenPanelOfPictures(
        {Picture(1, 30, 30, Opaque), Picture(kIconId, kIconWidth, kIconHeight, Opaque)});
    ZoomIn();
    ShowPicture(kIconId);
    EXPECT_EQ(window->Preview()->Zoom(), 2);
    ExpectIconAt(2, {309, 193});
    // The size fields keep telling the stored size.
    EXPECT_EQ(window->WidthField()->GetValue(), "11");

    Open(window->Document().Path().ToStdString());
    EXPECT_EQ(window->Preview()->Zoom(), 1);
    ShowPicture(kIconId);
    ExpectIconAt(1, {315, 197});
}

// A picture larger than the panel shows its middle, magnified.
TEST_F(ZoomTest, LargePictureAtEightTimesShowsItsMiddle) {
    OpenPanelOfPictures({Picture(1, 1024, 1024, Opaque)});
    for (int i = 0; i < 5; ++i) {
        ZoomIn();
    }
    const wxImage preview = window->Preview()->Render();
    // The magnified picture starts at 320 - 4096 = -3776 across and 200 - 4096 = -3896 down.
    const auto shownAt = [](int panelX, int panelY) {
        return OpaqueColourOf(Opaque((panelX + 3776) / 8, (panelY + 3896) / 8));
    };
    for (const wxPoint at : {wxPoint(0, 0), wxPoint(639, 0), wxPoint(0, 399), wxPoint(639, 399),
                             wxPoint(7, 7), wxPoint(8, 8), wxPoint(320, 200)}) {
        EXPECT_EQ(PixelAt(preview, at.x, at.y), shownAt(at.x, at.y)) << at.x << ", " << at.y;
    }
}

// Magnifying must not change how a picture pixel blends over the ground: each screen pixel
// shows exactly what the same picture pixel shows at 1 x.
TEST_F(ZoomTest, TranslucentPixelsBlendAsTheyDoAtActualSize) {
    const auto translucent = [](uint32_t x, uint32_t y) -> uint16_t {
        return static_cast<uint16_t>(((x + y * kIconWidth) % 16) << 12 | (0x0C63 ^ (x << 4)));
    };
    OpenPanelOfPictures({Picture(kIconId, kIconWidth, kIconHeight, translucent)});
    const wxImage actual = window->Preview()->Render();
    const wxPoint actualOrigin(315, 197);
    ZoomIn();
    ZoomIn();
    const wxImage magnified = window->Preview()->Render();
    const wxPoint magnifiedOrigin(304, 190);
    for (int y = 0; y < static_cast<int>(kIconHeight) * 3; ++y) {
        for (int x = 0; x < static_cast<int>(kIconWidth) * 3; ++x) {
            ASSERT_EQ(PixelAt(magnified, magnifiedOrigin.x + x, magnifiedOrigin.y + y),
                      PixelAt(actual, actualOrigin.x + x / 3, actualOrigin.y + y / 3))
                << "screen pixel (" << x << ", " << y << ") of the picture";
        }
    }
}

TEST_F(ZoomTest, CtrlWithTheWheelZoomsAsTheMenuDoes) {
    OpenPanelOfPictures({Picture(kIconId, kIconWidth, kIconHeight, Opaque)});
    const auto wheel = [this](int rotation, bool control) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_controlDown = control;
        event.SetEventObject(window->Preview());
        window->Preview()->ProcessWindowEvent(event);
    };
    wheel(120, true);
    wheel(120, true);
    EXPECT_EQ(window->Preview()->Zoom(), 3);
    wheel(-120, true);
    EXPECT_EQ(window->Preview()->Zoom(), 2);
    wheel(120, false);  // scrolling, not zooming
    EXPECT_EQ(window->Preview()->Zoom(), 2);
    EXPECT_EQ(StatusText(2), "200%");
}

// From Zoom to Fit the steps go on from the fitted scale, whichever way and whatever it is.
TEST_F(ZoomTest, ZoomInAndOutFromAFittedPictureStepOnFromItsScale) {
    const struct {
        uint32_t width;
        uint32_t height;
        const char* fitted;
        const char* zoomedIn;
        const char* zoomedOut;
    } cases[] = {
        {kIconWidth, kIconHeight, "Fit 5700%", "5700%", "800%"},
        {100, 50, "Fit 600%", "800%", "400%"},
        {1000, 900, "Fit 33%", "50%", "25%"},
    };
    for (const auto& fitted : cases) {
        OpenPanelOfPictures({PictureSpec(kIconId, fitted.width, fitted.height)});
        ToggleCheck(ID_ZOOM_TO_FIT);
        EXPECT_EQ(StatusText(2), fitted.fitted);
        ZoomIn();
        EXPECT_EQ(StatusText(2), fitted.zoomedIn) << fitted.fitted;
        EXPECT_FALSE(MenuChecked(ID_ZOOM_TO_FIT)) << "a step ends fitting";
        ToggleCheck(ID_ZOOM_TO_FIT);
        ZoomOut();
        EXPECT_EQ(StatusText(2), fitted.zoomedOut) << fitted.fitted;
    }
}

TEST_F(ZoomTest, ZoomingWithNothingOpenChangesNothingShown) {
    EXPECT_EQ(StatusText(2), "") << "no zoom is said while no picture is shown";
    const wxImage before = window->Preview()->Render();
    ZoomIn();
    const wxImage after = window->Preview()->Render();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_TRUE(std::equal(before.GetData(),
                           before.GetData() + before.GetWidth() * before.GetHeight() * 3,
                           after.GetData()));
}

}  // namespace
