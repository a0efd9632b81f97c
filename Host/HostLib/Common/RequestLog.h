#pragma once
// Every request and update a control sent its host, in order, with what the host answered:
// for tests to read and for a person to look at (Text, WriteFile).

#include <cstdint>
#include <string>
#include <vector>

#include "Host/HostLib/Common/RequestField.h"

namespace qor::host {

struct LoggedRequest {
  int32_t Sequence = 0;     // 1, 2, ... in the order received
  int32_t EventId = 0;      // the event's dispatch identifier
  std::string Event;        // its name ("GetWorkOrders"; "Status" for a progress text)
  RequestFields Fields;     // the filled fields; a status text is the field "Status"
  std::string AnswerFile;   // the answer file used; empty when none
  int32_t AnswerTables = 0;
  int32_t AnswerRows = 0;
  bool AnswerAsItStands = false;  // the file's text, not matched (profiles, messages)
  std::string AnswerError;  // why the answer file could not be read; empty when it could
  int32_t Step = 0;         // the played step that caused it (0: none, before the play)
};

class RequestLog {
 public:
  // Appends an entry (its sequence is given here) and answers it.
  LoggedRequest& Add(int32_t eventId, std::string event, RequestFields fields);

  const std::vector<LoggedRequest>& Entries() const { return entries_; }
  LoggedRequest& Entry(size_t index) { return entries_.at(index); }
  // The events' names in order; withStatus false leaves the progress texts out.
  std::vector<std::string> Events(bool withStatus = false) const;
  void Clear() { entries_.clear(); }
  // The played step the entries added from now on are marked with (0: none).
  void SetStep(int32_t step) { step_ = step; }

  // One block per entry: "<n> <Event> (<id>)" (with " step <s>" for a played step's), then a line per field ("    Name: value") and
  // the answer's line ("    answer: GetUsers.xml, 1 table, 40 rows").
  std::string Text() const;
  // One entry's block of Text.
  static std::string EntryText(const LoggedRequest& entry);
  // Text written to a file (UTF-8); error 75 when it cannot be written.
  void WriteFile(const std::string& path) const;

 private:
  std::vector<LoggedRequest> entries_;
  int32_t step_ = 0;
};

}  // namespace qor::host
