// The skinned message box: its buttons and their keys and results, its layout, texts from the string
// table, the show-again box, icons and pictures, placement and help.
#include <functional>
#include <memory>

#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/ShortCuts.h"
#include "platform/ui/toolkit/TImage.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/form/TskSkinForm.h"
#include "tests/platform/ui/AppFixture.h"
#include "tests/skin/support/TskSkinModelBuilder.h"

namespace {

// Fixture with one message component owned by the application; each test queues work with
// WhileOpen and then calls a dialog method, which blocks until the box closes.
class SkinMessageTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    Message = new TskSkinMessage(App.get());
  }

  /// The box open now.
  static TskMessageForm* Box() { return dynamic_cast<TskMessageForm*>(Screen->ActiveForm()); }
  /// The box's button of a kind's name; null when it shows none.
  static TskSkinButton* ButtonOf(const String& Name) {
    return dynamic_cast<TskSkinButton*>(Box()->FindComponent(Name));
  }
  // The box's picture, named "Image"; null when the box shows none.
  static TImage* ImageOf() { return dynamic_cast<TImage*>(Box()->FindComponent("Image")); }

  /// Runs Inspect on the open box, then ends it with Finish (the box's modal result unless Finish closed it).
  static void WhileOpen(std::function<void()> Inspect, std::function<void()> Finish = [] {
    Box()->SetModalResult(mrOk);
  }) {
    // Later queues both steps, so they run inside the modal loop that the following dialog call
    // starts. Inspect runs first, then Finish closes the box, and the dialog call returns its
    // result.
    Later([Inspect, Finish] {
      ASSERT_NE(Box(), nullptr);
      Inspect();
      Finish();
    });
  }

  TskSkinMessage* Message { nullptr };
};

TEST_F(SkinMessageTest, EachButtonSetHasItsRowDefaultAndCancelButtonAndAnswersEnterEscapeAndClicks) {
  // One button set with what the box must show and answer for it.
  struct Case {
    TMsgDlgButtons Buttons;
    std::vector<String> Row;
    String Default;
    String Cancel;  // "" for none
    int Enter;      // the first button, which holds the focus while no default is named
    int Escape;     // 0: Escape leaves the box open
    int Last;       // a click on the last button
  };
  // In the Abort row Retry is the default, yet Enter answers mrAbort, from the focused first
  // button. The last row shows the buttons in kind order, not in the order the set names them.
  const Case Cases[] = {
    { { mbOK }, { "OK" }, "OK", "OK", mrOk, mrOk, mrOk },
    { { mbOK, mbCancel }, { "OK", "Cancel" }, "OK", "Cancel", mrOk, mrCancel, mrCancel },
    { { mbYes, mbNo }, { "Yes", "No" }, "Yes", "No", mrYes, mrNo, mrNo },
    { { mbYes, mbNo, mbCancel }, { "Yes", "No", "Cancel" }, "Yes", "Cancel", mrYes, mrCancel, mrCancel },
    { { mbAbort, mbRetry, mbIgnore }, { "Abort", "Retry", "Ignore" }, "Retry", "", mrAbort, 0, mrIgnore },
    { { mbClose, mbYesToAll, mbNoToAll, mbAll }, { "All", "NoToAll", "YesToAll", "Close" }, "", "", mrAll, 0, mrClose },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row.front());
    WhileOpen([&] {
      std::vector<String> Row;
      // Starts further left than any button, so the first button passes the ordering check.
      int LastLeft = -1000;
      for (int I = 0; I < Box()->ControlCount(); ++I)
        if (auto* Button = dynamic_cast<TskSkinButton*>(Box()->Controls(I))) {
          Row.push_back(Button->Name());
          EXPECT_GT(Button->Left(), LastLeft) << "left to right in kind order";
          LastLeft = Button->Left();
          EXPECT_EQ(Button->Default(), Button->Name() == C.Default) << Button->Name();
          EXPECT_EQ(Button->Cancel(), Button->Name() == C.Cancel) << Button->Name();
        }
      EXPECT_EQ(Row, C.Row);
    }, [this] { Display->Key(VK_RETURN); });
    EXPECT_EQ(Message->MessageDlg("?", mtConfirmation, C.Buttons, 0), C.Enter);

    // Escape closes the box where a cancel button exists; otherwise the box must still be open,
    // and a click on the last button ends it.
    WhileOpen([] {}, [&] {
      Display->Key(VK_ESCAPE);
      if (C.Escape != 0) return;
      EXPECT_EQ(Box()->ModalResult(), mrNone) << "nothing answers Escape";
      ClickOn(ButtonOf(C.Row.back()));
    });
    EXPECT_EQ(Message->MessageDlg("?", mtConfirmation, C.Buttons, 0), C.Escape ? C.Escape : C.Last);
  }
}

TEST_F(SkinMessageTest, TheRowIsCentredBelowTheLabelAndTheBoxFitsTheWiderOfLabelAndRow) {
  struct Case {
    String Msg;
    TMsgDlgButtons Buttons;
    int RowWidth;
  };
  // Buttons are 70 wide and 80 apart: three give 3*70 + 2*10 = 230, one gives 70, and no buttons
  // give 0.
  const Case Cases[] = {
    { "短", { mbYes, mbNo, mbCancel }, 230 },                              // the row is wider
    { String(60, 'W'), { mbOK }, 70 },                                     // the label is wider
    { "没有按钮的提示框，宽度只由标签决定。", {}, 0 },                  // no row at all
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Msg);
    WhileOpen([&] {
      const TskSkinStdLabel* Label = Box()->Message;
      EXPECT_EQ(Label->Name(), "Message");
      EXPECT_EQ(TPoint(Label->Left(), Label->Top()), TPoint(50, 15));
      const int LabelRight = Label->Left() + Label->Width();
      // Worked example: a short label ending left of 230 with the 230-wide row gives a client
      // width of 230 + 40 = 270.
      EXPECT_EQ(Box()->ClientWidth(), std::max(LabelRight, C.RowWidth) + 40);
      EXPECT_EQ(Box()->ClientHeight(), 25 + Label->Height() + 50);
      // For that width the row starts at (270 - 230) / 2 = 20, so the buttons sit at 20, 100 and
      // 180.
      int Left = (Box()->ClientWidth() - C.RowWidth) / 2;
      for (int I = 0; I < Box()->ControlCount(); ++I)
        if (auto* Button = dynamic_cast<TskSkinButton*>(Box()->Controls(I))) {
          // Each button is 70 by 25, with its bottom 10 pixels above the client area's bottom.
          EXPECT_EQ(Button->BoundsRect(), Bounds(Left, Box()->ClientHeight() - 25 - 10, 70, 25)) << Button->Name();
          Left += 80;
        }
    });
    Message->MessageDlg(C.Msg, mtInformation, C.Buttons, 0);
  }
}

TEST_F(SkinMessageTest, ButtonsAreAsHighAsTheSkinsButtonRecordAndOtherwise25) {
  // A skin model with one button record whose nine-part picture is 31 pixels high.
  TskSkinData Controls { nullptr };
  TskSkinModelBuilder Skin(Controls);
  const int Picture = Skin.AddPicture(100, 50);
  auto& Record = Skin.Add<TskDataSkinButtonControl>("button", "button");
  SetNinePart(Record, Skin.Paint(Picture, Bounds(0, 0, 40, 31), clSilver), 3, Rect(3, 3, 37, 28));
  Skin.Finish();
  // The message takes its button skin from this model, which sets the button height.
  Message->SetCtrlSkinData(&Controls);
  WhileOpen([] {
    EXPECT_EQ(ButtonOf("OK")->Height(), 31);
    EXPECT_EQ(Box()->ClientHeight(), 31 + Box()->Message->Height() + 50);
    EXPECT_EQ(ButtonOf("OK")->Top(), Box()->ClientHeight() - 31 - 10);
  });
  Message->MessageDlg("?", mtInformation, { mbOK }, 0);

  // With no record of that name, the buttons fall back to 25 pixels.
  Message->SetButtonSkinDataName("no such record");
  WhileOpen([] { EXPECT_EQ(ButtonOf("OK")->Height(), 25); });
  Message->MessageDlg("?", mtInformation, { mbOK }, 0);
}

TEST_F(SkinMessageTest, CaptionsComeFromTheStringTableWhereThereIsOneAndAMissingNameGivesAnEmptyText) {
  TskSkinData Controls { nullptr };
  TskResourceStrData Table { nullptr };
  TStringList Lines;
  // MSG_BTN_OK has an empty value, and Close has no entry at all; both give an empty caption while
  // the table is used.
  Lines.SetText("MSG_BTN_YES=是\nMSG_BTN_OK=\nMSG_BTN_CANCEL=取消\nMSG_CAP_WARNING=警告\n");
  Table.SetResStrings(&Lines);
  Message->SetCtrlSkinData(&Controls);
  // The show-again box is needed to check its caption.
  Message->SetShowAgainFlag(true);
  const TMsgDlgButtons Buttons { mbYes, mbOK, mbCancel, mbClose };
  struct Case {
    TskResourceStrData* Table;
    std::vector<String> Captions;  // Yes, OK, Cancel, Close
    String BoxCaption;
  };
  const Case Cases[] = {
    { &Table, { "是", "", "取消", "" }, "警告" },
    { nullptr, { "&Yes", "OK", "Cancel", "Close" }, "Warning" },
  };
  for (const Case& C : Cases) {
    Controls.SetResourceStrData(C.Table);
    WhileOpen([&] {
      const std::vector<String> Shown = { ButtonOf("Yes")->Caption(), ButtonOf("OK")->Caption(),
                                          ButtonOf("Cancel")->Caption(), ButtonOf("Close")->Caption() };
      EXPECT_EQ(Shown, C.Captions);
      EXPECT_EQ(Box()->Caption(), C.BoxCaption);
      EXPECT_EQ(Box()->DisplayCheckBox->Caption(), "Do not display this message again")
        << "the show-again text falls back to the built-in one";
    });
    Message->MessageDlg("?", mtWarning, Buttons, 0);
  }
  // The show-again entry is added and the strings set again, so the table now has a caption for
  // the box.
  Lines.Add("MSG_CAP_SHOWFLAG=不再显示此消息");
  Table.SetResStrings(&Lines);
  Controls.SetResourceStrData(&Table);
  WhileOpen([] { EXPECT_EQ(Box()->DisplayCheckBox->Caption(), "不再显示此消息"); });
  Message->MessageDlg("?", mtWarning, Buttons, 0);
}

// Shows the box and checks that it starts ticked while the value is false, since the value is the
// opposite of the tick.
TEST_F(SkinMessageTest, TheShowAgainBoxStartsTickedWhileTheValueIsFalseAndTheValueBecomesTheOppositeOfItsTick) {
  Message->SetShowAgainFlag(true);
  WhileOpen([] {
    TskSkinCheckRadioBox* CheckBox = Box()->DisplayCheckBox;
    ASSERT_NE(CheckBox, nullptr);
    EXPECT_TRUE(CheckBox->Checked());
    EXPECT_EQ(CheckBox->Name(), "checkbox");
    EXPECT_EQ(CheckBox->Left(), 5);
    // The show-again box sits 75 above the client bottom, and the box grows by 40 for it.
    EXPECT_EQ(CheckBox->Top(), Box()->ClientHeight() - 25 - 50);
    EXPECT_EQ(Box()->ClientHeight(), 25 + Box()->Message->Height() + 50 + 40);
    EXPECT_GE(Box()->ClientWidth(), CheckBox->Width() + 5) << "the box is wide enough for its text";
  });
  EXPECT_EQ(Message->MessageDlg2("请先选择您需要删除的项目！", "提示", mtInformation, { mbOK }, 0), mrOk);
  // Closing with the box ticked leaves the value false.
  EXPECT_FALSE(Message->ShowAgainFlagValue()) << "closed with the tick set";

  // A click clears the tick, and Enter then closes the box.
  WhileOpen([this] { ClickOn(Box()->DisplayCheckBox); }, [this] { Display->Key(VK_RETURN); });
  EXPECT_EQ(Message->MessageDlg2("请先选择您需要删除的项目！", "提示", mtInformation, { mbOK }, 0), mrOk);
  EXPECT_TRUE(Message->ShowAgainFlagValue()) << "closed with the tick cleared";

  // The value is now true, so the next box starts cleared.
  WhileOpen([] { EXPECT_FALSE(Box()->DisplayCheckBox->Checked()) << "the value true starts it cleared"; });
  Message->MessageDlg("?", mtInformation, { mbOK }, 0);

  // The Wide methods show no show-again box and leave the value as it was.
  WhileOpen([] { EXPECT_EQ(Box()->DisplayCheckBox, nullptr) << "the Wide methods show none"; });
  Message->WideMessageDlg("?", mtInformation, { mbOK }, 0);
  EXPECT_TRUE(Message->ShowAgainFlagValue());
}

TEST_F(SkinMessageTest, EachMessageKindShowsItsSystemIconAndCaptionAndTheCustomKindNoIconAndTheTitle) {
  App->SetTitle("Zorvik");
  struct Case {
    TMsgDlgType Type;
    // The system icon id, or 0 for a kind that has none.
    uintptr_t Icon;
    String Caption;
  };
  const Case Cases[] = {
    { mtWarning, IDI_WARNING, "Warning" },         { mtError, IDI_ERROR, "Error" },
    { mtInformation, IDI_INFORMATION, "Information" }, { mtConfirmation, IDI_QUESTION, "Confirm" },
    { mtCustom, 0, "Zorvik" },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Caption);
    WhileOpen([&] {
      EXPECT_EQ(Box()->Caption(), C.Caption);
      TImage* Image = ImageOf();
      ASSERT_NE(Image, nullptr);
      EXPECT_EQ(Image->Picture()->Icon()->Handle(), C.Icon ? LoadIconW(0, C.Icon) : HICON(0));
      const TskSkinStdLabel* Label = Box()->Message;
      // The icon is 32 by 32 at x 5, centred on the label's middle but never above y 10.
      EXPECT_EQ(Image->BoundsRect(), Bounds(5, std::max(10, Label->Top() + Label->Height() / 2 - 16), 32, 32));
    });
    Message->MessageDlg("?", C.Type, { mbOK }, 0);
  }
}

TEST_F(SkinMessageTest, ACustomBoxShowsTheListsPictureOnlyForAnIndexInTheList) {
  TCustomImageList Images { nullptr };
  Images.SetSize(24, 24);
  TBitmap Picture;
  Picture.SetSize(24, 24);
  Images.Add(&Picture, nullptr);
  WhileOpen([] {
    ASSERT_NE(ImageOf(), nullptr);
    // The picture takes the image list's size of 24 by 24.
    EXPECT_EQ(ImageOf()->BoundsRect(), Bounds(5, ImageOf()->Top(), 24, 24));
    EXPECT_FALSE(ImageOf()->Picture()->Icon()->Empty());
    EXPECT_EQ(Box()->Caption(), "自定义");
  });
  Message->CustomMessageDlg("?", "自定义", &Images, 0, { mbOK }, 0);
  // The list holds one picture at index 0, so -1 and 1 are both outside it and give no picture.
  for (int Index : { -1, 1 }) {
    WhileOpen([] { EXPECT_EQ(ImageOf(), nullptr); });
    Message->CustomMessageDlg("?", "自定义", &Images, Index, { mbOK }, 0);
  }
  WhileOpen([] { EXPECT_EQ(ImageOf(), nullptr); });
  // Without an image list there is no picture at all.
  Message->CustomMessageDlg("?", "自定义", nullptr, 0, { mbOK }, 0);
}

TEST_F(SkinMessageTest, ANamedDefaultButtonTakesTheFocusAndEnter) {
  WhileOpen([] {
    EXPECT_TRUE(ButtonOf("No")->Default());
    EXPECT_FALSE(ButtonOf("Yes")->Default());
    EXPECT_TRUE(ButtonOf("No")->Focused());
  }, [this] { Display->Key(VK_RETURN); });
  // The last argument names No as the default, so it takes the focus and answers Enter.
  EXPECT_EQ(Message->MessageDlg("?", mtConfirmation, { mbYes, mbNo }, 0, mbNo), mrNo);

  WhileOpen([] {
    EXPECT_FALSE(ButtonOf("Yes")->Default()) << "a kind the box does not show marks no button";
    EXPECT_FALSE(ButtonOf("No")->Default());
  });
  // A default kind not in the set marks no button.
  Message->MessageDlg("?", mtConfirmation, { mbYes, mbNo }, 0, mbIgnore);
}

TEST_F(SkinMessageTest, PosMethodsCentreBelowMinus10000ElsePlaceTheBoxAndLetOnSetShowPosMoveIt) {
  WhileOpen([] {
    // The fixture's screen is 1280 by 800; a place below -10000 centres the box on it.
    EXPECT_EQ(Box()->Left(), (1280 - Box()->Width()) / 2);
    EXPECT_EQ(Box()->Top(), (800 - Box()->Height()) / 2);
  });
  Message->MessageDlgPos("?", mtInformation, { mbOK }, 0, -10001, -10001);
  // -10000 itself is taken as a place, not as a request to centre.
  WhileOpen([] { EXPECT_EQ(TPoint(Box()->Left(), Box()->Top()), TPoint(-10000, 7)) << "-10000 is a place"; });
  Message->MessageDlgPos("?", mtInformation, { mbOK }, 0, -10000, 7);

  std::vector<TRect> Asked;
  // The handler gets the place the box would take, by reference, and moves it 10 right and 20
  // down.
  Message->OnSetShowPos = [&](int& AX, int& AY, int AWidth, int AHeight) {
    Asked.push_back(Bounds(AX, AY, AWidth, AHeight));
    AX += 10;
    AY += 20;
  };
  // -10001 asks the handler with the centred place, 0 with the top-left corner; both results are
  // then moved.
  for (int X : { -10001, 0 }) {
    WhileOpen([&] {
      EXPECT_EQ(Box()->BoundsRect(), Asked.back().Offset(10, 20)) << "moved from where it would go";
    });
    Message->MessageDlgPos("?", mtInformation, { mbOK }, 0, X, X);
  }
  ASSERT_EQ(Asked.size(), 2u);
  EXPECT_EQ(Asked[0].Left, (1280 - Asked[0].Width()) / 2);
  EXPECT_EQ(Asked[1].TopLeft(), TPoint(0, 0));

  // MessageDlg centres and WideMessageDlgPos places the box without calling the handler.
  WhileOpen([] { EXPECT_EQ(Box()->Left(), (1280 - Box()->Width()) / 2); });
  Message->MessageDlg("?", mtInformation, { mbOK }, 0);
  WhileOpen([] { EXPECT_EQ(Box()->Left(), 0); });
  Message->WideMessageDlgPos("?", mtInformation, { mbOK }, 0, 0, 0);
  EXPECT_EQ(Asked.size(), 2u) << "neither asks OnSetShowPos";
}

TEST_F(SkinMessageTest, HelpAsksTheApplicationForTheHelpContextAndLeavesTheBoxOpen) {
  std::vector<int> Asked;
  // Records the help context the application is asked for; returning true marks the request
  // handled.
  App->OnHelp = [&](Word, int Data, bool&) {
    Asked.push_back(Data);
    return true;
  };
  WhileOpen([this] {
    // A click on Help leaves the modal result at mrNone, so the box stays open.
    ClickOn(ButtonOf("Help"));
    EXPECT_EQ(Box()->ModalResult(), mrNone);
    EXPECT_EQ(Box()->HelpFile(), "zorvik.hlp");
  }, [this] { ClickOn(ButtonOf("OK")); });
  EXPECT_EQ(Message->MessageDlgHelp("?", mtInformation, { mbOK, mbHelp }, 77, "zorvik.hlp"), mrOk);
  EXPECT_EQ(Asked, std::vector<int> { 77 });
}

TEST_F(SkinMessageTest, AMessageTooWideForTheScreenWrapsAndTheBoxGrowsDownwards) {
  String Long;
  // Forty copies of one sentence, far wider than any screen.
  for (int I = 0; I < 40; ++I) Long += "请先选择您需要删除的项目！";
  int OneLine = 0;
  // One line's label height, measured from a short box, as the base for the wrapped height.
  WhileOpen([&] { OneLine = Box()->Message->Height(); });
  Message->MessageDlg2("请先选择您需要删除的项目！", "提示", mtInformation, { mbOK }, 0);
  WhileOpen([&] {
    TskSkinStdLabel* Label = Box()->Message;
    EXPECT_TRUE(Label->WordWrap());
    EXPECT_GT(Label->Height(), 2 * OneLine);
    // The box never grows wider than its frame's maximum width.
    EXPECT_LE(Box()->Width(), Box()->BSF->GetMaxWidth());
    EXPECT_LE(Label->Left() + Label->Width() + 40, Box()->ClientWidth()) << "the text stays inside";
    EXPECT_EQ(Box()->ClientHeight(), 25 + Label->Height() + 50);
    EXPECT_GE(ButtonOf("OK")->Top(), Label->Top() + Label->Height()) << "the row is below the text";
  });
  Message->MessageDlg2(Long, "提示", mtInformation, { mbOK }, 0);
}

// A message of more lines than the work area holds never makes the box taller than the work area: the text
// scrolls in a box with its bar, the whole message still in the label, and the buttons (and the show-again
// box) stay below the text on every work area; a message that fits sits on the form as before.
TEST_F(SkinMessageTest, AMessageTallerThanTheWorkAreaScrollsAndTheBoxStaysOnIt) {
  String Long = "99 个文件未添加";
  // One header line and 99 paths make 100 lines, more than any of the work areas below can show.
  for (int I = 0; I < 99; ++I) Long += "\n/home/user/videos/clip" + IntToStr(I) + ".mkv";
  // The last work area is only 300 pixels high and starts at y 30.
  for (const TRect WorkArea : { Rect(0, 0, 1280, 800), Rect(0, 0, 1024, 600), Rect(0, 30, 800, 330) }) {
    for (const bool ShowAgain : { false, true }) {
      SCOPED_TRACE(IntToStr(WorkArea.Height()) + (ShowAgain ? " with the show-again box" : ""));
      Display->SetWorkArea(WorkArea);
      Message->SetShowAgainFlag(ShowAgain);
      WhileOpen([&] {
        TskMessageForm* Form = Box();
        EXPECT_LE(Form->Height(), WorkArea.Height());
        EXPECT_LE(Form->Width(), WorkArea.Width());
        ASSERT_NE(Form->MessageScroll, nullptr);
        EXPECT_EQ(Form->Message->Parent(), Form->MessageScroll);
        EXPECT_EQ(Form->Message->Caption(), Long);
        EXPECT_TRUE(Form->MessageScrollBar->Visible()) << "the text scrolls";
        // The bottom edge of the scrolling box, which the buttons and the show-again box must stay
        // below.
        const int TextBottom = Form->MessageScroll->Top() + Form->MessageScroll->Height();
        EXPECT_GE(ButtonOf("OK")->Top(), TextBottom) << "the button covers no text";
        EXPECT_LE(ButtonOf("OK")->Top() + ButtonOf("OK")->Height(), Form->ClientHeight());
        if (ShowAgain) {
          EXPECT_GE(Form->DisplayCheckBox->Top(), TextBottom);
        }
        // The scroll bar stays inside the client area.
        EXPECT_LE(Form->MessageScrollBar->Left() + Form->MessageScrollBar->Width(), Form->ClientWidth());
      });
      Message->MessageDlg2(Long, "提示", mtWarning, { mbOK }, 0);
    }
  }
  // Clears the flag, then checks that a one-line message puts its label straight on the form with
  // no scroll box.
  Message->SetShowAgainFlag(false);
  WhileOpen([&] {
    EXPECT_EQ(Box()->MessageScroll, nullptr);
    EXPECT_EQ(Box()->Message->Parent(), Box());
  });
  Message->MessageDlg2("一行", "提示", mtWarning, { mbOK }, 0);
}

// A text that scrolls follows the wheel over it and the keys while its OK button has the focus: the wheel
// and Down move it on, Page Down by a page less a line, Home and End to its ends, Up back by a line.
TEST_F(SkinMessageTest, AScrollingTextFollowsTheWheelAndTheKeys) {
  String Long = "99 个文件未添加";
  for (int I = 0; I < 99; ++I) Long += "\n/home/user/videos/clip" + IntToStr(I) + ".mkv";
  // A 600-high work area makes the 100-line message scroll.
  Display->SetWorkArea(Rect(0, 0, 1024, 600));
  WhileOpen([&] {
    TskMessageForm* Form = Box();
    ASSERT_NE(Form->MessageScrollBar, nullptr);
    TskSkinScrollBar* Bar = Form->MessageScrollBar;
    // A point inside the scrolling box, so the wheel goes to it.
    const TPoint Text = Form->MessageScroll->ClientToScreen(TPoint(20, 20));
    ASSERT_EQ(Bar->Position(), 0);
    // A negative delta turns the wheel towards the user, which moves the text on.
    Display->Wheel(-WHEEL_DELTA, Text.X, Text.Y);
    const int Notch = Bar->Position();
    EXPECT_GT(Notch, 0) << "the wheel turned towards the user moves the text on";
    EXPECT_EQ(Form->Message->Top(), -Notch) << "the text moved with the bar";
    Display->Key(VK_DOWN);
    // One Down moves the bar by a line; the notch is then checked as three of those.
    const int Line = Bar->Position() - Notch;
    EXPECT_GT(Line, 0);
    EXPECT_EQ(Notch, 3 * Line) << "a notch is three lines";
    Display->Key(VK_NEXT);
    // Page Down adds the client height less one line to where Down left the bar.
    EXPECT_EQ(Bar->Position(), Notch + Line + Form->MessageScroll->ClientHeight() - Line);
    Display->Key(VK_UP);
    EXPECT_EQ(Bar->Position(), Notch + Form->MessageScroll->ClientHeight() - Line);
    Display->Key(VK_END);
    // The largest position, where the page's last line meets the bar's Max.
    EXPECT_EQ(Bar->Position(), Bar->Max() - Bar->PageSize() + 1);
    EXPECT_EQ(Form->Message->Top() + Form->Message->Height(), Form->MessageScroll->ClientHeight()) << "the last line shows";
    Display->Key(VK_HOME);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Form->Message->Top(), 0);
    EXPECT_TRUE(ButtonOf("OK")->Focused()) << "the keys leave the focus where it is";
  }, [this] { Display->Key(VK_RETURN); });
  EXPECT_EQ(Message->MessageDlg2(Long, "提示", mtWarning, { mbOK }, 0), mrOk);
}

TEST_F(SkinMessageTest, TheBoxHasAFrameOfItsOwnWithTheComponentsSkinsAndAlphaAndIsFreedAfterwards) {
  // Separate models for the frame and for the controls, so each can be checked apart.
  TskSkinData Frames { nullptr }, Controls { nullptr };
  Message->SetSkinData(&Frames);
  Message->SetCtrlSkinData(&Controls);
  Message->SetAlphaBlend(true);
  Message->SetAlphaBlendAnimation(true);
  Message->SetAlphaBlendValue(150);
  WhileOpen([&] {
    const TskSkinForm* Frame = Box()->BSF;
    EXPECT_EQ(Frame->Owner(), Box());
    EXPECT_EQ(Frame->SkinData(), &Frames);
    EXPECT_EQ(Frame->MenusSkinData(), &Controls);
    // The box's frame shows no border icons.
    EXPECT_TRUE(Frame->BorderIcons().Empty());
    EXPECT_TRUE(Frame->AlphaBlend());
    EXPECT_TRUE(Frame->AlphaBlendAnimation());
    EXPECT_EQ(Frame->AlphaBlendValue(), 150);
    EXPECT_EQ(Box()->Owner(), App.get());
    EXPECT_EQ(Box()->BorderStyle(), bsDialog);
    EXPECT_TRUE(Box()->KeyPreview());
  });
  Message->MessageDlg("?", mtInformation, { mbOK }, 0);
  // The box is freed before MessageDlg returns, so no form is left on the screen.
  EXPECT_EQ(Screen->FormCount(), 0) << "the box is freed before the call returns";

  // Both links point at one model, which is then freed; both must be cleared.
  auto Shared = std::make_unique<TskSkinData>(nullptr);
  Message->SetSkinData(Shared.get());
  Message->SetCtrlSkinData(Shared.get());
  Shared.reset();
  EXPECT_EQ(Message->SkinData(), nullptr) << "a freed model is forgotten";
  EXPECT_EQ(Message->CtrlSkinData(), nullptr);
}

TEST_F(SkinMessageTest, AMenuCommandsMessageBoxAnswersKeysOnceTheMenuClosed) {
  TForm* Main = nullptr;
  // A main form with a skinned frame and a menu, whose item runs a message box on Delete.
  App->CreateForm(Main);
  auto* Frame = new TskSkinForm(Main);
  auto* Menu = new TMainMenu(Main);
  auto* Item = new TMenuItem(Menu);
  Item->SetShortCut(ShortCut(VK_DELETE, {}));
  int Result = -1;
  Item->OnClick = [&](TObject*) {
    // Escape is queued before the box opens; the OK-only box makes OK its cancel button, so Escape
    // answers mrOk.
    Later([this] { Display->Key(VK_ESCAPE); });
    Result = Message->MessageDlg2("请先选择您需要删除的项目！", "提示", mtInformation, { mbOK }, 0);
  };
  Menu->Items()->Add(Item);
  Frame->SetMainMenu(Menu);
  Main->Show();
  // Enters menu mode on the frame, so that the click below has an open menu to close.
  Frame->SkinMenuOpen();
  SendMessage(Main->Handle(), WM_LBUTTONDOWN, 0, 0);  // closes the menu
  // With the menu closed, Delete fires the item's shortcut and opens the box, which then answers
  // the queued Escape.
  Display->Key(VK_DELETE);
  EXPECT_EQ(Result, mrOk);
  // The frame has left menu mode.
  EXPECT_FALSE(Frame->InMenu);
}

}  // namespace
