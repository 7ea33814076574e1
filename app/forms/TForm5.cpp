/*
 * Builds the options dialog in code and moves its values between the controls and the settings
 * file. CreateComponents makes every control with the form as owner and groups the radios of each
 * option into arrays whose positions are the option's values "0", "1", and so on. AssignProperties
 * and its helpers lay out the frame, the two pages, the groups, the boxes and the buttons, and
 * connect the click handlers; ResolveReferences gives each control one of the main window's two
 * skin models. Creation clicks the hidden Button1, which reads the settings into the controls.
 * "确定" clicks the hidden Button2, which writes them back, then closes.
 */
#include "app/forms/TForm5.h"

#include <utility>
#include <vector>

#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/settings/OptionFile.h"
#include "platform/base/Exception.h"
#include "platform/gdi/TFont.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TPanel.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinPageControl.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/form/TskSkinForm.h"

TForm5* Form5 = nullptr;

namespace {

// Rows of radio and check boxes inside a group box.
constexpr int BoxLeft = 24;
// Rows sit 30 pixels apart from 34: row 3 spans 124 to 146, inside a 160-high group, and row 1 of
// the 110-high overwrite group ends at 86.
constexpr int FirstBoxTop = 34;
constexpr int BoxPitch = 30;
constexpr int BoxWidth = 300;
constexpr int BoxHeight = 22;
// The thread-count list holds the texts "1" to "19", which are also the only texts Button2 can
// write for Thread_Count.
constexpr int ThreadCountItems = 19;

void PlaceGroup(TskSkinPanel* Group, TWinControl* Parent, TRect Bounds, const String& Caption) {
  Group->SetParent(Parent);
  Group->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  Group->SetSkinDataName("groupbox");
  Group->SetCaption(Caption);
}

/// A box of a group's Row-th line; a radio excludes the others of its group box.
void PlaceBox(TskSkinCheckRadioBox* Box, TskSkinPanel* Group, int Row, const String& Caption, bool Radio,
              bool Checked) {
  Box->SetParent(Group);
  // Left and top are relative to the group panel, since it is the box's parent.
  Box->SetBounds(BoxLeft, FirstBoxTop + Row * BoxPitch, BoxWidth, BoxHeight);
  Box->SetCaption(Caption);
  if (Radio) {
    Box->SetRadio(true);
    // Every radio gets the same group index 1, so each group stays apart from the others only
    // because each has its own parent panel.
    Box->SetGroupIndex(1);
    Box->SetSkinDataName("radiobox");
  }
  // Set after the radio settings, so a radio that starts on already takes part in its group.
  Box->SetChecked(Checked);
}

/// The radio of the value "0", "1", ... of a value set the settings file's reading rule guarantees.
TskSkinCheckRadioBox* RadioOfValue(const String& Value, std::span<TskSkinCheckRadioBox* const> Radios) {
  // Only the first character counts: with FAfterDoneRadios, "3" yields skSkinCheckRadioBox5 and
  // "0" yields skSkinCheckRadioBox1.
  return Radios[size_t(Value.at(0) - '0')];
}

/// The value ("0", "1", ...) of the radio that is on; empty when none is.
String ValueOfRadios(std::span<TskSkinCheckRadioBox* const> Radios) {
  // The first radio that is on wins; if the third of the priority radios is on, the result is "2".
  for (size_t Index = 0; Index < Radios.size(); ++Index)
    if (Radios[Index]->Checked()) return String(1, char('0' + Index));
  return {};
}

}  // namespace

// Only a reference to the main window is kept, so that window must outlive the dialog, whose
// handlers use its engine and message box.
TForm5::TForm5(TComponent* AOwner, TForm1& AMainWindow) : TForm(AOwner), FMainWindow(AMainWindow) {}

TForm5::~TForm5() = default;

void TForm5::CreateComponents() {
  skSkinForm1 = new TskSkinForm(this);
  skSkinPageControl1 = new TskSkinPageControl(this);
  skSkinTabSheet1 = new TskSkinTabSheet(this);
  skSkinPanel4 = new TskSkinPanel(this);
  skSkinCheckRadioBox9 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox10 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox11 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox12 = new TskSkinCheckRadioBox(this);
  skSkinPanel2 = new TskSkinPanel(this);
  skSkinStdLabel1 = new TskSkinStdLabel(this);
  skSkinComboBox2 = new TskSkinComboBox(this);
  skSkinCheckRadioBox8 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox7 = new TskSkinCheckRadioBox(this);
  skSkinTabSheet2 = new TskSkinTabSheet(this);
  skSkinPanel1 = new TskSkinPanel(this);
  skSkinCheckRadioBox3 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox6 = new TskSkinCheckRadioBox(this);
  skSkinPanel3 = new TskSkinPanel(this);
  skSkinCheckRadioBox1 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox2 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox4 = new TskSkinCheckRadioBox(this);
  skSkinCheckRadioBox5 = new TskSkinCheckRadioBox(this);
  skSkinButton6 = new TskSkinButton(this);
  skSkinButton1 = new TskSkinButton(this);
  Panel1 = new TPanel(this);
  Button1 = new TButton(this);
  Button2 = new TButton(this);
  // The order here, not the numbers in the names, fixes each radio's value: skSkinCheckRadioBox4
  // is After_Done "2". The page-building steps and ResolveReferences index these arrays, so they
  // must run after this.
  FAfterDoneRadios = { skSkinCheckRadioBox1, skSkinCheckRadioBox2, skSkinCheckRadioBox4, skSkinCheckRadioBox5 };
  FPriorityRadios = { skSkinCheckRadioBox9, skSkinCheckRadioBox10, skSkinCheckRadioBox11, skSkinCheckRadioBox12 };
  FOverwriteRadios = { skSkinCheckRadioBox3, skSkinCheckRadioBox6 };
}

void TForm5::AssignProperties() {
  SetName("Form5");
  SetBorderIcons({});
  SetBorderStyle(bsSingle);
  SetCaption("选项");
  SetClientWidth(526);
  SetClientHeight(464);
  SetPosition(poMainFormCenter);
  AssignFrame();

  skSkinPageControl1->SetName("skSkinPageControl1");
  skSkinPageControl1->SetParent(this);
  // The pages end at 412, leaving the band below for the buttons at 424 within the 464-high client
  // area.
  skSkinPageControl1->SetBounds(10, 10, 506, 402);
  skSkinPageControl1->SetSkinDataName("tab");
  AssignCpuPage();
  AssignGeneralPage();
  // The "常规" page is shown first even though the CPU page is built first.
  skSkinPageControl1->SetActivePage(skSkinTabSheet2);
  AssignButtons();
  // Assigned last, after every control has been laid out, because FormCreate reads into them.
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

// The frame keeps the dialog's client size whatever skin it draws.
void TForm5::AssignFrame() {
  skSkinForm1->SetName("skSkinForm1");
  TFont CaptionFont;
  CaptionFont.SetName("Arial");
  CaptionFont.SetHeight(14);
  CaptionFont.SetStyle({ fsBold });
  // The same 526 by 464 as the form's own client size, so skinning does not resize the dialog.
  skSkinForm1->SetClientWidth(526);
  skSkinForm1->SetClientHeight(464);
  skSkinForm1->SetDefCaptionFont(&CaptionFont);
  skSkinForm1->SetBorderIcons({});
}

void TForm5::AssignCpuPage() {
  skSkinTabSheet1->SetName("skSkinTabSheet1");
  skSkinTabSheet1->SetPageControl(skSkinPageControl1);
  skSkinTabSheet1->SetCaption("CPU");

  skSkinPanel4->SetName("skSkinPanel4");
  PlaceGroup(skSkinPanel4, skSkinTabSheet1, Bounds(14, 12, 470, 160), "转换时CPU利用方式");
  const char* const PriorityCaptions[] = { "系统空闲时进行", "最低优先级进行", "较低优先级进行", "正常优先级进行" };
  const char* const PriorityNames[] = { "skSkinCheckRadioBox9", "skSkinCheckRadioBox10", "skSkinCheckRadioBox11",
                                        "skSkinCheckRadioBox12" };
  for (int Row = 0; Row < 4; ++Row) {
    FPriorityRadios[Row]->SetName(PriorityNames[Row]);
    // Normal priority starts on; the read at creation replaces it with the stored value.
    PlaceBox(FPriorityRadios[Row], skSkinPanel4, Row, PriorityCaptions[Row], true, Row == 3);
  }

  skSkinPanel2->SetName("skSkinPanel2");
  PlaceGroup(skSkinPanel2, skSkinTabSheet1, Bounds(14, 186, 470, 166), "转换参数");
  skSkinStdLabel1->SetName("skSkinStdLabel1");
  skSkinStdLabel1->SetParent(skSkinPanel2);
  skSkinStdLabel1->SetLeft(BoxLeft);
  skSkinStdLabel1->SetTop(FirstBoxTop);
  skSkinStdLabel1->SetCaption("同时进行转换的文件个数");
  skSkinComboBox2->SetName("skSkinComboBox2");
  skSkinComboBox2->SetParent(skSkinPanel2);
  // Placed 24 pixels under the label's top, below the label.
  skSkinComboBox2->SetBounds(BoxLeft, FirstBoxTop + 24, 120, 22);
  skSkinComboBox2->SetStyle(skcbFixedStyle);
  skSkinComboBox2->SetDropDownCount(8);
  for (int Count = 1; Count <= ThreadCountItems; ++Count) skSkinComboBox2->Items()->Add(std::to_string(Count));
  skSkinComboBox2->SetItemIndex(0);
  skSkinCheckRadioBox8->SetName("skSkinCheckRadioBox8");
  PlaceBox(skSkinCheckRadioBox8, skSkinPanel2, 2, "转换时进行实时视频预览", false, false);
  skSkinCheckRadioBox7->SetName("skSkinCheckRadioBox7");
  PlaceBox(skSkinCheckRadioBox7, skSkinPanel2, 3, "启用多线程模式   （同时进行转换的视频个数）", false, true);
  // Hidden but still on from its PlaceBox call, so Button2 writes Thread_Count unless code turns
  // it off.
  skSkinCheckRadioBox7->SetVisible(false);
  // Attached after the box was set off, so that initial setting does not reach the engine; the
  // read at creation does.
  skSkinCheckRadioBox8->OnClick = [this](TObject* Sender) { skSkinCheckRadioBox8Click(Sender); };
}

void TForm5::AssignGeneralPage() {
  skSkinTabSheet2->SetName("skSkinTabSheet2");
  skSkinTabSheet2->SetPageControl(skSkinPageControl1);
  skSkinTabSheet2->SetCaption("常规");

  skSkinPanel1->SetName("skSkinPanel1");
  PlaceGroup(skSkinPanel1, skSkinTabSheet2, Bounds(14, 12, 470, 110), "如果输出文件存在时");
  skSkinCheckRadioBox3->SetName("skSkinCheckRadioBox3");
  PlaceBox(skSkinCheckRadioBox3, skSkinPanel1, 0, "直接覆盖输出文件", true, false);
  skSkinCheckRadioBox6->SetName("skSkinCheckRadioBox6");
  // Renaming starts on, which is value "1".
  PlaceBox(skSkinCheckRadioBox6, skSkinPanel1, 1, "自动重命名输出文件", true, true);

  skSkinPanel3->SetName("skSkinPanel3");
  PlaceGroup(skSkinPanel3, skSkinTabSheet2, Bounds(14, 136, 470, 160), "转换工作完成后");
  const char* const AfterDoneCaptions[] = { "自动打开输出文件夹", "自动关闭计算机", " 播放提示音乐", "不进行任何操作" };
  const char* const AfterDoneNames[] = { "skSkinCheckRadioBox1", "skSkinCheckRadioBox2", "skSkinCheckRadioBox4",
                                         "skSkinCheckRadioBox5" };
  for (int Row = 0; Row < 4; ++Row) {
    FAfterDoneRadios[Row]->SetName(AfterDoneNames[Row]);
    // Opening the output folder starts on, which is value "0".
    PlaceBox(FAfterDoneRadios[Row], skSkinPanel3, Row, AfterDoneCaptions[Row], true, Row == 0);
  }
}

// OK and Cancel below the pages, and the hidden panel with the read and write steps beyond the client area.
void TForm5::AssignButtons() {
  skSkinButton6->SetName("skSkinButton6");
  skSkinButton6->SetParent(this);
  skSkinButton6->SetBounds(346, 424, 80, 27);
  skSkinButton6->SetCaption("确定");
  skSkinButton6->OnClick = [this](TObject* Sender) { skSkinButton6Click(Sender); };
  skSkinButton1->SetName("skSkinButton1");
  skSkinButton1->SetParent(this);
  skSkinButton1->SetBounds(436, 424, 80, 27);
  skSkinButton1->SetCaption("取消");
  skSkinButton1->OnClick = [this](TObject* Sender) { skSkinButton1Click(Sender); };

  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  // Left 540 lies past the 526-pixel client width, and the panel is hidden as well; its buttons
  // are reached only through Click.
  Panel1->SetBounds(540, 10, 100, 64);
  Panel1->SetVisible(false);
  Button1->SetName("Button1");
  Button1->SetParent(Panel1);
  Button1->SetBounds(8, 8, 84, 22);
  Button1->SetCaption("读取ini");
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->SetName("Button2");
  Button2->SetParent(Panel1);
  Button2->SetBounds(8, 34, 84, 22);
  Button2->SetCaption("写ini");
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
}

void TForm5::ResolveReferences() {
  TskSkinData* Skin = FMainWindow.skSkinData1;
  skSkinForm1->SetSkinData(Skin);
  skSkinPageControl1->SetSkinData(Skin);
  for (TskSkinPanel* Group : { skSkinPanel4, skSkinPanel2, skSkinPanel1, skSkinPanel3 }) Group->SetSkinData(Skin);
  skSkinStdLabel1->SetSkinData(Skin);
  skSkinComboBox2->SetSkinData(Skin);
  skSkinButton6->SetSkinData(Skin);
  skSkinButton1->SetSkinData(Skin);
  // The second skin model is used for all the radio and check boxes; every other control uses the
  // first.
  TskSkinData* BoxSkin = FMainWindow.skSkinData2;
  for (auto Radios : { std::span<TskSkinCheckRadioBox* const>(FPriorityRadios),
                       std::span<TskSkinCheckRadioBox* const>(FAfterDoneRadios),
                       std::span<TskSkinCheckRadioBox* const>(FOverwriteRadios) })
    for (TskSkinCheckRadioBox* Radio : Radios) Radio->SetSkinData(BoxSkin);
  skSkinCheckRadioBox8->SetSkinData(BoxSkin);
  skSkinCheckRadioBox7->SetSkinData(BoxSkin);
}

// Runs the read through the button, just as "确定" runs the write.
void TForm5::FormCreate(TObject*) { Button1->Click(); }

void TForm5::Button1Click(TObject*) {
  // A saved count selects its item; the default "0" or any other text leaves the selection as it is.
  const int ThreadCountItem = skSkinComboBox2->Items()->IndexOf(ReadOption(okThreadCount));
  if (ThreadCountItem >= 0) skSkinComboBox2->SetItemIndex(ThreadCountItem);
  // Checking one radio clears the others of its group, so the stored value replaces the default
  // chosen at layout.
  RadioOfValue(ReadOption(okAfterDone), FAfterDoneRadios)->SetChecked(true);
  RadioOfValue(ReadOption(okThreadPriority), FPriorityRadios)->SetChecked(true);
  RadioOfValue(ReadOption(okOverwriteFile), FOverwriteRadios)->SetChecked(true);
  // Any value other than "1" turns preview off, and because this box has a click handler the
  // engine follows the value read.
  skSkinCheckRadioBox8->SetChecked(ReadOption(okShowPreview) == "1");
}

void TForm5::Button2Click(TObject*) {
  // The values are gathered first and then written in one call.
  std::vector<std::pair<const TOptionKey*, String>> Values;
  auto Add = [&Values](const TOptionKey& Key, const String& Value) {
    // Drops a radio group with nothing on, where ValueOfRadios returned empty.
    if (!Value.empty()) Values.emplace_back(&Key, Value);
  };
  if (skSkinCheckRadioBox7->Checked()) Add(okThreadCount, skSkinComboBox2->Text());
  Add(okAfterDone, ValueOfRadios(FAfterDoneRadios));
  // Always written, "1" or "0".
  Add(okShowPreview, skSkinCheckRadioBox8->Checked() ? "1" : "0");
  Add(okThreadPriority, ValueOfRadios(FPriorityRadios));
  Add(okOverwriteFile, ValueOfRadios(FOverwriteRadios));
  WriteOptions(Values);
}

// A file that refuses the choice (an installed copy on a read-only or full home) is told as at start-up, in
// the skin with its cause; the dialog closes all the same, its choice in force for this run, since the rest
// of the program reads the controls.
void TForm5::skSkinButton6Click(TObject*) {
  try {
    Button2->Click();
  } catch (const EIniFileException& Refusal) {
    // Only a refused settings write is caught here; any other error leaves the handler before
    // Close runs, so the dialog stays open.
    FMainWindow.skSkinMessage1->MessageDlg2(UnwritableOptionFileText(Refusal) + "\n所选设置只在本次运行中有效。", "提示",
                                            mtWarning, { mbOK }, 0);
  }
  // Closes after a refused write as well, so the controls keep the choice for the rest of the run.
  Close();
}

void TForm5::skSkinButton1Click(TObject*) { Close(); }

void TForm5::skSkinCheckRadioBox8Click(TObject*) {
  // Passes the box's state to the main window's engine on each click, whether the user or code
  // made it.
  FMainWindow.FFConverter->SetPreview(skSkinCheckRadioBox8->Checked());
}
