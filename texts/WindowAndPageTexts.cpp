#include "texts/WindowAndPageTexts.h"

#include "texts/Filling.h"
#include "texts/SharedTexts.h"

namespace tessel::texts {

std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height,
                               const Translator& translator) {
    // TRANSLATORS: A picture's ID, then its width and height ("40 × 30").
    return Fill(translator.Translate(N_("Picture %u, %s")),
                {std::to_string(id), SizeText(width, height)});
}

std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height,
                               const std::string& mark, const Translator& translator) {
    // TRANSLATORS: A marked picture's ID, its width and height ("40 × 30"), then its mark
    // ("changed", "differs").
    return Fill(translator.Translate(N_("Picture %u, %s, %s")),
                {std::to_string(id), SizeText(width, height), mark});
}

}  // namespace tessel::texts
