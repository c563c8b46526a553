#include "cli/UsageErrors.h"

#include "cli/Gettext.h"

#include <optional>
#include <utility>

#include "cli/Translation.h"

namespace tessel::cli {

namespace {

// CLI11's names for the values of std::string and unsigned options.
constexpr const char* kTypeNames[] = {N_("TEXT"), N_("UINT")};

// `text` split at the first `separator`, or nothing when it does not hold one.
std::optional<std::pair<std::string, std::string>> SplitAt(const std::string& text,
                                                           const std::string& separator) {
    const size_t at = text.find(separator);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(0, at), text.substr(at + separator.size()));
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string RequiredText(const std::string& message) {
    const std::string required = " is required";
    if (message == "A subcommand is required") {
        return gettext("A subcommand is required");
    }
    if (EndsWith(message, required)) {
        return Filled(gettext("%s is required"),
                      message.substr(0, message.size() - required.size()).c_str());
    }
    return message;
}

std::string ExtrasText(const std::string& message) {
    for (const unsigned long count : {1ul, 2ul}) {
        const std::string form = count == 1 ? "The following argument was not expected: "
                                            : "The following arguments were not expected: ";
        if (message.rfind(form, 0) == 0) {
            return Filled(ngettext("The following argument was not expected: %s",
                                   "The following arguments were not expected: %s", count),
                          message.substr(form.size()).c_str());
        }
    }
    return message;
}

// "NAME: MESSAGE", with the message of CLI11's IsMember ("wrong not in {a,b}") translated; a
// validator of ours writes its message in the user's language itself.
std::string ValidationText(const std::string& message) {
    const auto parts = SplitAt(message, ": ");
    if (!parts) {
        return message;
    }
    const auto member = SplitAt(parts->second, " not in {");
    if (!member || !EndsWith(member->second, "}")) {
        return message;
    }
    return parts->first + ": " +
           Filled(gettext("%s not in %s"), member->first.c_str(), ("{" + member->second).c_str());
}

// "NAME: 1 required TYPE missing": an option's value was not given.
std::string MismatchText(const std::string& message) {
    const auto parts = SplitAt(message, ": ");
    if (!parts) {
        return message;
    }
    const auto count = SplitAt(parts->second, " required ");
    if (!count || !EndsWith(count->second, " missing")) {
        return message;
    }
    const std::string type = count->second.substr(0, count->second.size() - 8);
    return Filled(gettext("%s: %s required %s missing"), parts->first.c_str(), count->first.c_str(),
                  type.c_str());
}

// "A excludes B", "A requires B".
std::string BetweenTwoText(const std::string& message, const std::string& word,
                           const char* translatedForm) {
    const auto parts = SplitAt(message, " " + word + " ");
    return parts ? Filled(translatedForm, parts->first.c_str(), parts->second.c_str()) : message;
}

}  // namespace

std::string UsageErrorText(const CLI::Error& error) {
    const std::string message = error.what();
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return RequiredText(message);
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return ExtrasText(message);
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return ValidationText(message);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return MismatchText(message);
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        // TRANSLATORS: Two options of tessel-cli that cannot be given together.
        return BetweenTwoText(message, "excludes", gettext("%s excludes %s"));
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
        // TRANSLATORS: An option of tessel-cli that is given only with another.
        return BetweenTwoText(message, "requires", gettext("%s requires %s"));
    }
    return message;
}

void TranslateTypeNames(CLI::App& app) {
    std::vector<CLI::App*> commands = app.get_subcommands({});
    commands.push_back(&app);
    for (CLI::App* command : commands) {
        for (CLI::Option* option : command->get_options()) {
            // The name alone, before what CLI11 adds of the option's checks (":{a,b}").
            const std::string shown = option->get_type_name();
            const std::string name = shown.substr(0, shown.find(':'));
            for (const char* typeName : kTypeNames) {
                if (name == typeName) {
                    option->type_name(Translated(typeName));
                }
            }
        }
    }
}

}  // namespace tessel::cli
