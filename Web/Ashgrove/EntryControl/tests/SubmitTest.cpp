// The submit: the checks in their order, the coordinate check, the required marks, the
// "NewWorkOrder" record (work site, coordinates, dates, job points, configured fields,
// detail tables), the configured fields a configuration may not set, and the "WOId" answer.
#include <functional>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// Fills the entry form, presses the submit button and compares the raised "NewWorkOrder" record,
// or the message of a refused submit, with what was typed. The record draws on several sources:
// the form's controls, the stored work site, the order's data with its detail tables, and the
// fields that the configuration names. A submit that goes out resets the form and a refused one
// leaves it alone, so tests fill the form anew for each case. The last test takes the way back,
// from the "WOId" answer to an empty form.
Variant When(const char* text) { return Variant(CDate(Variant(text))); }

// Adds the steps of a person filling in and sending the form. Start must have run first.
class SubmitTest : public EntryTest {
 protected:
  // A form every check passes: a ZIP code, the due date, job type, class and points.
  void FillValid() {
    // The coordinates stay untouched: a ZIP code alone meets the location check. A case that needs
    // another ZIP sets it after this call.
    Ashgrove& f = *control;
    f.txtZip.SetText("40712");
    f.dpDueDate.SetValue(When("2026-12-20 17:00"));
    f.cmbJobType.SetText("INS - Installation");
    f.cmbJobClass.SetText("RES - Residential");
    f.txtJobPoints.SetText("10");
  }
  // Submits with the submit button; the record raised, if any.
  bool Submit() {
    // Compares the counts, so a record left by an earlier submit does not pass for a new one.
    const size_t before = records.size();
    forms::UserInput::Click(control->cmdSubmit);
    return records.size() > before;
  }
  // Picks the persistent work site code in the form as the person does.
  void PickSite(const std::string& code) {
    // The text starts with the site's code, and what follows " - " plays no part. WSClick then
    // loads the stored site into the form, ZIP and coordinates included, so a case makes its own
    // edits afterwards.
    control->cbPersist.SetValue(1);
    control->cmbPA.SetText(code + " - x");
    C().WSClick();
  }
};

TEST_F(SubmitTest, TheChecksRunInOrderAndTheFirstFailureIsTheMessage) {
  Start();
  using Change = std::function<void(Ashgrove&)>;
  struct Case {
    const char* what;
    Change change;
    const char* message;  // "" passes
  };
  // Each change is made on a valid form. Points are read as a number, rounded and then checked:
  // "1,234" and "12.7" pass, "-0.4" becomes 0 and passes, "-1" is refused, and 2147483648 is one
  // more than 32 signed bits hold. A latitude is stricter in form, refusing "1,041.5", but has no
  // range check, so "500" passes.
  const Case cases[] = {
      {"valid", [](Ashgrove&) {}, ""},
      {"persistent without type",
       [](Ashgrove& f) {
         f.cbPersist.SetValue(1);
         f.cmbPAType.SetText("");
       },
       "Plant Area Type required"},
      {"persistent without site",
       [](Ashgrove& f) {
         f.cbPersist.SetValue(1);
         f.cmbPAType.SetText("NODE - Fibre node");
         f.cmbPA.SetText("");
       },
       "Work Site required"},
      {"ticked but hidden",
       [](Ashgrove& f) {
         f.cbPersist.SetValue(1);
         f.cmbPAType.SetText("");
         // A hidden box counts as not ticked, so the missing type is not asked for.
         f.cbPersist.SetVisible(false);
       },
       ""},
      {"no zip, one coordinate",
       [](Ashgrove& f) {
         f.txtZip.SetText("");
         // One coordinate does not stand in for the ZIP code; both together do, as a later case
         // shows.
         f.txtLatitude.SetText("41.5");
       },
       "Zip or Latitude and Longitude required"},
      {"zip of blanks", [](Ashgrove& f) { f.txtZip.SetText("   "); }, "Zip or Latitude and Longitude required"},
      {"zip before the due date",
       [](Ashgrove& f) {
         f.txtZip.SetText("");
         // Two faults at once show the order: the location check speaks before the due date.
         f.dpDueDate.SetValue(Variant::Null());
       },
       "Zip or Latitude and Longitude required"},
      {"both coordinates, no zip",
       [](Ashgrove& f) {
         f.txtZip.SetText("");
         f.txtLatitude.SetText("41.5");
         f.txtLongitude.SetText("-70.48");
       },
       ""},
      {"latitude with grouping and decimals", [](Ashgrove& f) { f.txtLatitude.SetText("1,041.5"); },
       "Invalid Latitude"},
      {"a lone minus", [](Ashgrove& f) { f.txtLatitude.SetText("-"); }, "Invalid Latitude"},
      {"latitude of blanks", [](Ashgrove& f) { f.txtLatitude.SetText("  "); }, "Invalid Latitude"},
      {"latitude of 500", [](Ashgrove& f) { f.txtLatitude.SetText("500"); }, ""},
      {"longitude of letters", [](Ashgrove& f) { f.txtLongitude.SetText("west"); }, "Invalid Longitude"},
      {"no due date", [](Ashgrove& f) { f.dpDueDate.SetValue(Variant::Null()); }, "Due Date required"},
      {"due date before job type",
       [](Ashgrove& f) {
         // Again two faults, of which the due date is reported first.
         f.dpDueDate.SetValue(Variant::Null());
         f.cmbJobType.SetText("");
       },
       "Due Date required"},
      {"no job type", [](Ashgrove& f) { f.cmbJobType.SetText(""); }, "Job Type required"},
      {"no job class", [](Ashgrove& f) { f.cmbJobClass.SetText(""); }, "Job Class required"},
      {"no points", [](Ashgrove& f) { f.txtJobPoints.SetText(""); }, "Job Points / Job Duration required"},
      {"twelve point seven", [](Ashgrove& f) { f.txtJobPoints.SetText("12.7"); }, ""},
      {"grouped thousands", [](Ashgrove& f) { f.txtJobPoints.SetText("1,234"); }, ""},
      {"minus four tenths rounds to 0", [](Ashgrove& f) { f.txtJobPoints.SetText("-0.4"); }, ""},
      {"negative points", [](Ashgrove& f) { f.txtJobPoints.SetText("-1"); }, "Invalid Job Points"},
      {"letters", [](Ashgrove& f) { f.txtJobPoints.SetText("ten"); }, "Invalid Job Points"},
      {"beyond 32 bits", [](Ashgrove& f) { f.txtJobPoints.SetText("2147483648"); }, "Invalid Job Points"},
      {"a duration of letters",
       [](Ashgrove& f) {
         // The option decides how the shared box is named in the message: "ten" is an invalid
         // duration here and invalid points without it.
         f.optJobDuration.SetValue(true);
         f.txtJobPoints.SetText("ten");
       },
       "Invalid Job Duration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The New button resets the form, so a change made by one case does not reach the next.
    control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New"));
    FillValid();
    // No check looks at this date. It serves as a marker: gone after a submit that went out, still
    // there after a refused one.
    control->dpWhenChecked.SetValue(When("2026-12-17 08:05"));
    c.change(*control);
    const bool sent = Submit();
    EXPECT_EQ(control->lblErr.Caption(), c.message);
    EXPECT_EQ(sent, std::string(c.message).empty());
    // A refused submit keeps what was typed.
    EXPECT_EQ(control->dpWhenChecked.Value().IsNull(), sent);
  }
}

TEST_F(SubmitTest, TheRequiredMarksFollowZipAndCoordinates) {
  Start();
  struct Case {
    const char *zip, *lat, *lon, *marks;  // marks: latitude, longitude, ZIP ("*" or "-")
  };
  // The ZIP mark goes off when both coordinates are given without a ZIP. The coordinate marks go
  // off when a ZIP is given without both coordinates. Otherwise the three are on, also when
  // everything is filled in.
  const Case cases[] = {{"", "", "", "***"},       {"", "41.5", "", "***"},     {"40712", "41.5", "-70.4", "***"},
                        {"", "41.5", "-70.4", "**-"}, {"40712", "", "", "--*"}, {"40712", "41.5", "", "--*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zip) + "/" + c.lat + "/" + c.lon);
    // Typing runs the marks on every change.
    control->txtZip.SetText(c.zip);
    control->txtLatitude.SetText(c.lat);
    control->txtLongitude.SetText(c.lon);
    std::string marks;
    for (forms::Label* l : {&control->lblLatReqd, &control->lblLongReqd, &control->lblZipReqd}) {
      // A caption that is neither a star nor empty gives "?", which matches no case.
      marks += l->Caption() == "*" ? "*" : l->Caption().empty() ? "-" : "?";
    }
    EXPECT_EQ(marks, c.marks);
  }
}

TEST_F(SubmitTest, TheRecordCarriesTheSiteTheCoordinatesAndTheForm) {
  Start();
  struct Case {
    const char* what;
    // Run on the new form before FillValid, which then overwrites the ZIP code.
    std::function<void()> site;
    const char *plantArea, *plantAreaDesc, *zip, *lat, *lon;
  };
  // NODE-101 is stored with ZIP 40712 at 41.5500 / -70.4800.
  const Case cases[] = {
      {"stored site, its zip",
       [this] {
         PickSite("NODE-101");
         // The ZIP is still the stored one, so the stored coordinates are sent and this 1.5 is
         // dropped.
         control->txtLatitude.SetText("1.5");
       },
       "NODE-101", "Fibre node Harbour 1", "40712", "41.5500", "-70.4800"},
      {"stored site, another zip",
       [this] {
         PickSite("NODE-101");
         control->txtZip.SetText("40999");
         // With another ZIP the form's own coordinates count: the typed 1.5, and the longitude
         // that PickSite loaded.
         control->txtLatitude.SetText("1.5");
       },
       "NODE-101", "Fibre node Harbour 1", "40999", "1.5", "-70.4800"},
      {"ad hoc with zip",
       [this] {
         // For a site that is not stored, a ZIP code makes the coordinates unnecessary and they
         // are sent empty. The next case has no ZIP and sends them.
         control->txtLatitude.SetText("41.6");
         control->txtLongitude.SetText("-70.5");
       },
       "", "Non Persistent WS", "40712", "", ""},
      {"ad hoc without zip",
       [this] {
         control->txtZip.SetText("");
         control->txtLatitude.SetText("41.6");
         control->txtLongitude.SetText("-70.5");
       },
       "", "Non Persistent WS", "", "41.6", "-70.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New"));
    c.site();
    FillValid();
    // FillValid has just written 40712, so a case with another ZIP, or none, has to set it again
    // here.
    if (std::string(c.zip) != "40712") control->txtZip.SetText(c.zip);
    // Stops on a refused submit, whose check below would otherwise read the previous case's
    // record.
    ASSERT_TRUE(Submit()) << control->lblErr.Caption();
    const cParams& p = Last("NewWorkOrder");
    EXPECT_EQ(p.PlantArea, c.plantArea);
    EXPECT_EQ(p.PlantAreaDesc, c.plantAreaDesc);
    EXPECT_EQ(p.ZIP, c.zip);
    EXPECT_EQ(p.Latitude, c.lat);
    EXPECT_EQ(p.Longitude, c.lon);
  }
  // The form's other fields, the dates and a duration; the detail tables as loaded.
  control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("New"));
  FillValid();
  Ashgrove& f = *control;
  // As with the job type, the record takes the code before " - ": "N2" here and "cmendes" on the
  // next line.
  f.cmbRA.SetText("N2 - Millbrook");
  f.cmbFoundByTech.SetText("cmendes - Carla, Mendes");
  f.txtRelatedWO.SetText("WO-266998 ");
  f.txtStreetAddress.SetText("17 Quarry Street");
  f.txtInfo3.SetText("Key box 3");
  f.dpWhenChecked.SetValue(When("2026-12-17 08:05"));
  f.dpWhenReported.SetValue(When("2026-12-16 19:40"));
  f.dpScheduleDate.SetValue(When("2026-12-21"));
  f.optJobDuration.SetValue(true);
  f.txtJobPoints.SetText("90");
  ASSERT_TRUE(Submit());
  const cParams& p = Last("NewWorkOrder");
  EXPECT_EQ(p.RoutingAreaCode, "N2");
  EXPECT_EQ(p.FoundByTech, "cmendes");
  // Free text goes out as typed, trailing blank included.
  EXPECT_EQ(p.RelatedWorkOrders, "WO-266998 ");
  EXPECT_EQ(p.StreetAddress, "17 Quarry Street");
  EXPECT_EQ(p.WorkSiteInfo3, "Key box 3");
  EXPECT_EQ(p.JobType, "INS");
  EXPECT_EQ(p.JobClass, "RES");
  EXPECT_EQ(p.WhenChecked, "2026-12-17 08:05");
  EXPECT_EQ(p.WhenReported, "2026-12-16 19:40");
  EXPECT_EQ(p.DueDateTime, "2026-12-20 17:00");
  // The schedule date is sent without a time, the due date with one.
  EXPECT_EQ(p.ScheduleDate, "2026-12-21");
  // Points and duration share one field, and the sign tells them apart: a duration of 90 is sent
  // as "-90".
  EXPECT_EQ(p.JobPoints, "-90");
  // A new order has no id yet, and its empty detail tables are sent as empty texts.
  EXPECT_EQ(p.WorkOrderID, "");
  EXPECT_EQ(p.CommXML, "");
  EXPECT_EQ(p.TaskXML, "");
}

TEST_F(SubmitTest, AReceivedOrderSendsItsIdItsDetailTablesAndTheConfiguredFields) {
  Start();
  Deliver(WorkOrderAnswer("7002"));  // comments, a task and a problem
  // The mode is 1 for a received order and 0 for a new one.
  ASSERT_EQ(C().FormMode, 1);
  // Changes the order's data rather than a control; the configured field carries the value into
  // the record.
  C().Data().UpdateWO("Priority", "3");
  control->dpDueDate.SetValue(When("2026-12-20 17:00"));
  ASSERT_TRUE(Submit()) << control->lblErr.Caption();
  const cParams& p = Last("NewWorkOrder");
  EXPECT_EQ(p.WorkOrderID, "WO-267002");
  EXPECT_EQ(p.Priority, "3");
  EXPECT_EQ(p.Key1, "T1");
  EXPECT_EQ(p.FSRLoginID, "fsantos");
  // Pairs each detail table with the record field that should carry it.
  for (const auto& [table, xml] : {std::pair<const char*, std::string>{"WorkComment", p.CommXML},
                                   {"Tasks", p.TaskXML}, {"Problems", p.ProblemXML}, {"Fixes", p.FixXML}}) {
    SCOPED_TRACE(table);
    auto t = C().Data().GetTable(table);
    // A table without rows is sent as an empty text, not as XML with a bare head.
    EXPECT_EQ(xml, t->Count() > 0 ? t->XML() : std::string());
  }
  // Shows that the loop above has compared real rows and not just empty texts.
  EXPECT_NE(p.CommXML, "");
  EXPECT_NE(p.TaskXML, "");
  EXPECT_EQ(p.FixXML, "");
}

TEST_F(SubmitTest, AConfiguredFieldOverwritesTheFormsUnlessItSaysWhoAsks) {
  struct Case {
    const char* fieldId;
    bool sent;
  };
  // Letter case is ignored; the request's name, who asks and the answer's fields are not
  // the configuration's, nor a name that is no field.
  const Case cases[] = {{"jobtype", true},     {"RelatedWorkOrders", true}, {"RequestName", false},
                        {"LoginID", false},    {"operatorid", false},       {"UserID", false},
                        {"ApplicationID", false}, {"LanguageID", false},    {"ProfileName", false},
                        {"ProfilesXML", false}, {"ResultXML", false},       {"ResultBinary", false},
                        {"NoSuchField", false}};
  const std::string sample = Sample("ScreenConfig.xml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldId);
    // The configuration is read at the start, so each field id needs a new control, connected
    // again to collect its records.
    control = std::make_unique<Ashgrove>();
    control->HostEvents().ConnectAll([this](int, cParams* params, const std::string*) {
      if (params) records.push_back(*params);
    });
    // Puts the case's id in place of one configured field; this has to happen before Start.
    screenConfig = Replace(sample, "<FieldID>EstDuration</FieldID>", "<FieldID>" + std::string(c.fieldId) + "</FieldID>");
    Start();
    dialogs.clear();
    // The recorder is set after the start, so the list holds what the submit shows.
    RecordDialogs();
    FillValid();
    control->txtRelatedWO.SetText("WO-1");
    // The form says INS and WO-1 while the data says "OUT"; when the field is accepted, the
    // configured value wins.
    C().Data().UpdateWO(c.fieldId, "OUT");
    // The marker again: a failed submit must leave it in the form.
    control->dpWhenChecked.SetValue(When("2026-12-17 08:05"));
    EXPECT_EQ(Submit(), c.sent);
    if (c.sent) {
      const cParams& p = Last("NewWorkOrder");
      // "jobtype" fills JobType although its letter case differs.
      EXPECT_EQ(std::string(c.fieldId) == "jobtype" ? p.JobType : p.RelatedWorkOrders, "OUT");
      EXPECT_TRUE(dialogs.empty());
    } else {
      ASSERT_EQ(dialogs.size(), 1u);
      // The text is the error number, the message and the path of calls, joined with bars. The id
      // appears as the configuration spells it.
      EXPECT_EQ(dialogs[0], "438|The request has no field " + std::string(c.fieldId) +
                                "|cAGVController.SubmitWorkOrder()-> GetWOFields()");
      EXPECT_FALSE(control->dpWhenChecked.Value().IsNull());
      EXPECT_EQ(control->txtRelatedWO.Text(), "WO-1");
    }
  }
}

TEST_F(SubmitTest, TheWOIdAnswerConfirmsAndResetsToANewWorkOrder) {
  Start();
  Deliver(WorkOrderAnswer("7002"));
  ASSERT_EQ(C().CurrentWorkOrderID(), "WO-267002");
  bool disabledWhileShown = false;
  // Looks at the control while the box is up and answers OK, so that Deliver can go on.
  forms::Driver::OnMsgBox([&](const forms::BoxRecord&) {
    disabledWhileShown = !control->Enabled();
    return forms::vbOK;
  });
  // The second argument names the kind of answer, and the first is the id of the order just
  // created.
  Deliver(Variant("WO-268001"), Variant("WOId"));
  ASSERT_EQ(forms::Driver::Boxes().size(), 1u);
  EXPECT_EQ(forms::Driver::Boxes()[0].prompt, "WO-268001 submitted!");
  EXPECT_EQ(forms::Driver::Boxes()[0].title, "Ashgrove");
  EXPECT_EQ(forms::Driver::Boxes()[0].buttons, forms::vbOKOnly);
  EXPECT_TRUE(disabledWhileShown);
  EXPECT_TRUE(control->Enabled());
  // The received WO-267002 is gone: the confirmation leads to a new order, not back to the one
  // that was open.
  EXPECT_EQ(C().CurrentWorkOrderID(), "");
  EXPECT_EQ(C().FormMode, 0);
  EXPECT_EQ(control->lblStatus.Caption(), "New Work Order");
  EXPECT_EQ(control->txtRelatedWO.Text(), "");
  EXPECT_TRUE(control->cmbPA.Enabled());
  // With no received order left, there is nothing to reload.
  EXPECT_FALSE(control->tbMain.Buttons().Item("Reload")->Enabled());
}

}  // namespace
}  // namespace qor::ashgrove::test
