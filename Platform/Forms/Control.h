#pragma once
// The base of every form, control and user control.
//
// Writing a control: derive from Control, pass the container and the name to its
// constructor (`CommandButton cmdOK{*this, "cmdOK"};` inside a form class), set the
// control's own default colours and size in your constructor, and override:
//   - TypeName()            the class name ("CommandButton");
//   - Draw(pc)              paint yourself into pc.dc at (0, 0), in pixels, PixelWidth() x
//                           PixelHeight() (pc.client: your inner area, pc.invalid: what
//                           needs painting; the dc is clipped to it and its state is
//                           restored after you); children are drawn after you;
//   - CanReceiveFocus()     false for windowless controls (Label, Image, Line, Shape);
//   - Windowless()          true for controls drawn on their container beneath the
//                           windowed ones (Label, Image, Line, Shape; Timer, Menu);
//   - TakesMouse()          false where the mouse passes through to what lies beneath
//                           (Line, Shape, Timer, Menu);
//   - HasTabIndex()         false for controls outside the tab order (Timer, Image,
//                           Line, Shape, Menu);
//   - IsPushButton()        true for a button whose Click comes on the release, before
//                           MouseUp, and whose double click is two clicks;
//   - UserClicked()         what a person's left click does after MouseUp (default:
//                           raise Click; a check box toggles Value instead, whose setter
//                           raises Click);
//   - KeyDownAction / KeyPressAction   what a key does once the events let it through;
//   - IsDefaultButton / IsCancelButton / WantsReturn / WantsEscape for Enter and Escape
//                           on the form; AccessKey / AccessKeyPressed for Alt with a letter;
//   - WindowMessage(...)    messages your window handles itself (LB_FINDSTRING on a
//                           list); call Control::WindowMessage for the rest;
//   - Resized()             after Width or Height changed;
//   - Moved()               after a top-level window's Left or Top changed;
//   - DrawsNothing()        true for controls never drawn (Timer, Menu);
//   - DrawsFocus()          true where Draw shows the focus (buttons, check boxes, option
//                           buttons, text boxes, lists, combo boxes);
//   - ShowsForeColorAndFont()  false where they are drawing settings (surfaces).
// A control whose look changed calls Invalidate(); the event loop paints it and the
// top-level window adds it to its damage (TakeDamage). A setter of anything Draw reads
// stores it with SetShown(field, value), which marks the control only when it changed.
// A programmatic change that the platform reports (setting a check box's Value, a
// list's ListIndex) raises the event from the setter: `Click.Raise();`.
// Input arrives at a top-level window's pixels and is routed to a control (InputRouter);
// a person's actions naming a control (UserInput) go through that routing. Both reach
// the control's window as messages, so subclassed procedures see them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Geometry.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/Window.h"

namespace qor::gfx {
class Canvas;
}  // namespace qor::gfx

namespace qor::forms {

class DataObject;
class Form;

// A colour as stored: 0x00BBGGRR, or a system colour 0x800000nn (gfx::vbButtonFace).
using OleColor = gfx::Color;

class Control {
 public:
  // A control inside container (a form, frame, picture box or user control), named as
  // the form declares it. It joins the end of the top-level window's tab order.
  Control(Control& container, std::string name, std::string className = "Control");
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The class name TypeName answers ("CommandButton", "Form").
  virtual std::string TypeName() const { return "Control"; }
  // The name the form gives the control ("cmdOK").
  const std::string& Name() const { return name_; }
  // The index within a control array; -1 when the control is not in one.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  // Position and size in the container's scale (ScaleMode, ScaleLeft/Top, ... of a
  // form, picture box or user control; twips in other containers; a form's own in
  // screen twips). The control keeps its place when the container's scale changes.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v) { Move(v); }
  void SetTop(double v) { Move(Left(), v); }
  void SetWidth(double v) { Move(Left(), Top(), v); }
  void SetHeight(double v) { Move(Left(), Top(), Width(), v); }
  // Moves and sizes in one step; omitted values stay. A negative width or height is
  // error 380 "Invalid property value". Calls Resized() when the size changed.
  void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
            std::optional<double> height = {});
  // The size in whole pixels (rounded down).
  int PixelWidth() const;
  int PixelHeight() const;

  bool Visible() const { return visible_; }
  // Hiding the focused control moves focus on as the platform does (to the next stop).
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  // A disabled control is drawn greyed: a change marks it (and what it holds).
  virtual void SetEnabled(bool v);
  // True when this control and every container up to the top-level are visible/enabled.
  bool IsVisibleOnScreen() const;
  bool IsEnabledInTree() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v) { toolTip_ = std::move(v); }

  // Position in the top-level window's tab order, from 0. Setting it moves the control
  // there and renumbers the others (a value past the end puts it last); negative is
  // error 380. Controls without a tab index (HasTabIndex) raise 438 for both.
  int TabIndex() const;
  void SetTabIndex(int index);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Whether moving focus to this control first asks the focused control to Validate.
  bool CausesValidation() const { return causesValidation_; }
  void SetCausesValidation(bool v) { causesValidation_ = v; }

  // Brings the control to the front of its siblings (vbBringToFront) or sends it to the back.
  void ZOrder(int position = vbBringToFront);
  // Moves the focus here: Validate on the focused control (if this one causes
  // validation; its Cancel keeps focus where it is), LostFocus there, GotFocus here.
  // Error 5 "Invalid procedure call or argument" when the control cannot take focus
  // (hidden, disabled, windowless). Answers false when a Validate kept the focus.
  bool SetFocus();
  // True when this control has the focus in its top-level window, or is the user control
  // the focus was given to while a box inside it holds it (FocusedControl is that box).
  bool HasFocus() const;
  // Marks the control (or an area of it, in its own pixels) to be painted again: the
  // event loop paints it (surfaces raise Paint) and the top-level window adds it to its
  // damage. Nothing is marked while the top-level window is hidden.
  void Invalidate();
  void Invalidate(const gfx::Rect& area);
  // Marks the whole control and paints what is pending in its window now (counts in
  // RepaintCount). Only that: the base has no Refresh, so a control whose own Refresh
  // brings its content up to date declares it, and a call through a Control& cannot
  // quietly paint instead.
  void Repaint();
  int RepaintCount() const { return repaintCount_; }
  // Paints what is pending in the control's top-level window now.
  void Update();
  // The union of what changed in the top-level window since the last call, in its
  // pixels (the empty rectangle when nothing did), cleared: what a host draws again
  // (Render) and sends.
  gfx::Rect TakeDamage();

  // The font (a copy per control; changing it changes this control only). SetFont and
  // the colour setters mark the control when the value changed; a change made through
  // the Font() reference (Font().SetBold(true)) marks nothing: call Invalidate or
  // Repaint after it, or set a changed copy with SetFont.
  gfx::Font& Font() { return font_; }
  const gfx::Font& Font() const { return font_; }
  virtual void SetFont(const gfx::Font& font);
  OleColor ForeColor() const { return foreColor_; }
  virtual void SetForeColor(OleColor c);
  OleColor BackColor() const { return backColor_; }
  virtual void SetBackColor(OleColor c) { SetShown(backColor_, c); }
  // The pointer over this control: vbDefault .. vbSizeAll (0..15) or vbCustom (99);
  // other values are error 380.
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int v);
  // The control's own pointer picture, shown while MousePointer is vbCustom, and its hot
  // spot (the pixel of the picture that is the pointer's point). The empty picture (the
  // default) shows the default pointer under vbCustom. InputRouter::PointerShown answers
  // which pointer the person sees now.
  const gfx::Picture& MouseIcon() const { return mouseIcon_; }
  gfx::Point MouseIconHotSpot() const { return mouseIconHotSpot_; }
  void SetMouseIcon(gfx::Picture icon, gfx::Point hotSpot = {}) {
    mouseIcon_ = std::move(icon);
    mouseIconHotSpot_ = hotSpot;
  }

  // The control's window; destroyed with the control.
  HWnd hWnd() const { return hWnd_; }
  // The control this one sits in; nullptr for a top-level window.
  Control* Container() const { return container_; }
  // The top-level window holding this control (itself when top-level).
  Control& TopLevel();
  const Control& TopLevel() const;
  // The form the control is on; nullptr when the top-level is not a form.
  Form* Parent() const;
  // The controls directly inside this one, front-most last (drawing order).
  const std::vector<Control*>& Controls() const { return children_; }
  // Every control inside this one, depth first, in drawing order.
  std::vector<Control*> AllControls() const;
  // The controls directly inside this one in the order they are painted and, reversed,
  // met by the mouse: windowless ones first (beneath), then windowed ones, each group
  // front-most last.
  std::vector<Control*> PaintOrder() const;
  // The focused control of this top-level window (nullptr when none).
  Control* FocusedControl() const;
  // The next control in the tab walk that can take focus after (or, backwards, before)
  // this one, wrapping; nullptr when there is none. The walk is the tab order with what a
  // container that HandsFocusInside holds right after that container; such a container
  // is itself a stop only when nothing inside it can take the focus.
  Control* NextTabStop(bool backwards = false);
  // The controls of this top-level window in the order Tab walks them (see NextTabStop),
  // tab stops or not.
  std::vector<Control*> TabWalk() const;

  // Where the inner area starts, in pixels from the control's top-left corner: children
  // are placed relative to it (a form's frame and title bar come before it).
  virtual int ClientOffsetX() const { return 0; }
  virtual int ClientOffsetY() const { return 0; }
  // The scale controls inside this one are placed in (a drawing surface's); nullptr: twips.
  virtual const gfx::Canvas* ChildScale() const { return nullptr; }
  // The inner area in the control's own pixels (a form's less its frame and title bar).
  virtual gfx::Rect ClientRect() const;
  // The control's rectangle in pixels of its top-level window (the one place this is
  // worked out: snapshots, painting and hit-testing use it), and its top-left corner.
  gfx::Rect ScreenPixelRect() const;
  int ScreenPixelX() const { return ScreenPixelRect().Left; }
  int ScreenPixelY() const { return ScreenPixelRect().Top; }

  // Drag and drop (see DragDrop.h): the mode, the drop mode, and a drag started by code.
  int OLEDragMode() const { return oleDragMode_; }
  void SetOLEDragMode(int v) { oleDragMode_ = v; }
  int OLEDropMode() const { return oleDropMode_; }
  void SetOLEDropMode(int v) { oleDropMode_ = v; }
  // Starts a drag and drop session from this control and returns when it is over,
  // as the platform's modal drag loop does: OLEStartDrag, then the pointer's course over
  // the targets (OLEDragOver, OLEGiveFeedback), OLEDragDrop and OLECompleteDrag. The
  // course is the rest of the drag UserInput::Drag is performing; a drag started
  // otherwise ends at once on no target (effect none). See UserInput.h.
  void OLEDrag();

  // Events, in the order a person's action raises them (see UserInput).
  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<bool&> Validate;                             // Cancel
  Event<int, int, float, float> MouseDown;          // Button, Shift, X, Y (twips)
  Event<int, int, float, float> MouseMove;
  Event<int, int, float, float> MouseUp;
  Event<int&, int> KeyDown;                          // KeyCode (0 swallows it), Shift
  Event<int&, int> KeyUp;
  Event<int&> KeyPress;                              // KeyAscii (0 swallows it)
  Event<DataObject&, int32_t&> OLEStartDrag;         // Data, AllowedEffects
  Event<DataObject&, int32_t&, int, int, float, float, int> OLEDragOver;  // Data, Effect, Button, Shift, X, Y, State
  Event<DataObject&, int32_t&, int, int, float, float> OLEDragDrop;       // Data, Effect, Button, Shift, X, Y
  Event<int32_t&, bool&> OLEGiveFeedback;            // Effect, DefaultCursors
  Event<int32_t&> OLECompleteDrag;                   // Effect
  Event<DataObject&, int&> OLESetData;               // Data, DataFormat

  // Paints the control into pc.dc at (0, 0), PixelWidth() x PixelHeight(); the default
  // fills the back colour. Children are drawn by the caller afterwards (Snapshot).
  virtual void Draw(const PaintContext& pc);
  // True for controls that have no window of their own: drawn by their container beneath
  // its windowed children and hit-tested there (Label, Image, Line, Shape, and the
  // invisible Timer and Menu).
  virtual bool Windowless() const { return false; }
  // A part of the control (its pixels, as Draw's) that its Draw paints in full whatever lay
  // beneath, when it is windowed: its container's drawing leaves that part out, since it
  // would be covered. Empty (the default): none.
  virtual gfx::Rect OpaqueArea() const { return {}; }

  // --- hooks for derived controls and the runtime ---------------------------------
  // Whether the control can hold the focus at all (false for windowless controls).
  virtual bool CanReceiveFocus() const { return true; }
  // False when the mouse passes through the control to what lies beneath it.
  virtual bool TakesMouse() const { return true; }
  // False for controls that have no place in the tab order.
  virtual bool HasTabIndex() const { return true; }
  // True for a container that sees the keys of the controls inside it before they do (a
  // user control with KeyPreview).
  virtual bool PreviewsKeys() const { return false; }
  // True for a container whose controls are its own stops in the tab walk, right after
  // it wherever it stands in the tab order, and which hands the focus it is given to the
  // first of them that can take it (a user control on a form); with none, it takes the
  // focus itself. Its own TabStop concerns only itself.
  virtual bool HandsFocusInside() const { return false; }
  // A push button: Click comes on the release before MouseUp, and the second press of
  // a double click is a plain press (no DblClick).
  virtual bool IsPushButton() const { return false; }
  // True when the control can take focus now: it can hold focus and is visible and
  // enabled up to its top-level window.
  bool Focusable() const;
  // A person's left click has come up on the control: raises Click.
  virtual void UserClicked() { Click.Raise(); }
  // A person's double click (the second press of it): raises DblClick.
  virtual void UserDoubleClicked() { DblClick.Raise(); }
  // What the control does with a key its KeyDown handlers let through.
  virtual void KeyDownAction(int /*keyCode*/, int /*shift*/) {}
  // What the control does with a character its KeyPress handlers let through.
  virtual void KeyPressAction(int /*keyAscii*/) {}
  // A command button with Default set: Enter anywhere on the form clicks it.
  virtual bool IsDefaultButton() const { return false; }
  // A command button with Cancel set: Escape anywhere on the form clicks it.
  virtual bool IsCancelButton() const { return false; }
  // True when Enter is the control's own key (a multi-line text box, a focused button).
  virtual bool WantsReturn() const { return false; }
  // True when Escape is the control's own key now (a combo box with its list open).
  virtual bool WantsEscape() const { return false; }
  // The letter or digit the control's caption marks with "&" (upper case; "&&" is a plain
  // ampersand), 0 for none: Alt with it anywhere on the form is AccessKeyPressed.
  virtual int AccessKey() const { return 0; }
  // What Alt with the access key does: the default moves the focus here, or, for a control
  // that cannot take it (a label, a frame), to the next tab stop after it. A button then
  // clicks, a check box toggles, an option button is chosen.
  virtual void AccessKeyPressed();
  // False for a tab stop that Tab passes over now (an option button other than the chosen
  // one of its group: the group is one stop).
  virtual bool InTabWalk() const { return true; }
  // True for controls never drawn (Timer, Menu): marking them marks nothing.
  virtual bool DrawsNothing() const { return false; }
  // True for controls drawn otherwise while they have the focus (a button's heavy frame,
  // a drop-down list's highlight): gaining or losing it marks them.
  virtual bool DrawsFocus() const { return false; }
  // False for drawing surfaces, whose ForeColor and Font are settings for what is drawn
  // next: changing them marks nothing (a form marks its title bar itself).
  virtual bool ShowsForeColorAndFont() const { return true; }

 protected:
  // For top-level windows (forms, user controls hosted alone): no container.
  Control(std::nullptr_t, std::string name, std::string className);
  // The innermost window procedure: mouse and key messages become events (see the .cpp
  // for the exact order), WM_SETFOCUS/WM_KILLFOCUS are answered, the rest goes to
  // DefWindowProc. Overrides handle their own messages and pass the rest here.
  virtual LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam);
  // Called after the size changed through Move (or a setter).
  virtual void Resized() {}
  // Called after a top-level window's place on the screen changed through Move (or a
  // setter).
  virtual void Moved() {}
  // The paint loop reached this control: area (its own pixels) needs painting. Surfaces
  // raise Paint here; the others are drawn when the window is rendered.
  virtual void Painting(const gfx::Rect& /*area*/) {}
  // Adds an area (own pixels) to the top-level window's damage without painting it
  // (the pixels are already drawn).
  void Damage(const gfx::Rect& area);
  // Stores value in field, a member Draw reads, and marks the control when it differs;
  // answers whether it did. Setters that change the look go through it.
  template <typename T, typename V>
  bool SetShown(T& field, V&& value) {
    if (field == value) return false;
    field = std::forward<V>(value);
    Invalidate();
    return true;
  }
  // Converts a mouse position in pixels to the control's scale (twips by default).
  virtual float ScaleFromPixelsX(int px) const { return static_cast<float>(px * kTwipsPerPixel); }
  virtual float ScaleFromPixelsY(int px) const { return static_cast<float>(px * kTwipsPerPixel); }
  // The reverse: a position in the control's scale to whole pixels (rounded).
  virtual int PixelsFromScaleX(float x) const;
  virtual int PixelsFromScaleY(float y) const;
  // Sets the size in twips without Resized() (a form's own outer size bookkeeping).
  void SetBoundsRaw(double left, double top, double width, double height);
  // Moves and sizes in twips from the container's inner corner, whatever its scale (a
  // control's own default size, or a size fitted to its contents); as Move otherwise.
  // Omitted values stay.
  void MoveTwips(std::optional<double> left, std::optional<double> top, std::optional<double> width,
                 std::optional<double> height);
  // The Shift argument of a mouse message's events: Shift and Ctrl from its wParam,
  // Alt from the keys held down (mouse messages do not carry it).
  static int ShiftOf(WParam wParam);
  // The access key a caption marks (see AccessKey).
  static int AccessKeyOf(const std::string& caption);
  // Moves the focus here as AccessKeyPressed does; false when it went nowhere or a Validate
  // kept it away.
  bool FocusForAccessKey();

 private:
  static WindowProc ClassProc(std::shared_ptr<Control*> self);
  friend class Form;
  friend class InputRouter;
  friend class UserInput;
  void Attach();
  void Detach();
  // The controls of this top-level window's tab order, in order.
  std::vector<Control*> TabOrder() const;
  // Whether Tab stops here: a tab stop that can take focus now, and not a container that
  // hands its focus on.
  bool IsTabStopNow() const;
  // Where focus given to this control goes: for a container that HandsFocusInside, the
  // focused control when it is inside it, else its first control in the walk that can
  // take focus (a tab stop if any); this control otherwise.
  Control* FocusEntry();
  void MoveFocusAway();
  bool FocusTo(Control* target, bool validate = true);
  void KeyMessage(uint32_t msg, WParam wParam);
  void MouseMessage(uint32_t msg, WParam wParam, LParam lParam);
  void Mark(const gfx::Rect& screenArea, bool paint);
  void PaintTree(const gfx::Rect& screenArea);

  std::string name_;
  int index_ = -1;
  Control* container_ = nullptr;
  std::vector<Control*> children_;
  HWnd hWnd_ = 0;
  // In twips from the container's inner top-left corner (screen twips for a top-level).
  double left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
  bool visible_ = true;
  bool enabled_ = true;
  std::string tag_;
  std::string toolTip_;
  bool tabStop_ = true;
  bool causesValidation_ = true;
  int repaintCount_ = 0;
  gfx::Font font_;
  OleColor foreColor_ = gfx::vbButtonText;
  OleColor backColor_ = gfx::vbButtonFace;
  int mousePointer_ = vbDefault;
  gfx::Picture mouseIcon_;
  gfx::Point mouseIconHotSpot_;
  int oleDragMode_ = vbOLEDragManual;
  int oleDropMode_ = vbOLEDropNone;
  // Top-level only: every control in tab order (those without a tab index have a place
  // in it but are passed over) and the focused control.
  std::vector<Control*> tabOrder_;
  Control* focused_ = nullptr;
  // Top-level only: the user control the focus was last given to, which handed it to a
  // box inside it (nullptr when the focus went where it was given).
  Control* focusGiven_ = nullptr;
  // Top-level only: the area to paint, whether a paint is posted, and the damage.
  gfx::Rect pending_;
  bool paintPosted_ = false;
  gfx::Rect damage_;
  // Mouse state: which buttons went down on this control, and where (pixels).
  int buttonsDown_ = 0;
  int downX_ = 0, downY_ = 0;
  bool afterDoubleClick_ = false;
  // Cleared when the control goes: a procedure chain that outlives it then ends in
  // DefWindowProc instead of calling into a destroyed object.
  std::shared_ptr<Control*> self_;
};

}  // namespace qor::forms
