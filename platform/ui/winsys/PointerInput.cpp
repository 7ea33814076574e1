/*
 * Turns pointer events into window messages. Route records button state, sends wheel input to the
 * focus or active window, and sends the rest to the capture window if there is one. Otherwise it
 * hit-tests with WM_NCHITTEST, skipping HTTRANSPARENT windows, activates on a press through
 * WM_MOUSEACTIVATE, and sends WM_SETCURSOR and WM_PARENTNOTIFY. It returns the mouse message for
 * the caller, or nothing when the event is swallowed. Hover, leave tracking, the last press and
 * the capture are instance state that Forget clears for a vanishing window. Any send may destroy
 * windows, so handles are looked up again afterwards.
 */
#include "platform/ui/winsys/PointerInput.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/winsys/FocusManager.h"
#include "platform/ui/winsys/HitTester.h"
#include "platform/ui/winsys/KeyStateTable.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"

namespace {

// Indexed by PointerEvent::Button 0..2; Route drops any other button.
constexpr UINT ButtonDown[] = { WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN };
constexpr UINT ButtonUp[] = { WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP };
constexpr UINT ButtonKey[] = { VK_LBUTTON, VK_RBUTTON, VK_MBUTTON };
/// A client mouse message minus this is its non-client twin (WM_MOUSEMOVE -> WM_NCMOUSEMOVE, ...).
constexpr UINT NonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
/// The hit tests one event may make while windows keep answering HTTRANSPARENT.
constexpr int MaxHitTests = 64;

Window* Find(HWND Wnd) { return Wnd ? WindowSystem::Get().Find(Wnd) : nullptr; }

// Client origin at (200,100) turns screen (210,130) into (10,30).
TPoint ClientPoint(const Window& W, TPoint Screen) {
  const TPoint O = WindowSystem::ClientScreenOrigin(W);
  return { Screen.X - O.X, Screen.Y - O.Y };
}

}  // namespace

std::optional<TMsg> PointerInput::Route(const PointerEvent& Event) {
  UINT Client = WM_MOUSEMOVE;
  const bool Press = Event.What == PointerEvent::Kind::Press;
  if (Press || Event.What == PointerEvent::Kind::Release) {
    if (Event.Button < 0 || Event.Button > 2)
      return std::nullopt;
    // The key table changes before routing, so this message's key flags already include the
    // change.
    FKeys.Commit(ButtonKey[Event.Button], Press);
    Client = (Press ? ButtonDown : ButtonUp)[Event.Button];
  }
  if (Event.What == PointerEvent::Kind::Wheel)
    return RouteWheel(Event);
  // A capture handle whose window is gone falls through to the normal hit test.
  if (Find(FCapture))
    return RouteCaptured(Event, Client);

  int Hit = HTNOWHERE;
  Window* W = Target(Event.Screen, Hit);
  if (!W) {
    UpdateTracking(0, false);
    FHover = {};
    // A press that finds no target over a disabled top-level window hands that window to
    // BringForward.
    if (Press)
      if (const Window* Top = HitTester::TopLevelAt(Event.Screen); Top && !WindowSystem::IsEnabled(*Top))
        FFocus.BringForward(Top->Handle, WA_CLICKACTIVE);
    return std::nullopt;
  }
  const HWND Wnd = W->Handle;
  bool Eaten = false;
  // Activation is asked only when the press lands in a top-level window other than the active one.
  if (Press && WindowSystem::TopLevelOf(*W).Handle != FFocus.Active())
    Eaten = MouseActivate(*W, Hit, Client);
  if (!Find(Wnd))
    return std::nullopt;
  SendMessage(Wnd, WM_SETCURSOR, Wnd, MAKELPARAM(Word(Hit), Word(Client)));
  // An answer ending in "eat" drops the press once the cursor has been set.
  if (Eaten || !Find(Wnd))
    return std::nullopt;
  if (Press)
    NotifyParents(*Find(Wnd), Client, Event.Screen);
  W = Find(Wnd);
  if (!W)
    return std::nullopt;

  const bool NonClient = Hit != HTCLIENT;
  UpdateTracking(Wnd, NonClient);
  FHover = { Wnd, NonClient };
  // Non-client messages carry the hit code and screen coordinates; client messages carry key flags
  // and client coordinates.
  UINT Message = NonClient ? Client - NonClientOffset : Client;
  if (Press)
    Message = PressMessage(*W, Event, NonClient, Message);
  if (NonClient)
    return Make(Wnd, Message, WPARAM(intptr_t(Hit)), PointToLParam(Event.Screen), Event);
  return Make(Wnd, Message, KeyFlags(), PointToLParam(ClientPoint(*W, Event.Screen)), Event);
}

std::optional<TMsg> PointerInput::RouteCaptured(const PointerEvent& Event, UINT Client) {
  Window& C = *Find(FCapture);
  // Under capture the message is always a client message in client coordinates, even outside the
  // window. Over and NonClient only steer hover and leave tracking.
  const bool Over = HitTester::Contains(C, Event.Screen);
  const bool NonClient = !HitTester::InClient(C, Event.Screen);
  UpdateTracking(Over ? FCapture : 0, NonClient);
  FHover = Over ? Tracking { FCapture, NonClient } : Tracking {};
  const UINT Message = Event.What == PointerEvent::Kind::Press ? PressMessage(C, Event, false, Client) : Client;
  return Make(FCapture, Message, KeyFlags(), PointToLParam(ClientPoint(C, Event.Screen)), Event);
}

std::optional<TMsg> PointerInput::RouteWheel(const PointerEvent& Event) {
  const HWND Wnd = FFocus.Focus() ? FFocus.Focus() : FFocus.Active();
  const Window* W = Find(Wnd);
  if (!W || !WindowSystem::IsEnabled(*W))
    return std::nullopt;
  // The delta is packed into a signed 16-bit word, so 40000 becomes 32767.
  const int Delta = std::clamp(Event.Delta, -32768, 32767);
  return Make(Wnd, WM_MOUSEWHEEL, MAKEWPARAM(Word(KeyFlags()), Word(int16_t(Delta))), PointToLParam(Event.Screen),
              Event);
}

void PointerInput::Left() {
  UpdateTracking(0, false);
  FHover = {};
}

Window* PointerInput::Target(TPoint P, int& Hit) {
  Window* Top = HitTester::TopLevelAt(P);
  Window* W = Top ? HitTester::DeepestIn(*Top, P) : nullptr;
  // Each HTTRANSPARENT answer passes the point to the window beneath. HTERROR or 64 transparent
  // answers find nothing. Hit is written even when no window is returned.
  for (int Tries = 0; W && Tries < MaxHitTests; ++Tries) {
    // A window in a disabled one (a form under a modal dialog), or disabled itself, swallows the input
    // over it: nothing beneath takes it either.
    if (!WindowSystem::IsEnabled(*W))
      return nullptr;
    const HWND Wnd = W->Handle;
    Hit = int(SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(P)));
    W = Find(Wnd);
    if (!W)
      return nullptr;
    if (Hit != HTTRANSPARENT)
      return Hit == HTERROR ? nullptr : W;
    W = HitTester::Beneath(*W, P);
  }
  return nullptr;
}

bool PointerInput::MouseActivate(Window& W, int Hit, UINT Client) {
  const HWND Wnd = W.Handle, Top = WindowSystem::TopLevelOf(W).Handle;
  const LRESULT Answer = SendMessage(Wnd, WM_MOUSEACTIVATE, Top, MAKELPARAM(Word(Hit), Word(Client)));
  // Any answer other than the two no-activate ones activates the top-level window.
  if (Answer != MA_NOACTIVATE && Answer != MA_NOACTIVATEANDEAT)
    FFocus.Activate(Top, WA_CLICKACTIVE);
  return Answer == MA_ACTIVATEANDEAT || Answer == MA_NOACTIVATEANDEAT;
}

void PointerInput::NotifyParents(Window& W, UINT Client, TPoint Screen) {
  if (!W.IsChild() || (W.ExStyle & WS_EX_NOPARENTNOTIFY))
    return;
  // The chain stops after the first parent that is not a child or refuses notifications; that
  // parent is still notified. Each parent gets the point in its own client coordinates.
  std::vector<HWND> Parents;
  for (const Window* P = W.Parent; P && !P->IsDesktop(); P = P->Parent) {
    Parents.push_back(P->Handle);
    if (!P->IsChild() || (P->ExStyle & WS_EX_NOPARENTNOTIFY))
      break;
  }
  for (HWND Parent : Parents)
    if (const Window* P = Find(Parent))
      SendMessage(Parent, WM_PARENTNOTIFY, MAKEWPARAM(Word(Client), 0), PointToLParam(ClientPoint(*P, Screen)));
}

UINT PointerInput::PressMessage(const Window& W, const PointerEvent& Event, bool NonClient, UINT Message) {
  const bool Allowed = NonClient || (W.Class && (W.Class->Def.style & CS_DBLCLKS));
  const Press& Last = FLastPress;
  // A double click needs the same window, button and area within the double-click time, and a
  // distance of at most half the double-click rectangle each way. With a width of 4, that is 2
  // pixels. Client presses also need CS_DBLCLKS. DWORD subtraction keeps the time test right
  // across clock wrap-around.
  const bool Repeat = Allowed && Last.Wnd == W.Handle && Last.Button == Event.Button &&
                      Last.NonClient == NonClient && DWORD(Event.Time - Last.Time) <= GetDoubleClickTime() &&
                      std::abs(Event.Screen.X - Last.Screen.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(Event.Screen.Y - Last.Screen.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (Repeat) {
    // A third press starts over, so a triple click is a double click and a single one.
    FLastPress = {};
    // The same offset also maps right, middle and non-client presses to their double-click
    // messages.
    return Message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
  }
  FLastPress = { W.Handle, Event.Button, NonClient, Event.Time, Event.Screen };
  return Message;
}

void PointerInput::UpdateTracking(HWND Wnd, bool NonClient) {
  // Tracking is one-shot: the leave is posted once the pointer moves to another window or area,
  // and tracking then stops. With nothing tracked, nothing happens.
  if (!FTracking.Wnd || (FTracking.Wnd == Wnd && FTracking.NonClient == NonClient))
    return;
  const Tracking Ended = FTracking;
  FTracking = {};
  if (Find(Ended.Wnd))
    PostMessage(Ended.Wnd, Ended.NonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

bool PointerInput::TrackMouseEvent(TRACKMOUSEEVENT& Track) {
  if (Track.cbSize < sizeof(TRACKMOUSEEVENT))
    return false;
  if (Track.dwFlags & TME_QUERY) {
    Track.dwFlags = FTracking.Wnd ? TME_LEAVE | (FTracking.NonClient ? TME_NONCLIENT : 0) : 0;
    Track.hwndTrack = FTracking.Wnd;
    // Hover time is always reported as 0.
    Track.dwHoverTime = 0;
    return true;
  }
  if (!Find(Track.hwndTrack))
    return false;
  const bool NonClient = Track.dwFlags & TME_NONCLIENT;
  if (Track.dwFlags & TME_CANCEL) {
    if (FTracking.Wnd == Track.hwndTrack && FTracking.NonClient == NonClient)
      FTracking = {};
    return true;
  }
  if (!(Track.dwFlags & TME_LEAVE))
    return false;
  // When the pointer is already away from that window and area, the leave is posted at once
  // instead of tracking it.
  if (FHover.Wnd != Track.hwndTrack || FHover.NonClient != NonClient) {
    PostMessage(Track.hwndTrack, NonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return true;
  }
  FTracking = { Track.hwndTrack, NonClient };
  return true;
}

HWND PointerInput::SetCapture(HWND Wnd) {
  if (!Find(Wnd))
    return 0;
  const HWND Old = FCapture;
  // Asking again for the current capture window returns it without WM_CAPTURECHANGED. An unknown
  // window answers 0.
  if (Old == Wnd)
    return Old;
  FCapture = Wnd;
  if (IPresenter* Presenter = WindowSystem::Get().Presenter())
    Presenter->SetPointerCapture(true);
  // The previous capture window learns of the loss, with the new window in lParam.
  if (Find(Old))
    SendMessage(Old, WM_CAPTURECHANGED, 0, LPARAM(Wnd));
  return Old;
}

bool PointerInput::ReleaseCapture() {
  const HWND Old = FCapture;
  if (!Old)
    return true;
  FCapture = 0;
  if (IPresenter* Presenter = WindowSystem::Get().Presenter())
    Presenter->SetPointerCapture(false);
  if (Find(Old))
    SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

void PointerInput::Forget(HWND Wnd) {
  // Every stored handle for which FocusManager::Within holds with Wnd is dropped; capture is
  // released properly so the presenter and old window are told.
  if (FocusManager::Within(FCapture, Wnd))
    ReleaseCapture();
  if (FocusManager::Within(FTracking.Wnd, Wnd))
    FTracking = {};
  if (FocusManager::Within(FHover.Wnd, Wnd))
    FHover = {};
  if (FocusManager::Within(FLastPress.Wnd, Wnd))
    FLastPress = {};
}

WPARAM PointerInput::KeyFlags() const {
  // Held mouse buttons, Shift and Control become MK_ flags, as the wParam of client mouse
  // messages.
  WPARAM Flags = 0;
  if (FKeys.Down(VK_LBUTTON))
    Flags |= MK_LBUTTON;
  if (FKeys.Down(VK_RBUTTON))
    Flags |= MK_RBUTTON;
  if (FKeys.Down(VK_MBUTTON))
    Flags |= MK_MBUTTON;
  if (FKeys.Down(VK_SHIFT))
    Flags |= MK_SHIFT;
  if (FKeys.Down(VK_CONTROL))
    Flags |= MK_CONTROL;
  return Flags;
}

TMsg PointerInput::Make(HWND Wnd, UINT Message, WPARAM WParam, LPARAM LParam, const PointerEvent& Event) const {
  return { Wnd, Message, WParam, LParam, Event.Time, Event.Screen };
}
