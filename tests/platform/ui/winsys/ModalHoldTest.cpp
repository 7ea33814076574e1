// Windows a modal one holds (disabled, as a modal loop leaves its owner): nothing in them takes the pointer,
// the wheel or keys, whatever is enabled inside them, and a press on them or the desktop focusing them
// brings the holder forward instead.
#include "tests/platform/ui/InputFixture.h"

namespace {

class ModalHold : public InputTest {
protected:
  /// Every message of the input path that Wnd got.
  int InputMessages(HWND Wnd) const {
    int Total = 0;
    for (const UINT Msg : { WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                            WM_NCLBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR,
                            WM_SYSCHAR, WM_SYSCOMMAND })
      Total += Count(Wnd, Msg);
    return Total;
  }
};

TEST_F(ModalHold, NothingInAHeldWindowTakesThePointerTheWheelOrKeys) {
  const HWND Owner = CreateTop({ 0, 0, 400, 300 });
  const HWND Child = CreateChild(Owner, { 10, 10, 200, 100 });
  SetFocus(Child);
  Answer(Owner, WM_CLOSE, 0);  // Alt+F4 reaching it must not take it away from the rest of the test
  EnableWindow(Owner, false);
  ASSERT_EQ(GetActiveWindow(), Owner) << "disabling leaves the activation where it is";
  Log.clear();

  // Nothing else is active to take them: the keys and the wheel find no window.
  Screen->Key(VK_F4, { VK_MENU });
  Screen->Key('A');
  Screen->Key(VK_MENU);
  Screen->Wheel(-WHEEL_DELTA, 50, 50);
  EXPECT_EQ(InputMessages(Owner), 0);
  EXPECT_EQ(InputMessages(Child), 0);

  const HWND Modal = CreateTop({ 100, 150, 300, 280 });
  HoldForModal(Owner, Modal);
  SetActiveWindow(Modal);
  Log.clear();
  Screen->MoveTo(50, 50);
  Screen->Click(50, 50);
  Screen->Wheel(-WHEEL_DELTA, 50, 50);
  Screen->Key('B');
  EXPECT_EQ(InputMessages(Owner), 0);
  EXPECT_EQ(InputMessages(Child), 0);
  EXPECT_EQ(Count(Modal, WM_KEYDOWN), 1) << "keys go to the holder";
  EXPECT_EQ(Count(Modal, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(GetActiveWindow(), Modal);
  EXPECT_EQ(GetWindow(Owner, GW_HWNDPREV), Modal) << "the press raised nothing above the holder";
  EXPECT_EQ(Screen->RaisedWindow(), Modal) << "the press brought the holder forward";
}

// A window manager focuses and raises the window clicked, a held one too; the holder takes both back.
TEST_F(ModalHold, TheDesktopFocusingAHeldWindowBringsTheHolderBack) {
  const HWND Owner = CreateTop({ 0, 0, 400, 300 });
  const HWND Child = CreateChild(Owner, { 10, 10, 200, 100 });
  const HWND Modal = CreateTop({ 100, 150, 300, 280 });
  HoldForModal(Owner, Modal);
  SetActiveWindow(Modal);
  Screen->SetNativeFocus(Modal, true);
  Log.clear();

  Screen->SetNativeFocus(Modal, false);
  Screen->SetNativeFocus(Owner, true);
  Screen->Key('C', { VK_CONTROL });

  EXPECT_EQ(GetActiveWindow(), Modal);
  EXPECT_EQ(Screen->RaisedWindow(), Modal);
  EXPECT_EQ(GetWindow(Owner, GW_HWNDPREV), Modal);
  EXPECT_EQ(Count(Owner, WM_ACTIVATE) + Count(Owner, WM_NCACTIVATE), 0);
  EXPECT_EQ(InputMessages(Owner), 0);
  EXPECT_EQ(InputMessages(Child), 0);
  EXPECT_EQ(Count(Modal, WM_KEYDOWN), 2);
}

// The holder is the modal window recorded when it disabled the window, not a guess among the windows there
// are: a window above the modal one that is not modal (shown later, kept on top) is passed over, and a
// modal window over a modal one brings the one on top forward.
TEST_F(ModalHold, APressOnAHeldWindowBringsForwardTheModalWindowRecordedForIt) {
  const HWND Owner = CreateTop({ 0, 0, 400, 300 });
  const HWND Dialog = CreateTop({ 100, 150, 300, 280 });
  const HWND Other = CreateTop({ 500, 0, 700, 200 });
  HoldForModal(Owner, Dialog);
  SetActiveWindow(Dialog);
  const auto OtherOnTop = [&] { SetWindowPos(Other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); };
  OtherOnTop();
  SetActiveWindow(Other);
  Screen->Click(50, 50);
  EXPECT_EQ(GetActiveWindow(), Dialog);
  EXPECT_EQ(Screen->RaisedWindow(), Dialog);

  const HWND Second = CreateTop({ 150, 180, 250, 250 });
  HoldForModal(Dialog, Second);
  SetActiveWindow(Second);
  OtherOnTop();
  SetActiveWindow(Other);
  Screen->Click(50, 50);
  EXPECT_EQ(GetActiveWindow(), Second);
  EXPECT_EQ(Screen->RaisedWindow(), Second);

  // Once the dialogs are gone from it, the owner is a window like any other.
  EnableWindow(Dialog, true);
  EnableWindow(Owner, true);
  Screen->Click(50, 50);
  EXPECT_EQ(GetActiveWindow(), Owner);
}

}  // namespace
