#include "Web/Stavelin/Mail/frmMessages.h"

#include <cstdlib>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/App.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/ListImage.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/Mail/MailPrintout.h"
#include "Web/Stavelin/Mail/MailText.h"
#include "Web/Stavelin/Mail/frmNewMessage.h"

namespace qor::stavelin {

namespace {

constexpr char kTagSeparator = '\0';
constexpr float kSplitterHeight = 60;
constexpr float kAddressHeight = 1155;
constexpr float kEmblemWidth = 600, kEmblemHeight = 330;
constexpr gfx::Color kUrgentColor = 255;

struct ToolButton {
  const char* key;
  const char* tip;
  int image;
};
constexpr ToolButton kButtons[] = {
    {"New", "New Message", 1},        {"Print", "Print Message", 2},          {"Remove", "Remove Message", 3},
    {"Reply", "Reply to Message", 4}, {"Forward", "Forward this Message", 5}, {"Check", "Check for New Mail", 8},
};

// A 16 x 16 envelope in the colour given (a mark in the other colour for the toolbar's).
gfx::Picture Envelope(gfx::Color body, gfx::Color mark) {
  gfx::Surface s(16, 16, gfx::RGB(192, 192, 192));
  for (int y = 3; y < 13; ++y)
    for (int x = 1; x < 15; ++x) s.SetPixel(x, y, (y == 3 || y == 12 || x == 1 || x == 14) ? 0x404040 : body);
  for (int x = 2; x < 14; ++x) {
    const int y = 4 + (x < 8 ? x - 2 : 13 - x) * 2 / 3;
    s.SetPixel(x, y, 0x404040);
  }
  if (mark != body)
    for (int y = 6; y < 11; ++y)
      for (int x = 10; x < 14; ++x) s.SetPixel(x, y, mark);
  return gfx::Picture::FromSurface(s);
}

}  // namespace

// The hidden text each list row carries: sender ID, body, message ID, status, table row.
struct frmMessages::MessageTag {
  std::string senderID, body, messageID, status, rowIndex;

  static MessageTag Of(const forms::ListItem& item) {
    const std::string text = item.Tag().IsString() ? item.Tag().AsString() : std::string();
    std::vector<std::string> fields(5);
    size_t start = 0, n = 0;
    for (; n < 5; ++n) {
      size_t at = text.find(kTagSeparator, start);
      fields[n] = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
      if (at == std::string::npos) break;
      start = at + 1;
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
  }
  std::string Text() const {
    std::string t = senderID;
    for (const std::string* f : {&body, &messageID, &status, &rowIndex}) t += kTagSeparator + *f;
    return t;
  }
};

frmMessages::frmMessages() : Form("frmMessages", "frmMessages") {
  SetCaption("Crewpost");
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(10440, 7215);
  SetStartUpPosition(forms::vbStartUpOwner);
  const gfx::Color paper = gfx::RGB(255, 255, 255), yellow = gfx::RGB(255, 236, 140);
  const gfx::Picture images[] = {
      Envelope(paper, gfx::RGB(0, 160, 0)),     Envelope(paper, gfx::RGB(64, 64, 64)),
      Envelope(paper, gfx::RGB(200, 0, 0)),     Envelope(paper, gfx::RGB(0, 0, 200)),
      Envelope(paper, gfx::RGB(0, 128, 192)),   Envelope(gfx::RGB(224, 224, 224), gfx::RGB(224, 224, 224)),
      Envelope(yellow, yellow),                 Envelope(paper, gfx::RGB(255, 160, 0)),
      Envelope(gfx::RGB(255, 96, 96), gfx::RGB(255, 96, 96)),
  };
  for (const auto& picture : images) ImageList1.ListImages().Add(0, "", picture);
  tbMain.SetImageList(&ImageList1);
  tbMain.SetStyle(forms::tbrFlat);
  for (const auto& b : kButtons) tbMain.Buttons().Add(0, b.key, "", forms::tbrDefault, b.image)->SetToolTipText(b.tip);
  picCrewpost.SetBorderStyle(forms::vbBSNone);
  picCrewpost.SetPicture(Envelope(yellow, gfx::RGB(200, 0, 0)));
  lvMail.SetView(forms::lvwReport);
  lvMail.SetFullRowSelect(true);
  lvMail.SetHideSelection(false);
  lvMail.SetSmallIcons(&ImageList1);
  struct Header {
    const char* caption;
    double width;
  };
  for (const Header& h : {Header{"Importance", 1500}, Header{"From", 2000}, Header{"To", 2000},
                          Header{"Subject", 3000}, Header{"Received", 2000}, Header{"ImportanceCode", 0},
                          Header{"ReceivedKey", 0}})
    lvMail.ColumnHeaders().Add(0, "", h.caption, h.width);
  picStretch.SetBorderStyle(forms::vbBSNone);
  picStretch.SetMousePointer(forms::vbSizeNS);
  picAddress.SetBorderStyle(forms::vbBSNone);
  struct Place {
    forms::Control* control;
    double left, top, width;
    const char* caption;
  };
  for (const Place& p : {Place{&Label1, 30, 30, 855, "From:"}, Place{&Label2, 30, 270, 855, "Date:"},
                         Place{&Label3, 30, 510, 855, "Subject:"}, Place{&Label4, 30, 750, 975, "Importance:"}}) {
    p.control->Move(p.left, p.top, p.width, 255);
    static_cast<forms::Label*>(p.control)->SetCaption(p.caption);
  }
  txtSender.Move(990, 45, 7575, 285);
  txtDate.Move(990, 270, 7575, 285);
  txtSubject.Move(990, 495, 7575, 285);
  txtImportance.Move(990, 720, 7575, 285);
  txtImportanceCode.Move(120, 1320, 855, 285);
  for (auto* box : {&txtSender, &txtDate, &txtSubject, &txtImportance, &txtImportanceCode}) box->SetLocked(true);
  txtMessage.SetMultiLine(true);
  txtMessage.SetScrollBars(2);  // vertical
  txtMessage.SetLocked(true);
  txtMessage.Font().SetName("Arial");
  txtMessage.Font().SetSize(8.25);

  Unload.Connect([this](int& cancel) {
    CurrentMessageID_ = "NONE";
    if (!Tag().empty()) return;
    cancel = 1;
    Hide();
  });
  KeyPress.Connect([this](int& key) {
    if (key == 'x') RemoveSelectedMessage();
  });
  Resize.Connect([this] { Form_Resize(); });
  lvMail.ItemClick.Connect([this](forms::ListItem& item) { lvMail_ItemClick(&item); });
  lvMail.ColumnClick.Connect([this](forms::ColumnHeader& column) { lvMail_ColumnClick(column.Index()); });
  tbMain.ButtonClick.Connect([this](forms::Button& button) { tbMain_ButtonClick(button.Key()); });
  picStretch.MouseDown.Connect([this](int, int, float, float) { Dragging_ = true; });
  picStretch.MouseUp.Connect([this](int, int, float, float) { Dragging_ = false; });
  picStretch.MouseMove.Connect([this](int, int, float, float y) {
    if (Dragging_) SetSplitterTop(static_cast<float>(picStretch.Top()) + y);
  });
  Form_Resize();
}

std::string frmMessages::Phrase(const std::string& Code, const std::string& Default) const {
  return Phrases_ ? Phrases_->Phrase(Code, Default) : Default;
}

std::string frmMessages::DateTimeText(const std::string& Text) const {
  Date d;
  if (!TryParseDate(Text, d)) return Text;
  const std::string format = context_ ? context_->DateTimeFormat() : std::string();
  return Format(Variant(d), format, vbSunday, vbFirstJan1);
}

void frmMessages::Initialize(std::shared_ptr<QorWebTable>& MessageTable, std::shared_ptr<FSRList>& Technicians,
                             std::shared_ptr<FMConfiguration>& Settings, std::shared_ptr<QorWebData>& MailMasterData,
                             std::shared_ptr<Translate>& Phrases) {
  MessageTable_ = MessageTable;
  Technicians_ = Technicians;
  Settings_ = Settings;
  MailMasterData_ = MailMasterData;
  // Without a phrase table the defaults are used, their values put in as a table would.
  Phrases_ = Phrases ? Phrases : std::make_shared<Translate>();
  LoadCaptions();
  FillMessageList();
}

void frmMessages::ShowForm(const std::shared_ptr<QorWebTable>* MessageTable,
                           const std::shared_ptr<FSRList>* Technicians, forms::Control* Owner, int16_t& NewMail) {
  NewMailFirst_ = NewMail;
  if (MessageTable) MessageTable_ = *MessageTable;
  if (Technicians) Technicians_ = *Technicians;
  if (MessageTable || Technicians) FillMessageList();
  forms::Form* owner = Owner ? (dynamic_cast<forms::Form*>(Owner) ? static_cast<forms::Form*>(Owner) : Owner->Parent())
                             : nullptr;
  Show(forms::App::NonModalAllowed() ? forms::vbModeless : forms::vbModal, owner);
}

void frmMessages::ColorListviewRow(forms::ListItem& Item, int16_t ColumnCount, gfx::Color Color) {
  TryStep([&] {
    Item.SetForeColor(Color);
    for (int i = 1; i < ColumnCount; ++i) Item.ListSubItems().Item(i)->SetForeColor(Color);
  });
}

void frmMessages::FillMessageList() {
  lvMail.SetSorted(false);
  lvMail.ListItems().Clear();
  if (!MessageTable_) {
    EnableButtons();
    return;
  }
  std::shared_ptr<QorWebTable> importance;
  if (MailMasterData_ && MailMasterData_->Exists("MessageImportance"))
    importance = MailMasterData_->Table(Variant("MessageImportance"));
  const auto columns = static_cast<int16_t>(lvMail.ColumnHeaders().Count());
  for (int32_t i = 1; i <= MessageTable_->Count(); ++i) {
    auto row = MessageTable_->Row(i);
    auto field = [&](const char* name) { return row->Field(Variant(name)); };
    const std::string status = field("Status"), rawImportance = field("Importance");
    std::string sender = field("SenderName");
    if (sender.empty()) sender = field("SenderID");
    std::string code = Trim(rawImportance).empty() ? "3" : rawImportance;
    std::string description = rawImportance;
    if (importance) {
      auto found = importance->Find("Code", code);
      if (found && found->Count() > 0) description = found->Row(1)->Field(Variant("Desc"));
    }
    const bool read = status == "R", urgent = !read && rawImportance == "1";
    auto item = lvMail.ListItems().Add(0, "", description, 0, read ? kIconRead : urgent ? kIconUrgent : kIconUnread);
    const bool report = !Trim(field("ErrorCode")).empty();
    MessageTag tag;
    tag.senderID = report ? Phrase("PostMaster", sender) : field("SenderID");
    tag.body = field("Body");
    tag.messageID = field("ID");
    tag.status = status;
    tag.rowIndex = std::to_string(i);
    item->SetTag(Variant(tag.Text()));
    item->SetSubItems(kFrom - 1, report ? tag.senderID : sender);
    std::string to = field("RecipientName");
    if (to.empty()) to = field("RecipientID");
    if (UCase(field("RecipientID")) == "#DISPATCH") to = "Dispatcher";
    item->SetSubItems(kTo - 1, to);
    item->SetSubItems(kSubject - 1, report && Phrases_ ? Phrases_->Phrase(field("ErrorCode"), field("Subject"),
                                                                          field("ErrorParams"))
                                                       : field("Subject"));
    const std::string when = field("DateTime");
    item->SetSubItems(kReceived - 1, DateTimeText(when));
    Date d;
    item->SetSubItems(kReceivedKey - 1, TryParseDate(when, d) ? FormatPicture(d, "yyyy-MM-dd HH:mm:ss") : "");
    item->SetBold(!read);
    item->SetSubItems(kImportanceCode - 1, code);
    if (tag.messageID == CurrentMessageID_) lvMail.SetSelectedItem(item);
    if (urgent) ColorListviewRow(*item, columns, kUrgentColor);
  }
  if (lvMail.ListItems().Count() > 0) {
    lvMail.SetSortKey(kReceivedKey - 1);
    lvMail.SetSortOrder(forms::lvwDescending);
    lvMail.SetSorted(true);
    if (NewMailFirst_ != 0) {
      lvMail.SetSortKey(kImportanceCode - 1);
      lvMail.SetSortOrder(forms::lvwAscending);
      lvMail.SetSelectedItem(lvMail.ListItems().Item(1));
    } else if (CurrentMessageID_ == "NONE" || !lvMail.SelectedItem()) {
      lvMail.SetSelectedItem(lvMail.ListItems().Item(1));
    }
    auto shown = lvMail.SelectedItem();
    const MessageTag tag = MessageTag::Of(*shown);
    ShowDetail(*shown, tag);
    CurrentMessageID_ = tag.messageID;
  }
  EnableButtons();
}

// The detail pane shows the message of a row.
void frmMessages::ShowDetail(forms::ListItem& item, const MessageTag& tag) {
  txtImportance.SetText(item.Text());
  txtSender.SetText(item.SubItems(kFrom - 1) + " (" + tag.senderID + ")");
  txtSender.SetTag(tag.senderID);
  txtDate.SetText(item.SubItems(kReceived - 1));
  txtSubject.SetText(item.SubItems(kSubject - 1));
  txtImportanceCode.SetText(item.SubItems(kImportanceCode - 1));
  txtMessage.SetText(NormalizeLineBreaks(tag.body));
}

void frmMessages::lvMail_ItemClick(forms::ListItem* Item) {
  if (!Item) {
    for (auto* box : {&txtSender, &txtDate, &txtSubject, &txtMessage, &txtImportance}) box->SetText("");
    txtSender.SetTag("");
    EnableButtons();
    return;
  }
  MessageTag tag = MessageTag::Of(*Item);
  ShowDetail(*Item, tag);
  // The trace names the message by its ID only (never its subject or body).
  if (context_) context_->Trace().Write("Message shown: " + tag.messageID);
  Item->SetSmallIcon(kIconRead);
  Item->SetBold(false);
  if (UCase(tag.status) != "R") {
    MessageRead.Raise(tag.messageID);
    ColorListviewRow(*Item, static_cast<int16_t>(lvMail.ColumnHeaders().Count()), 0);
    tag.status = "R";
    Item->SetTag(Variant(tag.Text()));
  }
  for (const auto& other : lvMail.ListItems()) other->SetSelected(other.get() == Item);
  CurrentMessageID_ = tag.messageID;
  EnableButtons();
}

void frmMessages::lvMail_ColumnClick(int Position) {
  int key = Position - 1;
  // Importance and Received sort by their hidden keys.
  if (Position == kImportance) key = kImportanceCode - 1;
  if (Position == kReceived) key = kReceivedKey - 1;
  if (lvMail.SortKey() == key)
    lvMail.SetSortOrder(lvMail.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending);
  else
    lvMail.SetSortKey(key);
}

void frmMessages::EnableButtons() {
  const bool on = lvMail.ListItems().Count() > 0 && lvMail.SelectedItem() != nullptr;
  for (const char* key : {"Remove", "Reply", "Forward", "Print"}) tbMain.Buttons().Item(key)->SetEnabled(on);
}

void frmMessages::LoadCaptions() {
  TryStep([&] { SetCaption(Phrase("frmMessages-Caption", "Crewpost")); });
  TryStep([&] { Label1.SetCaption(Phrase("frmMessages-From", "From:")); });
  TryStep([&] { Label2.SetCaption(Phrase("frmMessages-Date", "Date:")); });
  TryStep([&] { Label3.SetCaption(Phrase("frmMessages-Subject", "Subject:")); });
  TryStep([&] { Label4.SetCaption(Phrase("frmMessages-Importance", "Importance:")); });
  for (int i = 1; i <= tbMain.Buttons().Count(); ++i)
    TryStep([&] { tbMain.Buttons().Item(i)->SetToolTipText(Phrase("frmMessages-tbMain" + std::to_string(i), "")); });
  for (int i = 1; i <= kImportanceCode; ++i)
    TryStep([&] {
      auto column = lvMail.ColumnHeaders().Item(i);
      column->SetText(Phrase("frmMessages-" + column->Text(), column->Text()));
    });
}

std::string frmMessages::QuoteBlock() const {
  return Phrase("frmMessages-From", "From:") + " " + txtSender.Text() + "\r\n" +
         Phrase("frmMessages-Subject", "Subject:") + " " + txtSubject.Text() + "\r\n" +
         Phrase("frmMessages-Date", "Date:") + " " + DateTimeText(txtDate.Text()) + "\r\n" +
         Phrase("frmMessages-Importance", "Importance:") + " " + txtImportance.Text() + "\r\n\r\n" +
         txtMessage.Text();
}

void frmMessages::tbMain_ButtonClick(const std::string& Key) {
  // A failure of an action (a compose window that cannot open with the importance list it
  // is given) is shown, never passed into the window system.
  try {
    RunAction(Key);
  } catch (const Error& failed) {
    frmError::ReportError(failed.Number(), failed.Description(), "frmMessages.tbMain_ButtonClick", Phrases_, this);
  }
}

void frmMessages::RunAction(const std::string& Key) {
  const int16_t shownImportance = ImportanceOf(txtImportanceCode.Text());
  if (Key == "Print") {
    PrintMessage();
  } else if (Key == "Remove") {
    RemoveSelectedMessage();
    if (lvMail.ListItems().Count() == 0) lvMail_ItemClick(nullptr);
  } else if (Key == "Reply") {
    Compose(Phrase("frmMessages-RE", "RE:") + txtSubject.Text(), txtSender.Tag(), "\r\n---------\r\n" + QuoteBlock(),
            shownImportance);
  } else if (Key == "Forward") {
    Compose(Phrase("frmMessages-FWD", "FWD: ") + txtSubject.Text(), "",
            "\r\n" + Phrase("frmMessage-Original", "Original Message:") + "\r\n-----------------\r\n\r\n" +
                QuoteBlock(),
            shownImportance);
  } else if (Key == "New") {
    Compose("", "", "", 3);
  } else if (Key == "Check") {
    MessageCheck.Raise();
  }
}

void frmMessages::Compose(std::string Subject, std::string Recipients, std::string Body, int16_t Importance) {
  bool ack = Settings_ && Settings_->AutoAck();
  bool sent = false;
  frmNewMessage::NewMessage(Technicians_, Subject, Recipients, Body, Importance, MailMasterData_, Phrases_, ack,
                            this, sent);
  if (sent) MessageSend.Raise(Recipients, Subject, Body, Importance, ack);
}

void frmMessages::RemoveSelectedMessage() {
  auto selected = lvMail.SelectedItem();
  if (!selected) return;
  const MessageTag tag = MessageTag::Of(*selected);
  const int position = selected->Index();
  lvMail.ListItems().Remove(position);
  const bool rowLeft = position <= lvMail.ListItems().Count();
  if (rowLeft) TryStep([&] { lvMail.SetSelectedItem(lvMail.ListItems().Item(position)); });
  TryStep([&] { MessageDeleted.Raise(tag.messageID, static_cast<int32_t>(std::atoi(tag.rowIndex.c_str()))); });
  if (rowLeft) TryStep([&] { lvMail_ItemClick(lvMail.ListItems().Item(position).get()); });
}

void frmMessages::PrintHeading(const std::string& Caption, float TabWidth, const std::string& Value) {
  MailPrintout(gfx::Printer::Default(), Phrase("frmMessages-Page", "Page")).PrintHeading(Caption, TabWidth, Value);
}

void frmMessages::PrintText(const std::string& Text, float LeftMargin, float RightMargin, float TopMargin,
                            float BottomMargin) {
  MailPrintout(gfx::Printer::Default(), Phrase("frmMessages-Page", "Page"))
      .PrintText(Text, LeftMargin, RightMargin, TopMargin, BottomMargin);
}

void frmMessages::PrintMessage() {
  gfx::Printer& printer = gfx::Printer::Default();
  try {
    MailPrintout out(printer, Phrase("frmMessages-Page", "Page"));
    printer.SetFontSize(12);
    const std::pair<forms::Label*, std::string> lines[] = {{&Label1, txtSender.Text()},
                                                           {&Label2, DateTimeText(txtDate.Text())},
                                                           {&Label3, txtSubject.Text()},
                                                           {&Label4, txtImportance.Text()}};
    for (const auto& [label, value] : lines) {
      printer.SetCurrentX(500);
      out.PrintHeading(label->Caption(), static_cast<float>(label->Width() * 1.5), value);
    }
    printer.Print();
    out.PrintText(txtMessage.Text(), 500, 500, 1000, 1000);
    printer.NewPage();
    printer.EndDoc();
  } catch (const Error& failed) {
    // A failing printer leaves no document behind and is reported; no page counts as printed.
    TryStep([&] { printer.KillDoc(); });
    frmError::ReportError(failed.Number(), failed.Description(), "frmMessages.PrintMessage", Phrases_, this);
  }
}

void frmMessages::SetSplitterTop(float Top) {
  const double H = ScaleHeight(), toolbar = tbMain.Height();
  const double limit = H - kSplitterHeight - toolbar;
  if (Top <= 0 || Top >= limit) return;
  // Both panes stay inside the window: the list below the toolbar, the detail pane above
  // the bottom edge.
  if (Top < toolbar || Top + kSplitterHeight + kAddressHeight > H) return;
  SplitRatio_ = static_cast<float>((Top - toolbar) / H);
  Form_Resize();
}

void frmMessages::Form_Resize() {
  const double W = ScaleWidth(), H = ScaleHeight();
  TryStep([&] { tbMain.Move(0, 0, W, tbMain.ButtonHeight() + 90); });
  const double toolbar = tbMain.Height();
  TryStep([&] { lvMail.Move(0, toolbar, W, H * SplitRatio_); });
  TryStep([&] { picStretch.Move(0, lvMail.Top() + lvMail.Height(), W, kSplitterHeight); });
  TryStep([&] { picAddress.Move(0, picStretch.Top() + picStretch.Height(), W, kAddressHeight); });
  TryStep([&] {
    const double top = picAddress.Top() + picAddress.Height();
    txtMessage.Move(0, top, W, H - top);
  });
  TryStep([&] {
    const double right = tbMain.Left() + tbMain.Width() - kEmblemWidth;
    if (right > tbMain.ButtonWidth() * tbMain.Buttons().Count())
      picCrewpost.Move(right, tbMain.Top() + 40, kEmblemWidth, kEmblemHeight);
  });
}

}  // namespace qor::stavelin
