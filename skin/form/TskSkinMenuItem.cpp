/*
 * Paints and animates one row of a skinned popup menu window and reacts to hover and clicks on it.
 * Draw picks one of three paths: a built-in look when the row has no skin data or picture, a
 * stretched look when the menu does not use skin sizes, and the skin's fixed-height strip
 * otherwise. The last two share DrawRowBackground, DrawHeader and DrawRowContent. ReDraw hands
 * repaints to the window's morph timer for frame animation or a five-step morph, and CanMorphing
 * and DoMorphing move FMorphSteps toward 5 while lit and toward 0 otherwise. A caption of "-" is a
 * separator, and a disabled caption wrapped in dashes is a header.
 */
#include "skin/form/TskSkinMenuItem.h"

#include <algorithm>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TTimer.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/controls/skMorph.h"
#include "skin/core/TskEffectBmp.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skCaptionGlyphs.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skUtils.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/TskSkinPopupWindow.h"
#include "skin/form/skMenuMarks.h"

namespace {

/// The built-in look's hot fill.
constexpr TColor HotFill = RGB(193, 212, 243);

/// Draws Text on one line vertically centred in R (its line height measured by the font), raised by Raise
/// pixels, 1 pixel in from R's left edge, or ending 1 pixel before its right edge when RightAligned.
void DrawRowText(TCanvas* C, const String& Text, const TRect& R, int Raise, bool RightAligned) {
  TEXTMETRIC Metrics {};
  GetTextMetrics(C->Handle(), Metrics);
  const int H = Metrics.tmHeight;
  // Example: R from 0 to 20 high, a 14-pixel line and Raise 1 give Top = 10 + 0 - 7 - 1 = 2.
  const int Top = RectHeight(R) / 2 + R.Top - H / 2 - Raise;
  TRect T = Rect(R.Left + 1, Top, R.Right - 1, Top + H);
  DrawText(C->Handle(), Text, T, DT_SINGLELINE | (RightAligned ? DT_RIGHT : DT_LEFT));
}

}  // namespace

// Without skin data the row keeps no picture and uses the built-in look. When the data names no
// model picture, its rects are emptied in the data object itself, so the later IsEmptyRect checks
// take their fallbacks.
TskSkinMenuItem::TskSkinMenuItem(TskSkinPopupWindow* AParent, TMenuItem* AMenuItem, TskDataSkinMenuItem* AData)
    : Parent(AParent), MI(AData), MenuItem(AMenuItem) {
  if (!MI) return;
  ActivePicture = TskSkinGeometry::ModelPicture(Parent->SD, MI->ActivePictureIndex);
  if (ActivePicture) return;
  ClearRect(MI->SkinRect);
  ClearRect(MI->ActiveSkinRect);
}

bool TskSkinMenuItem::IsSeparator() const { return MenuItem->Caption() == "-"; }

// Needs at least two characters, so "--" is a header with an empty shown caption, a lone "-" stays
// a separator, and an enabled "-Tools-" is an ordinary row.
bool TskSkinMenuItem::IsHeader() const {
  const String& C = MenuItem->Caption();
  return C.size() >= 2 && C.front() == '-' && C.back() == '-' && !MenuItem->Enabled();
}

String TskSkinMenuItem::ShownCaption() const {
  const String& C = MenuItem->Caption();
  // A header "-Tools-" shows as "Tools"; any other caption is shown unchanged.
  return IsHeader() ? C.substr(1, C.size() - 2) : C;
}

// ---- Transitions ---------------------------------------------------------------------------------------

namespace {

// Effects need skin data that is loaded and has skin effects switched on.
bool EffectsOn(const TskSkinData* SD) { return SD && !SD->Empty && SD->EnableSkinEffects(); }

}  // namespace

bool TskSkinMenuItem::EnableMorphing() const { return MI && MI->Morphing && EffectsOn(Parent->SD); }

bool TskSkinMenuItem::EnableAnimation() const {
  // A strip without frames has nothing to play.
  return MI && !IsEmptyRect(MI->AnimateSkinRect) && MI->FrameCount > 0 && EffectsOn(Parent->SD);
}

// A row hidden in mid-transition drops its hover and pressed state and returns to step 0, so it
// reappears unlit. A visible lit row still has steps to climb below 5, and an unlit one has steps
// to fall above 0.
bool TskSkinMenuItem::CanMorphing() {
  if (!FVisible) {
    if (FMorphSteps != 0) {
      Active = false;
      Down = false;
      FMorphSteps = 0;
    }
    return false;
  }
  return Lit() ? FMorphSteps < 5 : FMorphSteps > 0;
}

// Keeps the step in 0..5, where 5 is the fully hot image.
void TskSkinMenuItem::SetMorphSteps(int Value) { FMorphSteps = std::clamp(Value, 0, 5); }

void TskSkinMenuItem::DoMorphing() {
  // Moves one step per call and paints straight onto the window's canvas.
  SetMorphSteps(FMorphSteps + (Lit() ? 1 : -1));
  Draw(Parent->Canvas());
}

// Animation takes precedence over morphing. An animating row starts the timer at the skin's
// interval while hovered, or always when the skin animates inactive rows. Otherwise its frame goes
// back to 0 and it is painted at once. Morphing always leaves the repaint to the timer at 20 ms.
// With neither effect the row is painted directly, but only once the window has a handle.
void TskSkinMenuItem::ReDraw() {
  TTimer* Timer = Parent->MorphTimer();
  if (EnableAnimation()) {
    if (Timer->Interval() != Cardinal(MI->AnimateInterval)) Timer->SetInterval(Cardinal(MI->AnimateInterval));
    if (Active || MI->InActiveAnimation) {
      Timer->SetEnabled(true);
      return;
    }
    CurrentFrame = 0;
  } else if (EnableMorphing()) {
    if (Timer->Interval() != 20) Timer->SetInterval(20);
    Timer->SetEnabled(true);
    return;
  }
  if (Parent->HandleAllocated()) Draw(Parent->Canvas());
}

// ---- Hover and click -----------------------------------------------------------------------------------

void TskSkinMenuItem::MouseEnter(bool Kb) {
  // Entering a row clears Down on every other row of the window and repaints those rows.
  Active = true;
  if (EnableAnimation()) CurrentFrame = 0;
  for (const auto& Other : Parent->ItemList)
    if (Other.get() != this && Other->Down) {
      Other->Down = false;
      Other->ReDraw();
    }
  TskSkinMenu* Menu = Parent->ParentMenu;
  // A pending mouse wait only repaints. A Down row keeps its submenu. Any other row is repainted
  // and passed to the menu as hovered rather than clicked.
  if (WaitCommand && !Kb) {
    ReDraw();
  } else if (Down) {
    // Example: this window at index 0 with three windows open gives Level 1. Window 1, this row's
    // submenu, is reset because window 2 lies beyond it. With only two windows open, nothing is
    // reset.
    if (Menu->PopupList().size() >= size_t(Menu->GetPopupWindowIndex(Parent)) + 2) {
      const size_t Level = size_t(Menu->GetPopupWindowIndex(Parent)) + 1;
      if (Level + 1 < Menu->PopupList().size()) TskSkinPopupWindow::ResetSubMenu(Menu->PopupList()[Level]);
    }
  } else {
    ReDraw();
    Menu->ProcessItem(Parent, this, false, Kb);
  }
  // The window's hint follows the hovered row and is set only when it differs.
  if (Parent->Hint() != MenuItem->Hint()) Parent->SetHint(MenuItem->Hint());
}

void TskSkinMenuItem::MouseLeave() {
  Active = false;
  // FrameCount + 1 falls outside 1..FrameCount, so DrawRowBackground stops playing frames and
  // draws the static image.
  if (EnableAnimation()) CurrentFrame = MI->FrameCount + 1;
  WaitCommand = false;
  if (!Down) ReDraw();
  TskSkinMenu* Menu = Parent->ParentMenu;
  // The menu's wait ends only if it was waiting on this row.
  if (Menu->WItem == this) Menu->StopWaiting();
}

void TskSkinMenuItem::MouseDown(int, int) {
  WaitCommand = false;
  // Only enabled rows that are not already Down are processed, here as a click.
  if (!Down && MenuItem->Enabled()) Parent->ParentMenu->ProcessItem(Parent, this, true, false);
}

// ---- Painting ------------------------------------------------------------------------------------------

void TskSkinMenuItem::Draw(TCanvas* Cnvs) {
  // Hidden rows and rows with an empty rect draw nothing.
  if (!FVisible || IsEmptyRect(ObjectRect)) return;
  if (!MI || !ActivePicture)
    DefaultDraw(Cnvs);
  else if (!Parent->ParentMenu->FUseSkinSize)
    ResizeDraw(Cnvs);
  else
    SkinDraw(Cnvs);
}

// Frames are numbered from 1. A strip taller than the normal skin rect is a vertical stack, and
// any other strip is a horizontal row. Example: AnimateSkinRect 0,0,300,20 with FrameCount 3 and a
// 20-high SkinRect gives 100-wide frames, so frame 2 spans 100..200.
TRect TskSkinMenuItem::FrameRect(int n) const {
  const TRect& A = MI->AnimateSkinRect;
  if (RectHeight(A) > RectHeight(MI->SkinRect)) {
    const int h = RectHeight(A) / MI->FrameCount;
    return Rect(A.Left, A.Top + h * (n - 1), A.Right, A.Top + h * n);
  }
  const int w = RectWidth(A) / MI->FrameCount;
  return Rect(A.Left + w * (n - 1), A.Top, A.Left + w * n, A.Bottom);
}

// An inactive row with InActiveTransparent copies what the window's paint buffer already holds
// behind it instead of skin. Resized rows stretch the source to the full row, using ItemLO/ItemRO
// as side margins and the middle half of its height as the stretch band (h 20 gives 5..15). Other
// rows build a horizontal strip W wide at the source height.
void TskSkinMenuItem::DrawRowImage(TBitmap* B, const TRect& Source, bool AActive, bool Animating, bool Resized) {
  const int W = RectWidth(ObjectRect), H = RectHeight(ObjectRect);
  if (!AActive && !Animating && MI->InActiveTransparent && Parent->FPaintBuffer) {
    B->SetSize(W, Resized ? H : RectHeight(Source));
    B->Canvas()->CopyRect(Rect(0, 0, W, B->Height()), Parent->FPaintBuffer->Canvas(),
                          Bounds(ObjectRect.Left, ObjectRect.Top, W, B->Height()));
    return;
  }
  if (Resized) {
    B->SetSize(W, H);
    const int h = RectHeight(Source);
    ComposeStretchedSkinImage(B, ActivePicture, Source,
                              Rect(MI->ItemLO, h / 4, RectWidth(Source) - MI->ItemRO, h - h / 4), true);
    return;
  }
  // A still row uses StretchEffect when hot. An inactive row uses InActiveStretchEffect, or
  // StretchEffect while animating.
  const bool Stretch = AActive ? MI->StretchEffect : (MI->InActiveStretchEffect || (Animating && MI->StretchEffect));
  ComposeHorzStripImage(MI->ItemLO, MI->ItemRO, B, ActivePicture, Source, W, RectHeight(Source), Stretch);
}

void TskSkinMenuItem::DrawRowBackground(TBitmap* B, bool Resized) {
  // Only frames 1..FrameCount are played; 0 and FrameCount + 1 fall through to the morph or static
  // image.
  if (EnableAnimation() && CurrentFrame > 0 && CurrentFrame <= MI->FrameCount) {
    DrawRowImage(B, FrameRect(CurrentFrame), true, true, Resized);
    return;
  }
  const bool Lit = this->Lit();
  // Blends the normal and hot images unless the transition is at its end, meaning lit at step 5 or
  // unlit at step 0.
  if (EnableMorphing() && !(Lit && FMorphSteps == 5) && (Lit || FMorphSteps != 0)) {
    TBitmap Normal, Hot;
    DrawRowImage(&Normal, MI->SkinRect, false, false, Resized);
    DrawRowImage(&Hot, MI->ActiveSkinRect, true, false, Resized);
    std::unique_ptr<TskEffectBmp> From = TskEffectBmp::CreateFromhWnd(Normal.Handle());
    std::unique_ptr<TskEffectBmp> To = TskEffectBmp::CreateFromhWnd(Hot.Handle());
    // The blend fraction is steps / 5, so step 3 gives 0.6. From is then drawn into B.
    MorphByKind(From.get(), To.get(), FMorphSteps / 5.0, MI->MorphKind);
    B->SetSize(Normal.Width(), Normal.Height());
    From->Draw(B->Canvas()->Handle(), 0, 0);
    return;
  }
  DrawRowImage(B, Lit ? MI->ActiveSkinRect : MI->SkinRect, Lit, false, Resized);
}

// The skin font applies only when the menu uses both skin fonts and skin sizes. The charset comes
// from the skin's resource strings when present.
void TskSkinMenuItem::SelectFont(TCanvas* C, bool AActive) {
  TskSkinMenu* Menu = Parent->ParentMenu;
  TFont* F = C->Font();
  if (MI && Menu->FUseSkinFont && Menu->FUseSkinSize) {
    F->SetName(MI->FontName);
    F->SetStyle(MI->FontStyle);
    F->SetHeight(MI->FontHeight);
  } else {
    F->Assign(&Menu->FDefaultMenuItemFont);
  }
  TskSkinData* SD = Menu->SkinData;
  F->SetCharset(SD && SD->ResourceStrData() ? SD->ResourceStrData()->CharSet() : Menu->FDefaultMenuItemFont.Charset());
  C->Brush()->SetStyle(bsClear);
  // Disabled colouring wins over hot colouring. Without skin data, only disabled rows that are not
  // hot get the shadow colour.
  if (!MI)
    F->SetColor(AActive || MenuItem->Enabled() ? clWindowText : clBtnShadow);
  else
    F->SetColor(!MenuItem->Enabled() ? MI->UnEnabledFontColor : AActive ? MI->ActiveFontColor : MI->FontColor);
}

bool TskSkinMenuItem::DrawSkinImage(TCanvas* Canvas, const TRect& R, const TRect& Normal, const TRect& Hot,
                                    bool AActive) {
  // Hot is used only when active and non-empty. The method returns false and draws nothing when
  // Normal is empty or there is no picture, so callers can draw their own mark.
  const TRect& Source = AActive && !IsEmptyRect(Hot) ? Hot : Normal;
  if (IsEmptyRect(Normal) || !ActivePicture) return false;
  TBitmap Image;
  Image.SetSize(RectWidth(Source), RectHeight(Source));
  Image.Canvas()->CopyRect(Rect(0, 0, Image.Width(), Image.Height()), ActivePicture->Canvas(), Source);
  Image.SetTransparent(true);
  // Centred in R but never starting left of or above it. Example: R 0..16 with a 20-wide image
  // gives 8 - 10 = -2, clamped to 0.
  const int X = std::max(R.Left + RectWidth(R) / 2 - Image.Width() / 2, R.Left);
  const int Y = std::max(R.Top + RectHeight(R) / 2 - Image.Height() / 2, R.Top);
  Canvas->Draw(X, Y, &Image);
  return true;
}

bool TskSkinMenuItem::DrawGlyph(TCanvas* C, TRect Area, bool CentreInArea, TColor FrameColor) {
  // The item's own Bitmap comes before an image of the window's list.
  TCustomImageList* Images = Parent->ImgL;
  // Returns false when there is neither an own bitmap nor a valid list index.
  TBitmap* Own = MenuItem->Bitmap() && !MenuItem->Bitmap()->Empty() ? MenuItem->Bitmap() : nullptr;
  const bool FromList =
      !Own && Images && MenuItem->ImageIndex() >= 0 && MenuItem->ImageIndex() < Images->Count();
  if (!FromList && !Own) return false;
  const int W = FromList ? Images->Width() : Own->Width();
  const int H = FromList ? Images->Height() : Own->Height();
  // Vertical centring is always applied; horizontal centring only when CentreInArea is set.
  const int X = CentreInArea ? Area.Left + RectWidth(Area) / 2 - W / 2 : Area.Left;
  const int Y = Area.Top + RectHeight(Area) / 2 - H / 2;
  // Checked rows get a one-pixel frame just outside the glyph in FrameColor.
  if (MenuItem->Checked()) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FrameColor);
    C->FrameRect(Rect(X - 1, Y - 1, X + W + 1, Y + H + 1));
    C->Brush()->SetStyle(bsClear);
  }
  if (FromList)
    Images->Draw(C, X, Y, MenuItem->ImageIndex(), MenuItem->Enabled());
  else
    C->Draw(X, Y, Own);
  return true;
}

void TskSkinMenuItem::DrawMark(TCanvas* C, int X, int Y, const TRect& GlyphRect, TColor Color, bool AActive,
                               bool Builtin) {
  // Rows named for caption commands draw that command's glyph whether or not they are checked.
  // Other rows draw a radio or check mark only when checked.
  const String& Name = MenuItem->Name();
  if (Name == "BSF_CLOSE" || Name == "TRAY_BSF_CLOSE")
    DrawCloseGlyph(C, X, Y, Color);
  else if (Name == "BSF_MINITEM")
    DrawMinimizeGlyph(C, X, Y, Color);
  else if (Name == "BSF_MAXITEM")
    DrawMaximizeGlyph(C, X, Y, Color);
  else if (Name == "BSF_RESTORE" || Name == "TRAY_BSF_RESTORE")
    DrawRestoreGlyph(C, X, Y, Color);
  else if (Name == "BSF_ROLLUP")
    DrawRollUpGlyph(C, X, Y, Color);
  else if (Name == "BSF_MINTOTRAY")
    DrawMinimizeToTrayGlyph(C, X, Y, Color);
  else if (!MenuItem->Checked())
    return;
  else if (MenuItem->RadioItem()) {
    // With Builtin, or when the skin has no radio image, the drawn radio mark sits one pixel lower
    // than the check mark.
    if (Builtin || !DrawSkinImage(C, GlyphRect, MI->RadioImageRect, MI->ActiveRadioImageRect, AActive))
      DrawMenuRadioMark(C, X, Y + 1, Color);
  } else if (Builtin || !DrawSkinImage(C, GlyphRect, MI->CheckImageRect, MI->ActiveCheckImageRect, AActive)) {
    DrawMenuCheckMark(C, X, Y, Color);
  }
}

void TskSkinMenuItem::DrawRowContent(TBitmap* B, TRect T, TRect ImageRect, bool AActive) {
  TCanvas* C = B->Canvas();
  // Text is indented by the glyph width only when the skin gives no image rect. Otherwise the
  // glyph has its own rect and the text starts at T.Left.
  const int Glyph = !IsEmptyRect(ImageRect) ? 0 : Parent->ImgL ? Parent->GlyphWidth : 16;
  SelectFont(C, AActive);
  // OnDrawItem replaces text, shortcut, arrow and glyph, and gets the font already selected.
  if (MenuItem->OnDrawItem) {
    MenuItem->OnDrawItem(this, C, T, AActive);
    return;
  }
  // Odd font heights lift the text by one pixel.
  const int Raise = C->Font()->Height() % 2 != 0 ? 1 : 0;
  // 16 pixels are kept free at the right for the submenu arrow. The shortcut shares the rect,
  // right-aligned.
  DrawRowText(C, MenuItem->Caption(), Rect(T.Left + Glyph, T.Top, T.Right - 16, T.Bottom), Raise, false);
  if (MenuItem->ShortCut() != scNone)
    DrawRowText(C, ShortCutToText(MenuItem->ShortCut()), Rect(T.Left, T.Top, T.Right - 16, T.Bottom), Raise, true);
  TColor Color = C->Font()->Color();
  if (MenuItem->Count() > 0) {
    const TRect& Arrow = MI->ArrowImageRect;
    if (IsEmptyRect(Arrow))
      DrawMenuArrow(C, T.Right - 7, RectHeight(T) / 2 + T.Top - 4, Color);
    else
      DrawSkinImage(C, Rect(T.Right - RectWidth(Arrow) - 5, T.Top, T.Right, T.Bottom), Arrow,
                    MI->ActiveArrowImageRect, AActive);
  }
  // The image colour replaces the font colour for the glyph frame and mark only, after the arrow
  // has used the font colour.
  if (MI->UseImageColor) Color = AActive ? MI->ActiveImageColor : MI->ImageColor;
  const bool InImageRect = !IsEmptyRect(ImageRect);
  const TRect GlyphArea = InImageRect ? ImageRect : Rect(T.Left + 2, T.Top, T.Left + 16, T.Bottom);
  if (DrawGlyph(C, GlyphArea, InImageRect, Color)) return;
  // Marks sit centred in the image rect, or 2 pixels in from the text rect's left.
  const int X = InImageRect ? ImageRect.Left + RectWidth(ImageRect) / 2 - 4 : T.Left + 2;
  const int Y = InImageRect ? ImageRect.Top + RectHeight(ImageRect) / 2 - 4 : RectHeight(T) / 2 + T.Top - 4;
  DrawMark(C, X, Y, GlyphArea, Color, AActive, false);
}

void TskSkinMenuItem::DrawHeader(TBitmap* B, bool Resized) {
  TskSkinData* SD = Parent->SD;
  // Uses the skin's "menuheader" control, falling back to "label". Without a picture for either,
  // the header shows only the row background.
  int Index = SD->GetControlIndex("menuheader");
  if (Index < 0) Index = SD->GetControlIndex("label");
  auto* Label = Index < 0 ? nullptr : dynamic_cast<TskDataSkinLabelControl*>(SD->CtrlList[size_t(Index)].get());
  TBitmap* Picture = Label ? TskSkinGeometry::ModelPicture(SD, Label->PictureIndex) : nullptr;
  if (!Picture) return;
  const TRect& S = Label->SkinRect;
  const int W = RectWidth(ObjectRect), H = RectHeight(ObjectRect);
  TBitmap Strip;
  if (Resized) {
    Strip.SetSize(W, H);
    const int h = RectHeight(S);
    ComposeStretchedSkinImage(&Strip, Picture, S, Rect(Label->LTPoint.X, h / 4, Label->RTPoint.X, h - h / 4), true);
  } else {
    // RTPoint.X is measured from the left, so the right margin is the width minus it.
    ComposeHorzStripImage(Label->LTPoint.X, RectWidth(S) - Label->RTPoint.X, &Strip, Picture, S, W, RectHeight(S),
                          Label->StretchEffect);
  }
  TCanvas* C = Strip.Canvas();
  C->Brush()->SetStyle(bsClear);
  if (Resized) {
    C->Font()->Assign(&Parent->ParentMenu->FDefaultMenuItemFont);
  } else {
    C->Font()->SetName(Label->FontName);
    C->Font()->SetHeight(Label->FontHeight);
    C->Font()->SetStyle(Label->FontStyle);
  }
  C->Font()->SetColor(Label->FontColor);
  const int Raise = !Resized && Label->FontHeight % 2 != 0 ? 1 : 0;
  // The text rect's right edge follows the strip's growth beyond the skin width.
  TRect T = Rect(Label->ClRect.Left, Label->ClRect.Top - Raise, Strip.Width() + Label->ClRect.Right - RectWidth(S),
                 Strip.Height() - Raise);
  DrawText(C->Handle(), ShownCaption(), T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The strip is centred vertically on the row.
  B->Canvas()->Draw(0, (B->Height() - Strip.Height()) / 2, &Strip);
}

void TskSkinMenuItem::SkinDraw(TCanvas* Cnvs) {
  const int W = RectWidth(ObjectRect);
  TBitmap B;
  if (IsSeparator()) {
    // Separators draw only the divider strip, with no background or text.
    ComposeHorzStripImage(MI->DividerLO, MI->DividerRO, &B, ActivePicture, MI->DividerRect, W,
                          RectHeight(MI->DividerRect), MI->DividerStretchEffect);
    Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
    return;
  }
  DrawRowBackground(&B, false);
  if (IsHeader()) {
    DrawHeader(&B, false);
  } else {
    TRect T = MI->TextRct;
    // Text space widens by the amount the row is wider than the skin, so a 100-wide skin on a
    // 160-wide row adds 60.
    T.Right += W - RectWidth(MI->SkinRect);
    DrawRowContent(&B, T, MI->ImageRct, Lit());
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskSkinMenuItem::ResizeDraw(TCanvas* Cnvs) {
  const int W = RectWidth(ObjectRect), H = RectHeight(ObjectRect);
  TBitmap B;
  if (IsSeparator()) {
    B.SetSize(W, H);
    const TRect& S = MI->DividerRect;
    ComposeStretchedSkinImage(&B, ActivePicture, S,
                              Rect(MI->DividerLO, 0, RectWidth(S) - MI->DividerRO, RectHeight(S)), true);
    Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
    return;
  }
  DrawRowBackground(&B, true);
  if (IsHeader()) {
    DrawHeader(&B, true);
  } else {
    // The text rect grows in both directions, while the image rect grows only in height.
    const int dW = W - RectWidth(MI->SkinRect), dH = H - RectHeight(MI->SkinRect);
    TRect T = MI->TextRct;
    T.Right += dW;
    T.Bottom += dH;
    TRect I = MI->ImageRct;
    if (!IsEmptyRect(I)) I.Bottom += dH;
    DrawRowContent(&B, T, I, Lit());
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskSkinMenuItem::DefaultDraw(TCanvas* Cnvs) {
  const int W = RectWidth(ObjectRect), H = RectHeight(ObjectRect);
  // Without an image list the built-in look keeps a 19-pixel glyph column.
  const int Glyph = Parent->ImgL ? Parent->GlyphWidth : 19;
  TBitmap B;
  B.SetSize(W, H);
  TCanvas* C = B.Canvas();
  // Separators and headers are never drawn lit.
  const bool Lit = this->Lit() && !IsSeparator() && !IsHeader();
  C->Brush()->SetColor(Lit ? HotFill : clWindow);
  C->FillRect(Rect(0, 0, W, H));
  if (IsSeparator()) {
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(0, H / 2);
    C->LineTo(W, H / 2);
  } else if (IsHeader()) {
    // The header fill covers the whole row again in the shadow colour.
    C->Brush()->SetColor(clBtnShadow);
    C->FillRect(Rect(0, 0, W, H));
    SelectFont(C, false);
    C->Font()->SetColor(clBtnHighlight);
    TRect T = Rect(2, 2, W - 2, H - 2);
    DrawText(C->Handle(), ShownCaption(), T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    SelectFont(C, Lit);
    const TRect T = Rect(2, 2, W - 2, H - 2);
    if (MenuItem->OnDrawItem) {
      MenuItem->OnDrawItem(this, C, T, Lit);
    } else {
      DrawRowText(C, MenuItem->Caption(), Rect(T.Left + Glyph, T.Top, T.Right - 19, T.Bottom), 0, false);
      if (MenuItem->ShortCut() != scNone)
        DrawRowText(C, ShortCutToText(MenuItem->ShortCut()), Rect(T.Left, T.Top, T.Right - 19, T.Bottom), 0, true);
      const TColor Color = C->Font()->Color();
      const int Centre = RectHeight(T) / 2 + T.Top;
      if (MenuItem->Count() > 0) DrawMenuArrow(C, T.Right - 7, Centre - 4, Color);
      if (!DrawGlyph(C, Rect(T.Left + 2, T.Top, T.Left + 16, T.Bottom), false, Color))
        DrawMark(C, T.Left + 3, Centre - 4, T, Color, Lit, true);
    }
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
}
