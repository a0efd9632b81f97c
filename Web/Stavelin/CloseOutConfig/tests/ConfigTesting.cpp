#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"

#include "Platform/Runtime/Strings.h"

// The close-out data's test helpers (the sample day's tables) serve these tests too.
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.cpp"

namespace qor::stavelin::test {

ConfigTest::ConfigTest() : translator(std::make_shared<kit::Translate>()) {
  QorWebData phrases;
  auto table = phrases.AddTable("TranslationTable", "PhraseCode,PhraseText");
  for (const auto& [code, text] : std::vector<std::pair<const char*, const char*>>{
           {"WOS-EquipmentList", "Equipment"}, {"WOS-AccountID", "Account"}, {"WOS-Add", "Add"},
           {"WOS-InvalidRule", "Not a field:"}, {"WOS-InvalidComment", "Unknown:"}, {"WOS-XODateTime", "Cancelled at"},
           {"WOS-Field", "Field"}, {"WOS-Value", "Value"}}) {
    table->AddRow(Variant(std::string(code) + "," + text));
  }
  translator->Initialize(phrases);
  config = std::make_shared<WOSConfig>(context);
  data = config->data();
}

bool ConfigTest::Close(const std::string& uid, const std::string& kind, const std::string& key,
                       const std::string& buid) {
  Prepare(uid, buid);
  return Run(kind, key);
}

bool ConfigTest::Run(const std::string& kind, const std::string& key) {
  if (!cache.Exists(Variant(key))) cache.AddBuid(key, master);
  workOrder = std::make_shared<Workorder>();
  workOrder->InitWorkOrderFromWebData(order->Row(1));
  const auto& t = details;
  return config->Initialize(key, kind, "FMCP", cache, translator, workOrder, t[0], t[1], t[2], t[3], t[4], t[5], t[6],
                            t[7], t[8], t[9]);
}

std::string ConfigTest::Screens() const {
  std::string out;
  for (const auto& s : config->ScreenList()) out += (out.empty() ? "" : ",") + s->Name();
  return out;
}

std::string ConfigTest::Names(const WOSFieldList& fields) {
  std::string out;
  for (const auto& f : fields) out += (out.empty() ? "" : ",") + f->Name();
  return out;
}

std::string ConfigTest::Rules() const {
  std::string out;
  for (const auto& r : config->RuleList()) {
    out += (out.empty() ? "" : ",") + r->RuleID() + "/" + r->RuleSubID() + ":" + std::to_string(r->order());
  }
  return out;
}

std::shared_ptr<QorWebTable> ConfigTest::Rows(const std::string& table, const std::vector<std::string>& rows) {
  auto working = data->GetWorkingTable(table);
  working->SetAutoCreate(true);
  while (working->Count() > 0) working->RemoveRow(1);
  for (const std::string& r : rows) {
    auto row = working->AddRow();
    for (const std::string& pair : Split(r, "|")) {
      const auto at = pair.find('=');
      row->SetField(Variant(pair.substr(0, at)), pair.substr(at + 1));
    }
  }
  return working;
}

}  // namespace qor::stavelin::test
