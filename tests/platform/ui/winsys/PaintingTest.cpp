// Update regions, paint order, clipping of overlapping windows, window regions, device contexts,
// scrolling, and what reaches the presenter.
#include <thread>

#include "tests/platform/ui/UiFixture.h"

namespace {

using Painting = UiTest;

constexpr DWORD Popup = WS_POPUP | WS_VISIBLE;
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

// The update region says who asked for it: a change the window marks itself is no exposure, a repaint
// anything else asks for beyond the window's own marks is one; a paint or a validation settles both.
TEST_F(Painting, ARepaintOthersAskForIsAnExposureAndTheWindowsOwnChangeIsNot) {
  // Pumping first lets the creation paint settle, so the first check sees only the window's own
  // mark and not a pending paint from creation.
  const HWND W = CreateTop(Bounds(0, 0, 100, 100), Popup);
  ProcessPendingMessages();
  const TRect Own { 10, 10, 30, 30 };
  InvalidateOwn(W, &Own);
  EXPECT_FALSE(UpdateExposes(W));
  const TRect Inside { 15, 15, 20, 20 };
  // Inside (15..20) lies wholly within Own (10..30), so it asks for nothing beyond the window's
  // own marks.
  InvalidateRect(W, &Inside, false);
  EXPECT_FALSE(UpdateExposes(W)) << "asked inside the own area only";
  const TRect Beside { 50, 50, 60, 60 };
  // Beside (50..60) lies outside Own, so part of the update is now asked for by something other
  // than the window.
  InvalidateRect(W, &Beside, false);
  EXPECT_TRUE(UpdateExposes(W));
  // A null rectangle validates the whole client area, own marks included, so invalidating Own
  // again afterwards counts as a request from others.
  ValidateRect(W, nullptr);
  InvalidateRect(W, &Own, false);
  EXPECT_TRUE(UpdateExposes(W)) << "validated, the area is no longer the window's own";
  ProcessPendingMessages();
  EXPECT_FALSE(UpdateExposes(W)) << "painted";
  // A null rectangle marks the whole client area as the window's own, so Beside falls inside it
  // and adds no exposure.
  InvalidateOwn(W, nullptr);
  InvalidateRect(W, &Beside, false);
  EXPECT_FALSE(UpdateExposes(W)) << "the whole client area as its own";
  ProcessPendingMessages();
  InvalidateOwn(W, &Own);
  // Flags 0 leave the band behind unmarked. Own (10,10..30,30) moves down 20 to (10,30..30,50), so
  // invalidating the old Own area at y 10..30 reaches past the own marks.
  ScrollWindowEx(W, 0, 20, nullptr, nullptr, 0, nullptr, 0);
  EXPECT_FALSE(UpdateExposes(W)) << "scrolled, the own area moved with the pixels";
  InvalidateRect(W, &Own, false);
  EXPECT_TRUE(UpdateExposes(W)) << "where the own area was before the scroll";
}

// Lower spans 10..60 and Upper 40..90, so (50,50) is in both, (20,20) only in Lower, (80,80) only
// in Upper and (5,5) only in the parent. Each case lists the colours seen there after its repaint.
TEST_F(Painting, OverlappingChildrenClipAsTheirStylesSay) {
  enum class Repaint { Everything, LowerChildOnly, ParentOnly };
  const struct {
    Repaint What;
    bool ClipChildren;
    bool ClipSiblings;
    TColor Overlap, LowerOnly, UpperOnly, ParentOnly;
  } Cases[] = {
    { Repaint::Everything, false, false, clBlue, clLime, clBlue, clRed },
    { Repaint::Everything, true, true, clBlue, clLime, clBlue, clRed },
    { Repaint::LowerChildOnly, false, false, clLime, clLime, clBlue, clRed },  // paints over its upper sibling
    { Repaint::LowerChildOnly, false, true, clBlue, clLime, clBlue, clRed },
    { Repaint::ParentOnly, false, false, clRed, clRed, clRed, clRed },  // paints over its children
    { Repaint::ParentOnly, true, false, clBlue, clLime, clBlue, clRed },
  };
  for (const auto& C : Cases) {
    // WS_CLIPCHILDREN keeps the parent's own painting out of its children's areas, which only
    // matters once the parent repaints alone.
    const HWND P = CreateTop(Bounds(0, 0, 100, 100), Popup | (C.ClipChildren ? WS_CLIPCHILDREN : 0));
    const DWORD Sibling = C.ClipSiblings ? WS_CLIPSIBLINGS : 0;
    const HWND Lower = CreateChild(P, Bounds(10, 10, 50, 50), Child | Sibling);
    const HWND Upper = CreateChild(P, Bounds(40, 40, 50, 50), Child | Sibling);
    PaintWith(P, clRed);
    PaintWith(Lower, clLime);
    PaintWith(Upper, clBlue);
    // This first pump paints everything. With Repaint::Everything it is the only paint, and the
    // overlap ends blue whatever the clip styles.
    ProcessPendingMessages();
    // Without WS_CLIPSIBLINGS, repainting only Lower covers the overlap with lime (case 2). With
    // it, Lower is clipped by its upper sibling and the overlap stays blue (case 3).
    if (C.What == Repaint::LowerChildOnly)
      RedrawWindow(Lower, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_NOCHILDREN repaints the parent alone. Without WS_CLIPCHILDREN its red covers all four
    // sample points (case 4).
    if (C.What == Repaint::ParentOnly)
      RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    // &C - Cases is the row index, so a failure names its case.
    const std::string Case = "case " + std::to_string(&C - Cases);
    EXPECT_EQ(PixelAt(P, 50, 50), C.Overlap) << Case;
    EXPECT_EQ(PixelAt(P, 20, 20), C.LowerOnly) << Case;
    EXPECT_EQ(PixelAt(P, 5, 5), C.ParentOnly) << Case;
    EXPECT_EQ(PixelAt(P, 80, 80), C.UpperOnly) << Case;
    DestroyWindow(P);
  }
}

TEST_F(Painting, UpdateRegionsAccumulateAndEraseOnlyWhenAsked) {
  const HWND W = CreateTop(Bounds(0, 0, 100, 100));
  ProcessPendingMessages();
  // A and B are disjoint 10x10 squares 10 pixels apart, so their union is not one rectangle and
  // GetUpdateRgn reports COMPLEXREGION.
  const TRect A = Rect(0, 0, 10, 10), B = Rect(20, 0, 30, 10);
  InvalidateRect(W, &A, false);
  InvalidateRect(W, &B, false);
  const HRGN Update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(W, Update, false), COMPLEXREGION);
  const HRGN Both = CreateRectRgn(0, 0, 10, 10);
  const HRGN Second = CreateRectRgnIndirect(B);
  CombineRgn(Both, Both, Second, RGN_OR);
  EXPECT_TRUE(EqualRgn(Update, Both));
  // Validating A leaves only B pending, so the update box shrinks to exactly B.
  ValidateRect(W, &A);
  TRect Box;
  EXPECT_TRUE(GetUpdateRect(W, &Box, false));
  EXPECT_EQ(Box, B);
  // The default paint into a given DC leaves the pending update alone; the plain one validates it.
  const HDC Copy = CreateCompatibleDC(nullptr);
  // With a DC in wParam the default paint draws into that DC and leaves the window's update region
  // pending, as the next check shows.
  DefWindowProc(W, WM_PAINT, WPARAM(Copy), 0);
  DeleteDC(Copy);
  EXPECT_TRUE(GetUpdateRect(W, &Box, false));
  // With no DC the default paint begins and ends a real paint, which validates everything, so
  // nothing is pending afterwards.
  DefWindowProc(W, WM_PAINT, 0, 0);
  EXPECT_FALSE(GetUpdateRect(W, nullptr, false));
  for (HRGN R : { Update, Both, Second })
    DeleteObject(R);

  // Each case applies its invalidations in order with their erase flags, then expects whether one
  // WM_ERASEBKGND arrives and the rcPaint box. Case 1: A and B with one erase gives an erase and
  // the box 0,0..30,10. Case 2: an erase request for A survives a later non-erase invalidation of
  // A.
  const struct {
    std::vector<std::pair<TRect, bool>> Invalidations;
    bool Erased;
    TRect Painted;
  } Cases[] = {
    { { { A, false } }, false, A },
    { { { A, false }, { B, true } }, true, Rect(0, 0, 30, 10) },
    { { { A, true }, { A, false } }, true, A },
  };
  TRect PaintRect;
  // The handler records rcPaint between BeginPaint and EndPaint. Ending the paint validates the
  // update, so each case yields one WM_PAINT.
  Handlers[W] = [&](UINT Msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (Msg != WM_PAINT)
      return std::nullopt;
    PAINTSTRUCT Paint;
    BeginPaint(W, &Paint);
    PaintRect = Paint.rcPaint;
    EndPaint(W, &Paint);
    return 0;
  };
  for (const auto& C : Cases) {
    // Clearing the log makes Count see only this case's messages.
    Log.clear();
    for (const auto& [R, Erase] : C.Invalidations)
      InvalidateRect(W, &R, Erase);
    ProcessPendingMessages();
    EXPECT_EQ(Count(W, WM_ERASEBKGND), C.Erased ? 1 : 0);
    EXPECT_EQ(Count(W, WM_PAINT), 1);
    EXPECT_EQ(PaintRect, C.Painted);
  }
}

TEST_F(Painting, ParentsPaintBeforeTheirChildrenAndHiddenOrEmptyWindowsNever) {
  const HWND P = CreateTop(Bounds(0, 0, 100, 100));
  const HWND A = CreateChild(P, Bounds(0, 0, 50, 50));
  const HWND A1 = CreateChild(A, Bounds(0, 0, 10, 10));
  const HWND B = CreateChild(P, Bounds(50, 0, 50, 50));
  // Hidden lacks WS_VISIBLE and Empty has zero width; neither may appear in the paint order.
  const HWND Hidden = CreateChild(P, Bounds(0, 60, 10, 10), WS_CHILD);
  const HWND Empty = CreateChild(P, Bounds(0, 60, 0, 10));
  ProcessPendingMessages();
  // The paint order is depth-first: P, then A and its own child A1, then B.
  EXPECT_EQ(Messages({ WM_PAINT }), (std::vector<std::pair<HWND, UINT>> { { P, WM_PAINT }, { A, WM_PAINT }, { A1, WM_PAINT }, { B, WM_PAINT } }));

  Log.clear();
  InvalidateRect(Hidden, nullptr, true);
  InvalidateRect(Empty, nullptr, true);
  // With redraw off, B's invalidation stays pending without producing WM_PAINT or WM_ERASEBKGND.
  SendMessage(B, WM_SETREDRAW, 0, 0);
  InvalidateRect(B, nullptr, true);
  ProcessPendingMessages();
  EXPECT_TRUE(Messages({ WM_PAINT, WM_ERASEBKGND }).empty());
  SendMessage(B, WM_SETREDRAW, 1, 0);
  ProcessPendingMessages();
  EXPECT_EQ(Count(B, WM_PAINT), 1) << "what was invalidated meanwhile paints once redraw is back on";
}

TEST_F(Painting, AWindowItsParentClipsAwayWaitsWithItsPaintUntilPartOfItShows) {
  const HWND P = CreateTop(Bounds(0, 0, 100, 100));
  // Outside starts at x 120 in a 100-wide parent, so it and its child Inner are clipped away
  // completely.
  const HWND Outside = CreateChild(P, Bounds(120, 0, 20, 20));
  const HWND Inner = CreateChild(Outside, Bounds(0, 0, 10, 10));
  ProcessPendingMessages();
  InvalidateRect(Outside, nullptr, true);
  ProcessPendingMessages();
  EXPECT_EQ(Count(Outside, WM_PAINT) + Count(Inner, WM_PAINT), 0);
  EXPECT_TRUE(GetUpdateRect(Outside, nullptr, false)) << "the update waits";
  // At x 90, ten pixels of Outside fall inside the parent, so the waiting update is painted once
  // for Outside and once for Inner.
  MoveWindow(Outside, 90, 0, 20, 20, true);
  ProcessPendingMessages();
  EXPECT_EQ(Count(Outside, WM_PAINT), 1);
  EXPECT_EQ(Count(Inner, WM_PAINT), 1);
}

TEST_F(Painting, PaintHandlerThatPaintsNothingIsNotCalledAgain) {
  const HWND W = CreateTop(Bounds(0, 0, 10, 10));
  // Returning 0 without BeginPaint leaves the update unvalidated. The check is that the pump still
  // delivers WM_PAINT only once instead of repeating it.
  Handlers[W] = [](UINT Msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    return Msg == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
  };
  ProcessPendingMessages();
  EXPECT_EQ(Count(W, WM_PAINT), 1);
}

TEST_F(Painting, WindowRegionsClipPainting) {
  const HWND P = CreateTop(Bounds(0, 0, 60, 60));
  // The parent's region is 50 wide in a 60-wide window, so column 55 is cut off. The false
  // argument skips the redraw.
  SetWindowRgn(P, CreateRectRgn(0, 0, 50, 60), false);
  const HWND C = CreateChild(P, Bounds(10, 10, 40, 40));
  // The ellipse is inscribed in the child's 40x40 box at parent 10,10, so the child's corners lie
  // outside its region.
  EXPECT_EQ(SetWindowRgn(C, CreateEllipticRgn(0, 0, 40, 40), true), 1);
  PaintWith(P, clRed);
  PaintWith(C, clBlue);
  ProcessPendingMessages();
  // (11,11) is child point (1,1), outside the ellipse, so the parent's red shows there.
  EXPECT_EQ(PixelAt(P, 11, 11), clRed) << "the corner of the child is outside its ellipse";
  EXPECT_EQ(PixelAt(P, 30, 30), clBlue);
  EXPECT_EQ(PixelAt(P, 55, 5), clBlack) << "outside the top-level window's region nothing is drawn";
  const HRGN Copy = CreateRectRgn(0, 0, 0, 0);
  // Window-region coordinates are relative to the child: (20,20) is the ellipse's centre, (1,1)
  // its cut-off corner.
  EXPECT_EQ(GetWindowRgn(C, Copy), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(Copy, 20, 20));
  EXPECT_FALSE(PtInRegion(Copy, 1, 1));
  // A null region removes the shape, so GetWindowRgn fails and the next paint fills the whole
  // square blue, corners included.
  SetWindowRgn(C, nullptr, true);
  EXPECT_EQ(GetWindowRgn(C, Copy), RGN_ERROR);
  ProcessPendingMessages();
  EXPECT_EQ(PixelAt(P, 11, 11), clBlue);
  DeleteObject(Copy);
}

TEST_F(Painting, MovingAChildRepaintsWhatItUncovered) {
  // WS_CLIPCHILDREN keeps the parent's red off the child, so the colours show exactly where the
  // child is.
  const HWND P = CreateTop(Bounds(0, 0, 100, 100), Popup | WS_CLIPCHILDREN);
  const HWND C = CreateChild(P, Bounds(10, 10, 10, 10));
  PaintWith(P, clRed);
  PaintWith(C, clBlue);
  ProcessPendingMessages();
  EXPECT_EQ(PixelAt(P, 15, 15), clBlue);
  // Moving from 10..20 to 50..60 repaints the uncovered square red and the new square blue.
  MoveWindow(C, 50, 50, 10, 10, true);
  ProcessPendingMessages();
  EXPECT_EQ(PixelAt(P, 15, 15), clRed);
  EXPECT_EQ(PixelAt(P, 55, 55), clBlue);
  // Hiding uncovers the child's area like a move does, and the parent paints it red again.
  ShowWindow(C, SW_HIDE);
  ProcessPendingMessages();
  EXPECT_EQ(PixelAt(P, 55, 55), clRed);
}

TEST_F(Painting, WindowAndClientDCsCoverTheirAreas) {
  const HWND P = CreateTop(Bounds(0, 0, 60, 60));
  const HWND C = CreateChild(P, Bounds(10, 10, 30, 30));
  // The WM_NCCALCSIZE handler insets the proposed client rectangle by 5 on each side. That leaves
  // a 20x20 client area at child 5..25 inside a 5-pixel frame.
  Handlers[C] = [](UINT Msg, WPARAM, LPARAM LParam) -> std::optional<LRESULT> {
    if (Msg != WM_NCCALCSIZE)
      return std::nullopt;
    TRect& R = reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0];
    R = { R.Left + 5, R.Top + 5, R.Right - 5, R.Bottom - 5 };
    return 0;
  };
  // SWP_FRAMECHANGED makes the window recompute its non-client area, so the handler's inset takes
  // effect before the DCs are taken.
  SetWindowPos(C, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  PaintWith(P, clWhite);
  ProcessPendingMessages();
  const HBRUSH Red = CreateSolidBrush(clRed), Blue = CreateSolidBrush(clBlue);
  // The window DC covers the whole 30x30 window, and fills reaching past it are clipped.
  HDC DC = GetWindowDC(C);
  FillRect(DC, Rect(-100, -100, 100, 100), Red);
  ReleaseDC(C, DC);
  // The client DC is clipped to the client area, and its 0,0 is parent 15,15.
  DC = GetDC(C);
  FillRect(DC, Rect(-100, -100, 100, 100), Blue);
  SetPixel(DC, 0, 0, clLime);
  ReleaseDC(C, DC);
  // The row at y 20 spans parent x 5..45. White 5..9, the frame red at 10..14, the client blue at
  // 15..34, the frame red at 35..39, white 40..44.
  EXPECT_EQ(Row(P, 20, 5, 45, { { clWhite, '.' }, { clRed, 'r' }, { clBlue, 'b' }, { clLime, 'g' } }),
            ".....rrrrrbbbbbbbbbbbbbbbbbbbbrrrrr.....");
  EXPECT_EQ(PixelAt(P, 15, 15), clLime) << "the client DC's origin is the client area's corner";
  // DC was already released above, so a second release returns 0.
  EXPECT_EQ(ReleaseDC(C, DC), 0) << "a DC is given back once";
  DeleteObject(Red);
  DeleteObject(Blue);
}

TEST_F(Painting, AChildReachingPastItsParentsClientAreaLeavesTheParentsFrameToTheWindowDC) {
  const HWND P = CreateTop(Bounds(0, 0, 60, 60));
  const HWND C = CreateChild(P, Bounds(10, 10, 30, 30), Child | WS_CLIPCHILDREN);
  Handlers[C] = [](UINT Msg, WPARAM, LPARAM LParam) -> std::optional<LRESULT> {
    if (Msg != WM_NCCALCSIZE)
      return std::nullopt;
    TRect& R = reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0];
    R = { R.Left + 5, R.Top + 5, R.Right - 5, R.Bottom - 5 };
    return 0;
  };
  SetWindowPos(C, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // G starts at client x 10 and runs past C's client edge and past C itself.
  const HWND G = CreateChild(C, Bounds(10, 0, 40, 20));  // client x 10 .. 50 of a 20-pixel client
  PaintWith(P, clWhite);
  PaintWith(G, clBlue);
  ProcessPendingMessages();
  const HBRUSH Red = CreateSolidBrush(clRed);
  HDC DC = GetWindowDC(C);
  // C's WS_CLIPCHILDREN keeps the red off G. The row reads red at 10..24 (frame plus client x
  // 0..10), G's blue only at 25..34, and the frame red at 35..39, because G shows only inside C's
  // client area.
  FillRect(DC, Rect(0, 0, 30, 30), Red);
  ReleaseDC(C, DC);
  EXPECT_EQ(Row(P, 20, 5, 45, { { clWhite, '.' }, { clRed, 'r' }, { clBlue, 'b' } }),
            ".....rrrrrrrrrrrrrrrbbbbbbbbbbrrrrr.....")
      << "the child covers its parent's client part only";
  DeleteObject(Red);
}

// A child shows only inside its parent's client area, so a child larger than that area keeps nothing of
// the parent's frame from the parent's own drawing.
TEST_F(Painting, AChildOverflowingItsParentsClientAreaLeavesTheFrameToTheParent) {
  const HWND P = CreateTop(Bounds(0, 0, 60, 60));
  const HWND C = CreateChild(P, Bounds(10, 10, 30, 30), Child | WS_CLIPCHILDREN);
  Handlers[C] = [](UINT Msg, WPARAM, LPARAM LParam) -> std::optional<LRESULT> {
    if (Msg != WM_NCCALCSIZE)
      return std::nullopt;
    TRect& R = reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0];
    R = { R.Left + 5, R.Top + 5, R.Right - 5, R.Bottom - 5 };
    return 0;
  };
  SetWindowPos(C, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // Inner covers all of C's 20x20 client area and more. It shows only at parent x 15..34, and the
  // frame at 10..14 and 35..39 stays red from the window DC.
  const HWND Inner = CreateChild(C, Bounds(0, 0, 100, 100));
  PaintWith(P, clWhite);
  PaintWith(Inner, clBlue);
  ProcessPendingMessages();
  const HBRUSH Red = CreateSolidBrush(clRed);
  const HDC DC = GetWindowDC(C);
  FillRect(DC, Rect(0, 0, 30, 30), Red);
  ReleaseDC(C, DC);
  EXPECT_EQ(Row(P, 20, 5, 45, { { clWhite, '.' }, { clRed, 'r' }, { clBlue, 'b' } }),
            ".....rrrrrbbbbbbbbbbbbbbbbbbbbrrrrr.....");
  DeleteObject(Red);
}

TEST_F(Painting, ScrollingMovesPixelsAndInvalidatesTheBandLeftBehind) {
  // Each case gives the scroll offset, an area invalidated beforehand, the exposed band and the
  // update box after the scroll.
  const struct {
    int DX, DY;
    std::optional<TRect> Pending;
    TRect Exposed;
    TRect UpdateBox;
  } Cases[] = {
    { 3, 0, std::nullopt, Rect(0, 0, 3, 4), Rect(0, 0, 3, 4) },
    { -2, 0, Rect(5, 0, 6, 4), Rect(8, 0, 10, 4), Rect(3, 0, 10, 4) },  // the pending area moves along
    { 0, 1, std::nullopt, Rect(0, 0, 10, 1), Rect(0, 0, 10, 1) },
  };
  for (const auto& C : Cases) {
    const HWND W = CreateTop(Bounds(0, 0, 10, 4));
    ProcessPendingMessages();
    HDC DC = GetDC(W);
    // Each pixel's colour encodes its own X and Y, so a moved pixel can be traced back to its
    // source.
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 10; ++X)
        SetPixel(DC, X, Y, RGB(uint8_t(X * 20), uint8_t(Y * 40), 7));
    ReleaseDC(W, DC);
    if (C.Pending)
      InvalidateRect(W, &*C.Pending, false);
    const HRGN Exposed = CreateRectRgn(0, 0, 0, 0);
    TRect ExposedBox;
    // SW_INVALIDATE adds the exposed band to the update region. With dx -2, pending 5..6 moves to
    // 3..4 and the band is 8..10, so the update box is 3..10.
    EXPECT_EQ(ScrollWindowEx(W, C.DX, C.DY, nullptr, nullptr, Exposed, &ExposedBox, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(ExposedBox, C.Exposed);
    TRect Box;
    GetRgnBox(Exposed, &Box);
    EXPECT_EQ(Box, C.Exposed);
    GetUpdateRect(W, &Box, false);
    EXPECT_EQ(Box, C.UpdateBox);
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 10; ++X) {
        // SX, SY is the source of the pixel now at X, Y. Points whose source lies outside the
        // window are the exposed band and are not checked.
        const int SX = X - C.DX, SY = Y - C.DY;
        if (SX >= 0 && SX < 10 && SY >= 0 && SY < 4) {
          EXPECT_EQ(PixelAt(W, X, Y), RGB(uint8_t(SX * 20), uint8_t(SY * 40), 7)) << X << "," << Y;
        }
      }
    DeleteObject(Exposed);
    DestroyWindow(W);
  }
}

TEST_F(Painting, ScrollWindowMovesTheChildren) {
  const HWND P = CreateTop(Bounds(0, 0, 100, 100));
  const HWND C = CreateChild(P, Bounds(10, 10, 10, 10));
  // With no scroll rectangle, children move with the pixels: Bounds(10,10) plus (5,-5) gives
  // (15,5).
  ScrollWindow(P, 5, -5, nullptr, nullptr);
  TRect R;
  GetWindowRect(C, &R);
  EXPECT_EQ(R, Bounds(15, 5, 10, 10));
  const TRect Part = Rect(50, 50, 60, 60);
  // With a scroll rectangle only that part scrolls, so the child stays put.
  ScrollWindow(P, 5, 0, &Part, nullptr);
  GetWindowRect(C, &R);
  EXPECT_EQ(R, Bounds(15, 5, 10, 10)) << "children stay when only a part scrolls";
}

TEST_F(Painting, AnotherThreadsInvalidateIsPaintedByTheUiThread) {
  const HWND W = CreateTop(Bounds(0, 0, 10, 10));
  ProcessPendingMessages();
  Log.clear();
  // The invalidation comes from another thread, and the UI thread's loop must paint it.
  std::thread Worker([W] { InvalidateRect(W, nullptr, false); });
  RunModalLoop([&] { return Count(W, WM_PAINT) == 1; });
  Worker.join();
  EXPECT_EQ(Count(W, WM_PAINT), 1);
}

TEST_F(Painting, PresenterGetsTheChangedPixelsAfterPainting) {
  const HWND W = CreateTop(Bounds(0, 0, 50, 50));
  // Hidden lacks WS_VISIBLE, so its invalidation below must not produce a present.
  const HWND Hidden = CreateTop(Bounds(0, 0, 50, 50), WS_POPUP);
  ProcessPendingMessages();
  // The first pump presents W with its whole 50x50 area as the dirty part.
  ASSERT_FALSE(Presenter.Presented.empty());
  EXPECT_EQ(Presenter.Presented.back().Wnd, W);
  EXPECT_EQ(Presenter.Presented.back().Dirty.Bounds(), Rect(0, 0, 50, 50));
  Presenter.Presented.clear();
  const TRect Small = Rect(5, 5, 10, 10);
  InvalidateRect(W, &Small, true);
  InvalidateRect(Hidden, nullptr, true);
  ProcessPendingMessages();
  ASSERT_EQ(Presenter.Presented.size(), 1u);
  EXPECT_EQ(Presenter.Presented[0].Dirty.Bounds(), Small);
  Presenter.Presented.clear();
  UpdateWindow(W);
  // UpdateWindow with nothing pending paints nothing and so presents nothing.
  EXPECT_TRUE(Presenter.Presented.empty()) << "nothing was pending";
  // RDW_UPDATENOW paints synchronously, and that paint is presented without another pump.
  RedrawWindow(W, &Small, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Presenter.Presented.size(), 1u) << "a synchronous paint is shown at once";
}

}  // namespace
