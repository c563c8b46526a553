#pragma once

// A choice among a few values that the user types by name (a colour conversion, a fit way).

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessel {

template <typename Choice, size_t kCount>
std::optional<Choice> ChoiceNamed(const Choice (&choices)[kCount], const char* (*nameOf)(Choice),
                                  std::string_view name) {
    for (const Choice choice : choices) {
        if (name == nameOf(choice)) {
            return choice;
        }
    }
    return std::nullopt;
}

}  // namespace tessel
