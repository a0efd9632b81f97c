/*
 * Drives the entry control from the host's answers. Initialize asks for master data;
 * ReceiveMessage stores each answer first and then sets a flag or raises an event on ready_, whose
 * handlers start the controller or fill in the work order. A start hands the shared master data to
 * the search, the dialogs and the definitions before the form is filled. Later table updates
 * change that same master data object in place, and errors raised while an answer is taken end in
 * ReceiveMessage's handler.
 */
#include "Web/Ashgrove/EntryControl/cAGVController.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "Web/ControlKit/PickerFormat.h"
#include "Web/ControlKit/CComboSearch.h"

namespace qor::ashgrove {

namespace {

constexpr const char* kAnswerLocation = "cAGVController.ReceiveMessage";

std::shared_ptr<QorWebData> DataChild(QorWebMessage& message) {
  return message.Children(1, qorwmctData).AsObjectOf<QorWebData>();
}

}  // namespace

cAGVController::cAGVController(Ashgrove& Owner, std::string ProgramFolder)
    : owner_(Owner), masterData_(std::make_shared<QorWebData>()), config_(std::move(ProgramFolder)) {
  // StartController reports its own errors instead of passing them on, so ResetInitialLoad follows
  // a failed start as well.
  ready_.ReadyEvent.Connect([this] {
    StartController();
    ResetInitialLoad.Raise(false);
  });
  ready_.WOReady.Connect([this] { InitializeWO(); });
  // The default object goes through UseDefinitions too, so its events are connected just as those
  // of a replacement are.
  UseDefinitions(std::make_shared<cDefinitions>());
  navigate_.EditWorkOrder.Connect([this](cParams& p) { mNavigate_EditWorkOrder(p); });
  navigate_.GetWorkOrderList.Connect([this](cParams& p) { mNavigate_GetWorkOrderList(p); });
}

void cAGVController::UseDefinitions(std::shared_ptr<cDefinitions> Definitions) {
  definitions_ = std::move(Definitions);
  // Assigning the two connections replaces those made to the previous definitions object.
  defnWS_ = definitions_->WSSelected.Connect([this](const std::string& ws) { mDefn_WSSelected(ws); });
  defnPut_ = definitions_->PutMasterData.Connect([this](const std::string& buid, const std::string& tables,
                                                        const std::string& xml, const std::string& action,
                                                        const std::string& version) {
    mDefn_PutMasterData(buid, tables, xml, action, version);
  });
}

// Each step runs in its own TryStep, so a failure in one neither skips the remaining ones nor
// leaves the destructor as an exception.
cAGVController::~cAGVController() {
  TryStep([&] { definitions_->UnloadScreen(); });
  TryStep([&] { dialogHelper_->Terminate(); });
  TryStep([&] { data_.Terminate(); });
  TryStep([&] { navigate_.Terminate(); });
}

// Without a translator the key itself becomes the visible text.
std::string cAGVController::T(const std::string& key) const { return Translator ? Translator->Translate(key) : key; }

void cAGVController::Post(const std::string& RequestName) {
  cParams params;
  params.RequestName = RequestName;
  PostRequest.Raise(params);
}

void cAGVController::Initialize() {
  Post("MasterData");
  StateChanged.Raise(1, "");
}

// The host passes either a message object or plain text. Text tagged "WOId" is the id of a
// submitted work order; other text is taken as the screen configuration. Messages are told apart
// by name, and an unknown name is ignored.
void cAGVController::ReceiveMessage(Variant& data, int32_t, const std::string& Tag) {
  std::shared_ptr<QorWebMessage> message;
  if (data.IsObject()) message = data.AsObjectOf<QorWebMessage>();
  try {
    if (!message) {
      if (Tag == "WOId") {
        ShowSubmitted(CStr(data));
        return;
      }
      bool ok = false;
      config_.Initialize(CStr(data), ok);
      // Reached only when Initialize raised nothing. If the master data is already there, this
      // call raises the start event.
      ready_.SetScreenConfig(true);
      return;
    }
    const std::string name = message->Name();
    if (name == "AGVEmptyWOResponse") {
      emptyWorkOrder_ = DataChild(*message);
      data_.Initialize(emptyWorkOrder_->XML(), masterData_);
      SelectFirstTab();
    } else if (name == "AGVWOListResponse") {
      // The result is handed over before the event, so listeners to WOListReady find the new list.
      navigate_.SetWOListResult(message->Children(1, qorwmctTable).AsObjectOf<QorWebTable>());
      ready_.ReadyWOList();
    } else if (name == "AGVWOResponse") {
      workOrderData_ = DataChild(*message);
      ready_.ReadyWO();
    } else if (name == "AGVMDResponse") {
      masterData_ = DataChild(*message);
      // The new master data must be in place here and in the context before the flag is set,
      // because setting it can start the controller, which reads both.
      owner_.Context().SetMasterData(masterData_);
      ready_.SetMasterData(true);
      GetRegionalFormats();
    } else if (name == "AGVMDUpdateResponse") {
      UpdateMasterData(*message);
    }
  } catch (const Error& e) {
    // Plain text carries no number or description of its own, so the error itself is shown.
    if (!message) {
      ShowErrorDialog(e.Number(), e.Description(), kAnswerLocation, Translator, owner_.AsOwner());
      return;
    }
    // The answer's own number and description.
    const auto values = message->Values();
    // A refused change (or one whose answer cannot be taken) goes to the status line of the
    // window that sent it.
    if (message->Name() == "AGVMDUpdateResponse" && definitions_->ActiveDefinitionScreen != 0) {
      const std::string refusal = values->Value("Description");
      definitions_->ShowAnswerError(refusal.empty() ? e.Description() : refusal);
      return;
    }
    // An answer without a number that converts (none, empty or text) still shows the host's
    // description, under the number of what failed here; returning the conversion's "Type
    // mismatch" to the host instead would hide why the answer could not be taken.
    const std::string description = values->Value("Description");
    int32_t number = e.Number();
    // The assignment happens only after CLng returns, so a failed conversion leaves the number set
    // above.
    TryStep([&] { number = CLng(Variant(values->Value("Number"))); });
    ShowErrorDialog(number, description.empty() ? e.Description() : description, kAnswerLocation, Translator,
                    owner_.AsOwner());
  }
}

// Swaps one table inside the held master data instead of replacing the object, then tells the host
// and the definitions editor which table changed.
void cAGVController::UpdateMasterData(QorWebMessage& message) {
  const auto received = DataChild(message)->Table(Variant(1));
  const std::string name = received->Name();
  // The received table takes the old one's place in one step: the copy is made first, and
  // the old table goes back when the new one cannot be put in. A table not held fails here.
  const auto copy = received->Clone();
  const auto old = masterData_->Table(Variant(name))->Clone();
  masterData_->RemoveTable(Variant(name));
  try {
    masterData_->InsertTable(copy);
  } catch (const Error&) {
    masterData_->InsertTable(old);
    // The old table is back by now; the error goes on to ReceiveMessage, which reports it in the
    // definitions window or in a dialog.
    throw;
  }
  if (name == "JobClass" || name == "JobType" || name == "WorkSite" || name == "PlantAreaType") {
    StateChanged.Raise(5, name);
    mdChanged_ = true;
  }
  if (name == "WorkSite" || name == "PlantArea" || name == "PlantAreaType") {
    definitions_->MasterDataChanged(name);
    // The list numbers are 0 for WorkSite, 1 for PlantArea and 2 for PlantAreaType; RoutingArea
    // below gets the notice without a list reload.
    definitions_->LoadList(name == "WorkSite" ? 0 : name == "PlantArea" ? 1 : 2, 0);
  } else if (name == "RoutingArea") {
    definitions_->MasterDataChanged(name);
  }
  // Read again after every update, since the table just replaced may be RegionalFormats itself.
  GetRegionalFormats();
}

// Runs again whenever ReadyEvent is raised. A new master data answer replaces the masterData_
// pointer, so the objects given the earlier one have to be initialized again.
void cAGVController::StartController() {
  std::string progress;
  try {
    navigate_.Initialize(masterData_, ready_, Translator, owner_.AsOwner(), owner_.Context());
    // Names the last step completed, not the one that failed: an error in LoadComboBox is reported
    // with "After Definition Initialize", and one in Navigate's own start with an empty text.
    progress = "After Navigate Initialize";
    dialogHelper_->Initialize(data_, masterData_, Translator);
    progress = "After DialogHelper Initialize";
    definitions_->Initialize(masterData_, Translator, owner_.AsOwner());
    progress = "After Definition Initialize";
    LoadComboBox();
    progress = "After LoadComboBox";
    Refresh();
    ResetForNewWorkOrder();
    progress = "After Refresh";
    frame_.Initialize(data_, owner_.Detail(), Translator, config_.Screens());
    progress = "After Frame Initialize";
    // The toolbar is enabled only once all the steps above have succeeded; a failed start never
    // gets here.
    owner_.tbMain.SetEnabled(true);
    TranslateFormCaptions();
    owner_.lblStatus.SetCaption(T("NewWorkOrder"));
  } catch (const Error& e) {
    ShowError(e.Number(), e.Description() + " - " + progress, "cAGVController.StartController()-> " + e.Source(),
              Translator, owner_.AsOwner());
  }
}

void cAGVController::GetRegionalFormats() {
  kit::ControlContext& context = owner_.Context();
  kit::RegionalFormats formats = context.Regional();
  // Cleared because an empty DateFormat tells the loop below that no row has been taken yet.
  formats.DateFormat.clear();
  if (masterData_->Exists("RegionalFormats")) {
    auto table = masterData_->Table(Variant("RegionalFormats"));
    for (int32_t i = 1; i <= table->Count(); ++i) {
      auto row = table->Row(i);
      const std::string lang = row->Field(Variant("Languagecode"));
      // "EN" is the fallback and the context's language wins in either order. For "FR", rows EN
      // then FR take EN and overwrite it with FR; rows FR then EN take FR and skip EN, because
      // DateFormat is already filled.
      if ((lang == "EN" && formats.DateFormat.empty()) || lang == context.Language()) {
        formats.DateFormat = row->Field(Variant("DateFormat"));
        formats.TimeFormat = row->Field(Variant("TimeFormat"));
      }
    }
  }
  formats.DateTimeFormat = formats.DateFormat + " " + formats.TimeFormat;
  // Formats is a working copy, so the context has the new patterns only after this call.
  context.SetRegional(formats);
  for (forms::DateTimePicker* p : {&owner_.dpWhenChecked, &owner_.dpWhenReported, &owner_.dpDueDate}) {
    p->SetDateFormat(2);
    p->SetCustomFormat(kit::PickerFormat(formats.DateTimeFormat));
  }
  owner_.dpScheduleDate.SetDateFormat(2);
  // The schedule date is shown without a time, unlike the three pickers above.
  owner_.dpScheduleDate.SetCustomFormat(kit::PickerFormat(formats.DateFormat));
}

}  // namespace qor::ashgrove
