#pragma once
// The Content-Disposition header of a download the page offers.

#include <string>
#include <string_view>

namespace qor::live::detail {

// "attachment; filename="NAME"; filename*=UTF-8''NAME": the plain name with every byte a
// quoted string cannot carry safely (quotes, backslashes, control and non-ASCII bytes)
// written as '_', and the exact name percent-encoded for browsers that read filename*.
std::string ContentDisposition(std::string_view name);

}  // namespace qor::live::detail
