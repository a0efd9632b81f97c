#include <gtest/gtest.h>

#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSConfigLoadTest : public ConfigTest {};

TEST_F(WOSConfigLoadTest, TheMasterTablesGiveTheOptionParameterAndDefinitionCollections) {
  ASSERT_TRUE(Close("700003", "CP"));
  const WOSFlags& options = config->OptionColl();
  // "Enabled" "1" only; the first row of a code wins.
  struct Option { const char* code; bool on; };
  for (const Option& o : {Option{"EquipLocReqd", true}, Option{"CampaignReqd", false}, Option{"OutletZero", false},
                          Option{"useoutlet", true}, Option{"AllowDuplicateProcCode", false}}) {
    ASSERT_NE(options.Lookup(o.code), nullptr) << o.code;
    EXPECT_EQ(*options.Lookup(o.code), o.on) << o.code;
  }
  EXPECT_EQ(config->ParameterColl().Item("MaxOutletList"), "6");
  EXPECT_TRUE(config->EquipLocReqd());
  EXPECT_EQ(WOSConfigPeer::RuleColl(*config).Item("survey"), "Application=FM|ListScreen=Survey");
  EXPECT_FALSE(WOSConfigPeer::ScreenColl(*config).Exists("MobileOnly"));  // another application's
  EXPECT_EQ(WOSConfigPeer::ScreenColl(*config).Item("JobDetail"), "Application=FM|Type=ListInfo|JobStatus=CP/XO/ND|Order=1");
  EXPECT_EQ(WOSConfigPeer::FieldEditColl(*config).Item("EquipmentID")->Field(Variant("MaxFieldLength")), "25");
  EXPECT_EQ(WOSConfigPeer::FieldEditColl(*config).Item("CommentText")->Field(Variant("FieldLength")), "60");
  EXPECT_EQ(WOSConfigPeer::DataTypeColl(*config).Item("CURRENCY"), "0123456789.");
  EXPECT_EQ(config->SMSColl().Count(), 0);
  QorWebTable sms;
  sms.InitializeNew("SMS", "SMSID,BUID");
  sms.AddRow(Variant("VCN,PVN"));
  sms.AddRow(Variant("vcn,PVS"));
  config->CreateSMS(&sms);
  EXPECT_EQ(config->SMSColl().Item("VCN"), "PVN");
  EXPECT_EQ(config->SMSColl().Count(), 1);
}

TEST_F(WOSConfigLoadTest, TheSecondCloseOutOfAKeyTakesTheCachedCollections) {
  ASSERT_TRUE(Close("700003", "CP"));
  const int32_t fieldRows = master->Table(Variant("MCAField"))->Count();
  const auto fields = config->MasterFieldList();
  const auto& entry = cache.item(Variant("pvn"));
  EXPECT_TRUE(entry->MCAFlag());
  EXPECT_EQ(entry->BUID(), "PVN");
  EXPECT_EQ(entry->MasterFieldList(), fields);
  EXPECT_EQ(entry->ProcTableColl().Item("T~110"), "T~100");
  EXPECT_TRUE(fields->Exists(std::string("SurveyExpectedValues")));
  EXPECT_EQ(fields->item(Variant("SurveyName"))->Tag()->Field(Variant("Desc")), "SurvayName");

  // The same key in other letter case: no survey rows added again, the same field objects.
  ASSERT_TRUE(Close("700002", "CP", "pvn"));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.item(Variant("PVN"))->MD()->Table(Variant("MCAField"))->Count(), fieldRows);
  EXPECT_EQ(config->MasterFieldList(), fields);
  EXPECT_FALSE(cache.Exists(Variant(12)));
}

TEST_F(WOSConfigLoadTest, TheCloseOutDataIsLoadedAndItsEventTimesDerived) {
  // "AllowPrefillAct" is on: the actual times of the kind's event-times screen are filled in.
  struct Case {
    const char* kind;
    const char* changed;  // the work-order columns the close-out changed
  };
  for (const Case& c : {Case{"CP", "ACTSTDATETIME,ACTCPDATETIME,ACTTRAVELDURATION,ACTJOBDURATION,"},
                        Case{"XO", "ACTCPDATETIME,"}, Case{"ND", "ACTCPDATETIME,"}}) {
    ASSERT_TRUE(Close("700003", c.kind));
    std::string changed;
    for (const auto& name : data->ChangedFields()) changed += name + ",";
    EXPECT_EQ(changed, c.changed) << c.kind;
    EXPECT_EQ(data->FindRightTable("WO")->Row(1)->Field(Variant("EstSTDateTime")), "2025-03-18 11:20:00") << c.kind;
    EXPECT_EQ(data->GetCount("Equipment"), 4) << c.kind;
  }
  // With the option off the times are derived but none is filled in; without the row it is on.
  struct Option {
    const char* enabled;  // nullptr: the row removed
    int32_t changed;
  };
  for (const Option& o : {Option{"0", 0}, Option{nullptr, 4}}) {
    Prepare("700003");
    auto options = master->Table(Variant("MCAOption"));
    for (int32_t i = options->Count(); i >= 1; --i) {
      if (options->Row(i)->Field(Variant("Code")) != "AllowPrefillAct") continue;
      if (o.enabled) options->Row(i)->SetField(Variant("Enabled"), o.enabled);
      else options->RemoveRow(i);
    }
    ASSERT_TRUE(Run("CP", o.enabled ? "PVN-OFF" : "PVN-ABSENT"));
    EXPECT_EQ(data->ChangedFields().Count(), o.changed);
    EXPECT_EQ(data->FindRightTable("WO")->Row(1)->Field(Variant("EstSTDateTime")), "2025-03-18 11:20:00");
  }
}

TEST_F(WOSConfigLoadTest, AKeyWithoutAnEntryOrWithoutTheSetUpTablesIsRefused) {
  EXPECT_FALSE(config->Initialize("NONE", "CP", "FMCP", cache, translator, std::make_shared<Workorder>(), nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  Prepare("700003");
  master->RemoveTable(Variant("MCAScreenSetup"));
  EXPECT_FALSE(Run("CP"));
}

TEST_F(WOSConfigLoadTest, AFailedSurveyAppendNeitherFailsTheLoadNorRelaxesTheLocation) {
  Prepare("700003");
  // An MCAField table without "Type": the survey rows cannot be written.
  auto fields = master->Table(Variant("MCAField"));
  auto narrowed = std::make_shared<QorWebTable>();
  narrowed->InitializeNew("MCAField", "Code,Desc,Definition1,BUID");
  for (int32_t i = 1; i <= fields->Count(); ++i) {
    auto row = fields->Row(i);
    auto copy = narrowed->AddRow();
    for (const char* column : {"Code", "Desc", "Definition1", "BUID"}) copy->SetField(Variant(column), row->Field(Variant(column)));
  }
  master->RemoveTable(Variant("MCAField"));
  master->InsertTable(narrowed);
  ASSERT_TRUE(Run("CP"));
  EXPECT_TRUE(config->EquipLocReqd());
  EXPECT_TRUE(config->MasterFieldList()->item(Variant("Location"))->Required());
  EXPECT_FALSE(config->MasterFieldList()->Exists(std::string("SurveyText")));
}

TEST_F(WOSConfigLoadTest, EncipheredFieldsTakeTheBusinessUnitsKeyNeverTheOrders) {
  ASSERT_TRUE(Close("700003", "CP"));
  const std::string account = workOrder->AccountID();
  ASSERT_FALSE(account.empty());
  EXPECT_EQ(config->MasterFieldList()->EncryptKey(), "k7-PVN-2025-card");
  for (const auto& screen : config->ScreenList()) {
    EXPECT_EQ(screen->fields()->EncryptKey(), "k7-PVN-2025-card") << screen->Name();
    EXPECT_EQ(screen->InfoFields()->EncryptKey(), "k7-PVN-2025-card") << screen->Name();
  }
  EXPECT_TRUE(config->ScreenList().item(Variant("PaymentsList"))->fields()->item(Variant("PaymentCardNumber"))->Encrypt());

  // A business unit without the row: no key, whichever order is closed out.
  auto other = std::make_shared<WOSConfig>(context);
  config = other;
  ASSERT_TRUE(Close("700002", "CP", "PVS", "PVS"));
  EXPECT_EQ(config->MasterFieldList()->EncryptKey(), "");
  const auto& payments = config->ScreenList().item(Variant("PaymentsList"))->fields();
  EXPECT_EQ(payments->EncryptKey(), "");
  EXPECT_TRUE(payments->item(Variant("PaymentCardNumber"))->Encrypt());
}

}  // namespace
}  // namespace qor::stavelin::test
