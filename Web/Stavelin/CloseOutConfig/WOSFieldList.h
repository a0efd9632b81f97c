#pragma once
// WOSFieldList: fields in the order they were added, keyed by the upper-cased name, and the
// key with which the close-out windows encipher the values of its Encrypt fields. The key is
// the business unit's "EncryptKey" parameter (docs/CloseOutConfig.md), never a value of the
// work order; empty when the business unit has none, and then no enciphered value is stored.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutData/IWOSFieldList.h"

namespace qor::stavelin {

class WOSFieldList : public IWOSFieldList {
 public:
  const std::string& EncryptKey() const { return encryptKey_; }
  void SetEncryptKey(std::string Key) { encryptKey_ = std::move(Key); }
  int32_t Count() const { return fields_.Count(); }
  // A number is a 1-based position, a text (digits too) a name; a missing name raises 5, a
  // missing position 9.
  const std::shared_ptr<WOSField>& item(const Variant& Index) const;
  // A number or a text that reads as one is a position, else a name; never raises.
  bool Exists(const Variant& Index) const;
  // By name only (what the close-out data asks of a screen), a text of digits too.
  bool Exists(const std::string& Name) const override { return fields_.Exists(Name); }
  bool Exists(const char* Name) const { return fields_.Exists(Name); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

  // The builders': a new field under its upper-cased name (457 when present, nothing added).
  std::shared_ptr<WOSField> NewField(const WOSField& Values);
  // Adds a field object under its name (457 when present, nothing added).
  void AddField(const std::shared_ptr<WOSField>& Field);
  // Puts Field in the place of the field of its name (nothing when there is none).
  void Replace(const std::shared_ptr<WOSField>& Field);

 private:
  Collection<std::shared_ptr<WOSField>> fields_;
  std::string encryptKey_;
};

}  // namespace qor::stavelin
