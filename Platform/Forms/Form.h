#pragma once
// A form: a top-level window holding controls. A form class derives from Form, holds
// its controls as members and wires its handlers in its constructor:
//
//   class frmLogin : public Form {
//    public:
//     frmLogin() : Form("frmLogin") { cmdOK.Click.Connect([this] { cmdOK_Click(); }); }
//     CommandButton cmdOK{*this, "cmdOK"};
//   };
//
// Life cycle as the platform runs it: Load (Load event; the form joins Forms), Show
// (Load if needed, then Resize on the first showing of each load, Activate, GotFocus
// of the first tab stop or of the control that had the focus), Hide, Unload
// (QueryUnload, then Unload; either Cancel keeps the form loaded).
// A modal Show runs a nested loop until the form is hidden or unloaded; headless, the
// modal driver (Driver.h) says what the person does, and a modal form with nothing
// registered for it fails at once with an error naming it.
//
// Sizes: Width/Height are the outer size in twips (with border and title bar);
// ScaleWidth/ScaleHeight are the inner size in the form's scale. A form is a drawing
// surface (CanvasControl: ScaleMode, the drawing methods, AutoRedraw, Picture, hDC,
// Paint): showing, resizing or invalidating it paints it on the event loop, raising
// Paint when AutoRedraw is off. Inside a form class the Line and Image control types are
// written forms::Line and forms::Image (the drawing methods Line and Image hide them). The frame's thickness follows
// BorderStyle: none 0; fixed single, fixed dialog and fixed tool window 3 pixels a
// side; sizable and sizable tool window 4; the title bar is 19 pixels (16 for tool
// windows, none without a border). A form with visible top-level menus has a menu bar
// 19 pixels high under the title bar (not on a borderless form); the inner area starts
// below it. A press on a menu-bar caption opens that menu as PopupMenu does (its Click,
// then the person's choice from PopupMenuDriver and the chosen item's Click); a menu
// without items is chosen at once (its Click).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Forms/CanvasControl.h"
#include "Platform/Forms/SystemMenu.h"
#include "Platform/Gfx/Picture.h"

namespace qor::forms {

class Menu;

class Form : public CanvasControl {
 public:
  // A form named name (its Name, and the key Forms and the driver know it by) of the
  // class className (TypeName; the form's name when empty). Not loaded yet.
  explicit Form(std::string name, std::string className = {});
  ~Form() override;

  std::string TypeName() const override { return className_; }

  // The title bar's text; a change marks the title bar.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The font the title bar's caption is drawn in (bold) and Print uses; a change marks
  // the title bar only (what was drawn in the inner area stays).
  void SetFont(const gfx::Font& font) override;
  // The icon shown in the title bar; the empty picture for none.
  const gfx::Picture& Icon() const { return icon_; }
  void SetIcon(gfx::Picture icon) { icon_ = std::move(icon); }
  // vbBSNone .. vbSizableToolWindow; other values are error 380. Keeps the inner size.
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  // vbStartUpManual, vbStartUpOwner, vbStartUpScreen, vbStartUpWindowsDefault; others 380.
  // Where Show puts the form: Manual where its Left and Top are; Owner centred on its
  // owner (else the active form, else the screen) at every showing; Screen centred on the
  // screen at the first showing of each load; WindowsDefault (the default) where the
  // platform would cascade it: with no desktop to cascade on, centred as Owner at the
  // first showing of a load, unless Left or Top was set since the form was made (by its
  // code, a stored placement or the person moving it), which then holds.
  int StartUpPosition() const { return startUpPosition_; }
  void SetStartUpPosition(int position);
  // When true the form's KeyDown, KeyPress and KeyUp run before the focused control's.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool v) { showInTaskbar_ = v; }
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool v) { controlBox_ = v; }
  bool MinButton() const { return minButton_; }
  void SetMinButton(bool v) { minButton_ = v; }
  bool MaxButton() const { return maxButton_; }
  void SetMaxButton(bool v) { maxButton_ = v; }

  // The platform's style words of the form's window (WindowStyles.h), read from its
  // current state: the caption bits (both: a title bar), WS_THICKFRAME (the sizing frame,
  // 4 pixels), WS_SYSMENU (ControlBox), WS_MINIMIZEBOX and WS_MAXIMIZEBOX (MinButton,
  // MaxButton); WS_EX_APPWINDOW (ShowInTaskbar) and WS_EX_TOPMOST (the topmost band, set
  // only through Window::SetTopMost). Writing a word sets that state and marks the frame;
  // the outer size stays. Other bits (a tool-window frame, the help button, ...) are kept
  // and read back. BorderStyle sets the words anew.
  uint32_t WindowStyle() const;
  void SetWindowStyle(uint32_t style);
  uint32_t WindowExStyle() const;
  void SetWindowExStyle(uint32_t style);
  // The window's system menu.
  SystemMenu& SysMenu() { return sysMenu_; }
  const SystemMenu& SysMenu() const { return sysMenu_; }
  // The screen points (pixels) where the system menu was asked to open (WM_POPUPSYSTEMMENU).
  const std::vector<gfx::Point>& SystemMenuRequests() const { return systemMenuRequests_; }

  // vbNormal, vbMinimized or vbMaximized; others are error 380. Maximised, the form
  // covers the screen; minimised, it keeps its place; back to normal it takes again the
  // place it had (its normal place). A change of size raises Resize.
  int WindowState() const { return windowState_; }
  void SetWindowState(int state);
  // The normal place (twips): where the form stands when its state is normal.
  struct Place {
    double left = 0, top = 0, width = 0, height = 0;
  };
  Place NormalPlace() const;
  // Sets the normal place; the form moves there when its state is normal.
  void SetNormalPlace(const Place& place);

  // Sets the outer size so that the inner size is width x height (the designer's
  // client size).
  void SetClientSize(double width, double height);
  // Frame thickness in pixels for the current border style; CaptionPixels is what
  // lies between the top frame and the inner area: the title bar and the menu bar.
  int BorderPixels() const;
  int CaptionPixels() const;
  int TitleBarPixels() const;
  // 19 when the form shows a menu bar, else 0.
  int MenuBarPixels() const;
  // The top-level menus the menu bar shows, in order.
  std::vector<Menu*> MenuBarItems() const;
  // Each shown menu's caption cell on the menu bar, in the form's pixels.
  std::vector<std::pair<Menu*, gfx::Rect>> MenuBarLayout() const;

  // True between Load and Unload.
  bool Loaded() const { return loaded_; }
  // Shows the form (loading it first). vbModeless returns at once; vbModal disables the
  // other forms, runs the modal loop until the form is hidden or unloaded, then enables
  // them again. owner centres the form on it (StartUpPosition vbStartUpOwner) and is
  // the form that becomes active again afterwards. Showing a visible form modeless
  // only activates it; showing modal a form that is already shown modeless is error
  // 400 "Form already displayed; can't show modally"; showing a form modeless while
  // another form is modal is error 401; a form whose Load handler unloaded it is error
  // 364; any other style is error 5. A modal form with no driver for it raises the
  // driver's error (Driver.h).
  void Show(int modal = vbModeless, Form* owner = nullptr);
  // Hides the form (it stays loaded); ends its modal loop.
  void Hide();
  // True while the form is shown modally.
  bool IsModal() const { return modal_; }
  // The owner given to Show (nullptr when none).
  Form* Owner() const { return owner_; }

  // The control with the focus on this form (nullptr when none); while the focus is in a
  // user control that was given it and handed it inside, that user control, as the
  // platform's form answers (FocusedControl is the box holding it).
  Control* ActiveControl() const;
  // Validates the focused control as if focus left it; false when its Cancel was set.
  bool ValidateControls();

  // Form events.
  Event<> Initialize;
  Event<> Load;
  Event<> Activate;
  Event<> Deactivate;
  Event<int&, int> QueryUnload;     // Cancel, UnloadMode
  Event<int&> Unload;               // Cancel

  // Draws the frame, the title bar with the caption, and the inner area's image.
  void Draw(const PaintContext& pc) override;
  int ClientOffsetX() const override { return BorderPixels(); }
  int ClientOffsetY() const override { return BorderPixels() + CaptionPixels(); }
  gfx::Rect ClientRect() const override;

 protected:
  void Resized() override;
  void Moved() override;
  bool CanReceiveFocus() const override { return false; }

 private:
  friend class Driver;
  friend class InputRouter;
  friend class LiveScreen;
  friend class Screen;
  friend void Load(Form& form);
  friend bool Unload(Form& form, int unloadMode);
  void DoLoad();
  bool DoUnload(int unloadMode);
  // The loaded forms shown with this one as their owner.
  std::vector<Form*> OwnedForms() const;
  // QueryUnload of this form, then of the forms it owns (vbFormOwner); false on a cancel.
  bool QueryUnloadTree(int unloadMode);
  // Unload of the owned forms, then of this form; false on a cancel.
  bool UnloadTree();
  // A press on the visible form makes it active (and focuses its first tab stop
  // when nothing on it has the focus), as Show does.
  void Activated();
  void Centre(const Form* owner);
  // The title bar and the menu bar in the form's pixels (empty without one).
  gfx::Rect TitleBar() const;
  gfx::Rect MenuBar() const;
  // A press at (x, y) of the form's pixels on a menu-bar caption opens that menu;
  // false when the point is on no caption.
  bool PressMenuBar(int x, int y);
  void DrawMenuBar(gfx::DeviceContext& dc) const;
  void RunModal();
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

  std::string className_;
  int windowState_ = vbNormal;
  Place normal_;  // kept while the state is not normal
  std::string caption_;
  gfx::Picture icon_;
  int borderStyle_ = vbSizable;
  int startUpPosition_ = vbStartUpWindowsDefault;
  bool keyPreview_ = false;
  bool showInTaskbar_ = true;
  bool controlBox_ = true;
  bool minButton_ = true;
  bool maxButton_ = true;
  bool thickFrame_ = true;    // WS_THICKFRAME
  uint32_t captionBits_ = 0xC00000;  // the WS_CAPTION bits set
  uint32_t otherStyle_ = 0;   // style bits kept as they were written
  uint32_t otherExStyle_ = 0;
  SystemMenu sysMenu_;
  std::vector<gfx::Point> systemMenuRequests_;
  // A move by the title bar asked for (WM_NCLBUTTONDOWN): the pressed point, in pixels of
  // the inner area, stays under the pointer until the left button is up.
  bool moving_ = false;
  int lastDownX_ = 0, lastDownY_ = 0;
  bool loaded_ = false;
  bool shownOnce_ = false;
  bool placed_ = false;    // Left or Top set since the form was made, other than by Show
  bool initialized_ = false;
  bool modal_ = false;
  Form* owner_ = nullptr;
};

// The Load statement: loads the form when not loaded (raises its Load event and adds it
// to Forms). An error from the Load handler unloads it again and reaches the caller.
void Load(Form& form);
// The Unload statement: QueryUnload(Cancel, unloadMode), then Unload(Cancel); answers
// false when either handler cancelled. As on the platform, QueryUnload runs in the form
// and then in the forms it owns (mode vbFormOwner), and a cancel in any of them leaves
// every one loaded; then Unload runs in the owned forms and last in the form (a cancel
// there keeps that form and the ones after it). Unloading a form that is not loaded
// does nothing and answers true.
bool Unload(Form& form, int unloadMode = vbFormCode);

}  // namespace qor::forms
