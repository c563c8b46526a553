#include "cli/Translation.h"

#include "cli/Gettext.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tessel::cli {

namespace {

#ifndef _WIN32
constexpr const char* kTextDomain = "tessel";

std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    const std::string program(path.data(), static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

bool HoldsCatalogues(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

// The user's locale for numbers; one the system lacks leaves digits alone, as C does.
std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

#ifdef _WIN32

// The Windows build has no gettext library, so no catalogue is read: the texts stay English.
std::string CatalogueFolder() {
    return {};
}

void UseUserLanguage() {}

#else

std::string CatalogueFolder() {
    const std::string program = ProgramFolder();
    if (!program.empty()) {
        for (const std::string& folder : {program + "/locale", program + "/../share/locale"}) {
            if (HoldsCatalogues(folder)) {
                return folder;
            }
        }
    }
    return TESSEL_LOCALE_DIR;
}

void UseUserLanguage() {
    // Only the messages and the character set: numbers that scripts read keep C's form.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    ::bindtextdomain(kTextDomain, CatalogueFolder().c_str());
    ::textdomain(kTextDomain);
}

#endif

std::string Translated(const char* text) {
    return ::gettext(text);
}

std::string Filled(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), pattern, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}

std::string Grouped(uint64_t number) {
    std::ostringstream text;
    static const std::locale user = UserLocale();
    text.imbue(user);
    text << number;
    return text.str();
}

}  // namespace tessel::cli
