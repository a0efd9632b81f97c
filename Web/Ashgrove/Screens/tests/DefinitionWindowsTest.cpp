// The two windows, played through the input routing as a person uses them: the definitions
// window's page changes with a pending change, New and Apply, a refused Delete, Clear and
// the button states, the location marks, column sorting and the close question; the
// chooser's node clicks, Save as "+" and "*", Select, a double click, the refused delete of
// "#", and both windows read-only in view-only mode; a host's refusal turns the status red.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Ashgrove/Screens/frmDefinitions.h"
#include "Web/Ashgrove/Screens/frmSelectWS.h"
#include "Web/Ashgrove/Screens/tests/DefinitionsTesting.h"

namespace qor::ashgrove::test {
namespace {

using forms::Driver;
using forms::UserInput;

void ClickTab(forms::TabStrip& tabs, int index) {
  const gfx::Rect r = tabs.TabRect(*tabs.Tabs().Item(index));
  UserInput::ClickAt(tabs, float((r.Left + 4) * 15), float((r.Top + 4) * 15));
}

void ClickNode(forms::TreeView& tv, const std::string& code, bool twice = false) {
  auto node = tv.Nodes().Item(forms::ItemRef("'" + code + "'"));
  node->EnsureVisible();
  const gfx::Rect r = tv.NodeRect(*node);
  const float x = float((r.Right - 4) * 15), y = float((r.Top + 3) * 15);
  if (twice) UserInput::DblClickAt(tv, x, y);
  else UserInput::ClickAt(tv, x, y);
}

void TypeInto(forms::Control& box, const std::string& text) {
  UserInput::Click(box);
  UserInput::Type(text);
}

class DefinitionWindowsTest : public DefinitionsTest {
 protected:
  void OnDefinitions(std::function<void(frmDefinitions&)> person) {
    Driver::OnForm<frmDefinitions>("frmDefinitions", [person](frmDefinitions& f) {
      person(f);
      if (f.Visible()) UserInput::CloseForm(f);
    });
  }
  void OnChooser(std::function<void(frmSelectWS&)> person) {
    Driver::OnForm<frmSelectWS>("frmSelectWS", [person](frmSelectWS& f) {
      person(f);
      if (f.Visible()) UserInput::Click(f.cmdClose);
    });
  }
};

TEST_F(DefinitionWindowsTest, TheDefinitionsWindowTracksChangesAndAsksBeforeLosingThem) {
  OnDefinitions([&](frmDefinitions& f) {
    EXPECT_EQ(defs->ActiveDefinitionScreen, 1);
    EXPECT_EQ(f.cmbWSPA.Text(), "B - Beta");  // the first page's first row
    EXPECT_EQ(f.lblZipReqd.Caption(), "*");   // zip and both coordinates: all three marks
    EXPECT_EQ(f.lblLatReqd.Caption(), "*");
    // A change in the address, then the plant-area page: No drops it and the page changes.
    TypeInto(f.txtWS(0), " rear");
    ClickTab(f.tbViewDetails, 2);
    ASSERT_FALSE(Driver::Boxes().empty());
    EXPECT_EQ(Driver::Boxes().back().prompt, "ConfirmChanges");
    loop.DoEvents();
    EXPECT_EQ(defs->ActiveDefinitionScreen, 2);
    // The plant-area page shows its tree: "#" open, its children below it.
    EXPECT_EQ(f.tv.ShownNodes().size(), 3u);
    EXPECT_FALSE(f.PendingChange());
    EXPECT_TRUE(sent.empty());
    // The types page: New, a code that exists is refused, another is sent as "+".
    ClickTab(f.tbViewDetails, 3);
    UserInput::Click(f.cmdNew(2));
    EXPECT_TRUE(f.txtType(0).Enabled());
    EXPECT_FALSE(f.cmdDelete(2).Enabled());
    TypeInto(f.txtType(0), "LEAF");
    TypeInto(f.txtType(1), "Another leaf");
    UserInput::Click(f.cmdApply(2));
    EXPECT_EQ(f.lblStatus(2).Caption(), "err-DuplicateValues");
    EXPECT_EQ(f.lblStatus(2).ForeColor(), cDefinitions::kRed);
    UserInput::Click(f.txtType(0));
    UserInput::PressKey(forms::vbKeyEnd);
    UserInput::Type("2");
    UserInput::Click(f.cmdApply(2));
    EXPECT_EQ(f.lblStatus(2).Caption(), "msg-RecordSubmitted");
    EXPECT_FALSE(f.txtType(0).Enabled());
    // Clear: no question; Delete back on for a list with rows.
    UserInput::Click(f.cmdClear(2));
    EXPECT_TRUE(f.cmdDelete(2).Enabled());
    EXPECT_EQ(f.txtType(0).Text(), "");
    // Delete "HE": asked, then refused by the check.
    const gfx::Rect he = f.lvTabData(2).ItemRect(*f.lvTabData(2).ListItems().Item(1));
    UserInput::ClickAt(f.lvTabData(2), float((he.Left + 4) * 15), float((he.Top + 3) * 15));
    EXPECT_EQ(f.txtType(0).Text(), "HE");
    UserInput::Click(f.cmdDelete(2));
    EXPECT_EQ(f.lblStatus(2).Caption(), "err-SystemCreated");
    // Sorting: a new column ascending, the same column again descending.
    const gfx::Rect h = f.lvTabData(2).HeaderRect(*f.lvTabData(2).ColumnHeaders().Item(2));
    UserInput::ClickAt(f.lvTabData(2), float((h.Left + 4) * 15), float((h.Top + 3) * 15));
    EXPECT_EQ(f.lvTabData(2).SortKey(), 1);
    EXPECT_EQ(f.lvTabData(2).SortOrder(), forms::lvwAscending);
    UserInput::ClickAt(f.lvTabData(2), float((h.Left + 4) * 15), float((h.Top + 3) * 15));
    EXPECT_EQ(f.lvTabData(2).SortOrder(), forms::lvwDescending);
    // An edit still in its box when the window closes is asked about; Yes applies and stays.
    UserInput::Click(f.cmdNew(2));
    TypeInto(f.txtType(0), "Q");
    TypeInto(f.txtType(1), "Queued");
    Driver::QueueMsgBox(forms::vbYes);
    UserInput::CloseForm(f);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.PendingChange());
    // The box still holds the text, which now differs from the chosen row: No leaves.
    Driver::QueueMsgBox(forms::vbNo);
  });
  Driver::QueueMsgBox(forms::vbNo);   // the page change
  Driver::QueueMsgBox(forms::vbYes);  // the deletion's question
  defs->ShowScreen(0, DialogOwner{});
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].action, "+");
  // New keeps "Allow Children" as the first type (HE) left it.
  EXPECT_NE(sent[0].xml.find("<Row>LEAF2,Another leaf,1</Row>"), std::string::npos) << sent[0].xml;
  EXPECT_NE(sent[1].xml.find("<Row>Q,Queued,1</Row>"), std::string::npos) << sent[1].xml;
  EXPECT_EQ(defs->ActiveDefinitionScreen, 0);
}

TEST_F(DefinitionWindowsTest, TheChooserAddsChangesAndSelectsWorkSites) {
  bool off = false, on = false;
  forms::Form host{"frmHost", "frmHost"};
  DialogOwner owner{&host, [&](bool enable) { (enable ? on : off) = true; }};
  defs->Initialize(md, nullptr, owner);
  OnChooser([&](frmSelectWS& f) {
    EXPECT_TRUE(off);
    EXPECT_FALSE(f.cmdSelect.Enabled());
    // A black area: its type, empty fields, Add; Save sends "+".
    ClickNode(f.tv, "A");
    EXPECT_EQ(f.cmbWSPA.Text(), "A - Alpha");
    EXPECT_EQ(f.cmdApply(0).Caption(), "Add");
    EXPECT_TRUE(f.NewRecord());
    TypeInto(f.txtWS(3), "60601");
    EXPECT_EQ(f.lblLatReqd.Caption(), "");
    UserInput::Click(f.cmdApply(0));
    // A blue area: its work site, Edit; Save sends "*".
    ClickNode(f.tv, "B");
    EXPECT_EQ(f.txtWS(1).Text(), "Springfield");
    EXPECT_FALSE(f.NewRecord());
    UserInput::Click(f.cmdApply(0));
    // "#" cannot go; Add Plant Area shows the other frame.
    ClickNode(f.tv, "#");
    UserInput::Click(f.cmdDelete(1));
    EXPECT_EQ(f.lblStatus(1).Caption(), "err-SystemCreated");
    UserInput::Click(f.cmdCreatePA);
    EXPECT_TRUE(f.fraPA.Visible());
    EXPECT_EQ(f.txtPA(0).Text(), "");
    // Deleting B's work site sends its whole row and empties the fields but the area's.
    ClickNode(f.tv, "B");
    UserInput::Click(f.cmdDeleteWS);
    EXPECT_EQ(f.txtWS(0).Text(), "");
    EXPECT_EQ(f.cmbWSPA.Text(), "B - Beta");
    EXPECT_EQ(f.txtWS(11).Text(), "LEAF - Leaf");
    EXPECT_FALSE(f.cmdDeleteWS.Enabled());
    EXPECT_EQ(f.cmdApply(0).Caption(), "Add");
    // Select takes the blue area's code alone.
    ClickNode(f.tv, "B");
    UserInput::Click(f.cmdSelect);
  });
  Driver::QueueMsgBox(forms::vbYes);
  Driver::QueueMsgBox(forms::vbYes);
  defs->ShowScreen(2, owner);
  EXPECT_TRUE(on);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].action, "-");
  EXPECT_NE(sent[2].xml.find("<Row>B,Beta,LEAF,1 Main St,Springfield,IL,62701,39.8,-89.6,Back door,i1,i2,i3,i4,R2,South,"
                             "2026-01-05</Row>"),
            std::string::npos);
  EXPECT_EQ(sent[0].action, "+");
  EXPECT_NE(sent[0].xml.find("<Row>A,Alpha,BLD,,,,60601,"), std::string::npos);
  EXPECT_EQ(sent[1].action, "*");
  EXPECT_EQ(selected, (std::vector<std::string>{"B"}));
  // A double click on a blue node selects too; on a black one it does nothing.
  OnChooser([&](frmSelectWS& f) {
    ClickNode(f.tv, "C", true);
    EXPECT_TRUE(f.Visible());
    ClickNode(f.tv, "B", true);
  });
  defs->ShowScreen(2, owner);
  EXPECT_EQ(selected, (std::vector<std::string>{"B", "B"}));
}

TEST_F(DefinitionWindowsTest, ADoubleClickedWorkSiteIsTakenOtherPagesIgnoreIt) {
  OnDefinitions([&](frmDefinitions& f) {
    ClickTab(f.tbViewDetails, 3);
    const gfx::Rect type = f.lvTabData(2).ItemRect(*f.lvTabData(2).ListItems().Item(1));
    UserInput::DblClickAt(f.lvTabData(2), float((type.Left + 4) * 15), float((type.Top + 3) * 15));
    EXPECT_TRUE(f.Visible());
    ClickTab(f.tbViewDetails, 1);
    const gfx::Rect site = f.lvTabData(0).ItemRect(*f.lvTabData(0).ListItems().Item(1));
    UserInput::DblClickAt(f.lvTabData(0), float((site.Left + 4) * 15), float((site.Top + 3) * 15));
    EXPECT_FALSE(f.Visible());
  });
  defs->ShowScreen(0, DialogOwner{});
  EXPECT_EQ(selected, (std::vector<std::string>{"B - Beta"}));
}

TEST_F(DefinitionWindowsTest, TheLocationMarksAskForAZipOrBothCoordinates) {
  frmDefinitions& f = defs->mfd();
  struct Case {
    const char *zip, *lat, *lon, *marks;  // zip, latitude and longitude marks shown
  } cases[] = {{"", "", "", "***"},    {"1", "", "", "*  "},   {"", "4", "5", " **"},
               {"1", "4", "5", "***"}, {"", "4", "", "***"},   {"1", "", "5", "*  "}};
  for (const Case& c : cases) {
    f.txtWS(3).SetText(c.zip);
    f.txtWS(4).SetText(c.lat);
    f.txtWS(5).SetText(c.lon);
    std::string shown;
    for (forms::Label* l : {&f.lblZipReqd, &f.lblLatReqd, &f.lblLongReqd}) shown += l->Caption().empty() ? " " : "*";
    EXPECT_EQ(shown, c.marks) << c.zip << "|" << c.lat << "|" << c.lon;
  }
}

TEST_F(DefinitionWindowsTest, ViewOnlyWindowsOfferNoChangeAndARefusalTurnsTheStatusRed) {
  defs->ViewOnly = true;
  OnChooser([&](frmSelectWS& f) {
    for (forms::CommandButton* b : {&f.cmdApply(0), &f.cmdDeleteWS, &f.cmdApplyPA, &f.cmdDelete(1), &f.cmdCreatePA,
                                    &f.cmdSelect})
      EXPECT_FALSE(b->Visible());
  });
  defs->ShowScreen(2, DialogOwner{});
  OnDefinitions([&](frmDefinitions& f) {
    for (int i = 0; i < 3; ++i)
      for (forms::CommandButton* b : {&f.cmdNew(i), &f.cmdApply(i), &f.cmdDelete(i)}) EXPECT_FALSE(b->Visible());
  });
  defs->ShowScreen(0, DialogOwner{});
  EXPECT_TRUE(sent.empty());
  // The host refuses a change sent from the types page: its text in red there.
  defs->ViewOnly = false;
  OnDefinitions([&](frmDefinitions& f) {
    ClickTab(f.tbViewDetails, 3);
    UserInput::Click(f.cmdNew(2));
    TypeInto(f.txtType(0), "REFUSED");
    TypeInto(f.txtType(1), "No");
    UserInput::Click(f.cmdApply(2));
    defs->ShowAnswerError("The host refused the code");
    EXPECT_EQ(f.lblStatus(2).Caption(), "The host refused the code");
    EXPECT_EQ(f.lblStatus(2).ForeColor(), cDefinitions::kRed);
  });
  defs->ShowScreen(0, DialogOwner{});
  EXPECT_EQ(md->Table(Variant("PlantAreaType"))->Count(), 4);
}

}  // namespace
}  // namespace qor::ashgrove::test
