#pragma once
// RecordOf: a control's record handed to a host as a RequestRecord, read and written
// through the control's table of fields. It refers to the record; it lives for one event.

#include "Web/ControlKit/RecordTable.h"
#include "Web/ControlKit/RequestRecord.h"

namespace qor::kit {

template <class Record>
class RecordOf final : public RequestRecord {
 public:
  RecordOf(Record& record, RecordTable<Record> fields) : record_(record), fields_(fields) {}

  std::vector<std::pair<std::string, std::string>> Filled() const override { return fields_.Filled(record_); }
  std::string Text(std::string_view name) const override { return fields_.Text(record_, name); }
  void SetText(std::string_view name, const std::string& text) override { fields_.SetText(record_, name, text); }
  void SetBytes(std::string_view name, const std::string& bytes) override {
    const RecordField<Record>* f = fields_.Find(name);
    if (!f || f->Type != FieldType::Any) return RequestRecord::SetBytes(name, bytes);
    // The field lives in the record this refers to, which is not const.
    Variant& v = *const_cast<Variant*>(static_cast<const Variant*>(f->Address(record_)));
    v = ByteArrayOf(bytes);
  }

 private:
  Record& record_;
  RecordTable<Record> fields_;
};

}  // namespace qor::kit
