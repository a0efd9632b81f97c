// The work-order search: the first search's filters, the search form's results (columns,
// tags, colours, the total line, the open button), its checks before a new search, the
// date coupling, clearing, sorting by a header and the "WorkOrder" request of the choice.
#include <functional>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// Plays a whole search through the control: the toolbar button raises a "WorkOrderList" request, a
// delivered answer opens frmWOList, and what the person does there raises the next request or
// none. The form runs while Deliver is under way, so the person's part is registered with the
// driver before the answer goes in. Requests are read back from the lists that the base fixture
// keeps, and the filters of the last search also from the navigator's LatestParams. One test shows
// the form directly with its own table, to follow date formats from one showing to the next.
Variant Day(const char* text) { return Variant(CDate(Variant(text))); }

// Adds the stored answer and the person's hand to the entry fixture. Start and a first Search come
// before Answer in the tests that use it.
class SearchTest : public EntryTest {
 protected:
  // "AGVWOListResponse" with the first count stored orders in the list's columns.
  static Variant ListAnswer(int32_t count = 1000) {
    QorWebData store;
    store.LoadXMLString(Sample("WorkOrders.xml"));
    auto orders = store.Table(Variant("WorkOrder"));
    const char* columns[] = {"WorkorderID", "AccountID",   "JobType",      "JobClass",
                             "ScheduleDate", "DueDateTime", "WorkorderUID", "OrderingOperatorID"};
    std::string head;
    // Joins the names with commas and none in front, the head format InitializeNew takes.
    for (const char* c : columns) head += (head.empty() ? "" : ",") + std::string(c);
    QorWebTable list;
    list.InitializeNew("WorkOrderList", head);
    // Rows count from 1 and the smaller limit ends the loop. The default of 1000 takes all 30
    // stored orders, and 0 leaves a table with a head and no rows.
    for (int32_t i = 1; i <= orders->Count() && i <= count; ++i) {
      auto out = list.AddRow();
      for (const char* c : columns) out->SetField(Variant(c), orders->Row(i)->Field(Variant(c)));
    }
    auto m = std::make_shared<QorWebMessage>();
    // The table travels inside a message whose name marks it as the search's answer.
    m->LoadXMLString("<WebMessage wmName=\"AGVWOListResponse\" wmVersion=\"1\">" + list.XML() + "</WebMessage>");
    return Variant(m);
  }
  void Search() { control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item("SearchWO")); }
  // Answers the search; the person's part runs while the form is open.
  void Answer(std::function<void(frmWOList&)> person, int32_t count = 1000) {
    // Registered before Deliver, because the form opens during that call. The person's part is
    // captured by copy.
    forms::Driver::OnForm<frmWOList>("frmWOList", [this, person](frmWOList& f) {
      // Taken before the person's part runs, so that part can check it.
      ownerEnabledWhileOpen = control->Enabled();
      person(f);
      // Closes the form if the person's part left it open, as a refused search does; after a
      // successful search or open it is already gone.
      if (f.Visible()) forms::UserInput::Click(f.cmdCancel);
    });
    Deliver(ListAnswer(count));
  }
  static void ClickItem(frmWOList& f, int position) {
    // The position counts in the list's present order, so it follows the sort. The point lies 4
    // right and 3 down from the item's corner, scaled by 15 for ClickAt: a Left of 2 gives (2 + 4)
    // * 15 = 90.
    const gfx::Rect r = f.lvWO.ItemRect(*f.lvWO.ListItems().Item(position));
    forms::UserInput::ClickAt(f.lvWO, float((r.Left + 4) * 15), float((r.Top + 3) * 15));
  }
  bool ownerEnabledWhileOpen = true;
};

TEST_F(SearchTest, TheFirstSearchTakesTheFormsDueDateJobAndSite) {
  Start();
  struct Case {
    const char *due, *jobType, *jobClass, *site;
    const char *start, *filterType, *filterClass, *filterSite;
  };
  // The due date loses its time and serves as both ends of the range. A combo gives the code
  // before " - " behind "1|", so "INS - Installation" becomes "1|INS"; "REP" without a separator
  // is taken whole, and " - x" has no code and sets no filter.
  const Case cases[] = {{"", "", "", "", "", "", "", ""},
                        {"2026-12-20 17:00", "INS - Installation", "RES - Residential", "NODE-101 - Fibre node",
                         "2026-12-20", "1|INS", "1|RES", "1|NODE-101"},
                        {"", "REP", " - x", "", "", "1|REP", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jobType);
    control->dpDueDate.SetValue(*c.due ? Day(c.due) : Variant::Null());
    control->cmbJobType.SetText(c.jobType);
    control->cmbJobClass.SetText(c.jobClass);
    control->cmbPA.SetText(c.site);
    // Emptied for each case, so that the check below sees this search's two status texts alone.
    statuses.clear();
    Search();
    const cParams& p = Last("WorkOrderList");
    EXPECT_EQ(p.StartDueDate, c.start);
    EXPECT_EQ(p.EndDueDate, c.start);
    EXPECT_EQ(p.FilterJobType, c.filterType);
    EXPECT_EQ(p.FilterJobClass, c.filterClass);
    EXPECT_EQ(p.FilterWorkSite, c.filterSite);
    EXPECT_EQ(p.MatchWorkOrderID, "");
    // Must hold before the next line reads through it.
    ASSERT_TRUE(C().Navigate().LatestParams());
    EXPECT_EQ(C().Navigate().LatestParams()->FilterJobType, c.filterType);
    EXPECT_EQ(statuses, (std::vector<std::string>{"loading....", ""}));
  }
}

TEST_F(SearchTest, TheFormShowsTheFiltersAndTheResultsAndOpensTheChosenOrder) {
  Start();
  control->dpDueDate.SetValue(Variant::Null());
  control->cmbJobType.SetText("INS - Installation");
  Search();
  Answer([this](frmWOList& f) {
    EXPECT_FALSE(ownerEnabledWhileOpen);
    EXPECT_EQ(f.Caption(), "Work Order Search");
    // The job type chosen on the entry form arrives ticked in the search form.
    EXPECT_EQ(f.ListJobType.selected(), "1|INS");
    // A rfind from position 0 tests the prefix: npos means the text does not begin with "1|", so
    // no class is ticked.
    EXPECT_EQ(f.ListJobClass.selected().rfind("1|", 0), std::string::npos);
    EXPECT_GT(f.ListWS.Count(), 0);
    EXPECT_TRUE(f.dpFromDue.Value().IsNull());
    EXPECT_EQ(f.lvWO.ColumnHeaders().Item(6)->Text(), "Due Date");
    EXPECT_EQ(f.cmdWOSeachOK.Caption(), "Search");
    ASSERT_EQ(f.lvWO.ListItems().Count(), 30);
    struct Row {
      int index;
      const char *text, *site, *type, *schedule, *due, *tag;
      bool red;
    };
    // 7005 is ordered by "QRT"; 7007 has no schedule date.
    const Row rows[] = {{1, "WO-267001", "NODE-101", "INS  ", "12/18/2026", "12/18/2026 05:00 PM", "7001 | OP-4471", false},
                        {5, "WO-267005", "POLE-105", "SRV  ", "12/22/2026", "12/22/2026 05:00 PM", "7005 | QRT", true},
                        {7, "WO-267007", "AMP-107", "OUT  ", "", "12/24/2026 05:00 PM", "7007 | OP-4471", false}};
    // The type column ends in two blanks. The tag is the order's UID, " | " and the ordering
    // operator; an order from "QRT" is shown in red.
    for (const Row& r : rows) {
      SCOPED_TRACE(r.text);
      auto item = f.lvWO.ListItems().Item(r.index);
      EXPECT_EQ(item->Text(), r.text);
      EXPECT_EQ(item->SubItems(1), r.site);
      EXPECT_EQ(item->SubItems(2), r.type);
      EXPECT_EQ(item->SubItems(4), r.schedule);
      EXPECT_EQ(item->SubItems(5), r.due);
      EXPECT_EQ(CStr(item->Tag()), r.tag);
      // Comparing the colour with red first lets one line check the red row and the plain ones.
      EXPECT_EQ(item->ForeColor() == gfx::RGB(192, 0, 0), r.red);
    }
    EXPECT_EQ(f.lblErr.Caption(), "Work orders found: 30");
    EXPECT_EQ(f.lblErr.ForeColor(), gfx::RGB(0, 0, 255));
    EXPECT_TRUE(f.lvWO.ListItems().Item(1)->Selected());
    // The first item is already selected, yet the open button waits for a click.
    EXPECT_FALSE(f.cmdEditWO.Enabled());  // until the first click
    // The open button's caption follows the ordering operator of the clicked item.
    ClickItem(f, 5);
    // Item 5 was ordered by "QRT" and can only be viewed; item 2 turns the caption back to "Edit
    // WO".
    EXPECT_EQ(f.cmdEditWO.Caption(), "View WO");
    ClickItem(f, 2);
    EXPECT_TRUE(f.cmdEditWO.Enabled());
    EXPECT_EQ(f.cmdEditWO.Caption(), "Edit WO");
    forms::UserInput::Click(f.cmdEditWO);
    // Opening an order closes the form, so Answer has nothing left to cancel.
    EXPECT_FALSE(f.Visible());
  });
  EXPECT_TRUE(control->Enabled());
  const cParams& p = Last("WorkOrder");
  // Item 2 carries UID 7002. The next line shows that a new record holds 0, so the number came
  // from the choice.
  EXPECT_EQ(p.MatchWorkOrderUID, 7002);
  EXPECT_EQ(cParams{}.MatchWorkOrderUID, 0);
  EXPECT_TRUE(p.ResultXML.empty());
  EXPECT_EQ(requests.back(), "WorkOrder");
}

TEST_F(SearchTest, ANewSearchNeedsASelectionAndAnOrderedDateRange) {
  Start();
  Search();
  struct Case {
    const char *what, *id, *from, *to, *jobTypes;
    const char* message;  // "" a new "WorkOrderList"
  };
  // The selection is checked before the range. A To date alone selects nothing and gets the first
  // message; with a job type it passes that check and fails on the range, which needs a From date
  // no later than To. A From date alone is enough, and equal dates pass. A list text starting with
  // "0" counts as off, whatever codes follow.
  const Case cases[] = {
      {"nothing", "", "", "", "", "Enter a work order, a due date or a filter"},
      {"a To date alone", "", "", "2026-12-20", "", "Enter a work order, a due date or a filter"},
      {"a box that is off", "", "", "", "0|INS", "Enter a work order, a due date or a filter"},
      {"a To date with a filter", "", "", "2026-12-20", "1|INS", "Invalid due-date range"},
      {"From after To", "", "2026-12-21", "2026-12-20", "", "Invalid due-date range"},
      {"From equal to To", "", "2026-12-20", "2026-12-20", "", ""},
      {"a From date alone", "", "2026-12-20", "", "", ""},
      {"a work-order id", "WO-267012 ", "", "", "", ""},
      {"a job type", "", "", "", "1|INS|REP", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = records.size();
    Answer([&c](frmWOList& f) {
      // The form opens with the filters of the last search, so each case clears them before
      // setting its own.
      forms::UserInput::Click(f.cmdWOSeachClear);
      f.txtWorkOrderID.SetText(c.id);
      f.dpFromDue.SetValue(*c.from ? Day(c.from) : Variant::Null());
      f.dpToDue.SetValue(*c.to ? Day(c.to) : Variant::Null());
      f.ListJobType.Setselected(c.jobTypes);
      forms::UserInput::Click(f.cmdWOSeachOK);
      if (*c.message) {
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.lblErr.Caption(), c.message);
        EXPECT_EQ(f.lblErr.ForeColor(), gfx::RGB(192, 0, 0));
      } else {
        EXPECT_FALSE(f.Visible());
      }
    });
    // A refused search raises nothing. Stopping here on a wrong count keeps records.back() from
    // being an earlier case's record.
    ASSERT_EQ(records.size(), before + (*c.message ? 0 : 1));
    if (*c.message) continue;
    const cParams& p = records.back();
    EXPECT_EQ(p.RequestName, "WorkOrderList");
    // The id is sent as typed: "WO-267012 " keeps its trailing blank.
    EXPECT_EQ(p.MatchWorkOrderID, c.id);
    EXPECT_EQ(p.StartDueDate, *c.from ? std::string(c.from) : "");
    EXPECT_EQ(p.EndDueDate, *c.to ? std::string(c.to) : "");
    // With nothing ticked the search form sends "0", where the first search from the entry form
    // sends an empty text.
    EXPECT_EQ(p.FilterJobType, *c.jobTypes ? std::string(c.jobTypes) : "0");
    EXPECT_EQ(C().Navigate().LatestParams()->MatchWorkOrderID, c.id);
  }
  // The form opens again with the filters of the search that produced its rows.
  Answer([](frmWOList& f) {
    // The last accepted case searched by job type alone, so the id is empty and both job types are
    // ticked.
    EXPECT_EQ(f.txtWorkOrderID.Text(), "");
    EXPECT_EQ(f.ListJobType.selected(), "1|INS|REP");
  });
}

TEST_F(SearchTest, TheAnswersColumnsAreFoundByNameInAnyOrderAndLetterCase) {
  Start();
  Search();
  forms::Driver::OnForm<frmWOList>("frmWOList", [](frmWOList& f) {
    // Stops here on a wrong count, before rows are read by index.
    ASSERT_EQ(f.lvWO.ListItems().Count(), 2);
    struct Row {
      int index;
      const char *text, *site, *type, *due, *tag;
    };
    // The second row ends after its work order: the fields it lacks read empty.
    const Row rows[] = {{1, "WO-1", "SITE-1", "INS  ", "12/18/2026 05:00 PM", "71 | QRT"},
                        {2, "WO-2", "", "  ", "", "72 | "}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.text);
      auto item = f.lvWO.ListItems().Item(r.index);
      EXPECT_EQ(item->Text(), r.text);
      EXPECT_EQ(item->SubItems(1), r.site);
      EXPECT_EQ(item->SubItems(2), r.type);
      EXPECT_EQ(item->SubItems(5), r.due);
      EXPECT_EQ(CStr(item->Tag()), r.tag);
    }
    EXPECT_EQ(f.lvWO.ListItems().Item(1)->ForeColor(), gfx::RGB(192, 0, 0));
    // Registered without Answer, so this part has to close the form itself.
    forms::UserInput::Click(f.cmdCancel);
  });
  auto m = std::make_shared<QorWebMessage>();
  // The UID comes first and the names are in mixed case, so reading by position would fail. The
  // row "72,WO-2" has two of eight values; its missing operator leaves the tag "72 | ".
  m->LoadXMLString(
      "<WebMessage wmName=\"AGVWOListResponse\" wmVersion=\"1\"><WebTable><Name>WorkOrderList</Name>"
      "<Head>WORKORDERUID,workorderid,orderingoperatorid,DueDateTime,JobClass,JobType,AccountID,ScheduleDate</Head>"
      "<Rows><Row>71,WO-1,QRT,2026-12-18 17:00,RES,INS,SITE-1,8888-01-01</Row><Row>72,WO-2</Row></Rows>"
      "</WebTable></WebMessage>");
  Deliver(Variant(m));
}

TEST_F(SearchTest, TheListsDatesFollowThePatternsAndTheRegionalProfileFromOneAnswerToTheNext) {
  QorWebTable table;
  table.InitializeNew("WorkOrderList",
                      "WorkorderID,AccountID,JobType,JobClass,ScheduleDate,DueDateTime,WorkorderUID,OrderingOperatorID");
  auto row = table.AddRow();
  // The other columns stay empty; this test reads the two dates.
  row->SetField(Variant("WorkorderID"), "WO-1");
  row->SetField(Variant("ScheduleDate"), "2026-12-18");
  row->SetField(Variant("DueDateTime"), "2026-12-18 17:00");
  std::string shown;
  // One registration serves the four showings below, each of which overwrites the text in shown.
  forms::Driver::OnForm<frmWOList>("frmWOList", [&](frmWOList& f) {
    shown = f.lvWO.ListItems().Item(1)->SubItems(4) + " | " + f.lvWO.ListItems().Item(1)->SubItems(5);
    f.CloseForm();
  });
  struct Step {
    const char *date, *time, *december, *pm, *expected;
  };
  // The second step repeats the first, the third changes the regional names alone and the fourth
  // the patterns alone. A text kept from an earlier showing would therefore appear as a wrong
  // value.
  const Step steps[] = {{"MMM d", "hh:mm ampm", "Dec", "PM", "Dec 18 | 05:00 PM"},
                        {"MMM d", "hh:mm ampm", "Dec", "PM", "Dec 18 | 05:00 PM"},
                        {"MMM d", "hh:mm ampm", "Dez", "nachm.", "Dez 18 | 05:00 nachm."},
                        {"d MMM", "HH:mm", "Dez", "nachm.", "18 Dez | 17:00"}};
  // One form for all steps, so that whatever it keeps between showings takes part in the test.
  frmWOList form;
  for (const Step& s : steps) {
    RegionalSettings profile;
    // Months count from 0 here, so 11 is December.
    profile.monthAbbrevs[11] = s.december;
    profile.pmSymbol = s.pm;
    // Holds the profile until the end of this pass, which covers the showing below.
    ScopedRegionalSettings pinned(profile);
    form.SetDateFormats(s.date, s.time);
    form.ShowScreen(table, nullptr, DialogOwner{});
    EXPECT_EQ(shown, s.expected);
  }
}

TEST_F(SearchTest, DatesCoupleClearingEmptiesAndHeadersSort) {
  Start();
  Search();
  Answer([](frmWOList& f) {
    f.dpFromDue.SetValue(Day("2026-12-18"));
    f.dpToDue.SetValue(Day("2026-12-20"));
    f.dpFromDue.ClickCheckBox();  // the person clears the From date
    // Clearing the From date clears the To date with it.
    EXPECT_TRUE(f.dpToDue.Value().IsNull());
    // Sorting: a new column ascending, the same column again flips.
    struct Click {
      int column;
      const char* first;  // the first item's text of that column afterwards
    };
    // Column 2 goes up, down and up again. Column 1 then starts ascending, although column 2 was
    // sorted last, and its second click leaves the list descending.
    const Click clicks[] = {{2, "AMP-102"}, {2, "POLE-120"}, {2, "AMP-102"}, {1, "WO-267001"}, {1, "WO-267030"}};
    for (const Click& c : clicks) {
      f.lvWO.ColumnClick.Raise(*f.lvWO.ColumnHeaders().Item(c.column));
      auto first = f.lvWO.ListItems().Item(1);
      // Column 1 is the item's own text; column n is sub-item n - 1.
      EXPECT_EQ(c.column == 1 ? first->Text() : first->SubItems(c.column - 1), c.first) << c.column;
    }
    f.txtWorkOrderID.SetText("WO-1");
    f.ListJobClass.Setselected("1|RES");
    forms::UserInput::Click(f.cmdWOSeachClear);
    EXPECT_EQ(f.txtWorkOrderID.Text(), "");
    EXPECT_EQ(f.lblErr.Caption(), "");
    EXPECT_EQ(f.lvWO.ListItems().Count(), 0);
    EXPECT_EQ(f.ListJobClass.selected().rfind("1|", 0), std::string::npos);
  });
  // One search so far: sorting, clearing and cancelling raised no request.
  EXPECT_EQ(Count("WorkOrderList"), 1);
  // An empty result: the total line with 0, the open button stays off.
  Answer(
      [](frmWOList& f) {
        EXPECT_EQ(f.lvWO.ListItems().Count(), 0);
        EXPECT_EQ(f.lblErr.Caption(), "Work orders found: 0");
        // With no item under the click the open button stays off, and the click on it below has no
        // effect, so no "WorkOrder" request follows.
        forms::UserInput::Click(f.lvWO);
        EXPECT_FALSE(f.cmdEditWO.Enabled());
        forms::UserInput::Click(f.cmdEditWO);
      },
      0);
  EXPECT_EQ(Count("WorkOrder"), 0);
  // A double click opens the selected order; the list keeps the person's sort (descending
  // by work order).
  Answer([](frmWOList& f) {
    ClickItem(f, 3);
    // The descending sort has outlived the clearing and the empty answer: 267030, 267029, 267028.
    EXPECT_EQ(f.lvWO.ListItems().Item(3)->Text(), "WO-267028");
    // The click before has selected the item that the double click opens.
    f.lvWO.DblClick.Raise();  // the second click of the pair
    EXPECT_FALSE(f.Visible());
  });
  EXPECT_EQ(Last("WorkOrder").MatchWorkOrderUID, 7028);
}

}  // namespace
}  // namespace qor::ashgrove::test
