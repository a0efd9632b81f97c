#pragma once
// Keys of the library's lists: a key that the platform's numeric test takes (a number, or text
// that reads as one) is a 1-based position, any other key a name.

#include <cstddef>
#include <optional>

#include "Platform/Runtime/Variant.h"

namespace qor::MsgKeys {

// True when the key is a position.
bool IsPosition(const Variant& key);
// The 0-based index of a position key among count entries; none when it is not a whole number
// from 1 to count.
std::optional<size_t> Position(const Variant& key, size_t count);

}  // namespace qor::MsgKeys
