#pragma once
// cPLYController: the scorecard's reader of the host's web messages. It loads each "PLYData"
// message into the lookup lists, the time formats and the business-unit model, shows the
// last and next refresh times, keeps the jeopardy threshold, and answers the views' questions
// about the units selected in the list view lvBU and their descendants. It reaches the
// control's child windows by name and tells the control what to do through four events.
// "PLYServerStopped" shows the server-down text.
//
// While a load or the view fills it triggers run (SingleBUBusy, HierarchyBusy), a further
// "PLYData" is dropped. Both flags are cleared when the load ends, however it ends, so one
// bad message never stops the later ones.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Pellory/Model/BusinessUnits.h"

namespace qor {
class QorTranslator;
class QorWebMessage;
class QorWebTable;
namespace forms {
class Control;
class ListView;
}  // namespace forms
}  // namespace qor

namespace qor::pellory {

// A keyed list of text: insertion order, case-sensitive keys, a second key refused (457).
using KeyedList = Dictionary<std::string, std::string>;

class cPLYController {
 public:
  cPLYController();
  ~cPLYController();
  cPLYController(const cPLYController&) = delete;
  cPLYController& operator=(const cPLYController&) = delete;

  // --- fields ---
  std::shared_ptr<const QorTranslator> Translator;
  KeyedList BUParents;             // BUID -> ParentBUID
  KeyedList BUDescriptions;        // BUID -> BUDesc
  KeyedList JobTypeDescriptions;   // JobType -> JobTypeDesc
  KeyedList JobClassDescriptions;  // JobClass -> JobClassDesc
  KeyedList TimeFormats;           // languageCode -> timeformat
  bool SingleBUBusy = false;
  bool HierarchyBusy = false;
  std::string JeopardyThreshold;
  // The clock when the figures of the last data message were taken in (0 before any); the
  // printouts name it.
  double FiguresTaken = 0;
  std::string LanguageID;

  // --- events ---
  Event<const std::string&, bool> ShowStatus;  // message key, error flag
  Event<> HideStatus;
  Event<BusinessUnits&> FillSingleBUGrid;
  Event<BusinessUnits&> FillBUHierarchyGrid;

  // Keeps the control whose child windows (lvBU, the refresh labels, fraPLY) it reaches by
  // name.
  void Initialize(forms::Control& Controls);
  // The host's message: "PLYData" is loaded unless a load or fill is running,
  // "PLYServerStopped" shows the server-down text; anything else changes nothing.
  void ReceiveMessage(Variant& Data, int32_t DataType, const std::string& Tag);
  // The BUIDs selected in lvBU, in list order; null after a reported failure.
  std::shared_ptr<KeyedList> GetBUList();
  // The selected units each with all its descendants, each once (letter case ignored).
  std::shared_ptr<KeyedList> GetAggregateBUList();
  // Raises FillSingleBUGrid with the model.
  void FillSingleBU();
  // BUID followed by all its descendants; null after a reported failure.
  std::shared_ptr<KeyedList> GetBUIDList(const std::string& BUID);
  // GetBUIDList's codes in its order without the list (out replaced); false after its
  // reported failure.
  bool ListBUIDs(const std::string& BUID, std::vector<std::string>& out);
  // The units of ListBUIDs' codes in its order, those units holds (out replaced); false after
  // its reported failure.
  bool ListUnits(const std::string& BUID, BusinessUnits& units, std::vector<BusinessUnit*>& out);

  // The current model (the views read it).
  BusinessUnits& Units() { return *mUnits; }

 private:
  bool LoadData(QorWebMessage& message);
  void SetRefreshTimes(QorWebMessage& message);
  void LoadRegionalFormats(QorWebTable& formats);
  void LoadLookups(QorWebTable& units, QorWebTable& types, QorWebTable& classes);
  bool LoadBUData(QorWebTable& general, QorWebTable& details);
  std::string GetChildBUIDList(const std::string& BUID);
  // The descendants of BUID (each followed by a comma in GetChildBUIDList's text); false, out
  // empty, after a reported failure.
  bool ChildBUIDs(const std::string& BUID, std::vector<const std::string*>& out);
  // ListBUIDs' codes: BUID and its descendants in children (the descendants' codes kept
  // here), or all of them in pieces when a code holds a comma; false after a reported failure.
  bool BUIDsOf(const std::string& BUID, std::vector<const std::string*>& children, std::vector<std::string>& pieces);
  // Descendants of the code at place parent appended to out (as places); a unit met before
  // in this walk ends it there (a cycle).
  void AppendChildren(int parent, std::vector<int>& out);
  // The place of a code of the units table, added when new.
  int PlaceOf(const std::string& code);
  forms::Control* Child(const std::string& name) const;
  forms::ListView* ListOfUnits() const;
  void Report(int32_t number, const std::string& description, const std::string& location) const;

  forms::Control* mControls = nullptr;
  std::unique_ptr<BusinessUnits> mUnits;
  // Each code of the units table (unit or parent) by place, with the places of its direct
  // children in BUParents' order (units naming themselves left out), built with BUParents;
  // a walk marks the places it met with its own number.
  std::unordered_map<std::string, int> mPlaces;
  std::vector<std::string> mCodes;
  std::vector<std::vector<int>> mChildren;
  std::vector<uint32_t> mMet;
  uint32_t mWalk = 0;
  // The model's unit of each place, once looked up (cleared with the model or the places).
  std::vector<std::optional<BusinessUnit*>> mUnitOf;
};

}  // namespace qor::pellory
