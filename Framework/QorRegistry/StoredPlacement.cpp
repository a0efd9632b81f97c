#include "Framework/QorRegistry/StoredPlacement.h"

#include "Platform/Forms/WindowPlacement.h"

namespace qor {

namespace {

enum Field { kFlags, kMaxX, kMaxY, kMinX, kMinY, kTop, kBottom, kLeft, kRight, kShow };

}  // namespace

StoredPlacement StoredPlacement::Of(const forms::Form& form) {
  const forms::WindowPlacement r = forms::GetWindowPlacement(form);
  StoredPlacement p;
  p.fields = {static_cast<int32_t>(r.flags), r.maxPosition.X, r.maxPosition.Y, r.minPosition.X, r.minPosition.Y,
              r.normalPosition.Top, r.normalPosition.Bottom, r.normalPosition.Left, r.normalPosition.Right,
              static_cast<int32_t>(r.showCmd)};
  return p;
}

void StoredPlacement::ApplyTo(forms::Form& form) const {
  forms::WindowPlacement r;
  r.flags = static_cast<uint32_t>(fields[kFlags]);
  r.maxPosition = {fields[kMaxX], fields[kMaxY]};
  r.minPosition = {fields[kMinX], fields[kMinY]};
  r.normalPosition = {fields[kLeft], fields[kTop], fields[kRight], fields[kBottom]};
  r.showCmd = static_cast<uint32_t>(fields[kShow]);
  forms::SetWindowPlacement(form, r);
}

}  // namespace qor
