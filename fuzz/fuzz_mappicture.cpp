// The map picture converter on arbitrary bytes. The answer is a picture of 1 to kMaxSide pixels
// a side and no more than kMaxPixels whose bytes start as a PNG, JPEG, GIF or BMP does, or no
// picture with the reason given (none only for no bytes); an icon or any other format is never
// a picture.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Gfx/Picture.h"
#include "Web/Stavelin/MapView/PictureFromArray.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool StartsAsTaken(std::string_view b) {
  auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
  return starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF") || starts("GIF87a") || starts("GIF89a") || starts("BM");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string failure = "left over";
  const qor::gfx::Picture p = qor::stavelin::PictureFromArray::Convert(bytes, &failure);
  if (p.IsEmpty()) {
    Check(failure.empty() == (size == 0));
    return 0;
  }
  Check(failure.empty());
  Check(StartsAsTaken(bytes));
  using qor::gfx::Picture;
  Check(p.WidthPixels() >= 1 && p.HeightPixels() >= 1 && p.WidthPixels() <= Picture::kMaxSide &&
        p.HeightPixels() <= Picture::kMaxSide && int64_t{p.WidthPixels()} * p.HeightPixels() <= Picture::kMaxPixels);
  // The same bytes convert alike.
  Check(qor::stavelin::PictureFromArray::Convert(bytes).WidthPixels() == p.WidthPixels());
  return 0;
}
