// Moves and swaps of services and equipment between outlets, on WO-0003 (700003) with tables of
// services and equipment given by each case and the business unit's outlet parameters.

#include "Web/Stavelin/CloseOutData/tests/CloseOutTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// Rows "outlet:code:count" (services) or "outlet:id:action" (equipment), ";" between rows.
std::shared_ptr<QorWebTable> TableOf(const char* name, const char* head, const std::string& rows) {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew(name, head);
  // Empty text gives a table that has its columns but no rows, so a case can load an order without
  // services or without equipment.
  if (rows.empty()) return table;
  for (const std::string& r : Split(rows, ";")) {
    auto row = table->AddRow();
    const auto values = Split(r, ":");
    // Fields are set by position, counted from 1, so the values must stand in the column order of
    // the head: "1:A:2::#" fills outlet, code and count, leaves Action empty and puts "#" in
    // OriginalState. Columns behind the last value are not set.
    for (size_t c = 0; c < values.size(); ++c) row->SetField(Variant(static_cast<int32_t>(c + 1)), values[c]);
  }
  return table;
}

// Every case builds its own order: LoadWith swaps two of the prepared tables and two parameters,
// and only then initializes the data object. After the move or swap, the helpers below flatten the
// current table into one string, so a single comparison covers row order, outlets, counts and
// marks.
class WOSDataOutletsTest : public CloseOutTest {
 protected:
  // The order with these services and equipment, and the parameters given ("" drops one).
  void LoadWith(const std::string& services, const std::string& equipment, const char* maxCount = "4",
                const char* smsType = "EXTSMS") {
    // Prepare has to come first and Initialize last, because the tables and parameters between
    // them are the ones the data object is to start from.
    Prepare("700003");
    details[4] = TableOf("Services", "OutletNum,ServiceCode,InstallCnt,Action,OriginalState", services);
    details[0] = TableOf("Equipment", "OutletNum,EquipmentID,Action,EquipmentType,OriginalState", equipment);
    auto parameters = master->Table(Variant("MCAParameter"));
    // Counts down because RemoveRow closes the gap; counting up would skip the row behind a
    // removed one.
    for (int32_t i = parameters->Count(); i >= 1; --i) {
      const std::string code = parameters->Row(i)->Field(Variant("code"));
      // nullptr means a parameter the case does not control, which is left alone. An empty string
      // is different: it removes the row, so that the missing parameter itself is tested.
      const char* value = code == "MaxEquipmentCount" ? maxCount : code == "SMSType" ? smsType : nullptr;
      if (!value) continue;
      if (*value) parameters->Row(i)->SetField(Variant("value"), value);
      else parameters->RemoveRow(i);
    }
    Initialize("CP");
  }
  // The current table's rows as "outlet:code:count", "," between rows.
  std::string Rows(const char* name, const std::vector<std::string>& columns) {
    auto table = Current(name);
    std::string out;
    for (int32_t i = 1; i <= table->Count(); ++i) {
      std::string row;
      // An empty field still leaves its colon, which keeps the columns apart: count 0 without a
      // mark reads "1:A:0:", and no count at all reads "2:A::".
      for (size_t c = 0; c < columns.size(); ++c) row += (c ? ":" : "") + table->Row(i)->Field(Variant(columns[c]));
      out += (i > 1 ? "," : "") + row;
    }
    return out;
  }
  std::string Services() { return Rows("Services", {"OutletNum", "ServiceCode", "InstallCnt", "Action"}); }
  std::string Outlets() { return Column(*Current("Equipment"), "OutletNum"); }
};

// A move leaves a service of the order on its old outlet with count 0, while one added in the
// close-out goes over as a whole. A swap only exchanges the outlet numbers and leaves counts and
// row order alone.
TEST_F(WOSDataOutletsTest, ServicesMoveMergeAndSwap) {
  struct Case {
    const char* what;
    const char* loaded;  // services as they came
    const char* added;   // services added in the close-out
    const char* op;      // "move" (repeated by "move2") or "swap"
    const char* from;
    const char* to;
    bool result;
    const char* services;
  };
  // The 16-bit case adds 30000 and 30000, and 60000 is above the 32767 a signed 16-bit count can
  // hold. Service B stands before A and could have moved, yet it is expected back on outlet 1 with
  // its count, so a refusal must undo the rows already handled. In the "move2" case the source
  // count is 0 after the first move, so the second adds 0 and the target stays at 2.
  const Case cases[] = {
      {"a service of the order is copied with its marks and stays with 0", "1:A:2::#", "", "move", "1", "2", true,
       "1:A:0:,2:A:2:"},
      {"a service added here leaves its outlet", "", "1:A:2:+", "move", "1", "2", true, "2:A:2:+"},
      {"counts add up on the target", "1:A:2;2:A:3", "", "move", "1", "2", true, "1:A:0:,2:A:5:"},
      {"no count adds nothing", "1:A:;2:A:3", "", "move", "1", "2", true, "1:A:0:,2:A:3:"},
      {"no count still copies where the target lacks it", "1:A:;3:B:1", "", "move", "1", "2", true,
       "1:A:0:,3:B:1:,2:A::"},
      {"the second row of a service merges into the first one's copy", "1:A:2;1:A:1", "", "move", "1", "2", true,
       "1:A:0:,1:A:0:,2:A:3:"},
      {"a second move changes nothing", "1:A:2", "", "move2", "1", "2", true, "1:A:0:,2:A:2:"},
      {"every target row of the service takes the count", "1:A:1;2:A:1;2:A:4", "", "move", "1", "2", true,
       "1:A:0:,2:A:2:,2:A:5:"},
      {"a count beyond 16 bits refuses the whole move", "1:B:1;1:A:30000;2:A:30000", "", "move", "1", "2", false,
       "1:B:1:,1:A:30000:,2:A:30000:"},
      {"outlets are exact texts", "01:A:2", "", "move", "1", "2", true, "01:A:2:"},
      {"a swap trades the outlets", "1:A:2;2:B:1;3:C:1", "", "swap", "1", "2", true, "2:A:2:,1:B:1:,3:C:1:"},
      {"a swap with an outlet without services", "1:A:2;2:B:1", "", "swap", "1", "5", true, "5:A:2:,2:B:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadWith(c.loaded, "");
    if (*c.added) {
      // These rows go into the working copy and not into the loaded table, because they stand for
      // services the dispatcher added after the order was loaded. Their "+" is what the move has
      // to recognize.
      auto working = WOSDataPeer::Working(*data, "Services");
      for (const std::string& r : Split(c.added, ";")) {
        auto row = working->AddRow();
        const auto v = Split(r, ":");
        for (size_t i = 0; i < v.size(); ++i) row->SetField(Variant(static_cast<int32_t>(i + 1)), v[i]);
      }
    }
    const std::string op = c.op;
    // For "move2" this is the first of two moves. The answer and the rows are checked only after
    // the second.
    bool result = op == "swap" ? data->SwapService(c.from, c.to) : data->MoveService(c.from, c.to);
    if (op == "move2") result = data->MoveService(c.from, c.to);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Services(), c.services);
    // A refused move leaves no working copy behind.
    if (!c.result) {
      EXPECT_EQ(Changed("Services"), nullptr);
    }
  }
}

// The limit applies to the devices that would stand on the target after the move, so the source
// and target counts are added. Rows marked "-" count like the others and change outlet with them.
TEST_F(WOSDataOutletsTest, EquipmentMovesWithinTheOutletLimit) {
  struct Case {
    const char* what;
    const char* equipment;
    const char* maxCount;
    const char* smsType;
    bool swap;
    const char* from;
    const char* to;
    bool result;
    const char* outlets;
  };
  // With a limit of 3, two devices moving to an outlet that holds one make 3 and pass; moving to
  // an outlet that holds two they make 4 and are refused. With the outside system, a swap with
  // outlet 0 is measured by what leaves outlet 0: two devices exceed a limit of 1, while one
  // leaving and two arriving is accepted.
  const Case cases[] = {
      {"nothing on the source", "1:E1", "4", "EXTSMS", false, "7", "2", true, "1"},
      {"no limit refuses a move", "1:E1", "", "EXTSMS", false, "1", "2", false, "1"},
      {"outlet 0 of an outside system takes any number", "1:E1", "", "EXTSMS", false, "1", "0", true, "0"},
      {"a missing system type is the outside one", "1:E1", "", "", false, "1", "0", true, "0"},
      {"an own system keeps outlet 0 within the limit", "1:E1;1:E2;0:E3;0:E4", "3", "INTSMS", false, "1", "0",
       false, "1,1,0,0"},
      {"the limit itself is allowed", "1:E1;1:E2;2:E3", "3", "INTSMS", false, "1", "2", true, "2,2,2"},
      {"one past the limit is refused", "1:E1;1:E2;2:E3;2:E4", "3", "INTSMS", false, "1", "2", false, "1,1,2,2"},
      {"removed items count and move", "1:E1:-;1:E2;2:E3", "3", "INTSMS", false, "1", "2", true, "2,2,2"},
      {"removed items count toward the limit", "1:E1:-;1:E2;2:E3;2:E4", "3", "INTSMS", false, "1", "2", false,
       "1,1,2,2"},
      {"two outlets but 0 always swap", "2:A;2:B;5:C;5:D", "1", "INTSMS", true, "2", "5", true, "5,5,2,2"},
      {"outlet 0 beyond the limit is no swap", "0:A;0:B;5:C", "1", "EXTSMS", true, "0", "5", false, "0,0,5"},
      {"outlet 0 within the limit swaps", "0:A;5:C;5:D", "1", "EXTSMS", true, "0", "5", true, "5,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadWith("", c.equipment, c.maxCount, c.smsType);
    const bool result = c.swap ? data->SwapEquipment(c.from, c.to) : data->MoveEquipment(c.from, c.to);
    EXPECT_EQ(result, c.result);
    // Outlets are listed in load order, so a refused move or swap must give back exactly the
    // loaded list.
    EXPECT_EQ(Outlets(), c.outlets);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
