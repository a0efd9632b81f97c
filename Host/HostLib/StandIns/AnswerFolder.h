#pragma once
// A folder of host answers: one WebData file per request kind, named after the request
// ("GetWorkOrders.xml"), from which each request gets the rows that match its fields. The
// folder's layout and the matching rules are in Host/samples/README.md. Files are parsed
// with the web-data library (DTDs, entities and the network are never used) when a request
// asks, so the folder may change between requests; a kind the host keeps a copy of (Kept) or
// serves from a store of its own (Serve) is answered from that instead.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Host/HostLib/Common/RequestField.h"

namespace qor {
class QorWebData;
class QorWebTable;
}

namespace qor::host {

// What the folder answers one request with.
struct Answer {
  std::string Xml;      // the answer; empty when the folder holds no file for the request
  std::string File;     // the file's name; empty when there is none
  int32_t Tables = 0;   // tables in the answer
  int32_t Rows = 0;     // rows in those tables
  bool AsItStands = false;  // profiles and messages: the file's text, not matched
};

class AnswerFolder {
 public:
  // The folder; error 76 when it is not a folder.
  explicit AnswerFolder(std::string folder);

  const std::string& Folder() const { return folder_; }

  // The answer to a request of kind (the request's event name) with its filled fields. A
  // file that cannot be read raises the web-data library's error.
  Answer Find(const std::string& kind, const RequestFields& request) const;

  // The document that answers kind from now on, matched as its file would be and named
  // "<kind>.xml as updated" in the answer; the caller may change it or put another in its
  // place (Keep). The first call reads the folder's <kind>.xml (a WebData file; the web-data
  // library's error when it cannot be read, and nothing kept).
  std::shared_ptr<QorWebData> Kept(const std::string& kind);
  // Puts data in the place of kind's copy; no data: the folder's file answers again.
  void Keep(const std::string& kind, std::shared_ptr<QorWebData> data);

  // The single table that answers kind as it stands when asked, from a store the stand-in
  // keeps (DayStore): matched as the folder's file of one table would be, named name in the
  // answer. A failure of the source is passed on. No source: the folder answers kind again.
  using TableSource = std::function<std::shared_ptr<QorWebTable>()>;
  void Serve(const std::string& kind, std::string name, TableSource source);

  // The server's current time for "CurrentTimeXML": the file CurrentTime.xml as it stands;
  // empty when there is none.
  std::string CurrentTime() const;

 private:
  std::string PathOf(const std::string& file) const;
  // The answer from one table (single) or from a document's tables (data), as Find gives it.
  Answer Matched(const std::string& file, QorWebTable* single, QorWebData* data, const RequestFields& request) const;
  // Business units by id with their parent, from the master data's "OriginalBusinessUnit".
  const std::map<std::string, std::string>& Parents() const;
  bool Within(const std::string& unit, const std::string& ancestor) const;

  std::string folder_;
  std::map<std::string, std::shared_ptr<QorWebData>> kept_;
  std::map<std::string, std::pair<std::string, TableSource>> served_;  // by kind: name, source
  mutable bool parentsRead_ = false;
  mutable std::map<std::string, std::string> parents_;
};

}  // namespace qor::host
