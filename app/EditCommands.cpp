// The Edit menu: every change to the firmware can be taken back and made again, the picture on
// show put back as last opened or saved, or handed to another program whose saves come back; and
// the colour conversion and fit way the load commands use, which start as the classic conversion
// every load has always written and the whole PNG contained.

#include <memory>
#include <string>

#include "app/EditCommands.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/translation.h>
#include "app/CommandRow.h"
#include "app/ExternalEditor.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/WindowSettings.h"
#include "model/PictureWords.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "png/PngReader.h"
#include "texts/WindowAndPageTexts.h"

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

namespace {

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

struct Label {
    const char* text;
    const char* help;
};

// In the core's order of the modes and of the ways.
constexpr Label kDitherLabels[tessel::kDitherModeCount] = {
    {wxTRANSLATE("&Classic"), wxTRANSLATE("Narrow colours as every load always has: the default.")},
    {wxTRANSLATE("&Ordered"),
     wxTRANSLATE("A pattern centred on the stored steps: stored colours and the tone are kept.")},
    {wxTRANSLATE("&Diffusion"),
     wxTRANSLATE("Spread each pixel's error to its neighbours, for photographs.")},
    {wxTRANSLATE("&Nearest"),
     wxTRANSLATE("Each channel to its nearest stored step, for flat artwork.")},
};
constexpr Label kFitWayLabels[tessel::kFitWayCount] = {
    {wxTRANSLATE("&Stretch"), wxTRANSLATE("Scale each side to the picture's.")},
    {wxTRANSLATE("C&ontain"),
     wxTRANSLATE("Scale the whole PNG in, centred on transparent borders.")},
    {wxTRANSLATE("Co&ver"),
     wxTRANSLATE("Scale the PNG to fill the picture, cropping what stands over.")},
};

// One radio item a choice, in the order of `labels`, from `firstId` on: checked while `chosen`
// says its choice is the one in force; choosing it runs `choose` with its index.
template <size_t N>
void AddChoiceRows(CommandTable& table, int firstId, const Label (&labels)[N],
                   bool (*chosen)(const CommandContext&, size_t index),
                   void (*choose)(CommandContext&, size_t index)) {
    for (size_t index = 0; index < N; ++index) {
        table.push_back(
            Row(firstId + static_cast<int>(index), labels[index].text, labels[index].help)
                .Checked(WindowCommand::Kind::kRadio,
                         [firstId, chosen](const CommandContext& context, int id) {
                             return chosen(context, static_cast<size_t>(id - firstId));
                         })
                .Runs([firstId, choose](CommandContext& context, int id) {
                    choose(context, static_cast<size_t>(id - firstId));
                }));
    }
}

}  // namespace

CommandTable EditMenuRows() {
    namespace shared = tessel::texts;
    // wxCommandProcessor writes the labels of Undo and Redo, naming the step each would take.
    CommandTable rows = {
        Row(wxID_UNDO, shared::kUndoCommand, shared::kUndoHelp)
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Document().CanUndo();
            })
            .Runs(UndoCommand),
        Row(wxID_REDO, shared::kRedoCommand, shared::kRedoHelp)
            .AlsoKeys({{wxACCEL_CTRL, 'Y'}})
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Document().CanRedo();
            })
            .Runs(RedoCommand),
        Separator(),
        Row(ID_REVERT_PICTURE, wxTRANSLATE("Re&vert Picture"),
            wxTRANSLATE("Put the picture on show back as it was when last opened or saved."))
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Pictures().PictureOnShow() != nullptr &&
                       context.state.Document().PictureChanged(context.state.Pictures().IdOnShow());
            })
            .Runs(RevertPictureCommand),
        Row(ID_EDIT_EXTERNALLY, wxTRANSLATE("Edit in E&xternal Editor\tCtrl+Alt+E"),
            wxTRANSLATE("Edit the picture on show in another program; each save there loads it "
                        "here."))
            .EnabledWhen(WhenPictureOnShow)
            .Runs(EditExternallyCommand),
        Separator(),
        Submenu(wxTRANSLATE("Colour &Conversion"),
                wxTRANSLATE("How the load commands narrow a PNG's colours to the picture's.")),
    };
    AddChoiceRows(
        rows, ID_DITHER_FIRST, kDitherLabels,
        [](const CommandContext& context, size_t mode) {
            return context.state.Choices().dither == tessel::kDitherModes[mode];
        },
        ChooseDitherCommand);
    rows.push_back(EndSubmenu());
    rows.push_back(
        Submenu(wxTRANSLATE("Fit &Way"), wxTRANSLATE("How File, Load PNG to Fit scales a PNG.")));
    AddChoiceRows(
        rows, ID_FIT_WAY_FIRST, kFitWayLabels,
        [](const CommandContext& context, size_t way) {
            return context.state.Choices().fitWay == tessel::kFitWays[way];
        },
        ChooseFitWayCommand);
    rows.push_back(EndSubmenu());
    return rows;
}
