// One application object for the whole program; every test makes its own window in it.

#include <gtest/gtest.h>

#include <wx/wx.h>

#include "tests/gui/GuiTestSupport.h"

namespace {

class GuiTestApp : public wxApp {
public:
    bool OnInit() override {
        // Tests destroy their windows one after another; with this left on, deleting the last
        // frame would tell a running event loop to exit.
        SetExitOnFrameDelete(false);
        return true;
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.ToStdString().c_str(), line)
        << "wx assert in " << function.ToStdString() << ": " << condition.ToStdString() << " "
        << message.ToStdString();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "Cannot start wxWidgets: is there an X display?\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    InstallUnexpectedDialogGuard();
    const int result = RUN_ALL_TESTS();
    // wxEntry is not used here, so main calls OnExit and wxEntryCleanup itself, after the tests,
    // whose windows need the library running.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
