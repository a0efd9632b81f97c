#include "Web/Stavelin/Model/UserStatus.h"

namespace qor::stavelin {

std::string UserStatus::LongDesc() const {
  std::string text = longDesc_.empty() ? "Status '" + ShortDesc() + "'" : longDesc_;
  if (!reference_.empty()) text += " (" + reference_ + ")";
  return text;
}

int16_t UserStatus::DisplayClass() const {
  if (!reference_.empty()) return 13;
  return availableFlag_ ? 1 : 9;
}

}  // namespace qor::stavelin
