// The Edit menu: every change to the firmware can be taken back and made again, the picture on
// show put back as last opened or saved, or handed to another program whose saves come back; and
// the colour conversion and fit way the load commands use, which start as the classic conversion
// every load has always written and the whole PNG contained.

#include <memory>
#include <string>

#include "app/EditCommands.h"

#include <wx/translation.h>
#include "app/ExternalEditor.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/WindowSettings.h"
#include "model/PictureWords.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "png/PngReader.h"

namespace {

// Whether the file decodes to the last pixel, before the import judges what it holds. A size
// that is not the picture's is final once the header is written, and the import refuses it in
// its own words, so such a file is not decoded here.
tessel::Expected<void> ReadsAsWholePng(const std::string& path,
                                       const tessel::ImageRecord* picture) {
    tessel::PngReader reader;
    const tessel::Expected<tessel::PngHeader> header =
        reader.Open(path).and_then([&reader] { return reader.ReadHeader(); });
    if (!header) {
        return tessel::Failure(header.error());
    }
    if (picture == nullptr || header->width != picture->width ||
        header->height != picture->height) {
        return {};
    }
    return reader.DecodeArgb().map([](const tessel::ArgbPixels&) {});
}

// After the external editor saved its file: into the picture it was exported from, which need not
// be the one on show now, as Load PNG loads one.
void LoadExternalEdit(CommandContext& context) {
    const uint32_t id = context.externalEditor->Id();
    const wxString path = context.externalEditor->Path();
    const std::string name(path.utf8_str());
    FirmwareDocument& document = context.state.Document();
    // Until the editor has written all of it, the file is cut short or missing; a later save
    // brings the rest, so this is no failure worth a dialog.
    const tessel::Expected<void> readable = ReadsAsWholePng(name, document.Picture(id));
    if (!readable) {
        context.state.Report(MessageOf(readable.error()));
        return;
    }
    PictureEdit edit;
    const tessel::Expected<tessel::Imported> result = document.ImportPng(
        path, id, context.state.Pictures().Formats(), edit, context.state.Choices().dither);
    if (!result) {
        context.state.Report(MessageOf(result.error()));
        const bool wrongSize = result.error().code == tessel::ErrorCode::kWrongSize;
        if (!wrongSize || context.externalEditor->FirstWrongSize()) {
            context.messages.Failure(result.error());
        }
        return;
    }
    if (!document.Commit(std::move(edit), _(texts::kEditExternallyCommand))) {
        context.state.Report(
            wxString::Format(_("The external editor's picture %u is unchanged"), id));
        return;
    }
    context.state.Report(wxString::Format(_("Loaded the external editor's picture %u"), id));
    ReportAlphaIgnored(context, *result, path, id);
}

}  // namespace

void UndoCommand(CommandContext& context) {
    FirmwareDocument& document = context.state.Document();
    const wxString step = document.StepToUndo();
    if (document.Undo()) {
        context.state.Report(wxString::Format(_("Undid %s"), step));
    }
}

void RedoCommand(CommandContext& context) {
    FirmwareDocument& document = context.state.Document();
    if (document.Redo()) {
        context.state.Report(wxString::Format(_("Redid %s"), document.StepToUndo()));
    }
}

void RevertPictureCommand(CommandContext& context) {
    const uint32_t id = context.state.Pictures().IdOnShow();
    if (context.state.Document().RevertPicture(id)) {
        context.state.Report(wxString::Format(_("Reverted picture %u"), id));
    }
}

bool ReadyToEndExternalEdit(CommandContext& context, EditEnding ending) {
    const ExternalEditor* editor = context.externalEditor.get();
    if (editor == nullptr || !editor->EditorRunning()) {
        return true;
    }
    struct Question {
        const char* text;
        const char* answer;
    };
    const Question question = ending == EditEnding::kClosing
                                  ? Question{texts::kEditorOpenAtClose, texts::kCloseAnyway}
                              : ending == EditEnding::kOpeningAnother
                                  ? Question{texts::kEditorOpenAtOpen, texts::kOpenAnyway}
                                  : Question{texts::kEditorOpenAtEdit, texts::kEditAnyway};
    // Going on is no choice to take by a stray Enter.
    return context.messages.Ask(BoxMessage(wxString::Format(_(question.text), editor->Id()),
                                           _(texts::kEndEditCaption),
                                           wxOK | wxCANCEL | wxCANCEL_DEFAULT)
                                    .Detail(_(texts::kEditorKeepsPicture))
                                    .Labels({_(question.answer), _(texts::kCancelAnswer)})
                                    .AboutTheWindow()) == wxID_OK;
}

void EditExternallyCommand(CommandContext& context) {
    const PictureList& pictures = context.state.Pictures();
    if (pictures.PictureOnShow() == nullptr ||
        !ReadyToEndExternalEdit(context, EditEnding::kEditingAnother)) {
        return;
    }
    const uint32_t id = pictures.IdOnShow();
    // One edit at a time: the folder of the last goes before another is made.
    context.externalEditor.reset();
    // The context outlives the editor, which it holds.
    CommandContext* const whole = &context;
    auto editor = std::make_unique<ExternalEditor>(
        id, context.guard, [whole] { LoadExternalEdit(*whole); },
        [whole, id] {
            whole->state.Report(wxString::Format(
                _("The external editor's picture %u loads once the run has ended"), id));
        });
    const WindowResult started =
        editor->Start(*context.state.Document().Firmware(), pictures.Formats(), EditorCommand());
    if (!started) {
        context.messages.Failure(started.error());
        return;
    }
    context.externalEditor = std::move(editor);
    context.state.Report(wxString::Format(_("Editing picture %u in the external editor"), id));
}

void ChooseDitherCommand(CommandContext& context, size_t index) {
    WindowChoices choices = context.state.Choices();
    choices.dither = tessel::kDitherModes[index];
    context.state.Choose(choices);
}

void ChooseFitWayCommand(CommandContext& context, size_t index) {
    WindowChoices choices = context.state.Choices();
    choices.fitWay = tessel::kFitWays[index];
    context.state.Choose(choices);
}
