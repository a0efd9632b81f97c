#include "Web/Marrowby/ScheduleModel/Internal/QuotaText.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor::marrowby::quota {

std::string PlainNumber(float Value) { return SingleToText(Value); }

std::string PercentText(float Value) { return FormatPercent(Variant(Value), 1, vbUseDefault, vbFalse); }

std::string TwoDecimals(float Value) { return FormatNumber(Variant(Value), 2, vbUseDefault, vbFalse); }

std::string OneDecimalPlain(float Value) {
  std::string text = FormatNumber(Variant(Value), 1, vbTrue, vbFalse, vbFalse);
  const std::string& separator = RegionalSettings::Current().decimalSeparator;
  if (text.size() > separator.size() + 1 && text.ends_with("0") &&
      text.compare(text.size() - 1 - separator.size(), separator.size(), separator) == 0)
    text.resize(text.size() - 1 - separator.size());
  return text;
}

double ReadNumber(const std::string& Text) { return Val(Text); }

gfx::Color BarColour(size_t Position) { return gfx::QBColor(static_cast<int>(Position % 16)); }

}  // namespace qor::marrowby::quota
