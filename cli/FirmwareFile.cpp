/*
 * Turns a command-line argument into a loaded firmware, or into one message on the error stream
 * and a null pointer. Files and standard input both end in Loaded, which words the refusal.
 * RunOnFirmware then turns null into the caller's exit status, so a command body runs only with a
 * firmware in hand. The export helper and the pair loader build on ReadFirmware and add the rules
 * for a second firmware, while SaveFirmware reports a failed save the same way.
 */
#include "cli/FirmwareFile.h"

#include <unistd.h>

#include "cli/Gettext.h"

#include <future>
#include <sstream>
#include <system_error>

#include "cli/ExitStatus.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "model/FileKind.h"
#include "model/FirmwareLoading.h"
#include "model/SafeSave.h"
#include "pixels/PictureDiff.h"
#include "pixels/PictureListing.h"

namespace tessel::cli {

namespace {

std::unique_ptr<FirmwareImage> Loaded(Expected<std::unique_ptr<FirmwareImage>> firmware,
                                      std::ostream& err, FirmwareNaming naming) {
    if (!firmware) {
        err << (naming == FirmwareNaming::kAmongSeveral
                    ? texts::MessageNamingTheFile(firmware.error())
                    : texts::MessageWithDetail(firmware.error()))
            << '\n';
        return nullptr;
    }
    // Moved, because a unique_ptr cannot be copied: ownership passes out of the Expected to the
    // caller.
    return std::move(*firmware);
}

}  // namespace

std::unique_ptr<FirmwareImage> LoadFirmware(const std::string& path, std::ostream& err,
                                            FirmwareNaming naming) {
    return Loaded(LoadFirmwareFile(path), err, naming);
}

std::unique_ptr<FirmwareImage> ReadFirmware(const std::string& argument, std::ostream& err,
                                            FirmwareNaming naming) {
    if (argument != kStandardStream) {
        return LoadFirmware(argument, err, naming);
    }
    // Only a result of exactly 1 means a terminal. A pipe or a redirected file gives 0 and goes on
    // to be read.
    if (::isatty(STDIN_FILENO) == 1) {
        err << Translated(texts::kFirmwareNotFromTerminal) << '\n';
        return nullptr;
    }
    return Loaded(LoadFirmwareStream(STDIN_FILENO, Translated(texts::kStandardInputName)), err,
                  naming);
}

// The firmware is held by this parameter, so the reference given to `command` is good only until
// it returns.
int RunOnFirmware(std::unique_ptr<FirmwareImage> firmware, int unreadable,
                  const std::function<int(FirmwareImage&)>& command) {
    return firmware ? command(*firmware) : unreadable;
}

bool WritableTarget(const std::string& path, std::ostream& err) {
    if (!IsReadOnlyFile(path)) {
        return true;
    }
    err << texts::ReadOnlyFirmware(path) << '\n';
    return false;
}

int RunOnPicturesToExport(
    const std::string& firmware, const std::string& changedFrom, PictureFormats formats,
    const Console& console,
    const std::function<int(FirmwareImage&, const std::vector<uint32_t>&)>& command) {
    // Standard input can be read to its end only once, so this is settled before either read
    // starts.
    if (firmware == kStandardStream && changedFrom == kStandardStream) {
        console.err << Translated(texts::kOneFirmwareFromStandardInput) << '\n';
        return kUsageError;
    }
    const FirmwareNaming naming =
        changedFrom.empty() ? FirmwareNaming::kWindowsWords : FirmwareNaming::kAmongSeveral;
    return RunOnFirmware(ReadFirmware(firmware, console.err, naming), kRefused,
                         [&](FirmwareImage& loaded) {
                             if (changedFrom.empty()) {
                                 return command(loaded, ListedPictureIds(loaded, formats));
                             }
                             // Read only once the first firmware has loaded, so a failure there is
                             // the only one reported. This one lives until `command` has returned.
                             const auto original = ReadFirmware(changedFrom, console.err, naming);
                             if (!original) {
                                 return kRefused;
                             }
                             return command(loaded, ChangedPictureIds(loaded, *original, formats));
                         });
}

FirmwarePair LoadFirmwarePair(const std::string& pathA, const std::string& pathB,
                              std::ostream& err) {
    // Reading a large firmware is copying bytes the system already holds: two cores copy two
    // files in the time of one. With the row "tessel-cli diff of two 64 MiB firmwares of 5,000
    // pictures vs cmp of the same files", diff took 31.5 ms on two cores against 42.5 ms reading
    // one file after the other: 26 % of the command.
    std::ostringstream errB;
    // Declared after errB so that it is destroyed first: the future of an async task waits for its
    // thread, which may still be writing to errB.
    std::future<std::unique_ptr<FirmwareImage>> loadingB;
    try {
        loadingB = std::async(std::launch::async, [&] {
            return ReadFirmware(pathB, errB, FirmwareNaming::kAmongSeveral);
        });
    } catch (const std::system_error&) {
        // No thread to be had: B is read after A.
        loadingB = std::async(std::launch::deferred, [&] {
            return ReadFirmware(pathB, errB, FirmwareNaming::kAmongSeveral);
        });
    }
    FirmwarePair pair;
    pair.a = ReadFirmware(pathA, err, FirmwareNaming::kAmongSeveral);
    // Waited for even when A failed. Once it returns, errB is complete and no other thread touches
    // it.
    pair.b = loadingB.get();
    if (pair.a == nullptr) {
        return {};
    }
    if (pair.b == nullptr) {
        err << errB.str();
        return {};
    }
    return pair;
}

bool SaveFirmware(FirmwareImage& firmware, const std::string& path, std::ostream& err) {
    const Expected<void> saved = SaveFirmwareToPath(firmware, path);
    if (!saved) {
        err << texts::MessageWithDetail(saved.error()) << '\n';
        return false;
    }
    return true;
}

}  // namespace tessel::cli
