#pragma once
// The entry control's test fixture: a control made as a host makes it, its requests and
// status texts recorded, and the sample answers of Host/samples/entry delivered through
// ReceiveMessage after the request's handler has returned, as a host does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::ashgrove::test {

inline std::string Sample(const std::string& file) {
  return TextFile::ReadAllText(std::string(QOR_SAMPLES) + "/entry/" + file);
}

// A web message named name with a web-data child holding tables (their XML).
inline Variant MessageOf(const std::string& name, const std::string& dataXml, const std::string& values = {}) {
  auto m = std::make_shared<QorWebMessage>();
  m->LoadXMLString("<WebMessage wmName=\"" + name + "\" wmVersion=\"1\"" + values + ">" + dataXml + "</WebMessage>");
  return Variant(m);
}

inline Variant SampleMessage(const std::string& file) {
  auto m = std::make_shared<QorWebMessage>();
  m->LoadXMLString(Sample(file));
  return Variant(m);
}

// The stored work order uid of WorkOrders.xml as the host answers it ("AGVWOResponse").
inline Variant WorkOrderAnswer(const std::string& uid) {
  QorWebData store;
  store.LoadXMLString(Sample("WorkOrders.xml"));
  std::string tables;
  for (const char* name : {"WorkOrder", "WorkComment", "ProcessingCodes"}) {
    auto all = store.Table(Variant(name));
    QorWebTable one;
    std::string head;
    for (int32_t i = 1; i <= all->ColumnCount(); ++i) head += (i > 1 ? "," : "") + all->ColumnName(i);
    one.InitializeNew(name, head);
    auto found = all->Find("WorkorderUID", uid);
    for (int32_t i = 1; i <= found->Count(); ++i) one.InsertRow(found->Row(i));
    tables += one.XML();
  }
  return MessageOf("AGVWOResponse", "<WebData>" + tables + "</WebData>");
}

class EntryTest : public qor::test::HeadlessUiTest {
 protected:
  EntryTest() {
    control = std::make_unique<Ashgrove>();
    control->Move(0, 0, 1000 * 15, 650 * 15);
    control->HostEvents().ConnectAll([this](int, cParams* params, const std::string* status) {
      if (params) requests.push_back(params->RequestName);
      if (params) records.push_back(*params);
      if (status) statuses.push_back(*status);
    });
  }
  ~EntryTest() override { control.reset(); }

  void Deliver(Variant data, const Variant& tag = Variant()) { control->ReceiveMessage(data, Variant(0), tag); }
  void Translate(const std::string& lang = "EN") {
    QorWebTable trans;
    trans.LoadXMLString(Sample("Translation-" + lang + ".xml"));
    control->Initialize(trans);
  }
  // The whole start-up: translator, configuration, master data, empty template.
  void Start() {
    control->SetRegionalFormatInfo("EN");
    Translate();
    Deliver(Variant(screenConfig), Variant(""));
    Deliver(SampleMessage("MasterData.xml"));
    Deliver(SampleMessage("EmptyWorkOrder.xml"));
  }
  int Count(const std::string& request) const {
    int n = 0;
    for (const std::string& r : requests) n += r == request;
    return n;
  }
  cAGVController& C() { return control->Controller(); }
  // The error dialogs shown from now on: number, description and location.
  void RecordDialogs() {
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& f) {
      dialogs.push_back(f.lblErrNum.Caption() + "|" + f.lblErrStr.Text() + "|" + f.lblErrLoc.Caption());
      forms::UserInput::Click(f.cmdCont);
    });
  }

  // The configuration Start delivers.
  std::string screenConfig = Sample("ScreenConfig.xml");
  std::vector<std::string> dialogs;

  std::unique_ptr<Ashgrove> control;
  // The last request of that name; fails the test when there is none.
  const cParams& Last(const std::string& request) const {
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
      if (r->RequestName == request) return *r;
    }
    ADD_FAILURE() << "no request " << request;
    static const cParams none;
    return none;
  }

  std::vector<std::string> requests;
  std::vector<cParams> records;
  std::vector<std::string> statuses;
};

}  // namespace qor::ashgrove::test
