#include "Web/Stavelin/MapView/PictureFromArray.h"

#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

gfx::Picture PictureFromArray::Convert(std::string_view Bytes, std::string* Failure) {
  if (Failure) Failure->clear();
  try {
    return gfx::Picture::FromBytes(Bytes, kMaxBytes,
                                   gfx::Picture::kPng | gfx::Picture::kJpeg | gfx::Picture::kGif | gfx::Picture::kBmp);
  } catch (const Error& e) {
    if (Failure) *Failure = e.Description();
    return gfx::Picture();
  }
}

}  // namespace qor::stavelin
