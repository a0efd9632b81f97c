#pragma once
// The number texts of the quota models (areas, groups, sources). One rule for all of them:
// the regional profile's decimal separator (RegionalSettings::Current), and a value halfway
// between two printed digits rounded away from zero, as the platform's Format rounds.
// - plain number text: up to 7 significant digits (single precision), no group separators,
//   no trailing zeros ("0.25");
// - percent text: the value times 100 with one decimal and "%" ("25.0%");
// - two-decimal fraction: the value with two decimals ("0.25");
// - one-decimal plain text: the value with one decimal, trailing zeros and a bare separator
//   left out ("25", "12.5").
// Numbers read from the tables' texts use "." whatever the profile (Val).

#include <string>

#include "Platform/Gfx/Color.h"

namespace qor::marrowby::quota {

std::string PlainNumber(float Value);
std::string PercentText(float Value);
std::string TwoDecimals(float Value);
std::string OneDecimalPlain(float Value);
// The leading number of a text ("." decimals, 0 when none).
double ReadNumber(const std::string& Text);
// The bar colour of the member at a 1-based position: the classic 16-colour palette's entry
// Position mod 16.
gfx::Color BarColour(size_t Position);

}  // namespace qor::marrowby::quota
