/*
 * Builds the modal dialog for one record from its screen configuration and passes the user's
 * entries to cData. GenerateScreen resets the layout state, adds the inputs row by row, aligns
 * them once the widest caption is known, places the buttons and shows the form; while it is shown,
 * mFrm_UpdateRecord checks and collects the entries. The two halves meet in screen_, action_ and
 * row_ and in the tag of each input, which holds its field ID. The positions and widths accumulate
 * from field to field, so the order of these calls matters. Initialize has to run before a screen
 * that reads or writes data.
 */
#include "Web/Ashgrove/Screens/cDialogHelper.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Gfx/Twips.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/ControlKit/ListComboFullView.h"

namespace qor::ashgrove {
namespace {

constexpr float kFirstLine = 300;
constexpr float kLineStep = 300;
// AddFieldLabel takes this step for fields wider than 200 characters, the same limit at which
// AddField makes the box multi-line, so the two limits have to change together.
constexpr float kTallLineStep = 600;
constexpr float kCaptionLeft = 200;
constexpr float kTallHeight = 800;
constexpr float kLookupMinimum = 1238;
constexpr float kMinimumWidth = 5000;

using Value = ScreenConfig;

// A field without a width counts as 0. Callers run this inside failure_.Step, because the
// conversion of the configured text may raise an error.
float FieldWidthOf(const dom::Node& field) {
  const std::string w = Value::Value(field, "FieldWidth");
  return w.empty() ? 0.0f : CSng(Variant(w));
}

// A master date as "yyyy-mm-dd" ("" stays "").
std::string DayText(const std::string& value) {
  if (value.empty()) return value;
  // Year first and fixed-width parts make plain string comparison agree with date order, which
  // FillLookupCombo relies on.
  return Format(Variant(CDate(Variant(value))), "yyyy-mm-dd");
}

// The child elements of parent, in order (none for a null node).
std::vector<dom::Node> ChildElements(const dom::Node& parent) {
  std::vector<dom::Node> out;
  if (parent.IsNull()) return out;
  // Text and comment nodes between the elements are skipped, so that positions in the result count
  // columns only.
  for (dom::Node c = parent.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == dom::NodeType::Element) out.push_back(c);
  return out;
}

// The display columns of a lookup field's MDTable.
std::vector<dom::Node> DisplayColumns(const dom::Node& field) {
  // The order carries meaning: FillLookupCombo joins the columns in this order, and
  // mFrm_UpdateRecord takes the first as the code and the second as the description.
  return ChildElements(ScreenConfig::Child(ScreenConfig::Child(field, "MDTable"), "MDDisplayColumns"));
}

}  // namespace

cDialogHelper::cDialogHelper() {
  mFrm.Builder = this;
  // The captured pointer stays valid because the form is a member and the helper can't be copied
  // or moved.
  mFrm.UpdateRecord.Connect([this](bool& valid) { mFrm_UpdateRecord(valid); });
}

// Data is kept as a plain pointer, so it must outlive the helper's use or last until Terminate,
// whereas the other two are shared.
void cDialogHelper::Initialize(cData& Data, std::shared_ptr<QorWebData> MasterData,
                               std::shared_ptr<const QorTranslator> Translator) {
  data_ = &Data;
  masterData_ = std::move(MasterData);
  translator_ = std::move(Translator);
}

void cDialogHelper::Terminate() {
  if (mFrm.Loaded()) forms::Unload(mFrm);
  data_ = nullptr;
  masterData_.reset();
  translator_.reset();
}

std::string cDialogHelper::TranslatePhrase(const std::string& Key, const std::string& Substitute) const {
  // Without a translator the key itself is the text, and Substitute is not used.
  return translator_ ? translator_->Translate(Key, Substitute) : Key;
}

float cDialogHelper::CharsWidth(double Chars) const {
  // With a template font of size 8 and 15 twips to a pixel, 30 characters give 30 * 8 * 15 = 3600
  // twips.
  return static_cast<float>(Chars * mFrm.lblLabel(0).Font().Size() * gfx::TwipsPerPixelX);
}

std::string cDialogHelper::Today() const {
  return today_.empty() ? Format(Variant(Clock::Today()), "yyyy-mm-dd") : today_;
}

void cDialogHelper::GenerateScreen(const dom::Node& Screen, const std::string& Table, int32_t Action, int32_t Row,
                                   const std::string& FieldID, const std::string& Value, const std::string& JobType,
                                   const std::string& JobClass, const DialogOwner& Owner) {
  // Kept as members because mFrm_UpdateRecord needs them later, while ShowDialog is still running.
  screen_ = Screen;
  action_ = Action;
  row_ = Row;
  top_ = kFirstLine;
  captionWidth_ = 0;
  controlWidth_ = 0;
  tabCounter_ = 0;
  failure_.Clear();
  if (!mFrm.Loaded()) forms::Load(mFrm);
  // A caption that fails ends the build: the dialog goes with its copies, unshown.
  try {
    const std::string type = ScreenConfig::Value(Screen, "ScreenType");
    if (type == "Tab") {
      const dom::Node field = ScreenConfig::FindField(Screen, FieldID);
      // An unknown field ends the call without showing a dialog, and the form just loaded is
      // released again.
      if (field.IsNull()) {
        forms::Unload(mFrm);
        return;
      }
      // The job type and class are passed empty here, so a processing code lookup on a tab screen
      // offers only codes whose type and class are empty, or whose columns can't be read.
      AddField(field, Table, Value, "", "");
    } else if (type == "Dlg") {
      if (ScreenConfig::Child(Screen, "Fields").IsNull()) {
        forms::Unload(mFrm);
        return;
      }
      for (const dom::Node& field : ScreenConfig::Fields(Screen)) AddField(field, Table, Value, JobType, JobClass);
    }
  } catch (const Error&) {
    forms::Unload(mFrm);
    throw;
  }
  // Alignment waits until all the captions are in, since a later caption can still widen the
  // caption column.
  AlignFieldControls();
  PlaceButtons();
  ShowDialog(Owner);
}

// Adds one row: the input first, then its caption, because AddFieldLabel moves top_ on to the next
// row. The steps are guarded one by one, so a field whose value can't be read still gets its empty
// box and its caption.
void cDialogHelper::AddField(const dom::Node& Field, const std::string& Table, const std::string& Value,
                             const std::string& JobType, const std::string& JobClass) {
  const std::string screenType = ScreenConfig::Value(screen_, "ScreenType");
  const std::string id = ScreenConfig::Value(Field, "FieldID");
  const std::string fieldType = ScreenConfig::Value(Field, "FieldType");
  float width = 0;
  failure_.Step([&] { width = FieldWidthOf(Field); });
  const std::string editable = ScreenConfig::Value(Field, "FieldEditable");
  if (UCase(fieldType) == "TABLE") {
    AddTableField(Field, Table, Value, JobType, JobClass);
  } else {
    forms::TextBox* box = nullptr;
    failure_.Step([&] {
      box = &mFrm.txtText.Load(frmDialog::NextIndex(mFrm.txtText));
      box->SetText("");
    });
    // The pointer is null only if loading the copy failed; the row then shows a caption without an
    // input.
    if (box) {
      const bool tall = width > 200;
      failure_.Step([&] {
        if (tall) {
          box->SetMultiLine(true);
          box->SetHeight(kTallHeight);
        }
        // The visible width stops at 30 characters while the permitted length follows the
        // configuration: a width of 50 gives a box 30 characters wide that takes 50.
        const double chars = width > 30 ? 30 : width;
        box->SetMaxLength(static_cast<int>(width));
        box->SetWidth(CharsWidth(chars));
        controlWidth_ = std::max(controlWidth_, static_cast<float>(box->Width()));
      });
      if (action_ != cData::Add)
        failure_.Step([&] {
          // A tab screen shows the table's first record whatever row was passed in; other screens
          // use the requested row.
          const int32_t r = screenType == "Tab" ? 1 : row_;
          box->SetText(data_->GetTable(Table)->Row(r)->Field(Variant(id)));
        });
      failure_.Step([&] { PlaceFieldControl(*box, id); });
      // A disabled box is still collected by mFrm_UpdateRecord, so its text goes back with the
      // others.
      box->SetEnabled(editable == "1");
    }
  }
  AddFieldLabel(TranslatePhrase(id), width);
}

// Works out the current value before the list is filled, because FillLookupCombo preselects while
// it adds entries. If the combo can't be loaded the method stops here, and AddField still adds the
// caption.
void cDialogHelper::AddTableField(const dom::Node& Field, const std::string& Table, const std::string& Value,
                                  const std::string& JobType, const std::string& JobClass) {
  const std::string id = ScreenConfig::Value(Field, "FieldID");
  forms::ComboBox* combo = nullptr;
  if (!failure_.Step([&] {
        combo = &mFrm.cmbComboBox.Load(frmDialog::NextIndex(mFrm.cmbComboBox));
        combo->SetText("");
      }))
    return;
  std::string current;
  // A new record without a given value has nothing to look up, so current stays empty. Otherwise
  // Value takes precedence over the stored record.
  if (!(action_ == cData::Add && Value.empty()))
    failure_.Step([&] {
      // The record's column is named after the master table, so MDTableID serves as the column
      // name as well.
      const std::string column = ScreenConfig::Value(ScreenConfig::Child(Field, "MDTable"), "MDTableID");
      if (!Value.empty()) {
        current = Value;
        return;
      }
      const int32_t r = Table == "WorkOrder" ? 1 : row_;
      current = data_->GetTable(Table)->Row(r)->Field(Variant(column));
    });
  failure_.Step([&] { PlaceFieldControl(*combo, id); });
  FillLookupCombo(*combo, Field, current, JobType, JobClass);
  // Has to follow FillLookupCombo, which sets the width from the longest entry: at font size 8,
  // five characters give 600 twips and are raised to 1238. controlWidth_ then takes the final
  // width.
  if (combo->Width() < kLookupMinimum) combo->SetWidth(kLookupMinimum);
  controlWidth_ = std::max(controlWidth_, static_cast<float>(combo->Width()));
}

// Sets everything but the left edge, which AlignFieldControls supplies later. The tag is how
// mFrm_UpdateRecord finds the field again, and the tab order follows the order of the calls.
void cDialogHelper::PlaceFieldControl(forms::Control& Input, const std::string& FieldID) {
  Input.SetTag(FieldID);
  Input.SetTop(top_);
  Input.SetVisible(true);
  Input.SetTabIndex(tabCounter_++);
}

void cDialogHelper::AddFieldLabel(const std::string& Caption, float Width) {
  forms::Label& label = mFrm.lblLabel.Load(frmDialog::NextIndex(mFrm.lblLabel));
  label.SetCaption(Caption);
  label.SetLeft(kCaptionLeft);
  // The column only grows, and three spare characters are added: a caption of 10 at font size 8
  // gives 13 * 8 * 15 = 1560 twips. Labels added earlier keep the narrower width they got.
  captionWidth_ = std::max(captionWidth_, CharsWidth(static_cast<double>(Len(Caption)) + 3));
  label.SetWidth(captionWidth_);
  label.SetVisible(true);
  label.SetTop(top_);
  // Comes last, since the input and its label share the old top_.
  top_ += Width > 200 ? kTallLineStep : kLineStep;
}

// Index 0 is the template that the copies are loaded from, so it is left where it is.
void cDialogHelper::AlignFieldControls() {
  for (int index : mFrm.txtText.Indexes())
    if (index > 0) mFrm.txtText(index).SetLeft(captionWidth_ + 100);
  for (int index : mFrm.cmbComboBox.Indexes())
    if (index > 0) mFrm.cmbComboBox(index).SetLeft(captionWidth_ + 100);
}

void cDialogHelper::PlaceButtons() {
  mFrm.cmdOK.SetDefault(true);
  // tabCounter_ equals the number of inputs placed, so with three inputs OK gets 5 and Cancel 8,
  // both after the last input.
  mFrm.cmdOK.SetTabIndex(tabCounter_ + 2);
  mFrm.cmdCancel.SetTabIndex(tabCounter_ + 5);
  // top_ already points to the row after the last field: three single-line fields leave it at 300
  // + 3 * 300 = 1200, which puts the buttons at 1800 and makes the form 2600 high.
  mFrm.cmdOK.Move(kCaptionLeft, top_ + 600);
  mFrm.cmdCancel.Move(mFrm.cmdOK.Left() + 2000, top_ + 600);
}

void cDialogHelper::ShowDialog(const DialogOwner& Owner) {
  const float h = top_ + 1400;
  // Captions of 1560 and inputs of 3600 twips give 1560 + 3600 + 400 = 5560; narrower dialogs are
  // widened to 5000.
  const float w = std::max(captionWidth_ + controlWidth_ + 400, kMinimumWidth);
  mFrm.SetCaption(TranslatePhrase(ScreenConfig::Value(screen_, "ScreenName")));
  mFrm.SetHeight(h);
  mFrm.SetWidth(w);
  // The frame fills the client area from its top, 60 from its left edge.
  mFrm.fraDlg.Move(60, 0, mFrm.Width() - 200, mFrm.Height() - 420);
  mFrm.ShowScreen(Owner);
}

void cDialogHelper::AddNameValue(NameValueRecord& Values, const std::string& Name, const std::string& Value) {
  Values.TryAdd(cNameValue{Name, Value}, Name);
}

// Checks and collects the text boxes, then the combos, and only then calls UpdateTransaction, so
// an entry that is too long leaves the data untouched. Valid reports the outcome to the form, and
// lblErr shows the reason for a refusal.
void cDialogHelper::mFrm_UpdateRecord(bool& Valid) {
  Valid = true;
  failure_.Clear();
  NameValueRecord values;
  for (int index : mFrm.txtText.Indexes()) {
    if (index == 0) continue;
    forms::TextBox& box = mFrm.txtText(index);
    const std::string tag = box.Tag();
    bool tooLong = false;
    failure_.Step([&] {
      const dom::Node field = ScreenConfig::FindField(screen_, tag);
      if (field.IsNull()) Raise(err::ObjectVariableNotSet, "cDialogHelper.mFrm_UpdateRecord");
      // A field without a configured width allows 0 characters, so text in it is refused. If the
      // field or its width can't be read, tooLong stays false and the entry is collected.
      tooLong = Len(box.Text()) > FieldWidthOf(field);
    });
    if (tooLong) {
      Valid = false;
      mFrm.lblErr.SetCaption(TranslatePhrase("Invalid", "Invalid") + " " + TranslatePhrase(tag, tag));
      mFrm.lblErr.SetVisible(true);
      return;
    }
    AddNameValue(values, tag, box.Text());
  }
  for (int index : mFrm.cmbComboBox.Indexes()) {
    if (index == 0) continue;
    forms::ComboBox& combo = mFrm.cmbComboBox(index);
    const std::string tag = combo.Tag();
    if (tag.empty() || tag == "Status") continue;
    const std::string text = combo.Text();
    // Undoes the joining in FillLookupCombo at the first separator: "A1 - Night - Late" gives the
    // code "A1" and the description "Night - Late". Text without a separator is all code.
    const size_t cut = text.find(" - ");
    const std::string code = cut == std::string::npos ? text : text.substr(0, cut);
    const std::string desc = cut == std::string::npos ? std::string() : text.substr(cut + 3);
    failure_.Step([&] {
      const dom::Node field = ScreenConfig::FindField(screen_, tag);
      const std::vector<dom::Node> shown = DisplayColumns(field);
      // The parts are stored under the database columns of the first two display columns, not
      // under the field ID in the tag.
      if (!shown.empty()) AddNameValue(values, ScreenConfig::Value(shown[0], "DBColumnID"), code);
      if (shown.size() >= 2) AddNameValue(values, ScreenConfig::Value(shown[1], "DBColumnID"), desc);
    });
  }
  const dom::Node keyFields = ScreenConfig::Child(screen_, "KeyFields");
  // Drops failures from the collecting above, so that the message below can only come from
  // UpdateTransaction.
  failure_.Clear();
  const std::string table = ScreenConfig::Value(screen_, "ScreenTable");
  bool accepted = false;
  failure_.Step([&] { data_->UpdateTransaction(table, values, action_, row_, keyFields, accepted); });
  // accepted also stays false when the call raises an error; its description is then shown. A
  // refusal without an error is reported as a duplicate record.
  if (!accepted) {
    mFrm.lblErr.SetCaption(failure_.Pending() ? failure_.Description() : TranslatePhrase("DuplicateRecord"));
    mFrm.lblErr.SetVisible(true);
    Valid = false;
  }
}

void cDialogHelper::FillLookupCombo(forms::ComboBox& Combo, const dom::Node& Field, const std::string& Value,
                                    const std::string& JobType, const std::string& JobClass) {
  const dom::Node md = ScreenConfig::Child(Field, "MDTable");
  const std::string table = ScreenConfig::Value(md, "MDTableID");
  if (table.empty()) return;
  size_t longest = 0;
  // Has to be added before the rows, so that it sits at index 0 and becomes the selection when no
  // row matches.
  if (ScreenConfig::Value(Field, "FieldRequired") == "0") Combo.AddItem("");
  std::vector<std::string> shown;
  for (const dom::Node& c : DisplayColumns(Field)) shown.push_back(ScreenConfig::Value(c, "MDColumnID"));
  std::string whereColumn, whereValue;
  const dom::Node where = ScreenConfig::Child(md, "MDWhereClause");
  if (!where.IsNull()) {
    whereColumn = ScreenConfig::Value(where, "MDWhereField");
    whereValue = ScreenConfig::Value(where, "MDWhereValue");
  }
  failure_.Clear();
  if (table == "ProcessingCode") {
    failure_.Step([&] { FillProcessingCodes(Combo, whereValue, longest, JobType, JobClass); });
  } else {
    std::shared_ptr<QorWebTable> rows;
    if (!failure_.Step([&] { rows = masterData_->Table(Variant(table)); }) || !rows) return;
    const std::string today = Today();
    int selected = -1;
    for (int32_t r = 1; r <= rows->Count(); ++r) {
      auto row = rows->Row(r);
      if (!whereColumn.empty()) {
        std::string field;
        // A row whose filter column can't be read counts as not matching.
        if (!failure_.Step([&] { field = row->Field(Variant(whereColumn)); }) || field != whereValue) continue;
      }
      if (table == "User") {
        std::string from, until;
        // Two separate steps, so that failing to read one date doesn't lose the other. A date that
        // can't be read stays empty and sets no limit.
        failure_.Step([&] { from = DayText(row->Field(Variant("ActivationDate"))); });
        failure_.Step([&] { until = DayText(row->Field(Variant("DeActivationDate"))); });
        // Both limits are inclusive: a user who is activated or deactivated today is still
        // offered.
        if ((!from.empty() && from > today) || (!until.empty() && until < today)) continue;
      }
      std::string text, first;
      for (size_t i = 0; i < shown.size(); ++i) {
        std::string v;
        // An unreadable column leaves its place empty but keeps its separator, so the code stays
        // in front of the first " - ".
        failure_.Step([&] { v = Trim(row->Field(Variant(shown[i]))); });
        if (i == 0) first = v;
        text += (i > 0 ? " - " : "") + v;
      }
      Combo.AddItem(text);
      // The index comes from the list, not from r, because the empty entry and the skipped rows
      // shift the positions. If several rows match, the last one is selected.
      if (!shown.empty() && first == Value) selected = Combo.ListCount() - 1;
      longest = std::max(longest, static_cast<size_t>(Len(Trim(text))));
    }
    if (selected < 0 && Combo.ListCount() > 0) selected = 0;
    if (selected >= 0) Combo.SetListIndex(selected);
  }
  // With no text in the list this gives a width of 0, which AddTableField raises to its minimum.
  Combo.SetWidth(CharsWidth(static_cast<double>(longest)));
  // The drop-down opens wide enough for its longest entry as drawn.
  failure_.Step([&] { kit::ListComboFullView::SetComboDropDownWidth(Combo, false); });
}

// Picks the best row for each code first and adds entries only afterwards. The caller runs it
// inside a Step, so an error during the picking leaves the list without processing codes.
void cDialogHelper::FillProcessingCodes(forms::ComboBox& Combo, const std::string& Type, size_t& Longest,
                                        const std::string& JobType, const std::string& JobClass) {
  auto table = masterData_->Table(Variant("ProcessingCode"));
  struct Candidate {
    std::shared_ptr<QorWebRow> row;
    std::string code;
  };
  // Ascending codes; equal codes keep their table order.
  std::vector<Candidate> rows;
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    rows.push_back({row, row->Field(Variant("ProcessingCode"))});
  }
  // Codes compare as text, so "10" comes before "9".
  std::stable_sort(rows.begin(), rows.end(), [](const Candidate& a, const Candidate& b) { return a.code < b.code; });
  const std::string today = Today();
  struct Best {
    std::shared_ptr<QorWebRow> row;
    int score;
  };
  std::vector<std::string> order;
  std::map<std::string, Best> best;
  for (const Candidate& c : rows) {
    if (c.row->Field(Variant("ProcessingType")) != Type) continue;
    // The dates are compared as stored, without DayText, so the columns have to hold year-first
    // text like today. An empty deactivation date sorts before today and drops the row, while an
    // empty activation date passes.
    if (!(c.row->Field(Variant("DeactivationDate")) >= today)) continue;
    if (!(c.row->Field(Variant("ActivationDate")) <= today)) continue;
    // A column the table lacks reads as empty and counts the class as matched.
    PendingFailure read;
    std::string type, cls;
    read.Step([&] { type = c.row->Field(Variant("JobType")); });
    read.Step([&] { cls = c.row->Field(Variant("JobClass")); });
    // Type outweighs class: a row with the right type and no class scores 2 and beats a row with
    // the right class and no type, which scores 1. Both right give 3, and a row open to all jobs
    // gives 0 when the job has a type and a class.
    const int score = (type == JobType ? 2 : 0) + (cls == JobClass ? 1 : 0);
    const bool typeMatch = type == JobType || type.empty();
    const bool classMatch = cls == JobClass || cls.empty() || read.Pending();
    if (!(typeMatch && classMatch)) continue;
    auto [it, added] = best.try_emplace(c.code, Best{c.row, score});
    if (added) {
      // Remembers the sorted order of first appearance. A later row replaces an earlier one only
      // with a higher score, so on a tie the row that comes first in the table stays.
      order.push_back(c.code);
    } else if (score > it->second.score) {
      it->second = Best{c.row, score};
    }
  }
  for (const std::string& code : order) {
    const std::string text = code + " - " + best.at(code).row->Field(Variant("ProcessingCodeDesc"));
    Combo.AddItem(text);
    Longest = std::max(Longest, static_cast<size_t>(Len(Trim(text))));
  }
}

}  // namespace qor::ashgrove
