/*
 * A skinnable single-line edit that draws its frame, an optional edit button and optional image
 * buttons in the non-client area. GetSkinData copies the matching skin record's fields into
 * members, and ChangeSkinData reapplies font, size and window from them. FrameInsets and
 * CalcEditRect turn those fields into the frame widths that WM_NCCALCSIZE uses and the
 * window-coordinate rectangles that HitTest checks. The edit tracks the pointer itself: a
 * WM_NCHITTEST enters, a timer polls until the pointer rests, a TrackMouseEvent leave notice then
 * takes over, and leaving fires OnMouseLeave. A click on a button fires its event on release, and
 * only when the press also landed on that button.
 */
#include "skin/boxctrls/TskSkinCustomEdit.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/boxctrls/skBoxMessages.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/controls/skControlMessages.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/core/skUtils.h"

namespace {

/// Window timer 1: the pointer-leave poll while the pointer moves over the edit. Once the pointer rests the
/// poll stops, so a pointer left on the edit wakes nothing; the window system's leave notice then says when
/// it moves off.
constexpr UINT_PTR HoverTimer = 1;
// Poll period in milliseconds. StartHoverPoll resets the last position, so the first tick only
// records the pointer and a second tick at the same spot counts as a rest: a resting pointer is
// noticed after about two periods.
constexpr UINT HoverInterval = 100;

// While unskinned, SetBounds forces the height from CalcEditHeight only for edits with none of
// these alignments.
bool Aligned(TAlign Align) { return Align == alClient || Align == alLeft || Align == alRight; }

}  // namespace

TskSkinCustomEdit::TskSkinCustomEdit(TComponent* AOwner)
    : TskCustomEdit(AOwner), FDefaultFont(std::make_unique<TFont>()) {
  Font()->SetName("Tahoma");
  Font()->SetHeight(13);
  Font()->SetColor(clBlack);
  Font()->SetStyle({});
  FDefaultFont->Assign(Font());
  // A change to the default font reaches Font only while unskinned, because a skinned edit takes
  // its font from the skin record.
  FDefaultFont->OnChange = [this](TObject*) {
    if (!Skinned()) Font()->Assign(FDefaultFont.get());
  };
  SetBorderStyle(bsNone);
  SetEditTransparent(true);
  // FHeight starts at 20, so the unskinned FrameInsets and CalcEditRect, which size the button
  // from FHeight, have a value before the first SetBounds.
  FHeight = 20;
}

TskSkinCustomEdit::~TskSkinCustomEdit() = default;

// ---- Skin ------------------------------------------------------------------------------------------------

void TskSkinCustomEdit::SetSkinData(TskSkinData* Value) {
  // Dropping the old source's free notification keeps Notification(opRemove) tied to the current
  // source only. A null or empty source does not run ChangeSkinData here.
  if (FSD && FSD != Value) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
  if (FSD && !FSD->Empty) ChangeSkinData();
}

// A record of another kind leaves the copied fields as they are and draws the built-in look.
void TskSkinCustomEdit::GetSkinData() {
  // FIndex is -1 without data, with empty data, or when GetControlIndex answers -1. In each case
  // Picture is cleared and the other fields keep their last values.
  FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(FSkinDataName) : -1;
  const auto* R = FIndex == -1 ? nullptr : dynamic_cast<const TskDataSkinEditControl*>(FSD->CtrlList[FIndex].get());
  if (!R) {
    Picture = nullptr;
    return;
  }
  Picture = TskSkinGeometry::ModelPicture(FSD, R->PictureIndex);
  SkinRect = R->SkinRect;
  // An empty active rectangle falls back to the normal one, so the hot state draws the same piece.
  ActiveSkinRect = IsEmptyRect(R->ActiveSkinRect) ? R->SkinRect : R->ActiveSkinRect;
  LOffset = R->LTPoint.X;
  // Distance from the right corner point to the picture's right edge. For example, a width of 100
  // with RTPoint.X 90 gives 10, which CalcEditRect uses to decide whether the button moves when
  // the edit widens.
  ROffset = RectWidth(R->SkinRect) - R->RTPoint.X;
  ClRect = R->ClRect;
  FontName = R->FontName;
  FontStyle = R->FontStyle;
  FontHeight = R->FontHeight;
  FontColor = R->FontColor;
  DisabledFontColor = R->DisabledFontColor;
  ActiveFontColor = R->ActiveFontColor;
  ButtonRect = R->ButtonRect;
  ActiveButtonRect = R->ActiveButtonRect;
  DownButtonRect = IsEmptyRect(R->DownButtonRect) ? R->ActiveButtonRect : R->DownButtonRect;
  UnEnabledButtonRect = R->UnEnabledButtonRect;
  StretchEffect = R->StretchEffect;
}

void TskSkinCustomEdit::ApplySkinFont() {
  // The skin font is used only when skinned with FUseSkinFont. Otherwise the whole default font is
  // copied, and the charset then comes from the resource string table when there is one.
  if (Skinned() && FUseSkinFont) {
    Font()->SetName(FontName);
    Font()->SetStyle(FontStyle);
    Font()->SetHeight(FontHeight);
  } else {
    Font()->Assign(FDefaultFont.get());
  }
  TskResourceStrData* Table = FSD ? FSD->ResourceStrData() : nullptr;
  Font()->SetCharset(Table ? Table->CharSet() : FDefaultFont->Charset());
}

void TskSkinCustomEdit::ApplyFontColor() {
  if (!Skinned())
    Font()->SetColor(FDefaultFont->Color());
  else
    Font()->SetColor(Hot() ? ActiveFontColor : FontColor);
}

void TskSkinCustomEdit::ChangeSkinData() {
  // GetSkinData must come first, because ApplySkinFont and the height read the fields it copies.
  GetSkinData();
  ApplySkinFont();
  if (!Skinned()) {
    if (FDefaultWidth > 0) SetWidth(FDefaultWidth);
    if (FDefaultHeight > 0) SetHeight(FDefaultHeight);
  } else if (FUseSkinFont) {
    // With the skin font, the height is the skin picture's height. Without it, AdjustEditHeight
    // fits the height to the font after the window is recreated.
    SetHeight(RectHeight(SkinRect));
  }
  RecreateWnd();
  ApplyFontColor();
  if (!FUseSkinFont) AdjustEditHeight();
  RedrawFrame();
  if (FImages) {
    CalcImageButtonRects(true);
    Invalidate();
  }
}

void TskSkinCustomEdit::Loaded() {
  TskCustomEdit::Loaded();
  if (FSD && FSD->ResourceStrData()) Font()->SetCharset(FSD->ResourceStrData()->CharSet());
}

void TskSkinCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TskCustomEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The pointer is cleared before GetSkinData, so FIndex becomes -1 and the built-in look is used.
  if (AComponent == FSD) {
    FSD = nullptr;
    GetSkinData();
    RecreateWnd();
  }
  // With FImages null, CalcImageButtonRects returns at once and HitTest skips the image buttons.
  if (AComponent == FImages) FImages = nullptr;
}

// ---- Properties ------------------------------------------------------------------------------------------

void TskSkinCustomEdit::SetDefaultColor(TColor Value) {
  FDefaultColor = Value;
  if (!Skinned()) RedrawFrame();
}

void TskSkinCustomEdit::SetDefaultWidth(int Value) {
  FDefaultWidth = Value;
  if (!Skinned() && Value > 0) SetWidth(Value);
}

void TskSkinCustomEdit::SetDefaultHeight(int Value) {
  FDefaultHeight = Value;
  if (!Skinned() && Value > 0 && FUseSkinFont)
    SetHeight(Value);
  else
    AdjustEditHeight();
}

void TskSkinCustomEdit::SetButtonMode(bool Value) {
  if (FButtonMode == Value) return;
  FButtonMode = Value;
  RecreateWnd();
  RedrawFrame();
}

void TskSkinCustomEdit::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  CalcImageButtonRects(true);
  // The height follows the images unless the skin picture fixes it (skinned with the skin font).
  if (!(Skinned() && FUseSkinFont)) AdjustEditHeight();
  Invalidate();
}

void TskSkinCustomEdit::SetLeftImageIndex(int Value) {
  FLeftImageIndex = Value;
  CalcImageButtonRects(true);
  Invalidate();
}

void TskSkinCustomEdit::SetRightImageIndex(int Value) {
  FRightImageIndex = Value;
  CalcImageButtonRects(true);
  Invalidate();
}

void TskSkinCustomEdit::SetButtonImageIndex(int Value) {
  if (FButtonImageIndex == Value) return;
  FButtonImageIndex = Value;
  RedrawFrame();
}

// ---- Geometry --------------------------------------------------------------------------------------------

TRect TskSkinCustomEdit::FrameInsets() const {
  // Four insets packed into a TRect, not a rectangle. Unskinned, each is 2 and the right one also
  // holds the square button: FHeight 20 gives a right inset of 22. Skinned, they are ClRect's
  // distances from the SkinRect edges.
  if (!Skinned()) return Rect(2, 2, FButtonMode ? FHeight + 2 : 2, 2);
  return Rect(ClRect.Left, ClRect.Top, RectWidth(SkinRect) - ClRect.Right, RectHeight(SkinRect) - ClRect.Bottom);
}

void TskSkinCustomEdit::CalcEditRect() {
  if (!Skinned()) {
    // Unskinned, the button is a square FHeight wide at the right edge. For example, 120x20 gives
    // a button (100,0,120,20) and an edit rectangle (2,2,98,18), both in window coordinates.
    FButtonRect = FButtonMode ? Rect(FWidth - FHeight, 0, FWidth, FHeight) : TRect {};
    FEditRect = Rect(2, 2, (FButtonMode ? FButtonRect.Left : FWidth) - 2, FHeight - 2);
    return;
  }
  // Width beyond the skin picture: SkinRect width 100 and FWidth 150 give 50. The edit rectangle
  // widens by 50, and the button shifts by 50 only if it starts at or right of 100 - ROffset.
  const int Grow = FWidth - RectWidth(SkinRect);
  FEditRect = ClRect;
  FEditRect.Right += Grow;
  FButtonRect = ButtonRect;
  if (ButtonRect.Left >= RectWidth(SkinRect) - ROffset) FButtonRect = FButtonRect.Offset(Grow, 0);
  if (!FUseSkinFont) {
    // Without the skin font the window height can differ from the picture, so both bottoms stretch
    // by the difference.
    FEditRect.Bottom += FHeight - RectHeight(SkinRect);
    FButtonRect.Bottom += FHeight - RectHeight(SkinRect);
  }
}

void TskSkinCustomEdit::CalcImageButtonRects(bool SetFormatRect) {
  if (!FImages) return;
  // Works in client coordinates: each image button is the image width wide, with a 2-pixel gap
  // before the text. A 0..200 client with 16-pixel images and both indices set gives buttons at
  // 0..16 and 184..200 and a text rectangle of 18..182.
  TRect R = ClientRect();
  LeftButton.R = {};
  RightButton.R = {};
  if (FLeftImageIndex >= 0) {
    LeftButton.R = Rect(R.Left, R.Top, R.Left + FImages->Width(), R.Bottom);
    R.Left += FImages->Width() + 2;
  }
  if (FRightImageIndex >= 0) {
    RightButton.R = Rect(R.Right - FImages->Width(), R.Top, R.Right, R.Bottom);
    R.Right -= FImages->Width() + 2;
  }
  // The text rectangle goes to the edit control only when asked for and when a window exists.
  if (SetFormatRect && HandleAllocated()) SendEdit(EM_SETRECTNP, 0, LPARAM(&R));
}

bool TskSkinCustomEdit::Hot() const {
  // Hot when the pointer is over the edit or the edit has focus.
  return FMouseIn || (HandleAllocated() && GetFocus() == FHandle);
}

int TskSkinCustomEdit::CalcEditHeight() {
  GetSkinData();
  const HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, Font()->Handle());
  TEXTMETRIC Metrics;
  GetTextMetrics(DC, Metrics);
  DeleteDC(DC);
  const int Images = FImages ? FImages->Height() : 0;
  // Unskinned: max(tmHeight + 2, image height) + 4, so tmHeight 13 without images gives 19.
  // Skinned: the taller of text and images plus the skin's vertical frame (SkinRect height minus
  // ClRect height).
  if (!Skinned()) return std::max(int(Metrics.tmHeight) + 2, Images) + 4;
  return std::max(int(Metrics.tmHeight), Images) + RectHeight(SkinRect) - RectHeight(ClRect);
}

void TskSkinCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  GetSkinData();
  if (!Skinned() && !Aligned(Align()))
    AHeight = CalcEditHeight();
  else if ((AWidth != FWidth || AHeight != FHeight) && (Skinned() || !FUseSkinFont))
    AHeight = FUseSkinFont ? RectHeight(SkinRect) : CalcEditHeight();
  // Aligned in a tool bar that lays out its controls, the edit sits in the middle of the bar's client area.
  if (auto* Bar = dynamic_cast<TskSkinToolBar*>(Parent()); Bar && Bar->AdjustControls() && Align() != alNone) {
    const TRect R = Bar->GetSkinClientRect();
    // Centres the edit vertically in the bar's client area. Top 2, height 30 and AHeight 20 give
    // ATop 2 + 15 - 10 = 7.
    ATop = RectHeight(R) / 2 + R.Top - AHeight / 2;
  }
  TskCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  RedrawFrame();
}

// ---- Mouse and focus -------------------------------------------------------------------------------------

void TskSkinCustomEdit::Fire(const TNotifyEvent& Event) {
  if (!Event) return;
  // The handler is copied before the call, so a handler that reassigns the event does not replace
  // the callable that is running.
  const TNotifyEvent Handler = Event;
  Handler(this);
}

LRESULT TskSkinCustomEdit::HitTest(TPoint Screen) {
  // Each hit test counts as pointer movement. The first one enters, and later ones restart a poll
  // that stopped when the pointer rested.
  if (!FMouseIn)
    DoMouseEnter();
  else if (!FHoverPolling)
    StartHoverPoll();
  const TPoint P = ScreenToClient(Screen);
  if (FImages) {
    const bool InLeft = FLeftImageIndex >= 0 && LeftButton.R.Contains(P);
    // The left button wins where the two overlap.
    const bool InRight = !InLeft && FRightImageIndex >= 0 && RightButton.R.Contains(P);
    if (InLeft != LeftButton.MouseIn || InRight != RightButton.MouseIn) {
      LeftButton.MouseIn = InLeft;
      RightButton.MouseIn = InRight;
      Invalidate();
    }
    if (InLeft) return HTLEFTIMAGEBUTTON;
    if (InRight) return HTRIGHTIMAGEBUTTON;
  }
  if (FButtonMode) {
    CalcEditRect();
    const TRect Insets = FrameInsets();
    // Converts from client to window coordinates, which FButtonRect and FEditRect use.
    const TPoint W = P.Offset(Insets.Left, Insets.Top);
    if (FButtonRect.Contains(W)) return HTEDITBUTTON;
    if (!FEditRect.Contains(W)) return HTOUTSIDETEXT;
  }
  // -1 lets Dispatch pass the message to the default hit test.
  return -1;
}

void TskSkinCustomEdit::DoMouseEnter() {
  FMouseIn = true;
  // A focused edit already looks hot, so only an unfocused one changes its colour and frame here.
  if (GetFocus() != FHandle && Skinned()) {
    ApplyFontColor();
    CalcImageButtonRects(false);
    RedrawFrame();
  }
  Fire(OnMouseEnter);
  StartHoverPoll();
}

void TskSkinCustomEdit::StartHoverPoll() {
  if (!HandleAllocated()) return;
  FHoverPolling = true;
  // (-1,-1) makes sure the first tick never counts as a rest.
  FLastPolled = { -1, -1 };
  SetTimer(FHandle, HoverTimer, HoverInterval);
}

void TskSkinCustomEdit::StopHoverPoll() {
  FHoverPolling = false;
  if (HandleAllocated()) KillTimer(FHandle, HoverTimer);
}

void TskSkinCustomEdit::HoverPollTick(TPoint P) {
  // Off the window: leave. A new position: remember it and keep polling. The same position as the
  // last tick: the pointer rests, so the poll stops and a leave notice is requested instead.
  if (WindowFromPoint(P) != FHandle) {
    StopHoverPoll();
    DoMouseLeave();
    return;
  }
  if (P != FLastPolled) {
    FLastPolled = P;
    return;
  }
  StopHoverPoll();
  // Asked of the area the pointer's moves reached last, which is the one the window system has it on.
  TRACKMOUSEEVENT Track;
  // Asks for the non-client leave when the last move was on the frame.
  Track.dwFlags = TME_LEAVE | (FPointerOnFrame ? TME_NONCLIENT : 0);
  Track.hwndTrack = FHandle;
  TrackMouseEvent(&Track);
}

void TskSkinCustomEdit::LeaveNoticed() {
  // A poll in progress already watches for leaving. A leave notice also comes when the pointer
  // moves between frame and client, so if the pointer is still on the window, polling starts again
  // instead of leaving.
  if (!FMouseIn || FHoverPolling) return;
  TPoint P;
  GetCursorPos(&P);
  if (WindowFromPoint(P) != FHandle)
    DoMouseLeave();
  else
    StartHoverPoll();
}

void TskSkinCustomEdit::DoMouseLeave() {
  FMouseIn = false;
  if (GetFocus() != FHandle && Skinned()) {
    ApplyFontColor();
    CalcImageButtonRects(false);
    RedrawFrame();
  }
  // Leaving drops any pressed or hot state of the edit button.
  if (FButtonDown || FButtonActive) {
    FButtonDown = FButtonActive = false;
    RedrawFrame();
  }
  if (LeftButton.MouseIn || RightButton.MouseIn) {
    LeftButton.MouseIn = RightButton.MouseIn = false;
    RePaintBuffered();
  }
  Fire(OnMouseLeave);
}

void TskSkinCustomEdit::SetButtonActive(bool Value) {
  if (FButtonActive == Value) return;
  FButtonActive = Value;
  RedrawFrame();
}

void TskSkinCustomEdit::NCButtonDown(LRESULT Hit) {
  // Dispatch calls this only for the two image hits, so any other value selects the right button.
  // Focus is taken on the press.
  TskCBButtonX& Button = Hit == HTLEFTIMAGEBUTTON ? LeftButton : RightButton;
  Button.Down = true;
  if (GetFocus() != FHandle) SetFocus();
  Invalidate();
}

// Whether the release finished a click of one of the edit's buttons.
bool TskSkinCustomEdit::NCButtonUp(LRESULT Hit) {
  if (FImages && (Hit == HTLEFTIMAGEBUTTON || Hit == HTRIGHTIMAGEBUTTON)) {
    TskCBButtonX& Button = Hit == HTLEFTIMAGEBUTTON ? LeftButton : RightButton;
    // A release without a press on the same button goes to default handling.
    if (!Button.Down) return false;
    Button.Down = false;
    Invalidate();
    Fire(Hit == HTLEFTIMAGEBUTTON ? OnLeftButtonClick : OnRightButtonClick);
    return true;
  }
  if (FButtonMode && Hit == HTEDITBUTTON && FButtonDown) {
    FButtonDown = false;
    RedrawFrame();
    if (GetFocus() != FHandle) SetFocus();
    Fire(OnButtonClick);
    return true;
  }
  return false;
}

void TskSkinCustomEdit::FocusChanged(TMessage& Message) {
  // The base class handles focus first. The font colour changes here only when the pointer is not
  // over the edit, since that case already looks hot.
  TskCustomEdit::Dispatch(Message);
  RedrawFrame();
  if (!FMouseIn && Skinned()) ApplyFontColor();
  CalcImageButtonRects(false);
  Invalidate();
}

// ---- Messages --------------------------------------------------------------------------------------------

void TskSkinCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NCCALCSIZE: {
    // Skin fields are refreshed first so the frame follows the current skin. LParam is read as the
    // proposed TRect, shrunk by the insets.
    GetSkinData();
    const TRect Insets = FrameInsets();
    auto* R = reinterpret_cast<TRect*>(Message.LParam);
    *R = Rect(R->Left + Insets.Left, R->Top + Insets.Top, R->Right - Insets.Right, R->Bottom - Insets.Bottom);
    Message.Result = 0;
    return;
  }
  case WM_NCPAINT: WMNCPaint(); return;
  case WM_SKINPRINTNC:
    if (Message.WParam) PaintFrameTo(reinterpret_cast<HDC>(Message.WParam), false);
    // The fixed answer is returned whether or not a DC was given.
    Message.Result = SKINPRINTNC_ANSWER;
    return;
  case WM_SKINPRINTNCEX:
    // Answered only when LParam carries SkinPrintNCExKey. Any other value goes to the base class.
    if (Message.LParam != SkinPrintNCExKey) break;
    if (Message.WParam) PaintFrameTo(reinterpret_cast<HDC>(Message.WParam), true);
    Message.Result = SkinPrintNCExKey;
    return;
  case WM_NCHITTEST: {
    const LRESULT Hit = HitTest(LParamToPoint(Message.LParam));
    if (Hit == -1) break;
    Message.Result = Hit;
    return;
  }
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
    // A double click on a button counts as another press.
    if (FImages && (Message.WParam == HTLEFTIMAGEBUTTON || Message.WParam == HTRIGHTIMAGEBUTTON))
      return NCButtonDown(LRESULT(Message.WParam));
    if (FButtonMode && Message.WParam == HTEDITBUTTON) {
      FButtonDown = true;
      RedrawFrame();
      return;
    }
    break;
  case WM_NCLBUTTONUP:
    if (NCButtonUp(LRESULT(Message.WParam))) return;
    break;
  case WM_NCMOUSEMOVE:
    // Records which area the pointer last moved in, for the kind of leave notice HoverPollTick
    // requests.
    FPointerOnFrame = true;
    if (FButtonMode) SetButtonActive(Message.WParam == HTEDITBUTTON);
    break;
  case WM_MOUSEMOVE:
    FPointerOnFrame = false;
    SetButtonActive(false);
    break;
  case WM_MOUSELEAVE:
  case WM_NCMOUSELEAVE:
    TskCustomEdit::Dispatch(Message);
    LeaveNoticed();
    return;
  case WM_TIMER:
    TskCustomEdit::Dispatch(Message);
    // The base class sees every timer, and the edit handles only its own poll id, and only while
    // polling.
    if (Message.WParam == HoverTimer && FHoverPolling) {
      TPoint P;
      GetCursorPos(&P);
      HoverPollTick(P);
    }
    return;
  case WM_DESTROY:
    // Clearing the hover state lets a window made by RecreateWnd start with a fresh enter.
    StopHoverPoll();
    FMouseIn = false;
    break;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    // The edit tracks the pointer itself (hit test and leave poll) and fires the events from there.
    return;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: FocusChanged(Message); return;
  case WM_SETFONT:
    TskCustomEdit::Dispatch(Message);
    CalcImageButtonRects(true);
    return;
  case WM_SIZE:
    TskCustomEdit::Dispatch(Message);
    CalcImageButtonRects(true);
    RedrawFrame();
    return;
  case WM_PAINT:
    // A disabled edit with FStopDraw draws its text itself into the DC passed in WParam.
    if (!Enabled() && FStopDraw) return DrawDisabledText(reinterpret_cast<HDC>(Message.WParam));
    break;
  case CM_FONTCHANGED:
    TskCustomEdit::Dispatch(Message);
    // Only without the skin font does the height follow the font. An unskinned edit also recreates
    // its window.
    if (!FUseSkinFont) {
      AdjustEditHeight();
      if (!Skinned()) RecreateWnd();
    }
    return;
  case CM_ENABLEDCHANGED:
    TskCustomEdit::Dispatch(Message);
    RedrawFrame();
    Invalidate();
    return;
  default: break;
  }
  TskCustomEdit::Dispatch(Message);
}
