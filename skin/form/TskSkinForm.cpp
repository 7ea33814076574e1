/*
 * Attaches a skinning frame to the form that owns it. The constructor takes over the form's window
 * procedure, border icons and shortcut handler. It also creates stopped timers, the layer
 * managers, the border layer and the menus, and the destructor hands the form back unless the form
 * itself is being destroyed. ApplySkin is the step every change of skin or frame mode goes
 * through: it settles the frame, border icons, minimum size, caption objects, geometry and
 * repaint, then the requested client size. The component setters register free notification, so
 * Notification can clear a pointer whose component is freed. The menu setters write both the
 * frame's field and SkinMenu.
 */
#include "skin/form/TskSkinForm.h"

#include "platform/base/Exception.h"
#include "platform/base/TemporaryChange.h"
#include "platform/gdi/Icons.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/toolkit/TTimer.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/skSkinChangeWalk.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/TskLayerManager.h"
#include "skin/core/skUtils.h"
#include "skin/form/TskActiveSkinObject.h"
#include "skin/form/TskClientInActivePanel.h"
#include "skin/form/TskFormLayerBorder.h"
#include "skin/form/TskQuickButtonItems.h"
#include "skin/form/TskCustomRibbon.h"
#include "skin/controls/TskSkinStatusBar.h"
#include "skin/form/TskSkinHint.h"
#include "skin/form/TskSkinMDIClient.h"
#include "skin/form/TskSkinMDITabsBar.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/TskSkinPopupMenu.h"
#include "skin/form/TskTrayIcon.h"
#include "skin/form/skLayering.h"

namespace {

// Default caption fonts are bold Tahoma, 13 high, in the given colour: clBtnText for the active
// caption, clBtnShadow for the inactive one.
std::unique_ptr<TFont> CaptionFont(TColor Color) {
  auto Font = std::make_unique<TFont>();
  Font->SetName("Tahoma");
  Font->SetHeight(13);
  Font->SetStyle({ fsBold });
  Font->SetColor(Color);
  return Font;
}

// Timers start disabled and owned by Owner; callers enable them when needed.
TTimer* StoppedTimer(TComponent* Owner, Cardinal Interval) {
  auto* Timer = new TTimer(Owner);
  Timer->SetEnabled(false);
  Timer->SetInterval(Interval);
  return Timer;
}

}  // namespace

// ---- Attach and detach ---------------------------------------------------------------------------------

TskSkinForm::TskSkinForm(TComponent* AOwner)
    : TComponent(AOwner), FDefCaptionFont(CaptionFont(clBtnText)), FDefInActiveCaptionFont(CaptionFont(clBtnShadow)) {
  // The mouse timer runs every 50 units; the morph and animation timers run every 25.
  FMouseTimer = StoppedTimer(this, 50);
  FMorphTimer = StoppedTimer(this, 25);
  FAnimateTimer = StoppedTimer(this, 25);
  // The handlers capture this; the timers are owned by the frame, so they do not outlive it.
  FMouseTimer->OnTimer = [this](TObject* Sender) { MouseTimerTick(Sender); };
  FMorphTimer->OnTimer = [this](TObject* Sender) { MorphTimerTick(Sender); };
  FAnimateTimer->OnTimer = [this](TObject* Sender) { AnimateTimerTick(Sender); };
  FQuickButtons = std::make_unique<TskQuickButtonItems>(this);
  FLayerManager = new TskLayerManager(this);
  FBorderLayer = new TskFormLayerBorder(this);
  FMenuLayerManager = new TskLayerManager(this);
  // Only a form can own the frame; any other owner throws.
  FForm = dynamic_cast<TCustomForm*>(AOwner);
  if (!FForm) throw EInvalidCast("Invalid class typecast");
  // The system caption buttons are cleared here; ApplySkin gives them back when the frame is not
  // skinnable.
  FForm->SetBorderIcons({});
  // The handler carries this frame, so the destructor can tell whether OnShortCut is still its
  // own.
  FForm->OnShortCut = TFormShortCut { this };
  FForm->SetAutoSize(false);
  FForm->SetAutoScroll(false);
  FSysMenu = new TPopupMenu(this);
  CreateTrayMenu();
  SkinMenu = new TskSkinMenu(this, FForm);
  // The controller starts with settings of its own; the frame's menu defaults hold for its form.
  SkinMenu->AlphaBlend = FMenusAlphaBlend;
  SkinMenu->AlphaBlendValue = FMenusAlphaBlendValue;
  SkinMenu->AlphaBlendAnimation = FMenusAlphaBlendAnimation;
  // The previous procedure is kept so the destructor can restore it.
  OldWindowProc = FForm->WindowProc();
  FForm->SetWindowProc([this](TMessage& Message) { FormWindowProc(Message); });
  // A window that already exists is recreated, so it runs through the frame's procedure from
  // creation on.
  if (FForm->HandleAllocated()) FForm->RecreateWnd();
}

TskSkinForm::~TskSkinForm() {
  RemoveMenuMessageHook();
  UnhookAppRestore();
  ClearObjects();
  // The icon handle belongs to the frame and is destroyed with it.
  if (FIcon) DestroyIcon(FIcon);
  // A form being destroyed keeps no procedure or handler that could reach the frame afterwards.
  if (FForm->ComponentState().Contains(csDestroying)) return;
  FForm->SetWindowProc(OldWindowProc);
  // SWP_FRAMECHANGED makes the system recompute the non-client area under the restored procedure,
  // without moving, sizing, reordering or activating the window.
  if (FForm->HandleAllocated())
    SetWindowPos(FForm->Handle(), 0, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // OnShortCut is cleared only if it still holds this frame's handler; a handler set later by
  // someone else stays.
  if (auto* Handler = FForm->OnShortCut.target<TFormShortCut>(); Handler && Handler->Frame == this)
    FForm->OnShortCut = nullptr;
}

void TskSkinForm::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Only removals matter; insertions are ignored.
  if (Operation != opRemove) return;
  if (AComponent == FSD) {
    // A freed model leaves the built-in look, not pictures that are gone.
    FSD = nullptr;
    FSkinSupport = false;
    // No reskin happens while the frame or its form is being destroyed.
    if (!ComponentState().Contains(csDestroying) && !FForm->ComponentState().Contains(csDestroying)) ApplySkin();
  }
  if (AComponent == FMSD) FMSD = nullptr;
  if (AComponent == FMainMenu) FMainMenu = nullptr;
  if (AComponent == FMainMenuBar) FMainMenuBar = nullptr;
  if (AComponent == FMDITabsBar) FMDITabsBar = nullptr;
  if (AComponent == FSystemMenu) FSystemMenu = nullptr;
  if (AComponent == FTrayIcon) FTrayIcon = nullptr;
  if (AComponent == FSkinHint) FSkinHint = nullptr;
  if (AComponent == FStatusBar) FStatusBar = nullptr;
  if (AComponent == FSkinRibbon) FSkinRibbon = nullptr;
  if (AComponent == FInActivePanel) FInActivePanel = nullptr;
  if (AComponent == FQuickImageList) FQuickImageList = nullptr;
}

// ---- Skin ----------------------------------------------------------------------------------------------

void TskSkinForm::SetSkinData(TskSkinData* Value) {
  FSD = Value;
  if (FSD) {
    FSD->FreeNotification(this);
    // An MDI child keeps its own skinnable setting instead of taking the skin's.
    if (FForm->FormStyle() != fsMDIChild) FSkinnableForm = FSD->SkinnableForm();
  }
  ApplySkin();
  // The tray menu follows the same skin, null included.
  FSysTrayMenu->SetSkinData(FSD);
}

void TskSkinForm::SetMenusSkinData(TskSkinData* Value) {
  FMSD = Value;
  if (FMSD) FMSD->FreeNotification(this);
}

void TskSkinForm::ApplySkin() {
  // The look in force.
  if (FUseRibbon) FSkinnableForm = false;
  // Skin support needs data that is present and not empty.
  FSkinSupport = FSD && !FSD->Empty;
  // The border of the new skin decides the form's frame (a full one leaves the form no frame of its own).
  if (FBorderLayer->Visible()) FBorderLayer->Hide();
  // In preview mode the border layer keeps its frame.
  if (!PreviewMode) FBorderLayer->InitFrame(FSD, FForm);
  // Without the skinned look the frame takes the form's size as it is.
  if (!FSkinSupport || !FSkinnableForm) {
    FFormWidth = FForm->Width();
    FFormHeight = FForm->Height();
  }
  // The system's caption buttons only for a frame the system draws.
  if (FSkinnableForm) {
    if (!FForm->BorderIcons().Empty()) FForm->SetBorderIcons({});
  } else {
    TBorderIcons Icons;
    if (!FHideCaptionButtons) Icons.Include(biSystemMenu);
    if (FBorderIcons.Contains(TskBorderIcon::biMinimize)) Icons.Include(biMinimize);
    if (FBorderIcons.Contains(TskBorderIcon::biMaximize)) Icons.Include(biMaximize);
    FForm->SetBorderIcons(Icons);
  }
  // The frame's limits apply at once; a form within them lays out again.
  FInChangeSkinData = true;
  const int MinW = GetMinWidth(), MinH = GetMinHeight();
  // With minimums of 200 by 100, a form of 150 by 300 gets only its width set to 200; a form of
  // 150 by 80 gets both.
  const bool Narrow = FForm->Width() < MinW, Low = FForm->Height() < MinH;
  if (Narrow && Low)
    FForm->SetBounds(FForm->Left(), FForm->Top(), MinW, MinH);
  else if (Low)
    FForm->SetHeight(MinH);
  else if (Narrow)
    FForm->SetWidth(MinW);
  else
    NudgeWidth();
  // A rolled-up or minimized skinned form keeps its caption-only size.
  if (FSkinSupport && (FRollUpState || FWindowState == wsMinimized)) {
    if (FForm->Height() != GetMinHeight()) FForm->SetHeight(GetMinHeight());
    if (FWindowState == wsMinimized) FForm->SetWidth(GetMinWidth());
  }
  // The caption objects of the look in force (the built-in ones come with the first built-in paint).
  if (FSkinSupport && FSkinnableForm)
    CreateSkinObjects();
  else
    ClearObjects();
  // The geometry and region for the size reached, and a repaint.
  UpdateFrameGeometry();
  // A skinned maximized MDI child is updated as not active.
  UpdateActiveState(!SkinnedMaximizedMDIChild());
  if (FForm->HandleAllocated()) {
    UpDateFormNC();
    FForm->Invalidate();
  }
  if (FForm->FormStyle() == fsMDIForm) ApplySkinToMDIClient();
  // The mouse timer is enabled after every apply, whatever the skin.
  FMouseTimer->SetEnabled(true);
  if (OnChangeSkinData) OnChangeSkinData(this);
  FInChangeSkinData = false;
  ApplyLayerBorder();
  RestoreOuterBounds();
  // Last, the client size the frame asks for, measured inside the frame now in force.
  if (!FRollUpState) {
    // Only positive requested sizes apply, and none while rolled up, so the caption-only height
    // stays.
    if (FClientWidth > 0) FForm->SetClientWidth(FClientWidth);
    if (FClientHeight > 0) FForm->SetClientHeight(FClientHeight);
  }
}

void TskSkinForm::SetSkinnableForm(bool Value) {
  // The active state is refreshed before the frame changes.
  FFormActive = GetFormActive();
  // A maximized form changes its frame in the normal state, out of sight, and is maximized again after.
  const bool MDIForm = FForm->FormStyle() == fsMDIForm;
  // When skinnable, the frame keeps the window state itself, so it is read from FWindowState;
  // otherwise the form's own state is read.
  const bool Maximized = FSkinnableForm ? FWindowState == wsMaximized : FForm->WindowState() == wsMaximized;
  if (Maximized) {
    // An MDI main form is not hidden, only its state is changed.
    if (!MDIForm) FForm->Hide();
    if (FSkinnableForm)
      FWindowState = wsNormal;
    else
      FForm->SetWindowState(wsNormal);
  }
  // A ribbon always forces the system frame.
  FSkinnableForm = FUseRibbon ? false : Value;
  ApplySkin();
  // The form's controls are walked so they pick up the changed frame mode.
  ChangeSkinDataWalk(FForm, nullptr);
  if (MDIForm) SubclassMDIClient();
  if (Maximized) {
    if (FSkinnableForm)
      FWindowState = wsMaximized;
    else
      FForm->SetWindowState(wsMaximized);
    if (!MDIForm) FForm->Show();
  }
}

void TskSkinForm::SetUseRibbon(bool Value) {
  FUseRibbon = Value;
  // Turning the ribbon off does not make the frame skinnable again.
  if (FUseRibbon) SetSkinnableForm(false);
}

void TskSkinForm::SetSkinRibbon(TskCustomRibbon* Value) {
  FSkinRibbon = Value;
  if (FSkinRibbon) {
    FSkinRibbon->FreeNotification(this);
    // The ribbon gets a back pointer to this frame.
    FSkinRibbon->BSF = this;
  }
}

// ---- Properties with effects ---------------------------------------------------------------------------

void TskSkinForm::SetBorderIcons(TskBorderIcons Value) {
  FBorderIcons = Value;
  // While loading the value is only stored; the update comes later.
  if (ComponentState().Contains(csLoading)) return;
  SetObjectStates();
  UpDateFormNC();
}

void TskSkinForm::SetQuickButtons(TskQuickButtonItems* Value) {
  // The items are copied one by one from Value; Value itself is not kept. Updates are batched
  // between BeginUpdate and EndUpdate.
  FQuickButtons->BeginUpdate();
  FQuickButtons->Clear();
  for (int i = 0; i < Value->Count(); ++i) FQuickButtons->Add()->Assign(Value->Items(i));
  FQuickButtons->EndUpdate();
}

void TskSkinForm::SetQuickImageList(TCustomImageList* Value) {
  FQuickImageList = Value;
  if (FQuickImageList) FQuickImageList->FreeNotification(this);
}

void TskSkinForm::SetShowIcon(bool Value) {
  FShowIcon = Value;
  if (!ComponentState().Contains(csLoading)) UpDateFormNC();
}

void TskSkinForm::SetDefCaptionFont(TFont* Value) {
  FDefCaptionFont->Assign(Value);
  // The default fonts are used only without skin support, so only then is a repaint needed.
  if (!ComponentState().Contains(csLoading) && !FSkinSupport) UpDateFormNC();
}

void TskSkinForm::SetDefInActiveCaptionFont(TFont* Value) {
  FDefInActiveCaptionFont->Assign(Value);
  if (!ComponentState().Contains(csLoading) && !FSkinSupport) UpDateFormNC();
}

void TskSkinForm::SetStatusBar(TskSkinStatusBar* Value) {
  FStatusBar = Value;
  if (FStatusBar) FStatusBar->FreeNotification(this);
}

void TskSkinForm::SetSkinHint(TskSkinHint* Value) {
  FSkinHint = Value;
  if (FSkinHint) FSkinHint->FreeNotification(this);
}

void TskSkinForm::SetAlphaBlend(bool Value) {
  if (FAlphaBlend == Value) return;
  FAlphaBlend = Value;
  // The value is stored even when it cannot be applied yet.
  if (ComponentState().Contains(csLoading) || !CanLayer() || !FForm->HandleAllocated()) return;
  const HWND Wnd = FForm->Handle();
  const DWORD ExStyle = GetWindowLong(Wnd, GWL_EXSTYLE);
  if (FAlphaBlend) {
    // The layered style is added only if missing, then the alpha value is applied.
    if (!(ExStyle & WS_EX_LAYERED)) SetWindowLong(Wnd, GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
    SetWindowAlpha(Wnd, FAlphaBlendValue);
  } else if (ExStyle & WS_EX_LAYERED) {
    SetWindowLong(Wnd, GWL_EXSTYLE, ExStyle & ~WS_EX_LAYERED);
  }
}

void TskSkinForm::SetAlphaBlendValue(Byte Value) {
  if (FAlphaBlendValue == Value) return;
  FAlphaBlendValue = Value;
  if (FAlphaBlend && !ComponentState().Contains(csLoading) && CanLayer() && FForm->HandleAllocated())
    SetWindowAlpha(FForm->Handle(), FAlphaBlendValue);
}

void TskSkinForm::SetMainMenu(TMainMenu* Value) {
  FMainMenu = Value;
  if (FMainMenu) FMainMenu->FreeNotification(this);
}

void TskSkinForm::SetSystemMenu(TPopupMenu* Value) {
  FSystemMenu = Value;
  if (FSystemMenu) FSystemMenu->FreeNotification(this);
}

// The chain assigns the frame's field first, then the menu.
void TskSkinForm::SetMenusAlphaBlend(bool Value) { SkinMenu->AlphaBlend = FMenusAlphaBlend = Value; }

void TskSkinForm::SetMenusAlphaBlendValue(Byte Value) { SkinMenu->AlphaBlendValue = FMenusAlphaBlendValue = Value; }

void TskSkinForm::SetMenusAlphaBlendAnimation(bool Value) {
  SkinMenu->AlphaBlendAnimation = FMenusAlphaBlendAnimation = Value;
}

void TskSkinForm::SetMaxMenuItemsInWindow(int Value) {
  // Negative counts are ignored; zero is accepted.
  if (Value < 0) return;
  SkinMenu->MaxMenuItemsInWindow = FMaxMenuItemsInWindow = Value;
}

bool TskSkinForm::UseSkinFontInMenu() const { return SkinMenu->FUseSkinFont; }
void TskSkinForm::SetUseSkinFontInMenu(bool Value) { SkinMenu->FUseSkinFont = Value; }
bool TskSkinForm::UseSkinSizeInMenu() const { return SkinMenu->FUseSkinSize; }
void TskSkinForm::SetUseSkinSizeInMenu(bool Value) { SkinMenu->FUseSkinSize = Value; }
int TskSkinForm::DefMenuItemHeight() const { return SkinMenu->FDefaultMenuItemHeight; }

void TskSkinForm::SetDefMenuItemHeight(int Value) {
  // A height of zero or less is ignored.
  if (Value > 0) SkinMenu->FDefaultMenuItemHeight = Value;
}

TFont* TskSkinForm::DefMenuItemFont() const { return &SkinMenu->FDefaultMenuItemFont; }
void TskSkinForm::SetDefMenuItemFont(TFont* Value) { SkinMenu->FDefaultMenuItemFont.Assign(Value); }

// ---- Form operations -----------------------------------------------------------------------------------

bool TskSkinForm::IsSizeable() const {
  // FAlwaysResize makes any border style count as sizeable.
  return FAlwaysResize || FForm->BorderStyle() == bsSizeable || FForm->BorderStyle() == bsSizeToolWin;
}

bool TskSkinForm::GetFormActive() const {
  // A preview always looks active.
  if (PreviewMode) return true;
  const TFormStyle Style = FForm->FormStyle();
  // MDI main and child forms report the frame's own FFormActive; other forms report Active().
  return Style == fsMDIForm || Style == fsMDIChild ? FFormActive : FForm->Active();
}

void TskSkinForm::SetFormBorderStyle(TFormBorderStyle BS) {
  FForm->SetBorderStyle(BS);
  ChangeSkinDataWalk(FForm, nullptr);
}

void TskSkinForm::SetFormStyle(TFormStyle FS) {
  // Only the normal and stay-on-top styles are accepted; the MDI styles are ignored.
  if (FS != fsNormal && FS != fsStayOnTop) return;
  FForm->SetFormStyle(FS);
  ChangeSkinDataWalk(FForm, nullptr);
}

void TskSkinForm::UpDateFormNC() {
  // A full layered border repaints itself; otherwise WM_NCPAINT is sent synchronously to the form.
  if (FullBorderShown())
    FBorderLayer->UpdateBorder();
  else if (FForm->HandleAllocated())
    SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
}

void TskSkinForm::ShowClientInActiveEffect() {
  // Any existing panel is removed first, so at most one panel exists.
  HideClientInActiveEffect();
  FInActivePanel = new TskClientInActivePanel(this);
  // FClientInActiveDraw is true only while ShowPanel runs, and is restored when Drawing goes out
  // of scope.
  const TemporaryChange Drawing(FClientInActiveDraw, true);
  FInActivePanel->ShowPanel(FForm, FClientInActiveEffectType);
}

void TskSkinForm::HideClientInActiveEffect() {
  if (!FInActivePanel) return;
  FInActivePanel->HidePanel();
  // The panel belongs to the frame; the pointer is cleared so a later call does nothing.
  delete FInActivePanel;
  FInActivePanel = nullptr;
}

void TskSkinForm::StopTimers() {
  FMouseTimer->SetEnabled(false);
  FMorphTimer->SetEnabled(false);
  FAnimateTimer->SetEnabled(false);
}
