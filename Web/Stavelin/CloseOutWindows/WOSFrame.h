#pragma once
// WOSFrame: fills the activity frame of the close-out main window. A list screen (type 2) gives
// one list item per row of the activity's table (a status column with check boxes on the task
// and equipment lists, enciphered values masked, amounts in the regional currency form); an
// information screen (type 1, the event times) gives one grid row per field of the order's
// row, the labels of editable fields bold. It also fills the labels above the list, enables
// the frame's buttons for the screen, and captions and lays out the window once at start.
//
// It changes no close-out data but one thing: an empty bound of a signal measure becomes "0".
// A field "MaterialReturnDesc" shows the row's "ReturnReasonDesc"; its definition stays as
// loaded. A missing column is an empty cell (list), no row (grid) or nothing (labels); any
// other failure goes back to the caller.

#include <memory>
#include <string>

#include "Web/Stavelin/CloseOutConfig/WOSBuid.h"

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::stavelin {

class WOSActivity;
class WOSField;
class WOSScreen;
class frmWOSMain;

class WOSFrame {
 public:
  // Context: the regional formats and the language; none shows values as stored.
  explicit WOSFrame(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  // Keeps the three (window and translator not owned), captions and lays out the window.
  void Initialize(frmWOSMain& Window, std::shared_ptr<const kit::Translate> Translator, const std::string& Kind);
  // Shows one activity: its list or grid, buttons, labels and the frame's Tag.
  void DisplayFrame(const WOSActivity& Activity, const WOSCodeTexts& RuleFlds);
  void AddToList(const WOSActivity& Activity);
  void AddToFlexGrid(const WOSActivity& Activity, const WOSCodeTexts& RuleFlds);
  // The translation of "WOS-" Key, Key itself when there is none.
  std::string FramePhrase(const std::string& Key) const;
 private:
  void ShowListView();
  void ShowGrid();
  void ShowInfoFields(const WOSActivity& Activity);
  void EnableFrameButtons(const WOSActivity& Activity);
  void SetFrameCaptions();
  void ArrangeFrame();
  void AddColumns(const WOSScreen& Screen);
  bool HasColumn(const WOSScreen& Screen, const WOSField& Field) const;
  bool Listed(const std::string& Screen, QorWebRow& Row) const;
  std::string Cell(const WOSActivity& Activity, const WOSField& Field, QorWebRow& Row) const;
  std::string MeasureStatus(QorWebRow& Row) const;
  void SetStatus(const std::string& Screen, QorWebRow& Row, std::string& Text, bool& Ticked, bool& Pending) const;
  std::string GridValue(const WOSField& Field, const std::string& Value) const;

  std::shared_ptr<const kit::ControlContext> context_;
  frmWOSMain* window_ = nullptr;
  std::shared_ptr<const kit::Translate> translator_;
  std::string kind_;
};

}  // namespace qor::stavelin
