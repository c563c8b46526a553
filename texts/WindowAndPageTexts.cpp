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

}  // namespace tessel::texts
