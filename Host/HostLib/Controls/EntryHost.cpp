#include "Host/HostLib/Controls/EntryHost.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Host/HostLib/StandIns/MasterChange.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

constexpr int kEntryWidthPx = 1000;
constexpr int kEntryHeightPx = 650;
constexpr const char* kStore = "WorkOrders.xml";
constexpr const char* kStoreKind = "WorkOrders";
// The one code whose master-data change the stand-in refuses.
constexpr const char* kRefusedCode = "REFUSED";
constexpr const char* kListColumns[] = {"WorkorderID", "AccountID", "JobType", "JobClass",
                                        "ScheduleDate", "DueDateTime", "WorkorderUID", "OrderingOperatorID"};

ashgrove::IAshgrove& EntryOf(ControlHost& host) { return *host.Object().As<ashgrove::IAshgrove>(); }

std::string PathIn(ControlHost& host, const std::string& file) {
  return (std::filesystem::path(host.Answers().Folder()) / file).string();
}

std::string Head(QorWebTable& table) {
  std::string head;
  for (int32_t i = 1; i <= table.ColumnCount(); ++i) head += (i > 1 ? "," : "") + table.ColumnName(i);
  return head;
}

// What an answer is: a web message, or a text with its tag.
struct Reply {
  Variant Data;
  std::string Tag;
  std::string File;
  int32_t Tables = 0;
  int32_t Rows = 0;
};

Reply MessageReply(const std::string& xml, const std::string& file) {
  auto m = std::make_shared<QorWebMessage>();
  m->LoadXMLString(xml);
  Reply r{Variant(m), "", file};
  if (m->ChildExists(1, qorwmctTable)) {
    r.Tables = 1;
    r.Rows = m->Children(1, qorwmctTable).AsObjectOf<QorWebTable>()->Count();
  } else if (m->ChildExists(1, qorwmctData)) {
    auto data = m->Children(1, qorwmctData).AsObjectOf<QorWebData>();
    r.Tables = data->Count();
    for (int32_t i = 1; i <= r.Tables; ++i) r.Rows += data->Table(Variant(i))->Count();
  }
  return r;
}

std::string Wrap(const std::string& name, const std::string& tables) {
  return "<WebMessage wmName=\"" + name + "\" wmVersion=\"1\"><WebData>" + tables + "</WebData></WebMessage>";
}

// The stand-in's orders: WorkOrders.xml as read at the first request, with the orders
// submitted since (the folder's file never changes).
std::shared_ptr<QorWebData> Store(ControlHost& host) { return host.Answers().Kept(kStoreKind); }

// The stored order uid (its rows of every table of the store), or no text when none.
std::string StoredOrder(ControlHost& host, const std::string& uid) {
  QorWebData& store = *Store(host);
  std::string tables;
  bool found = false;
  for (int32_t t = 1; t <= store.Count(); ++t) {
    auto all = store.Table(Variant(t));
    QorWebTable one;
    one.InitializeNew(all->Name(), Head(*all));
    auto rows = all->Find("WorkorderUID", uid);
    for (int32_t i = 1; i <= rows->Count(); ++i) one.InsertRow(rows->Row(i));
    found = found || (all->Name() == "WorkOrder" && rows->Count() > 0);
    tables += one.XML();
  }
  return found ? Wrap("AGVWOResponse", tables) : std::string();
}

// A filter text of the search: "1" then "|" and each code when on; "0..." or "" off.
struct CodeFilter {
  bool on = false;
  std::vector<std::string> codes;
  explicit CodeFilter(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "|");
    on = !parts.empty() && parts[0] == "1";
    codes.assign(parts.begin() + (parts.empty() ? 0 : 1), parts.end());
  }
  bool Passes(const std::string& value) const {
    if (!on) return true;
    for (const std::string& c : codes) {
      if (TextEquals(c, value)) return true;
    }
    return false;
  }
};

// Whether a stored order answers the search: its due day within the dates, its job type,
// job class and plant area in the filters that are on, its id the one asked for.
bool Matches(QorWebRow& row, const RequestFields& fields) {
  auto field = [&row](const char* name) { return row.Field(Variant(name)); };
  const std::string due = field("DueDateTime").substr(0, 10);
  const std::string& start = FieldValue(fields, "StartDueDate");
  const std::string& end = FieldValue(fields, "EndDueDate");
  if ((!start.empty() && due < start) || (!end.empty() && due > end)) return false;
  const std::string id = Trim(FieldValue(fields, "MatchWorkOrderID"));
  if (!id.empty() && !TextEquals(id, field("WorkorderID"))) return false;
  return CodeFilter(FieldValue(fields, "FilterJobType")).Passes(field("JobType")) &&
         CodeFilter(FieldValue(fields, "FilterJobClass")).Passes(field("JobClass")) &&
         CodeFilter(FieldValue(fields, "FilterWorkSite")).Passes(field("AccountID"));
}

}  // namespace

std::shared_ptr<QorWebTable> EntryHost::WorkOrderList(ControlHost& host, const RequestFields& request) {
  auto orders = Store(host)->Table(Variant("WorkOrder"));
  std::string head;
  for (const char* c : kListColumns) head += (head.empty() ? "" : ",") + std::string(c);
  auto list = std::make_shared<QorWebTable>();
  list->InitializeNew("WorkOrderList", head);
  for (int32_t i = 1; i <= orders->Count(); ++i) {
    auto row = orders->Row(i);
    if (!Matches(*row, request)) continue;
    auto out = list->AddRow();
    for (const char* c : kListColumns) out->SetField(Variant(c), row->Field(Variant(c)));
  }
  return list;
}

namespace {

Reply MasterDataChange(ControlHost& host, const LoggedRequest& request);

// The store's order columns a new order's request fills, with the request's field of each.
constexpr std::pair<const char*, const char*> kNewOrderFields[] = {
    {"OrderingOperatorID", "OperatorID"}, {"JobType", "JobType"},
    {"JobClass", "JobClass"},             {"CheckedDateTime", "WhenChecked"},
    {"ReportedDateTime", "WhenReported"}, {"RelatedWorkOrders", "RelatedWorkOrders"},
    {"TechFound", "FoundByTech"},         {"DueDateTime", "DueDateTime"},
    {"ScheduleDate", "ScheduleDate"},     {"JobPoints", "JobPoints"},
    {"AccountID", "PlantArea"},           {"PlantAreaDesc", "PlantAreaDesc"},
    {"StreetAddress", "StreetAddress"},   {"City", "City"},
    {"State", "State"},                   {"Zip", "ZIP"},
    {"Longitude", "Longitude"},           {"Latitude", "Latitude"},
    {"Directions", "Direction"},          {"RoutingAreaCode", "RoutingAreaCode"},
    {"RoutingAreaCodeDesc", "RoutingAreaCodeDesc"}, {"WorkSiteInfo1", "WorkSiteInfo1"},
    {"WorkSiteInfo2", "WorkSiteInfo2"},   {"WorkSiteInfo3", "WorkSiteInfo3"},
    {"WorkSiteInfo4", "WorkSiteInfo4"}};

// Keeps a submitted order in the store under its new id and uid, so that a search and an
// open find it as they find the folder's orders. Only the order's own row is kept.
void StoreNewOrder(ControlHost& host, const RequestFields& fields, const std::string& id, const std::string& uid) {
  auto orders = Store(host)->Table(Variant("WorkOrder"));
  std::vector<std::string> columns;
  for (int32_t i = 1; i <= orders->ColumnCount(); ++i) columns.push_back(orders->ColumnName(i));
  const auto has = [&columns](const char* name) { return std::find(columns.begin(), columns.end(), name) != columns.end(); };
  auto row = orders->AddRow();
  row->SetField(Variant("WorkorderUID"), uid);
  row->SetField(Variant("WorkOrderID"), id);
  for (const auto& [column, field] : kNewOrderFields)
    if (has(column)) row->SetField(Variant(column), FieldValue(fields, field));
  // The request names the job's type and class by code; the store holds their texts too, as
  // the master data gives them, so the order opens as the folder's orders do.
  QorWebMessage master;
  master.LoadXMLString(TextFile::ReadAllText(PathIn(host, "MasterData.xml")));
  auto data = master.Children(1, qorwmctData).AsObjectOf<QorWebData>();
  for (const std::string table : {"JobType", "JobClass"}) {
    if (!has((table + "Desc").c_str()) || !data->Exists(table)) continue;
    auto found = data->Table(Variant(table))->Find(table, FieldValue(fields, table));
    if (found->Count() > 0) row->SetField(Variant(table + "Desc"), found->Row(1)->Field(Variant(table + "Desc")));
  }
}

Reply ReplyTo(ControlHost& host, const LoggedRequest& request) {
  const std::string& name = FieldValue(request.Fields, "RequestName");
  if (name == "MasterData" || name == "EmptyWorkOrder") {
    const std::string file = name + ".xml";
    return MessageReply(TextFile::ReadAllText(PathIn(host, file)), file);
  }
  if (name == "WorkOrder") {
    const std::string xml = StoredOrder(host, FieldValue(request.Fields, "MatchWorkOrderUID"));
    if (xml.empty()) Raise(err::FileNotFound, "EntryHost", "No stored work order of that id in " + std::string(kStore));
    return MessageReply(xml, kStore);
  }
  if (name == "WorkOrderList") {
    const std::string list = EntryHost::WorkOrderList(host, request.Fields)->XML();
    return MessageReply("<WebMessage wmName=\"AGVWOListResponse\" wmVersion=\"1\">" + list + "</WebMessage>", kStore);
  }
  if (name == "NewWorkOrder") {
    // The stored order's id: WO-268001 for the host's first, counting on.
    int32_t stored = 0;
    for (const LoggedRequest& r : host.Log().Entries()) stored += FieldValue(r.Fields, "RequestName") == name;
    const std::string id = "WO-" + std::to_string(268000 + stored);
    StoreNewOrder(host, request.Fields, id, std::to_string(268000 + stored));
    return Reply{Variant(id), "WOId", "", 0, 0};
  }
  if (name == "PutMasterData") return MasterDataChange(host, request);
  Raise(err::InvalidProcedureCall, "EntryHost", "No answer to the request " + name);
}

// The key column of a master table the entry control changes.
const char* KeyColumn(const std::string& table) { return table == "WorkSite" ? "PlantArea" : "Code"; }

// Applies one change ("+" adds the row, "*" replaces the row of its key, "-" removes it) to
// the master table of its name; false, and nothing changed, when a row names the refused code.
bool ApplyChange(QorWebData& master, const RequestFields& fields) {
  QorWebTable change;
  change.LoadXMLString(FieldValue(fields, "WebDataXML"));
  const std::vector<std::string> keys{KeyColumn(change.Name())};
  for (int32_t r = 1; r <= change.Count(); ++r)
    if (change.Row(r)->Field(Variant(keys[0])) == kRefusedCode) return false;
  const std::string action = FieldValue(fields, "Action");
  auto table = master.Table(Variant(change.Name()));
  if (action == "+") MasterChange::Apply(*table, change, keys, MasterChange::Kind::Add);
  if (action == "*") MasterChange::Apply(*table, change, keys, MasterChange::Kind::Store);
  if (action == "-") MasterChange::Apply(*table, change, keys, MasterChange::Kind::Remove);
  return true;
}

// The master data as the requests logged so far left it: MasterData.xml with every change
// before this one applied in order; the answer holds this change's whole table, or an error
// for the refused code.
Reply MasterDataChange(ControlHost& host, const LoggedRequest& request) {
  QorWebMessage stored;
  stored.LoadXMLString(TextFile::ReadAllText(PathIn(host, "MasterData.xml")));
  auto master = stored.Children(1, qorwmctData).AsObjectOf<QorWebData>();
  for (const LoggedRequest& r : host.Log().Entries()) {
    if (&r == &request) break;
    if (FieldValue(r.Fields, "RequestName") == "PutMasterData") ApplyChange(*master, r.Fields);
  }
  if (!ApplyChange(*master, request.Fields)) {
    return MessageReply("<WebMessage wmName=\"AGVMDUpdateResponse\" wmVersion=\"1\" Number=\"-2147220991\" "
                        "Description=\"The host refused the code " + std::string(kRefusedCode) + "\"/>", "");
  }
  QorWebTable change;
  change.LoadXMLString(FieldValue(request.Fields, "WebDataXML"));
  return MessageReply(Wrap("AGVMDUpdateResponse", master->Table(Variant(change.Name()))->XML()), "MasterData.xml");
}

// A failure the control returns from ReceiveMessage is logged, as the host received it.
void Deliver(ControlHost& host, Reply reply) {
  try {
    EntryOf(host).ReceiveMessage(reply.Data, Variant(0), Variant(reply.Tag));
  } catch (const Error& e) {
    const LoggedRequest& entry =
        host.Log().Add(0, "ReceiveMessage", {{"Error", "error " + std::to_string(e.Number()) + ": " + e.Description()}});
    // A host that shows the log as it grows (the live page) hears of the host's own entries too.
    if (host.Logged) host.Logged(entry);
  }
}

// The person's steps after the start: steps.txt, then sites.txt.
void RunSteps(ControlHost& host, const std::string& outFolder, std::ostream& out) {
  for (const char* file : {"steps.txt", "sites.txt"}) {
    const std::string path = PathIn(host, file);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) EntryHost::Play(host, path, outFolder, out);
  }
}

}  // namespace

const ControlKind& EntryHost::Kind() {
  static const ControlKind kind = [] {
    ControlKind k;
    k.Command = "entry";
    k.Module = "Ashgrove";
    k.ClassName = ashgrove::IAshgrove::ClassName;
    k.Take = [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<ashgrove::IAshgrove>(); };
    k.WidthPx = kEntryWidthPx;
    k.HeightPx = kEntryHeightPx;
    k.AnswerLater = [](ControlHost& host, size_t entry) { Answer(host, entry); };
    k.Start = [](ControlHost& host) { Start(host); };
    k.AfterStart = RunSteps;
    return k;
  }();
  return kind;
}

EntryHost::EntryHost(const std::string& dataFolder)
    : host_(Kind(), dataFolder), entry_(host_.Object().As<ashgrove::IAshgrove>().get()) {}

void EntryHost::Play(ControlHost& host, const std::string& path, const std::string& outFolder, std::ostream& out) {
  const ScriptedActions script = ScriptedActions::Load(path);
  ScriptedActions::Hooks hooks;
  hooks.host = [&host](const ScriptedActions::Step& s) {
    if (s.verb != "open")
      Raise(err::InvalidProcedureCall, "EntryHost",
            "line " + std::to_string(s.line) + ": the entry host takes no " + s.verb);
    if (!Open(host, s.name)) Raise(err::InvalidProcedureCall, "EntryHost", "No stored work order " + s.name);
  };
  hooks.settle = Settle;
  hooks.out = &out;
  if (const std::string failed = script.Run(host.Control().Window(), hooks, outFolder); !failed.empty())
    Raise(err::InvalidProcedureCall, "EntryHost", std::filesystem::path(path).filename().string() + ": " + failed);
}

void EntryHost::Settle() {
  EventLoop& loop = EventLoop::Current();
  while (loop.PendingCount() > 0) loop.DoEvents();
}

void EntryHost::Start(ControlHost& host, const std::string& language) {
  ashgrove::IAshgrove& entry = EntryOf(host);
  entry.SetRegionalFormatInfo(language);
  QorWebTable trans;
  trans.LoadXMLFile(PathIn(host, "Translation-" + language + ".xml"));
  entry.Initialize(trans);
  // The configuration comes unasked once the control has asked for its master data.
  const std::string config = TextFile::ReadAllText(PathIn(host, "ScreenConfig.xml"));
  LoggedRequest& configured = host.Log().Add(0, "ScreenConfiguration", {{"Tag", "ScreenConfig"}});
  configured.AnswerFile = "ScreenConfig.xml";
  if (host.Logged) host.Logged(configured);
  EventLoop::Current().Post([&host, config] { Deliver(host, Reply{Variant(config), "ScreenConfig", "", 0, 0}); });
  Settle();
}

void EntryHost::Answer(ControlHost& host, size_t entry) {
  // The answer is read now and delivered once the request's handler has returned.
  try {
    Reply reply = ReplyTo(host, host.Log().Entries()[entry]);
    LoggedRequest& logged = host.Log().Entry(entry);
    logged.AnswerFile = reply.File.empty() ? "(" + reply.Tag + " text)" : reply.File;
    logged.AnswerTables = reply.Tables;
    logged.AnswerRows = reply.Rows;
    EventLoop::Current().Post([&host, reply] { Deliver(host, reply); });
  } catch (const Error& e) {
    host.Log().Entry(entry).AnswerError = "error " + std::to_string(e.Number()) + ": " + e.Description();
  }
}

bool EntryHost::Open(ControlHost& host, const std::string& uid) {
  const std::string xml = StoredOrder(host, uid);
  if (xml.empty()) return false;
  Reply reply = MessageReply(xml, kStore);
  LoggedRequest& logged = host.Log().Add(0, "OpenWorkOrder", {{"WorkorderUID", uid}});
  logged.AnswerFile = kStore;
  logged.AnswerTables = reply.Tables;
  logged.AnswerRows = reply.Rows;
  if (host.Logged) host.Logged(logged);
  Deliver(host, reply);
  Settle();
  return true;
}

}  // namespace qor::host
