#include "app/Translation.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

wxString CatalogueFolder() {
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    for (const wxString& relative : {wxString("locale"), wxString("../share/locale")}) {
        wxFileName folder = wxFileName::DirName(program.GetPath() + "/" + relative);
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (folder.DirExists()) {
            return folder.GetPath();
        }
    }
    return TESSEL_LOCALE_DIR;
}

void UseUserLanguage() {
    // A locale the system lacks leaves C's numbers and the English texts, as before.
    wxUILocale::UseDefault();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CatalogueFolder());
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // As gettext does on POSIX systems: under C (LC_ALL=C on any desktop, or a locale the system
    // lacks) the texts are the English ones, wxWidgets' own among them, though wxWidgets would
    // still follow LANG or LANGUAGE.
#ifndef _WIN32
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages == nullptr || std::strcmp(messages, "C") == 0 ||
        std::strncmp(messages, "C.", 2) == 0 || std::strcmp(messages, "POSIX") == 0) {
        translations->SetLanguage(wxLANGUAGE_ENGLISH_US);
    }
#endif
    translations->AddStdCatalog();
    // The texts are written in English: under an English locale no catalogue is needed.
    translations->AddCatalog("tessel", wxLANGUAGE_ENGLISH_US);
}

namespace {

class CatalogueTranslator final : public tessel::texts::Translator {
public:
    std::string Translate(const char* sentence) const override {
        return wxGetTranslation(wxString::FromUTF8(sentence)).utf8_string();
    }
    std::string TranslatePlural(const tessel::texts::PluralSentence& sentence,
                                uint64_t count) const override {
        // The catalogue's plural forms take an unsigned; a count past it is as many as can be.
        const auto n = static_cast<unsigned>(std::min<uint64_t>(count, UINT_MAX));
        return wxGetTranslation(wxString::FromUTF8(sentence.one), wxString::FromUTF8(sentence.many),
                                n)
            .utf8_string();
    }
};

}  // namespace

const tessel::texts::Translator& WindowLanguage() {
    static const CatalogueTranslator translator;
    return translator;
}
