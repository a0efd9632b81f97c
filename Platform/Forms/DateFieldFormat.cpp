#include "Platform/Forms/DateFieldFormat.h"

#include "Platform/Runtime/DateTime.h"

namespace qor::forms::datefield {

std::vector<Field> Fields(const std::string& format) {
  std::vector<Field> out;
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    if (ch == '\'') {  // a literal runs to the closing quote ('' is one quote)
      const size_t close = format.find('\'', i + 1);
      i = close == std::string::npos ? format.size() : close + 1;
      continue;
    }
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == ch) ++n;
    const int letters = static_cast<int>(n);
    switch (ch) {
      case 'd': if (n <= 2) out.push_back({Kind::Day, letters}); break;
      case 'M': out.push_back({Kind::Month, letters}); break;
      case 'y': out.push_back({Kind::Year, letters}); break;
      case 'h': out.push_back({Kind::Hour, letters, true}); break;
      case 'H': out.push_back({Kind::Hour, letters}); break;
      case 'm': out.push_back({Kind::Minute, letters}); break;
      case 's': out.push_back({Kind::Second, letters}); break;
      case 't': out.push_back({Kind::AmPm, letters}); break;
      default: break;
    }
    i += n;
  }
  return out;
}

namespace {
int Wrap(int v, int low, int high) {
  const int span = high - low + 1;
  return low + ((v - low) % span + span) % span;
}
}  // namespace

Date Step(Date d, Kind kind, int delta) {
  int y = Year(d), mo = Month(d), day = Day(d), h = Hour(d), mi = Minute(d), s = Second(d);
  const int monthDays = Day(DateSerial(y, mo + 1, 0));
  switch (kind) {
    case Kind::Day: day = Wrap(day + delta, 1, monthDays); break;
    case Kind::Month: mo = Wrap(mo + delta, 1, 12); break;
    case Kind::Year: y = Wrap(y + delta, 100, 9999); break;
    case Kind::Hour: h = Wrap(h + delta, 0, 23); break;
    case Kind::Minute: mi = Wrap(mi + delta, 0, 59); break;
    case Kind::Second: s = Wrap(s + delta, 0, 59); break;
    case Kind::AmPm: if (delta % 2 != 0) h = (h + 12) % 24; break;
  }
  // A day past the end of the new month stands at its last day, as the arrows leave it.
  const int lastDay = Day(DateSerial(y, mo + 1, 0));
  if (day > lastDay) day = lastDay;
  return Date{DateSerial(y, mo, day).serial + TimeSerial(h, mi, s).serial};
}

TypedDigit TypeDigit(Date d, const Field& field, std::string& typed, char digit) {
  if (field.kind == Kind::AmPm || digit < '0' || digit > '9') return {};
  int y = Year(d), mo = Month(d), day = Day(d), h = Hour(d), mi = Minute(d), s = Second(d);
  const bool year = field.kind == Kind::Year;
  const size_t width = year && field.letters >= 3 ? 4 : 2;
  int low = 0, high = 59;
  switch (field.kind) {
    case Kind::Day: low = 1; high = Day(DateSerial(y, mo + 1, 0)); break;
    case Kind::Month: low = 1; high = 12; break;
    case Kind::Hour: low = field.twelveHour ? 1 : 0; high = field.twelveHour ? 12 : 23; break;
    case Kind::Year: high = 9999; break;
    default: break;
  }
  std::string digits = typed + digit;
  if (digits.size() > width || (!year && std::stoi(digits) > high)) digits = std::string(1, digit);
  const int n = std::stoi(digits);
  // Full when no digit can follow: the field's width reached, or (but for a year) any next
  // digit would pass the field's highest value.
  const bool full = digits.size() >= width || (!year && n * 10 > high);
  typed = full ? std::string() : digits;
  if (year ? digits.size() == 3 : n < low) return {std::nullopt, full};
  switch (field.kind) {
    case Kind::Day: day = n; break;
    case Kind::Month: mo = n; break;
    case Kind::Year: y = n; break;
    case Kind::Hour: h = field.twelveHour ? n % 12 + (h >= 12 ? 12 : 0) : n; break;
    case Kind::Minute: mi = n; break;
    case Kind::Second: s = n; break;
    case Kind::AmPm: break;
  }
  // Two digits of a year are the platform's window of years (DateSerial's): 27 is 2027.
  if (year && digits.size() <= 2) y = Year(DateSerial(n, 1, 1));
  const int lastDay = Day(DateSerial(y, mo + 1, 0));
  return {Date{DateSerial(y, mo, std::min(day, lastDay)).serial + TimeSerial(h, mi, s).serial}, full};
}

}  // namespace qor::forms::datefield
