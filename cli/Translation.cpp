#include "cli/Translation.h"

#include "cli/Gettext.h"

#ifdef _WIN32
#include <windows.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessel::cli {

namespace {

constexpr const char* kTextDomain = "tessel";

#ifdef _WIN32
std::string ProgramFolder() {
    std::vector<wchar_t> path(32768);
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return {};
    }
    return std::string(wxFileName(wxString(path.data(), length)).GetPath().utf8_str());
}
#else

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

std::string CatalogueFolder() {
    const std::string program = ProgramFolder();
    return program.empty() ? std::string() : program + "\\locale";
}

// The catalogue of the language Windows shows its own texts in, once one was found beside the
// program; none for English, or when none was found.
static std::unique_ptr<wxMsgCatalog>& Catalogue() {
    static std::unique_ptr<wxMsgCatalog> catalogue;
    return catalogue;
}

void UseUserLanguage() {
    const wxString folder = wxString::FromUTF8(CatalogueFolder());
    const wxString language = wxUILocale::GetLanguageCanonicalName(wxUILocale::GetSystemLanguage());
    if (folder.empty() || language.empty()) {
        return;
    }
    // A catalogue that cannot be read leaves the English texts, as gettext does.
    const wxLogNull quiet;
    // "de_DE", then "de", as gettext looks.
    for (const wxString& name : {language, language.BeforeFirst('_')}) {
        const wxString file = folder + "\\" + name + "\\LC_MESSAGES\\" + kTextDomain + ".mo";
        if (wxFileName::FileExists(file)) {
            Catalogue().reset(wxMsgCatalog::CreateFromFile(file, kTextDomain));
            if (Catalogue()) {
                return;
            }
        }
    }
}

// A translation as UTF-8, kept for the rest of the program's life as gettext keeps its own.
static const char* Kept(const wxString* translation, const char* english) {
    if (translation == nullptr) {
        return english;
    }
    static std::mutex guard;
    static std::set<std::string> kept;
    const std::lock_guard<std::mutex> lock(guard);
    return kept.emplace(translation->utf8_str()).first->c_str();
}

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

namespace {

class CatalogueTranslator final : public texts::Translator {
public:
    std::string Translate(const char* sentence) const override { return ::gettext(sentence); }
    std::string TranslatePlural(const texts::PluralSentence& sentence,
                                uint64_t count) const override {
        // A count past what the catalogue's plural forms take is as many as can be.
        const auto n = static_cast<unsigned long>(std::min<uint64_t>(count, ULONG_MAX));
        return ::ngettext(sentence.one, sentence.many, n);
    }
};

}  // namespace

const texts::Translator& UserLanguage() {
    static const CatalogueTranslator translator;
    return translator;
}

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

#ifdef _WIN32

const char* gettext(const char* text) {
    const auto& catalogue = tessel::cli::Catalogue();
    return catalogue ? tessel::cli::Kept(catalogue->GetString(wxString::FromUTF8(text)), text)
                     : text;
}

const char* ngettext(const char* one, const char* many, unsigned long count) {
    const char* english = count == 1 ? one : many;
    const auto& catalogue = tessel::cli::Catalogue();
    if (!catalogue) {
        return english;
    }
    // The catalogue's plural forms take an unsigned; a count past it is as many as can be.
    const auto n = static_cast<unsigned>(std::min<unsigned long>(count, UINT_MAX - 1));
    return tessel::cli::Kept(catalogue->GetString(wxString::FromUTF8(one), n), english);
}

#endif
