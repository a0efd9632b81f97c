#pragma once
// IWOSListScreen: what the close-out data asks of an activity's list screen when the activity
// is reset: its kind (1, a list with information: columns of the work order itself) and the
// work-order columns of its fields in field order. The close-out configuration's screens
// answer it.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::stavelin {

class IWOSListScreen {
 public:
  virtual ~IWOSListScreen() = default;
  virtual int32_t ScreenType() const = 0;
  virtual std::vector<std::string> DBFields() const = 0;
};

}  // namespace qor::stavelin
