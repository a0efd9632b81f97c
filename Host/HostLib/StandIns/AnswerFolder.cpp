#include "Host/HostLib/StandIns/AnswerFolder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>
#include <memory>
#include <set>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

// How a request field restricts the rows of a column.
enum class Test {
  AtLeast,  // the column's date (its first 10 characters) is on or after the field's
  AtMost,   // ... on or before
  After,    // ... after, and not the unscheduled "9999-01-01"
  Same,     // the column equals the field
  OneOf,    // the column is one of the field's "|" or "," separated codes
  Status,   // the same, after the list's leading flag ("1|AS|IP": AS or IP)
  Unit,     // the column is one of the field's business units or lies below one of them
};

struct Rule {
  const char* field;
  const char* column;
  Test test;
};

constexpr Rule kRules[] = {
    {"StartSchedDate", "ScheduleDate", Test::AtLeast}, {"EndSchedDate", "ScheduleDate", Test::AtMost},
    {"EndOrderDate", "OrderDateTime", Test::AtMost},   {"EndDueDate", "DueDateTime", Test::AtMost},
    {"WorkDate", "ScheduleDate", Test::Same},          {"FilterJobStatus", "JobStatus", Test::Status},
    {"FilterJobType", "JobType", Test::OneOf},         {"FilterJobClass", "JobClass", Test::OneOf},
    {"FilterRoutingArea", "RoutingAreaCode", Test::OneOf}, {"FilterKey1", "Key1", Test::OneOf},
    {"FilterKey2", "Key2", Test::OneOf},               {"FilterBUID", "BUID", Test::Unit},
    {"FilterFsrBUID", "FSRBUID", Test::Unit},          {"BUID", "BUID", Test::Unit},
    {"FsrUserUID", "FsrUserUID", Test::Same},
    // The close-out's request for one order's detail tables: "1|" and the order's identifier.
    {"FilterWorkOrder", "WorkOrderUID", Test::Status},
};

// The schedule dates that name a list rather than a day: the due orders are asked for with
// "8888-01-01" (the orders due by the request's due date and scheduled after it), the
// unscheduled ones carry "9999-01-01".
constexpr const char* kDueList = "8888-01-01";
constexpr const char* kUnscheduled = "9999-01-01";
constexpr Rule kDueRule = {"EndDueDate", "ScheduleDate", Test::After};

std::vector<std::string> Codes(const std::string& list) {
  std::vector<std::string> codes;
  std::string code;
  for (char c : list) {
    if (c == '|' || c == ',') {
      if (!code.empty()) codes.push_back(code);
      code.clear();
    } else {
      code += c;
    }
  }
  if (!code.empty()) codes.push_back(code);
  return codes;
}

// "0", "1" or either followed by "|": a check state and the codes chosen after it.
bool IsCriterionText(const std::string& value) {
  return (value[0] == '0' || value[0] == '1') && (value.size() == 1 || value[1] == '|');
}

// The columns a request asks of its tables (FieldList): one entry per name of
// TableNames, in order, each ended by "|"; an entry lists the columns to deliver, a
// "Host:Local" column under its local name. Tables without an entry, or with an empty one,
// go as stored.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> ColumnSpecs(
    const std::vector<std::string>& names, const std::string& fieldList) {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> specs;
  size_t from = 0;
  for (const std::string& name : names) {
    const size_t end = fieldList.find('|', from);
    if (end == std::string::npos) break;
    const std::string entry = fieldList.substr(from, end - from);
    from = end + 1;
    if (entry.empty() || specs.count(name)) continue;
    auto& columns = specs[name];
    size_t at = 0;
    while (at <= entry.size()) {
      const size_t comma = std::min(entry.find(',', at), entry.size());
      const std::string column = entry.substr(at, comma - at);
      const size_t colon = column.find(':');
      if (colon == std::string::npos) columns.emplace_back(column, column);
      else columns.emplace_back(column.substr(0, colon), column.substr(colon + 1));
      at = comma + 1;
    }
  }
  return specs;
}

bool Contains(const std::vector<std::string>& codes, const std::string& value) {
  for (const std::string& c : codes) {
    if (c == value) return true;
  }
  return false;
}

// The rules a request applies, with their values (a rule applies when its field is filled).
struct Applied {
  const Rule* rule;
  std::string value;
  std::vector<std::string> codes;
};

std::vector<Applied> RulesOf(const RequestFields& request) {
  std::vector<Applied> rules;
  const bool dueList = FieldValue(request, "StartSchedDate") == kDueList;
  const bool dated = !FieldValue(request, "StartSchedDate").empty();
  for (const Rule& r : kRules) {
    const std::string& value = FieldValue(request, r.field);
    if (value.empty()) continue;
    const std::string field = r.field;
    // The due list is found by its due date alone; a work date only restricts a request that
    // names no dates of its own (the technicians').
    if (dueList && (field == "StartSchedDate" || field == "EndSchedDate")) continue;
    if (field == "WorkDate" && dated) continue;
    if (r.test == Test::Unit && value == "#") continue;  // every business unit
    Applied a{&r, value, Codes(value)};
    if (r.test == Test::Status && !a.codes.empty()) a.codes.erase(a.codes.begin());
    if ((r.test == Test::OneOf || r.test == Test::Unit) && IsCriterionText(value)) {
      // A pick list's criterion text: "0", "0|..." and a lone "1" restrict nothing, "1|A|B"
      // names A and B.
      if (value[0] == '0' || a.codes.size() < 2) continue;
      a.codes.erase(a.codes.begin());
    }
    rules.push_back(std::move(a));
  }
  if (dueList && !FieldValue(request, "EndDueDate").empty()) {
    rules.push_back({&kDueRule, FieldValue(request, "EndDueDate"), {}});
  }
  return rules;
}

}  // namespace

AnswerFolder::AnswerFolder(std::string folder) : folder_(std::move(folder)) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) {
    Raise(err::PathNotFound, "AnswerFolder", "No answer folder " + folder_);
  }
}

std::string AnswerFolder::PathOf(const std::string& file) const {
  return (std::filesystem::path(folder_) / file).string();
}

const std::map<std::string, std::string>& AnswerFolder::Parents() const {
  if (parentsRead_) return parents_;
  parentsRead_ = true;
  std::error_code ec;
  const std::string path = PathOf("GetMasterData.xml");
  if (!std::filesystem::is_regular_file(path, ec)) return parents_;
  QorWebData data;
  data.LoadXMLFile(path);
  if (!data.Exists("OriginalBusinessUnit")) return parents_;
  auto units = data.Table(Variant("OriginalBusinessUnit"));
  if (!units->Exists("BUID") || !units->Exists("ParentBUID")) return parents_;
  for (int32_t i = 1; i <= units->Count(); ++i) {
    auto row = units->Row(i);
    parents_[row->Field(Variant("BUID"))] = row->Field(Variant("ParentBUID"));
  }
  return parents_;
}

bool AnswerFolder::Within(const std::string& unit, const std::string& ancestor) const {
  const auto& parents = Parents();
  std::set<std::string> seen;  // parent data with a cycle ends the walk
  std::string at = unit;
  while (seen.insert(at).second) {
    if (at == ancestor) return true;
    auto it = parents.find(at);
    if (it == parents.end()) return false;
    at = it->second;
  }
  return false;
}

std::string AnswerFolder::CurrentTime() const {
  std::error_code ec;
  const std::string path = PathOf("CurrentTime.xml");
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  QorWebTable table;  // read once, so a broken file fails here rather than in the control
  table.LoadXMLFile(path);
  return table.XML();
}

std::shared_ptr<QorWebData> AnswerFolder::Kept(const std::string& kind) {
  const auto kept = kept_.find(kind);
  if (kept != kept_.end()) return kept->second;
  auto data = std::make_shared<QorWebData>();
  data->LoadXMLFile(PathOf(kind + ".xml"));
  return kept_[kind] = data;
}

void AnswerFolder::Keep(const std::string& kind, std::shared_ptr<QorWebData> data) {
  if (data) kept_[kind] = std::move(data);
  else kept_.erase(kind);
}

void AnswerFolder::Serve(const std::string& kind, std::string name, TableSource source) {
  if (source) served_[kind] = {std::move(name), std::move(source)};
  else served_.erase(kind);
}

Answer AnswerFolder::Find(const std::string& kind, const RequestFields& request) const {
  const auto served = served_.find(kind);
  if (served != served_.end()) {
    const std::shared_ptr<QorWebTable> table = served->second.second();
    return Matched(served->second.first, table.get(), nullptr, request);
  }
  const auto kept = kept_.find(kind);
  if (kept != kept_.end()) return Matched(kind + ".xml as updated", nullptr, kept->second.get(), request);
  std::error_code ec;
  const std::string& language = FieldValue(request, "LanguageID");
  for (const std::string& file : {language.empty() ? std::string() : kind + "-" + language + ".xml",
                                  kind + ".xml"}) {
    if (file.empty() || !std::filesystem::is_regular_file(PathOf(file), ec)) continue;
    const dom::Document document = LoadedDocument(PathOf(file), false);
    const dom::Node root = document.DocumentElement();
    const std::string rootName = root ? root.LocalName() : std::string();
    if (rootName == "WebTable") {
      QorWebTable single;
      single.LoadDocument(document);
      return Matched(file, &single, nullptr, request);
    }
    if (rootName == "WebData") {
      QorWebData data;
      data.LoadDocument(document);
      return Matched(file, nullptr, &data, request);
    }
    // Profiles and messages are answered as they stand.
    Answer answer;
    answer.File = file;
    answer.Xml = TextFile::ReadAllBytes(PathOf(file));
    answer.AsItStands = true;
    return answer;
  }
  return {};
}

Answer AnswerFolder::Matched(const std::string& file, QorWebTable* single, QorWebData* data,
                             const RequestFields& request) const {
  Answer answer;
  answer.File = file;
  // The tables of the answer, and what each keeps.
  std::vector<std::shared_ptr<QorWebTable>> tables;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> specs;
  if (single) {
    tables.push_back(std::shared_ptr<QorWebTable>(single, [](QorWebTable*) {}));
  } else {
    const std::vector<std::string> names = Codes(FieldValue(request, "TableNames"));
    specs = ColumnSpecs(names, FieldValue(request, "FieldList"));
    if (names.empty()) {
      for (int32_t i = 1; i <= data->Count(); ++i) tables.push_back(data->Table(Variant(i)));
    } else {
      std::set<std::string> taken;
      auto take = [&](const std::string& name) {
        if (data->Exists(name) && taken.insert(name).second) tables.push_back(data->Table(Variant(name)));
      };
      for (const std::string& name : names) {
        take(name);
        // The business units come with their tree, which the board builds its list from.
        if (name == "BusinessUnit") take("OriginalBusinessUnit");
      }
    }
  }

  const std::vector<Applied> rules = RulesOf(request);
  const int64_t maxCount = std::atoll(FieldValue(request, "MaxCount").c_str());
  QorWebData out;
  std::string xml;
  for (const auto& table : tables) {
    std::vector<const Applied*> applied;
    for (const Applied& a : rules) {
      if (table->Exists(a.rule->column)) applied.push_back(&a);
    }
    const auto spec = specs.find(table->Name());
    std::string head;
    if (spec != specs.end())
      for (const auto& [host, local] : spec->second) head += (head.empty() ? "" : ",") + local;
    auto kept = single ? std::make_shared<QorWebTable>()
                       : out.AddTable(table->Name(), spec != specs.end() ? head : table->RawHead());
    if (single) kept->InitializeNew(table->Name(), table->RawHead());
    int32_t count = 0;
    for (int32_t i = 1; i <= table->Count() && (maxCount <= 0 || count < maxCount); ++i) {
      auto row = table->Row(i);
      bool keep = true;
      for (const Applied* a : applied) {
        const std::string value = row->Field(Variant(a->rule->column));
        switch (a->rule->test) {
          case Test::AtLeast: keep = value.substr(0, 10) >= a->value.substr(0, 10); break;
          case Test::AtMost: keep = !value.empty() && value.substr(0, 10) <= a->value.substr(0, 10); break;
          case Test::After:
            keep = value.substr(0, 10) > a->value.substr(0, 10) && value.substr(0, 10) != kUnscheduled;
            break;
          case Test::Same: keep = value == a->value; break;
          case Test::OneOf:
          case Test::Status: keep = Contains(a->codes, value); break;
          case Test::Unit: {
            keep = false;
            for (const std::string& unit : a->codes) keep = keep || Within(value, unit);
            break;
          }
        }
        if (!keep) break;
      }
      if (keep && spec != specs.end()) {
        auto delivered = kept->AddRow();
        for (const auto& [host, local] : spec->second)
          delivered->SetField(Variant(local), table->Exists(host) ? row->Field(Variant(host)) : std::string());
        ++count;
      } else if (keep) {
        kept->AddRowQuick(row->RawText());
        ++count;
      }
    }
    ++answer.Tables;
    answer.Rows += count;
    if (single) xml = kept->XML();
  }
  answer.Xml = single ? xml : out.XML();
  return answer;
}

}  // namespace qor::host
