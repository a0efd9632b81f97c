// The screen validation on a dialog with generated controls over WO-0003 (700003), on the
// samples' day (March 2025), and the value checks it uses.

#include <functional>

#include "Web/Stavelin/CloseOutConfig/tests/ValidateTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// Each Check replaces the dialog and keeps it in the fixture, so a test can still read the label
// and the boxes after the validation has returned.
class WOSValidateScreenTest : public ValidateTest {
 protected:
  // The screen of the fields, checked on a fresh dialog that the control builder filled.
  bool Check(const std::string& screenName, const std::vector<FieldDef>& fields,
             const std::function<void(Dialog&)>& controls, int32_t row = 1, int32_t action = WOSAdd) {
    dialog = std::make_unique<Dialog>();
    // A marker text on a hidden label: a passing validation must change neither, which the tests
    // see as Shown() being "" and the caption still being "before".
    dialog->error.SetCaption("before");
    dialog->error.SetVisible(false);
    // The builder's order of calls is the order of the controls, and several cases depend on it:
    // the first failing control supplies the message.
    controls(*dialog);
    WOSScreenList list;
    const auto screen = list.Add(screenName, screenName, false, FieldsOf(fields), nullptr, 1, 3, 0, false, "");
    return validate.ValidateScreen(*dialog, *screen, *data, row, action);
  }
  // What the dialog shows: the message, or "" when the label stayed hidden.
  std::string Shown() const { return dialog->error.Visible() ? dialog->error.Caption() : std::string(); }

  // Owns the controls, so a pointer to a box taken in a builder holds until the next Check.
  std::unique_ptr<Dialog> dialog;
};

// Row and action come last with defaults so that most cases can leave them out. The row is the
// one-based row of the screen's table that the dialog edits; 0 stands for a new row.
struct Case {
  const char* what;
  const char* screen;
  std::vector<FieldDef> fields;
  std::function<void(Dialog&)> controls;
  const char* shown;  // "" passes
  int32_t row = 1;
  int32_t action = WOSAdd;
};

TEST_F(WOSValidateScreenTest, TextBoxesListsAndDropDowns) {
  // Row 1 has no action mark and row 2 has "#", which makes it expected material. A quantity of
  // "0" is therefore refused on row 2 and accepted on row 1 and on row 0.
  Rows("Material", {"Action=", "Action=#"});
  const FieldDef serial{"Serial", "Serial", true};
  const FieldDef spool{"SpoolID", "Spool"};
  // The last value lists the characters the field accepts. "12a" fails at the "a", "120" passes,
  // and an empty text passes because the field is not required.
  const FieldDef count{"Count", "Count", false, "", "0123456789"};
  const FieldDef quantity{"MaterialQuantity", "Quantity"};
  const FieldDef outlet{"OutletList", "Outlet", true};
  const FieldDef type{"EquipmentTypeList", "Type"};
  const FieldDef status{"Status", "Status"};
  const FieldDef reason{"EquipReturnReasonList", "Reason", true};
  const Case cases[] = {
      {"a required text left empty", "EquipmentAdd", {serial}, [](Dialog& d) { d.Text("Serial", ""); },
       "Required  Serial"},
      {"a required text given", "EquipmentAdd", {serial}, [](Dialog& d) { d.Text("Serial", "S1"); }, ""},
      {"an enabled empty spool", "MaterialAdd", {spool}, [](Dialog& d) { d.Text("SpoolID", ""); }, "Required  Spool"},
      {"a disabled empty spool", "MaterialAdd", {spool}, [](Dialog& d) { d.Text("SpoolID", "", false); }, ""},
      {"a character not allowed", "MaterialAdd", {count}, [](Dialog& d) { d.Text("Count", "12a"); },
       "Invalid  Count"},
      {"allowed characters", "MaterialAdd", {count}, [](Dialog& d) { d.Text("Count", "120"); }, ""},
      {"an empty text has no character to refuse", "MaterialAdd", {count}, [](Dialog& d) { d.Text("Count", ""); }, ""},
      {"no quantity on expected material", "MaterialEdit", {quantity},
       [](Dialog& d) { d.Text("MaterialQuantity", "0"); }, "Required  Quantity", 2},
      {"no quantity on a new row", "MaterialAdd", {quantity}, [](Dialog& d) { d.Text("MaterialQuantity", "0"); }, "",
       0},
      {"no quantity on other material", "MaterialEdit", {quantity},
       [](Dialog& d) { d.Text("MaterialQuantity", "0"); }, "", 1},
      {"a control of no field is skipped", "EquipmentAdd", {serial},
       [](Dialog& d) {
         // Neither name is among the screen's fields. Both controls are empty and stand before the
         // valid one, so checking them instead of skipping them would change the result.
         d.Text("Unknown", "");
         d.Combo("Nothing", "");
         d.Text("Serial", "S1");
       },
       ""},
      {"a required list with nothing chosen", "EquipmentAdd", {outlet}, [](Dialog& d) { d.List("OutletList", false); },
       "Outlet Required Outlet"},
      {"a required list with a choice", "EquipmentAdd", {outlet}, [](Dialog& d) { d.List("OutletList", true); }, ""},
      {"no list of an edit screen is checked", "EquipmentEdit", {outlet},
       [](Dialog& d) { d.List("OutletList", false); }, ""},
      {"a required drop-down left empty", "EquipmentAdd", {reason},
       [](Dialog& d) { d.Combo("EquipReturnReasonList", ""); }, "Reason Required Reason"},
      {"a type that needs a serial number without one", "EquipmentAdd", {type},
       [](Dialog& d) {
         // The empty text box belongs to no field of this case, yet its content decides the
         // result: the type's code STB is looked up in the master table, which asks for a serial
         // number.
         d.Text("EquipmentID", "");
         d.Combo("EquipmentTypeList", "STB - Set-top box");
       },
       "Equipment ID Required"},
      {"a type missing from the master table", "EquipmentAdd", {type},
       [](Dialog& d) { d.Combo("EquipmentTypeList", "XYZ - Unknown"); }, ""},
      {"a device to confirm left unconfirmed", "EquipmentAdd", {type, status},
       [](Dialog& d) {
         // RMT passes without a serial number but wants a status. The next case differs just in
         // the "Confirmed" text, so the status alone turns the failure into a pass.
         d.Combo("EquipmentTypeList", "RMT - Remote control");
         d.Combo("Status", "");
       },
       "Confirm Equipment"},
      {"a device confirmed", "EquipmentAdd", {type, status},
       [](Dialog& d) {
         d.Combo("EquipmentTypeList", "RMT - Remote control");
         d.Combo("Status", "Confirmed");
       },
       ""},
      {"one message at a time: the first failing control", "EquipmentAdd", {spool, serial},
       [](Dialog& d) {
         // The fields are listed spool first and the controls are added serial first. The expected
         // message names the serial, so the order of the controls decides and not that of the
         // fields.
         d.Text("Serial", "");
         d.Text("SpoolID", "");
       },
       "Required  Serial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ValidateScreen returns true when something is wrong. The first character of the expected
    // text is zero just when that text is empty, so the expression is true for the failing cases.
    EXPECT_EQ(Check(c.screen, c.fields, c.controls, c.row, c.action), *c.shown != 0);
    EXPECT_EQ(Shown(), c.shown);
    // A passing screen leaves the label as it was.
    if (!*c.shown) {
      EXPECT_EQ(dialog->error.Caption(), "before");
    }
  }
}

TEST_F(WOSValidateScreenTest, SignalRangesAndTheStatusWord) {
  // Row 1 demands the range 10 to 20, row 2 demands a range without limits, row 3 switches the
  // demand off and row 4 holds a flag that is neither 1 nor 0.
  Rows("SignalMeasure", {"MinValue=10|MaxValue=20|MustBeInRange=1", "MinValue=|MaxValue=|MustBeInRange=1",
                         "MinValue=10|MaxValue=20|MustBeInRange=0", "MinValue=10|MaxValue=20|MustBeInRange=maybe"});
  const std::vector<FieldDef> fields = {{"MeasuredValue", "Value"}, {"MeasureStatus", "Status"}};
  struct Range {
    int32_t row;
    const char* value;
    const char* status;  // the status box's text; "" when the value fails
  };
  // Both limits are inside the range, and the value is compared at two decimals: 20.004 counts as
  // 20.00 and passes, 20.006 as 20.01 and fails. On row 2 the empty limits act as 0, so "0" passes
  // and "1" fails. A value that is no number, or a row that does not exist (9), passes with
  // "Unknown". Row 3 lets 99 through with the unresolved status text, while row 4 refuses it.
  const Range cases[] = {
      {1, "10", "Pass"},    {1, "20", "Pass"},       {1, "15.004", "Pass"}, {1, "9", ""},
      {1, "21", ""},        {1, "20.004", "Pass"},   {1, "20.006", ""},     {1, "abc", "Unknown"},
      {2, "0", "Unknown"},  {2, "1", ""},            {3, "99", "###UNKNOWN-WOS-SignalMeasure###"},
      {4, "99", ""},        {9, "99", "Unknown"},
  };
  for (const Range& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.value);
    forms::TextBox* box = nullptr;
    const bool failed = Check("SignalEdit", fields, [&](Dialog& d) {
      d.Text("MeasuredValue", c.value);
      // Added after the measured value, because the status word is ready only once that control
      // has been checked; the last check of this test shows the opposite order.
      box = &d.Text("MeasureStatus", "");
    }, c.row);
    EXPECT_EQ(failed, *c.status == 0);
    EXPECT_EQ(Shown(), *c.status ? "" : "Signal Measure not in range");
    // After a refused value the status text is left unchecked, since "" in the table stands for
    // the failure and not for the content of the box.
    if (*c.status) {
      EXPECT_EQ(box->Text(), c.status);
    }
  }
  // A status box before the value has no word yet.
  forms::TextBox* box = nullptr;
  // Row 1 by default, where 15 lies within 10 to 20. The screen passes either way, and just the
  // text in the status box tells the two orders apart.
  EXPECT_FALSE(Check("SignalEdit", fields, [&](Dialog& d) {
    box = &d.Text("MeasureStatus", "");
    d.Text("MeasuredValue", "15");
  }));
  EXPECT_EQ(box->Text(), "###UNKNOWN-WOS-SignalMeasure###");
}

TEST_F(WOSValidateScreenTest, PaymentsAndCards) {
  // A payment type of the card category under another code.
  master->Table(Variant("PaymentType"))->AddRow(Variant(std::string("5,Debit card,4")));
  const std::vector<FieldDef> fields = {{"PaymentIDNumber", "Card number"}, {"PaymentCardHolder", "Holder"},
                                         {"PaymentTypeList", "Type"}, {"PaymentCardExpiration", "Expires"}};
  struct Pay {
    const char* what;
    const char* type;
    const char* id;
    const char* holder;
    const char* month;
    const char* year;
    const char* shown;
  };
  // The expiration cases rest on the fixture's day in March 2025. The year is compared before the
  // month: 2/2025 has expired, 3/2025 is still good, and 1/2026 is good although 1 is less than 3.
  // An empty month in the current year counts as expired. The number "card" gives the ordinary
  // message here, whereas IsValidCardNumber called directly raises an error for it.
  const Pay cases[] = {
      {"cash needs no payment ID", "1 - Cash", "", "", "", "", ""},
      {"a cheque needs its ID", "2 - Cheque", "", "", "", "", "Payment ID Required"},
      {"a card needs its holder", "4 - Credit card", "4111111111111111", "", "12", "2030", "Card Holder Name Required"},
      {"a card expired this year", "4 - Credit card", "4111111111111111", "Ann", "2", "2025", "Invalid Expiration Date"},
      {"a card of this month", "4 - Credit card", "4111111111111111", "Ann", "3", "2025", ""},
      {"a card of an earlier month next year", "4 - Credit card", "4111111111111111", "Ann", "1", "2026", ""},
      {"a card without month this year", "4 - Credit card", "4111111111111111", "Ann", "", "2025",
       "Invalid Expiration Date"},
      {"a card number failing its check digit", "4 - Credit card", "4111111111111112", "Ann", "3", "2026",
       "Invalid Credit Card Number"},
      {"a card number without digits", "4 - Credit card", "card", "Ann", "3", "2026", "Invalid Credit Card Number"},
      {"a card of the card category under another code", "5 - Debit card", "4111111111111112", "Ann", "3", "2026",
       "Invalid Credit Card Number"},
      {"a cheque's number is not a card number", "2 - Cheque", "12", "", "", "", ""},
  };
  for (const Pay& c : cases) {
    SCOPED_TRACE(c.what);
    // The two expiration drop-downs share one name, with the month added before the year. Swapping
    // the two calls would change which text is read as which.
    EXPECT_EQ(Check("PaymentsAdd", fields, [&](Dialog& d) {
      d.Text("PaymentIDNumber", c.id);
      d.Text("PaymentCardHolder", c.holder);
      d.Combo("PaymentTypeList", c.type);
      d.Combo("PaymentCardExpiration", c.month);
      d.Combo("PaymentCardExpiration", c.year);
    }), *c.shown != 0);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(WOSValidateScreenTest, AnAmountThatIsNoneOrNegative) {
  const std::vector<FieldDef> fields = {{"PaymentAmount", "Amount"}};
  struct Amount {
    const char* text;
    bool invalid;
  };
  // Zero is an amount and a thousands comma is accepted, so "0" and "1,200.5" pass. An empty text
  // is refused although the field is not marked required.
  const Amount cases[] = {{"12.50", false}, {"0", false}, {"1,200.5", false}, {"-5", true}, {"abc", true}, {"", true}};
  for (const Amount& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Check("PaymentsAdd", fields, [&](Dialog& d) { d.Text("PaymentAmount", c.text); }), c.invalid);
    EXPECT_EQ(Shown(), c.invalid ? "Inavlid Amount " : "");
  }
}

TEST_F(WOSValidateScreenTest, AChangedDeviceNeedsItsReturnReason) {
  // The three rows differ in their state. Only the first, with an empty state, is a device whose
  // replacement needs a reason; "N" marks one added here and "#" a planned one.
  Rows("Equipment", {"EquipmentID=S1|EquipmentType=STB|OriginalState=", "EquipmentID=S2|EquipmentType=STB|OriginalState=N",
                     "EquipmentID=S3|EquipmentType=STB|OriginalState=#"});
  const std::vector<FieldDef> fields = {
      {"EquipmentID", "Serial"}, {"EquipmentTypeList", "Type"}, {"EquipReturnReasonList", "Reason"}};
  struct Change {
    const char* what;
    int32_t row;
    int32_t action;
    const char* id;
    const char* reason;
    bool noReasons;  // the master "ReturnReason" table emptied
    const char* shown;
  };
  const char* kShown = "Return Reason Required Return Reason";
  // The first case fails because S9 differs from the S1 of row 1 and no reason is chosen. The
  // others change one condition at a time. Row 7 lies past the three rows and passes without an
  // error.
  const Change cases[] = {
      {"another serial number without reason", 1, WOSChange, "S9", "", false, kShown},
      {"the same device", 1, WOSChange, "S1", "", false, ""},
      {"with a reason", 1, WOSChange, "S9", "DEF - Defective", false, ""},
      {"a device added here", 2, WOSChange, "S9", "", false, ""},
      {"a planned device", 3, WOSChange, "S9", "", false, ""},
      {"no return reasons at all", 1, WOSChange, "S9", "", true, ""},
      {"adding is not changing", 1, WOSAdd, "S9", "", false, ""},
      {"no such row", 7, WOSChange, "S9", "", false, ""},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing in the loop fills the table again, so a case that expects the message has to stand
    // above the one that empties it.
    if (c.noReasons) {
      auto reasons = master->Table(Variant("ReturnReason"));
      while (reasons->Count() > 0) reasons->RemoveRow(1);
    }
    EXPECT_EQ(Check("EquipmentEdit", fields, [&](Dialog& d) {
      d.Text("EquipmentID", c.id);
      d.Combo("EquipmentTypeList", "STB - Set-top box");
      d.Combo("EquipReturnReasonList", c.reason);
    }, c.row, c.action), *c.shown != 0);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST(WOSValidateValueTest, CardNumbersAndListCodes) {
  struct Card {
    const char* text;
    bool valid;
  };
  // The check digit rule doubles every second digit from the right and wants a sum divisible by
  // 10. For 4111 1111 1111 1111 that is 8 + 7*2 + 8*1 = 30; ending in 2 it is 31 and fails. Blanks
  // are ignored, but blanks alone are not a number. Zeros add up to 0 and pass, up to a length of
  // 20; 21 digits are refused.
  const Card cards[] = {{"4111 1111 1111 1111", true}, {"4111 1111 1111 1112", false}, {"0", true},
                        {"5", false},                   {"  ", false},                  {"79927398713", true},
                        {"000000000000000000000", false}, {"00000000000000000000", true}};
  for (const Card& c : cards) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WOSValidate::IsValidCardNumber(c.text), c.valid);
  }
  // A text with letters raises an error instead of returning false, so a caller has to be ready
  // for it.
  EXPECT_EQ(qor::test::ErrorOf([] { WOSValidate::IsValidCardNumber("card"); }), err::SubscriptOutOfRange);

  struct Code {
    const char* text;
    const char* code;
  };
  // The code is the text before the first " - ", blanks included in the separator: "A - B - C"
  // gives "A", while "X-Y" has no separator and comes back whole.
  const Code codes[] = {{"4 - Credit card", "4"}, {"CASH", "CASH"}, {"A - B - C", "A"}, {"", ""}, {"X-Y", "X-Y"}};
  for (const Code& c : codes) EXPECT_EQ(WOSValidate::CodeFromListText(c.text), c.code) << c.text;
}

}  // namespace
}  // namespace qor::stavelin::test
