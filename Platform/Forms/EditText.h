#pragma once
// The text and selection of an edit field (a text box, the edit part of a combo box).
// Positions count characters. Every operation answers whether the text changed, so
// the owner raises Change exactly then.
//
// The field keeps the last edit for Undo, as the platform's edit fields do: one edit is a
// replacement (a paste, a cut, a deletion, SelText) or a run of characters typed one after
// the other at the caret; undoing puts back the text and selection from before it, and
// undoing again redoes it. Set forgets it.

#include <optional>
#include <string>

namespace qor::forms {

class EditText {
 public:
  // The byte offset of character index i of a UTF-8 text (clamped to the end).
  static size_t ByteAt(const std::string& s, int i);

  const std::string& Text() const { return text_; }
  // Sets the text (cut to maxLength characters when maxLength > 0), caret at 0.
  bool Set(std::string text, int maxLength = 0);
  int Length() const;

  int SelStart() const;
  int SelLength() const;
  std::string SelText() const;
  // Caret at start (clamped to the end), nothing selected. The caller checks start >= 0.
  void SetSelStart(int start);
  // Selection from SelStart over length characters (cut at the end).
  void SetSelLength(int length);
  // Selects from start to end (either order, clamped), the caret at end.
  void Select(int start, int end);

  // Replaces the selection by text; with maxLength > 0 only what fits is inserted and
  // nothing happens when nothing fits. The caret goes after the inserted text.
  bool Replace(const std::string& text, int maxLength = 0);
  // A typed character: Backspace (8) deletes, Enter (13) adds "\r\n" when multiLine,
  // other codes below 32 do nothing, the rest replace the selection within maxLength.
  bool Type(int keyAscii, bool multiLine, int maxLength);
  // Delete, Left, Right, Home and End; Shift extends the selection. canEdit false
  // ignores Delete.
  bool Key(int keyCode, int shift, bool canEdit);
  // Up and Down of a multi-line field: the caret to the line above or below (the text's own
  // lines, between its line breaks), at the same column as far as that line reaches; a run of
  // such moves keeps the column it started from. Shift extends the selection; the first line
  // has none above and the last none below.
  void MoveLine(int delta, int shift);
  // Undoes the last edit (or redoes the one undone); false when there is none or the text
  // stays the same.
  bool Undo();
  bool CanUndo() const { return undo_.has_value(); }
  // The clipboard keys as they arrive typed, Ctrl with a letter: Ctrl+A (1) selects all,
  // Ctrl+C (3) copies the selection, Ctrl+X (24) cuts it, Ctrl+V (22) pastes the
  // clipboard's text over it (a single-line field takes it up to its first line break,
  // within maxLength), Ctrl+Z (26) undoes the last edit. canEdit false refuses cut, paste
  // and undo, canCopy false (a password) copy and cut; an empty selection copies nothing.
  // Answers nothing for other keys, otherwise whether the text changed.
  std::optional<bool> ClipboardKey(int keyAscii, bool canEdit, bool canCopy, bool multiLine, int maxLength);
  // The older clipboard keys, which give no character: Ctrl+Insert copies, Shift+Insert
  // pastes, Shift+Delete cuts. Answers the Ctrl-letter code ClipboardKey takes (3, 22 or
  // 24), 0 for other keys.
  static int ClipboardKeyOf(int keyCode, int shift);

 private:
  struct State {
    std::string text;
    int anchor = 0, caret = 0;
  };
  // Replace, keeping what it changes for Undo; typed: a character typed, which joins the run
  // of characters typed just before at the caret.
  bool Edit(const std::string& text, int maxLength, bool typed);

  std::string text_;
  int anchor_ = 0;  // the fixed end of the selection
  int caret_ = 0;   // the moving end
  std::optional<State> undo_;  // the field before its last edit
  int typedTo_ = -1;           // where the run of typed characters ends (-1: no run)
  int lineGoal_ = 0;           // the column a run of line moves keeps
  int lineCaret_ = -1;         // where the last line move left the caret (-1: none)
};

}  // namespace qor::forms
