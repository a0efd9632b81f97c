#include "Web/Stavelin/Common/RegionalFormats.h"

namespace qor::stavelin {
namespace {

struct Formats {
  std::string date;
  std::string dateTime;
};

Formats& Current() {
  thread_local Formats formats;
  return formats;
}

}  // namespace

const std::string& RegionalDateFormat() { return Current().date; }

const std::string& RegionalDateTimeFormat() { return Current().dateTime; }

void SetRegionalFormats(const std::string& dateFormat, const std::string& timeFormat) {
  Current().date = dateFormat;
  Current().dateTime = dateFormat + " " + timeFormat;
}

void ClearRegionalFormats() { Current() = Formats{}; }

}  // namespace qor::stavelin
