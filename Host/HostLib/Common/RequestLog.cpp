#include "Host/HostLib/Common/RequestLog.h"

#include <array>
#include <fstream>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::host {

namespace {

std::string Count(int32_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Card numbers and card holders never stand in the log: a field of such a name, and such a
// column of a logged table, shows one X per character.
bool IsCardColumn(const std::string& Name) {
  static const std::array<const char*, 3> kCardColumns = {"PAYMENTCARDNUMBER", "PAYMENTIDNUMBER", "PAYMENTCARDHOLDER"};
  const std::string upper = UCase(Name);
  for (const char* column : kCardColumns)
    if (upper == column) return true;
  return false;
}

std::string Masked(const std::string& Value) { return std::string(Value.size(), 'X'); }

std::string WithoutCardData(const RequestField& Field) {
  if (IsCardColumn(Field.Name)) return Masked(Field.Value);
  if (Field.Value.find("<Head>") == std::string::npos) return Field.Value;
  QorWebTable table;
  if (!TryStep([&] { table.LoadXMLString(Field.Value); })) return Field.Value;
  bool masked = false;
  for (int32_t c = 1; c <= table.ColumnCount(); ++c) {
    const std::string column = table.ColumnName(c);
    if (!IsCardColumn(column)) continue;
    for (int32_t r = 1; r <= table.Count(); ++r) {
      const auto row = table.Row(r);
      row->SetField(Variant(column), Masked(row->Field(Variant(column))));
    }
    masked = true;
  }
  return masked ? table.XML() : Field.Value;
}

}  // namespace

LoggedRequest& RequestLog::Add(int32_t eventId, std::string event, RequestFields fields) {
  LoggedRequest& entry = entries_.emplace_back();
  entry.Sequence = static_cast<int32_t>(entries_.size());
  entry.EventId = eventId;
  entry.Event = std::move(event);
  entry.Fields = std::move(fields);
  entry.Step = step_;
  return entry;
}

std::vector<std::string> RequestLog::Events(bool withStatus) const {
  std::vector<std::string> names;
  for (const LoggedRequest& e : entries_) {
    // The board names its progress event "Status", the calendar "status".
    if (withStatus || (e.Event != "Status" && e.Event != "status")) names.push_back(e.Event);
  }
  return names;
}

std::string RequestLog::Text() const {
  std::string text;
  for (const LoggedRequest& e : entries_) text += EntryText(e);
  return text;
}

std::string RequestLog::EntryText(const LoggedRequest& e) {
  std::string text = std::to_string(e.Sequence) + " " + e.Event + " (" + std::to_string(e.EventId) + ")" +
                     (e.Step > 0 ? " step " + std::to_string(e.Step) : std::string()) + "\n";
  for (const RequestField& f : e.Fields) {
    // A value of several lines (an XML text) stays on one line of the log.
    std::string value;
    for (char c : WithoutCardData(f)) {
      if (c == '\n') value += "\\n";
      else if (c != '\r') value += c;
    }
    text += "    " + f.Name + ": " + value + "\n";
  }
  if (!e.AnswerFile.empty() && e.AnswerAsItStands) {
    text += "    answer: " + e.AnswerFile + ", as it stands\n";
  } else if (!e.AnswerFile.empty()) {
    text += "    answer: " + e.AnswerFile + ", " + Count(e.AnswerTables, "table") + ", " + Count(e.AnswerRows, "row") +
            "\n";
  }
  if (!e.AnswerError.empty()) text += "    answer: " + e.AnswerError + "\n";
  return text;
}

void RequestLog::WriteFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  out.close();
  if (!out) {
    Raise(err::PathFileAccessError, "RequestLog", "Cannot write " + path);
  }
}

}  // namespace qor::host
