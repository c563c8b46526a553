#include "cli/Texts.h"

#include "cli/Gettext.h"

#include "texts/ErrorTexts.h"
#include "texts/SharedTexts.h"

namespace tessel::cli::texts {

namespace {

tessel::texts::Telling Naming(const std::string& original, const std::string& target) {
    tessel::texts::Telling telling;
    telling.original = original;
    telling.target = target;
    return telling;
}

}  // namespace

std::string Message(const Error& error, const std::string& original, const std::string& target) {
    return tessel::texts::MessageOf(error, UserLanguage(), Naming(original, target));
}

std::string MessageWithDetail(const Error& error, const std::string& original,
                              const std::string& target) {
    return tessel::texts::MessageWithDetail(error, UserLanguage(), Naming(original, target));
}

std::string MessageNamingTheFile(const Error& error) {
    const std::string message = MessageWithDetail(error);
    if (error.path.empty() || tessel::texts::MessageNamesPath(error)) {
        return message;
    }
    return tessel::texts::AboutFile(error.path, message, UserLanguage());
}

std::string ReadOnlyFirmware(const std::string& path) {
    const Error refused(ErrorCode::kReadOnly, path);
    // TRANSLATORS: Why the firmware is not written, then what to do instead.
    const std::string instead = Filled(gettext("%s; -o writes the result elsewhere"),
                                       tessel::texts::DetailOf(refused, UserLanguage()).c_str());
    return tessel::texts::WithDetail(Message(refused), instead, UserLanguage());
}

std::string AlphaNotStored(const std::string& path, uint32_t id) {
    return tessel::texts::AlphaNotStored(path, id, UserLanguage());
}

std::string NoPictureFiles() {
    return Translated(tessel::texts::kCouldntFindPngs);
}

std::string RemovedOtherSpelling(const std::string& removed, uint32_t id,
                                 const std::string& written) {
    return Filled(gettext("Removed %s, which named picture %u as %s now does"), removed.c_str(), id,
                  written.c_str());
}

}  // namespace tessel::cli::texts
