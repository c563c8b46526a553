#pragma once

// Fills the placeholders of a sentence. A sentence keeps printf's placeholders ("%s", "%u",
// "%2$s" where a language reorders them), so that msgfmt --check holds every translation to the
// placeholders of its English text; but the values arrive as text, already written, and are put
// in by position, so that no translation can make the filling read what was not given.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessel::texts {

// `pattern` with its n-th placeholder (or the one numbered n) replaced by the n-th of `values`
// and "%%" by "%". A placeholder beyond the values is left out; anything after a '%' that is no
// placeholder stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tessel::texts
