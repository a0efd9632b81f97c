// The toolbar's buttons (Refresh, New, Reload, Details, Help with its texts per language)
// and the work site: the persistence box, a pick in the combos, the finder and the editor
// (doubles raising their events), a received work order with a known or unknown plant
// area, and the editor's "PutMasterData".
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/Button.h"
#include "Web/Ashgrove/EntryControl/frmGenAbout.h"
#include "Web/Ashgrove/EntryControl/tests/EntryDoubles.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

// The fixture puts a definitions double into the controller before any test runs Start. The
// Details and cmdQuickWS handlers then open the double, which records how it was called, and the
// tests raise site and master-data events from it.
class ToolbarTest : public EntryTest {
 protected:
  ToolbarTest() {
    definitions = std::make_shared<DefinitionsDouble>();
    control->Controller().UseDefinitions(definitions);
  }
  // Raises the toolbar's click event directly with the button found by its key, so the control's
  // own handler runs without any mouse input.
  void Tool(const char* key) { control->tbMain.ButtonClick.Raise(*control->tbMain.Buttons().Item(key)); }
  // The controls of the work-site choice that the box shows and hides.
  std::vector<forms::Control*> Choice() {
    Ashgrove& f = *control;
    // cmdQuickWS is not in this list; the persistence test checks it separately.
    return {&f.lblPAType, &f.lblWS, &f.cmbPAType, &f.cmbPA, &f.lblPARequired, &f.lblWSReqd};
  }
  // The received order uid with its row changed by change.
  Variant ChangedOrder(const char* uid, const std::function<void(QorWebRow&)>& change) {
    // The row is changed in place inside the message, so the answer returned already carries the
    // change. The order's other fields stay as WorkOrderAnswer gives them.
    Variant answer = WorkOrderAnswer(uid);
    auto data = answer.AsObjectOf<QorWebMessage>()->Children(1, qorwmctData).AsObjectOf<QorWebData>();
    change(*data->Table(Variant("WorkOrder"))->Row(1));
    return answer;
  }
  std::shared_ptr<DefinitionsDouble> definitions;
};

TEST_F(ToolbarTest, RefreshReloadsOnlyAfterAMasterDataChange) {
  Start();
  // Nothing has arrived since Start, so Refresh can only report that.
  Tool("Refresh");
  EXPECT_EQ(control->lblErr.Caption(), "The master data has not changed");
  // A new job type arrives: the first Refresh lists it and shows the mode again.
  auto jobs = C().MasterData()->Table(Variant("JobType"))->Clone();
  // The row goes into a clone, so the control's own table does not know "ZZZ" until the response
  // delivers it.
  auto added = jobs->AddRow();
  added->SetField(Variant("JobType"), "ZZZ");
  added->SetField(Variant("JobTypeDesc"), "Storm damage");
  added->SetField(Variant("DisplayInAshgrove"), "1");
  Deliver(MessageOf("AGVMDUpdateResponse", "<WebData>" + jobs->XML() + "</WebData>"));
  Deliver(WorkOrderAnswer("7002"));
  // Opening the order has already set this caption. Blanking it makes sure that the text found
  // below was written by Refresh.
  control->lblStatus.SetCaption("");
  Tool("Refresh");
  EXPECT_EQ(control->lblErr.Caption(), "");
  // List counts from 0, so the last entry is at ListCount() - 1; its text is the code and the
  // description joined by " - ".
  EXPECT_EQ(control->cmbJobType.List(control->cmbJobType.ListCount() - 1), "ZZZ - Storm damage");
  EXPECT_EQ(control->lblStatus.Caption(), "Edit Work Order WO-267002");
  // The first Refresh used up the pending change, so a second one straight after it finds nothing
  // new.
  Tool("Refresh");
  EXPECT_EQ(control->lblErr.Caption(), "The master data has not changed");
}

TEST_F(ToolbarTest, NewReloadDetailsAndTheFinderButton) {
  Start();
  Deliver(WorkOrderAnswer("7002"));
  // Reload: the order as received, its comments too.
  control->txtRelatedWO.SetText("WO-1");
  bool accepted = false;
  C().Data().UpdateTransaction("WorkComment", NameValueRecord{}, cData::Delete, 1, dom::Node(), accepted);
  // Counted after one comment was deleted, so a full reload must bring back exactly one more.
  const int32_t comments = C().Data().GetTable("WorkComment")->Count();
  Tool("Reload");
  EXPECT_EQ(C().FormMode, 1);
  EXPECT_EQ(control->txtRelatedWO.Text(), "");  // 7002 has no related order
  EXPECT_EQ(C().Data().GetTable("WorkComment")->Count(), comments + 1);
  Tool("New");
  EXPECT_EQ(C().FormMode, 0);
  EXPECT_EQ(C().CurrentWorkOrderID(), "");
  // New leaves no order loaded, and these three buttons must then be disabled.
  for (forms::CommandButton* b : {&control->cmdAdd, &control->cmdEdit, &control->cmdDelete}) {
    EXPECT_FALSE(b->Enabled()) << b->Name();
  }
  Tool("Details");
  // The box is ticked before cmdQuickWS is clicked, because the button belongs to the choice that
  // the box brings up.
  control->cbPersist.SetValue(1);
  forms::UserInput::Click(control->cmdQuickWS);
  // Details opens the double in mode 0 and cmdQuickWS in mode 2, recorded in the order of the
  // clicks.
  EXPECT_EQ(definitions->modes, (std::vector<int32_t>{0, 2}));
  // A work order shown view-only opens the windows read-only.
  C().FormMode = 2;
  Tool("Details");
  // One entry for each opening: the two made in mode 0 are editable, the one made after FormMode
  // became 2 is not.
  EXPECT_EQ(definitions->viewOnly, (std::vector<bool>{false, false, true}));
}

TEST_F(ToolbarTest, TheAboutBoxSpeaksTheSessionsLanguage) {
  struct Case {
    const char *language, *description, *rights;
  };
  // The last two rows cover the fallback: an empty language and "FR", which has no texts of its
  // own, both give the English ones.
  const Case cases[] = {{"EN", "Create non-subscriber work orders", "All rights reserved."},
                        {"SP", "Crear Ordenes de Trabajo para Non-Subscriptores", "Todos los derechos reservados."},
                        {"PO", "Criar Ordens de Trabalho para Não-Assinantes", "Todos os direitos reservados."},
                        {"", "Create non-subscriber work orders", "All rights reserved."},
                        {"FR", "Create non-subscriber work orders", "All rights reserved."}};
  // The control is started once and only its language changes in the loop, so each Help has to use
  // the language set last.
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    control->SetRegionalFormatInfo(c.language);
    std::vector<std::string> shown;
    // Registered before Help is raised, because the action has to read the captions and click
    // cmdOK while the box is open.
    forms::Driver::OnForm<frmGenAbout>("frmGenAbout", [&](frmGenAbout& f) {
      shown = {f.Caption(), f.lblTitle.Caption(), f.lblDescription.Caption(), f.lblVerText.Caption(),
               f.lblVersion.Caption(), f.lblCopyright.Caption()};
      forms::UserInput::Click(f.cmdOK);
    });
    Tool("Help");
    // Stops the test before shown is indexed, in case the box did not open and the vector is still
    // empty.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "About Ashgrove");
    EXPECT_EQ(shown[1], "Ashgrove");
    EXPECT_EQ(shown[2], c.description);
    EXPECT_EQ(shown[3], "Version");
    EXPECT_NE(shown[4].find(ASHGROVE_TEST_VERSION), std::string::npos) << shown[4];
    EXPECT_NE(shown[5].find(c.rights), std::string::npos) << shown[5];
  }
}

TEST_F(ToolbarTest, ThePersistenceBoxShowsTheChoiceAndEmptiesTheAddress) {
  Start();
  Ashgrove& f = *control;
  for (forms::Control* c : Choice()) EXPECT_FALSE(c->Visible()) << c->Name();
  f.cbPersist.SetValue(1);
  for (forms::Control* c : Choice()) EXPECT_TRUE(c->Visible()) << c->Name();
  EXPECT_TRUE(f.cmdQuickWS.Visible());
  // The type's sites are loaded by a direct call before the site's text is set; the Click raised
  // afterwards is what fills in the address.
  f.cmbPAType.SetText("NODE - Fibre node");
  C().LoadComboWS("NODE - Fibre node");
  f.cmbPA.SetText("NODE-106 - Fibre node Saltmarsh 6");
  f.cmbPA.Click.Raise();  // a pick: the site's address
  EXPECT_EQ(f.txtStreetAddress.Text(), "45 Saltmarsh Way");
  EXPECT_EQ(f.cmbRA.Text(), "W1 - Westfield");
  EXPECT_EQ(f.txtInfo1.Text(), "Key box 6");
  f.cbPersist.SetValue(0);
  for (forms::Control* c : Choice()) EXPECT_FALSE(c->Visible()) << c->Name();
  for (forms::TextBox* t : {&f.txtStreetAddress, &f.txtCity, &f.txtZip, &f.txtLatitude, &f.txtInfo1}) {
    EXPECT_EQ(t->Text(), "") << t->Name();
  }
  EXPECT_EQ(f.cmbRA.Text(), "");
  // The site combo goes back to its first entry, index 0, and not to "nothing selected", which
  // would be -1.
  EXPECT_EQ(f.cmbPA.ListIndex(), 0);
  f.cbPersist.SetValue(1);
  EXPECT_EQ(f.txtStreetAddress.Text(), "");  // nothing comes back
}

TEST_F(ToolbarTest, TheFinderAndTheEditorChooseASiteOnlyForANewOrder) {
  Start();
  Ashgrove& f = *control;
  struct Case {
    const char* text;  // what the finder or the editor sends
    int32_t mode;      // the form's mode then
    const char *type, *site, *city;
  };
  // The second text has blanks around it and a description after the code, yet must find HUB-103.
  // "NOPE-1" matches no site, and the last row names a real site while an order is being edited.
  // An empty type marks the rows where nothing may be chosen.
  const Case cases[] = {{"AMP-102", 0, "AMP - Amplifier", "AMP-102 - Amplifier Millbrook 2", "Port Velden"},
                        {" HUB-103 - Hub site Quarry 3 ", 0, "HUB - Hub site", "HUB-103 - Hub site Quarry 3",
                         "Port Velden"},
                        {"NOPE-1", 0, "", "", ""},
                        {"HUB-103", 1, "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears what the previous row chose; otherwise "Port Velden" would still stand in the city
    // when "NOPE-1" expects it empty.
    Tool("New");
    if (c.mode == 1) {
      Deliver(WorkOrderAnswer("7002"));
      // The order brings a city of its own. With it emptied, a city found after the event could
      // only come from the site that should have been ignored.
      f.txtCity.SetText("");
    }
    // Read after the mode is set up, since a refused site must leave the type box with whatever it
    // held at that moment.
    const std::string typeBefore = f.cmbPAType.Text();
    definitions->WSSelected.Raise(c.text);
    if (*c.type) {
      EXPECT_EQ(f.cbPersist.Value(), 1);
      for (forms::Control* ctl : Choice()) EXPECT_TRUE(ctl->Visible()) << ctl->Name();
      EXPECT_EQ(f.cmbPAType.Text(), c.type);
      EXPECT_EQ(f.cmbPA.Text(), c.site);
    } else {
      EXPECT_EQ(f.cmbPAType.Text(), typeBefore);
    }
    EXPECT_EQ(f.txtCity.Text(), c.city);
  }
}

TEST_F(ToolbarTest, AReceivedOrderShowsItsSiteAndHidesAChoiceItCannotMake) {
  Start();
  Ashgrove& f = *control;
  struct Case {
    const char *account, *routing;
    bool choice;
    const char *type, *site, *ra;
  };
  // DROP-301 is a plant area of a known type without a work site: the site's look-up finds
  // nothing, so its text is empty and the choice is hidden all the same.
  const Case cases[] = {{"AMP-102", "N2", true, "AMP - Amplifier", "AMP-102 - Amplifier Millbrook 2", "N2 - Millbrook"},
                        {"GONE-9", "", false, "", "GONE-9", ""},
                        {"DROP-301", "", false, "DROP - Customer drop", "DROP-301 - ", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    Tool("New");
    Deliver(ChangedOrder("7002", [&c](QorWebRow& row) {
      row.SetField(Variant("AccountID"), c.account);
      row.SetField(Variant("RoutingAreaCode"), c.routing);
    }));
    for (forms::Control* ctl : Choice()) EXPECT_EQ(ctl->Visible(), c.choice) << ctl->Name();
    // Both combos are disabled for a received order, even in the AMP-102 row where the choice is
    // visible.
    EXPECT_FALSE(f.cmbPA.Enabled());
    EXPECT_FALSE(f.cmbPAType.Enabled());
    if (*c.type) {
      EXPECT_EQ(f.cmbPAType.Text(), c.type);
    }
    // An unknown area shows its bare code, "GONE-9"; a known one shows the code, " - " and the
    // site's description, which may be empty.
    EXPECT_EQ(f.cmbPA.Text(), c.site);
    EXPECT_EQ(f.cmbRA.Text(), c.ra);
    EXPECT_EQ(f.txtStreetAddress.Text(), "17 Millbrook Lane");  // the order's own address
    EXPECT_FALSE(f.txtStreetAddress.Locked());
  }
}

TEST_F(ToolbarTest, TheEditorsChangeGoesToTheHostAsPutMasterData) {
  Start();
  // The five arguments must reach the request record unchanged, in the order Buid, TableNames,
  // WebDataXML, Action, Version.
  definitions->PutMasterData.Raise("PVN", "RoutingArea", "<WebData/>", "Update", "3");
  const cParams& p = Last("PutMasterData");
  EXPECT_EQ(p.Buid, "PVN");
  EXPECT_EQ(CStr(p.TableNames), "RoutingArea");
  EXPECT_EQ(p.WebDataXML, "<WebData/>");
  EXPECT_EQ(p.Action, "Update");
  EXPECT_EQ(p.Version, "3");
}

}  // namespace
}  // namespace qor::ashgrove::test
