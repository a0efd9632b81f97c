#pragma once
// A text box, single-line or multi-line. Positions (SelStart, SelLength, MaxLength)
// count characters. Setting Text raises Change when the text differs and puts the
// caret at the start; a person's typing goes KeyDown, KeyPress, Change, KeyUp, and a
// key a KeyPress handler sets to 0 changes nothing.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/EditText.h"

namespace qor::forms {

class TextBox : public Control {
 public:
  TextBox(Control& container, std::string name);

  std::string TypeName() const override { return "TextBox"; }

  const std::string& Text() const { return edit_.Text(); }
  // Sets the text, cut to MaxLength characters when MaxLength is set; caret to 0,
  // nothing selected; raises Change when the text differs from the old one.
  void SetText(std::string text);
  // Characters a person may type; 0 is no limit. Negative raises 380.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  // When true a person cannot change the text (code still can).
  bool Locked() const { return locked_; }
  void SetLocked(bool on) { locked_ = on; }
  // Whether Enter starts a new line ("\r\n") and long lines wrap.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on) { SetShown(multiLine_, on); }
  // 0 none, 1 horizontal, 2 vertical, 3 both; others raise 380.
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int bars);
  // The character shown for each character typed ("" for none; single-line boxes only).
  // More than one character raises 380.
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(std::string c);
  // vbLeftJustify, vbRightJustify or vbCenter; others raise 380.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);

  // The selection and the caret are not drawn: changing them alone marks nothing.
  // Start of the selection (the caret when nothing is selected). Negative raises 380;
  // beyond the end puts it at the end. Setting it selects nothing.
  int SelStart() const { return edit_.SelStart(); }
  void SetSelStart(int start);
  // Length of the selection. Negative raises 380; it is cut at the end of the text.
  int SelLength() const { return edit_.SelLength(); }
  void SetSelLength(int length);
  // The selected text; setting it replaces the selection (Change when the text changed)
  // and puts the caret after the new text.
  std::string SelText() const { return edit_.SelText(); }
  void SetSelText(const std::string& text);

  void CopyPropertiesFrom(const TextBox& other);

  Event<> Change;

  // Focused, a single-line box shows its selection in the highlight colours and the
  // caret, a one-pixel line, at SelStart.
  void Draw(const PaintContext& pc) override;
  bool WantsReturn() const override { return multiLine_; }
  bool DrawsFocus() const override { return true; }

 protected:
  // Typed characters: Backspace deletes, Enter adds a line in a multi-line box, others
  // (from 32) replace the selection, within MaxLength; nothing when Locked. Ctrl+A selects
  // all, Ctrl+C copies the selection to the Clipboard, Ctrl+X cuts it and Ctrl+V pastes
  // over it (a single-line box up to the first line break), Ctrl+Z undoes the last edit (and
  // again redoes it; EditText.h); a Locked box only selects and copies, and a box with a
  // PasswordChar never copies or cuts.
  void KeyPressAction(int keyAscii) override;
  // Delete, Left, Right, Home and End (with Shift extending the selection), Up and Down in a
  // multi-line box (to the line above or below); Ctrl+Insert, Shift+Insert and Shift+Delete
  // copy, paste and cut as Ctrl+C, Ctrl+V and Ctrl+X do.
  void KeyDownAction(int keyCode, int shift) override;

 private:
  // Marks the box and raises Change when an edit changed the text.
  void Edited(bool changed);
  // Marks the focused box when the caret or the selection moved since before.
  void SelectionMoved(std::pair<int, int> before);

  EditText edit_;
  int maxLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  int scrollBars_ = 0;
  std::string passwordChar_;
  int alignment_ = vbLeftJustify;
};

}  // namespace qor::forms
