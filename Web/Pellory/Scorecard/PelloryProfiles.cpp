// Pellory: the profiles. The host keeps them on its server; the control asks with six
// request events and takes each answer later through ReceiveProfileResponse: web profiles
// for GetProfiles, a "ProfileIDs" list (read as text) for the name requests. Any answer
// holding a table "Error" is not used. The profile menu and the profiles dialog's
// decisions end here too.
#include <algorithm>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/ErrorReport.h"
#include "Web/Pellory/Scorecard/frmNewProfile.h"
#include "Web/Pellory/Scorecard/frmProfiles.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

// Runs the profiles as a conversation with the host: a request goes out through RaiseRequest, and
// its answer comes back to ReceiveProfileResponse, which picks the action by function name. At
// start-up the answer to GetProfileList leads to GetProfile, and the first GetProfiles answer
// makes a profile current and sets mProfilesReady; later ones replace the current profile.
// mRequestedProfile and mSaveAsName tie an answer to its request, and mLocalProfile holds back
// automatic sends of a profile made here after a failure.
constexpr const char* kSelectColumns = "BUList,SummaryOption,DisplayByWorkOrders";
constexpr const char* kNodesColumns = "ID,List";
// The position in this array is the grid's index, and its row in "CollapsedNodes" is that index
// plus one. RestoreNodes looks the rows up by these texts, so renaming one loses the stored
// outline state.
constexpr const char* kNodeIDs[] = {"JobTypes", "BUWorkOrders", "BUPoints"};

// The table "Error" an answer carries, or none; a text that does not load has none.
std::shared_ptr<QorWebTable> ErrorTable(const std::string& xml) {
  // The formats are tried from the outermost inwards, and among several profiles just the first is
  // searched. An Error raised by a load or a lookup ends as nullptr with Err cleared, so an
  // unreadable answer counts as carrying no error and the callers go on to read the text
  // themselves.
  try {
    if (xml.find("<WebProfiles>") != std::string::npos) {
      QorWebProfiles profiles;
      profiles.LoadXMLString(xml);
      return profiles.Profile(Variant(int32_t{1}))->WebData()->Table(Variant(std::string("Error")));
    }
    if (xml.find("<WebProfile>") != std::string::npos) {
      QorWebProfile profile;
      profile.LoadXMLString(xml);
      return profile.WebData()->Table(Variant(std::string("Error")));
    }
    if (xml.find("<WebData>") != std::string::npos) {
      QorWebData data;
      data.LoadXMLString(xml);
      return data.Table(Variant(std::string("Error")));
    }
    // What remains is tried as a bare table, which counts when its own name is "Error".
    auto table = std::make_shared<QorWebTable>();
    table->LoadXMLString(xml);
    if (table->Name() == "Error") return table;
  } catch (const Error&) {
    Err().Clear();
  }
  return nullptr;
}

// The leading number of a text (0 when there is none).
int32_t LeadingNumber(const std::string& text) { return static_cast<int32_t>(Val(text)); }

// Both tables of a profile, made when missing (each change noted in changed).
std::shared_ptr<QorWebTable> EnsureTable(QorWebData& data, const char* name, const char* columns, int rows,
                                         bool& changed) {
  // The flag is set but never cleared here, so several calls can share one. A table that already
  // has rows keeps them, even if their number differs from rows; UpdateCurrentProfile puts the
  // number right when it saves.
  std::shared_ptr<QorWebTable> table;
  if (data.Exists(name)) {
    table = data.Table(Variant(std::string(name)));
  } else {
    table = data.AddTable(name, columns);
    changed = true;
  }
  // Also switched on for tables that came from the host, so that a column they lack can be written
  // later; this alone does not count as a change.
  table->SetAutoCreate(true);
  if (table->Count() == 0) {
    for (int i = 0; i < rows; ++i) table->AddRow();
    changed = true;
  }
  return table;
}

}  // namespace

// The hourglass stays until ReceiveProfileResponse sets the default pointer again. Pointer and
// request state have to be set before the event is raised, since a host may answer while Raise is
// still running.
void Pellory::RaiseRequest(HostEvents::Request Event, PLYParams& Params, bool Hourglass) {
  if (Hourglass) SetMousePointer(forms::vbHourglass);
  events_.Raise(Event, Params);
}

// Returns true whenever the answer holds an "Error" table, even one with no row or with number 0,
// for which no dialog is shown. The callers then leave the answer unused.
bool Pellory::CheckError(const std::string& ResultXML, const std::string& Location) {
  std::shared_ptr<QorWebTable> table = ErrorTable(ResultXML);
  if (table) {
    std::shared_ptr<QorWebRow> row;
    try {
      row = table->Row(1);
    } catch (const Error&) {
      Err().Clear();
    }
    if (row) {
      const int32_t number = LeadingNumber(row->Field("ErrorNumber"));
      if (number != 0)
        ShowErrorDialog(number, row->Field("ErrorDescription"), Location, mTranslator.get(), &fraPLY);
    }
  }
  // Waiting events are handled here, with or without an error, so other handlers may have run and
  // changed members by the time a caller goes on.
  EventLoop::Current().DoEvents();
  return table != nullptr;
}

// Trims the caller's text in place. No value means that the text is not a list or names no
// profile, and the callers then leave mProfileNames as it is.
std::optional<std::vector<std::string>> Pellory::ProfileIDs(std::string& ResultXML) {
  ResultXML = Trim(ResultXML);
  if (ResultXML.empty()) return std::nullopt;
  // The opening list tag is looked for without its closing bracket, so that it may carry
  // attributes.
  for (const char* tag : {"</ProfileIDs>", "<ProfileIDs", "</ProfileID>", "<ProfileID>"})
    if (ResultXML.find(tag) == std::string::npos) return std::nullopt;
  std::vector<std::string> names;
  // Splitting at the closing tag leaves the list's own end as the last piece, which is dropped. A
  // list of A and B gives three pieces; the first two yield the names, each being what follows the
  // opening tag.
  std::vector<std::string> pieces = Split(ResultXML, "</ProfileID>");
  pieces.pop_back();
  for (const std::string& raw : pieces) {
    const std::string piece = Trim(raw);
    const size_t open = piece.find("<ProfileID>");
    if (open == std::string::npos) continue;
    names.push_back(Trim(piece.substr(open + std::string("<ProfileID>").size())));
  }
  return names;
}

void Pellory::ReceiveProfileResponse(std::string& ResultXML, std::string& FunctionName) {
  SetMousePointer(forms::vbDefault);
  // The parameter is a reference to the caller's string; the copy keeps the later comparisons on
  // one value even if that string changes while CheckError handles events.
  const std::string function = FunctionName;
  try {
    if (function == "GetProfileList") {
      if (!CheckError(ResultXML, function)) {
        if (auto names = ProfileIDs(ResultXML)) {
          // The old names go just when a readable list has come. Text comparison makes "Default"
          // and "default" one name.
          mProfileNames = KeyedList(vbTextCompare);
          for (const std::string& name : *names)
            if (!mProfileNames.Exists(name)) mProfileNames.Add(name, name);
        }
      }
      // Called even when the list failed, so that the start-up still goes on to fetch a profile.
      if (!mProfilesReady) GetProfile();
    } else if (function == "GetProfiles") {
      if (!mProfilesReady) {
        FirstProfilesAnswer(ResultXML);
      } else {
        LaterProfilesAnswer(ResultXML);
      }
    } else if (function == "PutProfiles") {
      // After a save the view is run again, but not for a send made while the start-up is still
      // under way.
      if (!CheckError(ResultXML, function) && mProfilesReady) cmdView_Click();
    } else if (function == "AddProfiles" || function == "RemoveProfiles" || function == "SaveProfileAs") {
      if (CheckError(ResultXML, function)) return;
      auto names = ProfileIDs(ResultXML);
      if (!names) return;
      // The list of names changes on the host's answer and not when the request is made. The
      // Exists tests keep a repeated name from being added twice, or an unknown one from being
      // removed.
      for (const std::string& name : *names) {
        if (function == "AddProfiles") {
          if (!mProfileNames.Exists(name)) mProfileNames.Add(name, name);
        } else if (function == "RemoveProfiles") {
          if (mProfileNames.Exists(name)) mProfileNames.Remove(name);
        } else if (name == mSaveAsName) {
          if (!mProfileNames.Exists(name)) mProfileNames.Add(name, name);
          std::string requested = mSaveAsName;
          ChooseNewProfile(requested);
        }
      }
    }
  } catch (const Error& e) {
    Report(e, "Pellory.ReceiveProfileResponse");
  }
}

// Tells a failed answer from an empty one. After an empty one the "Default" made here is sent to
// the host by InitProfileSettings; after a failure mLocalProfile is true and it stays here.
void Pellory::FirstProfilesAnswer(const std::string& ResultXML) {
  mProfiles = std::make_shared<QorWebProfiles>();
  bool failed = CheckError(ResultXML, "GetProfiles");
  if (!failed && !Trim(ResultXML).empty()) {
    try {
      mProfiles->LoadXMLString(ResultXML);
    } catch (const Error& e) {
      // The start-up goes on with a local profile; the failure is shown.
      Report(e, "Pellory.ReceiveProfileResponse");
      // Throws away whatever a broken load may have left, so that the count below is 0 and
      // "Default" is made.
      mProfiles = std::make_shared<QorWebProfiles>();
      failed = true;
    }
  }
  if (mProfiles->Count() == 0) {
    mProfiles->AddProfile("Default");
    mProfileNames = KeyedList(vbTextCompare);
    mProfileNames.Add("Default", "Default");
  }
  // A profile made here after a failed answer must not overwrite what the server keeps.
  mLocalProfile = failed;
  MakeCurrent();
  InitProfileSettings();
  SendClientReady();
  // Set last: until then a GetProfiles answer is treated as the first one, and a PutProfiles
  // answer does not run the view.
  mProfilesReady = true;
}

// The text is loaded into a separate object first. If it does not parse, the exception goes to
// ReceiveProfileResponse before mProfiles is touched; if it lacks the profile last requested, it
// is dropped and the current profile stays.
void Pellory::LaterProfilesAnswer(const std::string& ResultXML) {
  if (CheckError(ResultXML, "GetProfiles") || ResultXML.empty()) return;
  QorWebProfiles answer;
  answer.LoadXMLString(ResultXML);
  if (!answer.Exists(mRequestedProfile)) return;
  mProfiles->LoadXMLString(ResultXML);
  mLocalProfile = false;
  MakeCurrent();
  InitProfileSettings();
  // Cleared before the fill, so that FillSingleBU runs with the new profile marked as not yet
  // applied.
  mProfileApplied = false;
  if (mPLY) mPLY->FillSingleBU();
}

// Takes the first profile, so mProfiles must hold one. It has to run again after each load, or
// mCurrentProfile would go on pointing at the earlier profile.
void Pellory::MakeCurrent() {
  mCurrentProfile = mProfiles->Profile(Variant(int32_t{1}));
  lblCurrentProfile.SetCaption(mCurrentProfile->ProfileID());
  lblProfile.SetVisible(true);
  lblCurrentProfile.SetVisible(true);
}

void Pellory::InitProfileSettings() {
  try {
    // The shared pointer keeps the data alive for as long as the reference below is used.
    std::shared_ptr<QorWebData> held = mCurrentProfile->WebData();
    QorWebData& data = *held;
    bool changed = false;
    EnsureTable(data, "PLYSelect", kSelectColumns, 1, changed);
    EnsureTable(data, "CollapsedNodes", kNodesColumns, 3, changed);
    // Tables just added are sent to the host as they are, without reading the view; a local
    // profile is not sent.
    if (changed && !mLocalProfile) UpdateCurrentProfile(true);
  } catch (const Error& e) {
    Report(e, "Pellory.InitProfileSettings");
  }
}

// Stores the view's present choices in row 1, which must exist. Unit keys are joined, as in
// "12|40", and LoadProfileSettings splits them again; without mPLY or a unit list the text is
// empty, and loading it leaves the selection alone.
void Pellory::WriteSelection(QorWebTable& Select) {
  // A profile stored before a column was known gets it now.
  Select.SetAutoCreate(true);
  std::shared_ptr<QorWebRow> row = Select.Row(1);
  std::vector<std::string> ids;
  if (mPLY)
    if (std::shared_ptr<KeyedList> chosen = mPLY->GetBUList()) ids = chosen->Keys();
  row->SetField("BUList", Join(ids, "|"));
  row->SetField("SummaryOption", optBU(0).Value() ? "True" : "False");
  row->SetField("DisplayByWorkOrders", optDisplay(0).Value() ? "True" : "False");
}

// With SendOnly the profiles go out as they stand; otherwise the selection and the three grids'
// collapsed nodes are written first. Both tables must exist by then, which is why
// mnuSaveProfile_Click calls InitProfileSettings beforehand.
void Pellory::UpdateCurrentProfile(bool SendOnly) {
  try {
    if (!SendOnly) {
      std::shared_ptr<QorWebData> held = mCurrentProfile->WebData();
      QorWebData& data = *held;
      WriteSelection(*data.Table(Variant(std::string("PLYSelect"))));
      std::shared_ptr<QorWebTable> nodes = data.Table(Variant(std::string("CollapsedNodes")));
      nodes->SetAutoCreate(true);
      // RestoreNodes ignores a table that does not have exactly three rows, so any other number is
      // rebuilt.
      if (nodes->Count() != 3) {
        while (nodes->Count() > 0) nodes->RemoveRow(1);
        for (int i = 0; i < 3; ++i) nodes->AddRow();
      }
      for (int i = 0; i < 3; ++i) SaveNodesToProfile(*nodes, kNodeIDs[i], i);
    }
    PLYParams params;
    params.ProfilesXML = mProfiles->XML();
    // Once the profile is sent, later automatic sends are allowed again; this comes before the
    // raise because the answer may arrive within it.
    mLocalProfile = false;
    RaiseRequest("PutProfiles", params, !SendOnly);
  } catch (const Error& e) {
    Report(e, "Pellory.UpdateCurrentProfile");
  }
}

// Builds the new profile in a collection of its own, so the request carries just that one and the
// current profile stays untouched until the host has answered.
void Pellory::SaveProfileAs(const std::string& NewName) {
  try {
    QorWebProfiles profiles;
    std::shared_ptr<QorWebProfile> profile = profiles.AddProfile(NewName);
    std::shared_ptr<QorWebData> held = profile->WebData();
    QorWebData& data = *held;
    std::shared_ptr<QorWebTable> select = data.AddTable("PLYSelect", kSelectColumns);
    select->SetAutoCreate(true);
    select->AddRow();
    WriteSelection(*select);
    std::shared_ptr<QorWebTable> nodes = data.AddTable("CollapsedNodes", kNodesColumns);
    nodes->SetAutoCreate(true);
    for (int i = 0; i < 3; ++i) nodes->AddRow();
    for (int i = 0; i < 3; ++i) SaveNodesToProfile(*nodes, kNodeIDs[i], i);
    PLYParams params;
    params.ProfilesXML = profiles.XML();
    mSaveAsName = NewName;
    RaiseRequest("SaveProfileAs", params);
  } catch (const Error& e) {
    Report(e, "Pellory.SaveProfileAs");
  }
}

// A name requests that profile at once; an empty one opens the profiles dialog. The current
// profile does not change here, but when the answer comes.
void Pellory::ChooseNewProfile(std::string& Name) {
  try {
    if (!Name.empty()) {
      PLYParams params;
      params.ProfileName = Name;
      mRequestedProfile = Name;
      RaiseRequest("GetProfiles", params);
      return;
    }
    // The dialog gets its own copy, since answers to its add and remove requests change
    // mProfileNames.
    KeyedList names(vbTextCompare);
    for (const auto& [key, item] : mProfileNames)
      if (!names.Exists(key)) names.Add(key, item);
    frmProfiles dialog;
    // Connected before GetProfile is called, so that decisions raised during that call reach the
    // handlers.
    dialog.AddProfile.Connect([this](const std::string& n) { frmProf_AddProfile(n); });
    dialog.RemoveProfile.Connect([this](const std::string& n) { frmProf_RemoveProfile(n); });
    dialog.ChooseProfile.Connect([this](const std::string& n) { frmProf_ChooseProfile(n); });
    dialog.GetProfile(names, mCurrentProfile ? mCurrentProfile->ProfileID() : std::string(), mTranslator.get(),
                      &fraPLY);
  } catch (const Error& e) {
    Report(e, "Pellory.ChooseNewProfile");
  }
}

void Pellory::frmProf_ChooseProfile(const std::string& Name) {
  std::string name = Name;
  ChooseNewProfile(name);
}

void Pellory::frmProf_AddProfile(const std::string& Name) {
  PLYParams params;
  params.ProfileName = Name;
  RaiseRequest("AddProfiles", params);
}

void Pellory::frmProf_RemoveProfile(const std::string& Name) {
  PLYParams params;
  params.ProfileName = Name;
  RaiseRequest("RemoveProfiles", params);
}

// --- the profile menu ---

std::vector<std::string> Pellory::SortProfiles() const {
  // Inserts each name before the first one that is not less, ignoring case: Default, beta, Alpha
  // come out as Alpha, beta, Default.
  std::vector<std::string> sorted;
  for (const auto& entry : mProfileNames) {
    const std::string& key = entry.first;
    auto at = std::find_if(sorted.begin(), sorted.end(),
                           [&](const std::string& s) { return StrComp(s, key, vbTextCompare) >= 0; });
    sorted.insert(at, key);
  }
  return sorted;
}

void Pellory::ConfigureProfileMenu() {
  // The lowest element stays loaded and is reused for the first name; the added ones go from the
  // top down, which frees their indexes for Load below.
  for (int i = mnuProfile.UBound(); i > mnuProfile.LBound(); --i) mnuProfile.Unload(i);
  const std::vector<std::string> names = SortProfiles();
  const std::string current = mCurrentProfile ? mCurrentProfile->ProfileID() : std::string();
  for (size_t n = 0; n < names.size(); ++n) {
    const int index = static_cast<int>(n);
    forms::Menu& item = index == 0 ? mnuProfile(0) : mnuProfile.Load(index);
    item.SetCaption(names[n]);
    item.SetVisible(true);
    item.SetChecked(names[n] == current);
  }
}

// The caption is the profile's name, so it must be shown unaltered. The check mark moves at once,
// before the host answers, and choosing the current profile again still requests it.
void Pellory::mnuProfile_Click(int Index) {
  std::string caption = mnuProfile(Index).Caption();
  if (!mCurrentProfile || caption != mCurrentProfile->ProfileID()) {
    for (forms::Menu* item : mnuProfile.Elements()) item->SetChecked(false);
    mnuProfile(Index).SetChecked(true);
  }
  ChooseNewProfile(caption);
}

void Pellory::mnuSaveProfile_Click() {
  InitProfileSettings();
  UpdateCurrentProfile(false);
}

void Pellory::mnuSaveProfileAs_Click() {
  std::string name;
  if (!frmNewProfile::GetNewProfile(name, mTranslator.get(), "SaveCurrentProfileAs", "EnterProfileNameSaveAs", nullptr,
                                    &fraPLY))
    return;
  // A new name is saved at once. A known one needs a yes, with No as the default button; then the
  // current profile is saved in place, and another one is replaced through SaveProfileAs.
  if (!mProfileNames.Exists(name)) return SaveProfileAs(name);
  const int answer = forms::MsgBox(Phrase("ProfileOverwrite"), forms::vbYesNo | forms::vbDefaultButton2,
                                   Phrase("Profile") + " : " + name);
  if (answer != forms::vbYes) return;
  if (!mCurrentProfile || name != mCurrentProfile->ProfileID()) return SaveProfileAs(name);
  mnuSaveProfile_Click();
}

void Pellory::mnuManage_Click() {
  // The empty name is what makes ChooseNewProfile open the dialog.
  std::string none;
  ChooseNewProfile(none);
}

}  // namespace qor::pellory
