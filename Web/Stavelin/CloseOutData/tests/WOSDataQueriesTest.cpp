// The questions the close-out windows and rules ask: table access, the master lookups and row
// policies with their fallbacks, outlet counts, money received, comments, tasks and codes.

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// Loads an order, brings it into a known state through the transaction calls, and compares what
// the query methods answer. Many of the questions take a row number counted from 1, so the order
// in which rows are added decides which row a later question means. The cases also cover rows
// beyond the table, unknown codes and removed master tables, where some queries fall back to a
// default and others raise an error. Unless a test loads again, its steps build on each other and
// must keep their order.
class WOSDataQueriesTest : public CloseOutTest {};

TEST_F(WOSDataQueriesTest, TablesComeFromTheWorkingCopyOnceThereIsOne) {
  Load("700003");
  EXPECT_EQ(data->GetTable("Comments"), Loaded("Comments"));
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "x"}}, WOSAdd, 0, {"CommentText"});
  // The name is given in lower case here and still finds the table, so table names do not depend
  // on letter case.
  EXPECT_EQ(data->GetTable("comments"), Changed("Comments"));
  // Two loaded comments and the added one make 3, while the loaded table keeps its 2.
  EXPECT_EQ(data->GetCount("Comments"), 3);
  EXPECT_EQ(Loaded("Comments")->Count(), 2);
  EXPECT_EQ(data->GetTable("Nope"), nullptr);
  // An unknown name is a null table for GetTable but an error for GetCount, so callers that only
  // want a count cannot treat a missing table as empty.
  EXPECT_EQ(qor::test::ErrorOf([&] { data->GetCount("Nope"); }), err::ObjectRequired);
}

TEST_F(WOSDataQueriesTest, LookupsAndPoliciesFallBackWhereDataIsMissing) {
  Load("700003");
  // The order comes with two payments, so this one becomes row 3 and the confirmed one below row
  // 4. The cases refer to them by these numbers.
  data->UpdateTransaction("Payments", {{"PaymentType", "1"}, {"PaymentAmount", "3.00"}}, WOSAdd, 0, {});
  data->UpdateTransaction("Payments", {{"PaymentType", "2"}, {"PaymentAmount", "4.00"}, {"PaymentConfirmed", "1"}},
                          WOSAdd, 0, {});
  data->UpdateTransaction("Material", {{"MaterialClass", "SPL2"}, {"MaterialConfirmed", "2"}}, WOSAdd, 0, {});
  // The mark is set by hand because the add alone is not what the type-edit case is about; it
  // needs a row that carries "#".
  Current("Material")->Row(3)->SetField(Variant("Action"), "#");
  struct Case {
    const char* what;
    std::string answer;
    const char* expected;
  };
  auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
  // The answers are worked out while this array is built, before the loop runs. They all see the
  // state prepared above and none of the reloads and table removals further down.
  const Case cases[] = {
      {"payment category of a card", data->GetPaymentCategory("4"), "4"},
      {"payment category of an unknown type", data->GetPaymentCategory("9"), "1"},
      {"material category", data->GetMaterialCategory("SPL2"), "HW"},
      {"material category of an unknown class", data->GetMaterialCategory("XX"), "1"},
      {"material units", data->GetMaterialUnits("RG6"), "m"},
      {"material units of an unknown class", data->GetMaterialUnits("XX"), ""},
      {"serial required for a set-top box", yes(data->GetEquipmentRequired("STB")), "yes"},
      {"... not for a remote", yes(data->GetEquipmentRequired("RMT")), "no"},
      {"... nor for the type in other letter case", yes(data->GetEquipmentRequired("stb")), "no"},
      {"a payment that came with the order", yes(data->DonotAllowPaymentChange(1)), "yes"},
      {"a payment added here", yes(data->DonotAllowPaymentChange(3)), "no"},
      {"a payment added here and confirmed", yes(data->DonotAllowPaymentChange(4)), "yes"},
      {"a payment beyond the table", yes(data->DonotAllowPaymentChange(9)), "yes"},
      {"material unconfirmed", yes(data->DonotAllowMaterialEdit(1)), "no"},
      {"material confirmed 2", yes(data->DonotAllowMaterialEdit(3)), "yes"},
      {"material beyond the table", yes(data->DonotAllowMaterialEdit(9)), "no"},
      {"material type of a row marked #", yes(data->DonotAllowMaterialTypeEdit(3)), "yes"},
      {"a measure that came with the order", yes(data->IsOriginalMeasure(1)), "yes"},
      {"a generated measure", yes(data->IsOriginalMeasure(2)), "no"},
      {"a measure beyond the table", yes(data->NoManualEntry(99)), "no"},
      {"the master outlet check allows no typing", yes(data->DoNotAllowSignalEdit(4)), "yes"},
      {"the master downstream level does", yes(data->DoNotAllowSignalEdit(1)), "no"},
      {"remote readings at PVN", yes(data->IsRemoteSignalMeasure()), "yes"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;

  // The same order loaded for another unit: the answer on remote readings depends on the unit and
  // not on the order.
  Load("700003", "CP", false, "PVS");
  EXPECT_FALSE(data->IsRemoteSignalMeasure());
  // "Enabled" read as a 16-bit number: any number but 0 is on; no number fails.
  auto option = master->Table(Variant("MCAOption"))->Find("Code", "RemoteSignalMeasure")->Row(1);
  struct Enabled {
    const char* text;
    int result;  // 1 on, 0 off, -1 raises
  };
  for (const Enabled& e : {Enabled{"0", 0}, Enabled{"1", 1}, Enabled{"-1", 1}, Enabled{"", -1}, Enabled{"Y", -1}}) {
    option->SetField(Variant("Enabled"), e.text);
    // Stays -1 when the call raises, because the assignment inside the lambda is then never
    // reached.
    int result = -1;
    qor::test::ErrorOf([&] { result = data->IsRemoteSignalMeasure() ? 1 : 0; });
    EXPECT_EQ(result, e.result) << e.text;
  }
  // Without the option table the query raises an error and does not answer "off".
  master->RemoveTable(Variant("MCAOption"));
  EXPECT_NE(qor::test::ErrorOf([&] { data->IsRemoteSignalMeasure(); }), 0);
  // Type "4" had category "4" above, so "1" after the removal can only be the fallback.
  master->RemoveTable(Variant("PaymentType"));
  EXPECT_EQ(data->GetPaymentCategory("4"), "1");
}

TEST_F(WOSDataQueriesTest, EquipmentQuestions) {
  Load("700003");
  // Outlet 1: an untouched set-top box and a remote to be taken out; outlet 2: the planned modem
  // and an untouched terminal.
  struct Case {
    const char* what;
    std::function<void()> step;
    int32_t outlet1, outlet2, waiting;
  };
  // The steps run on one load and add up. The waiting column is a row number: 2 while the planned
  // modem is undecided, 0 once it is confirmed or withdrawn. Outlet 2 starts at 1 although two
  // devices stand there, because the untouched terminal is not counted; withdrawing the modem
  // brings it to 0.
  const Case cases[] = {
      {"as loaded", [] {}, 0, 1, 2},
      {"the modem confirmed", [&] { data->UpdateStatus("Equipment", 2, true); }, 0, 1, 0},
      {"... and withdrawn", [&] { data->UpdateStatus("Equipment", 2, false); }, 0, 0, 0},
      {"a box added on outlet 1",
       [&] {
         data->UpdateTransaction("Equipment", {{"EquipmentID", "STB-1"}, {"EquipmentType", "STB"}, {"OutletNum", "1"}},
                                 WOSAdd, 0, {});
       },
       1, 0, 0},
  };
  for (const Case& c : cases) {
    c.step();
    EXPECT_EQ(data->GetEquipOutletCount(1), c.outlet1) << c.what;
    EXPECT_EQ(data->GetEquipOutletCount(2), c.outlet2) << c.what;
    EXPECT_EQ(data->EquipRecIdx(), c.waiting) << c.what;
  }
  EXPECT_TRUE(data->EquipmentRequired(1));
  EXPECT_FALSE(data->EquipmentRequired(4));
  EXPECT_FALSE(data->EquipRowToBeDeleted(4));
  EXPECT_FALSE(data->EquipToBeDeleted());
  // The remote came with "=" as its original state, which alone does not make it a row to be
  // deleted. The "*" in Action does.
  WOSDataPeer::Working(*data, "Equipment")->Row(4)->SetField(Variant("Action"), "*");
  EXPECT_TRUE(data->EquipRowToBeDeleted(4));
  EXPECT_EQ(data->EquipToBeDeletedFirstRow(), 1);
  EXPECT_TRUE(data->EquipToBeDeleted());
}

TEST_F(WOSDataQueriesTest, MoneyReceivedIsComputedFromTheStoredAmounts) {
  struct Case {
    const char* uid;
    const char* due;
    bool met;
  };
  // 700003 took 10.50 and 4.5; 700002's one payment reads "12,50", which is no stored amount.
  const Case cases[] = {{"700003", "15", true},  {"700003", "15.01", false}, {"700003", "", true},
                        {"700003", "abc", true}, {"700003", "14.99 due", true}, {"700002", "", false}};
  for (const Case& c : cases) {
    // Loaded anew for each case, so the amount due of the case before does not carry over.
    Load(c.uid);
    data->UpdateWO("AmountDue", c.due);
    EXPECT_EQ(data->CheckTotalPayment("AmountDue"), c.met) << c.uid << " " << c.due;
  }
  // The total for display: the regional number with the currency symbol.
  Load("700003");
  EXPECT_EQ(data->CalculateMoneyReceived(), "$15.00");
  Load("700005");  // no payments
  EXPECT_EQ(data->CalculateMoneyReceived(), "$0.00");
}

TEST_F(WOSDataQueriesTest, CommentsTasksAndCodes) {
  Load("700003");
  // An output of AllowCommentEdit: 1 allows change and delete, 2 change only.
  int16_t mode = 0;
  EXPECT_TRUE(data->AllowCommentEdit(1, mode));  // "GEN": change and delete
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(data->AllowCommentEdit(2, mode));  // "ACC": change only
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(data->CheckComment("ACC"));
  EXPECT_FALSE(data->CheckComment("SYS"));
  data->UpdateTransaction("Comments", {}, WOSDelete, 2, {});
  EXPECT_TRUE(data->CheckComment("ACC"));  // a removed comment still counts

  EXPECT_EQ(data->TaskConfirmRecIdx(), 0);
  // Row 3 is unticked before row 2, yet the answer is 2: the search goes by table order and not by
  // the order of the clicks. It gives 0 while no task waits.
  data->UpdateStatus("Tasks", 3, false);
  data->UpdateStatus("Tasks", 2, false);
  EXPECT_EQ(data->TaskConfirmRecIdx(), 2);

  struct Code {
    const char* text;
    bool exists;
  };
  // A code is found only with its type in front, as "T~110". The bare "110" and the same number
  // under type "Z" do not exist.
  for (const Code& c : {Code{"T~110", true}, Code{"X~500", true}, Code{"T~999", false}, Code{"110", false},
                        Code{"Z~110", false}}) {
    EXPECT_EQ(data->CodeRowExists(c.text), c.exists) << c.text;
  }

  Load("700002");  // "SYS" allows neither
  // A value that no answer uses, so the check below shows that a refusal leaves the caller's mode
  // untouched.
  mode = 7;
  EXPECT_FALSE(data->AllowCommentEdit(1, mode));
  EXPECT_EQ(mode, 7);
}

}  // namespace
}  // namespace qor::stavelin::test
