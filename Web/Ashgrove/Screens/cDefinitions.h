#pragma once
// cDefinitions: the controller of the work-site master-data editor. It owns the definitions
// window and the work-site selection window, answers their events, keeps their lists, tree
// and combo boxes in step with the master tables "WorkSite", "PlantArea", "PlantAreaType"
// and "RoutingArea", fills a window's fields from a row, checks a window's input and turns
// an accepted change into a change request (PutMasterData). It never changes the master
// data itself: the host's answer replaces the changed table, and the controller then calls
// MasterDataChanged and LoadList.
//
// Kinds (a window's page and control-array index): 0 "WorkSite", 1 "PlantArea",
// 2 "PlantAreaType". ActiveDefinitionScreen says which list is on screen: 0 none, 1, 2, 4 the
// definitions window on its work-site, plant-area or type page, 3 the selection window.
// In view-only mode both windows open read-only and no change request is raised. Tests of
// the entry control alone put a double in its place (ShowScreen is virtual).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"

namespace qor {
class QorTranslator;
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::forms {
class ComboBox;
}  // namespace qor::forms

namespace qor::kit {
class CComboSearch;
}  // namespace qor::kit

namespace qor::ashgrove {

class IDefinitionWindow;
class cPlantAreaTree;
class frmDefinitions;
class frmSelectWS;

class cDefinitions {
 public:
  static constexpr gfx::Color kRed = gfx::RGB(255, 0, 0);
  static constexpr gfx::Color kBlue = gfx::RGB(0, 0, 255);

  cDefinitions();
  virtual ~cDefinitions();
  cDefinitions(const cDefinitions&) = delete;
  cDefinitions& operator=(const cDefinitions&) = delete;

  // Texts the windows show, translated by Initialize.
  std::string xlatAdd = "Add", xlatEdit = "Edit", xlatRecSaved = "msg-RecordSubmitted",
              xlatRecDeleted = "msg-RecordDeleted", xlatConfirmAdd = "ConfirmAdd",
              xlatConfirmUpdate = "ConfirmUpdate", xlatConfirmDelete = "ConfirmDelete",
              xlatConfirmChanges = "ConfirmChanges", xlatNoChange = "NoChange", xlatNew = "New",
              xlatClose = "Close", xlatDelete = "Delete";

  // Which list is on screen (see above); the windows set it.
  int32_t ActiveDefinitionScreen = 0;
  // Set when a master table changed since the list or combo box was last filled.
  bool WorkSiteStale = false, RoutingAreaStale = false, PlantAreaTypeStale = false, PlantAreaStale = false;
  // The entry form's view-only mode: the windows open read-only, nothing is sent.
  bool ViewOnly = false;

  // Unloads the definitions window (the selection window is left alone).
  void UnloadScreen();
  // "WorkSite", "PlantArea" (also the work sites), "RoutingArea", "PlantAreaType" mark
  // their lists stale; another name does nothing.
  void MasterDataChanged(const std::string& TableName);
  // The tables the entry control said changed and has not asked to load since.
  bool MarkedForReload(const std::string& TableName) const { return marked_.count(TableName) > 0; }
  // Keeps the master data, the translator and the owner (disabled while a window is open),
  // binds type-ahead to the definitions window's four combo boxes and translates the texts.
  void Initialize(std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator,
                  DialogOwner Owner);
  bool Initialized() const { return translator_ != nullptr || md_ != nullptr; }
  // Marks every list stale, then shows the selection window (SelScreen 2) or the
  // definitions window modally; returns when it has closed.
  virtual void ShowScreen(int32_t SelScreen, const DialogOwner& Owner);
  // Fills the list (or tree) of kind mode for the screen on show; SelectionScreen 1 also
  // selects the first row and fills the window from it. Nothing with no window open.
  void LoadList(int32_t mode, int32_t SelectionScreen);
  // An empty entry and "code - Desc" per routing area; the empty entry chosen.
  void LoadRA(forms::ComboBox& cmbRA);
  void RedLabel(int Index, IDefinitionWindow& cfrm);
  void BlueLabel(int Index, IDefinitionWindow& cfrm);
  void ClearLabel(int Index, IDefinitionWindow& cfrm);
  // The host refused the last change: its text in red on the status line of the window
  // and kind that sent it; the tables stay as they were.
  void ShowAnswerError(const std::string& Text);

  // The windows (made on first use) and the tree of the last plant-area load.
  frmDefinitions& mfd();
  frmSelectWS& mWS();
  cPlantAreaTree* Tree() const { return mTree_.get(); }
  const std::shared_ptr<QorWebData>& MasterData() const { return md_; }
  const std::shared_ptr<const QorTranslator>& Translator() const { return translator_; }
  std::string T(const std::string& key) const;

  // A work site picked: the plant-area code, alone or as "code - description".
  Event<const std::string&> WSSelected;
  // An accepted change for the host: Buid "#", the table's name, the one-row table's XML,
  // Action "+", "*" or "-", Version "".
  Event<const std::string&, const std::string&, const std::string&, const std::string&, const std::string&>
      PutMasterData;

 private:
  void Connect(frmDefinitions& w);
  void Connect(frmSelectWS& w);
  void mWS_Prefill(int16_t rownum, int16_t mode);
  void LoadCombos(int16_t Index);
  void LoadPlantAreaTypeCombo(forms::ComboBox& Combo);
  void LoadPlantAreaCombo(forms::ComboBox& Combo);
  void LoadPhrases();
  // WindowKind 2 the selection window, else the definitions window.
  void PrefillDefinition(int32_t rownum, int32_t mode, int32_t WindowKind);
  void PrefillWorkSite(IDefinitionWindow& w, QorWebRow& ws);
  void ValidateDefinition(int16_t Index, int32_t Action, bool& Status, IDefinitionWindow& cfrm);
  bool CheckCoordinate(int16_t Index, const std::string& Value, const std::string& FieldCode, IDefinitionWindow& cfrm);
  void ApplyDefinitionChange(int16_t Index, const std::string& Action, IDefinitionWindow& cfrm);
  // The plant area whose deletion or change the window means: the code box of the
  // definitions window, the selected node's row in the selection window.
  std::string PlantAreaCode(IDefinitionWindow& cfrm);
  std::string TypeText(const std::string& typeCode);
  std::string PlantAreaText(const std::string& code);
  bool Refuse(int16_t Index, const std::string& phrase, bool& Status, IDefinitionWindow& cfrm);

  std::shared_ptr<QorWebData> md_;
  std::shared_ptr<const QorTranslator> translator_;
  std::vector<std::shared_ptr<kit::CComboSearch>> searches_;
  std::unique_ptr<cPlantAreaTree> mTree_;
  DialogOwner mParent_;
  std::shared_ptr<frmDefinitions> mfd_;
  std::shared_ptr<frmSelectWS> mWS_;
  std::vector<ScopedConnection> links_;
  std::set<std::string> marked_;
  int16_t lastKind_ = 0;                 // the kind of the last change sent
  IDefinitionWindow* lastWindow_ = nullptr;  // the window it came from
};

}  // namespace qor::ashgrove
