#include "Platform/Forms/DateFieldFormat.h"

#include "Platform/Runtime/DateTime.h"

namespace qor::forms::datefield {

std::vector<Kind> Fields(const std::string& format) {
  std::vector<Kind> out;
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
    switch (ch) {
      case 'd': if (n <= 2) out.push_back(Kind::Day); break;
      case 'M': out.push_back(Kind::Month); break;
      case 'y': out.push_back(Kind::Year); break;
      case 'h': case 'H': out.push_back(Kind::Hour); break;
      case 'm': out.push_back(Kind::Minute); break;
      case 's': out.push_back(Kind::Second); break;
      case 't': out.push_back(Kind::AmPm); break;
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

}  // namespace qor::forms::datefield
