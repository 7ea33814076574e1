/*
 * Carries native input from the presenter into the window system. Pointer and key reports first
 * update this layer's own state, the pointer position and the key table. PointerInput or
 * KeyboardInput then route each one into a message queued with PostInput. Window notices fan out
 * to the pointer, focus and frame handlers. All of this state lives in one State object, so Reset
 * replaces it whole, and Get's single instance is the one Install hands to the window system.
 */
#include "platform/ui/winsys/InputLayer.h"

#include "platform/base/Clock.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/Capabilities.h"
#include "platform/ui/winsys/CursorImage.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"

namespace {

// Left is 0, Right 1 and every other button 2. The index both picks the virtual key in ButtonKeys
// and numbers the button in the pointer event, so the two must stay in this order.
int ButtonIndex(PointerButton Button) {
  switch (Button) {
  case PointerButton::Left:
    return 0;
  case PointerButton::Right:
    return 1;
  default:
    return 2;
  }
}

constexpr UINT ButtonKeys[] = { VK_LBUTTON, VK_RBUTTON, VK_MBUTTON };

}  // namespace

InputLayer::InputLayer() : FState(std::make_unique<State>()) {}

InputLayer& InputLayer::Get() {
  static InputLayer Layer;
  return Layer;
}

void InputLayer::Install() {
  WindowSystem::Get().SetInputLayer(this);
  // MONITOR_DEFAULTTONEAREST makes a window that lies on no monitor count as being on the closest
  // one.
  PlatformCapabilities().NearestMonitor = [](HWND Wnd) {
    return int(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST)) - 1;
  };
}

void InputLayer::Reset() { FState = std::make_unique<State>(); }

HCURSOR InputLayer::SetCursor(HCURSOR Cursor) {
  const HCURSOR Old = FState->Cursor;
  // Setting the cursor already shown returns at once, without asking the presenter again.
  if (Cursor == Old)
    return Old;
  FState->Cursor = Cursor;
  if (IPresenter* Presenter = WindowSystem::Get().Presenter()) {
    const CursorImage* Image = CursorImage::FromHandle(Cursor);
    // A handle with no CursorImage passes a null image, which the presenter shows as the arrow.
    Presenter->SetPointerImage(Image ? &Image->Pixels() : nullptr, Image ? Image->HotSpot() : TPoint {});
  }
  return Old;
}

TPoint InputLayer::PointerPosition() const {
  IPresenter* Presenter = WindowSystem::Get().Presenter();
  // While the pointer is inside, the stored position answers even when a presenter exists. After
  // PointerLeft the presenter's position is asked, and without a presenter the last stored
  // position stays.
  return !FState->PointerInside && Presenter ? Presenter->PointerPosition() : FState->PointerPos;
}

void InputLayer::MovePointer(TPoint P) {
  // The native pointer goes there too, so that it does not bring the position back with its next report.
  if (IPresenter* Presenter = WindowSystem::Get().Presenter()) Presenter->MovePointer(P);
  // PointerMoved also marks the pointer inside again, so PointerPosition answers P until the next
  // PointerLeft.
  PointerMoved(P);
}

// ---- Default procedure and translation ----

bool InputLayer::DefaultProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
  // Keyboard goes first and claims every key and character message it handles, so those never
  // reach the frame handling.
  return Keyboard().DefaultProc(Wnd, Msg, WParam, LParam, Result) ||
         Frames().DefaultProc(Wnd, Msg, WParam, LParam, Result);
}

bool InputLayer::Translate(const TMsg& Msg) { return Keyboard().Translate(Msg); }

// ---- Notices ----

void InputLayer::ActivateRequested(HWND Wnd) { Focus().Activate(Wnd, WA_ACTIVE); }

void InputLayer::WindowHidden(HWND Wnd) {
  Pointer().Forget(Wnd);
  Focus().WindowHidden(Wnd);
}

void InputLayer::WindowDisabled(HWND Wnd) { Focus().WindowDisabled(Wnd); }

void InputLayer::WindowDestroying(HWND Wnd) {
  // A destroyed window is dropped by all three handlers. A hidden one keeps its frame state, and a
  // disabled one only moves focus and activation.
  Pointer().Forget(Wnd);
  Focus().WindowDestroying(Wnd);
  Frames().Forget(Wnd);
}

// ---- Native input ----

void InputLayer::Submit(const PointerEvent& Event) {
  // A route that yields no message drops the event. A routed one is queued rather than sent, so
  // hooks and translation see it in queue order.
  if (const auto Msg = Pointer().Route(Event))
    WindowSystem::Get().PostInput(*Msg);
}

void InputLayer::Submit(const KeyEvent& Event) {
  if (const auto Msg = Keyboard().Route(Event))
    WindowSystem::Get().PostInput(*Msg);
}

void InputLayer::PointerMoved(TPoint Screen) {
  FState->PointerPos = Screen;
  FState->PointerInside = true;
  Submit(PointerEvent { PointerEvent::Kind::Move, 0, 0, Screen, GetTickCount() });
}

void InputLayer::PointerButtonChanged(PointerButton Button, bool Down, TPoint Screen) {
  const int Index = ButtonIndex(Button);
  FState->PointerPos = Screen;
  FState->PointerInside = true;
  // The button's virtual key is in the key table before the event is routed; for example, Right
  // gives index 1 and VK_RBUTTON.
  Keys().Change(ButtonKeys[Index], Down);
  Submit(PointerEvent { Down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, Index, 0, Screen,
                        GetTickCount() });
}

void InputLayer::PointerWheel(int Delta, TPoint Screen) {
  // The wheel leaves the stored position and the inside flag as they were.
  Submit(PointerEvent { PointerEvent::Kind::Wheel, 0, Delta, Screen, GetTickCount() });
}

void InputLayer::PointerLeft() {
  // From here on, PointerPosition asks the presenter.
  FState->PointerInside = false;
  Pointer().Left();
}

void InputLayer::KeyChanged(UINT Key, bool Down, bool Repeat) {
  // During composition the key is dropped before the key table changes, so the input method's keys
  // leave no held state behind.
  if (Keyboard().Composing())
    return;
  Keys().Change(Key, Down);
  KeyEvent Event;
  Event.Key = Key;
  Event.Down = Down;
  Event.Repeat = Repeat;
  Event.Time = GetTickCount();
  // Key events carry the last pointer position that native input gave.
  Event.Screen = FState->PointerPos;
  Submit(Event);
}

void InputLayer::TextCommitted(const String& Text) {
  // The loop has no step of its own: Index moves only through ReadCodePoint, and each code point
  // becomes one Character event.
  for (size_t Index = 0; Index < Text.size();) {
    KeyEvent Event;
    Event.What = KeyEvent::Kind::Character;
    Event.Character = ReadCodePoint(Text, Index);
    Event.Time = GetTickCount();
    Event.Screen = FState->PointerPos;
    Submit(Event);
  }
}

void InputLayer::CompositionChanged(bool Composing) { Keyboard().SetComposing(Composing); }

void InputLayer::NativeFocusChanged(HWND Wnd, bool Gained) { Focus().NativeFocusChanged(Wnd, Gained); }

// Closing is posted as the window's own SC_CLOSE command, so the window's handling decides whether
// it closes.
void InputLayer::CloseRequested(HWND Wnd) { PostMessage(Wnd, WM_SYSCOMMAND, SC_CLOSE, 0); }

void InputLayer::NativeMinimizedChanged(HWND Wnd, bool Minimized) {
  // The desktop minimizing a window (its taskbar entry clicked) is the window's own minimize command;
  // the main form turns it into the program's. The program minimizes itself through its application
  // window, so when the desktop gives a native window back, that window (the owner of the forms) is
  // told to restore the program.
  if (Minimized) {
    PostMessage(Wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  // A window without an owner is told to restore itself.
  const HWND Owner = GetWindow(Wnd, GW_OWNER);
  PostMessage(Owner ? Owner : Wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}
