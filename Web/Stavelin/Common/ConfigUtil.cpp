#include "Web/Stavelin/Common/ConfigUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/NumberFormatter.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Common/Translate.h"

namespace qor::stavelin::ConfigUtil {
namespace {

RegionalNumberSettings& Numbers() {
  thread_local RegionalNumberSettings settings;
  return settings;
}

struct Trace {
  bool on = false;
  std::string path;
};

Trace& TraceState() {
  static Trace trace;
  return trace;
}

std::string ReadField(QorWebRow* row, const std::string& column) {
  if (!row) return {};
  try {
    return row->Field(Variant(column), "");
  } catch (const Error&) {
    return {};
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string SignOf(const std::string& text) { return Trim(text).rfind('-', 0) == 0 ? "-" : ""; }

// Opens path for appending, created for the user alone (0600) in a folder made 0700;
// -1 when the file cannot be opened or a link stands in its place.
int OpenLog(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file(path);
  if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec)) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec) ::chmod(file.parent_path().c_str(), 0700);
  }
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

const RegionalNumberSettings& RegionalNumbers() { return Numbers(); }

void SetRegionalNumbers(const RegionalNumberSettings& settings) { Numbers() = settings; }

void BuildTipItemList(const Translate& Translator, QorWebData& WebData, const std::string& TableName, int16_t Count,
                      const std::string& Prefix) {
  auto table = WebData.AddTable(TableName, "code,desc");
  for (int i = 1; i <= Count; ++i) {
    const std::string number = std::to_string(i);
    const std::string caption = Translator.Phrase("Table-" + TableName + number, "");
    // Field by field, so a comma in a caption stays in its field.
    table->AddRow(Variant(VariantArray::FromList({Variant(Prefix + number), Variant(caption)}, 0)));
  }
}

std::string GetConfigValue(QorWebRow* Row, const std::string& Column, const std::string& Default, bool IsPercent) {
  const std::string text = ReadField(Row, Column);
  if (text.empty()) {
    if (Row) {
      try {
        Row->SetField(Variant(Column), IsPercent ? CStr(Variant(CDbl(Variant(Default)) * 100)) : Default);
      } catch (const Error&) {
        // The default is still answered when it cannot be written.
      }
    }
    return Default;
  }
  if (!IsPercent) return text;
  try {
    const double stored = CDbl(Variant(text));
    if (stored >= 1) return CStr(Variant(stored / 100));
  } catch (const Error&) {
    // A stored text that is not a number is answered as it stands.
  }
  return text;
}

bool GetConfigBool(QorWebRow* Row, const std::string& Column, const std::string& DefaultText) {
  std::string text = ReadField(Row, Column);
  if (text.empty()) text = DefaultText;
  return text == "0";
}

bool ConfigTextIsTrue(const std::string& Text) { return Text == "True" || Text == "0"; }

std::string BoolToConfigText(bool Flag) { return Flag ? "0" : "-1"; }

std::string FormatIsoDate(Date d) { return FormatPicture(d, "yyyy-MM-dd"); }

bool TraceEnabled() { return TraceState().on; }

void SetTraceEnabled(bool on) { TraceState().on = on; }

const std::string& TraceLogPath() {
  Trace& t = TraceState();
  if (t.path.empty()) t.path = DefaultTraceLogPath();
  return t.path;
}

void SetTraceLogPath(const std::string& path) { TraceState().path = path; }

std::string DefaultTraceLogPath() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  return base + "/stavelin/FM.log";
}

void WriteTraceLog(const std::string& Text) {
  if (!TraceEnabled()) return;
  try {
    const std::string& path = TraceLogPath();
    if (path.empty()) return;
    const std::string line = DateToText(Clock::Now()) + ":" + std::to_string(Clock::TickMs()) + " " + Text + "\n";
    const int fd = OpenLog(path);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
  } catch (...) {
    // The trace never disturbs the caller.
  }
}

std::string TraceErrorText(const Error& e, const std::string& Location) {
  return "Err#: " + std::to_string(e.Number()) + "  Err_Desc: " + e.Description() + "  At: " + Location;
}

std::string GetRegionalNumberFormat(const std::string& NumberText, const std::string& /*Language*/,
                                    bool WithCurrency) {
  const RegionalNumberSettings& r = RegionalNumbers();
  const std::string sign = SignOf(NumberText);
  std::string digits;
  bool point = false;
  for (char c : NumberText) {
    if (IsDigit(c)) {
      digits += c;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    }
  }
  NumberFormatter::NumberFormat format;
  format.numDigits = r.DecimalDigits;
  format.leadingZero = r.LeadingZero;
  format.grouping = r.DigitsPerGroup;
  format.decimalSep = r.DecimalSeparator;
  format.thousandSep = r.GroupSeparator;
  std::string result;
  if (!NumberFormatter::Format(digits, format, result, 199))
    Raise(err::InvalidProcedureCall, "GetRegionalNumberFormat()");
  if (result.empty()) return QorTranslator().Translate("InvalidInput", "Invalid Input");
  const std::string trimmed = Trim(result);
  if (!r.DecimalSeparator.empty() && trimmed.rfind(r.DecimalSeparator, 0) == 0) result = "0" + trimmed;
  result = sign + result;
  if (WithCurrency) result = r.CurrencySymbol + result;
  return result;
}

std::string ConvertToDBFormat(const std::string& NumberText, const std::string& /*Language*/) {
  const std::string& separator = RegionalNumbers().DecimalSeparator;
  const std::string sign = SignOf(NumberText);
  std::string digits;
  bool point = false;
  for (size_t i = 0; i < NumberText.size();) {
    if (IsDigit(NumberText[i])) {
      digits += NumberText[i++];
    } else if (!point && !separator.empty() && NumberText.compare(i, separator.size(), separator) == 0) {
      digits += '.';
      point = true;
      i += separator.size();
    } else {
      ++i;
    }
  }
  if (digits.rfind('.', 0) == 0) digits = "0" + digits;
  return sign + digits;
}

}  // namespace qor::stavelin::ConfigUtil
