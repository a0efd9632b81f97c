#pragma once
// A form's window placement as the ten stored values of a saved window (the registry's
// and the session profile's): the platform's placement record (Platform/Forms/WindowPlacement.h)
// field by field.

#include <array>
#include <cstdint>

#include "Platform/Forms/Form.h"

namespace qor {

struct StoredPlacement {
  // In the order of the stored values: Flags, MaxPosX, MaxPosY, MinPosX, MinPosY, NormPosTop,
  // NormPosBottom, NormPosLeft, NormPosRight, ShowState.
  static constexpr std::array<const char*, 10> kNames = {"Flags",       "MaxPosX",       "MaxPosY",    "MinPosX",
                                                          "MinPosY",     "NormPosTop",    "NormPosBottom",
                                                          "NormPosLeft", "NormPosRight",  "ShowState"};
  std::array<int32_t, 10> fields{};

  static StoredPlacement Of(const forms::Form& form);
  // Applies the record to the form (a normal rectangle without area is not applied).
  void ApplyTo(forms::Form& form) const;
};

}  // namespace qor
