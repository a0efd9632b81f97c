#pragma once
// PictureFromArray: the map picture converter. Turns the bytes the host returns for a map
// image into a picture: PNG, JPEG, GIF or BMP only, at most kMaxBytes long and at most the
// platform's pixel cap on a side. Anything else is no picture, with the reason kept for the
// caller to report.

#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/Gfx/Picture.h"

namespace qor::stavelin {

class PictureFromArray {
 public:
  static constexpr size_t kMaxBytes = 32u << 20;

  // The picture the bytes encode, or the empty picture; Failure (when given) is set to the
  // error's text for bytes that are not such a picture and emptied otherwise.
  static gfx::Picture Convert(std::string_view Bytes, std::string* Failure = nullptr);
};

}  // namespace qor::stavelin
