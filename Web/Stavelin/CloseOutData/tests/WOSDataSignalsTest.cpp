// The signal measures of WO-0003 (700003, an installation at PVN): the business unit requires a
// ground-block voltage at the house, downstream level and signal to noise at the tap, and
// downstream, upstream and the outlet check on every outlet with a measurable device of a
// matching service. The order brought a ground-block voltage of its own, a tap reading, and on
// outlet 1 a reading and a failed attempt.

#include "Framework/QorUtility/FieldCodec.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "Web/Stavelin/Common/frmError.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSDataSignalsTest : public CloseOutTest {
 protected:
  std::shared_ptr<QorWebTable> Measures() { return Changed("SignalMeasure"); }
  void AddDevice(const char* id, const char* type, const char* outlet) {
    ASSERT_TRUE(data->UpdateTransaction("Equipment", {{"EquipmentID", id}, {"EquipmentType", type}, {"OutletNum", outlet}},
                                        WOSAdd, 0, {}));
  }
};

TEST_F(WOSDataSignalsTest, TheGeneratedTableHoldsEveryRequiredMeasure) {
  Load("700003");
  auto measures = Measures();
  ASSERT_TRUE(measures);
  EXPECT_EQ(measures->RawHead(),
            "WORKORDERID,WORKORDERUID,MEASURECODE,MEASUREDESC,LOCATIONCODE,LOCATIONNAME,MINVALUE,MAXVALUE,"
            "MEASUREDVALUE,SIGNALCOMPLIANCE,REQUIREDTOCLOSE,REQUIREDTOCANCEL,MUSTBEINRANGE,NOMANUALENTRY,"
            "FAILEDTOMEASURECOUNT,OUTLETNUM,ORIGINALMEASURE");
  // No device is acted on yet, so no outlet is measured; the order's own measure comes first.
  EXPECT_EQ(Column(*measures, "MEASURECODE"), "GBV,GBV,DS,SNR");
  EXPECT_EQ(Column(*measures, "ORIGINALMEASURE"), "1,,,");
  EXPECT_EQ(Fields(*measures->Row(4), {"WORKORDERID", "WORKORDERUID", "MEASUREDESC", "LOCATIONCODE", "LOCATIONNAME",
                                       "MINVALUE", "MAXVALUE", "REQUIREDTOCLOSE", "REQUIREDTOCANCEL",
                                       "MUSTBEINRANGE", "FAILEDTOMEASURECOUNT", "OUTLETNUM"}),
            "WO-0003,700003,Signal to noise,T,Tap,30,0,1,0,1,0,");
  // Another job type takes no house measure.
  Load("700002");
  EXPECT_EQ(Column(*Measures(), "MEASURECODE"), "DS,SNR");

  // The planned modem confirmed and a box added: outlet measures per device, in the order of
  // the requirement's list and then of the devices, each of a service its device carries.
  Load("700003");
  data->UpdateStatus("Equipment", 2, true);
  AddDevice("STB-77777", "STB", "3");
  measures = Measures();
  EXPECT_EQ(Column(*measures, "MEASURECODE"), "GBV,GBV,DS,SNR,DS,DS,US,$HC,$HC");
  EXPECT_EQ(Column(*measures, "OUTLETNUM"), ",,,,2,3,2,2,3");
  EXPECT_EQ(Column(*measures, "LOCATIONNAME"), "House,House,Tap,Tap,Outlet 2,Outlet 3,Outlet 2,Outlet 2,Outlet 3");
  EXPECT_EQ(Column(*measures, "NOMANUALENTRY"), "0,0,0,0,0,0,0,1,1");
  // Removing the devices removes their measures.
  data->UpdateTransaction("Equipment", {}, WOSDelete, 5, {});
  data->UpdateStatus("Equipment", 2, false);
  data->UpdateTransaction("Equipment", {{"OutletNum", "2"}}, WOSChange, 3, {});  // any change refreshes
  EXPECT_EQ(Column(*Measures(), "MEASURECODE"), "GBV,GBV,DS,SNR");
}

TEST_F(WOSDataSignalsTest, TheMergeKeepsWhatIsKnown) {
  Load("700003");
  AddDevice("STB-40017", "STB", "1");  // the box on outlet 1 confirmed
  auto measures = Measures();
  // The order's measure, the house and tap measures with the tap reading, the outlet measures
  // with the outlet's reading from the order, the check mark set by it, and the order's failed
  // upstream attempt carried on.
  EXPECT_EQ(Column(*measures, "MEASURECODE"), "GBV,GBV,DS,SNR,DS,$HC,US");
  EXPECT_EQ(Column(*measures, "MEASUREDVALUE"), "0.2,,3.5,,2.1,1,");
  EXPECT_EQ(Column(*measures, "FAILEDTOMEASURECOUNT"), "0,0,0,0,0,0,1");
  EXPECT_EQ(Fields(*measures->Row(7), {"MEASUREDESC", "MINVALUE", "MAXVALUE", "OUTLETNUM"}), "Upstream level,35,52,1");

  // Readings typed at the tap survive a refresh; one typed at an outlet gives way to the
  // order's; a change of the order's own measure does not survive.
  measures->Row(4)->SetField(Variant("MEASUREDVALUE"), "33");
  measures->Row(5)->SetField(Variant("MEASUREDVALUE"), "9.9");
  measures->Row(1)->SetField(Variant("MEASUREDVALUE"), "7");
  WOSDataPeer::Refresh(*data);
  EXPECT_EQ(Column(*Measures(), "MEASUREDVALUE"), "0.2,,3.5,33,2.1,1,");

  // The failed attempt counts once per close-out, however often the measures are refreshed.
  const std::string counts = Column(*Measures(), "FAILEDTOMEASURECOUNT");
  EXPECT_EQ(counts, "0,0,0,0,1,1,2");
  for (int i = 0; i < 3; ++i) WOSDataPeer::Refresh(*data);
  data->UpdateTransaction("Equipment", {{"OutletNum", "2"}}, WOSChange, 3, {});
  EXPECT_EQ(Column(*Measures(), "FAILEDTOMEASURECOUNT"), counts);

  // Resetting the table (dropping its working copy) takes the tap reading from the order again.
  WOSDataPeer::ChangedTables(*data)->Remove("SignalMeasure");
  WOSDataPeer::Refresh(*data);
  EXPECT_EQ(Column(*Measures(), "MEASUREDVALUE"), "0.2,,3.5,,2.1,1,");
}

TEST_F(WOSDataSignalsTest, AReadingTypedInAnEarlierCloseOutFillsTheOrdersEmptyOne) {
  Load("700003");
  Measures()->Row(3)->SetField(Variant("MEASUREDVALUE"), "4.2");  // the tap's downstream level
  data->SaveData();
  Prepare("700003");
  details[8]->Row(2)->SetField(Variant("MEASUREDVALUE"), "");  // the host has no tap reading now
  Initialize();
  EXPECT_EQ(Loaded("SignalMeasure")->Row(2)->Field(Variant("MEASUREDVALUE")), "4.2");
  EXPECT_EQ(Measures()->Row(3)->Field(Variant("MEASUREDVALUE")), "4.2");
}

TEST_F(WOSDataSignalsTest, ALaterRequirementOfTheSameCodeAndPlaceSetsItsFlags) {
  Prepare("700003");
  // The repairs' outlet requirement made an installations' tap requirement of the downstream
  // level (required to cancel, not to close, no range); an empty class applies to every class.
  auto requirement = master->Table(Variant("SignalRequirement"))->Row(4);
  requirement->SetField(Variant("SignalLocation"), "T");
  requirement->SetField(Variant("JobType"), "INS");
  requirement->SetField(Variant("JobClass"), "");
  requirement->SetField(Variant("SignalMeasure"), " DS ");
  Initialize();
  auto measures = Measures();
  EXPECT_EQ(Column(*measures, "MEASURECODE"), "GBV,GBV,DS,SNR");
  EXPECT_EQ(Fields(*measures->Row(3), {"REQUIREDTOCLOSE", "REQUIREDTOCANCEL", "MUSTBEINRANGE"}), "0,1,0");
  EXPECT_EQ(Fields(*measures->Row(4), {"REQUIREDTOCLOSE", "REQUIREDTOCANCEL", "MUSTBEINRANGE"}), "1,0,1");
}

TEST_F(WOSDataSignalsTest, BadMasterDataLeavesTheMeasuresAsTheyWere) {
  Load("700003");
  // A code the master table lacks gives no measure.
  Prepare("700003");
  auto requirements = master->Table(Variant("SignalRequirement"));
  requirements->Row(2)->SetField(Variant("SignalMeasure"), "DS|ZZ||SNR");
  Initialize();
  EXPECT_EQ(Column(*Measures(), "MEASURECODE"), "GBV,GBV,DS,SNR");

  struct Case {
    const char* table;
    bool raises;
  };
  for (const Case& c : {Case{"SignalLocation", true}, Case{"EquipmentType", false}}) {
    SCOPED_TRACE(c.table);
    Load("700003");
    const auto before = Measures();
    master->RemoveTable(Variant(c.table));
    EXPECT_EQ(qor::test::ErrorOf([&] { WOSDataPeer::Refresh(*data); }) != 0, c.raises);
    EXPECT_EQ(Measures(), before);
    EXPECT_EQ(Column(*Measures(), "MEASURECODE"), "GBV,GBV,DS,SNR");
  }
}

// Matching an outlet's measure that fails (the order's measures came without their "OUTLETNUM"
// column) gives no match, as the merge expects, and reaches the error dialog with its place.
TEST_F(WOSDataSignalsTest, AFailedOutletMatchGivesNoMatchAndIsReportedWithItsPlace) {
  Prepare("700003");
  std::vector<std::string> kept;
  for (const std::string& column : Split(details[8]->RawHead(), ","))
    if (column != "OUTLETNUM") kept.push_back(column);
  auto without = std::make_shared<QorWebTable>();
  without->InitializeNew("SignalMeasure", Join(kept, ","));
  for (int32_t i = 1; i <= details[8]->Count(); ++i) {
    std::vector<std::string> values;
    for (const std::string& column : kept) values.push_back(details[8]->Row(i)->Field(Variant(column)));
    without->AddRow(Variant(FieldCodec::Join(values)));
  }
  details[8] = without;
  Initialize();
  forms::Driver::Reset();
  std::vector<std::string> reports;
  forms::Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    reports.push_back(d.lblErrNum.Caption() + " " + d.lblErrLoc.Caption());
    forms::UserInput::Click(d.cmdCont);
  });
  AddDevice("STB-40017", "STB", "1");  // the box on outlet 1 confirmed: its outlet is measured
  forms::Driver::Reset();
  ASSERT_FALSE(reports.empty());
  for (const std::string& report : reports) EXPECT_EQ(report, "5 WOSData.IsExistingSignalMeasure");
  // The outlet's measures are made all the same, without what the order could not give for it
  // (its reading, its failed upstream attempt).
  EXPECT_EQ(Column(*Measures(), "MEASURECODE"), "GBV,GBV,DS,SNR,DS,$HC");
  EXPECT_EQ(Column(*Measures(), "MEASUREDVALUE"), "0.2,,3.5,,,");
}

}  // namespace
}  // namespace qor::stavelin::test
