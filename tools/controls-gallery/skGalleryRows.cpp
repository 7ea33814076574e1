/*
 * Builds the gallery's rows of skinned controls; the public Add...Rows functions each call a set
 * of local row builders, and the order of those calls is the order of rows on the sheet. Each row
 * gets a factory, mostly from Maker, that makes a fresh control on the gallery's form, sets it up
 * and binds it to the gallery's skin, plus states whose Enter functions move the pointer, press,
 * focus, disable or otherwise change the control before it is copied. Views with scroll bars sit
 * in a plain holder panel whose children are found again by index, so creation order matters.
 * Dialogs and open drop-down lists become picture rows: a step queued before a modal Execute takes
 * the picture and ends the dialog.
 */
#include "tools/controls-gallery/skGalleryRows.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/display/HeadlessPresenter.h"
#include "platform/base/TStrings.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/EmbeddedResources.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TPanel.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinLinkLabel.h"
#include "skin/boxctrls/TskSkinNumEdit.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/IskSkinPopupMenu.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/controls/TskSkinCustomTreeView.h"
#include "skin/controls/TskSkinMenuButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinListBox.h"
#include "skin/boxctrls/TskPopupOfficeListBox.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "app/catalogue/FormatCatalogue.h"
#include "platform/ui/toolkit/TForm.h"
#include "skin/core/TskSkinData.h"
#include "skin/controls/TskSkinPageControl.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinUpDown.h"
#include "skin/controls/TskPngImageList.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinSlider.h"
#include "skin/controls/TskSkinSplitter.h"
#include "skin/boxctrls/TskPopupListBox.h"
#include "skin/dialogs/TskCustomShellComboBox.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskSelectSkinDialog.h"
#include "skin/dialogs/TskSelectSkinDlgForm.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskOpenDlgForm.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinOpenDialog.h"
#include "skin/dialogs/TskSkinDirectoryListBox.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"
#include "skin/dialogs/TskSkinDriveComboBox.h"
#include "skin/dialogs/TskSkinFileListBox.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"
#include "skin/controls/TskSkinStatusBar.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinTextLabel.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/skFormFinders.h"
#include "skin/ribbon/TskAppButton.h"
#include "skin/ribbon/TskAppMenu.h"
#include "skin/ribbon/TskAppMenuPage.h"
#include "skin/ribbon/TskRibbon.h"
#include "skin/ribbon/TskRibbonPage.h"
#include "tools/controls-gallery/TskControlsGallery.h"
#include "tools/controls-gallery/skGalleryFrames.h"
#include "platform/base/MainThread.h"
#include "resources/EmbeddedSkins.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/core/TskCompressedSkinList.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

using TEnter = std::function<void(TControl*, HeadlessPresenter&)>;

/// A control of class T on Parent, set up by Setup and then bound to the gallery's skin.
template <class T>
TskControlsGallery::TMake Maker(TskControlsGallery& Gallery, std::function<void(T*)> Setup) {
  // Setup runs before SetSkinData, so sizes and modes set there are in place when the skin is
  // bound. The factory keeps a reference to Gallery, which must outlive it.
  return [&Gallery, Setup](TWinControl* Parent) -> TControl* {
    auto* Control = new T(Parent);
    // Parent is passed as the constructor argument and also set as parent, so the control shows on
    // the form.
    Control->SetParent(Parent);
    Setup(Control);
    Control->SetSkinData(Gallery.Skin());
    return Control;
  };
}

/// The pointer at (X, Y) of the control; Pressed also holds the left button down there.
TEnter Pointer(std::function<TPoint(TControl*)> Where, bool Pressed = false) {
  return [Where, Pressed](TControl* Control, HeadlessPresenter& Display) {
    // Where gives a point in the control's client coordinates; it is evaluated when the state is
    // entered, after setup, and turned into screen coordinates for the presenter.
    const TPoint P = Control->ClientToScreen(Where(Control));
    Display.MoveTo(P.X, P.Y);
    if (Pressed) Display.ButtonDown(P.X, P.Y);
  };
}

TEnter Disabled() {
  return [](TControl* Control, HeadlessPresenter&) { Control->SetEnabled(false); };
}

TEnter Focused() {
  // The cast is unchecked, so this state is used only on windowed controls.
  return [](TControl* Control, HeadlessPresenter&) { static_cast<TWinControl*>(Control)->SetFocus(); };
}

TPoint ThumbCentre(TControl* Control) {
  // The centre of Buttons[0].R, the point the thumb states of the scroll bar rows aim at, in
  // client coordinates as Pointer expects.
  const TRect& R = static_cast<TskSkinScrollBar*>(Control)->Buttons[0].R;
  return { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
}

void AddScrollBars(TskControlsGallery& Gallery) {
  auto Horizontal = Maker<TskSkinScrollBar>(Gallery, [](TskSkinScrollBar* Bar) {
    Bar->SetBounds(0, 0, 220, 19);
    Bar->SetRange(0, 100, 30, 20);
  });
  // 8 pixels in from the right end, midway down: (212, 9) on the 220 x 19 bar.
  auto IncreaseEnd = [](TControl* C) { return TPoint { C->Width() - 8, C->Height() / 2 }; };
  Gallery.AddRow("滚动条", Horizontal,
                 { { "正常", nullptr },
                   { "悬停按钮", Pointer(IncreaseEnd) },
                   { "按下按钮", Pointer(IncreaseEnd, true) },
                   { "悬停滑块", Pointer(ThumbCentre) },
                   { "拖动滑块", Pointer(ThumbCentre, true) },
                   { "焦点", [](TControl* C, HeadlessPresenter&) {
                      // SetCanFocused(true) comes before SetFocus asks the bar for the focus.
                      static_cast<TskSkinScrollBar*>(C)->SetCanFocused(true);
                      static_cast<TskSkinScrollBar*>(C)->SetFocus();
                    } },
                   { "禁用", Disabled() } });
  auto Vertical = Maker<TskSkinScrollBar>(Gallery, [](TskSkinScrollBar* Bar) {
    Bar->SetKind(sbVertical);
    Bar->SetSkinDataName("vscrollbar");
    Bar->SetDefaultHeight(0);
    Bar->SetBounds(0, 0, 19, 130);
    Bar->SetRange(0, 100, 60, 0);
  });
  // (9, 8) on the 19 x 130 bar, 8 pixels below its top end.
  auto LowEnd = [](TControl* C) { return TPoint { C->Width() / 2, 8 }; };
  Gallery.AddRow("垂直滚动条", Vertical,
                 { { "正常", nullptr },
                   { "悬停按钮", Pointer(LowEnd) },
                   { "按下按钮", Pointer(LowEnd, true) },
                   { "悬停滑块", Pointer(ThumbCentre) },
                   { "禁用", Disabled() } });
}

void AddUpDowns(TskControlsGallery& Gallery) {
  auto Horizontal = Maker<TskSkinUpDown>(Gallery, [](TskSkinUpDown* UpDown) { UpDown->SetBounds(0, 0, 50, 25); });
  // On the 50 x 25 up-down, Right is (37, 12) and Left is (12, 12).
  auto Right = [](TControl* C) { return TPoint { C->Width() * 3 / 4, C->Height() / 2 }; };
  auto Left = [](TControl* C) { return TPoint { C->Width() / 4, C->Height() / 2 }; };
  Gallery.AddRow("微调按钮", Horizontal,
                 { { "正常", nullptr },
                   { "悬停增加", Pointer(Right) },
                   { "按下减少", Pointer(Left, true) },
                   { "禁用", Disabled() } });
  auto Vertical = Maker<TskSkinUpDown>(Gallery, [](TskSkinUpDown* UpDown) {
    UpDown->SetOrientation(udVertical);
    UpDown->SetSkinDataName("vupdown");
    UpDown->SetBounds(0, 0, 20, 40);
  });
  // (10, 10) on the 20 x 40 vertical up-down, in its upper half.
  auto Top = [](TControl* C) { return TPoint { C->Width() / 2, C->Height() / 4 }; };
  Gallery.AddRow("垂直微调按钮", Vertical,
                 { { "正常", nullptr }, { "悬停增加", Pointer(Top) }, { "按下增加", Pointer(Top, true) } });
  auto Free = Maker<TskSkinUpDown>(Gallery, [](TskSkinUpDown* UpDown) {
    // Skin size is turned off before SetBounds, so the row shows the up-down at 60 x 22.
    UpDown->SetUseSkinSize(false);
    UpDown->SetBounds(0, 0, 60, 22);
  });
  Gallery.AddRow("自由尺寸微调", Free,
                 { { "正常", nullptr }, { "悬停增加", Pointer(Right) }, { "按下减少", Pointer(Left, true) },
                   { "禁用", Disabled() } });
}

TEnter Checked(TCheckBoxState State, TEnter Then = nullptr) {
  return [State, Then](TControl* Control, HeadlessPresenter& Display) {
    // The state is set first and Then runs after, so the focused and disabled cells show a checked
    // box.
    static_cast<TskSkinCheckRadioBox*>(Control)->SetState(State);
    if (Then) Then(Control, Display);
  };
}

void AddCheckRadioBoxes(TskControlsGallery& Gallery) {
  // A fixed 60 pixels in, midway down: (60, 12) on the 170 x 25 boxes.
  auto Caption = [](TControl* C) { return TPoint { 60, C->Height() / 2 }; };
  auto Flat = Maker<TskSkinCheckRadioBox>(Gallery, [](TskSkinCheckRadioBox* Box) {
    Box->SetBounds(0, 0, 170, 25);
    Box->SetCaption("转换完成后关机");
  });
  Gallery.AddRow("复选框", Flat,
                 { { "未选中", nullptr },
                   { "选中", Checked(cbChecked) },
                   { "不确定", Checked(cbGrayed) },
                   { "悬停", Pointer(Caption) },
                   { "按下", Pointer(Caption, true) },
                   { "焦点", Checked(cbChecked, Focused()) },
                   { "禁用", Checked(cbChecked, Disabled()) } });
  auto Raised = Maker<TskSkinCheckRadioBox>(Gallery, [](TskSkinCheckRadioBox* Box) {
    Box->SetFlat(false);
    Box->SetBounds(0, 0, 170, 25);
    Box->SetCaption("保持原始宽高比");
  });
  Gallery.AddRow("复选框（立体）", Raised,
                 { { "未选中", nullptr },
                   { "选中", Checked(cbChecked) },
                   { "不确定", Checked(cbGrayed) },
                   { "悬停", Checked(cbChecked, Pointer(Caption)) },
                   { "焦点", Focused() },
                   { "禁用", Checked(cbChecked, Disabled()) } });
  auto Radio = Maker<TskSkinCheckRadioBox>(Gallery, [](TskSkinCheckRadioBox* Box) {
    Box->SetRadio(true);
    Box->SetSkinDataName("radiobox");
    Box->SetBounds(0, 0, 170, 25);
    Box->SetCaption("输出到源文件夹");
  });
  Gallery.AddRow("单选框", Radio,
                 { { "未选中", nullptr },
                   { "选中", Checked(cbChecked) },
                   { "悬停", Pointer(Caption) },
                   { "焦点", Checked(cbChecked, Focused()) },
                   { "禁用", Checked(cbChecked, Disabled()) } });
}

/// Enter, then the time for the hover transition to end.
TEnter Settled(TEnter Enter) {
  return [Enter](TControl* Control, HeadlessPresenter& Display) {
    Enter(Control, Display);
    Display.Advance(200);
  };
}

// (30, 12) on a 90 x 25 button.
TPoint CaptionPoint(TControl* C) { return { C->Width() / 3, C->Height() / 2 }; }
// 7 pixels in from the right end: (93, 14) on a 100 x 28 menu button.
TPoint DropDownPoint(TControl* C) { return { C->Width() - 7, C->Height() / 2 }; }

/// Stands for a menu that opened: the sheet shows the button while its menu is open, not the menu.
class TOpenedMenu : public IskSkinPopupMenu {
public:
  // The arguments are ignored and nothing is drawn or shown.
  bool PopupFromRect2(TControl*, const TRect&, bool) override { return true; }
};

/// Two 16 x 16 icons of the converter's kind, drawn here: a green "play" triangle and a blue folder.
std::unique_ptr<TCustomImageList> MakeIcons() {
  // The list has no owner component, so the returned unique_ptr is its only owner; callers keep it
  // until every row using it is added.
  auto Icons = std::make_unique<TCustomImageList>(nullptr, 16, 16);
  TBitmap Play;
  Play.SetSize(16, 16);
  TCanvas* C = Play.Canvas();
  // Fuchsia fills the background, and AddMasked takes that colour as the transparent one.
  C->Brush()->SetColor(clFuchsia);
  C->FillRect(Rect(0, 0, 16, 16));
  C->Brush()->SetColor(RGB(46, 160, 67));
  C->Pen()->SetColor(RGB(30, 120, 50));
  // A triangle from two left corners, (4, 2) and (4, 14), to its tip at (13, 8).
  const TPoint Triangle[] = { { 4, 2 }, { 13, 8 }, { 4, 14 } };
  C->Polygon(Triangle, 3);
  Icons->AddMasked(&Play, clFuchsia);
  TBitmap Folder;
  Folder.SetSize(16, 16);
  C = Folder.Canvas();
  C->Brush()->SetColor(clFuchsia);
  C->FillRect(Rect(0, 0, 16, 16));
  C->Brush()->SetColor(RGB(240, 190, 60));
  // The tab, (1, 3)-(7, 6), overlaps the body, (1, 5)-(15, 14), by one row, so the two read as one
  // folder shape.
  C->FillRect(Rect(1, 3, 7, 6));
  C->FillRect(Rect(1, 5, 15, 14));
  C->Brush()->SetColor(RGB(200, 150, 30));
  // The body is outlined in a darker shade of its fill.
  C->FrameRect(Rect(1, 5, 15, 14));
  Icons->AddMasked(&Folder, clFuchsia);
  return Icons;
}

TEnter Down() {
  return [](TControl* Control, HeadlessPresenter&) {
    if (auto* Button = dynamic_cast<TskSkinButton*>(Control)) {
      // GroupIndex is set before SetDown(true), so the button is part of a group when it is put
      // down; controls of other classes are left unchanged.
      Button->SetGroupIndex(1);
      Button->SetDown(true);
    } else if (auto* Speed = dynamic_cast<TskSkinSpeedButton*>(Control)) {
      Speed->SetGroupIndex(1);
      Speed->SetDown(true);
    }
  };
}

void AddPushButtons(TskControlsGallery& Gallery, TCustomImageList* Icons) {
  auto Plain = Maker<TskSkinButton>(Gallery, [](TskSkinButton* B) {
    B->SetBounds(0, 0, 90, 25);
    B->SetCaption("开始转换");
  });
  Gallery.AddRow("按钮", Plain,
                 { { "正常", nullptr },
                   { "悬停", Settled(Pointer(CaptionPoint)) },
                   { "按下", Settled(Pointer(CaptionPoint, true)) },
                   { "焦点", Settled(Focused()) },
                   { "默认（点亮）",
                     [](TControl* C, HeadlessPresenter&) {
                       // CanFocused and Default are set, then CM_FOCUSCHANGED is sent by hand and
                       // Invalidate repaints, so the cell shows the lit default look without a
                       // real focus change.
                       auto* B = static_cast<TskSkinButton*>(C);
                       B->SetCanFocused(true);
                       B->SetDefault(true);
                       B->Perform(CM_FOCUSCHANGED, 0, 0);
                       B->Invalidate();
                     } },
                   { "组内按下", Down() },
                   { "禁用", Disabled() } });
  // Icons is captured as a raw pointer; AddButtonRows keeps the list alive until this row is
  // added.
  auto Iconed = Maker<TskSkinButton>(Gallery, [Icons](TskSkinButton* B) {
    B->SetBounds(0, 0, 110, 28);
    B->SetUseSkinSize(false);
    B->SetCaption("添加文件");
    B->SetImageList(Icons);
    B->SetImageIndex(0);
    B->SetSpacing(4);
  });
  Gallery.AddRow("图标按钮", Iconed,
                 { { "正常", nullptr }, { "悬停", Settled(Pointer(CaptionPoint)) }, { "按下", Settled(Pointer(CaptionPoint, true)) }, { "禁用", Disabled() } });
}

void AddSpeedButtons(TskControlsGallery& Gallery, TCustomImageList* Icons) {
  // One factory per Flat value; both rows share the same states.
  auto Tool = [&Gallery, Icons](bool Flat) {
    return Maker<TskSkinSpeedButton>(Gallery, [Icons, Flat](TskSkinSpeedButton* B) {
      B->SetBounds(0, 0, 60, 40);
      B->SetUseSkinSize(false);
      B->SetCaption("输出");
      B->SetLayout(blGlyphTop);
      B->SetImageList(Icons);
      B->SetImageIndex(1);
      B->SetFlat(Flat);
    });
  };
  const std::vector<TskGalleryState> States = {
    { "正常", nullptr }, { "悬停", Settled(Pointer(CaptionPoint)) }, { "按下", Settled(Pointer(CaptionPoint, true)) }, { "组内按下", Down() }, { "禁用", Disabled() }
  };
  Gallery.AddRow("工具按钮", Tool(false), States);
  Gallery.AddRow("扁平工具按钮", Tool(true), States);
}

void AddMenuButtons(TskControlsGallery& Gallery, IskSkinPopupMenu* Menu) {
  auto MenuButton = [&Gallery, Menu](const String& Record, bool TrackMode) {
    // Record picks the skin record the button is drawn from; TrackMode turns on the split body and
    // arrow.
    return Maker<TskSkinMenuButton>(Gallery, [Menu, Record, TrackMode](TskSkinMenuButton* B) {
      B->SetSkinDataName(Record);
      B->SetUseSkinSize(false);
      B->SetBounds(0, 0, 100, 28);
      B->SetCaption("转换后操作");
      B->SetSkinPopupMenu(Menu);
      B->SetTrackButtonMode(TrackMode);
    });
  };
  const std::vector<TskGalleryState> States = { { "正常", nullptr },
                                                { "悬停", Settled(Pointer(CaptionPoint)) },
                                                { "菜单打开", Settled(Pointer(DropDownPoint, true)) },
                                                { "禁用", Disabled() } };
  Gallery.AddRow("菜单按钮", MenuButton("resizebutton", false), States);
  Gallery.AddRow("分体菜单按钮", MenuButton("resizebutton", true),
                 { { "正常", nullptr },
                   { "悬停主体", Settled(Pointer(CaptionPoint)) },
                   { "按下主体", Settled(Pointer(CaptionPoint, true)) },
                   { "菜单打开", Settled(Pointer(DropDownPoint, true)) } });
  Gallery.AddRow("工具菜单按钮", MenuButton("toolmenubutton", false), States);
  auto MenuSpeed = [&Gallery, Menu](bool Flat, bool Standard) {
    return Maker<TskSkinMenuSpeedButton>(Gallery, [Menu, Flat, Standard](TskSkinMenuSpeedButton* B) {
      B->SetSkinDataName("resizetoolbutton");
      B->SetUseSkinSize(false);
      B->SetBounds(0, 0, 70, 28);
      B->SetCaption("视图");
      B->SetSkinPopupMenu(Menu);
      B->SetFlat(Flat);
      // Both are set directly as fields after the skin record and size.
      B->FDrawStandardArrow = Standard;
      B->FArrowType = 4;
    });
  };
  // Both menu speed button rows reuse the four states of the menu button rows.
  Gallery.AddRow("菜单速按钮", MenuSpeed(false, false), States);
  Gallery.AddRow("扁平菜单速按钮", MenuSpeed(true, true), States);
}

/// A borderless panel of W x H on Parent that holds a view and its external bars, so a cell shows them
/// together.
TPanel* ViewHolder(TWinControl* Parent, int W, int H) {
  // The holder is what the cell's factory returns, so Capture copies it and deletes it along with
  // its children.
  auto* Holder = new TPanel(Parent);
  Holder->SetParent(Parent);
  Holder->SetBevelOuter(bvNone);
  Holder->SetBounds(0, 0, W, H);
  return Holder;
}

/// A scroll bar of Kind docked to Side of Holder.
TskSkinScrollBar* DockedBar(TskControlsGallery& Gallery, TPanel* Holder, TScrollBarKind Kind, TAlign Side) {
  // The bar is owned by and parented to Holder. Only vertical bars get the vscrollbar record and a
  // 19-pixel width; horizontal ones keep their height as made.
  auto* Bar = new TskSkinScrollBar(Holder);
  Bar->SetKind(Kind);
  if (Kind == sbVertical) {
    Bar->SetSkinDataName("vscrollbar");
    Bar->SetDefaultHeight(0);
    Bar->SetWidth(19);
  }
  Bar->SetAlign(Side);
  Bar->SetParent(Holder);
  Bar->SetSkinData(Gallery.Skin());
  return Bar;
}

/// The list of a job-list cell (made after its two bars).
TskSkinListView* JobList(TControl* Holder) {
  // Index 2 is the third child, the list, after the vertical and horizontal bars in the order Make
  // adds them.
  return static_cast<TskSkinListView*>(static_cast<TWinControl*>(Holder)->Controls(2));
}

void AddJobLists(TskControlsGallery& Gallery) {
  auto Make = [&Gallery](TWinControl* Parent) -> TControl* {
    TPanel* Holder = ViewHolder(Parent, 420, 150);
    // The bars are made before the list, which JobList's index relies on.
    TskSkinScrollBar* VBar = DockedBar(Gallery, Holder, sbVertical, alRight);
    TskSkinScrollBar* HBar = DockedBar(Gallery, Holder, sbHorizontal, alBottom);
    auto* List = new TskSkinListView(Holder);
    List->SetViewStyle(vsReport);
    List->SetRowSelect(true);
    List->SetGridLines(true);
    List->SetHeaderSkinDataName("resizetoolbutton");
    List->SetAlign(alClient);
    List->SetParent(Holder);
    // The seven columns total 530 pixels, more than the 401 left of the 420-pixel holder beside
    // the 19-pixel bar, so the horizontal bar has room to scroll.
    const std::pair<const char*, int> Columns[] = { { "输入文件", 80 }, { "视频时间", 70 }, { "文件大小", 70 },
                                                    { "输出文件", 80 }, { "转换进度", 70 }, { "当前时间", 80 },
                                                    { "转换大小", 80 } };
    for (const auto& [Caption, Width] : Columns) {
      TListColumn* Column = List->Columns()->Add();
      Column->SetCaption(Caption);
      Column->SetWidth(Width);
    }
    const char* Rows[][7] = {
      { "旅行.mp4", "00:12:31", "182 MB", "旅行.wmv", "100%", "00:12:31", "96 MB" },
      { "会议记录.avi", "01:02:05", "1.2 GB", "会议记录.wmv", "45%", "00:27:56", "310 MB" },
      { "生日聚会.mov", "00:05:12", "88 MB", "生日聚会.wmv", "等待", "00:00:00", "0 KB" },
      { "毕业典礼.mkv", "00:48:40", "2.1 GB", "毕业典礼.wmv", "等待", "00:00:00", "0 KB" },
      { "猫.flv", "00:01:02", "9 MB", "猫.wmv", "等待", "00:00:00", "0 KB" },
      { "演唱会.mpg", "02:10:00", "3.4 GB", "演唱会.wmv", "等待", "00:00:00", "0 KB" },
      { "滑雪.3gp", "00:03:33", "21 MB", "滑雪.wmv", "等待", "00:00:00", "0 KB" },
    };
    for (const auto& Row : Rows) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(Row[0]);
      // Fields 1 to 6 become sub-items; field 0 is the item's caption.
      for (int C = 1; C < 7; ++C) Item->SubItems()->Add(Row[C]);
    }
    // Skin and bars are bound only after the columns and rows exist.
    List->SetSkinData(Gallery.Skin());
    List->SetVScrollBar(VBar);
    List->SetHScrollBar(HBar);
    return Holder;
  };
  auto Select = [](int Row, bool Focus, bool DrawSkin, int ScrollX) -> TEnter {
    // A Row below 0 leaves the selection as made, and ScrollX 0 leaves the list at its left edge.
    return [=](TControl* Control, HeadlessPresenter&) {
      TskSkinListView* List = JobList(Control);
      List->SetDrawSkin(DrawSkin);
      if (Row >= 0) List->SetItemIndex(Row);
      if (Focus) List->SetFocus();
      // Scrolls through the horizontal bar the list was given: position 200 in the last cell.
      if (ScrollX) List->HScrollBar()->SetPosition(ScrollX);
    };
  };
  Gallery.AddRow("任务列表", Make,
                 { { "选中一行", Select(1, false, false, 0) },
                   { "焦点行", Select(1, true, false, 0) },
                   { "皮肤绘制的行", Select(1, true, true, 0) },
                   { "横向滚动", Select(2, false, false, 200) } });
}

void AddTrees(TskControlsGallery& Gallery) {
  auto Make = [&Gallery](TWinControl* Parent) -> TControl* {
    // The holder has only the vertical bar, so the tree is its second child.
    TPanel* Holder = ViewHolder(Parent, 200, 150);
    TskSkinScrollBar* VBar = DockedBar(Gallery, Holder, sbVertical, alRight);
    auto* Tree = new TskSkinTreeView(Holder);
    Tree->SetAlign(alClient);
    Tree->SetParent(Holder);
    const char* Folders[] = { "视频", "音乐", "图片", "文档" };
    for (const char* Folder : Folders) {
      TTreeNode* Node = Tree->Items()->Add(nullptr, Folder);
      // Four roots with four children each, named after their root with a number from 1 to 4.
      for (int I = 1; I <= 4; ++I) Tree->Items()->AddChild(Node, String(Folder) + " " + std::to_string(I));
    }
    // The first and the third root are expanded; the other two stay closed.
    Tree->Items()->GetFirstNode()->Expand(false);
    Tree->Items()->GetFirstNode()->GetNextSibling()->GetNextSibling()->Expand(false);
    Tree->SetSkinData(Gallery.Skin());
    Tree->SetVScrollBar(VBar);
    return Holder;
  };
  auto Select = [](bool Focus, bool DrawSkin) -> TEnter {
    return [=](TControl* Control, HeadlessPresenter&) {
      // Controls(1): the bar was made first and the tree second.
      auto* Tree = static_cast<TskSkinTreeView*>(static_cast<TWinControl*>(Control)->Controls(1));
      Tree->SetDrawSkin(DrawSkin);
      // Selects the first child of the first root, which is expanded and so visible.
      Tree->SetSelected(Tree->Items()->GetFirstNode()->GetFirstChild());
      if (Focus) Tree->SetFocus();
    };
  };
  Gallery.AddRow("树", Make,
                 { { "原生绘制", Select(false, false) },
                   { "皮肤绘制", Select(false, true) },
                   { "皮肤绘制 焦点", Select(true, true) } });
}

void AddPageControls(TskControlsGallery& Gallery) {
  auto Make = [&Gallery](bool Close, TTabPosition Position) {
    // One factory per close-button and tab-position choice.
    return [&Gallery, Close, Position](TWinControl* Parent) -> TControl* {
      auto* Pages = new TskSkinPageControl(Parent);
      Pages->SetBounds(0, 0, 250, 110);
      Pages->SetParent(Parent);
      Pages->SetTabPosition(Position);
      const char* Captions[] = { "常规", "视频", "音频", "字幕", "高级选项", "输出" };
      for (const char* Caption : Captions) {
        // Six sheets, each owned by and attached to the page control.
        auto* Sheet = new TskSkinTabSheet(Pages);
        Sheet->SetCaption(Caption);
        Sheet->SetPageControl(Pages);
      }
      Pages->SetShowCloseButtons(Close);
      Pages->SetSkinData(Gallery.Skin());
      Pages->SetWidth(240);  // the tabs overflow: the skinned scroller shows
      return Pages;
    };
  };
  auto Page = [](int Index, bool Focus) -> TEnter {
    return [=](TControl* Control, HeadlessPresenter&) {
      auto* Pages = static_cast<TskSkinPageControl*>(Control);
      Pages->SetActivePageIndex(Index);
      if (Focus) Pages->SetFocus();
    };
  };
  // Points at tab Tab's label, or at the centre of that tab's close button when OnClose is set.
  auto OverTab = [](int Tab, bool OnClose) {
    return Pointer([=](TControl* Control) {
      auto* Pages = static_cast<TskSkinPageControl*>(Control);
      // TabRect is called through TCustomTabControl by its qualified name, so the base class's
      // version gives the tab's rectangle.
      const TRect R = Pages->TCustomTabControl::TabRect(Tab);
      // 8 pixels into the tab, midway down.
      if (!OnClose) return TPoint { R.Left + 8, R.Top + R.Height() / 2 };
      auto* Sheet = static_cast<TskSkinCustomTabSheet*>(Pages->Pages(Tab));
      // ButtonRect is relative to its tab, so it is offset by the tab's top-left corner.
      const TRect B = Sheet->ButtonRect.Offset(R.Left, R.Top);
      return TPoint { (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2 };
    });
  };
  Gallery.AddRow("页面控件", Make(false, tpTop),
                 { { "第一页", nullptr }, { "第三页 焦点", Page(2, true) }, { "悬停标签", OverTab(1, false) } });
  Gallery.AddRow("关闭按钮", Make(true, tpTop),
                 { { "正常", nullptr }, { "悬停关闭", OverTab(0, true) }, { "按下关闭", [&](TControl* C, HeadlessPresenter& D) {
                      // Moves the pointer with OverTab's state, then reads the position back from
                      // the presenter and holds the button there. OverTab is captured by reference
                      // and used only while AddRow runs inside this function.
                      OverTab(0, true)(C, D);
                      const TPoint P = D.Pointer();
                      D.ButtonDown(P.X, P.Y);
                    } } });
  Gallery.AddRow("底部与侧面标签", Make(false, tpBottom),
                 { { "底部", nullptr }, { "左侧", [](TControl* C, HeadlessPresenter&) {
                      // The row's factory makes bottom tabs; this state moves them to the left
                      // after the control exists.
                      static_cast<TskSkinPageControl*>(C)->SetTabPosition(tpLeft);
                    } } });
}

}  // namespace

void AddStandardControlRows(TskControlsGallery& Gallery) {
  AddScrollBars(Gallery);
  AddUpDowns(Gallery);
  AddCheckRadioBoxes(Gallery);
}

void AddButtonRows(TskControlsGallery& Gallery) {
  // Menu and Icons live on this stack frame; the factories hold raw pointers to them, and every
  // row using them is added before they go.
  TOpenedMenu Menu;
  const std::unique_ptr<TCustomImageList> Icons = MakeIcons();
  AddPushButtons(Gallery, Icons.get());
  AddSpeedButtons(Gallery, Icons.get());
  AddMenuButtons(Gallery, &Menu);
}

namespace {

void AddPanels(TskControlsGallery& Gallery) {
  auto Panel = [&Gallery](bool Checked, bool Roll) {
    return Maker<TskSkinPanel>(Gallery, [Checked, Roll](TskSkinPanel* P) {
      P->SetBounds(0, 0, 150, 70);
      P->SetCaptionMode(true);
      P->SetCaption("预览");
      // Checked mode and its value are both set from Checked; Roll turns on the roll-up mode.
      P->SetCheckedMode(Checked);
      P->SetChecked(Checked);
      P->SetRollUpMode(Roll);
    });
  };
  // The two states are shared by all three rows.
  const std::vector<TskGalleryState> States = { { "正常", nullptr }, { "禁用", Disabled() } };
  Gallery.AddRow("面板", Panel(false, false), States);
  Gallery.AddRow("带复选框与卷起标记的面板", Panel(true, true), States);
  auto Group = Maker<TskSkinGroupBox>(Gallery, [](TskSkinGroupBox* G) {
    G->SetBounds(0, 0, 160, 70);
    G->SetCaption("输出设置");
  });
  Gallery.AddRow("分组框", Group, States);
}

void AddBars(TskControlsGallery& Gallery, TCustomImageList* Icons) {
  auto Bar = Maker<TskSkinToolBar>(Gallery, [Icons](TskSkinToolBar* T) {
    T->SetBounds(0, 0, 220, 40);
    const char* Captions[] = { "添加", "输出", "开始" };
    // Three flat speed buttons 58 wide at 62-pixel steps: x = 4, 66 and 128, with images 0, 1 and
    // 0.
    for (int i = 0; i < 3; ++i) {
      auto* B = new TskSkinSpeedButton(T);
      B->SetParent(T);
      B->SetUseSkinSize(false);
      B->SetBounds(4 + i * 62, 0, 58, 30);
      B->SetCaption(Captions[i]);
      B->SetImageIndex(i % 2);
      B->SetFlat(true);
    }
    // The bar's image list is set after its buttons exist; the buttons carry only indexes.
    T->SetImages(Icons);
  });
  Gallery.AddRow("工具栏", Bar, { { "正常", nullptr } });
  auto Scrolling = Maker<TskSkinToolBar>(Gallery, [](TskSkinToolBar* T) {
    T->SetBounds(0, 0, 160, 30);
    T->SetCanScroll(true);
    // Five 48-wide buttons at 50-pixel steps end at 248, past the bar's width of 160, so the bar
    // overflows.
    for (int i = 0; i < 5; ++i) {
      auto* B = new TskSkinSpeedButton(T);
      B->SetParent(T);
      B->SetUseSkinSize(false);
      B->SetBounds(i * 50, 0, 48, 24);
      B->SetCaption("按钮" + std::to_string(i + 1));
    }
    T->SetBounds(0, 0, 160, 30);
  });
  Gallery.AddRow("可滚动工具栏", Scrolling, { { "溢出", nullptr } });
  auto Status = Maker<TskSkinStatusBar>(Gallery, [](TskSkinStatusBar* S) {
    // alNone keeps the bar at the given bounds instead of any default alignment.
    S->SetAlign(alNone);
    S->SetBounds(0, 0, 220, 21);
    S->SetCaption("就绪");
  });
  Gallery.AddRow("状态栏", Status,
                 { { "无尺寸柄", nullptr },
                   { "尺寸柄", [](TControl* C, HeadlessPresenter&) { static_cast<TskSkinStatusBar*>(C)->SetSizeGrip(true); } } });
}

void AddSliders(TskControlsGallery& Gallery) {
  auto Slider = Maker<TskSkinSlider>(Gallery, [](TskSkinSlider* S) {
    S->SetBounds(0, 0, 150, 40);
    S->SetValue(40);
  });
  auto Thumb = [](TControl* C) {
    // The thumb's rectangle is in the slider's client coordinates, as Pointer expects.
    const TRect& R = static_cast<TskSkinSlider*>(C)->ThumbRect();
    return TPoint { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
  };
  Gallery.AddRow("滑块", Slider,
                 { { "正常", nullptr }, { "拖动滑块", Pointer(Thumb, true) }, { "焦点", Focused() }, { "禁用", Disabled() } });
  auto Vertical = Maker<TskSkinSlider>(Gallery, [](TskSkinSlider* S) {
    S->SetOrientation(soVertical);
    S->SetBounds(0, 0, 40, 120);
    S->SetValue(70);
  });
  Gallery.AddRow("竖直滑块", Vertical, { { "正常", nullptr }, { "禁用", Disabled() } });
}

void AddLabels(TskControlsGallery& Gallery) {
  auto Label = Maker<TskSkinStdLabel>(Gallery, [](TskSkinStdLabel* L) {
    // AutoSize off holds the label at 90 pixels, so the ellipsis state has its caption to shorten.
    L->SetAutoSize(false);
    L->SetBounds(0, 0, 90, 18);
    L->SetCaption("输出文件夹：默认位置");
  });
  Gallery.AddRow("标签", Label,
                 { { "正常", nullptr },
                   { "省略号",
                     [](TControl* C, HeadlessPresenter&) { static_cast<TskSkinStdLabel*>(C)->SetEllipsType(sketEndEllips); } },
                   { "禁用", Disabled() } });
  auto Text = Maker<TskSkinTextLabel>(Gallery, [](TskSkinTextLabel* L) {
    L->Lines()->Add("视频：H.264 1280×720");
    L->Lines()->Add("音频：AAC 128 kbps");
    L->Lines()->Add("时长：00:03:25");
  });
  Gallery.AddRow("多行文本标签", Text, { { "正常", nullptr }, { "禁用", Disabled() } });
  auto Splitter = Maker<TskSkinSplitter>(Gallery, [](TskSkinSplitter* S) { S->SetBounds(0, 0, 10, 60); });
  Gallery.AddRow("分隔条", Splitter, { { "正常", nullptr } });
  auto Bevel = [&Gallery](TBevelShape Shape, bool Divider) {
    // Shape and divider mode come from the row: a box that is not a divider, or a top line in
    // divider mode.
    return Maker<TskSkinBevel>(Gallery, [Shape, Divider](TskSkinBevel* B) {
      B->SetBounds(0, 0, 120, 30);
      B->SetShape(Shape);
      B->SetDividerMode(Divider);
    });
  };
  Gallery.AddRow("斜面框", Bevel(bsBox, false), { { "凹陷", nullptr } });
  Gallery.AddRow("斜面分隔线", Bevel(bsTopLine, true), { { "分隔模式", nullptr } });
}

/// A PNG list of three pictures with soft edges, drawn on a paint panel enabled and disabled.
void AddPngList(TskControlsGallery& Gallery) {
  // A shared_ptr, because each panel's paint handler keeps a copy and the list must outlive every
  // panel the factory makes.
  auto Shared = std::make_shared<TskPngImageList>(nullptr);
  Shared->SetPngWidth(24);
  Shared->SetPngHeight(24);
  const TColor Colors[] = { RGB(59, 107, 183), RGB(40, 160, 90), RGB(220, 120, 30) };
  for (TColor Color : Colors) {
    TBitmap B;
    B.SetPixelFormat(pf24bit);
    B.SetSize(24, 24);
    B.Canvas()->Brush()->SetColor(Color);
    B.Canvas()->FillRect(Rect(0, 0, 24, 24));
    TskPngImage Png;
    Png.Assign(&B);
    Png.CreateAlpha();
    for (int Y = 0; Y < 24; ++Y)
      for (int X = 0; X < 24; ++X) {
        const double D = std::hypot(X - 11.5, Y - 11.5);
        // Alpha falls from 255 to 0 over the last 2 pixels before radius 12 from (11.5, 11.5):
        // distance 10 gives 255, 11 gives 127 and 12 or more gives 0.
        Png.AlphaScanline(Y)[X] = uint8_t(std::clamp(int((12.0 - D) * 255 / 2), 0, 255));
      }
    Shared->PngImages()->Add()->SetPngImage(&Png);
  }
  auto Sheet = Maker<TskSkinPaintPanel>(Gallery, [Shared](TskSkinPaintPanel* P) {
    P->SetBounds(0, 0, 110, 40);
    P->SetBorderStyle(TskSkinBorderStyle::bvNone);
    // The handler asks P->Enabled() at paint time, so the disabled state draws the pictures
    // disabled.
    P->OnPanelPaint = [Shared, P](TCanvas* C, const TRect&) {
      // Three pictures at x = 6, 40 and 74, 8 pixels down.
      for (int i = 0; i < Shared->Count(); ++i) Shared->Draw(C, 6 + i * 34, 8, i, P->Enabled());
    };
  });
  Gallery.AddRow("PNG 图像列表", Sheet, { { "正常", nullptr }, { "禁用（半透明）", Disabled() } });
}

}  // namespace

void AddPanelRows(TskControlsGallery& Gallery) {
  // The icons live here until AddBars and the rows after it are done.
  const std::unique_ptr<TCustomImageList> Icons = MakeIcons();
  AddPanels(Gallery);
  AddBars(Gallery, Icons.get());
  AddSliders(Gallery);
  AddLabels(Gallery);
  AddPngList(Gallery);
}

/// A folder of Chinese, long and plain names for the shell views, removed when the gallery ends.
class TShellSample {
public:
  TShellSample() {
    // A fixed folder name, because paths and names appear on the sheet.
    FPath = FreshSampleFolder("zorvik-gallery");
    for (const char* folder : { "视频", "视频/旅行", "视频/旅行/二〇二六 春节", "音乐", "图片", "文档" })
      std::filesystem::create_directory(FPath + "/" + folder);
    const std::pair<const char*, size_t> files[] = { { "旅行.mp4", 182000 }, { "会议记录.avi", 1200 },
                                                    { "生日聚会 全场.mov", 88000 }, { "猫.flv", 9000 },
                                                    { "readme.txt", 300 } };
    // Each file holds size bytes of 'x', so the sizes the views show are fixed: 182000 bytes for
    // the first.
    for (const auto& [name, size] : files) std::ofstream(FPath + "/" + name) << String(size, 'x');
    // Times are fixed after every file is written.
    FixSampleTimes(FPath);
  }
  ~TShellSample() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(FPath, ignored);
  }
  const String& Path() const { return FPath; }

private:
  String FPath;
};

void AddShellViews(TskControlsGallery& Gallery) {
  // The sample lives across all three rows; the factories capture it by reference.
  const TShellSample Sample;
  auto MakeTree = [&Gallery, &Sample](TWinControl* Parent) -> TControl* {
    TPanel* Holder = ViewHolder(Parent, 220, 170);
    TskSkinScrollBar* VBar = DockedBar(Gallery, Holder, sbVertical, alRight);
    auto* Tree = new TskSkinDirTreeView(Holder);
    Tree->SetAlign(alClient);
    Tree->SetParent(Holder);
    Tree->SetRoot(Sample.Path());
    // The root is set before the deep path, which lies inside it.
    Tree->SetPath(Sample.Path() + "/视频/旅行/二〇二六 春节");
    Tree->SetSkinData(Gallery.Skin());
    Tree->SetVScrollBar(VBar);
    return Holder;
  };
  auto Tree = [](bool DrawSkin) -> TEnter {
    return [=](TControl* Control, HeadlessPresenter&) {
      // Controls(1): the bar was made first and the tree second.
      auto* Tree = static_cast<TskSkinDirTreeView*>(static_cast<TWinControl*>(Control)->Controls(1));
      Tree->SetDrawSkin(DrawSkin);
      Tree->SetFocus();
    };
  };
  Gallery.AddRow("文件夹树", MakeTree, { { "原生绘制", Tree(false) }, { "皮肤绘制", Tree(true) } });

  // As wide as its columns, so each look takes a line of its own.
  auto MakeList = [&Gallery, &Sample](TWinControl* Parent) -> TControl* {
    TPanel* Holder = ViewHolder(Parent, 530, 170);
    TskSkinScrollBar* VBar = DockedBar(Gallery, Holder, sbVertical, alRight);
    TskSkinScrollBar* HBar = DockedBar(Gallery, Holder, sbHorizontal, alBottom);
    auto* List = new TskSkinFileListView(Holder);
    List->SetAlign(alClient);
    List->SetParent(Holder);
    List->SetViewStyle(vsReport);
    List->SetRowSelect(true);
    List->SetRoot(Sample.Path());
    List->SetSkinData(Gallery.Skin());
    List->SetVScrollBar(VBar);
    List->SetHScrollBar(HBar);
    return Holder;
  };
  auto List = [](bool DrawSkin) -> TEnter {
    return [=](TControl* Control, HeadlessPresenter&) {
      // Controls(2): the two bars come before the list.
      auto* List = static_cast<TskSkinFileListView*>(static_cast<TWinControl*>(Control)->Controls(2));
      List->SetDrawSkin(DrawSkin);
      // The sixth entry of the listing, whichever that is in the list's order.
      List->SetItemIndex(5);
      List->SetFocus();
    };
  };
  Gallery.AddRow("文件列表", MakeList, { { "原生绘制", List(false) }, { "皮肤绘制", List(true) } });

  auto MakeLookIn = [&Gallery, &Sample](TWinControl* Parent) -> TControl* {
    // 190 pixels tall, room for the combo box and the picture of its open list below it.
    TPanel* Holder = ViewHolder(Parent, 240, 190);
    auto* Combo = new TskSkinShellComboBox(Holder);
    Combo->SetParent(Holder);
    Combo->SetBounds(0, 0, 240, 20);
    Combo->SetDropDownCount(8);
    Combo->SetSkinData(Gallery.Skin());
    Combo->SetRoot(Sample.Path());
    Combo->SetPath(Sample.Path() + "/视频/旅行/二〇二六 春节");
    return Holder;
  };
  // The open list is a window of its own over the form: the cell shows its picture below the combo box.
  auto Opened = [](TControl* Control, HeadlessPresenter& Display) {
    auto* Holder = static_cast<TWinControl*>(Control);
    auto* Combo = static_cast<TskSkinShellComboBox*>(Holder->Controls(0));
    Combo->DropDown();
    Display.PumpUntilIdle();
    // The list's bounds are read after the pump, once it has dropped down.
    const TRect List = Combo->ListBox()->BoundsRect();  // on the screen
    auto Picture = std::make_shared<TBitmap>();
    Picture->SetSize(List.Width(), List.Height());
    // The list is copied pixel by pixel from the presenter's screen, since it is a window apart
    // from the form.
    for (int Y = 0; Y < List.Height(); ++Y)
      for (int X = 0; X < List.Width(); ++X)
        Picture->Canvas()->SetPixels(X, Y, Display.PixelAt(List.Left + X, List.Top + Y));
    // The list is closed before the panel carrying its picture is added.
    Combo->CloseUp(false);
    // Owned by the holder and deleted with it; the picture is shared with its paint handler.
    auto* Shown = new TskSkinPaintPanel(Holder);
    Shown->OnPanelPaint = [Picture](TCanvas* C, const TRect&) { C->Draw(0, 0, Picture.get()); };
    Shown->SetBorderStyle(TskSkinBorderStyle::bvNone);
    // Placed directly under the combo box, at the list's own size.
    Shown->SetBounds(0, Combo->Height(), List.Width(), List.Height());
    Shown->SetParent(Holder);
    Shown->SetSkinData(Combo->SkinData());
  };
  auto Closed = [](TControl* Control, HeadlessPresenter&) {
    auto* Holder = static_cast<TWinControl*>(Control);
    // The holder shrinks to the combo's height, so the closed cell does not carry the room kept
    // for the open list.
    Holder->SetHeight(Holder->Controls(0)->Height());
  };
  Gallery.AddRow("查找范围", MakeLookIn, { { "收起", Closed }, { "列表打开", Opened } });
}

void AddViewRows(TskControlsGallery& Gallery) {
  AddJobLists(Gallery);
  AddTrees(Gallery);
  AddPageControls(Gallery);
  AddShellViews(Gallery);
}

namespace {

/// A PNG list of Size pictures filled from the program's pictures Names; shared by the cells drawing it.
std::shared_ptr<TskPngImageList> ProgramList(int Size, const std::vector<String>& Names) {
  // Shared, so that paint handlers capturing it keep the list alive after the row's factory is
  // made.
  auto List = std::make_shared<TskPngImageList>(nullptr);
  List->SetPngWidth(Size);
  List->SetPngHeight(Size);
  AddResourcePngs(List.get(), Names);
  return List;
}

/// A borderless paint panel of the size W x H that Paint draws on, enabled or not as the panel is.
TskControlsGallery::TMake PaintedPanel(TskControlsGallery& Gallery, int W, int H,
                                       std::function<void(TCanvas*, bool Enabled)> Paint) {
  return Maker<TskSkinPaintPanel>(Gallery, [W, H, Paint](TskSkinPaintPanel* P) {
    P->SetBounds(0, 0, W, H);
    P->SetBorderStyle(TskSkinBorderStyle::bvNone);
    // Paint gets the panel's enabled state at paint time, so a disabled state draws disabled
    // pictures.
    P->OnPanelPaint = [Paint, P](TCanvas* C, const TRect&) { Paint(C, P->Enabled()); };
  });
}

void AddCategoryPictures(TskControlsGallery& Gallery) {
  auto Categories = ProgramList(36, { "CAT00_VIDEO", "CAT01_AUDIO", "CAT02_HD", "CAT03_TV", "CAT04_CAMCORDER",
                                      "CAT05_FILMREEL", "CAT06_PHONE", "CAT07_TOUCHPLAYER", "CAT08_GAMEPAD",
                                      "CAT09_MEDIAPLAYER", "CAT10_MP4", "CAT11_FLASH", "CAT12_WEB", "CAT13_MPG",
                                      "CAT14_MOV", "CAT15_AVI", "CAT16_MKV", "CAT17_WMV", "CAT18_ASF", "CAT19_RM",
                                      "CAT20_VOB", "CAT21_HEADPHONES", "CAT22_AUDIOCD", "CAT23_MICROPHONE" });
  // A grid of 12 pictures per line at 40-pixel steps: the panel is 484 x 84, and picture 13 lands
  // at (44, 44).
  auto Sheet = PaintedPanel(Gallery, 12 * 40 + 4, 2 * 40 + 4, [Categories](TCanvas* C, bool Enabled) {
    for (int i = 0; i < Categories->Count(); ++i) Categories->Draw(C, 4 + i % 12 * 40, 4 + i / 12 * 40, i, Enabled);
  });
  Gallery.AddRow("类别图片（24 幅）", Sheet, { { "正常", nullptr }, { "禁用（半透明）", Disabled() } });
}

void AddButtonPictures(TskControlsGallery& Gallery) {
  auto Large = ProgramList(32, { "FORMAT_VIDEO", "FORMAT_VIDEO_ALT", "FORMAT_AUDIO", "TOOL_ADD", "TOOL_REMOVE",
                                 "TOOL_CLEAR", "TOOL_OPTIONS", "BATCH_START", "BATCH_STOP", "BATCH_PAUSE",
                                 "BATCH_RESUME" });
  auto Small = ProgramList(16, { "PREVIEW_PLAY", "PREVIEW_PAUSE", "PREVIEW_STOP", "PREVIEW_MUTE", "PREVIEW_UNMUTE",
                                 "PREVIEW_SNAPSHOT", "PREVIEW_SETTINGS", "RENAME" });
  // 11 large pictures at 38-pixel steps on top, on a 422-pixel panel, and the small ones at
  // 26-pixel steps from y = 44.
  auto Sheet = PaintedPanel(Gallery, 11 * 38 + 4, 64, [Large, Small](TCanvas* C, bool Enabled) {
    for (int i = 0; i < Large->Count(); ++i) Large->Draw(C, 4 + i * 38, 4, i, Enabled);
    for (int i = 0; i < Small->Count(); ++i) Small->Draw(C, 4 + i * 26, 44, i, Enabled);
  });
  Gallery.AddRow("格式与按钮图标", Sheet, { { "正常", nullptr }, { "禁用（半透明）", Disabled() } });
}

/// The preview panel as the window shows it (dark, with the placeholder), the about box's picture and
/// the job list's cover at half its size.
void AddScenePictures(TskControlsGallery& Gallery) {
  // Shared by both panels' paint handlers, which keep the images alive.
  auto Pictures = std::make_shared<std::vector<TskPngImage>>(3);
  const char* Names[] = { "PREVIEW_PLACEHOLDER", "ABOUT_PICTURE", "LIST_COVER" };
  for (int i = 0; i < 3; ++i) LoadFromResourceName((*Pictures)[i], Names[i]);
  // 309 pixels wide: the 210 x 135 dark preview, a 12-pixel gap, then the about picture from x =
  // 222.
  auto Preview = PaintedPanel(Gallery, 210 + 12 + 87, 135, [Pictures](TCanvas* C, bool) {
    C->Brush()->SetColor(clBtnText);
    C->FillRect(Rect(0, 0, 210, 135));
    C->Draw(67, 33, &(*Pictures)[0]);
    C->Draw(222, 0, &(*Pictures)[1]);
  });
  Gallery.AddRow("预览占位与关于图片", Preview, { { "正常", nullptr } });
  // Stretched into a fixed 284 x 113.
  auto Cover = PaintedPanel(Gallery, 284, 113, [Pictures](TCanvas* C, bool) { C->StretchDraw(Rect(0, 0, 284, 113), &(*Pictures)[2]); });
  Gallery.AddRow("列表封面（缩小）", Cover, { { "正常", nullptr } });
}

/// The converter's tool bar: flat speed buttons with captions under their images from the bar's list.
void AddPictureToolBar(TskControlsGallery& Gallery) {
  // The factory keeps the list through its shared_ptr; the bar is given a raw pointer to it.
  auto Tools = ProgramList(32, { "TOOL_ADD", "TOOL_REMOVE", "TOOL_CLEAR", "TOOL_OPTIONS" });
  auto Bar = Maker<TskSkinToolBar>(Gallery, [Tools](TskSkinToolBar* T) {
    T->SetBounds(0, 0, 290, 69);
    const char* Captions[] = { "添加", "删除", "清空", "选项" };
    for (int i = 0; i < 4; ++i) {
      auto* B = new TskSkinSpeedButton(T);
      B->SetParent(T);
      B->SetUseSkinSize(false);
      // Four 64 x 64 buttons at x = 8, 76, 144 and 212.
      B->SetBounds(8 + i * 68, 2, 64, 64);
      B->SetCaption(Captions[i]);
      B->SetLayout(blGlyphTop);
      B->SetImageIndex(i);
    }
    T->SetImages(Tools.get());
    T->SetFlat(true);
  });
  auto Button = [](int Index) {
    return [Index](TControl* C) {
      // The button's bounds are in the bar's client coordinates, which is what Pointer expects.
      const TRect R = static_cast<TWinControl*>(C)->Controls(Index)->BoundsRect();
      return TPoint { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
    };
  };
  Gallery.AddRow("带图像的工具栏", Bar,
                 { { "正常", nullptr },
                   { "悬停“删除”", Settled(Pointer(Button(1))) },
                   { "按下“清空”", Settled(Pointer(Button(2), true)) },
                   { "禁用“选项”",
                     [](TControl* C, HeadlessPresenter&) { static_cast<TWinControl*>(C)->Controls(3)->SetEnabled(false); } } });
}

}  // namespace

void AddPictureRows(TskControlsGallery& Gallery) {
  AddCategoryPictures(Gallery);
  AddButtonPictures(Gallery);
  AddScenePictures(Gallery);
  AddPictureToolBar(Gallery);
}

void AddBoxRows(TskControlsGallery& Gallery) {
  auto Combo = Maker<TskSkinComboBox>(Gallery, [](TskSkinComboBox* Box) {
    for (const char* S : { "高清 MP4 (H.264)", "标清 AVI", "手机 3GP", "音频 MP3" }) Box->Items()->Add(S);
    Box->SetBounds(0, 0, 160, 20);
    // The item index is set after the items exist.
    Box->SetItemIndex(0);
  });
  // 8 pixels in from the right end, midway down: (152, 10) on the 160 x 20 box.
  auto Button = [](TControl* C) { return TPoint { C->Width() - 8, C->Height() / 2 }; };
  Gallery.AddRow("组合框", Combo,
                 { { "正常", nullptr }, { "悬停按钮", Pointer(Button) }, { "聚焦", Focused() }, { "禁用", Disabled() } });
  auto List = Maker<TskSkinListBox>(Gallery, [](TskSkinListBox* Box) {
    for (int I = 1; I <= 12; ++I) Box->Items()->Add("列表项 第" + std::to_string(I) + "行");
    Box->SetBounds(0, 0, 150, 110);
    Box->SetItemIndex(1);
  });
  Gallery.AddRow("列表框", List, { { "正常", nullptr }, { "禁用", Disabled() } });
  auto Captioned = Maker<TskSkinListBox>(Gallery, [](TskSkinListBox* Box) {
    for (int I = 1; I <= 4; ++I) Box->Items()->Add("预设 " + std::to_string(I));
    Box->SetCaption("输出格式");
    Box->SetCaptionMode(true);
    Box->SetBounds(0, 0, 150, 110);
    Box->SetItemIndex(2);
  });
  Gallery.AddRow("带标题的列表框", Captioned, { { "正常", nullptr }, { "悬停向下", Pointer([](TControl* C) {
                                                   // (123, 8) on the 150-pixel-wide box.
                                                   return TPoint { C->Width() - 27, 8 };
                                                 }) } });
}

void AddComboEditRows(TskControlsGallery& Gallery) {
  auto Combo = Maker<TskSkinComboBox>(Gallery, [](TskSkinComboBox* Box) {
    for (const char* S : { "输出目录", "输出格式", "视频比特率", "音频采样率" }) Box->Items()->Add(S);
    Box->SetBounds(0, 0, 160, 20);
    Box->SetStyle(skcbEditStyle);
    Box->SetItemIndex(0);
  });
  const auto Completed = [](TControl* Control, HeadlessPresenter& Display) {
    auto* Box = static_cast<TskSkinComboBox*>(Control);
    Box->SetFocus();
    // The text is set as if typed, then item 1 is chosen and characters 2 and 3 are selected, so
    // the edit shows 输出格式 with 格式 highlighted after the typed 输出.
    Box->SetText("输出");
    Box->SetItemIndex(1);
    Box->SetSelStart(2);
    Box->SetSelLength(2);
    // Lets the selection paint before the copy.
    Display.PumpUntilIdle();
  };
  Gallery.AddRow("可编辑组合框", Combo,
                 { { "正常", nullptr }, { "补全", Completed }, { "聚焦", Focused() }, { "禁用", Disabled() } });
}

namespace {

/// A plain panel holding a ribbon of three tabs with two caption-area buttons; its form shows the
/// ribbon's application menu, with two commands, a page item and an exit command, when it opens.
TskControlsGallery::TMake RibbonMaker(TskControlsGallery& Gallery, TCustomImageList* Icons, int Height) {
  return [&Gallery, Icons, Height](TWinControl* Parent) -> TControl* {
    auto* Host = new TPanel(Parent);
    Host->SetBevelOuter(bvNone);
    // 476 pixels wide; Height comes from the row, so a taller host leaves room for the open
    // application menu.
    Host->SetBounds(0, 0, 476, Height);
    Host->SetParent(Parent);
    auto* Ribbon = new TskRibbon(Host);
    Ribbon->SetParent(Host);
    Ribbon->SetSkinData(Gallery.Skin());
    Ribbon->SetAppButtonCaption("文件");
    Ribbon->SetAppButtonImageList(Icons);  // the first picture, without an index of its own
    for (const char* Caption : { "开始", "转换设置", "视图" }) Ribbon->Tabs()->Add()->Page()->SetCaption(Caption);
    TskRibbonPage* Page = Ribbon->Tabs()->GetItem(0)->Page();
    for (int i = 0; i < 8; ++i) {
      auto* Button = new TskSkinButton(Host);
      // Eight buttons at 62-pixel steps: the last spans 440 to 496, past the 476-pixel host, so
      // the page overflows. They are owned by the host and parented to the first page.
      Button->SetBounds(6 + i * 62, 8, 56, 60);
      Button->SetCaption(i % 2 ? "转换" : "添加文件");
      Button->SetSkinData(Gallery.Skin());
      Button->SetParent(Page);
    }
    Ribbon->SetTabIndex(0);
    // Called after the tab is chosen and the buttons are in place.
    Page->GetScrollInfo();
    Ribbon->SetButtonsImageList(Icons);
    // Two caption-area buttons with icons 0 and 1.
    for (int i = 0; i < 2; ++i) Ribbon->Buttons()->Add()->SetImageIndex(i);
    auto* Menu = new TskAppMenu(Host);
    Menu->SetSkinData(Gallery.Skin());
    // The menu is the host's child, so it shows within the host's bounds that Capture copies.
    Menu->SetParent(Host);
    Menu->SetItemImageList(Icons);
    Ribbon->SetAppMenu(Menu);
    for (const char* Caption : { "新建任务", "打开文件" }) Menu->Items()->Add()->SetCaption(Caption);
    TskAppMenuItem* Recent = Menu->Items()->Add();
    Recent->SetCaption("最近使用");
    // The item is given a page of its own from the menu.
    Recent->SetPage(Menu->CreatePage());
    Menu->Items()->Add()->SetCaption("退出");
    auto* Label = new TskSkinStdLabel(Host);
    Label->SetCaption("最近转换的文件");
    Label->SetBounds(10, 10, 160, 20);
    Label->SetSkinData(Gallery.Skin());
    // The label sits on the page of the third item.
    Label->SetParent(Recent->Page());
    return Host;
  };
}

// The ribbon is the host's first child.
TskRibbon* RibbonOf(TControl* Host) { return static_cast<TskRibbon*>(static_cast<TWinControl*>(Host)->Controls(0)); }

}  // namespace

void AddRibbonRows(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  const std::unique_ptr<TCustomImageList> Icons = MakeIcons();
  const auto HoverTab = [](TControl* Host, HeadlessPresenter& Display) {
    TskRibbon* Ribbon = RibbonOf(Host);
    // 5 pixels into the second tab's ItemRect, in the ribbon's client coordinates.
    const TRect R = Ribbon->Tabs()->GetItem(1)->ItemRect;
    const TPoint P = Ribbon->ClientToScreen({ R.Left + 5, R.Top + 5 });
    Display.MoveTo(P.X, P.Y);
  };
  const auto PressButton = [](TControl* Host, HeadlessPresenter& Display) {
    TskRibbon* Ribbon = RibbonOf(Host);
    // 5 pixels into the second caption-area button, then held down.
    const TRect R = Ribbon->Buttons()->GetItem(1)->ItemRect;
    const TPoint P = Ribbon->ClientToScreen({ R.Left + 5, R.Top + 5 });
    Display.MoveTo(P.X, P.Y);
    Display.ButtonDown(P.X, P.Y);
  };
  const auto Focused = [](TControl* Host, HeadlessPresenter&) {
    RibbonOf(Host)->SetFocus();
    // Focus first, then the MDI child buttons are shown.
    RibbonOf(Host)->MDIChildMaximize();
  };
  Gallery.AddRow("功能区", RibbonMaker(Gallery, Icons.get(), 115),
                 { { "正常（页面溢出时带滚动按钮）", nullptr },
                   { "指针在标签上", HoverTab },
                   { "按下标题区按钮", PressButton },
                   { "获得焦点、带 MDI 按钮", Focused } });
  // The menu opens as a click on the application button opens it, so the button shows pressed.
  const auto OpenOn = [](int Item) {
    return [Item](TControl* Host, HeadlessPresenter& Display) {
      TskRibbon* Ribbon = RibbonOf(Host);
      const TPoint P = Ribbon->AppButton()->ClientToScreen({ 10, 10 });
      Display.Click(P.X, P.Y);
      // The menu is given time to open before the item is chosen.
      Display.PumpUntilIdle();
      Ribbon->AppMenu()->SetItemIndex(Item);
    };
  };
  // 270 pixels tall, so the open menu fits in the copied area.
  Gallery.AddRow("应用程序菜单", RibbonMaker(Gallery, Icons.get(), 270),
                 { { "打开，选中命令", OpenOn(1) }, { "打开，显示页面", OpenOn(2) } });
  // A framed form carrying the ribbon; a skin whose menu record has a caption piece shows it in the caption
  // bar while the menu is open.
  const auto Framed = [&](bool Open) {
    const TskBorderIcons Main { TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biMaximize };
    TForm* Form = FramedForm(Gallery.Skin(), bsSizeable, Main, "视频格式转换", { 520, 330 });
    // The ribbon host is made at the form's client height and stretched to its client width.
    TControl* Host = RibbonMaker(Gallery, Icons.get(), Form->ClientHeight())(Form);
    Host->SetWidth(Form->ClientWidth());
    // The form's skin component is told which ribbon it carries.
    GetSkinFormComponent(Form)->SetSkinRibbon(RibbonOf(Host));
    Display.PumpUntilIdle();
    if (Open) OpenOn(0)(Host, Display);
    Display.Advance(200);
    Display.PumpUntilIdle();
    std::unique_ptr<TBitmap> Picture = WindowPicture(Form);
    // The form is deleted only after its picture is taken.
    delete Form;
    Display.PumpUntilIdle();
    return Picture;
  };
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Forms;
  Forms.emplace_back("带功能区的窗体", Framed(false));
  Forms.emplace_back("应用程序菜单打开", Framed(true));
  Gallery.AddPictureRow("窗体上的功能区", Forms);
}

namespace {

/// The converter's category combo: the 15 categories with their 36 x 36 pictures, 50-pixel rows, four shown.
void SetUpCategoryCombo(TskSkinOfficeComboBox* Box, TCustomImageList* Pictures) {
  Box->SetBounds(0, 0, 160, 51);
  Box->SetUseSkinFont(false);
  Box->SetDropDownCount(4);
  Box->SetListBoxItemHeight(50);
  Box->SetListBoxHeaderHeight(20);
  Box->SetListBoxShowLines(true);
  Box->SetImages(Pictures);
  // One item per entry of FormatCategories, in its order, with that entry's image index into
  // Pictures.
  for (const FormatCategory& Category : FormatCategories()) {
    TskSkinOfficeItem* Item = Box->Items()->Add();
    Item->SetCaption(String(Category.Caption));
    Item->SetImageIndex(Category.ImageIndex);
  }
  Box->SetItemIndex(0);
}

/// The open category combo with the pointer on its third row, combo and list as the screen shows them.
std::unique_ptr<TBitmap> OpenCategoryCombo(TskControlsGallery& Gallery, HeadlessPresenter& Display,
                                           TCustomImageList* Pictures) {
  auto* Form = new TForm(nullptr);
  Form->SetBorderStyle(bsNone);
  // A separate form from the gallery's, which covers 0 to 600 across, so the list that drops from
  // the box is captured on its own.
  Form->SetBounds(620, 300, 200, 300);
  Form->SetColor(Gallery.Skin() && !Gallery.Skin()->Empty ? Gallery.Skin()->SkinColors()->cBtnFace() : clBtnFace);
  Form->Show();
  auto* Box = new TskSkinOfficeComboBox(Form);
  Box->SetParent(Form);
  SetUpCategoryCombo(Box, Pictures);
  Box->SetLeft(8);
  Box->SetTop(8);
  Box->SetSkinData(Gallery.Skin());
  Display.PumpUntilIdle();
  Box->DropDown();
  const TRect Row = Box->ListBox()->Items()->Items(2)->ItemRect;
  // 20 pixels into the third row, midway down, in the list's client coordinates.
  const TPoint Hover = Box->ListBox()->ClientToScreen({ Row.Left + 20, Row.Top + Row.Height() / 2 });
  Display.MoveTo(Hover.X, Hover.Y);
  Display.PumpUntilIdle();
  const TRect List = Box->ListBox()->BoundsRect();
  const TPoint Origin = Form->ClientToScreen({ 0, 0 });
  // The picture runs from the form's top to 8 pixels below the list's bottom: with the form's
  // origin at y 300 and a list ending at 560, H is 268.
  const int W = Form->Width(), H = List.Bottom + 8 - Origin.Y;
  auto Image = std::make_unique<TBitmap>();
  Image->SetPixelFormat(pf24bit);
  Image->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) Image->Canvas()->SetPixels(X, Y, Display.PixelAt(Origin.X + X, Origin.Y + Y));
  // The pointer leaves before the form goes.
  Display.MoveTo(5, 5);
  delete Form;
  Display.PumpUntilIdle();
  return Image;
}

}  // namespace

void AddOfficeRows(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  // The same 24 pictures serve the combo, the opened combo and the list box.
  auto Pictures = ProgramList(36, { "CAT00_VIDEO", "CAT01_AUDIO", "CAT02_HD", "CAT03_TV", "CAT04_CAMCORDER",
                                    "CAT05_FILMREEL", "CAT06_PHONE", "CAT07_TOUCHPLAYER", "CAT08_GAMEPAD",
                                    "CAT09_MEDIAPLAYER", "CAT10_MP4", "CAT11_FLASH", "CAT12_WEB", "CAT13_MPG",
                                    "CAT14_MOV", "CAT15_AVI", "CAT16_MKV", "CAT17_WMV", "CAT18_ASF", "CAT19_RM",
                                    "CAT20_VOB", "CAT21_HEADPHONES", "CAT22_AUDIOCD", "CAT23_MICROPHONE" });
  auto Combo = Maker<TskSkinOfficeComboBox>(Gallery, [Pictures](TskSkinOfficeComboBox* Box) {
    SetUpCategoryCombo(Box, Pictures.get());
  });
  Gallery.AddRow("类别组合框", Combo,
                 { { "正常", nullptr }, { "悬停按钮", Pointer([](TControl* C) { return TPoint { C->Width() - 8, C->Height() / 2 }; }) },
                   { "聚焦", Focused() }, { "禁用", Disabled() } });
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Open;
  // The picture is taken right away, while Pictures is alive.
  Open.emplace_back("展开，悬停第三项", OpenCategoryCombo(Gallery, Display, Pictures.get()));
  Gallery.AddPictureRow("展开的类别组合框", Open);
  auto List = Maker<TskSkinOfficeListBox>(Gallery, [Pictures](TskSkinOfficeListBox* Box) {
    Box->SetBounds(0, 0, 220, 200);
    Box->SetImages(Pictures.get());
    Box->SetShowLines(true);
    Box->SetShowCheckBoxes(true);
    Box->SetItemHeight(56);
    const char* Groups[] = { "视频", "音频" };
    for (int G = 0; G < 2; ++G) {
      TskSkinOfficeItem* Header = Box->Items()->Add();
      Header->SetHeader(true);
      Header->SetCaption(Groups[G]);
      for (int I = 0; I < 3; ++I) {
        TskSkinOfficeItem* Item = Box->Items()->Add();
        Item->SetTitle(G == 0 ? "视频格式 " + std::to_string(I + 1) : "音频格式 " + std::to_string(I + 1));
        Item->SetCaption("适用于电脑与手机播放");
        // Images from 10 for the video group and from 21 for the audio group; in each group the
        // second item is checked and the third disabled.
        Item->SetImageIndex(G == 0 ? 10 + I : 21 + I);
        Item->SetChecked(I == 1);
        Item->SetEnabled(I != 2);
      }
    }
    // Item 1 is the first item under the first header.
    Box->SetItemIndex(1);
  });
  Gallery.AddRow("分组列表（带标题、图片、勾选）", List, { { "正常", nullptr }, { "聚焦", Focused() }, { "禁用", Disabled() } });
}

namespace {

void AddEdits(TskControlsGallery& Gallery, TCustomImageList* Icons) {
  const auto Edit = [&Gallery, Icons](bool ButtonMode, bool Images) {
    return Maker<TskSkinEdit>(Gallery, [ButtonMode, Images, Icons](TskSkinEdit* E) {
      E->SetBounds(0, 0, 200, 20);
      E->SetText("/home/用户/Zorvik视频软件/输出");
      if (ButtonMode) {
        // Button mode uses the buttonedit record.
        E->SetSkinDataName("buttonedit");
        E->SetButtonMode(true);
      }
      if (Images) {
        E->SetImages(Icons);
        // Picture 1 on the left and picture 0 on the right.
        E->SetLeftImageIndex(1);
        E->SetRightImageIndex(0);
      }
    });
  };
  const auto ReadOnly = [](TControl* Control, HeadlessPresenter&) { static_cast<TskSkinEdit*>(Control)->SetReadOnly(true); };
  const auto Centre = [](TControl* C) { return TPoint { C->Width() / 2, C->Height() / 2 }; };
  Gallery.AddRow("编辑框", Edit(false, false),
                 { { "正常", nullptr },
                   { "悬停", Pointer(Centre) },
                   { "焦点", Focused() },
                   { "只读", ReadOnly },
                   { "禁用", Disabled() } });
  const auto ButtonPoint = [](TControl* C) {
    const TRect& R = static_cast<TskSkinEdit*>(C)->EditButtonRect();
    // 2 pixels left of and above the centre of the edit's button rectangle, still inside the
    // button.
    return TPoint { (R.Left + R.Right) / 2 - 2, C->Height() / 2 - 2 };
  };
  Gallery.AddRow("按钮编辑框", Edit(true, false),
                 { { "正常", nullptr },
                   { "按钮悬停", Pointer(ButtonPoint) },
                   { "按钮按下", Pointer(ButtonPoint, true) },
                   { "禁用", Disabled() } });
  Gallery.AddRow("图像按钮编辑框", Edit(false, true),
                 { { "正常", nullptr }, { "焦点", Focused() }, { "禁用", Disabled() } });
  // The numeric edit takes no skin of its own: the frame around it is its holder's.
  TskControlsGallery::TMake Num = [](TWinControl* Parent) -> TControl* {
    // No SetSkinData is called, so the factory skips Maker.
    auto* E = new TskSkinNumEdit(Parent);
    E->SetBounds(0, 0, 80, 20);
    E->SetText("1280");
    E->SetParent(Parent);
    return E;
  };
  Gallery.AddRow("数字编辑框", Num, { { "正常", nullptr }, { "焦点", Focused() } });
}

void AddLinkLabels(TskControlsGallery& Gallery) {
  const auto Link = [&Gallery](bool Glow) {
    return Maker<TskSkinLinkLabel>(Gallery, [Glow](TskSkinLinkLabel* L) {
      L->SetAutoSize(false);
      // The glowing label gets 30 pixels of height against 20, room for a glow of size 6.
      L->SetBounds(0, 0, 150, Glow ? 30 : 20);
      L->SetCaption("访问 Zorvik 网站");
      L->SetGlowEffect(Glow);
      L->SetGlowSize(6);
    });
  };
  // Near the top-left corner, over the start of the caption.
  const auto Start = [](TControl*) { return TPoint { 4, 4 }; };
  Gallery.AddRow("链接标签", Link(false), { { "正常", nullptr }, { "悬停", Pointer(Start) }, { "禁用", Disabled() } });
  Gallery.AddRow("发光链接标签", Link(true), { { "正常", nullptr }, { "悬停", Pointer(Start) } });
}

/// A scroll box holding a picture larger than itself, with its two bars beside it on a plain panel.
void AddScrollBoxes(TskControlsGallery& Gallery) {
  TskControlsGallery::TMake Make = [&Gallery](TWinControl* Parent) -> TControl* {
    auto* Holder = new TPanel(Parent);
    Holder->SetBounds(0, 0, 170, 120);
    Holder->SetBevelOuter(bvNone);
    Holder->SetParent(Parent);
    auto* Box = new TskSkinScrollBox(Holder);
    // The box takes 151 x 101 of the 170 x 120 holder; the bars fill the right and bottom edges,
    // leaving a 19 x 19 corner.
    Box->SetBounds(0, 0, 151, 101);
    Box->SetParent(Holder);
    Box->SetSkinData(Gallery.Skin());
    auto* Picture = new TPanel(Box);
    // Twice the box's size either way, so both bars have room to scroll.
    Picture->SetBounds(0, 0, 300, 200);
    Picture->SetColor(RGB(120, 170, 220));
    Picture->SetCaption("预览图片 300×200");
    Picture->SetParent(Box);
    auto* VBar = new TskSkinScrollBar(Holder);
    VBar->SetKind(sbVertical);
    VBar->SetSkinDataName("vscrollbar");
    VBar->SetDefaultHeight(0);
    VBar->SetBounds(151, 0, 19, 101);
    VBar->SetParent(Holder);
    VBar->SetSkinData(Gallery.Skin());
    auto* HBar = new TskSkinScrollBar(Holder);
    HBar->SetBounds(0, 101, 151, 19);
    HBar->SetParent(Holder);
    HBar->SetSkinData(Gallery.Skin());
    Box->SetVScrollBar(VBar);
    Box->SetHScrollBar(HBar);
    return Holder;
  };
  const auto Scrolled = [](TControl* Control, HeadlessPresenter&) {
    // Controls(0): the box is the holder's first child.
    auto* Box = static_cast<TskSkinScrollBox*>(static_cast<TWinControl*>(Control)->Controls(0));
    Box->VScroll(60);
    Box->HScroll(80);
  };
  Gallery.AddRow("滚动框", Make, { { "正常", nullptr }, { "已滚动", Scrolled } });
}

}  // namespace

void AddEditRows(TskControlsGallery& Gallery) {
  // The icons live here until AddEdits is done.
  const std::unique_ptr<TCustomImageList> Icons = MakeIcons();
  AddEdits(Gallery, Icons.get());
  AddLinkLabels(Gallery);
  AddScrollBoxes(Gallery);
}

namespace {

/// A drive combo box listing one volume of each kind, mounted in the sample folder.
class TGalleryDriveComboBox : public TskSkinDriveComboBox {
public:
  TGalleryDriveComboBox(TComponent* AOwner, String AFolder)
      : TskSkinDriveComboBox(AOwner), FFolder(std::move(AFolder)) {}

protected:
  std::vector<TVolume> ReadDriveVolumes() override {
    // Four fixed volumes: the root and three mount points inside the sample folder, which the
    // drive rows then pick by path.
    return { { .MountPoint = "/", .FileSystem = "ext4", .Label = "系统" },
             { .MountPoint = FFolder + "/视频", .FileSystem = "vfat", .Removable = true },
             { .MountPoint = FFolder + "/音乐", .FileSystem = "iso9660", .Label = "音乐光盘" },
             { .MountPoint = FFolder + "/文档", .FileSystem = "cifs", .Source = "//nas/文档" } };
  }

private:
  String FFolder;
};

void AddFileBoxes(TskControlsGallery& Gallery, const TShellSample& Sample) {
  auto Filter = Maker<TskSkinFilterComboBox>(Gallery, [](TskSkinFilterComboBox* Box) {
    Box->SetBounds(0, 0, 220, 20);
    Box->SetFilter("视频文件 (*.mp4;*.avi;*.mov)|*.mp4;*.avi;*.mov|所有文件 (*.*)|*.*");
  });
  Gallery.AddRow("文件类型组合框", Filter, { { "正常", nullptr }, { "聚焦", Focused() }, { "禁用", Disabled() } });

  // The folder's path is copied into the factories.
  const String Folder = Sample.Path();
  auto Drives = [&Gallery, Folder](const String& Drive) -> TskControlsGallery::TMake {
    return [&Gallery, Folder, Drive](TWinControl* Parent) -> TControl* {
      auto* Box = new TGalleryDriveComboBox(Parent, Folder);
      Box->SetParent(Parent);
      Box->SetBounds(0, 0, 260, 20);
      Box->SetSkinData(Gallery.Skin());
      // The box's handle exists before SetDrive is called.
      Box->HandleNeeded();
      Box->SetDrive(Drive);
      return Box;
    };
  };
  // Each drive row picks one of the four volumes by its mount point.
  Gallery.AddRow("驱动器组合框·硬盘", Drives("/"), { { "正常", nullptr } });
  Gallery.AddRow("驱动器组合框·可移动", Drives(Folder + "/视频"), { { "正常", nullptr } });
  Gallery.AddRow("驱动器组合框·光盘", Drives(Folder + "/音乐"), { { "正常", nullptr } });
  Gallery.AddRow("驱动器组合框·网络", Drives(Folder + "/文档"), { { "正常", nullptr } });

  auto Directories = Maker<TskSkinDirectoryListBox>(Gallery, [Folder](TskSkinDirectoryListBox* List) {
    List->SetBounds(0, 0, 240, 170);
    List->SetDirectory(Folder + "/视频");
  });
  Gallery.AddRow("目录列表框", Directories, { { "正常", nullptr }, { "聚焦", [](TControl* C, HeadlessPresenter&) {
                                                 // Focus goes to the box's inner ListBox.
                                                 static_cast<TskSkinDirectoryListBox*>(C)->ListBox->SetFocus();
                                               } } });
  auto Files = Maker<TskSkinFileListBox>(Gallery, [Folder](TskSkinFileListBox* List) {
    List->SetBounds(0, 0, 200, 130);
    List->HandleNeeded();
    List->SetDirectory(Folder);
    List->SetFileType({ skftNormal, skftDirectory });
    // Selects the last entry; an empty listing gives -1, no selection.
    List->SetItemIndex(List->Items()->Count() - 1);
  });
  Gallery.AddRow("文件列表框", Files, { { "正常", nullptr } });
}

/// Defined with the file dialogs below.
std::unique_ptr<TBitmap> ScreenPicture(HeadlessPresenter& Display, std::initializer_list<TWinControl*> Shown);

/// The select-skin dialog in the gallery's look, the program's two skins offered and a third cut short, whose
/// pick shows the dialog's error box.
void AddSelectSkinDialog(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  TskCompressedSkinList Skins(nullptr);
  TskSkinListItem* Product = Skins.Skins()->Add();
  Product->SetName("product");
  Product->SetDescription("产品皮肤");
  Product->SetSkin(ProductSkinContainer());
  TskSkinListItem* Test = Skins.Skins()->Add();
  Test->SetName("test");
  Test->SetDescription("测试皮肤（每块一种颜色）");
  Test->SetSkin(TestSkinContainer());
  TskSkinListItem* Damaged = Skins.Skins()->Add();
  Damaged->SetName("damaged");
  Damaged->SetDescription("下载中断的皮肤");
  // A container cut short from the product skin.
  Damaged->SetSkin(CutShortContainer(ProductSkinContainer()));
  TskSelectSkinDialog Dialog(nullptr);
  Dialog.SetTitle("选择皮肤");
  Dialog.SetSkinList(&Skins);
  Dialog.SetSkinData(Gallery.Skin());
  Dialog.SetCtrlSkinData(Gallery.Skin());
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Cells;
  for (int Index : { 0, 1 }) {
    // Each pass queues a step that pictures the dialog and cancels it, then runs Execute with the
    // pass's index.
    Queue([&, Index] {
      Display.PumpUntilIdle();
      Cells.emplace_back(Index == 0 ? "预览产品皮肤" : "预览测试皮肤", WindowPicture(Dialog.DlgFrm()));
      Dialog.DlgFrm()->SetModalResult(mrCancel);
    });
    Dialog.Execute(Index);
  }
  Queue([&] {
    TskSelectSkinDlgForm* Form = Dialog.DlgFrm();
    // The hook waits for the active form to become a message form, clears itself on the first one
    // and queues the picture, so the picture is taken while the box is up. The queued step closes
    // the box with mrOk.
    Screen->OnActiveFormChange = [&, Form](TObject*) {
      auto* Box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
      if (!Box) return;
      Screen->OnActiveFormChange = nullptr;
      Queue([&, Form, Box] {
        Display.PumpUntilIdle();
        Cells.emplace_back("无法载入的皮肤", ScreenPicture(Display, { Form, Box }));
        Box->SetModalResult(mrOk);
      });
    };
    Display.PumpUntilIdle();
    Form->SkinsListBox->SetItemIndex(2);
    // Choosing the third, cut-short skin and calling the click handler directly runs the dialog's
    // own load.
    Form->SkinsListBox->OnListBoxClick(Form->SkinsListBox);
    Display.PumpUntilIdle();
    // Once the handler returns, the dialog is pictured again before it is cancelled.
    Cells.emplace_back("回到上一个皮肤", WindowPicture(Form));
    Form->SetModalResult(mrCancel);
  });
  // The third pass runs with the test skin's index.
  Dialog.Execute(1);
  Gallery.AddPictureRow("选择皮肤对话框", Cells);
}

/// The select-directory dialog in the gallery's look over the sample folder, as the converter opens it
/// (no tool bar) and with the path edit and New Folder button. Its tree starts at the sample folder, so
/// that the sheet shows the same folders on every run, whatever else the temporary folder holds.
void AddSelectDirectoryDialog(TskControlsGallery& Gallery, HeadlessPresenter& Display, const TShellSample& Sample) {
  TskSkinSelectDirectoryDialog Dialog(nullptr);
  Dialog.SetTitle("选择输出目录");
  Dialog.SetSkinData(Gallery.Skin());
  Dialog.SetCtrlSkinData(Gallery.Skin());
  Dialog.SetDirectory(Sample.Path() + "/视频/旅行");
  // The size is fixed, so both cells are the same size.
  Dialog.SetDialogWidth(300);
  Dialog.SetDialogHeight(320);
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Cells;
  for (bool ToolBar : { false, true }) {
    Dialog.SetShowToolBar(ToolBar);
    Queue([&, ToolBar] {
      TskSkinDirTreeView* Tree = Dialog.DlgFrm()->DirTreeView;
      // Inside the open dialog the tree's root is moved to the sample folder and the path set
      // again to the dialog's directory.
      Tree->SetRoot(Sample.Path());
      Tree->SetPath(Dialog.Directory());
      Display.PumpUntilIdle();
      Cells.emplace_back(ToolBar ? "带路径与新建文件夹" : "转换器所用", WindowPicture(Dialog.DlgFrm()));
      Dialog.DlgFrm()->SetModalResult(mrCancel);
    });
    Dialog.Execute();
  }
  Gallery.AddPictureRow("选择目录对话框", Cells);
}

}  // namespace

void AddFileControlRows(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  const TShellSample Sample;
  AddFileBoxes(Gallery, Sample);
  AddSelectSkinDialog(Gallery, Display);
  AddSelectDirectoryDialog(Gallery, Display, Sample);
}

namespace {

/// The open dialog in save mode, as a descendant turns it on.
class TGallerySaveDialog : public TskSkinOpenDialog {
public:
  // Save mode is turned on through a protected field, which only a subclass can set.
  explicit TGallerySaveDialog(TComponent* AOwner) : TskSkinOpenDialog(AOwner) { FSaveMode = true; }
};

/// Whether screen point P shows Window: inside its bounds and not cut away by its window region.
bool Shows(TWinControl* Window, TPoint P) {
  if (!Window->BoundsRect().Contains(P)) return false;
  // An empty region, filled by GetWindowRgn when the window has one.
  const HRGN Shape = CreateRectRgn(0, 0, 0, 0);
  // RGN_ERROR means the window has no region, and it is then taken as its whole rectangle.
  const bool Shaped = GetWindowRgn(Window->Handle(), Shape) != RGN_ERROR;
  // The region is relative to the window's top-left, so the screen point is shifted by Left and
  // Top.
  const bool Inside = !Shaped || PtInRegion(Shape, P.X - Window->Left(), P.Y - Window->Top());
  // The region is freed on both paths.
  DeleteObject(Shape);
  return Inside;
}

/// The screen where the top-level windows of Shown are, within their joint bounds; the sheet's colour
/// elsewhere (around a window's rounded corners, beside a list dropped down from a window).
std::unique_ptr<TBitmap> ScreenPicture(HeadlessPresenter& Display, std::initializer_list<TWinControl*> Shown) {
  Display.PumpUntilIdle();
  // The union starts from the first window's bounds, so Shown must not be empty.
  TRect R = (*Shown.begin())->BoundsRect();
  for (TWinControl* Window : Shown) {
    const TRect B = Window->BoundsRect();
    R = Rect(std::min(R.Left, B.Left), std::min(R.Top, B.Top), std::max(R.Right, B.Right), std::max(R.Bottom, B.Bottom));
  }
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetPixelFormat(pf24bit);
  Picture->SetSize(R.Width(), R.Height());
  for (int Y = 0; Y < R.Height(); ++Y)
    for (int X = 0; X < R.Width(); ++X) {
      const TPoint P { R.Left + X, R.Top + Y };
      // A pixel comes from the screen if any shown window covers it; a rounded corner's cut-away
      // pixel gets the sheet's colour.
      const bool Covered = std::any_of(Shown.begin(), Shown.end(), [P](TWinControl* W) { return Shows(W, P); });
      Picture->Canvas()->SetPixels(X, Y, Covered ? Display.PixelAt(P.X, P.Y) : RGB(236, 238, 242));
    }
  return Picture;
}

/// Selects the entries of the dialog's list shown as Names.
void SelectEntries(TskOpenDlgForm* Form, std::initializer_list<String> Names) {
  TskSkinFileListView* List = Form->FileListView;
  // Every entry whose shown name matches is selected; names not present select nothing.
  for (int I = 0; I < List->EntryCount(); ++I)
    for (const String& Name : Names)
      if (List->EntryAt(I)->DisplayName() == Name) List->Items()->Item(I)->SetSelected(true);
}

/// The open dialog as the converter adds files with it, over the sample folder: in list and detail view,
/// with the file-type list open; the save mode with its overwrite question; and the converter's notice box.
void AddFileDialogs(TskControlsGallery& Gallery, HeadlessPresenter& Display, const TShellSample& Sample) {
  const String Filter = "所有文件格式 (*.*)|*.*|支持的视频文件格式|*.AVI;*.FLV;*.MKV;*.MOV;*.MP4|"
                        "AVI文件 (*.avi)|*.avi|MP4视频格式 (*.mp4;*.m4v)|*.mp4;*.m4v|Flash视频格式 (*.flv)|*.flv|";
  // Shared by the open dialog and the save dialog, so both show the same filters, skins and
  // folder.
  auto Prepare = [&](TskSkinOpenDialog& Dialog, const String& Title) {
    Dialog.SetTitle(Title);
    Dialog.SetFilter(Filter);
    Dialog.SetSkinData(Gallery.Skin());
    Dialog.SetCtrlSkinData(Gallery.Skin());
    Dialog.SetLVHeaderSkinDataName("resizebutton");
    Dialog.SetInitialDir(Sample.Path());
  };
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Cells;
  TskSkinOpenDialog Open(nullptr);
  Prepare(Open, "打开文件");
  Open.SetMultiSelection(true);
  using TTake = std::function<std::unique_ptr<TBitmap>(TskOpenDlgForm*)>;
  auto TakeOpen = [&](const String& Caption, const TTake& Enter) {
    // The step is queued before Execute. It closes the filter list that a state may have dropped,
    // then cancels, so Execute returns for the next cell.
    Queue([&, Caption, Enter] {
      TskOpenDlgForm* Form = Open.DlgFrm();
      Display.PumpUntilIdle();
      Cells.emplace_back(Caption, Enter(Form));
      Form->FilterComboBox->CloseUp(false);
      Form->SetModalResult(mrCancel);
    });
    Open.Execute();
  };
  TakeOpen("列表 · 选中一个文件", [&Display](TskOpenDlgForm* Form) {
    SelectEntries(Form, { "旅行.mp4" });
    return ScreenPicture(Display, { Form });
  });
  TakeOpen("详细信息 · 多选", [&Display](TskOpenDlgForm* Form) {
    Form->SelectViewStyle(vsReport);
    SelectEntries(Form, { "会议记录.avi", "旅行.mp4" });
    return ScreenPicture(Display, { Form });
  });
  TakeOpen("文件类型列表打开", [&Display](TskOpenDlgForm* Form) {
    Form->SelectViewStyle(vsList);
    Form->FilterComboBox->DropDown();
    // The dropped list is a window of its own, listed with the form so its pixels are copied.
    return ScreenPicture(Display, { Form, Form->FilterComboBox->ListBox() });
  });
  Gallery.AddPictureRow("打开文件对话框", Cells);

  // Cells is emptied for the second row after the first row has been added.
  Cells.clear();
  TGallerySaveDialog Save(nullptr);
  Prepare(Save, "另存为");
  Save.SetOverwritePromt(true);
  Save.SetFilterIndex(3);
  Queue([&] {
    TskOpenDlgForm* Form = Save.DlgFrm();
    // As in the select-skin dialog, the hook waits for the message form, clears itself, and queues
    // a step that pictures form and box and then cancels the box.
    Screen->OnActiveFormChange = [&, Form](TObject*) {
      auto* Box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
      if (!Box) return;
      Screen->OnActiveFormChange = nullptr;
      Queue([&, Form, Box] {
        Cells.emplace_back("覆盖已有文件的提问", ScreenPicture(Display, { Form, Box }));
        Box->SetModalResult(mrCancel);
      });
    };
    Display.PumpUntilIdle();
    // The name matches a sample file, so with the overwrite prompt on, the open button's handler,
    // called directly, brings up its question.
    Form->FileNameEdit->SetText("会议记录");
    Form->OpenButtonClick(Form->OpenButton);
    // The dialog is cancelled after the question box is closed.
    Form->SetModalResult(mrCancel);
  });
  Save.Execute();

  TskSkinMessage Notice(nullptr);
  Notice.SetSkinData(Gallery.Skin());
  Notice.SetCtrlSkinData(Gallery.Skin());
  Queue([&] {
    // The message form is taken as the active form once the notice shows; the step pictures it and
    // closes it with mrOk.
    auto* Box = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
    Display.PumpUntilIdle();
    Cells.emplace_back("转换器的提示框", WindowPicture(Box));
    Box->SetModalResult(mrOk);
  });
  Notice.MessageDlg2("已将 3 个文件添加到转换列表。", "提示", mtInformation, { mbOK }, 0);
  Gallery.AddPictureRow("保存对话框与消息框", Cells);
}

}  // namespace

void AddFileDialogRows(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  const TShellSample Sample;
  AddFileDialogs(Gallery, Display, Sample);
}
