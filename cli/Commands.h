#pragma once

// The subcommands. Each takes its parsed arguments, prints its results to `out` and any
// refusal to `err`, and returns the process's exit status.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"

namespace tessel::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
    // Long runs then show their progress on `err`.
    bool errIsTerminal = false;
    // A PNG's bytes are then not written to `out`.
    bool outIsTerminal = false;
};

struct InfoArguments {
    std::string firmware;
    bool json = false;
};

struct ListArguments {
    std::string firmware;
    bool all = false;
    bool allFormats = false;  // RGB565 pictures too, as the window's View, All Picture Formats
    bool json = false;
};

struct VerifyArguments {
    std::string firmware;
};

struct ExportArguments {
    std::string firmware;
    uint32_t id = 0;
    std::string png;
    bool allFormats = false;
};

struct ExportAllArguments {
    std::string firmware;
    std::string folder;
    bool allFormats = false;
    std::string changedFrom = {};  // empty: every listed picture
};

struct ImportArguments {
    std::string firmware;
    uint32_t id = 0;
    std::string png;
    std::string output;  // empty: the firmware is saved in place
    bool allFormats = false;
    DitherMode dither = DitherMode::kClassic;
    std::optional<FitWay> fit{};  // nothing: a PNG of the wrong size is refused
};

struct ImportAllArguments {
    std::string firmware;
    std::string folder;
    std::string output;  // empty: the firmware is saved in place
    bool allFormats = false;
    bool skipMismatched = false;  // pass over the files that cannot be used instead of stopping
    bool check = false;           // as skipMismatched, but write nothing
    DitherMode dither = DitherMode::kClassic;
    std::optional<FitWay> fit{};  // nothing: a PNG of the wrong size is refused
    // A theme made for this firmware: each file goes where its picture went (as port), and the
    // files are passed over as with skipMismatched.
    std::string madeFor = {};
};

struct PortArguments {
    std::string theme;
    std::string original;
    std::string target;
    std::string output;
    bool allFormats = false;
    bool json = false;
};

struct MakeThemeArguments {
    std::string original;
    std::string edited;
    std::string output;
    bool allFormats = false;
};

struct ApplyThemeArguments {
    std::string firmware;
    std::string theme;
    std::string output;  // empty: the firmware is saved in place
    DitherMode dither = DitherMode::kClassic;
    bool check = false;  // everything but the save
};

struct ExportSheetArguments {
    std::string firmware;
    std::string output;
    bool allFormats = false;
    std::string changedFrom = {};  // empty: every listed picture
};

struct ImportSheetArguments {
    std::string firmware;
    std::string sheet;
    std::string output;  // empty: the firmware is saved in place
    DitherMode dither = DitherMode::kClassic;
    bool check = false;  // everything but the save
};

struct DiffArguments {
    std::string firmwareA;
    std::string firmwareB;
    bool json = false;
    bool allFormats = false;
};

int RunInfo(const InfoArguments& arguments, Console console);
int RunList(const ListArguments& arguments, Console console);
// 0 when every stored checksum is the one saving writes, 1 when one is not, 2 when the firmware
// cannot be read.
int RunVerify(const VerifyArguments& arguments, Console console);
int RunExport(const ExportArguments& arguments, Console console);
int RunExportAll(const ExportAllArguments& arguments, Console console);
int RunImport(const ImportArguments& arguments, Console console);
int RunImportAll(const ImportAllArguments& arguments, Console console);
// Exit status as diff's: 0 the same pictures, 1 some differ, 2 a firmware could not be read.
int RunDiff(const DiffArguments& arguments, Console console);
// 0 when every file of the theme was placed, 3 when some were not, 2 when a firmware or the
// theme's folder cannot be read, 1 when a copy cannot be written.
int RunPort(const PortArguments& arguments, Console console);
int RunMakeTheme(const MakeThemeArguments& arguments, Console console);
// 0 when every picture of the theme was placed, 3 when some were not (the placed ones still
// applied), 1 on a failure with nothing written, 2 when the firmware or the theme cannot be
// read.
int RunApplyTheme(const ApplyThemeArguments& arguments, Console console);
int RunExportSheet(const ExportSheetArguments& arguments, Console console);
int RunImportSheet(const ImportSheetArguments& arguments, Console console);

}  // namespace tessel::cli
