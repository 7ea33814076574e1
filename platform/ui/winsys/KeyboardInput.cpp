/*
 * Turns key reports into window messages, and key messages into characters and keyboard system
 * commands. Route commits each key to the shared key table and takes its target from the
 * FocusManager's focus and active windows. Translate and DefaultProc run later on the queued
 * message. They read Alt and Alt-alone from the lParam bits Route set, but read Shift, Ctrl and
 * Caps Lock from the key table as it stands when they run.
 */
#include "platform/ui/winsys/KeyboardInput.h"

#include "platform/ui/winsys/FocusManager.h"
#include "platform/ui/winsys/KeyStateTable.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "platform/ui/winsys/WindowSystem.h"

namespace {

// Key data bits; AltAloneBit, bit 25, joins these in Route.
constexpr uint32_t AltHeldBit = 1u << 29;
constexpr uint32_t WasDownBit = 1u << 30;
constexpr uint32_t ReleaseBit = 1u << 31;
/// The lParam of WM_CONTEXTMENU asked for from the keyboard: (-1, -1).
constexpr LPARAM KeyboardPoint = MAKELPARAM(0xFFFF, 0xFFFF);

/// The printable character of a key on a US layout, plain and shifted; 0 for keys without one.
char32_t UsCharacter(UINT Key, bool Shift) {
  // Indexed by the digit: Shift with '2' gives index 2 and '@'. Keypad digits ignore Shift.
  static constexpr char ShiftedDigits[] = ")!@#$%^&*(";
  if (Key >= '0' && Key <= '9')
    return Shift ? char32_t(ShiftedDigits[Key - '0']) : char32_t(Key);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
    return char32_t('0' + (Key - VK_NUMPAD0));
  struct Pair {
    UINT Key;
    char Plain, Shifted;
  };
  static constexpr Pair Pairs[] = {
    { VK_SPACE, ' ', ' ' },      { VK_OEM_1, ';', ':' },      { VK_OEM_PLUS, '=', '+' },
    { VK_OEM_COMMA, ',', '<' },  { VK_OEM_MINUS, '-', '_' },  { VK_OEM_PERIOD, '.', '>' },
    { VK_OEM_2, '/', '?' },      { VK_OEM_3, '`', '~' },      { VK_OEM_4, '[', '{' },
    { VK_OEM_5, '\\', '|' },     { VK_OEM_6, ']', '}' },      { VK_OEM_7, '\'', '"' },
    { VK_MULTIPLY, '*', '*' },   { VK_ADD, '+', '+' },        { VK_SUBTRACT, '-', '-' },
    { VK_DECIMAL, '.', '.' },    { VK_DIVIDE, '/', '/' },
  };
  // Keys not in the table, such as the function keys, give 0.
  for (const Pair& P : Pairs)
    if (P.Key == Key)
      return char32_t(Shift ? P.Shifted : P.Plain);
  return 0;
}

HWND RootOf(HWND Wnd) { return GetAncestor(Wnd, GA_ROOT); }

/// A window in a disabled one (a form under a modal dialog) takes no keys.
bool TakesKeys(HWND Wnd) {
  // A null or unknown handle takes no keys.
  const Window* W = Wnd ? WindowSystem::Get().Find(Wnd) : nullptr;
  return W && WindowSystem::IsEnabled(*W);
}

}  // namespace

char32_t KeyboardInput::CharacterFor(UINT Key, bool Shift, bool Ctrl, bool Alt, bool CapsLock, bool Printable) {
  if (Ctrl && Alt)
    return 0;
  // Return, Escape, Backspace and Tab make control characters before the Printable check, so they
  // still come while native text input is on. Ctrl+Tab makes none.
  switch (Key) {
  case VK_RETURN:
    return Ctrl ? 10 : 13;
  case VK_ESCAPE:
    return 27;
  case VK_BACK:
    return Ctrl ? 127 : 8;
  case VK_TAB:
    return Ctrl ? 0 : 9;
  }
  const bool Letter = Key >= 'A' && Key <= 'Z';
  // Ctrl turns a letter into its control code, e.g. Ctrl+C is 'C' - 'A' + 1 = 3. Any other Ctrl
  // key makes nothing.
  if (Ctrl)
    return Letter ? char32_t(Key - 'A' + 1) : 0;
  // Alt lets the key's own character through even when native text input would deliver it.
  if (!Alt && !Printable)
    return 0;
  if (Letter)
    return Shift != CapsLock ? char32_t(Key) : char32_t(Key + ('a' - 'A'));
  return UsCharacter(Key, Shift);
}

std::optional<TMsg> KeyboardInput::Route(const KeyEvent& Event) {
  const HWND Focus = FFocus.Focus();
  const HWND Target = Focus ? Focus : FFocus.Active();
  if (Event.What == KeyEvent::Kind::Character) {
    // Characters go only to the focus window, never to the active window in its place.
    if (!Focus || !TakesKeys(Focus))
      return std::nullopt;
    return TMsg { Focus, WM_CHAR, WPARAM(Event.Character), 1, Event.Time, Event.Screen };
  }
  const UINT Key = KeyStateTable::Common(Event.Key);
  // WasDown and AltBefore are read before Commit, so they describe the state before this event. On
  // Alt's own release, AltBefore keeps the Alt bit set.
  const bool WasDown = FKeys.Down(Key);
  const bool AltBefore = FKeys.Down(VK_MENU);
  FKeys.Commit(Event.Key, Event.Down);

  bool AltAlone = false;
  // Every fresh press sets the flag to whether it is Alt, so Alt down then F down clears it. The
  // Alt release reports the flag and resets it, while repeats and other releases leave it alone.
  if (Key == VK_MENU && !Event.Down) {
    AltAlone = FAltAlone;
    FAltAlone = false;
  } else if (Event.Down && !Event.Repeat)
    FAltAlone = Key == VK_MENU;

  // The key table is already updated when the event is dropped here, which includes the case where
  // neither a focus nor an active window exists.
  if (!TakesKeys(Target))
    return std::nullopt;
  const bool Alt = AltBefore || FKeys.Down(VK_MENU);
  // Ctrl with Alt gives plain key messages. With no focus window, every key becomes a system key
  // to the active window.
  const bool System = (Alt && !FKeys.Down(VK_CONTROL)) || Key == VK_F10 || !Focus;
  const UINT Message = Event.Down ? (System ? WM_SYSKEYDOWN : WM_KEYDOWN) : (System ? WM_SYSKEYUP : WM_KEYUP);
  const uint32_t Data = 1 | (Alt ? AltHeldBit : 0) | (WasDown ? WasDownBit : 0) | (Event.Down ? 0 : ReleaseBit) |
                        (AltAlone ? AltAloneBit : 0);
  return TMsg { Target, Message, Key, LPARAM(Data), Event.Time, Event.Screen };
}

bool KeyboardInput::Translate(const TMsg& Msg) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_SYSKEYDOWN)
    return false;
  const bool Alt = uint32_t(Msg.lParam) & AltHeldBit;
  const char32_t Character =
      CharacterFor(UINT(Msg.wParam), FKeys.Down(VK_SHIFT), FKeys.Down(VK_CONTROL), Alt,
                   FKeys.MessageState(VK_CAPITAL) & 1, !FFocus.TextInputOn());
  if (!Character)
    return false;
  const UINT CharMessage = Msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character reuses the key's lParam and is queued, so it follows the key message through the
  // hooks.
  WindowSystem::Get().PostInput({ Msg.hwnd, CharMessage, WPARAM(Character), Msg.lParam, Msg.time, Msg.pt });
  return true;
}

bool KeyboardInput::DefaultProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
  const uint32_t Data = uint32_t(LParam);
  // Every handled key message answers 0.
  Result = 0;
  switch (Msg) {
  case WM_SYSKEYDOWN:
    // Alt+F4 closes the top-level window. Shift+F10 asks the window itself for a context menu at
    // the keyboard point.
    if (WParam == VK_F4 && (Data & AltHeldBit))
      SendMessage(RootOf(Wnd), WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (WParam == VK_F10 && FKeys.Down(VK_SHIFT))
      SendMessage(Wnd, WM_CONTEXTMENU, Wnd, KeyboardPoint);
    return true;
  case WM_SYSKEYUP:
    // Releasing Alt alone, or F10 without Shift, opens the top-level window's menu with lParam 0.
    if ((WParam == VK_MENU && (Data & AltAloneBit)) || (WParam == VK_F10 && !FKeys.Down(VK_SHIFT)))
      SendMessage(RootOf(Wnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return true;
  case WM_KEYUP:
    if (WParam == VK_APPS)
      SendMessage(Wnd, WM_CONTEXTMENU, Wnd, KeyboardPoint);
    return true;
  case WM_SYSCHAR:
    // Any Alt character other than Tab, Return and Escape becomes a menu key, with the character
    // as lParam.
    if (WParam != 9 && WParam != 13 && WParam != 27)
      SendMessage(RootOf(Wnd), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(WParam));
    return true;
  case WM_KEYDOWN:
  case WM_CHAR:
    // Plain key-downs and characters have no default action but still count as handled.
    return true;
  default:
    return false;
  }
}
