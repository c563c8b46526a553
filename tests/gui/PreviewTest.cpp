// The preview's pixels: where a picture lands, how it blends over the grey, and the size fields.

#include <algorithm>
#include <cmath>

#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "tests/gui/GuiTestSupport.h"

namespace {

using tessel::fixtures::PictureSpec;

// The origin is where picture pixel (0, 0) falls in panel coordinates. It is negative on an axis
// where the picture is larger than the panel, because the part that sticks out is cut equally on
// both sides.
struct Placement {
    uint32_t width;
    uint32_t height;
    wxSize panel;
    wxPoint origin;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Placement.
void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.width << " x " << placement.height << " in " << placement.panel.GetWidth()
         << " x " << placement.panel.GetHeight();
}

class PreviewTest : public WindowTest {
protected:
    // The size is read back because the expected coordinates hold only for exactly this client
    // area. ASSERT_EQ can be used here because the function returns void.
    void SetPanelSize(const wxSize& size) {
        window->Preview()->SetClientSize(size);
        ASSERT_EQ(window->Preview()->GetClientSize(), size);
    }

    // Returns at the first wrong pixel, so a wholly wrong image gives one failure instead of one
    // for each pixel.
    static void ExpectEveryPixel(const wxImage& image, const wxColour& colour) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (PixelAt(image, x, y) != colour) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                                  << PixelAt(image, x, y).GetAsString().ToStdString();
                    return;
                }
            }
        }
    }
};

// WindowTest already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class PlacementTest : public PreviewTest, public ::testing::WithParamInterface<Placement> {};

// The picture's first and last pixels land at the origin and the opposite corner, whatever of
// them the panel shows; the pixels just outside the picture stay grey.
TEST_P(PlacementTest, PictureIsCentredAtItsStoredSize) {
    const Placement& placement = GetParam();
    OpenPictures({Picture(5, placement.width, placement.height, Opaque)});
    SetPanelSize(placement.panel);
    ShowPicture(5);
    const wxImage preview = window->Preview()->Render();
    const wxRect panel(wxPoint(0, 0), placement.panel);
    const wxRect picture(placement.origin, wxSize(placement.width, placement.height));

    // Both loops run from -1 up to and including the size, which adds a ring one pixel wide around
    // the picture. That ring catches a picture drawn too large or a pixel off.
    for (int y = -1; y <= static_cast<int>(placement.height); ++y) {
        for (int x = -1; x <= static_cast<int>(placement.width); ++x) {
            const wxPoint at = placement.origin + wxPoint(x, y);
            // Drops what the panel cannot show. For the 640 x 400 picture in a panel of the same
            // size this removes the whole ring, leaving only picture pixels to check.
            if (!panel.Contains(at)) {
                continue;
            }
            const bool inside = picture.Contains(at);
            // Inside pictures larger than the panel, check a sparse grid to stay quick.
            if (inside && placement.width > 100 && (x % 37 != 0 || y % 29 != 0)) {
                continue;
            }
            // Opaque is called for inside pixels only, so the ring's coordinate of -1 never
            // reaches it.
            const wxColour expected = inside ? OpaqueColourOf(Opaque(x, y)) : kGround;
            ASSERT_EQ(PixelAt(preview, at.x, at.y), expected)
                << "picture pixel (" << x << ", " << y << ") at panel (" << at.x << ", " << at.y
                << ")";
        }
    }
}

// Each half is rounded down before subtracting: 640 / 2 - 11 / 2 is 320 - 5 = 315, and 400 / 2 - 7
// / 2 is 200 - 3 = 197. Halving the difference instead would give 314 and 196. The 641 x 401 panel
// has the same halves and so the same origin. For 1024 the result is 320 - 512 = -192 and 200 -
// 512 = -312.
INSTANTIATE_TEST_SUITE_P(Preview, PlacementTest,
                         ::testing::Values(Placement{11, 7, wxSize(640, 400), wxPoint(315, 197)},
                                           Placement{11, 7, wxSize(641, 401), wxPoint(315, 197)},
                                           Placement{100, 50, wxSize(640, 400), wxPoint(270, 175)},
                                           Placement{640, 400, wxSize(640, 400), wxPoint(0, 0)},
                                           Placement{1024, 1024, wxSize(640, 400),
                                                     wxPoint(-192, -312)}));

// Checks the panel's exact corners, which the sparse grid of PlacementTest steps over for this
// size. The hidden margins are (1024 - 640) / 2 = 192 and (1024 - 400) / 2 = 312, so the last
// visible pixel is (192 + 639, 312 + 399) = (831, 711). The size fields still give the stored
// size, not the visible part.
TEST_F(PreviewTest, LargePictureFillsThePanelWithItsMiddle) {
    OpenPictures({Picture(5, 1024, 1024, Opaque)});
    SetPanelSize(wxSize(640, 400));
    ShowPicture(5);
    const wxImage preview = window->Preview()->Render();
    EXPECT_EQ(PixelAt(preview, 0, 0), OpaqueColourOf(Opaque(192, 312)));
    EXPECT_EQ(PixelAt(preview, 639, 0), OpaqueColourOf(Opaque(831, 312)));
    EXPECT_EQ(PixelAt(preview, 0, 399), OpaqueColourOf(Opaque(192, 711)));
    EXPECT_EQ(PixelAt(preview, 639, 399), OpaqueColourOf(Opaque(831, 711)));
    EXPECT_EQ(window->WidthField()->GetValue(), "1024");
    EXPECT_EQ(window->HeightField()->GetValue(), "1024");
}

TEST_F(PreviewTest, AlphaZeroLeavesTheGroundAndAlphaFifteenCoversIt) {
    // Both pictures have the brightest colours; only their alpha differs.
    OpenPictures({Picture(1, 64, 32, [](uint32_t, uint32_t) -> uint16_t { return 0x0FFF; }),
                  Picture(2, 64, 32, [](uint32_t, uint32_t) -> uint16_t { return 0xF4A7; })});
    ShowPicture(1);
    ExpectEveryPixel(window->Preview()->Render(), kGround);

    ShowPicture(2);
    const wxImage preview = window->Preview()->Render();
    const wxPoint middle(preview.GetWidth() / 2, preview.GetHeight() / 2);
    // The top four bits of 0xF4A7 are the alpha, 15, followed by red 4, green 10 and blue 7.
    // Multiplying by 17 stretches 0..15 to 0..255, which gives 68, 170 and 119 with nothing of the
    // grey mixed in.
    EXPECT_EQ(PixelAt(preview, middle.x, middle.y), wxColour(4 * 17, 10 * 17, 7 * 17));
}

TEST_F(PreviewTest, SmallerPictureLeavesNoTraceOfTheLargerOne) {
    OpenPictures({Picture(1, 1024, 1024, Opaque), Picture(2, 4, 4, Opaque)});
    ShowPicture(1);
    ShowPicture(2);
    const wxImage preview = window->Preview()->Render();
    const wxSize panel = window->Preview()->GetClientSize();
    // The panel keeps whatever size the window gave it, so the origin is worked out from the
    // client size; 2 is half of the picture's 4 pixels.
    const wxPoint origin(panel.GetWidth() / 2 - 2, panel.GetHeight() / 2 - 2);
    EXPECT_EQ(PixelAt(preview, 0, 0), kGround);
    EXPECT_EQ(PixelAt(preview, origin.x - 1, origin.y), kGround);
    EXPECT_EQ(PixelAt(preview, origin.x, origin.y), OpaqueColourOf(Opaque(0, 0)));
    EXPECT_EQ(PixelAt(preview, panel.GetWidth() - 1, panel.GetHeight() - 1), kGround);
}

// Tries a zero on each axis in turn: the other dimension must still be shown as stored, and
// nothing may be drawn.
TEST_F(PreviewTest, PictureOfNoWidthShowsItsSizeAndPlainGrey) {
    OpenPictures({PictureSpec(1, 0, 6), PictureSpec(2, 5, 0)});
    ShowPicture(1);
    EXPECT_EQ(window->WidthField()->GetValue(), "0");
    EXPECT_EQ(window->HeightField()->GetValue(), "6");
    ExpectEveryPixel(window->Preview()->Render(), kGround);
    ShowPicture(2);
    EXPECT_EQ(window->WidthField()->GetValue(), "5");
    EXPECT_EQ(window->HeightField()->GetValue(), "0");
    ExpectEveryPixel(window->Preview()->Render(), kGround);
}

TEST_F(PreviewTest, MissingPictureOrNoFirmwareShowsZeroAndPlainGrey) {
    // Nothing is open yet: the ground, and across its middle the line that says how to begin.
    window->Refresh();
    // Refresh only marks the window for repainting; Update carries out the pending paint now.
    window->Update();
    EXPECT_EQ(window->WidthField()->GetValue(), "0");
    EXPECT_EQ(window->HeightField()->GetValue(), "0");
    const wxImage empty = window->Preview()->Render();
    const int middle = empty.GetHeight() / 2;
    EXPECT_EQ(PixelAt(empty, 0, 0), kGround);
    EXPECT_EQ(PixelAt(empty, empty.GetWidth() - 1, empty.GetHeight() - 1), kGround);
    // Looks for any pixel that isn't ground within 8 rows of the middle, since the exact shape of
    // the text depends on the font. Both loops end at the first hit.
    bool hintShown = false;
    for (int y = middle - 8; y <= middle + 8 && !hintShown; ++y) {
        for (int x = 0; x < empty.GetWidth() && !hintShown; ++x) {
            hintShown = PixelAt(empty, x, y) != kGround;
        }
    }
    EXPECT_TRUE(hintShown) << "the empty window should say how to begin";

    // A firmware without a picture the window lists shows none, not the one shown before.
    OpenPictures({Picture(1, 30, 30, Opaque)});
    OpenPictures({PictureSpec(1, 30, 30, 0x565)});
    // The second picture has the same id and size as the first, so a 30 here would mean the
    // earlier picture's state was kept.
    EXPECT_EQ(window->WidthField()->GetValue(), "0");
    EXPECT_EQ(window->HeightField()->GetValue(), "0");
    ExpectEveryPixel(window->Preview()->Render(), kGround);
}

// The contrast ratio of two colours as WCAG defines it: 3 and above is what a focus indicator
// needs to be seen against what surrounds it.
double ContrastRatio(const wxColour& one, const wxColour& other) {
    const auto luminance = [](const wxColour& colour) {
        // Undoes the gamma curve of one channel, because luminance adds up linear light. The three
        // weights sum to 1, so luminance runs from 0 to 1.
        const auto linear = [](unsigned char channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) +
               0.0722 * linear(colour.Blue());
    };
    // Sorting the two makes the order of the arguments irrelevant and keeps the ratio at 1 or
    // more: equal colours give 1, black and white 1.05 / 0.05 = 21.
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

TEST_F(PreviewTest, TheFocusRingStandsOutFromTheGreyGround) {
    OpenPictures({Picture(1, 30, 30, Opaque)});
    window->Preview()->SetFocus();
    // Lets the pending focus events be handled before the focus is checked and the preview
    // rendered.
    wxYield();
    ASSERT_TRUE(window->Preview()->HasFocus());
    const wxImage focused = window->Preview()->Render();
    const int middleX = focused.GetWidth() / 2;
    const int middleY = focused.GetHeight() / 2;
    // Each line of the ring, across the middle of each edge.
    for (int inset = 0; inset < 3; ++inset) {
        // Top, left, bottom and right, each moved inwards by the inset, so insets 0 to 2 cover a
        // ring three pixels thick.
        const wxPoint edges[] = {{middleX, inset},
                                 {inset, middleY},
                                 {middleX, focused.GetHeight() - 1 - inset},
                                 {focused.GetWidth() - 1 - inset, middleY}};
        for (const wxPoint& edge : edges) {
            EXPECT_GE(ContrastRatio(PixelAt(focused, edge.x, edge.y), kGround), 3.0)
                << "at (" << edge.x << ", " << edge.y << ")";
        }
    }
    // Moving the focus to another control must take the ring away again.
    window->Chooser()->SetFocus();
    wxYield();
    EXPECT_EQ(PixelAt(window->Preview()->Render(), middleX, 0), kGround) << "a ring without focus";
}

// Painting must settle: a window left alone stops repainting its preview.
TEST_F(PreviewTest, IdleWindowStopsRepainting) {
    OpenPictures({Picture(1, 30, 30, Opaque)});
    int previewPaints = 0;
    // Skip hands the event on to the preview's own paint handling; without it, counting would
    // replace the painting being measured.
    window->Preview()->Bind(wxEVT_PAINT, [&previewPaints](wxPaintEvent& event) {
        ++previewPaints;
        event.Skip();
    });
    // Handles events for half a second, with short sleeps so that the wait doesn't keep the
    // processor busy.
    const auto pumpEvents = [] {
        const wxLongLong until = wxGetLocalTimeMillis() + 500;
        while (wxGetLocalTimeMillis() < until) {
            wxYield();
            wxMilliSleep(10);
        }
    };
    pumpEvents();  // the paints that showing and opening asked for
    // Only paints from the second, idle half second count. One late paint is tolerated, while a
    // preview that keeps asking for its own repaint would go well past that.
    previewPaints = 0;
    pumpEvents();
    EXPECT_LE(previewPaints, 1);
}

}  // namespace
