#include "Web/Pellory/Model/RowFields.h"

#include <bit>
#include <cstring>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Strings.h"

namespace qor::pellory {

RowFields::RowFields(QorWebTable& table, std::initializer_list<const char*> columns)
    : table_(table), names_(columns), cursor_(table) {
  for (const char* name : names_) {
    int32_t place = -1;
    for (int32_t c = 1; c <= table.ColumnCount() && place < 0; ++c)
      if (LCase(table.ColumnName(c)) == LCase(name)) place = c - 1;
    places_.push_back(place);
    missing_ = missing_ || place < 0;
  }
}

RowFields::~RowFields() = default;

int32_t RowFields::Count() const { return table_.Count(); }

void RowFields::Read(int32_t i) {
  if (missing_) {
    // The row's own reading of the name raises its error.
    std::shared_ptr<QorWebRow> row = table_.Row(i);
    for (size_t k = 0; k < places_.size(); ++k)
      if (places_[k] < 0) row->Field(Variant(names_[k]));
  }
  cursor_.Read(i);
}

void RowFields::ReadEach(const std::function<void(int32_t)>& each) {
  if (missing_) {
    // Each row raises its own error on reading.
    for (int32_t i = 1; i <= Count(); ++i) {
      Read(i);
      each(i);
    }
    return;
  }
  cursor_.ReadEach(each);
}

bool RowFields::PlainWholeNumbers(size_t first, size_t count, int32_t* out) const {
  if (count == 0) return true;
  const int32_t from = places_[first];
  if (from < 0) return false;
  for (size_t j = 1; j < count; ++j)
    if (places_[first + j] != from + static_cast<int32_t>(j)) return false;
  const std::string_view a = cursor_.Field(static_cast<size_t>(from));
  const std::string_view b = cursor_.Field(static_cast<size_t>(from) + count - 1);
  if (a.data() == nullptr || b.data() == nullptr) return false;
  // The fields with one ',' between two: count plain numbers must use the span up exactly
  // (a field holding a ',' of its own leaves some over).
  const char* p = a.data();
  const char* const end = b.data() + b.size();
  for (size_t j = 0; j < count; ++j) {
    // Four fields of one digit each with their commas (the usual run, the fields after them
    // still to come) read at once from the eight bytes: a comma in every odd byte, a digit
    // in every even one.
    if (std::endian::native == std::endian::little && j + 4 < count && end - p >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, p, 8);
      const uint64_t digits = (word & 0x00FF00FF00FF00FFull) - 0x0030003000300030ull;  // borrows when below '0'
      if ((word & 0xFF00FF00FF00FF00ull) == 0x2C002C002C002C00ull && (digits & 0xFF00FF00FF00FF00ull) == 0 &&
          ((digits + 0x0076007600760076ull) & 0xFF80FF80FF80FF80ull) == 0) {  // above '9'
        for (size_t k = 0; k < 4; ++k) out[j + k] = static_cast<int32_t>((digits >> (16 * k)) & 0xFF);
        p += 8;
        j += 3;
        continue;
      }
    }
    // A field of one digit, the usual figure, read at once.
    const bool last = j + 1 == count;
    if (p < end && static_cast<unsigned>(static_cast<unsigned char>(*p) - '0') <= 9 &&
        (last ? p + 1 == end : p + 1 < end && p[1] == ',')) {
      out[j] = *p - '0';
      p += last ? 1 : 2;
      continue;
    }
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    int64_t value = 0;
    while (p < end && p - digits < 10 && static_cast<unsigned>(static_cast<unsigned char>(*p) - '0') <= 9) {
      value = value * 10 + (*p - '0');
      ++p;
    }
    if (p == digits || p - digits > 9) return false;
    if (j + 1 < count) {
      if (p == end || *p != ',') return false;
      ++p;
    }
    out[j] = static_cast<int32_t>(negative ? -value : value);
  }
  return p == end;
}

}  // namespace qor::pellory
