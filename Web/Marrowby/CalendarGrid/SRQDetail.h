#pragma once
// SRQDetail: the calendar grid as the control shell uses it, for now the members the shell
// and the time-off management rely on. The setters store their values; InitControl makes the
// shared controller (once; later calls reuse it) and raises the grid's requests: the
// master-data update of a record handed in with PutMasterData, else the master-data request
// for the tables the privileges allow, and loads the controller from the document the control
// hands back. The grid never talks to the host: its requests are events the control relays.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/MasterData/CalParams.h"

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::marrowby {

class ConfigGlobals;
class QIMController;
class UserSearch;

class SRQDetail : public forms::UserControl {
 public:
  SRQDetail(forms::Control& container, std::string name, ConfigGlobals& globals);
  ~SRQDetail() override;

  std::string TypeName() const override { return "SRQDetail"; }

  // --- requests to the control, all raised synchronously --------------------------------
  // Master-data request: business-unit text (not read), record, document (the control
  // hands back its master data), text (not read).
  Event<std::string&, CalParams&, std::shared_ptr<QorWebData>&, std::string&> GetMasterData;
  // Master-data update: record, document (handed back as for the request).
  Event<CalParams&, std::shared_ptr<QorWebData>&> PutMasterDataRequest;
  // Time-off status change: record, document (not read).
  Event<CalParams&, std::shared_ptr<QorWebData>&> PutPTOStatusChange;
  // Session check: last check time, time-out minutes, timed-out flag.
  Event<std::string&, std::string&, bool&> TimeOut;
  // A progress text.
  Event<std::string&> Status;

  // --- members the shell sets and reads -------------------------------------------------
  const std::string& Today() const { return today_; }
  void SetToday(std::string Text) { today_ = std::move(Text); }
  int32_t Member() const { return member_; }
  void SetMember(int32_t Kind) { member_ = Kind; }
  int32_t FilterWhat() const { return filterWhat_; }
  void SetFilterWhat(int32_t Mode) { filterWhat_ = Mode; }
  bool Unload() const { return unload_; }
  void SetUnload(bool On) { unload_ = On; }
  int32_t grFSRSelectedRow() const { return selectedRow_; }
  void SetgrFSRSelectedRow(int32_t Row) { selectedRow_ = Row; }
  // The record of the next master-data update (the commit's), kept until InitControl.
  void PutMasterData(std::shared_ptr<CalParams> Record) { pending_ = std::move(Record); }
  bool HasPendingUpdate() const { return pending_ != nullptr; }

  // Makes the controller when Controller is empty (and hands it back), then raises the
  // pending update or the master-data request; the document handed back initialises the
  // controller with the business units BUList. Record, when given, is the record the
  // request goes with.
  void InitControl(std::shared_ptr<UserSearch>& CapacitySearch, std::shared_ptr<QIMController>& Controller,
                   std::shared_ptr<Object>& TimeOffController, std::string& BUList,
                   const std::shared_ptr<QorWebData>& ProfileData, int32_t Flags, Object* Unused,
                   std::shared_ptr<CalParams>& Record);

  // What the views ask for; the counters say how often (the stand-in draws nothing more).
  void DisplaySchedTips() { ++tips_; }
  void RefreshControl(bool Reload);
  void RedrawControl(bool Reload);
  void ViewAttributes(int16_t Kind) { attributes_ = Kind; }
  int16_t ShownAttributes() const { return attributes_; }
  int32_t Refreshes() const { return refreshes_; }
  int32_t Redraws() const { return redraws_; }
  // Prints the grid: the stand-in has nothing to print and raises 5.
  void PrintFile(forms::Control& Caption, forms::Control& Owner);

  // The document the last initialisation loaded (nullptr before).
  const std::shared_ptr<QorWebData>& Document() const { return document_; }

  void Draw(const forms::PaintContext& pc) override;

 private:
  ConfigGlobals& globals_;
  std::string today_;
  int32_t member_ = 0, filterWhat_ = 0, selectedRow_ = 0, refreshes_ = 0, redraws_ = 0, tips_ = 0;
  int16_t attributes_ = 0;
  bool unload_ = false;
  std::shared_ptr<CalParams> pending_;
  std::shared_ptr<QorWebData> document_;
  std::shared_ptr<QIMController> controller_;
};

}  // namespace qor::marrowby
