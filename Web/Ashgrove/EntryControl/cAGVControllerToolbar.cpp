// cAGVController: the toolbar, the work site of the form and the search's requests.
#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/frmGenAbout.h"

#ifndef ASHGROVE_VERSION
// A fallback for builds that don't define the version themselves; a value given to the compiler
// takes precedence through the #ifndef.
#define ASHGROVE_VERSION "1.0.0"
#endif

namespace qor::ashgrove {

namespace {

struct AboutTexts {
  const char* language;
  const char* description;
  const char* copyright;
};

// The About box's texts by the session's language; the first is every other language's.
constexpr AboutTexts kAbout[] = {
    {"EN", "Create non-subscriber work orders", "Copyright (c) Velden Cable Systems. All rights reserved."},
    {"PO", "Criar Ordens de Trabalho para Não-Assinantes",
     "Copyright (c) Velden Cable Systems. Todos os direitos reservados."},
    {"SP", "Crear Ordenes de Trabajo para Non-Subscriptores",
     "Copyright (c) Velden Cable Systems. Todos los derechos reservados."},
};

constexpr const char* kAboutComments = "Work orders for sites without a subscriber, entered by the dispatch desk.";

const AboutTexts& AboutFor(const std::string& language) {
  // The comparison is exact, letter case included: "sp" matches nothing here and gets the first
  // entry.
  for (const AboutTexts& t : kAbout) {
    if (language == t.language) return t;
  }
  return kAbout[0];
}

// The first row of master table Table whose Column is Value; nullptr when none.
std::shared_ptr<QorWebRow> FirstRow(QorWebData& md, const char* Table, const char* Column, const std::string& Value) {
  // A table that is missing shows up as an error, not as nullptr, so callers that must go on
  // without it catch Error as well.
  auto found = md.Table(Variant(Table))->Find(Column, Value);
  return found->Count() > 0 ? found->Row(1) : nullptr;
}

// Accepts a null row, which lets the result of FirstRow be passed straight in; a row not found
// reads as an empty text.
std::string FieldOf(const std::shared_ptr<QorWebRow>& row, const char* name) {
  return row ? row->Field(Variant(name)) : std::string();
}

}  // namespace

// Runs the toolbar button with this key. The old error message is removed first, and for an
// unknown key that is all that happens.
void cAGVController::ToolClick(const std::string& Key) {
  Ashgrove& f = owner_;
  f.lblErr.SetCaption("");
  if (Key == "SearchWO") {
    ShowWorkOrderSearch();
  } else if (Key == "Refresh") {
    // The combos are loaded again just when the master data changed. This path leaves the other
    // fields and the mode alone, so the status line is written again from the current mode.
    if (mdChanged_) {
      mdChanged_ = false;
      LoadComboBox();
      ShowModeStatus();
    } else {
      f.lblErr.SetCaption(T("MasterDataNoChange"));
    }
  } else if (Key == "New") {
    // This order is needed: the reset clears currentWO_, and Refresh then empties the plant-area
    // combos as well.
    ResetForNewWorkOrder();
    Refresh();
    // Refresh has just enabled these buttons through SetFormEditable(true), so they can't be
    // disabled any earlier than here.
    for (forms::CommandButton* b : {&f.cmdAdd, &f.cmdEdit, &f.cmdDelete}) b->SetEnabled(false);
  } else if (Key == "Reload") {
    ReloadWorkOrder();
  } else if (Key == "Details") {
    ShowDefn(f.AsOwner());
  } else if (Key == "Help") {
    ShowAbout();
  }
}

void cAGVController::ShowAbout() {
  const AboutTexts& texts = AboutFor(owner_.Context().Language());
  const auto about = std::make_shared<frmGenAbout>();
  // The version our build stamps on the plug-in: major.minor.revision.
  about->ShowAbout("Ashgrove", texts.description, kAboutComments, texts.copyright, ASHGROVE_VERSION,
                   owner_.imgAGV.Picture(),
                   gfx::Picture(), owner_.AsOwner(), T("Help"), T("Version"));
}

void cAGVController::ShowDefn(const DialogOwner& Owner) {
  // Set at each opening, since the same definitions object is used again after the mode has
  // changed. SelectWorkSite does the same and differs in the screen it asks for.
  definitions_->ViewOnly = FormMode == 2;
  definitions_->ShowScreen(0, Owner);
}

void cAGVController::SelectWorkSite() {
  definitions_->ViewOnly = FormMode == 2;
  definitions_->ShowScreen(2, owner_.AsOwner());
}

// Puts an opened order back: first the work-order row, from which the form is filled again, then
// the tables behind the tabs.
void cAGVController::ReloadWorkOrder() {
  FormMode = 1;
  std::shared_ptr<QorWebRow> base, work;
  data_.ResetWorkOrder(base, work, "WorkOrder");
  // Of the two rows handed back the second one is shown. FillWorkOrder decides the mode anew from
  // that row, so the 1 set above may become 2.
  FillWorkOrder(*work);
  forms::Tabs& tabs = owner_.tsCommon.Tabs();
  for (int i = 1; i <= tabs.Count(); ++i) {
    const dom::Node screen = GetScreen(tabs.Item(i)->Key());
    // The first tab without a configured screen ends the loop, and the tables of the tabs after it
    // are not reset.
    if (screen.IsNull()) return;
    data_.ResetTable(ScreenConfig::Value(screen, "ScreenTable"), screen);
  }
}

// Shows or hides the work-site choice to match the box. It reads the box's state instead of
// toggling, so Refresh can call it repeatedly.
void cAGVController::cbClicked() {
  Ashgrove& f = owner_;
  f.cbPersist.SetEnabled(true);
  const bool persistent = f.cbPersist.Value() == 1;
  for (forms::Control* c : std::initializer_list<forms::Control*>{&f.lblPAType, &f.lblWS, &f.cmbPAType, &f.cmbPA,
                                                                 &f.cmdQuickWS, &f.lblPARequired, &f.lblWSReqd}) {
    c->SetVisible(persistent);
  }
  // Unchecking also empties address, coordinates and routing area, so that no data of a chosen
  // site goes into an order without one.
  if (!persistent) ClearWorkSiteFields();
}

void cAGVController::WSClick() {
  std::string desc;
  const std::string code = SplitCodeDesc(owner_.cmbPA.Text(), desc);
  auto row = FirstRow(*masterData_, "WorkSite", "PlantArea", code);
  // A text that matches no work site leaves the fields as they are.
  if (row) WSSelected(*row, false);
}

// Takes over a site picked in the definitions dialog. This works just in mode 0; for an opened
// order, or a code that isn't in the master data, the choice is ignored.
void cAGVController::mDefn_WSSelected(const std::string& WorkSite) {
  std::string desc;
  const std::string code = SplitCodeDesc(WorkSite, desc);
  auto row = FirstRow(*masterData_, "WorkSite", "PlantArea", code);
  if (!row || FormMode != 0) return;
  // Checking the box runs its click handling, which shows the work-site choice.
  if (owner_.cbPersist.Value() != 1) owner_.cbPersist.SetValue(1);
  WSSelected(*row, false);
}

// Shows a site from one of two kinds of row: a "WorkSite" master row, which carries type and plant
// area itself, or a work order, which carries just a code that has to be looked up. Both ways end
// in ShowWorkSiteFields.
void cAGVController::WSSelected(QorWebRow& Row, bool FromWorkOrder) {
  Ashgrove& f = owner_;
  QorWebData& md = *masterData_;
  // A column the row lacks reads as an empty text, so both kinds of row can be asked for the same
  // names.
  auto field = [&Row](const char* name) {
    std::string value;
    TryStep([&] { value = Row.Field(Variant(name)); });
    return value;
  };
  auto typeDesc = [&md](const std::string& type) {
    std::string desc;
    TryStep([&] { desc = FieldOf(FirstRow(md, "PlantAreaType", "Code", type), "Desc"); });
    return desc;
  };
  if (!FromWorkOrder) {
    TryStep([&] { f.cmbPA.SetEnabled(true); });
    TryStep([&] { f.cmbPAType.SetEnabled(true); });
    const std::string type = field("PlantAreaType");
    TryStep([&] { f.cmbPAType.SetText(type + " - " + typeDesc(type)); });
    TryStep([&] { f.cmbPA.SetText(field("PlantArea") + " - " + field("PlantAreaDesc")); });
  } else {
    // The site of an existing order can't be changed; ResetForNewWorkOrder enables the combos
    // again.
    TryStep([&] { f.cmbPA.SetEnabled(false); });
    TryStep([&] { f.cmbPAType.SetEnabled(false); });
    // In a work order's row the plant-area code stands in AccountID.
    const std::string code = field("AccountID");
    std::shared_ptr<QorWebRow> plantArea;
    bool failed = false;
    try {
      plantArea = FirstRow(md, "PlantArea", "Code", code);
    } catch (const Error&) {
      failed = true;
    }
    // An unknown plant area is shown by its bare code and the choice is hidden. If cmbPAType is
    // empty, NewWorkOrderRequest later sends this text as a site outside the master data.
    if (failed || !plantArea) {
      TryStep([&] { f.cmbPA.SetText(code); });
      TryStep([&] { SetWorkSiteChoiceVisible(false); });
    } else {
      const std::string type = FieldOf(plantArea, "PlantAreaType");
      // A look-up that finds no row shows an empty text and counts as a failure, as a
      // missing table does: the choice is then hidden.
      auto lookUp = [&](const char* table, const char* column, const std::string& value, const char* wanted) {
        std::shared_ptr<QorWebRow> row;
        try {
          row = FirstRow(md, table, column, value);
        } catch (const Error&) {
          failed = true;
        }
        if (!row) failed = true;
        return FieldOf(row, wanted);
      };
      // The look-up reports through the captured flag while the text is being built, so a missing
      // description still gives "A - " in the box but hides the choice. The TryStep result covers
      // errors in reading or setting the text.
      if (!TryStep([&] { f.cmbPAType.SetText(type + " - " + lookUp("PlantAreaType", "Code", type, "Desc")); }))
        failed = true;
      if (!TryStep([&] { f.cmbPA.SetText(code + " - " + lookUp("WorkSite", "PlantArea", code, "PlantAreaDesc")); }))
        failed = true;
      // Visible only if both descriptions were found, which is why this comes after both look-ups.
      TryStep([&] { SetWorkSiteChoiceVisible(!failed); });
    }
  }
  TryStep([&] { ShowWorkSiteFields(Row); });
}

// Covers the combos and their labels but, unlike cbClicked, not cmdQuickWS, which SetFormEditable
// hides for an opened order.
void cAGVController::SetWorkSiteChoiceVisible(bool Visible) {
  Ashgrove& f = owner_;
  for (forms::Control* c : std::initializer_list<forms::Control*>{&f.cmbPA, &f.cmbPAType, &f.lblPAType, &f.lblWS,
                                                                 &f.lblPARequired, &f.lblWSReqd}) {
    c->SetVisible(Visible);
  }
}

void cAGVController::ShowWorkSiteFields(QorWebRow& Row) {
  Ashgrove& f = owner_;
  auto field = [&Row](const char* name) {
    std::string value;
    TryStep([&] { value = Row.Field(Variant(name)); });
    return value;
  };
  // Ties a text box to its column. Some column names differ from the request's, as "Directions"
  // here against Direction there.
  struct Shown {
    forms::TextBox& box;
    const char* column;
  };
  for (const Shown& s : {Shown{f.txtDirection, "Directions"}, Shown{f.txtStreetAddress, "StreetAddress"},
                         Shown{f.txtCity, "City"}, Shown{f.txtState, "State"}, Shown{f.txtZip, "Zip"},
                         Shown{f.txtLongitude, "Longitude"}, Shown{f.txtLatitude, "Latitude"},
                         Shown{f.txtInfo1, "WorkSiteInfo1"}, Shown{f.txtInfo2, "WorkSiteInfo2"},
                         Shown{f.txtInfo3, "WorkSiteInfo3"}, Shown{f.txtInfo4, "WorkSiteInfo4"}}) {
    // A missing column empties its box, so nothing of the site shown before remains among the new
    // values.
    TryStep([&] { s.box.SetText(field(s.column)); });
  }
  const std::string routing = field("RoutingAreaCode");
  // Without a code the combo is emptied; otherwise it would show a lone " - ".
  TryStep([&] { f.cmbRA.SetText(routing.empty() ? std::string() : routing + " - " + field("RoutingAreaCodeDesc")); });
}

void cAGVController::mDefn_PutMasterData(const std::string& Buid, const std::string& TableNames,
                                         const std::string& WebDataXML, const std::string& Action,
                                         const std::string& Version) {
  cParams params;
  params.Buid = Buid;
  params.TableNames = Variant(TableNames);
  params.WebDataXML = WebDataXML;
  params.Action = Action;
  params.Version = Version;
  params.RequestName = "PutMasterData";
  PostRequest.Raise(params);
}

// Starts a search with what the form holds at the moment as filters.
void cAGVController::ShowWorkOrderSearch() {
  Ashgrove& f = owner_;
  auto params = std::make_shared<cParams>();
  const Variant due = f.dpDueDate.Value();
  if (!due.IsNull()) {
    params->StartDueDate = Format(due, "yyyy-mm-dd");
    // The due date serves as start and end, so the search covers that one day. With an empty
    // picker both stay unset and the date doesn't filter.
    params->EndDueDate = params->StartDueDate;
  }
  params->FilterJobType = CodeFilterFromText(f.cmbJobType.Text());
  params->FilterJobClass = CodeFilterFromText(f.cmbJobClass.Text());
  params->FilterWorkSite = CodeFilterFromText(f.cmbPA.Text());
  params->RequestName = "WorkOrderList";
  PostRequest.Raise(*params);
  // The navigator shares the request just sent, so a later list request can build on the same
  // filters.
  navigate_.SetLatestParams(params);
}

void cAGVController::mNavigate_GetWorkOrderList(cParams& Params) {
  Params.RequestName = "WorkOrderList";
  PostRequest.Raise(Params);
  // Params belongs to the caller, so the navigator is given a copy of its own.
  navigate_.SetLatestParams(std::make_shared<cParams>(Params));
}

void cAGVController::mNavigate_EditWorkOrder(cParams& Params) {
  Params.RequestName = "WorkOrder";
  PostRequest.Raise(Params);
  // The params stay with the caller after the request, so a result left in them is dropped here
  // and isn't carried along into its next request.
  Params.ResultXML.clear();
}

}  // namespace qor::ashgrove
