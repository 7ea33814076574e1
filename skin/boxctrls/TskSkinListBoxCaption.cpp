// The list box's frame and caption pictures, and its caption buttons with their auto-repeat.
#include <algorithm>
#include <utility>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/boxctrls/TskSkinCustomListBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skGlyphText.h"
#include "skin/core/skPainters.h"
#include "skin/core/skUtils.h"

namespace {

// Side of a built-in caption button: the caption height minus 3, capped at 17 pixels. A 20-pixel
// caption gives 17, a 16-pixel one gives 13.
constexpr int MaxBuiltInButton = 17;

}  // namespace

// ---- Pictures ----

void TskSkinCustomListBox::CreateControlDefaultImage(TBitmap* B) {
  TskSkinCustomControl::CreateControlDefaultImage(B);
  TCanvas* C = B->Canvas();
  if (FCaptionMode && FShowCaptionButtons) {
    // Without a record the buttons sit right to left: up 2 pixels from the right edge, then down,
    // then check, each A wide. At width 150 and A 17 that is up 131..148, down 114..131, check
    // 97..114.
    const int A = std::min(MaxBuiltInButton, FDefaultCaptionHeight - 3);
    Buttons[0].R = Rect(FWidth - A - 2, 2, FWidth - 2, A + 1);
    Buttons[1].R = Buttons[0].R.Offset(-A, 0);
    Buttons[2].R = Buttons[1].R.Offset(-A, 0);
  }
  // The outer ring is clBtnShadow and the inner ring takes the inner list's colour, so ListBox
  // must already exist here.
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(Rect(0, 0, FWidth, FHeight));
  C->Brush()->SetColor(ListBox->Color());
  C->FrameRect(Rect(1, 1, FWidth - 1, FHeight - 1));
  // The caption strip is painted last, over the top of both frame rings.
  if (FCaptionMode) DrawDefaultCaption(C);
}

void TskSkinCustomListBox::DrawDefaultCaption(TCanvas* C) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnShadow);
  C->FillRect(Rect(0, 0, FWidth, FDefaultCaptionHeight));
  const int A = std::min(MaxBuiltInButton, FDefaultCaptionHeight - 3);
  // With buttons the text stops one pixel left of the check button (FWidth - 3A - 2); without them
  // it runs to 2 pixels from the right edge.
  const TRect TextRect = FShowCaptionButtons ? Rect(3, 2, FWidth - 3 * A - 3, FDefaultCaptionHeight - 2)
                                             : Rect(3, 2, FWidth - 2, FDefaultCaptionHeight - 2);
  C->Font()->Assign(FDefaultCaptionFont.get());
  // The skin's resource strings, when present, decide the charset even for the built-in caption.
  if (SkinData() && SkinData()->ResourceStrData()) C->Font()->SetCharset(SkinData()->ResourceStrData()->CharSet());
  DrawGlyphAndText(C, TextRect, false);
  if (FShowCaptionButtons)
    for (int I = 0; I < 3; ++I) DrawButton(C, I);
}

void TskSkinCustomListBox::DrawGlyphAndText(TCanvas* C, const TRect& TextRect, bool Skinned) {
  const String Text = Caption();
  // A NumGlyphs of 0 is stored back as 1, which keeps the cell division below from dividing by
  // zero.
  if (FNumGlyphs == 0) FNumGlyphs = 1;
  // An empty glyph gives Cell 0, so no glyph space is reserved and only the text is placed.
  const int Cell = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
  const int GlyphSpace = Cell > 0 ? Cell + FSpacing : 0;
  // The alignment positions the glyph and the text as one block of this width.
  const int Width = C->TextWidth(Text) + GlyphSpace;
  // The skin's caption keeps 2 pixels from the sides of its rectangle; the built-in one sits a pixel
  // above the middle of its strip, its glyph with it.
  const int Inset = Skinned ? 2 : 0;
  int X = TextRect.Left + Inset;
  if (FAlignment == taRightJustify) X = TextRect.Right - Width - Inset;
  // Centred example: TextRect left 3 and width 100, block 40 wide, built-in look: X = 3 + 50 - 20
  // = 33.
  if (FAlignment == taCenter) X = TextRect.Left + TextRect.Width() / 2 + Inset - Width / 2;
  // The built-in middle ignores TextRect and uses the caption height alone: a 20-pixel caption
  // centres the text on y 9.
  const int Middle = Skinned ? TextRect.Top + TextRect.Height() / 2 : (FDefaultCaptionHeight - 2) / 2;
  const int Y = Middle - C->TextHeight(Text) / 2;
  if (Cell > 0) {
    // A disabled control shows the second glyph cell, but only when the strip has at least two
    // cells.
    const int Index = !Enabled() && FNumGlyphs >= 2 ? 1 : 0;
    const int GY = TextRect.Top + (TextRect.Height() - FGlyph->Height()) / 2 - (Skinned ? 0 : 1);
    // The skinned path indexes the strip from 1; the built-in path copies the cell straight out of
    // the glyph bitmap.
    if (Skinned)
      DrawGlyphFromStrip(C, X, GY, FGlyph.get(), FNumGlyphs, Index + 1);
    else
      C->CopyRect(Bounds(X, GY, Cell, FGlyph->Height()), FGlyph->Canvas(),
                  Bounds(Index * Cell, 0, Cell, FGlyph->Height()));
    X += GlyphSpace;
  }
  // A clear brush lets the caption picture show behind the text, and TextRect clips the text to
  // the caption rectangle.
  C->Brush()->SetStyle(bsClear);
  C->TextRect(TextRect, X, Y, Text);
}

void TskSkinCustomListBox::CreateControlSkinImage(TBitmap* B) {
  TskSkinCustomControl::CreateControlSkinImage(B);
  // DX and DY are how far the control exceeds the record's picture. A 100x80 skin at 150x120 gives
  // DX 50 and DY 40.
  const int DX = FWidth - SkinRect.Width(), DY = FHeight - SkinRect.Height();
  TCanvas* C = B->Canvas();
  // Only the right and bottom edges of the record's client area move, because the stretching
  // happens between the fixed corners.
  NewClRect = Rect(ClRect.Left, ClRect.Top, ClRect.Right + DX, ClRect.Bottom + DY);
  // Hidden buttons are covered only when the record defines an up button and a picture exists.
  if (!FShowCaptionButtons && !IsEmptyRect(UpButtonRect) && Picture) CoverCaptionButtons(C, DX);
  if (FCaptionMode) PlaceSkinCaption(DX, DY);
  if (!IsEmptyRect(CaptionRect)) {
    C->Font()->SetName(CaptionFontName);
    C->Font()->SetStyle(CaptionFontStyle);
    C->Font()->SetHeight(CaptionFontHeight);
    C->Font()->SetColor(CaptionFontColor);
    C->Font()->SetCharset(SkinData()->ResourceStrData() ? SkinData()->ResourceStrData()->CharSet()
                                                        : FDefaultCaptionFont->Charset());
    DrawGlyphAndText(C, NewCaptionRect, true);
  }
  if (FShowCaptionButtons)
    for (int I = 0; I < 3; ++I) DrawButton(C, I);
}

// The record's picture for hidden buttons, or else the caption strip stretched over where they were.
void TskSkinCustomListBox::CoverCaptionButtons(TCanvas* C, int DX) {
  if (!IsEmptyRect(DisabledButtonsRect)) {
    // The record's picture for the hidden buttons is placed where ButtonsArea lands after the
    // width change.
    C->CopyRect(ButtonsArea.Offset(DX, 0), Picture->Canvas(), DisabledButtonsRect);
    return;
  }
  // The strip stops one pixel above the client area, so it covers only the top frame band.
  const int Bottom = NewClRect.Top - 1;
  const TRect Strip = Rect(NewLTPoint.X, 0, NewRTPoint.X, Bottom);
  if (IsEmptyRect(Strip)) return;
  // The strip is copied out first because the stretch below reads and writes the same canvas over
  // overlapping rectangles.
  TBitmap Copy;
  Copy.SetSize(Strip.Width(), Strip.Height());
  Copy.Canvas()->CopyRect(Rect(0, 0, Strip.Width(), Strip.Height()), C, Strip);
  // The strip is stretched from the left corner point to the up button's shifted right edge, so it
  // paints over the buttons' places.
  C->CopyRect(Rect(NewLTPoint.X, 0, UpButtonRect.Right + DX, Bottom), Copy.Canvas(),
              Rect(0, 0, Strip.Width(), Strip.Height()));
}

void TskSkinCustomListBox::PlaceSkinCaption(int DX, int DY) {
  NewCaptionRect = CaptionRect;
  if (!FShowCaptionButtons) {
    // Without buttons the caption mirrors its left margin on the right: Left 5 at width 150 gives
    // Right 145. The button rectangles are emptied.
    NewCaptionRect.Right = FWidth - CaptionRect.Left;
    for (auto& Button : Buttons) Button.R = TRect {};
    return;
  }
  // A caption ending inside the record's right-hand fixed part keeps its distance from the right
  // edge as the control widens.
  if (CaptionRect.Right >= RTPt.X) NewCaptionRect.Right += DX;
  const TRect* Rects[3] = { &UpButtonRect, &DownButtonRect, &CheckButtonRect };
  for (int I = 0; I < 3; ++I) {
    TRect R = *Rects[I];
    // A button lower than the top-left corner point follows the bottom edge and moves down by DY.
    const bool Below = R.Top > LTPt.Y;
    if (Below) R = R.Offset(0, DY);
    // A button starting past the matching right corner point keeps its distance from the right
    // edge. With RTPt.X 80, Left 85 and DX 50, Left becomes 135.
    if ((Below ? RBPt : RTPt).X < R.Left) R = R.Offset(DX, 0);
    Buttons[I].R = R;
  }
}

void TskSkinCustomListBox::DrawButton(TCanvas* C, int I) {
  const TskCBButtonX& Button = Buttons[I];
  // With no record the buttons are drawn by hand: raised or pressed while hovered, a flat shadow
  // fill otherwise, then a check mark or an arrow chosen by I.
  if (FIndex == -1) {
    if (Button.MouseIn) {
      DrawBuiltInButton(C, Button.R, true, Button.Down);
    } else {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(clBtnShadow);
      C->FillRect(Button.R);
    }
    if (I == 2)
      DrawCheckMark(C, Button.R.Left + 4, Button.R.Top + 4, clBlack);
    else
      DrawArrow(C, Button.R, clBlack, I == 0 ? 3 : 4);
    return;
  }
  if (IsEmptyRect(Button.R) || !Picture) return;
  const TRect Plain[3] = { UpButtonRect, DownButtonRect, CheckButtonRect };
  const TRect Hot[3] = { ActiveUpButtonRect, ActiveDownButtonRect, ActiveCheckButtonRect };
  const TRect Pressed[3] = { DownUpButtonRect, DownDownButtonRect, DownCheckButtonRect };
  // The pressed picture is used only while the pointer is still on the button. An empty hot or
  // pressed rectangle in the record falls back to the plain one, which is shifted by SkinRect into
  // the picture.
  TRect Source = Button.MouseIn ? (Button.Down ? Pressed[I] : Hot[I]) : TRect {};
  if (IsEmptyRect(Source)) Source = Plain[I].Offset(SkinRect.Left, SkinRect.Top);
  C->CopyRect(Button.R, Picture->Canvas(), Source);
}

// ---- Caption buttons ----

bool TskSkinCustomListBox::CaptionButtonsActive() const {
  if (!FShowCaptionButtons) return false;
  // A skinned caption counts as having buttons only when the record defines an up or a down
  // button.
  return FIndex == -1 || !IsEmptyRect(UpButtonRect) || !IsEmptyRect(DownButtonRect);
}

void TskSkinCustomListBox::TestActive(int X, int Y) {
  if (!CaptionButtonsActive()) return;
  int Hot = -1;
  for (int I = 0; I < 3 && Hot == -1; ++I)
    if (Buttons[I].R.Contains({ X, Y })) Hot = I;
  // While a button is held only that button can become hot, so sliding onto a neighbouring button
  // highlights nothing.
  if (CaptureButton != -1 && Hot != CaptureButton) Hot = -1;
  if (Hot == ActiveButton) return;
  OldActiveButton = ActiveButton;
  ActiveButton = Hot;
  // Leave runs before Enter, so a repeat is paused on the old button before anything resumes on
  // the new one.
  if (OldActiveButton != -1) ButtonLeave(OldActiveButton);
  if (ActiveButton != -1) ButtonEnter(ActiveButton);
}

void TskSkinCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FCaptionMode && FShowCaptionButtons) {
    TestActive(X, Y);
    if (ActiveButton != -1) {
      CaptureButton = ActiveButton;
      ButtonDown(ActiveButton);
    }
  }
  TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TskSkinCustomControl::MouseMove(Shift, X, Y);
  if (FCaptionMode && FShowCaptionButtons) TestActive(X, Y);
}

void TskSkinCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // CaptureButton is cleared before ButtonUp runs, so any TestActive reached from ButtonUp's
  // repaint or event no longer restricts hot tracking to the released button.
  if (CaptureButton != -1) ButtonUp(std::exchange(CaptureButton, -1));
  TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCustomListBox::ButtonDown(int I) {
  Buttons[I].MouseIn = true;
  Buttons[I].Down = true;
  Repaint();
  const TNotifyEvent& Event = I == 0 ? OnUpButtonClick : I == 1 ? OnDownButtonClick : OnCheckButtonClick;
  // With an event assigned there is no auto-repeat; the event runs only on release. Up and down
  // start repeat modes 1 and 2.
  if (Event) return;
  if (I == 0 || I == 1) FRepeat.Start(I + 1);
}

void TskSkinCustomListBox::ButtonEnter(int I) {
  Buttons[I].MouseIn = true;
  Repaint();
  // The repeat resumes only when the button re-entered is the one still held down.
  if (FRepeat.Mode() != 0 && Buttons[I].Down) FRepeat.Resume();
}

void TskSkinCustomListBox::ButtonLeave(int I) {
  Buttons[I].MouseIn = false;
  Repaint();
  if (FRepeat.Mode() != 0 && Buttons[I].Down) FRepeat.Pause();
}

// A release over the button fires its event when one is assigned; otherwise, and also for a release away
// from it, the default action runs.
void TskSkinCustomListBox::ButtonUp(int I) {
  Buttons[I].Down = false;
  // A release away from the button clears its hover state. That makes the check below skip the
  // event and run the default action.
  if (I != ActiveButton) Buttons[I].MouseIn = false;
  Repaint();
  const TNotifyEvent Event = I == 0 ? OnUpButtonClick : I == 1 ? OnDownButtonClick : OnCheckButtonClick;
  if (Event && Buttons[I].MouseIn) {
    Event(this);
    return;
  }
  const int Index = ItemIndex();
  // With no selection (-1), up does nothing and down selects item 0. An empty list changes
  // nothing, because -1 < -1 fails.
  if (I == 0 && Index > 0) SetItemIndex(Index - 1);
  if (I == 1 && Index < Items()->Count() - 1) SetItemIndex(Index + 1);
  if (I == 2) ListBox->Click();
  if (FRepeat.Mode() != 0) FRepeat.Stop();
}

void TskSkinCustomListBox::Tick() {
  // FRepeat.Tick decides whether a step is due; the selection bounds are the same as in ButtonUp.
  if (!FRepeat.Tick()) return;
  const int Index = ItemIndex();
  if (FRepeat.Mode() == 1 && Index >= 1) SetItemIndex(Index - 1);
  if (FRepeat.Mode() == 2 && Index < Items()->Count() - 1) SetItemIndex(Index + 1);
}

void TskSkinCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SIZE:
    TskSkinCustomControl::Dispatch(Message);
    // The rectangles are recomputed before the bars, since UpDateScrollBar places the bars from
    // them.
    CalcRects();
    UpDateScrollBar();
    if (ScrollBar) ScrollBar->Repaint();
    return;
  case WM_TIMER:
    TskSkinCustomControl::Dispatch(Message);
    // Only the auto-repeat's timer id drives Tick; other timers just reach the base handler.
    if (Message.WParam == TskAutoRepeat::TimerId) Tick();
    return;
  case CM_TEXTCHANGED:
    TskSkinCustomControl::Dispatch(Message);
    // The caption text is painted only in caption mode, so only then does a text change need a
    // repaint.
    if (FCaptionMode) Repaint();
    return;
  case CM_MOUSEENTER:
    TskSkinCustomControl::Dispatch(Message);
    // The point (-1,-1) lies outside the client area, so a button left hot from before is normally
    // cleared.
    if (FCaptionMode && FShowCaptionButtons) TestActive(-1, -1);
    return;
  case CM_MOUSELEAVE: {
    TskSkinCustomControl::Dispatch(Message);
    bool Changed = false;
    // Changed sits on the right of ||, so the exchange runs for every button and is never skipped
    // by short-circuiting.
    for (auto& Button : Buttons) Changed = std::exchange(Button.MouseIn, false) || Changed;
    ActiveButton = -1;
    if (Changed) Repaint();
    return;
  }
  default: TskSkinCustomControl::Dispatch(Message);
  }
}
