#pragma once
// The user's regional settings: one process-wide profile that the host may set and
// tests pin. The default is en-US.

#include <string>

namespace qor {

struct RegionalSettings {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  int digitsPerGroup = 3;
  int decimalDigits = 2;
  bool leadingZero = true;
  std::string currencySymbol = "$";
  // Date and time pictures in the platform's locale notation (d, dd, ddd, dddd, M, MM,
  // MMM, MMMM, yy, yyyy; h, hh, H, HH, m, mm, s, ss, t, tt).
  std::string shortDate = "M/d/yyyy";
  std::string longDate = "dddd, MMMM d, yyyy";
  std::string timeFormat = "h:mm:ss tt";
  std::string amSymbol = "AM";
  std::string pmSymbol = "PM";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  // Names of months and weekdays (January first; Sunday first).
  std::string monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
  std::string monthAbbrevs[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string dayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::string dayAbbrevs[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

  // The profile in effect for the process.
  static const RegionalSettings& Current();
  // Replaces the profile in effect (the host at start, tests to pin it).
  static void SetCurrent(const RegionalSettings& settings);
  // A number that changes whenever the profile is replaced: texts made under the profile can
  // be kept while it stays the same.
  static unsigned long Generation();
  // The en-US defaults.
  static RegionalSettings UnitedStates() { return {}; }
};

// Pins a regional profile for the lifetime of the guard and restores the previous one.
class ScopedRegionalSettings {
 public:
  explicit ScopedRegionalSettings(const RegionalSettings& settings)
      : saved_(RegionalSettings::Current()) { RegionalSettings::SetCurrent(settings); }
  ~ScopedRegionalSettings() { RegionalSettings::SetCurrent(saved_); }
  ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
  ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

 private:
  RegionalSettings saved_;
};

}  // namespace qor
