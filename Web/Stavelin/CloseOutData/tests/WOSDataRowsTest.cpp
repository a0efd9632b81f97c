// The close-out's changes on WO-0003 (700003): equipment marks through add, change, delete and
// ticks, job tasks, the transaction rules of the other tables, the code deletion along the
// prerequisite chains and the reason lookup.

#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// Applies the dispatcher's changes to a freshly loaded order and compares whole columns of the
// current tables afterwards. UpdateTransaction adds, changes or deletes a row, UpdateStatus ticks
// or unticks it, and DeleteRow removes a code together with the codes that needed it. The outcome
// shows mostly in the Action column, which tells rows added here from loaded ones that were
// confirmed, removed or brought back. Changes go to a working copy made on first use, and several
// tests check that the loaded table stays as it was. Rows count from 1, and adds pass row 0.
class WOSDataRowsTest : public CloseOutTest {};

// What the dispatcher does to the equipment, one step at a time.
struct Step {
  // Add, Change and Delete run through UpdateTransaction and use all the fields. Tick and Untick
  // run through UpdateStatus, which gets only the row, so values and applied are ignored for them.
  enum Kind { Add, Change, Delete, Tick, Untick } kind;
  int32_t row;
  WOSNameValues values;
  bool applied = true;  // the transaction's answer
};

// Only the values that identify a device and its place. The columns that follow from its type are
// filled in by the transaction.
WOSNameValues Device(const char* id, const char* type, const char* outlet) {
  return {{"EquipmentID", id}, {"EquipmentType", type}, {"OutletNum", outlet}};
}

// The loaded equipment: 1 STB on outlet 1, 2 a planned MDM on outlet 2, 3 an ONT on outlet 2,
// 4 a remote on outlet 1 to be taken out ("=").
TEST_F(WOSDataRowsTest, EquipmentMarksFollowWhatTheDispatcherDoes) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* actions;
    const char* states;
    const char* outlets;
  };
  // Each string holds one entry per row, so ",,," means four rows without a mark and a fifth entry
  // means a fifth row. The planned modem passes through the marks in turn: ticked "+", unticked
  // "-", added again "*", deleted once more "-". When the copy added on outlet 1 is moved onto the
  // modem removed from outlet 2, row 5 disappears and row 2 turns from "-" to "*", which leaves
  // four rows again.
  const Case cases[] = {
      {"an untouched device added again is confirmed in place",
       {{Step::Add, 0, Device("STB-40017", "STB", "1")}}, "+,,,", ",#,,=", "1,2,2,1"},
      {"a planned device is not added but ticked",
       {{Step::Add, 0, Device("MDM-51230", "MDM", "2"), false}}, ",,,", ",#,,=", "1,2,2,1"},
      {"a new device", {{Step::Add, 0, Device("STB-77777", "STB", "3")}}, ",,,,+", ",#,,=,N", "1,2,2,1,3"},
      {"a new device deleted goes",
       {{Step::Add, 0, Device("STB-77777", "STB", "3")}, {Step::Delete, 5, {}}}, ",,,", ",#,,=", "1,2,2,1"},
      {"a loaded device deleted keeps its marks", {{Step::Delete, 1, {{"EquipReturnReason", "DEF"}}}}, ",,,",
       ",#,,=", "1,2,2,1"},
      {"a planned device ticked, unticked, added again and deleted",
       {{Step::Tick, 2, {}}, {Step::Untick, 2, {}}, {Step::Add, 0, Device("MDM-51230", "MDM", "2")},
        {Step::Delete, 2, {{"EquipReturnReason", "DEF"}}}},
       ",-,,", ",#,,=", "1,2,2,1"},
      {"a planned device confirmed unchanged through its dialog",
       {{Step::Change, 2, Device("MDM-51230", "MDM", "2")}}, ",+,,", ",#,,=", "1,2,2,1"},
      {"a device moved onto the same device added there is refused",
       {{Step::Add, 0, Device("STB-77777", "STB", "3")}, {Step::Add, 0, Device("STB-77777", "STB", "2")},
        {Step::Change, 6, {{"OutletNum", "3"}}, false}},
       ",,,,+,+", ",#,,=,N,N", "1,2,2,1,3,2"},
      {"a device moved onto the same device deleted there brings that one back",
       {{Step::Tick, 2, {}}, {Step::Untick, 2, {}}, {Step::Add, 0, Device("MDM-51230", "MDM", "1")},
        {Step::Change, 5, {{"OutletNum", "2"}}}},
       ",*,,", ",#,,=", "1,2,2,1"},
      {"a loaded device moved to another outlet", {{Step::Change, 3, {{"OutletNum", "3"}}}}, ",,,", ",#,,=",
       "1,2,3,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs the untouched order, since its row numbers and marks count from the four
    // loaded devices.
    Load("700003");
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Add:
        case Step::Change:
        case Step::Delete: {
          const int32_t action = s.kind == Step::Add ? WOSAdd : s.kind == Step::Change ? WOSChange : WOSDelete;
          EXPECT_EQ(data->UpdateTransaction("Equipment", s.values, action, s.row, {}), s.applied);
          break;
        }
        case Step::Tick:
        case Step::Untick: data->UpdateStatus("Equipment", s.row, s.kind == Step::Tick); break;
      }
    }
    // Fetched after the steps, because the first change makes a working copy that takes the place
    // of the loaded table.
    auto equipment = Current("Equipment");
    EXPECT_EQ(Column(*equipment, "Action"), c.actions);
    EXPECT_EQ(Column(*equipment, "OriginalState"), c.states);
    EXPECT_EQ(Column(*equipment, "OutletNum"), c.outlets);
    EXPECT_EQ(Loaded("Equipment")->Count(), 4);  // the loaded table never changes
  }
}

TEST_F(WOSDataRowsTest, ANewDeviceTakesItsTypesColumns) {
  Load("700003");
  // Must succeed before going on: the new device is row 5, behind the four loaded ones, and is
  // read next.
  ASSERT_TRUE(data->UpdateTransaction("Equipment", Device("MDM-70001", "MDM", "3"), WOSAdd, 0, {}));
  auto row = Current("Equipment")->Row(5);
  // The transaction was given only id, type and outlet. Make, model, service category and the two
  // flags come from the device type, the original outlet repeats the outlet given, and the reason
  // code stays empty.
  EXPECT_EQ(Fields(*row, {"EquipMake", "EquipModel", "EquipIDRequired", "ServiceCategory", "RemotelyMeasurable",
                          "OriginalOutletNum", "EquipReasonCode"}),
            "Velcom,M31,1,HSD|VOI,1,3,");
  // The reason recorded on delete of a device that came back.
  data->UpdateStatus("Equipment", 2, true);
  // Unticking marks the planned device "-". Without that, the add that follows would be refused,
  // as a planned device is confirmed by its tick and not by an add.
  data->UpdateStatus("Equipment", 2, false);
  data->UpdateTransaction("Equipment", Device("MDM-51230", "MDM", "2"), WOSAdd, 0, {});
  data->UpdateTransaction("Equipment", {{"EquipReturnReason", "DEF"}}, WOSDelete, 2, {});
  EXPECT_EQ(Current("Equipment")->Row(2)->Field(Variant("EquipReturnReason")), "DEF");
}

TEST_F(WOSDataRowsTest, TicksToggleTasksAndPlannedDevicesOnly) {
  Load("700003");
  struct Case {
    const char* table;
    int32_t row;
    bool ticked;
    const char* action;
  };
  // The cases run in order on one load. The repeated "+" and "-" show that the same tick twice
  // changes nothing, and row 1 of the equipment, which is not a planned device, takes no mark. An
  // unticked task reads "C" and an unticked device "-".
  const Case cases[] = {{"Tasks", 1, true, "Y"},     {"Tasks", 1, false, "C"},     {"Equipment", 2, true, "+"},
                        {"Equipment", 2, true, "+"}, {"Equipment", 2, false, "-"}, {"Equipment", 2, false, "-"},
                        {"Equipment", 1, true, ""}};
  for (const Case& c : cases) {
    data->UpdateStatus(c.table, c.row, c.ticked);
    EXPECT_EQ(Current(c.table)->Row(c.row)->Field(Variant("Action")), c.action) << c.table << c.row << c.ticked;
  }
  // Only the working copy was marked. The loaded row still has its empty Action.
  EXPECT_EQ(Loaded("Tasks")->Row(1)->Field(Variant("Action")), "");
}

TEST_F(WOSDataRowsTest, JobTasksAddedHereCanBeDeleted) {
  Load("700003");
  // Two tasks came with the order, so this one becomes row 3.
  data->UpdateTransaction("Task", {{"TaskCode", "TIDY"}, {"OutletNum", "3"}}, WOSAdd, 0, {"TaskCode"});
  auto tasks = Current("Task");
  ASSERT_EQ(tasks->Count(), 3);
  // A task added here gets the mark "#", a text of user and time as its original state, and its
  // outlet as the original outlet.
  EXPECT_EQ(Fields(*tasks->Row(3), {"Action", "OriginalState", "OriginalOutletNum"}),
            "#,kbrandt-2025-03-18-00:00:00,3");
  // A change keeps "#" on a task added here and marks a loaded one "&", which may not be deleted.
  data->UpdateTransaction("Task", {{"TaskComment", "x"}}, WOSChange, 3, {"TaskCode"});
  data->UpdateTransaction("Task", {{"TaskComment", "y"}}, WOSChange, 1, {"TaskCode"});
  // The table fetched before these changes shows them, because later transactions work on the same
  // copy.
  EXPECT_EQ(Column(*tasks, "Action"), "&,,#");
  EXPECT_FALSE(data->EnableDeleteForJobTask("Task", 1));
  EXPECT_TRUE(data->EnableDeleteForJobTask("Task", 2));
  // A row beyond the table is answered with yes, so the answer alone does not prove that the task
  // exists.
  EXPECT_TRUE(data->EnableDeleteForJobTask("Task", 9));
  // Refused for the loaded task that was changed, so it stays in row 1 and the added task is still
  // row 3 for the next delete.
  data->UpdateTransaction("Task", {}, WOSDelete, 1, {});
  data->UpdateTransaction("Task", {}, WOSDelete, 3, {});
  EXPECT_EQ(Column(*tasks, "TaskCode"), "INSTALL,CHECK");
}

TEST_F(WOSDataRowsTest, TransactionsFollowEachTablesRules) {
  struct Case {
    const char* what;
    bool allowDuplicates;
    const char* table;
    WOSNameValues values;
    int32_t action;
    int32_t row;
    std::vector<std::string> keys;
    bool applied;
    const char* column;
    const char* values_after;
  };
  // The duplicate check compares the key columns, and only when the values contain them: with
  // "Description" as the key and no description given, fault 500 is added a second time. Where
  // duplicates are allowed, CodeType reads "X,X" although no type was passed, so the transaction
  // fills it in. For services, setting all three counts to 0 removes the row, while a blank
  // install count alone is stored as 0 and the row remains.
  const Case cases[] = {
      {"a code already there is refused", false, "Faults", {{"Code", "500"}}, WOSAdd, 0, {"Code"}, false, "Code", "500"},
      {"... unless the unit allows duplicates", true, "Faults", {{"Code", "500"}}, WOSAdd, 0, {"Code"}, true,
       "CodeType", "X,X"},
      {"no key among the values: no duplicate", false, "Faults", {{"Code", "500"}}, WOSAdd, 0, {"Description"}, true,
       "Action", ",+"},
      {"material is never checked", false, "Material", {{"MaterialClass", "RG6"}}, WOSAdd, 0, {"MaterialClass"}, true,
       "MaterialClass", "RG6,CONN,RG6"},
      {"a service already on the outlet is refused", false, "Services", {{"ServiceCode", "VID"}, {"OutletNum", "1"}},
       WOSAdd, 0, {"ServiceCode", "OutletNum"}, false, "ServiceCode", "VID,HSD,VOI"},
      {"a new service counts one installed, unmarked", false, "Services",
       {{"ServiceCode", "HSD"}, {"OutletNum", "3"}}, WOSAdd, 0, {"ServiceCode", "OutletNum"}, true, "InstallCnt",
       "1,1,1,1"},
      {"... or as many as the dialog says", false, "Services",
       {{"ServiceCode", "HSD"}, {"OutletNum", "3"}, {"InstallCnt", "3"}}, WOSAdd, 0, {"ServiceCode", "OutletNum"},
       true, "CurrentCnt", "1,0,1,0"},
      {"a service changed to no units goes", false, "Services",
       {{"InstallCnt", "0"}, {"CurrentCnt", "0"}, {"OrderedCnt", "0"}}, WOSChange, 1, {"ServiceCode"}, true,
       "ServiceCode", "HSD,VOI"},
      {"a service changed without an install count gets 0", false, "Services", {{"InstallCnt", ""}}, WOSChange, 1,
       {"ServiceCode"}, true, "InstallCnt", "0,1,1"},
      {"a loaded row deleted stays marked", false, "Comments", {}, WOSDelete, 1, {}, true, "Action", "-,"},
      {"a task code changed is confirmed", false, "Tasks", {{"Description", "x"}}, WOSChange, 1, {"Code"}, true,
       "Action", ",,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag for duplicates belongs to the business unit and is read on loading, so each case
    // loads the order again.
    Load("700003", "CP", c.allowDuplicates);
    EXPECT_EQ(data->UpdateTransaction(c.table, c.values, c.action, c.row, c.keys), c.applied);
    // Checked for refused transactions as well: the column must then read as it was loaded.
    EXPECT_EQ(Column(*Current(c.table), c.column), c.values_after);
  }
  EXPECT_EQ(Column(*Current("Services"), "Action"), ",,");
}

TEST_F(WOSDataRowsTest, ARemovedRowAddedAgainTakesItsPlace) {
  Load("700003");
  data->UpdateTransaction("Faults", {}, WOSDelete, 1, {});
  // The next add only means something if the removed row is still in the table with its "-".
  ASSERT_EQ(Column(*Current("Faults"), "Action"), "-");
  // The code is in the table already but marked as removed, so the add is no duplicate. It turns
  // "-" into "*" and makes no second row.
  EXPECT_TRUE(data->UpdateTransaction("Faults", {{"Code", "500"}}, WOSAdd, 0, {"Code"}));
  EXPECT_EQ(Column(*Current("Faults"), "Action"), "*");
  // An added row deleted goes; a task waiting for confirmation becomes confirmed by its dialog.
  data->UpdateTransaction("Comments", {{"CommentType", "GEN"}, {"CommentText", "New"}}, WOSAdd, 0, {"CommentText"});
  // Row 3 is the comment just added. It leaves the table, whereas a loaded comment would stay and
  // be marked "-".
  data->UpdateTransaction("Comments", {}, WOSDelete, 3, {});
  EXPECT_EQ(Current("Comments")->Count(), 2);
  // Unticking puts the task into the waiting state "C". The change that follows turns this into
  // "Y", while a task without a mark stays unmarked when it is changed.
  data->UpdateStatus("Tasks", 2, false);
  data->UpdateTransaction("Tasks", {{"Description", "x"}}, WOSChange, 2, {"Code"});
  EXPECT_EQ(Column(*Current("Tasks"), "Action"), ",Y,");
}

TEST_F(WOSDataRowsTest, WorkOrderValuesAreRecordedOnceAndStrayValuesReachTheOrder) {
  Load("700003");
  // Both names mean the same field, as letter case does not matter. The later value 3 wins, and
  // the field is recorded as changed only once.
  data->UpdateTransaction("WO", {{"Priority", "2"}, {"priority", "3"}}, WOSChange, 1, {});
  EXPECT_EQ(data->ChangedFields().Count(), 1);
  EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("Priority")), "3");
  // A value the payment row has no column for goes to the order, unrecorded.
  data->UpdateTransaction("Payments", {{"PaymentType", "1"}, {"PaymentAmount", "5.00"}, {"JobSubStatus", "PD"}},
                          WOSAdd, 0, {"PaymentType", "PaymentAmount"});
  EXPECT_EQ(Changed("WO")->Row(1)->Field(Variant("JobSubStatus")), "PD");
  // Still 1: the stray sub-status reached the order without being listed among the changed fields.
  EXPECT_EQ(data->ChangedFields().Count(), 1);
  // The working copy is made once and is not the loaded table.
  auto payments = WOSDataPeer::Working(*data, "Payments");
  // The second call gives back the same table. A fresh copy would lose the payment added above.
  EXPECT_EQ(WOSDataPeer::Working(*data, "Payments"), payments);
  EXPECT_EQ(payments->Count(), 3);
  EXPECT_EQ(Loaded("Payments")->Count(), 2);
  struct Check {
    const char* table;
    bool allowDuplicates;
    bool needed;
  };
  // Allowing duplicates lifts the check for tasks but not for payments, and material goes
  // unchecked even where duplicates are not allowed.
  for (const Check& c : {Check{"tasks", true, false}, Check{"tasks", false, true}, Check{"Material", false, false},
                         Check{"Payments", true, true}}) {
    Load("700003", "CP", c.allowDuplicates);
    EXPECT_EQ(WOSDataPeer::NeedsDuplicateCheck(*data, c.table), c.needed) << c.table << c.allowDuplicates;
  }
}

TEST_F(WOSDataRowsTest, DeletingACodeDeletesWhatDependedOnIt) {
  // The chains: 120 needs 110, 110 needs 100; fix 200 needs 100 or problem 300; finding 400
  // needs 300, fault 500 needs 400.
  struct Case {
    const char* what;
    const char* table;
    int32_t row;
    bool dependants;
    const char* tasks, *fixes, *problems, *findings, *faults;
  };
  // Deleting task 100 takes 110 with it, and then 120, which needed 110. Fix 200 stays because
  // problem 300 is still there. Deleting problem 300 removes finding 400 and then fault 500, and
  // this time fix 200 stays because of task 100. The last task has no dependants, so only its own
  // row is marked.
  const Case cases[] = {
      {"the head of a chain, over two passes", "Tasks", 1, true, "-,-,-", "", "", "", ""},
      {"a code of two prerequisites stays while one is there", "Problems", 1, true, ",,", "", "-", "-", "-"},
      {"the end of a chain", "Tasks", 3, false, ",,-", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("700003");
    // Asked before the deletion, as a caller would to warn that other codes will go too.
    EXPECT_EQ(data->ProcChildExists(c.table, c.row), c.dependants);
    data->DeleteRow(c.table, c.row);
    EXPECT_EQ(Column(*Current("Tasks"), "Action"), c.tasks);
    EXPECT_EQ(Column(*Current("Fixes"), "Action"), c.fixes);
    EXPECT_EQ(Column(*Current("Problems"), "Action"), c.problems);
    EXPECT_EQ(Column(*Current("Findings"), "Action"), c.findings);
    EXPECT_EQ(Column(*Current("Faults"), "Action"), c.faults);
  }
  // A dependant already deleted still counts; a row beyond the table has none.
  EXPECT_TRUE(data->ProcChildExists("Tasks", 2));
  // Here a row beyond the table is a plain no, while DeleteRow raises an error for the same row,
  // as checked at the end.
  EXPECT_FALSE(data->ProcChildExists("Tasks", 9));
  // A code added here and deleted goes.
  data->UpdateTransaction("Tasks", {{"Code", "130"}}, WOSAdd, 0, {"Code"});
  // Row 4 is the code just added. It is taken out of the table, not marked "-", so the three
  // loaded tasks remain.
  data->DeleteRow("Tasks", 4);
  EXPECT_EQ(Current("Tasks")->Count(), 3);
  EXPECT_NE(qor::test::ErrorOf([&] { data->DeleteRow("Tasks", 9); }), 0);
}

// With job type "INS" the installation's own reason CAWI is found, although its stored text ends
// in a blank that the question lacks. "REP" has none of its own and gets the general CAWY. The
// status has to fit too: "Customer away" under "ND" gives an empty code and no error, while an
// empty job type can still find a general reason, NOAC.
TEST_F(WOSDataRowsTest, AReasonOfTheJobTypeWinsOverAGeneralOne) {
  Load("700003");
  struct Case {
    const char* status;
    const char* type;
    const char* desc;
    const char* reason;
  };
  // "Customer away " of the installations is written with a trailing blank.
  for (const Case& c : {Case{"XO", "INS", "Customer away", "CAWI"}, Case{"XO", "REP", "Customer away", "CAWY"},
                        Case{"ND", "INS", "Customer away", ""}, Case{"ND", "", "No access", "NOAC"}}) {
    EXPECT_EQ(data->GetReasonCode(c.status, c.type, c.desc), c.reason) << c.status << c.type;
  }
}

}  // namespace
}  // namespace qor::stavelin::test
