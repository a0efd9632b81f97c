/*
 * Collects the requests and events of a run in the order they come and turns them into the text of
 * requests.log. Add numbers each entry, and whoever handles the request fills in its answer fields
 * later; Text reads them when the log is written, through WriteFile.
 */
#include "Host/HostLib/RequestLog.h"

#include <fstream>

#include "Platform/Runtime/Error.h"

namespace qor::host {

namespace {

std::string Count(int32_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

LoggedRequest& RequestLog::Add(int32_t eventId, std::string event, RequestFields fields) {
  LoggedRequest& entry = entries_.emplace_back();
  // The new entry is already counted here, so the first one gets 1, not 0.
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
  for (const LoggedRequest& e : entries_) {
    text += std::to_string(e.Sequence) + " " + e.Event + " (" + std::to_string(e.EventId) + ")" +
            (e.Step > 0 ? " step " + std::to_string(e.Step) : std::string()) + "\n";
    for (const RequestField& f : e.Fields) {
      // A value of several lines (an XML text) stays on one line of the log.
      std::string value;
      for (char c : f.Value) {
        // Line feeds become a visible backslash and n, carriage returns are dropped: a CR LF pair
        // leaves one mark.
        if (c == '\n') value += "\\n";
        else if (c != '\r') value += c;
      }
      text += "    " + f.Name + ": " + value + "\n";
    }
    // The tables and rows are counted only for an answer that does not stand as it is.
    if (!e.AnswerFile.empty() && e.AnswerAsItStands) {
      text += "    answer: " + e.AnswerFile + ", as it stands\n";
    } else if (!e.AnswerFile.empty()) {
      text += "    answer: " + e.AnswerFile + ", " + Count(e.AnswerTables, "table") + ", " +
              Count(e.AnswerRows, "row") + "\n";
    }
    if (!e.AnswerError.empty()) {
      text += "    answer: " + e.AnswerError + "\n";
    }
  }
  return text;
}

void RequestLog::WriteFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  out.close();
  // Tested after close, so that a failed last flush is caught too.
  if (!out) {
    Raise(err::PathFileAccessError, "RequestLog", "Cannot write " + path);
  }
}

}  // namespace qor::host
