/*
 * Turns the core's errors and the fixed English sentences into the page's language. One
 * translator, shared by all calls, holds the current catalogue; UseCatalogue refills it, and the
 * other functions read it at the moment they are called. Text already handed out does not change,
 * so PageTexts has to be asked again after a new catalogue. Wherever the catalogue has no usable
 * entry, the English sentence itself is the answer.
 */
#include "web/PageTexts.h"

#include <map>
#include <vector>

#include "texts/ErrorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/Translator.h"
#include "texts/WindowAndPageTexts.h"

namespace tessel::web {

namespace {

// The page's way of translating: the catalogue of its language, which the page hands over once.
class CatalogueTranslator final : public texts::Translator {
public:
    // Replaces the catalogue as a whole: both maps are cleared first, so no sentence of an earlier
    // language survives. A value that is no object, such as the result of a failed parse, leaves
    // them empty and the page in English.
    void Use(const nlohmann::json& catalogue) {
        m_texts.clear();
        m_plurals.clear();
        if (!catalogue.is_object()) {
            return;
        }
        if (const auto texts = catalogue.find("texts");
            texts != catalogue.end() && texts->is_object()) {
            for (const auto& [english, translation] : texts->items()) {
                // An entry that is not a string is passed over, so that one sentence stays English
                // while the rest are translated.
                if (translation.is_string()) {
                    m_texts[english] = translation.get<std::string>();
                }
            }
        }
        if (const auto plurals = catalogue.find("plurals");
            plurals != catalogue.end() && plurals->is_object()) {
            for (const auto& [english, forms] : plurals->items()) {
                if (forms.is_array()) {
                    m_plurals[english] = forms.get<std::vector<std::string>>();
                }
            }
        }
        // The rule is compared as exact text, not evaluated. A catalogue without one is taken to
        // follow "n != 1"; a rule such as "n > 1", or one that is not a string, turns the
        // catalogue's plural forms off, while its plain sentences stay in use.
        const auto rule = catalogue.find("pluralRule");
        m_oneIsSingular = rule == catalogue.end() || (rule->is_string() && *rule == "n != 1");
    }

    // The English sentence is the key, so it must match the catalogue's letter for letter; a
    // reworded sentence falls back to English until the catalogue has the new wording.
    std::string Translate(const char* sentence) const override {
        const auto found = m_texts.find(sentence);
        return found == m_texts.end() ? std::string(sentence) : found->second;
    }

    // Languages that say one thing and many things (n != 1, as English and German do) take
    // their catalogue's forms; any other rule is said in English until the page reads it.
    std::string TranslatePlural(const texts::PluralSentence& sentence,
                                uint64_t count) const override {
        // Plural entries are found by their singular sentence alone. Exactly two forms are
        // required, which also keeps the index below within the array.
        const auto found = m_plurals.find(sentence.one);
        if (!m_oneIsSingular || found == m_plurals.end() || found->second.size() != 2) {
            return count == 1 ? sentence.one : sentence.many;
        }
        // A count of 1 takes form 0; counts of 0 and 5 both take form 1.
        return found->second[count == 1 ? 0 : 1];
    }

private:
    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::vector<std::string>> m_plurals;
    // True from the start, as for a catalogue that names no rule.
    bool m_oneIsSingular = true;
};

// Built at the first call and kept from then on. The reference is not const because UseCatalogue
// fills the same object the others read.
CatalogueTranslator& Language() {
    static CatalogueTranslator translator;
    return translator;
}

texts::Telling AsTheWindowTells() {
    // Every file reaches the page through a chooser or a drop, as the window's dialogs.
    texts::Telling telling;
    telling.naming = texts::Naming::kChosenInDialog;
    return telling;
}

}  // namespace

void UseCatalogue(const nlohmann::json& catalogue) {
    Language().Use(catalogue);
}

// The sentence is made anew from the error at each call, so an error kept across a change of
// catalogue is told in the new language.
std::string MessageOf(const Error& error) {
    return texts::MessageOf(error, Language(), AsTheWindowTells());
}

std::string DetailOf(const Error& error) {
    return texts::DetailOf(error, Language(), AsTheWindowTells());
}

std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height) {
    return texts::PictureDescription(id, width, height, Language());
}

// Gives back a separate JSON object, flat, with the name as key and the finished text as value. A
// sentence added to the table below reaches the script under the name given there.
nlohmann::json PageTexts() {
    namespace t = texts;
    // Untranslated: the title's parts are the program's name.
    nlohmann::json said = {
        {"appTitle", t::kAppTitle},
        {"titleSuffix", t::kTitleSuffix},
        {"unsavedMark", t::kUnsavedMark},
    };
    // Being static, the table is built once, so it holds the English sentences and not their
    // translations; translating here would fix the first language for good.
    static const std::map<std::string, const char*> kTranslated = {
        {"oops", t::kOopsCaption},
        {"ok", t::kOkAnswer},
        {"cancel", t::kCancelAnswer},
        {"open", t::kOpenCommand},
        {"openHelp", t::kOpenHelp},
        {"save", t::kSaveCommand},
        {"saveHelp", t::kSaveHelp},
        {"saveAs", t::kSaveAsCommand},
        {"saveAsHelp", t::kSaveAsHelp},
        {"loadPng", t::kLoadPngMenuCommand},
        {"loadPngHelp", t::kLoadPngHelp},
        {"loadAllPngs", t::kLoadAllPngsMenuCommand},
        {"loadAllPngsHelp", t::kLoadAllPngsHelp},
        {"exportPng", t::kExportPngCommand},
        {"exportPngHelp", t::kExportPngHelp},
        {"exportAllPngs", t::kExportAllPngsCommand},
        {"exportAllPngsHelp", t::kExportAllPngsHelp},
        {"undo", t::kUndoCommand},
        {"undoHelp", t::kUndoHelp},
        {"redo", t::kRedoCommand},
        {"redoHelp", t::kRedoHelp},
        {"zoomIn", t::kZoomInCommand},
        {"zoomInHelp", t::kZoomInHelp},
        {"zoomOut", t::kZoomOutCommand},
        {"zoomOutHelp", t::kZoomOutHelp},
        {"actualSize", t::kActualSizeCommand},
        {"actualSizeHelp", t::kActualSizeHelp},
        {"checkerboard", t::kCheckerboardCommand},
        {"checkerboardHelp", t::kCheckerboardHelp},
        {"allFormats", t::kAllFormatsCommand},
        {"allFormatsHelp", t::kAllFormatsHelp},
        {"imageIdLabel", t::kImageIdLabel},
        {"imageId", t::kImageIdName},
        {"width", t::kWidthLabel},
        {"height", t::kHeightLabel},
        {"emptyHint", t::kEmptyWindowHint},
        {"selectFolder", t::kLoadAllPngsMessage},
        {"skipRefused", t::kSkipRefusedFiles},
        {"stopLoading", t::kStopLoading},
        {"saveQuestion", t::kSaveQuestion},
        {"saveBeforeOpening", t::kSaveBeforeOpeningCaption},
        {"saveAnswer", t::kSaveAnswer},
        {"openWithoutSaving", t::kOpenWithoutSaving},
        {"dropOneFirmwareOrPngs", t::kDropOneFirmwareOrPngs},
        {"noFirmwareToLoadInto", t::kNoFirmwareToLoadInto},
        {"noFirmwareToExportFrom", t::kNoFirmwareToExportFrom},
    };
    // Translated on each call with the current catalogue. These names share one object with the
    // title parts above and "unexpected" below, so a name used twice would overwrite the earlier
    // text.
    for (const auto& [name, text] : kTranslated) {
        said[name] = Language().Translate(text);
    }
    // A run that ended at an exception nobody expected, in the words the core's errors give it.
    said["unexpected"] = MessageOf(Error(ErrorCode::kUnexpected, {}));
    return said;
}

}  // namespace tessel::web
