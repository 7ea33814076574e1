/*
 * Implements a skinned push button that can be focused, act as a form's default or cancel button,
 * and show a glow frame. Keyboard, focus and mouse messages go through Dispatch; while the button
 * can be focused, FocusMessage handles keys, accelerators and clicks first. FActive records
 * whether Enter should reach this button and is recomputed on each CM_FOCUSCHANGED. The glow is a
 * separate layered window held by FLayerManager. Pointer enter and leave post WM_SHOWLAYER and
 * WM_HIDELAYER, which are handled later. Paint picks one skin rectangle from the enabled, down,
 * focus and hover state, or draws a transition frame while FMorphKf lies between 0 and 1.
 */
#include "skin/controls/TskSkinButton.h"

#include "platform/gdi/Capabilities.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/ShortCuts.h"
#include "platform/ui/toolkit/TForm.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/controls/skButtonMessages.h"
#include "skin/controls/skClickFocus.h"
#include "skin/core/TskLayerManager.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skParentBackground.h"
#include "skin/core/skSkinColors.h"
#include "skin/core/skUtils.h"

// The button starts at 75 by 25 pixels, is in the tab order and reads the skin record named
// "button". The layer manager has no owner and is released together with the button through its
// unique_ptr.
TskSkinButton::TskSkinButton(TComponent* AOwner)
    : TskSkinButtonBase(AOwner), FLayerManager(std::make_unique<TskLayerManager>(nullptr)) {
  FWidth = 75;
  FHeight = 25;
  SetTabStop(true);
  SetSkinDataName("button");
}

TskSkinButton::~TskSkinButton() = default;

// ---- Properties ----

void TskSkinButton::SetGroupIndex(int Value) {
  // A grouped button, with a nonzero index, is taken out of focus and the tab order. Setting the
  // index back to 0 does not make it focusable again.
  TskSkinButtonBase::SetGroupIndex(Value);
  if (Value != 0) SetCanFocused(false);
}

void TskSkinButton::SetCanFocused(bool Value) {
  // FCanFocused decides whether FocusMessage runs, whether a click sets the form's modal result,
  // and whether default-button lighting applies. The tab stop follows the same value.
  FCanFocused = Value;
  SetTabStop(Value);
}

void TskSkinButton::SetDefault(bool Value) {
  FDefault = Value;
  if (!HandleAllocated() || !FCanFocused) return;
  // Sends the form's current focus again as CM_FOCUSCHANGED, so that FocusChanged recomputes
  // FActive and the default lighting at once. This is skipped before the window exists and for a
  // button that cannot be focused.
  if (TCustomForm* Form = GetParentForm(this)) Form->Perform(CM_FOCUSCHANGED, 0, LPARAM(Form->ActiveControl()));
}

void TskSkinButton::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Repaint();
}

void TskSkinButton::ButtonClick() {
  // Only a focusable button sets the parent form's modal result, and it does so before the base
  // click runs.
  if (FCanFocused)
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
  TskSkinButtonBase::ButtonClick();
}

void TskSkinButton::CreateWnd() {
  TskSkinButtonBase::CreateWnd();
  // A default button is active as soon as its window exists, so Enter reaches it before any focus
  // change has been reported.
  FActive = FDefault;
}

// ---- Skin ----

void TskSkinButton::GetSkinData() {
  TskSkinButtonBase::GetSkinData();
  // A freely sized button has no window region.
  if (!UseSkinSize()) MaskPicture = nullptr;
}

void TskSkinButton::ReadButtonRecord(const TskDataSkinButtonControl& R) {
  // Copies the focus look and the glow-frame fields of the button record. CanShowLayer and
  // ShowLayer read the glow indexes, offsets and alpha from here.
  FocusedSkinRect = R.FocusedSkinRect;
  ShowFocus = R.ShowFocus;
  GlowLayerPictureIndex = R.GlowLayerPictureIndex;
  GlowLayerMaskPictureIndex = R.GlowLayerMaskPictureIndex;
  GlowLayerOffsetLeft = R.GlowLayerOffsetLeft;
  GlowLayerOffsetRight = R.GlowLayerOffsetRight;
  GlowLayerOffsetTop = R.GlowLayerOffsetTop;
  GlowLayerOffsetBottom = R.GlowLayerOffsetBottom;
  GlowLayerShowOffsetX = R.GlowLayerShowOffsetX;
  GlowLayerShowOffsetY = R.GlowLayerShowOffsetY;
  GlowLayerAlphaBlendValue = R.GlowLayerAlphaBlendValue;
}

void TskSkinButton::ChangeSkinData() {
  // Running transitions are stopped and the factor is cleared before the base reloads the skin, so
  // no tick draws with old rectangles. A button that is lit under a skin that can morph then
  // starts fully active.
  StopMorph();
  StopAnimate();
  FMorphKf = 0;
  TskSkinButtonBase::ChangeSkinData();
  if (CanMorphing() && Skinned() && Lit()) FMorphKf = 1;
  // BeforeChangeSkinData has hidden the glow. If the pointer is still over the button, the glow is
  // shown again through a posted message once the reload is done.
  if (FMouseIn && HandleAllocated()) PostMessage(Handle(), WM_SHOWLAYER, 0, 0);
}

void TskSkinButton::BeforeChangeSkinData() {
  TskSkinButtonBase::BeforeChangeSkinData();
  if (FLayerManager->IsVisible) FLayerManager->Hide();
}

void TskSkinButton::CheckParentBackground() {
  // A transparent button redraws after its parent background changes, but only at rest, that is
  // neither down nor under the pointer.
  if (FTransparent && !FDown && !FMouseIn) Repaint();
}

// ---- Glow frame ----

bool TskSkinButton::CanShowLayer() {
  // Reloads the skin data first, so the glow fields match the current record. A glow needs a
  // skinned control, Windows 2000 or later and layered windows. The skin must also enable glow
  // frames, unless FAlwaysShowGlowFrame is set.
  GetSkinData();
  TskSkinData* Model = SkinData();
  if (!Skinned() || !IsWindows2000OrLater() || !PlatformCapabilities().LayeredWindowsAvailable()) return false;
  if (!Model->ShowButtonGlowFrames() && !FAlwaysShowGlowFrame) return false;
  // A record may name pictures the model does not have: no glow then.
  if (!ModelPicture(Model, GlowLayerPictureIndex) || !ModelPicture(Model, GlowLayerMaskPictureIndex)) return false;
  // Resize modes 0 and 1 always allow a glow. Mode 2 allows it only at skin size, and any other
  // mode never does.
  return ResizeMode == 0 || ResizeMode == 1 || (ResizeMode == 2 && UseSkinSize());
}

void TskSkinButton::ShowLayer() {
  if (!CanShowLayer()) return;
  // The layer is topmost exactly when the parent is a TForm with fsStayOnTop. With another kind of
  // parent the previous setting stays.
  if (auto* Form = dynamic_cast<TForm*>(GetParentForm(this))) FLayerManager->TopMostMode = Form->FormStyle() == fsStayOnTop;
  TBitmap* P = ModelPicture(SkinData(), GlowLayerPictureIndex);
  TBitmap* M = ModelPicture(SkinData(), GlowLayerMaskPictureIndex);
  // dW and dH are how far the button exceeds its skin rectangle. For example, a 75-pixel skin
  // rectangle on a 100-pixel button gives dW 25, so a 95-pixel glow picture becomes 120 wide.
  const int dW = Width() - RectWidth(SkinRect), dH = Height() - RectHeight(SkinRect);
  // The pictures grow with the button: in width only (mode 2) or both ways with the offsets as margins.
  auto Grown = [&](TBitmap* Source, TBitmap& Dest) {
    const TRect Whole = Rect(0, 0, Source->Width(), Source->Height());
    // Mode 2 keeps the left and right offset strips as they are and stretches only the middle
    // horizontally. The height is unchanged.
    if (ResizeMode == 2) {
      ComposeHorzStripImage(GlowLayerOffsetLeft, GlowLayerOffsetRight, &Dest, Source, Whole, Source->Width() + dW,
                            Source->Height(), true);
      return &Dest;
    }
    if (ResizeMode == 1) {
      // Mode 1 enlarges both ways and stretches only the inner rectangle that lies within the four
      // offsets.
      Dest.SetSize(Source->Width() + dW, Source->Height() + dH);
      ComposeStretchedSkinImage(&Dest, Source, Whole,
                                Rect(GlowLayerOffsetLeft, GlowLayerOffsetTop, Source->Width() - GlowLayerOffsetRight,
                                     Source->Height() - GlowLayerOffsetBottom),
                                true);
      return &Dest;
    }
    // Mode 0 uses the model picture itself, without a copy.
    return Source;
  };
  TBitmap Image, Mask;
  TBitmap* ShownImage = Grown(P, Image);
  TBitmap* ShownMask = Grown(M, Mask);
  const TPoint Origin = ClientOrigin();
  // Uses screen coordinates: the client origin moved up and left by the show offsets, so the frame
  // surrounds the button.
  FLayerManager->Show(Origin.X - GlowLayerShowOffsetX, Origin.Y - GlowLayerShowOffsetY, ShownImage, ShownMask,
                      GlowLayerAlphaBlendValue);
}

void TskSkinButton::HideLayer() {
  // Hides only while a glow could be shown, which reloads the skin data and checks the conditions
  // again.
  if (CanShowLayer()) FLayerManager->Hide();
}

// ---- Transition ----

void TskSkinButton::MorphTick() {
  // Once stopping of the animation has been requested, a focused button that can morph jumps
  // straight to fully active and ends the transition, instead of taking a base tick.
  if (FStopAnimate && Focused() && CanMorphing()) {
    FStopAnimate = false;
    FMorphKf = 1;
    StopMorph();
    Repaint();
    return;
  }
  TskSkinButtonBase::MorphTick();
}

// ---- Mouse ----

void TskSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A left release that ReleaseButton refuses goes no further. The base MouseUp runs only with an
  // existing, visible window.
  if (Button == mbLeft && !ReleaseButton()) return;
  if (HandleAllocated() && Visible()) TskSkinButtonBase::MouseUp(Button, Shift, X, Y);
}

void TskSkinButton::MouseEnter(TMessage& Message) {
  TskSkinButtonBase::Dispatch(Message);
  FMouseIn = true;
  // The argument is false for a grouped button that is down, and for an ungrouped button that is
  // focused and up. In every other case it is true.
  MouseEntered(GroupIndex() != 0 ? !FDown : !(IsFocused() && !FDown));
  // The glow is posted, so it is shown after the current message has finished.
  if (HandleAllocated()) PostMessage(Handle(), WM_SHOWLAYER, 0, 0);
}

void TskSkinButton::MouseLeave(TMessage& Message) {
  TskSkinButtonBase::Dispatch(Message);
  // The lit default button stays lit.
  if (!(FCanFocused && FDefault && FActive && !Focused())) FMouseIn = false;
  MouseLeft(GroupIndex() != 0 ? !FDown : !(IsFocused() && !FDown));
  if (HandleAllocated()) PostMessage(Handle(), WM_HIDELAYER, 0, 0);
}

// ---- Focus and keys ----

// Enter goes to the focused skinned button, or to the default button while a control of another kind has
// the focus; the default button is lit exactly then.
void TskSkinButton::FocusChanged(TMessage& Message) {
  // LParam holds the newly focused control, as sent by SetDefault or by the form.
  auto* Focus = reinterpret_cast<TControl*>(Message.LParam);
  const bool ButtonFocused = dynamic_cast<TskSkinButton*>(Focus) != nullptr;
  // When a skinned button has the focus, only that button is active; otherwise each default button
  // is.
  FActive = ButtonFocused ? Focus == this : FDefault;
  if (FCanFocused && FDefault) {
    // When another skinned button takes the focus, the default button drops its lit state and
    // morphs back.
    if (ButtonFocused && Focus != this && FMouseIn) {
      FMouseIn = false;
      DoMorph();
    } else if (!ButtonFocused && !FMouseIn) {
      // When a control of another kind takes the focus, the factor is set to 1 before the default
      // button is lit.
      if (CanMorphing()) FMorphKf = 1;
      FMouseIn = true;
      DoMorph();
    }
  }
  TskSkinButtonBase::Dispatch(Message);
}

bool TskSkinButton::DialogKey(TMessage& Message) {
  // Enter clicks only the active, enabled button. Result 1 tells the form that the key is used.
  if (Message.WParam == VK_RETURN && FActive && Enabled()) {
    Message.Result = 1;
    ButtonClick();
    return true;
  }
  const TShiftState Shift = KeyDataToShiftState(Message.LParam);
  const bool Modifier = Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);
  // Escape clicks a cancel button only with no Shift, Ctrl or Alt held, and only if the button can
  // take the focus.
  if (Message.WParam == VK_ESCAPE && FCancel && !Modifier && CanFocus()) {
    Message.Result = 1;
    ButtonClick();
    return true;
  }
  return false;
}

bool TskSkinButton::FocusMessage(TMessage& Message) {
  // The token expires if a click handler destroys the button. Returning true then keeps Dispatch
  // from touching the freed object.
  const std::weak_ptr<bool> Life = LifeToken();
  switch (Message.Msg) {
  case WM_KEYDOWN:
    // With space support off, every key-down goes on to the normal dispatch.
    if (!FSpaceSupport) return false;
    if (Message.WParam == VK_SPACE) {
      // Space pushes the button down and, in repeat mode, also clicks on the press. Releasing the
      // key clicks again.
      if (Skinned() && !IsEmptyRect(AnimateSkinRect)) StopAnimate();
      SetDown(true);
      if (RepeatMode()) ButtonClick();
    } else if (Message.WParam == VK_RETURN) {
      ButtonClick();
    }
    // While the button still exists this returns false, so the base also sees the key.
    return Life.expired();
  case WM_KEYUP:
    if (Message.WParam != VK_SPACE) return false;
    SetDown(false);
    ButtonClick();
    return Life.expired();
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // A click on a focused button passes through. On an unfocused button the message is dropped if
    // TakeFocusForClick fails.
    return !Focused() && !TakeFocusForClick(*this, FClicksDisabled);
  // Command notifications are dropped while clicks are disabled.
  case CN_COMMAND: return FClicksDisabled;
  case CM_DIALOGKEY: return DialogKey(Message);
  case CM_DIALOGCHAR:
    // The character must be the caption's accelerator. The button then takes the focus and clicks.
    if (!IsAccel(char32_t(Message.WParam), Caption()) || !CanFocus()) return false;
    Message.Result = 1;
    SetFocus();
    ButtonClick();
    return true;
  default: return false;
  }
}

void TskSkinButton::Dispatch(TMessage& Message) {
  // A button that cannot be focused skips all of FocusMessage, so its keys, accelerators and
  // dialog keys reach the base unhandled.
  if (FCanFocused && FocusMessage(Message)) return;
  switch (Message.Msg) {
  case CM_MOUSEENTER: MouseEnter(Message); return;
  case CM_MOUSELEAVE: MouseLeave(Message); return;
  case CM_FOCUSCHANGED: FocusChanged(Message); return;
  case WM_SETFOCUS:
    TskSkinButtonBase::Dispatch(Message);
    // Neither animation nor morph starts for a button that cannot be focused or is in its down
    // state.
    if (!FCanFocused || FDownState) return;
    if (CanAnimate()) StartAnimate(true);
    DoMorph();
    return;
  case WM_KILLFOCUS:
    // Losing the focus stops key repeat and releases an ungrouped button. A grouped button stays
    // down.
    if (RepeatMode() && RepeatTimer) StopRepeat();
    if (GroupIndex() == 0 && FDown) FDown = false;
    TskSkinButtonBase::Dispatch(Message);
    if (!FCanFocused || FDownState) return;
    if (CanAnimate()) StartAnimate(false);
    // The button morphs back where the skin allows it, and is otherwise simply redrawn.
    if (CanMorphing() && Skinned())
      StartMorph();
    else
      Invalidate();
    return;
  case WM_ERASEBKGND:
    // Asked to paint into a foreign DC outside its own painting, the button draws itself there.
    if (!FromWMPaint && Message.WParam) PaintWindow(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
    return;
  case WM_SHOWLAYER: ShowLayer(); return;
  case WM_HIDELAYER: HideLayer(); return;
  default: TskSkinButtonBase::Dispatch(Message);
  }
}

// ---- Painting ----

bool TskSkinButton::DrawnDown() { return FDown && (FMouseIn || (IsFocused() && !FMouseDown) || GroupIndex() != 0); }

void TskSkinButton::Paint() {
  if (Width() <= 0 || Height() <= 0) return;
  GetSkinData();
  TBitmap B;
  B.SetSize(Width(), Height());
  // Without a skin or a picture, the built-in look is drawn.
  if (!Skinned() || !Picture) {
    CreateControlDefaultImage(&B);
    Canvas()->Draw(0, 0, &B);
    return;
  }
  int W = Width(), H = Height();
  CalcSize(W, H);
  // A factor strictly between 0 and 1 means a transition frame, drawn only for an enabled button.
  if (CanMorphing() && FMorphKf > 0 && FMorphKf < 1 && Enabled()) {
    PaintMorph(Canvas());
    return;
  }
  // Order of checks: disabled, if the skin has a disabled rectangle; then down; then focused,
  // while no animation timer runs; then active; then normal.
  if (!Enabled() && !IsEmptyRect(DisabledSkinRect))
    CreateButtonImage(&B, DisabledSkinRect, false, false);
  else if (FDownState || DrawnDown())
    CreateButtonImage(&B, DownSkinRect, true, true);
  else if (IsFocused() && !IsEmptyRect(FocusedSkinRect) && !AnimateTimer)
    CreateButtonImage(&B, FocusedSkinRect, false, true);
  else if (IsFocused() || FMouseIn || (CanMorphing() && FMorphKf == 1))
    CreateButtonImage(&B, ActiveSkinRect, false, true);
  else
    CreateButtonImage(&B, SkinRect, false, false);
  Canvas()->Draw(0, 0, &B);
}

void TskSkinButton::DrawParentImage(TBitmap* B) { DrawParentBackground(this, B->Canvas()); }

void TskSkinButton::DrawFocusMark(TCanvas* C, const TRect& R) {
  // The dotted frame needs both the skin's ShowFocus and the focus. It is filled in the skin's
  // button-face colour.
  if (!ShowFocus || !Focused()) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(SkinData()->SkinColors()->cBtnFace());
  DrawDotFrame(C, R);
  C->Brush()->SetStyle(bsClear);
}

void TskSkinButton::DrawContent(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  C->Brush()->SetStyle(bsClear);
  // When DrawImagesMenuItem draws the content, no glyph or text is drawn.
  if (DrawImagesMenuItem(C, R, Caption(), false, 0)) return;
  if (ListImageShown())
    DrawImageAndText(C, R, Margin(), Spacing(), Layout(), Caption(), ImageIndex(), ImageList(), false, Enabled(),
                     false, 0);
  else
    DrawGlyphAndText(C, R, Margin(), Spacing(), Layout(), Caption(), Glyph(), NumGlyphs(), GetGlyphNum(ADown, AMouseIn),
                     false, false, 0);
}

void TskSkinButton::CreateControlDefaultImage(TBitmap* B) {
  TCanvas* C = B->Canvas();
  const TRect K = Rect(0, 0, B->Width(), B->Height());
  const bool Pressed = DrawnDown();
  // The built-in button is drawn hot when it is pressed, hovered or focused.
  DrawBuiltInButton(C, K, Pressed || FMouseIn || IsFocused(), Pressed);
  SelectFontFace(C);
  if (!Enabled()) C->Font()->SetColor(clBtnShadow);
  // If DoPaint returns false, the content is not drawn.
  if (!DoPaint(C, K, FDown, FMouseIn)) return;
  DrawContent(C, K, FDown, FMouseIn);
}
