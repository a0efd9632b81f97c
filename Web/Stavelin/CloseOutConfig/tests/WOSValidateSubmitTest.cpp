// The check before submit on WO-0003 (700003): required fields of list screens, event times and
// durations, the child tables' checks with scripted answers, and configurations lacking the
// optional activities or the failed-attempt parameter.

#include <functional>

#include "Platform/Forms/FormConstants.h"
#include "Web/Stavelin/CloseOutConfig/tests/ValidateTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

// The constructor prepares the order once, which is enough for tests with a single scenario. The
// table tests call Fresh() again for every case, because validation changes the tables and the
// lists grow with every activity added.
class WOSValidateSubmitTest : public ValidateTest {
 protected:
  WOSValidateSubmitTest() { Fresh(); }

  // The order loaded again with times and durations that pass and no child rows.
  void Fresh() {
    Load("700003");
    // Without new lists, the activities, screens and rule fields of the case before would be
    // checked again with the next one.
    activities = WOSActivityList();
    screens = WOSScreenList();
    ruleFlds = WOSCodeTexts();
    // Boxes() is compared with the questions of one case alone, so questions and unused answers
    // must not carry over.
    forms::Driver::Reset();
    // The durations match the gaps between the times: 10:00 to 10:30 is 30 minutes of travel, to
    // 11:00 another 30 of work, to 11:10 another 10 of wrap-up.
    Times("2025-03-18 10:00:00", "2025-03-18 10:30:00", "2025-03-18 11:00:00", "2025-03-18 11:10:00", "30", "30",
          "10");
    // "Task" and "Tasks" are two tables with checks of their own. With no rows in these tables, a
    // finding can come only from what the test adds.
    for (const char* table : {"Survey", "SignalMeasure", "Task", "Tasks", "Equipment", "Material", "ExpectedMaterial"})
      Rows(table, {});
  }
  // Takes the four times in the order of the job, then the durations in minutes. Everything is
  // passed as text, so a test can store an empty value or one that does not convert.
  void Times(const std::string& en, const std::string& st, const std::string& cp, const std::string& wu,
             const std::string& travel, const std::string& job, const std::string& wrapup) {
    SetOrder("ActENDateTime", en);
    SetOrder("ActSTDateTime", st);
    SetOrder("ActCPDateTime", cp);
    SetOrder("ActWUDateTime", wu);
    SetOrder("ActTravelDuration", travel);
    SetOrder("ActJobDuration", job);
    SetOrder("ActWrapupDuration", wrapup);
  }
  // Every list activity of a complete close-out after the event times.
  void ListActivities() {
    // The activity names do not follow the table names: JobTaskList works on "Task" and TasksList
    // on "Tasks". Failed() reports the activity's name.
    for (const auto& [name, table] : std::vector<std::pair<const char*, const char*>>{
             {"Survey", "Survey"}, {"SignalMeasureList", "SignalMeasure"}, {"JobTaskList", "Task"},
             {"TasksList", "Tasks"}, {"EquipmentList", "Equipment"}, {"MaterialList", "Material"}})
      Activity(name, table);
  }
  // Gives "-" when no activity was blamed, so the tables can state that outcome as plain text and
  // no null pointer is followed.
  std::string Failed() const { return failed ? failed->Name() : std::string("-"); }
};

TEST_F(WOSValidateSubmitTest, RequiredFieldsOfListScreens) {
  const FieldDef last{"CustLastName", "Last name", true};
  const FieldDef account{"AccountID", "Account", true};
  const FieldDef start{"ActSTDateTime", "Start", true};
  const FieldDef complete{"ActCPDateTime", "Complete", true};
  struct Screen {
    const char* activity;
    const char* screen;
    int32_t category;
    bool readOnly;
    std::vector<FieldDef> fields;
  };
  // The screens become activities in the listed order, and the outcome depends on it: the first
  // empty required field ends the call.
  struct Case {
    const char* what;
    std::vector<Screen> screens;
    std::vector<const char*> empty;  // order columns emptied
    bool ruleField;                  // "CustLastName" is a rule field, not marked required
    const char* failed;
    const char* message;
  };
  // Only editable screens of category 1 are looked at. Once the screen NDXOEventTimes is reached,
  // that screen and those after it need just the completion time. With the start and the account
  // empty the call therefore passes, but an empty ActCPDateTime still blocks, and so does an empty
  // account on a screen placed before it.
  const Case cases[] = {
      {"a required field left empty ends the call", {{"JobDetail", "JobDetail", 1, false, {last}}}, {"CustLastName"},
       false, "JobDetail", "Last name Required Last name"},
      {"a read-only screen is not checked", {{"JobDetail", "JobDetail", 1, true, {last}}}, {"CustLastName"}, false,
       "-", ""},
      {"a screen of another category is not checked", {{"JobDetail", "JobDetail", 2, false, {last}}},
       {"CustLastName"}, false, "-", ""},
      {"a rule field is required", {{"JobDetail", "JobDetail", 1, false, {{"CustLastName", "Last name"}}}},
       {"CustLastName"}, true, "JobDetail", "Last name Required Last name"},
      {"only the first of two in activity and field order",
       {{"JobDetail", "JobDetail", 1, false, {account, last}}, {"Customer", "Customer", 1, false, {last}}},
       {"CustLastName", "AccountID"}, false, "JobDetail", "Account Required Account"},
      {"the not-done event times relieve their screen and later ones",
       {{"JobDetail", "JobDetail", 1, false, {last}}, {"EventTimes", "NDXOEventTimes", 1, false, {start, complete}},
        {"Customer", "Customer", 1, false, {account}}},
       {"ActSTDateTime", "AccountID", "ActTravelDuration", "ActJobDuration"}, false, "-", ""},
      {"but not of the completion time",
       {{"EventTimes", "NDXOEventTimes", 1, false, {start, complete}}, {"Customer", "Customer", 1, false, {complete}}},
       {"ActCPDateTime"}, false, "EventTimes", "Complete Required Complete"},
      {"screens before the relief are checked in full",
       {{"Customer", "Customer", 1, false, {account}}, {"EventTimes", "NDXOEventTimes", 1, false, {complete}}},
       {"AccountID"}, false, "Customer", "Account Required Account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (const Screen& s : c.screens) Activity(s.activity, "WO", s.screen, s.category, s.readOnly, s.fields);
    // A failing survey that only a later step would report.
    Activity("Survey", "Survey");
    // The failing row is added just for the cases that must fail. Their expected activity is the
    // screen's, so a call that went on to the survey step would be noticed.
    if (*c.failed) Rows("Survey", {"CustomerResponse=0|SurveyValue=|RequiredToClose=1"});
    for (const char* column : c.empty) SetOrder(column, "");
    // Makes the field required by name alone; its definition in this case does not carry the
    // required flag.
    if (c.ruleField) ruleFlds.Add("", "CustLastName");
    // The passing cases run as "XO" and the failing ones as "CP". The relief case also empties the
    // travel and job durations, which its screen does not ask for.
    const bool result = Validate(std::string(c.failed) == "-" ? "XO" : "CP");
    EXPECT_EQ(result, std::string(c.failed) != "-");
    EXPECT_EQ(Failed(), c.failed);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(WOSValidateSubmitTest, EventTimesInOrderAndDurationsWithinThem) {
  struct Case {
    const char* what;
    const char* kind;
    bool relief;
    const char *en, *st, *cp, *wu, *travel, *job, *wrapup;
    const char* message;  // "" passes
  };
  // Times are compared only when both are present, and equal times are in order. A duration may
  // exceed its gap by half a minute: with 30 minutes between start and completion, 30.5 passes and
  // 31 fails. The relief drops the wrap-up check and the demand for durations. The kind appears in
  // the completion message, as in "Invalid ND Date Time".
  const Case cases[] = {
      {"in order", "CP", false, "10:00", "10:30", "11:00", "11:10", "30", "30", "10", ""},
      {"en route after the start", "CP", false, "10:30", "10:00", "11:00", "11:10", "30", "30", "10",
       "Invalid Enroute Date Time Enroute Date Time"},
      {"en route after an empty start", "CP", false, "10:30", "", "11:00", "11:10", "30", "30", "10", ""},
      {"the start equal to en route", "CP", false, "10:30", "10:30", "11:00", "11:10", "0", "30", "10", ""},
      {"completion before the start, not done", "ND", false, "10:00", "10:30", "10:20", "", "30", "30", "",
       "Invalid ND Date Time Complete Date Time"},
      {"wrap-up before completion", "CP", false, "10:00", "10:30", "11:00", "10:50", "30", "30", "10",
       "Invalid Wrapup Date Time Wrapup Date Time"},
      {"wrap-up not checked with the relief", "XO", true, "10:00", "10:30", "11:00", "10:50", "30", "30", "", ""},
      {"no travel duration", "CP", false, "10:00", "10:30", "11:00", "11:10", "", "30", "10", "Enter Travel Duration"},
      {"no job duration", "CP", false, "10:00", "10:30", "11:00", "11:10", "30", "", "10", "Enter Job Duration"},
      {"no durations with the relief", "XO", true, "10:00", "10:30", "11:00", "", "", "", "", ""},
      {"travel one minute too long", "CP", false, "10:00", "10:30", "11:00", "11:10", "31", "30", "10",
       "Invalid Travel Duration"},
      {"job within 30 seconds", "CP", false, "10:00", "10:30", "11:00", "11:10", "30", "30.5", "10", ""},
      {"job one minute too long", "CP", false, "10:00", "10:30", "11:00", "11:10", "30", "31", "10",
       "Invalid Job Duration"},
      {"wrap-up one minute too long", "CP", false, "10:00", "10:30", "11:00", "11:10", "30", "30", "11",
       "Invalid Wrap-Up Duration"},
      {"a time that is no date blocks with its error", "CP", false, "10:00", "soon", "11:00", "11:10", "30", "30",
       "10", "Type mismatch"},
  };
  // Leaves an empty time empty rather than making a date without a time; "10:30" becomes
  // "2025-03-18 10:30:00".
  const auto at = [](const char* t) { return *t ? std::string("2025-03-18 ") + t + ":00" : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // The relief hangs on the screen's name. The activity is called EventTimes in both cases,
    // which is why the expected activity below does not vary.
    Activity("EventTimes", "WO", c.relief ? "NDXOEventTimes" : "EventTimes", 1);
    // "soon" goes in as it stands, so the column holds a text that cannot become a date, and the
    // conversion failure itself is the expected message.
    Times(at(c.en), std::string(c.st) == "soon" ? "soon" : at(c.st), at(c.cp), at(c.wu), c.travel, c.job, c.wrapup);
    EXPECT_EQ(Validate(c.kind), *c.message != 0);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Failed(), *c.message ? "EventTimes" : "-");
  }
}

TEST_F(WOSValidateSubmitTest, ChildTableChecksAndTheirQuestions) {
  // A device that can be measured remotely on the given outlet. Its empty original state keeps the
  // "*" action from raising the question about deletion.
  const auto remote = [](const char* outlet) {
    return std::string("OutletNum=") + outlet + "|Remotelymeasurable=1|Action=*|OriginalState=";
  };
  struct Case {
    const char* what;
    const char* kind;
    std::function<void()> setup;
    std::vector<int> answers;  // vbYes / vbNo, in order
    const char* failed;        // "-" none
    const char* message;
    bool answered;
    std::string boxes;  // the questions asked, "|" between
  };
  // Returns a function instead of writing the rows at once: the table of cases is built before
  // Fresh() empties the tables, so the rows have to be written after it.
  const auto survey = [this](const char* response, const char* close) {
    return [=, this] {
      Rows("Survey", {std::string("CustomerResponse=") + response + "|SurveyValue=|RequiredToClose=" + close});
    };
  };
  // Sets the three things the reading's check combines: the reading, the devices on its outlet and
  // the demanded number of failed attempts, which is a master parameter.
  const auto measure = [this](const char* row, const char* option, const std::string& equipment) {
    return [=, this] {
      Rows("SignalMeasure", {row});
      Rows("Equipment", {equipment});
      auto p = master->Table(Variant("MCAParameter"))->Find("code", "FailedToMeasureCount")->Row(1);
      p->SetField(Variant("value"), option);
    };
  };
  // A planned device that needs an ID and has none, which leads to a question. With
  // EquipIDRequired=0 the same state leads to a message instead.
  const std::string serial = "OriginalState=#|Action=|EquipIDRequired=1|EquipmentID=";
  // The first "=" ends the column's name, so the state stored is "=". Together with the action "*"
  // it marks a device for deletion.
  const std::string marked = "OriginalState==|Action=*";
  const char* kError23 = "Required SignalMeasure to Complete/Cancel";
  const char* kError6a = "You have equipment which needs Serial number.  Do you want to continue and remove it?";
  const char* kError17 = "You have equipment marked for deletion.  Do you want to continue without deleting?";
  const char* kError21 = "New JobTasks are not updated. Do you want to continue without Updating?";
  // An empty reading is excused when the attempts reach the option: 1 of 2 blocks and 2 of 2
  // passes, but with the option at 0 even 3 attempts do not help. It is also excused when no
  // measurable device is on its outlet, as with the device on 2 and the reading on 1. A cancel
  // passes with 0 attempts if the reading has an outlet. One "No" blocks for good: the later
  // question is still asked, and a "Yes" to it does not lift the block.
  const Case cases[] = {
      {"a required survey without answer", "CP", survey("0", "1"), {}, "Survey",
       "Required Survey to Complete/Cancel", false, ""},
      {"a survey the customer answered", "CP", survey("1", "1"), {}, "-", "", false, ""},
      {"a survey of a not-done close-out", "ND", survey("0", "1"), {}, "-", "", false, ""},
      {"a cancel's reading on an outlet", "XO",
       measure("Measuredvalue=|RequiredToCancel=1|RequiredToClose=0|OutletNum=1|FailedtoMeasureCount=0", "2",
               remote("1")),
       {}, "-", "", false, ""},
      {"a cancel's reading without outlet", "XO",
       measure("Measuredvalue=|RequiredToCancel=1|RequiredToClose=0|OutletNum=", "2", remote("1")), {},
       "SignalMeasureList", kError23, false, ""},
      {"one failed attempt of two", "CP",
       measure("Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=1", "2", remote("1")), {},
       "SignalMeasureList", kError23, false, ""},
      {"two failed attempts of two", "CP",
       measure("Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=2", "2", remote("1")), {}, "-",
       "", false, ""},
      {"no attempt is enough when the option is 0", "CP",
       measure("Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=3", "0", remote("1")), {},
       "SignalMeasureList", kError23, false, ""},
      {"no measured equipment on the outlet", "CP",
       measure("Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=0", "2", remote("2")), {}, "-",
       "", false, ""},
      {"new job tasks, go on", "CP", [this] { Rows("Task", {"Action=#"}); }, {forms::vbYes}, "-",
       "", false, kError21},
      {"new job tasks, stop", "CP", [this] { Rows("Task", {"Action=&"}); }, {forms::vbNo},
       "JobTaskList", "", true, kError21},
      {"a not-done close-out asks about job tasks only", "ND",
       [&] {
         // Both rows would raise a question when completing. A not-done close-out asks about the
         // job task alone, so a single answer is queued.
         Rows("Task", {"Action=#"});
         Rows("Equipment", {serial});
       },
       {forms::vbYes}, "-", "", false, kError21},
      {"a planned device to confirm", "CP",
       [this] {
         // Nothing can be answered here: the device is simply reported, with its type and location
         // in the message.
         Rows("Equipment", {"OriginalState=#|Action=|EquipIDRequired=0|EquipmentType=MDM|Equiploccodedesc=Attic"});
       },
       {}, "EquipmentList", "EquipType MDM in EquipLocation Attic needs to be confirmed.", false, ""},
      {"no serial numbers, remove them", "CP", [&] { Rows("Equipment", {serial, serial}); },
       {forms::vbYes}, "-", "", false, kError6a},
      {"no serial numbers, stop; the deletion is still asked", "CP",
       [&] { Rows("Equipment", {serial, marked}); }, {forms::vbNo, forms::vbYes},
       "EquipmentList", "", true, std::string(kError6a) + "|" + kError17},
      {"devices marked for deletion, keep them", "CP",
       [&] { Rows("Equipment", {marked, marked}); }, {forms::vbYes}, "-", "", false, kError17},
      {"devices marked for deletion, stop", "CP", [&] { Rows("Equipment", {marked}); },
       {forms::vbNo}, "EquipmentList", "", true, kError17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ListActivities();
    // Runs after Fresh(), which would otherwise wipe the rows and the parameter it sets.
    c.setup();
    // The answers have to wait before the validation starts, since its questions take them in this
    // order while it runs.
    for (int answer : c.answers) forms::Driver::QueueMsgBox(answer);
    EXPECT_EQ(Validate(c.kind), std::string(c.failed) != "-");
    EXPECT_EQ(Failed(), c.failed);
    EXPECT_EQ(message, c.message);
    // Separates the two ways to block: after a "No" this is true and the message stays empty,
    // while a finding leaves it false and brings a text.
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(Boxes(), c.boxes);
    // An answer left over means that an expected question was not asked.
    EXPECT_EQ(forms::Driver::PendingCount(), 0u);
  }
}

TEST_F(WOSValidateSubmitTest, WhatTheAnswersDoToTheData) {
  ListActivities();
  // Taken before the rows are replaced and the questions answered, as the proof that both work on
  // the current table and leave the loaded one alone.
  const auto loaded = Loaded("Equipment")->XML();
  // A and C lack a serial number, with B between them marked for deletion. D is planned like A and
  // C, but its "+" action keeps it out of both questions.
  Rows("Equipment", {"EquipmentType=A|OriginalState=#|Action=|EquipIDRequired=1", "EquipmentType=B|OriginalState==|Action=*",
                     "EquipmentType=C|OriginalState=#|Action=|EquipIDRequired=1", "EquipmentType=D|OriginalState=#|Action=+"});
  // One answer per question: the first removes A and C, the second keeps B by clearing its mark.
  forms::Driver::QueueMsgBox(forms::vbYes);
  forms::Driver::QueueMsgBox(forms::vbYes);
  EXPECT_FALSE(Validate("CP"));
  // The devices without serial number removed, the deletion mark cleared, the loaded table kept.
  EXPECT_EQ(Column(*Current("Equipment"), "EquipmentType"), "B,D");
  // B's state has gone from "=" to empty and D's "#" is untouched, hence the empty value before
  // the comma.
  EXPECT_EQ(Column(*Current("Equipment"), "OriginalState"), ",#");
  EXPECT_EQ(Loaded("Equipment")->XML(), loaded);
  // The questions are application-modal Yes/No boxes titled "Confirm".
  ASSERT_EQ(forms::Driver::Boxes().size(), 2u);
  EXPECT_EQ(forms::Driver::Boxes()[0].title, "Confirm");
  EXPECT_EQ(forms::Driver::Boxes()[0].buttons, forms::vbYesNo);
}

TEST_F(WOSValidateSubmitTest, MaterialTotalsAgainstTheExpectedRanges) {
  struct Case {
    const char* what;
    std::vector<std::string> material;
    int answer;  // 0: no question
    bool result;
    std::string prompt;
  };
  const std::string head = "Material Class - Material Quantity\r\n";
  const std::string tail = "Material Quantity is out of range. Do you want to continue?";
  // The prompt is compared to the character: a carriage return and line feed stand between two
  // classes, but the last class is followed by a carriage return alone.
  const std::string within = head + "\"Cable\" - 0\r" + tail;
  // Cable must lie within 1 to 3 and Connector at exactly 2. Two cable rows of 1.4 fit. Rows with
  // the "-" action or a return reason add nothing, so Cable stays at 0 and is listed. An expected
  // class without any material also counts as 0, which puts Connector beside the 9 of Cable in one
  // question.
  const Case cases[] = {
      {"totals rounded after each addition", {"MaterialClass=CBL|MaterialQuantity=1.4", "MaterialClass=CBL|MaterialQuantity=1.4",
        "MaterialClass=CON|MaterialQuantity=2"}, 0, false, ""},
      {"deleted and returned material does not count",
       {"MaterialClass=CBL|MaterialQuantity=2|Action=-", "MaterialClass=CBL|MaterialQuantity=2|ReturnReason=DEF",
        "MaterialClass=CON|MaterialQuantity=2"},
       forms::vbYes, false, within},
      {"out of range, stop", {"MaterialClass=CON|MaterialQuantity=2"}, forms::vbNo, true, within},
      {"two classes in one question", {"MaterialClass=CBL|MaterialQuantity=9"}, forms::vbYes, false,
       head + "\"Cable\" - 9\r\n\"Connector\" - 0\r" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ListActivities();
    Rows("ExpectedMaterial", {"MaterialClass=CBL|MATERIALCLASSDESC=Cable|MinExpected=1|MaxExpected=3",
                              "MaterialClass=CON|MATERIALCLASSDESC=Connector|MinExpected=2|MaxExpected=2"});
    Rows("Material", c.material);
    // With 0 nothing is queued, and the empty prompt expected below confirms that no question
    // came.
    if (c.answer) forms::Driver::QueueMsgBox(c.answer);
    EXPECT_EQ(Validate("CP"), c.result);
    EXPECT_EQ(Boxes(), c.prompt);
    // In this table a "No" is the sole reason to block, so the flag and the result agree.
    EXPECT_EQ(answered, c.result);
    EXPECT_EQ(Failed(), c.result ? "MaterialList" : "-");
  }
}

// A statement of the material step that fails is passed over, but the step still blocks with
// the table's name and the failure, and asks nothing.
TEST_F(WOSValidateSubmitTest, AMaterialBoundThatIsNoNumberBlocksWithoutQuestion) {
  ListActivities();
  // The total of 2 is a valid number below the upper bound of 3, so the lower bound "one" is the
  // sole cause of the failure.
  Rows("ExpectedMaterial", {"MaterialClass=CBL|MATERIALCLASSDESC=Cable|MinExpected=one|MaxExpected=3"});
  Rows("Material", {"MaterialClass=CBL|MaterialQuantity=2"});
  EXPECT_TRUE(Validate("CP"));
  EXPECT_EQ(Failed(), "MaterialList");
  // This step puts the table's name before the failure text; the failures of the event times and
  // of the signal measures come through as the bare text.
  EXPECT_EQ(message, "Material - Type mismatch");
  EXPECT_FALSE(answered);
  EXPECT_EQ(Boxes(), "");
}

TEST_F(WOSValidateSubmitTest, TheLastFindingIsReported) {
  Activity("EventTimes", "WO", "EventTimes", 1);
  ListActivities();
  // En route at 10:30 lies after the start at 10:00, the first of three findings. The survey and
  // the waiting task follow, and each later one replaces the report before it.
  Times("2025-03-18 10:30:00", "2025-03-18 10:00:00", "2025-03-18 11:00:00", "", "30", "30", "");
  Rows("Survey", {"CustomerResponse=0|SurveyValue=|RequiredToClose=1"});
  Rows("Tasks", {"Code=100|Action=C"});
  EXPECT_TRUE(Validate("CP"));
  EXPECT_EQ(Failed(), "TasksList");
  // The message quotes the whole row, so the expected text is built from the row itself and not
  // written out.
  const std::string xml = Current("Tasks")->Row(1)->XML();
  EXPECT_EQ(message, "Confirm Task for" + xml + " " + xml);
  EXPECT_FALSE(answered);
}

// The optional activities have nothing to check when the configuration lacks them; what applies
// still runs, and a failure blocks Submit with its text.
TEST_F(WOSValidateSubmitTest, ConfigurationsLackingActivitiesOrTheParameter) {
  // The event times are not in this list. They stay in every round as the one activity with a
  // finding, which shows that the steps around a lacking activity still work.
  const char* optional[] = {"Survey", "SignalMeasureList", "JobTaskList", "TasksList", "EquipmentList", "MaterialList"};
  for (const char* lacking : optional) {
    SCOPED_TRACE(lacking);
    Fresh();
    Activity("EventTimes", "WO", "EventTimes", 1);
    // Adds the same activities as ListActivities(), less the one under test.
    for (const auto& [name, table] : std::vector<std::pair<const char*, const char*>>{
             {"Survey", "Survey"}, {"SignalMeasureList", "SignalMeasure"}, {"JobTaskList", "Task"},
             {"TasksList", "Tasks"}, {"EquipmentList", "Equipment"}, {"MaterialList", "Material"}})
      if (std::string(name) != lacking) Activity(name, table);
    // Only the event times fail: the wrap-up is not after the completion.
    SetOrder("ActWUDateTime", "2025-03-18 10:59:00");
    EXPECT_TRUE(Validate("CP"));
    EXPECT_EQ(Failed(), "EventTimes");
    EXPECT_EQ(message, "Invalid Wrapup Date Time Wrapup Date Time");
  }

  // Without the parameter no failed attempt is demanded: the empty reading blocks.
  Fresh();
  ListActivities();
  auto parameters = master->Table(Variant("MCAParameter"));
  // Goes from the last row to the first, because removing a row moves those after it down and a
  // forward loop would skip one.
  for (int32_t i = parameters->Count(); i >= 1; --i)
    if (parameters->Row(i)->Field(Variant("code")) == "FailedToMeasureCount") parameters->RemoveRow(i);
  // Five attempts would satisfy the option of 2 used in the cases above, so the block comes from
  // the lacking parameter and not from a low count.
  Rows("SignalMeasure", {"Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=5"});
  Rows("Equipment", {"OutletNum=1|Remotelymeasurable=1|Action=*|OriginalState="});
  EXPECT_TRUE(Validate("CP"));
  EXPECT_EQ(Failed(), "SignalMeasureList");
  // A parameter that is no number is a failure of the step: it blocks with its text.
  Fresh();
  ListActivities();
  // Row(1) needs the parameter that was removed above, so Fresh() must have brought it back by
  // now.
  master->Table(Variant("MCAParameter"))->Find("code", "FailedToMeasureCount")->Row(1)->SetField(Variant("value"), "x");
  Rows("SignalMeasure", {"Measuredvalue=|RequiredToClose=1|OutletNum=1|FailedtoMeasureCount=5"});
  Rows("Equipment", {"OutletNum=1|Remotelymeasurable=1|Action=*|OriginalState="});
  EXPECT_TRUE(Validate("CP"));
  EXPECT_EQ(Failed(), "SignalMeasureList");
  // The conversion error of "x" takes the place of the usual message about a required measure.
  EXPECT_EQ(message, "Type mismatch");
}

}  // namespace
}  // namespace qor::stavelin::test
