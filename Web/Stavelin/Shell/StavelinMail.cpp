// Stavelin: technician mail. The poll on timMsg feeds the host's messages into the mail
// store, the mail icon follows the store's mail state, and the store's events become the
// board's mail requests.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/QorTimer.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"

namespace qor::stavelin {

namespace {

// The mail icon's two pictures: an envelope, and a red one with an exclamation mark.
gfx::Picture MailPicture(bool high) {
  // The high-importance picture is 22 by 16 pixels and the ordinary one 24 by 19, so every offset
  // below is worked out from w and h.
  const int w = high ? 22 : 24, h = high ? 16 : 19;
  const gfx::Color body = high ? gfx::RGB(255, 64, 64) : gfx::RGB(255, 236, 140), edge = 0x303030;
  gfx::Surface s(w, h, gfx::vbButtonFace);
  // The loops stop one pixel short of each side, which leaves a margin in the button-face colour.
  // The outermost pixels they do paint form the dark frame.
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) s.SetPixel(x, y, (y == 1 || y == h - 2 || x == 1 || x == w - 2) ? edge : body);
  // Draws the flap as two slanted lines that mirror each other about the middle. In the 22 by 16
  // picture half is 10: x = 2 gives y = 2, x = 10 and x = 11 both give y = 10, and x = 19 is back
  // at y = 2.
  for (int x = 2; x < w - 2; ++x) {
    const int half = (w - 1) / 2;
    const int y = 2 + (x <= half ? x - 2 : w - 3 - x) * (h - 6) / half;
    s.SetPixel(x, y, edge);
  }
  // The exclamation mark is one white column with a gap above its dot. With h = 16 it fills rows 4
  // to 10, skips row 11 and puts the dot on row 12.
  if (high)
    for (int y = 4; y < h - 3; ++y)
      if (y != h - 5) s.SetPixel(w / 2, y, gfx::vbWhite);
  return gfx::Picture::FromSurface(s);
}

// Whether an answer table has the columns of "Messages" in their order.
bool HasMessageColumns(const QorWebTable& table) {
  // Walks the comma-separated names in step with the table's 1-based columns, ignoring case. A
  // missing, renamed or moved column fails the test; further columns after the expected ones do
  // not.
  const std::string names = Messages::kColumns;
  size_t start = 0;
  for (int32_t i = 1; i <= Messages::kColumnCount; ++i) {
    size_t at = names.find(',', start);
    const std::string name = names.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (i > table.ColumnCount() || UCase(table.ColumnName(i)) != UCase(name)) return false;
    // For the last name, find gives npos and this sum wraps to 0. That does no harm as long as
    // kColumnCount matches the number of names in kColumns, because the loop ends there.
    start = at + 1;
  }
  return true;
}

}  // namespace

// Builds the mail store and the blink timer and ties their events to this object. The handlers
// capture this and use Messages_, so the store is created before any of them is connected. timMsg_
// must already exist.
void Stavelin::ConnectMail() {
  picMailPic_.SetPicture(MailPicture(false));
  picHighImpPic_.SetPicture(MailPicture(true));
  Messages_ = std::make_shared<Messages>();
  Messages_->SetContext(mContext);
  MailTim_ = std::make_shared<QorTimer>();
  MailTim_->SetInterval(750);
  // MailTim_ is only connected here; Messages_NewMail enables it, and the other two mail states
  // disable it.
  MailTim_->Tick.Connect([this] { MailTim_Timer(); });
  timMsg_->Tick.Connect([this] { timMsg_Tick(); });
  Messages& store = *Messages_;
  store.NewMail.Connect([this] { Messages_NewMail(); });
  store.OldMailOnly.Connect([this] { Messages_OldMailOnly(); });
  store.NoMail.Connect([this] { Messages_NoMail(); });
  // A check asked for by the store takes the same path as a timer tick, so it too is put off while
  // a reload or another poll is running.
  store.Check.Connect([this] { EndQuietlyOnError([&] { timMsg_Tick(); }); });
  store.ReadMessage.Connect([this](std::string& id) { Messages_MessageRequest("ReadMessage", id); });
  store.RemoveMessage.Connect([this](std::string& id) { Messages_MessageRequest("RemoveMessage", id); });
  store.SendMessage.Connect([this](const std::string& recipients, const std::string& subject, const std::string& body,
                                   int16_t importance, bool ack) {
    Messages_SendMessage(recipients, subject, body, importance, ack);
  });
  // The answer goes back through the data reference: the tables are updated first, then the
  // refreshed master data is handed over.
  store.GetMasterData.Connect(
      [this](const std::string& BUID, const std::string& TableNames, std::shared_ptr<QorWebData>& data) {
        EndQuietlyOnError([&] {
          UpdateMasterData(BUID, TableNames);
          data = MasterData();
        });
      });
  picMail_.Click.Connect([this] { picMail_Click(); });
}

// --- the poll ----------------------------------------------------------------------------

void Stavelin::timMsg_Tick() {
  if (reloading_ || polling_) {
    // A reload or another poll waits at a yield point: this poll runs once it has ended.
    deferredPoll_ = true;
    return;
  }
  // Set for the whole loop, so a tick that arrives while RunPoll is waiting lands in the branch
  // above instead of starting a second poll inside the first.
  polling_ = true;
  do {
    // Cleared before the poll, not after it, so a request that comes in during RunPoll is still
    // seen by the loop condition. Several such requests collapse into one more round.
    deferredPoll_ = false;
    ++polls_;
    RunPoll();
  } while (deferredPoll_);
  polling_ = false;
  // A reload asked for while the poll waited runs now.
  if (deferredReload_ != 0) {
    // The value 2 asks for a full reload and any other non-zero value for a lesser one. It is
    // copied and cleared before RefreshAll, so a request made during that call is not wiped out
    // afterwards.
    const bool full = deferredReload_ == 2;
    deferredReload_ = 0;
    RefreshAll(full);
  }
}

// Runs one poll in two stages, first messages, then confirmations. Each stage collects its rows in
// a list and passes them to the store only when all have been checked. A failure in the first
// stage ends the poll; an answer marked as an error merely skips that stage's work.
void Stavelin::RunPoll() {
  if (!Messages_ || !timMsg_) return;
  bool successful = false;
  const auto reportFailure = [this](const Error& failed) {
    frmError::ReportError(failed.Number(),
                          failed.Description() + Phrase("SV-TimMsg", ".  Please perform a Select and Reload to try again."),
                          "MsgTimer", Translator(), this);
  };
  try {
    SVParams params;
    auto answer = requests_.Ask("GetMessages", params, "GetMessages");
    if (!answer.Error) {
      auto table = answer.Table;
      // The answer may come as a ready table or as XML text in the params; the text is parsed only
      // when there is no table. If neither is there, the poll counts as successful with no new
      // rows.
      if (!table && !params.ResultXML.empty()) {
        table = std::make_shared<QorWebTable>();
        table->LoadXMLString(params.ResultXML);
      }
      std::vector<std::shared_ptr<QorWebRow>> taken;
      if (table && table->Count() > 0) {
        // Bad host input leaves the store as it was: every row is checked before any is added.
        if (!HasMessageColumns(*table)) Raise(kWebDataErrors, qorwderrTableInvalidColumn);
        for (int32_t i = 1; i <= table->Count(); ++i) {
          auto row = table->Row(i);
          const std::string recipient = row->Field(Variant("RecipientID"));
          // A row is taken when it is addressed to exactly this login. Mail to "#DISPATCH", in any
          // letter case, is taken only if dispatch mail is on and the sender is in the technician
          // list.
          const bool take = recipient == LoginID() ||
                            (UCase(recipient) == "#DISPATCH" && mDispatchMail && mFSRList &&
                             mFSRList->Find(row->Field(Variant("SenderID"))));
          if (!take) continue;
          Date when;
          // Only rows that are taken have their date checked. One unreadable date among them
          // raises an error, so none of this answer's rows reach the store.
          if (!TryParseDate(row->Field(Variant("DateTime")), when)) Raise(err::TypeMismatch, "Stavelin.GetMessages");
          taken.push_back(row);
        }
      }
      for (const auto& row : taken) Messages_->AddMessageRow(row);
      Messages_->InitializeMessage();
      Messages_->CheckMail();
      successful = true;
    }
  } catch (const Error& failed) {
    // A failure here stops the polling timer before it is reported, so the same error is not
    // raised again at every tick. The return also skips the confirmations and the first-poll
    // interval change.
    TryStep([&] { timMsg_->SetEnabled(false); });
    reportFailure(failed);
    return;
  }
  try {
    if (Need(Config_).Confirm() == "Sent") {
      // A record of its own: a host that leaves this request unanswered cannot hand back the
      // messages' answer as confirmations.
      SVParams params;
      auto answer = requests_.Ask("GetMGWConfirmation", params, "MGWConfirmation");
      if (!answer.Error) {
        auto table = answer.Table;
        if (!table && !params.ResultXML.empty()) {
          table = std::make_shared<QorWebTable>();
          table->LoadXMLString(params.ResultXML);
        }
        bool added = false;
        if (table && table->Count() > 0) {
          if (!HasMessageColumns(*table)) Raise(kWebDataErrors, qorwderrTableInvalidColumn);
          // Only confirmations from the day's technicians; all checked before any is added.
          std::vector<std::pair<std::shared_ptr<QorWebRow>, std::shared_ptr<FSR>>> taken;
          for (int32_t i = 1; i <= table->Count(); ++i) {
            auto row = table->Row(i);
            const std::string senderID = row->Field(Variant("SenderID"));
            // An empty sender, a missing technician list or an unknown sender all give null, and
            // the row is passed over without an error.
            std::shared_ptr<FSR> tech = senderID.empty() || !mFSRList ? nullptr : mFSRList->Find(senderID);
            if (!tech) continue;
            Date when;
            if (!TryParseDate(row->Field(Variant("DateTime")), when)) Raise(err::TypeMismatch, "Stavelin.MGWConfirmation");
            taken.emplace_back(row, tech);
          }
          for (const auto& confirmation : taken) {
            const std::shared_ptr<QorWebRow>& row = confirmation.first;
            const std::shared_ptr<FSR>& tech = confirmation.second;
            TryStep([&] {
              row->SetField(Variant("SenderName"), tech->FirstName() + " " + tech->LastName());
              row->SetField(Variant("RecipientName"), LoginID());
            });
            // Subject and Body are read before either is overwritten, since both new texts are
            // built from the old ones. Without a translator, body "A7" and subject "Done" give the
            // detail "A7 Done" and the subject "Confirmation for  A7 Done".
            std::string subject = row->Field(Variant("Subject"));
            if (subject.empty()) subject = " ";
            const std::string body = row->Field(Variant("Body"));
            const auto& xlat = Translator();
            const std::string status = xlat ? xlat->Phrase("frmMessages-" + subject, subject) : subject;
            const std::string detail = body + " " + status;
            row->SetField(Variant("Subject"), xlat ? xlat->Phrase("frmMessages-ConfirmSub", "Confirmation for ", detail)
                                                   : "Confirmation for  " + detail);
            // Uses the SenderName written to the row above, so that step has to come first.
            row->SetField(Variant("Body"),
                          xlat ? xlat->Phrase("frmMessages-ConfirmBody", "Confirmation from ",
                                              row->Field(Variant("SenderName")), detail)
                               : "Confirmation from  " + row->Field(Variant("SenderName")) + " " + detail);
            Messages_->AddMessageRow(row);
            added = true;
          }
        }
        Messages_->CheckMail();
        if (added) Messages_->InitializeMessage();
        successful = true;
      }
    }
    // Either stage can set successful. The first poll that succeeds moves the timer to the
    // configured period; until then it keeps the interval it started with, and later polls leave
    // the interval alone.
    if (successful && mFirstPoll) {
      mFirstPoll = false;
      // Ten minutes stands if the period cannot be read. The timer counts in milliseconds, so 10
      // becomes 600000.
      int32_t minutes = 10;
      TryStep([&] { minutes = Config_->RefreshPeriod(); });
      timMsg_->SetEnabled(false);
      timMsg_->SetInterval(minutes * 60000);
      timMsg_->SetEnabled(true);
    }
  } catch (const Error& failed) {
    // The confirmations and the interval change have no handler of the poll's; their failure
    // is shown all the same and the timer keeps running.
    reportFailure(failed);
  }
}

// --- the mail icon -----------------------------------------------------------------------

void Stavelin::Messages_NewMail() {
  EndQuietlyOnError([&] {
    // The flag is kept because the blink timer and the icon's click use it later, without asking
    // the store again.
    mHighImportanceMail = Messages_->HighImportanceMail();
    picMail_.SetPicture(mHighImportanceMail ? picHighImpPic_.Picture() : picMailPic_.Picture());
    picMail_.SetVisible(true);
    MailTim_->SetEnabled(true);
    const std::string tip = mHighImportanceMail
                                ? Phrase("SV-Ctl-HighImportanceMail", "You Have High Importance Mail")
                                : Phrase("SV-Ctl-BlinkingMail", "You Have Mail");
    picMail_.SetToolTipText(tip);
    picMailPic_.SetToolTipText(tip);
  });
}

void Stavelin::Messages_OldMailOnly() {
  EndQuietlyOnError([&] {
    mHighImportanceMail = Messages_->HighImportanceMail();
    picMail_.SetVisible(false);
    // Blinking stops before the picture is put back, because the last tick may have left the icon
    // empty.
    MailTim_->SetEnabled(false);
    picMail_.SetPicture(mHighImportanceMail ? picHighImpPic_.Picture() : picMailPic_.Picture());
  });
}

void Stavelin::Messages_NoMail() {
  EndQuietlyOnError([&] {
    if (Messages_) mHighImportanceMail = Messages_->HighImportanceMail();
    MailTim_->SetEnabled(false);
    picMail_.SetVisible(false);
  });
}

void Stavelin::MailTim_Timer() {
  EndQuietlyOnError([&] {
    // Each tick swaps the picture for an empty one or back again. The control itself stays
    // visible, so it keeps its tooltip and can be clicked in the blank phase.
    if (!picMail_.Picture().IsEmpty())
      picMail_.SetPicture(gfx::Picture());
    else
      picMail_.SetPicture(mHighImportanceMail ? picHighImpPic_.Picture() : picMailPic_.Picture());
  });
}

void Stavelin::picMail_Click() { OpenMailWindow(nullptr, mHighImportanceMail); }

void Stavelin::OpenMailWindow(forms::Control* owner, bool newMailFirst) {
  EndQuietlyOnError([&] {
    bool off = false;
    // The board is disabled while the mail window is shown and enabled again once ShowMessages
    // returns.
    DoEnable(off);
    int16_t first = newMailFirst ? -1 : 0;
    Need(Messages_).ShowMessages(owner, first);
    bool on = true;
    DoEnable(on);
  });
}

// --- the store's requests ------------------------------------------------------------------

void Stavelin::Messages_MessageRequest(const char* event, const std::string& MessageID) {
  SVParams params;
  params.MessageID = MessageID;
  params.OperatorID = OperatorID();
  params.LoginID = LoginID();
  // The comparison is by text, not by pointer. Anything other than "ReadMessage" is sent as a
  // removal, so a new event needs a branch of its own here.
  if (std::string_view(event) == "ReadMessage")
    requests_.Ask("ReadMessage", params, "UpdateMessageRead");
  else
    requests_.Ask("RemoveMessage", params, "RemoveMessage");
}

void Stavelin::Messages_SendMessage(const std::string& Recipients, const std::string& Subject,
                                    const std::string& Body, int16_t Importance, bool Ack) {
  SVParams params;
  params.SenderID = LoginID();
  params.RecipientID = Recipients;
  params.Subject = Subject;
  params.Body = Body;
  // The trace names the recipients, never the subject or the body.
  mContext->Trace().Write("StavelinSendMessage: " + Recipients);
  params.Importance = Importance;
  params.OperatorID = OperatorID();
  // The time comes from the context's clock and is written year first with a 24-hour time.
  params.DateTime = FormatPicture(mContext->Now(), "yyyy-MM-dd HH:mm:ss");
  params.MsgAck = Ack;
  requests_.Ask("SendMessage", params, "SendMessage");
}

}  // namespace qor::stavelin
