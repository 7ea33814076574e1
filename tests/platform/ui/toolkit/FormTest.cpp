// Forms: modal showing, closing and its actions, activation and the focused control, keyboard
// navigation and the key order, building a form in code, and the screen's form list.
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "platform/ui/winsys/InputLayer.h"
#include "tests/platform/ui/AppFixture.h"

namespace {

using FormTest = AppTest;

// Later queues a step that runs while ShowModal's loop is running, so the flags hold the state
// seen during the loop; they are checked only after ShowModal has returned.
TEST_F(FormTest, ShowModalDisablesTheOtherFormsAndAnswersTheResultAControlSet) {
  TForm* Main = NewForm(Bounds(100, 100, 400, 300), "Main");
  Main->Show();
  TForm* Dialog = NewForm(Bounds(200, 150, 300, 200), "Dialog");
  auto* Ok = new KeyProbe(Dialog, &Log, "Ok", Dialog, Bounds(10, 10, 80, 25));
  // Clicking Ok ends the modal loop, and ShowModal returns the mrOk set here.
  Ok->Result = mrOk;
  bool MainDisabledMeanwhile = false;
  bool DialogActiveMeanwhile = false;
  Later([&] {
    MainDisabledMeanwhile = !IsWindowEnabled(Main->Handle());
    // The form's own Active flag and the window system's active window must both point at the
    // dialog.
    DialogActiveMeanwhile = Dialog->Active() && GetActiveWindow() == Dialog->Handle();
    ClickOn(Ok);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(MainDisabledMeanwhile);
  EXPECT_TRUE(DialogActiveMeanwhile);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
  EXPECT_EQ(GetActiveWindow(), Main->Handle()) << "the activation goes back to the form that had it";
  // This is checked last, after the dialog's loop has ended; Main has been visible since it was
  // shown above.
  EXPECT_THROW(Main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

// While a modal form is up, its owner's controls, menu shortcuts and menu bar key take nothing, whether the
// user clicks the owner or the desktop hands it the focus; the modal form stays active and on top.
TEST_F(FormTest, AModalFormHoldsItsOwnersControlsAndMenu) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  Main->SetBounds(100, 100, 400, 300);
  auto* Menu = new TMainMenu(Main);
  Main->SetMenu(Menu);
  auto* File = new TMenuItem(Main);
  File->SetCaption("&File");
  Menu->Items()->Add(File);
  auto* Add = new TMenuItem(Main);
  Add->SetCaption("Add");
  // If F2 reached the menu, "Add" would appear in Log and break the check below that only the
  // dialog takes input.
  Add->SetShortCut(VK_F2);
  Add->OnClick = [this](TObject*) { Log.push_back("Add"); };
  File->Add(Add);
  // MainEdit writes to the same Log with its own name as prefix, so any key or click that reaches
  // it fails the check below.
  auto* MainEdit = new KeyProbe(Main, &Log, "MainEdit", Main, Bounds(10, 10, 100, 25));
  Main->Show();
  MainEdit->SetFocus();
  TForm* Dialog = NewForm(Bounds(250, 250, 200, 100), "Dialog");
  auto* Ok = new KeyProbe(Dialog, &Log, "Ok", Dialog, Bounds(10, 10, 80, 25));
  Ok->Result = mrOk;
  std::vector<HWND> ActiveMeanwhile;
  std::vector<HWND> AboveMainMeanwhile;
  Later([&] {
    // Look records the active window and the window directly above Main in z-order. It runs twice,
    // once after the click and keys and once after the desktop has focused Main; both times the
    // answer must be the dialog.
    const auto Look = [&] {
      ActiveMeanwhile.push_back(GetActiveWindow());
      AboveMainMeanwhile.push_back(GetWindow(Main->Handle(), GW_HWNDPREV));
    };
    ClickOn(MainEdit);
    Display->Key(VK_F2);
    // Alt+F would open the File menu through the & in its caption.
    Display->Key('F', { VK_MENU });
    Look();
    // The desktop handing Main the native focus, as a window manager might; the modal dialog must
    // keep the activation and stay above Main.
    Display->SetNativeFocus(Main->Handle(), true);
    Display->Key(VK_F2);
    Look();
    Dialog->SetModalResult(mrOk);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  // rfind with position 0 tests that the entry starts with "Ok."; an empty Log also passes.
  for (const std::string& Entry : Log) EXPECT_EQ(Entry.rfind("Ok.", 0), 0u) << Entry << ": only the dialog takes input";
  EXPECT_EQ(ActiveMeanwhile, (std::vector<HWND> { Dialog->Handle(), Dialog->Handle() }));
  EXPECT_EQ(AboveMainMeanwhile, (std::vector<HWND> { Dialog->Handle(), Dialog->Handle() }));
}

// The form the activation goes back to after a modal loop also takes the system's keyboard focus, which
// nothing else hands back without a window manager; while another program has the focus it stays there.
TEST_F(FormTest, TheFormAModalLoopReturnsToTakesTheKeyboardFocusOnlyWhileTheProgramHasIt) {
  TForm* Main = NewForm(Bounds(100, 100, 400, 300), "Main");
  Main->Show();
  TForm* Dialog = NewForm(Bounds(200, 150, 300, 200), "Dialog");
  Later([&] {
    // Gaining and then losing the native focus inside the loop leaves the program without it when
    // the loop ends, so no window may be raised.
    Display->SetNativeFocus(Dialog->Handle(), true);
    Display->SetNativeFocus(Dialog->Handle(), false);
    Dialog->SetModalResult(mrOk);
  });
  Dialog->ShowModal();
  EXPECT_EQ(Display->RaisedWindow(), HWND(0)) << "another program had the focus";

  // The second showing changes no native focus, and Main is both raised and made the foreground
  // window.
  Later([&] { Dialog->SetModalResult(mrOk); });
  Dialog->ShowModal();
  EXPECT_EQ(Display->RaisedWindow(), Main->Handle());
  EXPECT_EQ(GetForegroundWindow(), Main->Handle());
}

// Each showing of a dialog starts at the control it names, else at its first control in tab order, not at
// the control the user left focused when it closed before.
TEST_F(FormTest, EachShowingFocusesTheControlTheDialogNamesOrElseItsFirstOne) {
  TForm* Main = NewForm(Bounds(100, 100, 400, 300), "Main");
  Main->Show();
  // Two rounds: a dialog that names no control, then one that names B as its active control before
  // it is shown.
  for (const bool Names : { false, true }) {
    SCOPED_TRACE(Names ? "names B" : "names none");
    // A fresh dialog for each round, deleted at its end, so a control named in one round cannot
    // carry over into the next.
    TForm* Dialog = NewForm(Bounds(200, 150, 300, 200), "Dialog");
    auto* A = new KeyProbe(Dialog, &Log, "A", Dialog, Bounds(10, 10, 80, 25));
    auto* B = new KeyProbe(Dialog, &Log, "B", Dialog, Bounds(10, 40, 80, 25));
    auto* Ok = new KeyProbe(Dialog, &Log, "Ok", Dialog, Bounds(10, 70, 80, 25));
    Ok->Result = mrOk;
    if (Names) Dialog->SetActiveControl(B);
    TWinControl* const First = Names ? static_cast<TWinControl*>(B) : A;
    // Two showings per dialog: the second shows whether the focus left at the first close is
    // wrongly restored.
    for (int Showing = 1; Showing <= 2; ++Showing) {
      HWND Focused = 0;
      Later([&] {
        Focused = GetFocus();
        ClickOn(Ok);
      });
      EXPECT_EQ(Dialog->ShowModal(), mrOk);
      EXPECT_EQ(Focused, First->Handle()) << "showing " << Showing;
    }
    // With a control named, ActiveControl is back to B after closing; without one it is null
    // again.
    EXPECT_EQ(Dialog->ActiveControl(), Names ? First : nullptr) << "closed, the dialog is back where it started";
    delete Dialog;
  }
}

// What a window manager sends as it maps a dialog: the focus leaves the main form, the program is without
// it for a while, and it comes to the dialog, or first to the held main form. The dialog's first control
// has the focus at the end.
TEST_F(FormTest, TheFocusADesktopHandsAShownDialogReachesItsFirstControl) {
  TForm* Main = NewForm(Bounds(100, 100, 400, 300), "Main");
  auto* MainEdit = new KeyProbe(Main, &Log, "MainEdit", Main, Bounds(10, 10, 100, 25));
  Main->Show();
  TForm* Dialog = NewForm(Bounds(200, 150, 300, 200), "Dialog");
  auto* First = new KeyProbe(Dialog, &Log, "First", Dialog, Bounds(10, 10, 80, 25));
  new KeyProbe(Dialog, &Log, "Second", Dialog, Bounds(10, 40, 80, 25));
  // Two orders of the focus events a desktop may send while mapping a dialog.
  for (const bool ToMainFirst : { false, true }) {
    SCOPED_TRACE(ToMainFirst ? "the main form first" : "the dialog");
    // Each round starts as before a dialog opens: MainEdit focused and Main holding the native
    // focus.
    MainEdit->SetFocus();
    Display->SetNativeFocus(Main->Handle(), true);
    HWND Focused = 0;
    Later([&] {
      Display->SetNativeFocus(Main->Handle(), false);
      // In the second round the focus goes back to Main first, which the modal loop keeps
      // disabled, before the dialog gets it.
      if (ToMainFirst) Display->SetNativeFocus(Main->Handle(), true);
      Display->SetNativeFocus(Dialog->Handle(), true);
      Focused = GetFocus();
      Dialog->SetModalResult(mrOk);
    });
    Dialog->ShowModal();
    // First was created before Second, so it is first in tab order and must hold the focus once
    // the dialog has the native focus.
    EXPECT_EQ(Focused, First->Handle());
  }
}

// Synchronize blocks the worker until the UI thread runs its callback, so ShowModal can return
// mrYes only if its own loop serves the hand-over.
TEST_F(FormTest, AWorkersHandOverIsServedWhileTheModalLoopRuns) {
  TForm* Dialog = NewForm(Bounds(200, 150, 300, 200));
  std::thread Worker;
  std::atomic<bool> Served { false };
  Later([&] {
    // The worker is started inside the step, so it begins only once the modal loop is running.
    Worker = std::thread([&] {
      Synchronize([&] {
        Served = true;
        Dialog->SetModalResult(mrYes);
      });
    });
  });
  EXPECT_EQ(Dialog->ShowModal(), mrYes);
  // Joining before Served is read ensures the worker has finished.
  Worker.join();
  EXPECT_TRUE(Served);
}

TEST_F(FormTest, CloseQueryAndCloseActionsDecideWhatClosingDoes) {
  struct Case {
    bool CanClose;
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedAfter;
    TWindowState State;
  };
  // Tracing the rows: a refused close keeps the form shown; caNone leaves it alone; caHide hides
  // it; caMinimize keeps it visible but minimized; caFree destroys it once the pending messages
  // are pumped.
  const Case Cases[] = {
    { false, caHide, true, false, wsNormal },     { true, caNone, true, false, wsNormal },
    { true, caHide, false, false, wsNormal },     { true, caMinimize, true, false, wsMinimized },
    { true, caFree, true, true, wsNormal },
  };
  NewForm(Bounds(0, 0, 100, 100), "Main")->Show();  // the main form would end the application instead
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Action));
    TForm* Form = NewForm(Bounds(100, 100, 200, 150), "Second");
    Form->Show();
    // Pumping first lets the showing finish, so the close acts on a fully shown form.
    Display->PumpUntilIdle();
    // The handlers capture C by reference; C stays valid for the whole iteration in which the form
    // is closed.
    Form->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = C.CanClose; };
    Form->OnClose = [&](TObject*, TCloseAction& Action) { Action = C.Action; };
    bool Destroyed = false;
    Form->OnDestroy = [&](TObject*) { Destroyed = true; };
    Form->Close();
    EXPECT_FALSE(Destroyed) << "a freed form goes only after the message being handled";
    Display->PumpUntilIdle();
    EXPECT_EQ(Destroyed, C.FreedAfter);
    if (Destroyed) continue;
    EXPECT_EQ(Form->Visible() && IsWindowVisible(Form->Handle()), C.VisibleAfter);
    EXPECT_EQ(Form->WindowState(), C.State);
    // A form that was not freed is deleted here, so each case starts with only Main on the screen.
    delete Form;
  }
}

TEST_F(FormTest, ClosingTheModalFormAnswersCancelAndAFreedModalFormGoesAfterwards) {
  TForm* Dialog = NewForm(Bounds(200, 150, 300, 200));
  // A close request posted to the modal dialog ends its loop with mrCancel, as if no control had
  // set a result.
  Later([&] { PostMessage(Dialog->Handle(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);

  bool Destroyed = false;
  Dialog->OnDestroy = [&](TObject*) { Destroyed = true; };
  // The same dialog is shown again; with caFree its destruction must wait until ShowModal has
  // returned, so Dialog stays valid for the check below.
  Dialog->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  Later([&] { Dialog->SetModalResult(mrOk); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_FALSE(Destroyed);
  Display->PumpUntilIdle();
  EXPECT_TRUE(Destroyed);
}

TEST_F(FormTest, DialogKeysReachTheFormsControlsBeforeTheFocusedControlsKeyDown) {
  TForm* Form = NewForm(Bounds(100, 100, 300, 200));
  auto* Focused = new KeyProbe(Form, &Log, "Edit", Form, Bounds(10, 10, 100, 25));
  auto* Other = new KeyProbe(Form, &Log, "Button", Form, Bounds(10, 50, 100, 25));
  // Takes makes the Button probe accept Esc when it is offered as a dialog key.
  Other->Takes = VK_ESCAPE;
  Form->Show();
  Focused->SetFocus();
  Display->PumpUntilIdle();
  Display->Key(VK_RETURN);
  Display->Key(VK_ESCAPE);
  Display->Key('A');
  // Each key is offered as CM_DIALOGKEY to Edit and then to Button; only when neither takes it
  // does the focused Edit get KeyDown. Enter (13) goes all the way through, Esc (27) stops at
  // Button, and 'A' (65) is no dialog key at all.
  const AppLog Expected = {
    "Edit.CM_DIALOGKEY(13)", "Button.CM_DIALOGKEY(13)", "Edit.KeyDown(13)",  // nobody took Enter
    "Edit.CM_DIALOGKEY(27)", "Button.CM_DIALOGKEY(27)",                      // the button took Esc
    "Edit.KeyDown(65)",                                                      // no dialog key
  };
  EXPECT_EQ(Log, Expected);
}

TEST_F(FormTest, ACaptionPressAndLosingTheActivationCancelTheFocusedControlsModes) {
  class CancelProbe : public KeyProbe {
  public:
    using KeyProbe::KeyProbe;

  protected:
    void Dispatch(TMessage& Message) override {
      if (Message.Msg == CM_CANCELMODE) {
        // LParam carries the control that caused the cancel, or null when there is none; both
        // cases are logged.
        const auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
        Log->push_back("CM_CANCELMODE(" + (Sender ? Sender->Name() : std::string("nil")) + ")");
      }
      KeyProbe::Dispatch(Message);
    }
  };
  TForm* Form = NewForm(Bounds(100, 100, 300, 200), "Form");
  auto* Edit = new CancelProbe(Form, &Log, "Edit", Form, Bounds(10, 10, 100, 25));
  Form->Show();
  Edit->SetFocus();
  // The caption press runs the move loop; the release ends it.
  const TPoint Caption { 200, 110 };
  const TWndMethod Saved = Form->WindowProc();
  // Entering the move loop queues a release of the left button at the caption point, so the loop
  // started by the press ends and ButtonDown returns.
  Form->SetWindowProc([&, Saved](TMessage& M) {
    if (M.Msg == WM_ENTERSIZEMOVE)
      Later([Caption] { InputLayer::Get().PointerButtonChanged(PointerButton::Left, false, Caption); });
    Saved(M);
  });
  // Guards that the point (100, 10 inside the form at 100, 100) really lies on the caption;
  // otherwise the press would be a client click.
  ASSERT_EQ(SendMessage(Form->Handle(), WM_NCHITTEST, 0, PointToLParam(Caption)), HTCAPTION);
  Display->ButtonDown(Caption.X, Caption.Y);
  EXPECT_EQ(Log, (AppLog { "CM_CANCELMODE(Form)" }));

  Log.clear();
  // Gaining and then losing the native focus deactivates the application, which cancels the
  // focused control's modes with no control as sender.
  Display->SetNativeFocus(Form->Handle(), true);
  Display->SetNativeFocus(Form->Handle(), false);
  EXPECT_FALSE(App->Active());
  EXPECT_EQ(Log, (AppLog { "CM_CANCELMODE(nil)" }));
}

TEST_F(FormTest, TabAndArrowsMoveTheFocusAndTheFormsActiveControlFollows) {
  TForm* Form = NewForm(Bounds(100, 100, 300, 200));
  auto* A = new KeyProbe(Form, &Log, "A", Form, Bounds(10, 10, 50, 20));
  auto* B = new KeyProbe(Form, &Log, "B", Form, Bounds(10, 40, 50, 20));
  auto* C = new KeyProbe(Form, &Log, "C", Form, Bounds(10, 70, 50, 20));
  B->SetTabStop(false);
  // With B lacking a tab stop, Tab cycles C, A, C and skips B; Shift+Tab goes back to A; Down then
  // reaches B.
  C->SetTabOrder(0);  // tab order C, A, B
  Form->Show();
  Display->PumpUntilIdle();
  EXPECT_EQ(Form->ActiveControl(), C) << "the first control in tab order gets the focus";
  EXPECT_TRUE(C->Focused());
  Display->Key(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), A);
  Display->Key(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), C) << "B has no tab stop, the order wraps";
  Display->Key(VK_TAB, { VK_SHIFT });
  EXPECT_EQ(Form->ActiveControl(), A);
  Display->Key(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl(), B) << "arrows move among siblings without tab stops";
  EXPECT_TRUE(B->Focused());
  EXPECT_EQ(Screen->ActiveControl(), B);
  EXPECT_EQ(Screen->ActiveForm(), Form);
}

TEST_F(FormTest, ShortcutsOfTheMainFormWorkFromAnotherFormAndEachKeystrokeAsksTwice) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  ASSERT_EQ(App->MainForm(), Main);
  Main->SetBounds(0, 0, 300, 200);
  auto* MainEdit = new KeyProbe(Main, &Log, "MainEdit", Main, Bounds(10, 10, 100, 25));
  // A shortcut handler that, having taken a key, lets the next call pass (as a menu's does).
  bool InShortCut = false;
  int Runs = 0;
  Main->OnShortCut = [&](TWMKey& Key, bool& Handled) {
    if (Key.CharCode != VK_F1) return;
    // The toggle handles only the first of two calls. Asked twice per keystroke, three F1 presses
    // give Runs 3 and InShortCut ends false; asked once, they would give true, false, true and
    // Runs 2.
    InShortCut = !InShortCut;
    Handled = InShortCut;
    Runs += InShortCut;
  };
  std::vector<std::pair<Word, bool>> AppSaw;
  // Bit 29 of KeyData is the context code, which is set while Alt is held.
  App->OnShortCut = [&](TWMKey& Key, bool&) { AppSaw.push_back({ Key.CharCode, (Key.KeyData & (1 << 29)) != 0 }); };
  Main->Show();
  MainEdit->SetFocus();
  for (int I = 0; I < 3; ++I) Display->Key(VK_F1);
  EXPECT_EQ(Runs, 3) << "the second call of each keystroke takes what the first let pass";
  EXPECT_TRUE(Log.empty()) << "no F1 reached the control";

  TForm* Other = NewForm(Bounds(400, 0, 300, 200));
  auto* OtherEdit = new KeyProbe(Other, &Log, "OtherEdit", Other, Bounds(10, 10, 100, 25));
  Other->Show();
  OtherEdit->SetFocus();
  // Both counters are reset so the next keystroke starts with the toggle in its initial state.
  Runs = 0;
  InShortCut = false;
  Display->Key(VK_F1);
  EXPECT_EQ(Runs, 1) << "the main form's shortcut works while another form has the focus";
  AppSaw.clear();
  Display->Key(VK_SPACE, { VK_MENU });
  // The search passes if any call of the Alt+Space keystroke saw Space with Alt held.
  EXPECT_NE(std::find(AppSaw.begin(), AppSaw.end(), std::pair<Word, bool> { VK_SPACE, true }), AppSaw.end())
      << "Alt+Space reaches OnShortCut";
}

// A shortcut handler that lets the second ask of a keystroke pass relies on being asked twice; a modal
// dialog (its main form disabled) is asked at the application as the main form would be.
TEST_F(FormTest, AModalDialogIsAskedTwicePerKeystrokeAsTheMainFormIs) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  Main->SetBounds(0, 0, 300, 200);
  Main->Show();
  TForm* Dialog = NewForm(Bounds(400, 0, 300, 200));
  auto* Edit = new KeyProbe(Dialog, &Log, "DialogEdit", Dialog, Bounds(10, 10, 100, 25));
  bool InShortCut = false;
  int Runs = 0;
  // Same toggle as in the test above: two F1 presses give Runs 2 only if the dialog is asked twice
  // for each; asked once, they would give 1.
  Dialog->OnShortCut = [&](TWMKey& Key, bool& Handled) {
    if (Key.CharCode != VK_F1) return;
    InShortCut = !InShortCut;
    Handled = InShortCut;
    Runs += InShortCut;
  };
  Later([&] {
    Edit->SetFocus();
    Display->Key(VK_F1);
    Display->Key(VK_F1);
    Dialog->SetModalResult(mrOk);
  });
  Dialog->ShowModal();
  EXPECT_EQ(Runs, 2);
  EXPECT_TRUE(Log.empty()) << "no F1 reached the control";
}

TEST_F(FormTest, ClosingTheMainFormEndsRun) {
  TForm* Main = nullptr;
  App->CreateForm(Main);
  TForm* Second = nullptr;
  // The second form is also created through the application, yet it does not replace the main
  // form.
  App->CreateForm(Second);
  EXPECT_EQ(App->MainForm(), Main) << "only the first form becomes the main form";
  bool Shown = false;
  Main->OnShow = [&](TObject*) { Shown = true; };
  Later([&] { Main->Close(); });
  // Run shows the main form, which fires OnShow; the queued Close on the main form then ends Run
  // and sets Terminated.
  App->Run();
  EXPECT_TRUE(Shown);
  EXPECT_TRUE(App->Terminated());
}

TEST_F(FormTest, TheScreenListsFormsInCreationOrderFromTheirCreationOn) {
  TForm* A = NewForm(Bounds(0, 0, 100, 100), "A");
  TForm* B = NewForm(Bounds(0, 0, 100, 100), "B");
  TForm* C = NewForm(Bounds(0, 0, 100, 100), "C");
  // C is shown before A, so A ends up active and on top; the list stays in creation order.
  C->Show();
  A->Show();  // z-order and activation do not reorder the list
  Display->PumpUntilIdle();
  ASSERT_EQ(Screen->FormCount(), 3);
  EXPECT_EQ(Screen->Forms(0), A);
  EXPECT_EQ(Screen->Forms(1), B);
  EXPECT_EQ(Screen->Forms(2), C);
  EXPECT_FALSE(B->HandleAllocated()) << "listed without a window";
  EXPECT_EQ(Screen->ActiveForm(), A);
  delete B;
  ASSERT_EQ(Screen->FormCount(), 2);
  EXPECT_EQ(Screen->Forms(1), C);
  delete A;
  EXPECT_EQ(Screen->ActiveForm(), C) << "the window system activated the form that was left";
  // Only C is left, so index 1 is out of range and throws.
  EXPECT_THROW(Screen->Forms(1), EListError);
}

TEST_F(FormTest, OnDestroyRunsWhileTheFormIsWholeWhoeverOwnsIt) {
  struct TWithField : TForm {
    using TForm::TForm;
    String Field { "kept" };
  };
  TForm* OwnerForm = NewForm(Bounds(0, 0, 100, 100));
  // The three owners are the application, none, and another form; in each case the form is deleted
  // directly.
  for (TComponent* Owner : { static_cast<TComponent*>(App.get()), static_cast<TComponent*>(nullptr),
                             static_cast<TComponent*>(OwnerForm) }) {
    auto* Form = new TWithField(Owner);
    new KeyProbe(Form, &Log, "Child", Form, Bounds(0, 0, 10, 10));
    String Seen;
    Form->OnDestroy = [&](TObject* Sender) {
      auto* Whole = dynamic_cast<TWithField*>(Sender);  // null once the derived part is gone
      Seen = Whole ? Whole->Field + " " + std::to_string(Whole->ComponentCount()) : "partly destroyed";
    };
    delete Form;
    // The field must still hold its value and the one child control must still be counted when
    // OnDestroy runs.
    EXPECT_EQ(Seen, "kept 1");
  }
}

TEST_F(FormTest, AFormReleasedInsideItsOwnClickGoesAfterTheClick) {
  TForm* Form = NewForm(Bounds(100, 100, 200, 100));
  bool Destroyed = false, AliveAfterRelease = false;
  Form->OnDestroy = [&](TObject*) { Destroyed = true; };
  Form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
    // Release is called inside the mouse handler of the form itself; the form must survive until
    // the click has been fully handled, then be destroyed, leaving no form on the screen.
    Form->Release();
    AliveAfterRelease = !Destroyed;
  };
  Form->Show();
  ClickOn(Form);
  EXPECT_TRUE(AliveAfterRelease);
  EXPECT_TRUE(Destroyed);
  EXPECT_EQ(Screen->FormCount(), 0);
}

}  // namespace
