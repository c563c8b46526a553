/*
 * Composes each shared sentence in two steps: the translator gives the pattern in the user's
 * language, then Fill puts the values in by position. Translating has to come first, since the
 * English text is what the translation is asked for by, and a filled sentence would no longer
 * match it. Numbers are turned into text before they reach Fill, which does no formatting of its
 * own.
 */
#include "texts/SharedTexts.h"

#include "texts/Filling.h"

namespace tessel::texts {

std::string SizeText(uint32_t width, uint32_t height) {
    // The views passed here point into temporary strings, which live until Fill has returned its
    // own copy.
    return Fill("%u \u00D7 %u", {std::to_string(width), std::to_string(height)});
}

std::string SizesDiffer(const SizeMismatch& sizes, const Translator& translator,
                        const std::string& fitCommand) {
    const std::string png = SizeText(sizes.pngWidth, sizes.pngHeight);
    const std::string picture = SizeText(sizes.pictureWidth, sizes.pictureHeight);
    // Two whole sentences rather than one with an optional tail, so that each can be translated
    // with its own word order.
    if (fitCommand.empty()) {
        return Fill(translator.Translate(N_("The PNG is %s pixels; the picture is %s.")),
                    {png, picture});
    }
    // TRANSLATORS: The last %s is the command that scales a PNG ("File, Load PNG to Fit...").
    return Fill(translator.Translate(
                    N_("The PNG is %s pixels; the picture is %s. %s scales it to the picture.")),
                {png, picture, fitCommand});
}

std::string AlphaNotStored(const std::string& fileName, uint32_t id, const Translator& translator) {
    return Fill(translator.Translate(N_(
                    "%s has pixels that are not fully opaque; picture %u is RGB565 and stores no "
                    "alpha, so only their colours were used.")),
                {fileName, std::to_string(id)});
}

std::string WroteTheme(uint64_t count, const std::string& countText, const std::string& path,
                       const Translator& translator) {
    // `count` only chooses the plural form and `countText` is what is shown, so both must stand
    // for the same number.
    return Fill(
        translator.TranslatePlural(
            NP_("Wrote a theme of %s picture to %s", "Wrote a theme of %s pictures to %s"), count),
        {countText, path});
}

std::string WroteSheet(uint64_t count, const std::string& countText, const std::string& sheet,
                       const std::string& layout, const Translator& translator) {
    return Fill(
        translator.TranslatePlural(NP_("Wrote a sheet of %s picture to %s and its layout to %s",
                                       "Wrote a sheet of %s pictures to %s and its layout to %s"),
                                   count),
        {countText, sheet, layout});
}

std::string AboutFile(const std::string& path, const std::string& message,
                      const Translator& translator) {
    return Fill(translator.Translate(kAboutFile), {path, message});
}

std::string WithDetail(const std::string& message, const std::string& detail,
                       const Translator& translator) {
    // Without detail the message is returned untouched, so no empty parentheses follow it.
    return detail.empty() ? message : Fill(translator.Translate(kWithDetail), {message, detail});
}

}  // namespace tessel::texts
