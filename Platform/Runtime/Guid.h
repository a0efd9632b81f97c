#pragma once
// New globally unique identifiers in their standard text form.

#include <string>

namespace qor {

// A new random (version 4) identifier as 36 characters: lower-case hexadecimal digits
// in groups of 8, 4, 4, 4 and 12 joined by "-", without braces. The bits come from the
// operating system's random source; when it cannot be read, raises 57.
std::string NewGuidText();

}  // namespace qor
