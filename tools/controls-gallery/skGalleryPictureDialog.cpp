/*
 * Adds one picture row of the skinned open-picture dialog, previewing a sample landscape at its
 * own size and stretched. A scoped sample object builds a temporary folder holding a subfolder, a
 * PNG, a JPEG and a text file, with fixed names and times, and removes it when the row is done.
 * For each stretch setting a step is queued before the modal Execute; it selects the PNG in the
 * dialog's list, moves the pointer away, advances time, pictures the dialog window and cancels it
 * so Execute returns.
 */
#include "tools/controls-gallery/skGalleryPictureDialog.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/MainThread.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/TJPEGImage.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskOpenPictureDlgForm.h"
#include "skin/dialogs/TskShellFolder.h"
#include "skin/dialogs/TskSkinOpenPictureDialog.h"
#include "tools/controls-gallery/TskControlsGallery.h"
#include "tools/controls-gallery/skGalleryFrames.h"

namespace {

/// A folder of pictures and a text file, removed with the object.
class TPictureSample {
public:
  TPictureSample() {
    // The folder keeps a fixed name because paths appear on the sheet.
    FPath = FreshSampleFolder("zorvik-pictures");
    std::filesystem::create_directory(FPath + "/旧照片");
    TBitmap Landscape;
    DrawLandscape(Landscape, 360, 240);
    Save<TPngImage>(Landscape, "/湖边 日落.png");
    TBitmap Small;
    DrawLandscape(Small, 120, 80);
    Save<TJPEGImage>(Small, "/缩略图.jpg");
    std::ofstream(FPath + "/说明.txt") << "图片说明";
    // Times are fixed after every file is written, so writing does not change them again.
    FixSampleTimes(FPath);
  }
  ~TPictureSample() {
    std::error_code Ignored;
    // The error_code overload does not throw, so a failed removal does not escape the destructor.
    std::filesystem::remove_all(FPath, Ignored);
  }
  const String& Path() const { return FPath; }

private:
  /// A sky fading into a lake, a sun and a shore line.
  static void DrawLandscape(TBitmap& Picture, int Width, int Height) {
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(Width, Height);
    TCanvas* C = Picture.Canvas();
    // The horizon sits at three fifths of the height: 144 of 240.
    const int Horizon = Height * 3 / 5;
    for (int Y = 0; Y < Height; ++Y) {
      // T runs from 0 to 255 down the sky and again down the lake: Y = 72 of 240 gives 255 * 72 /
      // 144 = 127.
      const int T = Y < Horizon ? 255 * Y / Horizon : 255 * (Y - Horizon) / (Height - Horizon);
      C->Pen()->SetColor(Y < Horizon ? RGB(60 + T * 3 / 5, 110 + T / 3, 200 - T / 4) : RGB(30, 70 + T / 4, 120 - T / 3));
      C->MoveTo(0, Y);
      C->LineTo(Width, Y);
    }
    C->Pen()->SetColor(RGB(250, 190, 60));
    C->Brush()->SetColor(RGB(255, 210, 80));
    // The sun's box is Height / 4 square, resting on the horizon at three fifths of the width.
    C->Ellipse(Width * 3 / 5, Horizon - Height / 4, Width * 3 / 5 + Height / 4, Horizon);
    C->Pen()->SetColor(RGB(40, 90, 40));
    C->Brush()->SetColor(RGB(50, 110, 50));
    // The shore strip spans from 6 above to 4 below the horizon over the left third.
    C->Rectangle(0, Horizon - 6, Width / 3, Horizon + 4);
  }
  // G is an image class with Assign and SaveToFile; Name is appended to the folder, so it starts
  // with a slash.
  template <class G> void Save(TBitmap& Picture, const String& Name) const {
    G File;
    File.Assign(&Picture);
    File.SaveToFile(FPath + Name);
  }

  String FPath;
};

}  // namespace

void AddPictureDialogRow(TskControlsGallery& Gallery, HeadlessPresenter& Display) {
  // The sample lives until both Execute calls have returned.
  const TPictureSample Sample;
  TskSkinOpenPictureDialog Dialog(nullptr);
  Dialog.SetTitle("打开图片");
  Dialog.SetFilter("图片文件 (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg|所有文件 (*.*)|*.*");
  Dialog.SetSkinData(Gallery.Skin());
  Dialog.SetCtrlSkinData(Gallery.Skin());
  Dialog.SetInitialDir(Sample.Path());
  std::vector<std::pair<String, std::unique_ptr<TBitmap>>> Cells;
  // Stretching is set before each Execute, and the queued step runs while the dialog is open.
  for (bool Stretch : { false, true }) {
    Dialog.SetStretchPicture(Stretch);
    Queue([&, Stretch] {
      auto* Form = static_cast<TskOpenPictureDlgForm*>(Dialog.DlgFrm());
      TskSkinFileListView* List = Form->FileListView;
      for (int I = 0; I < List->EntryCount(); ++I)
        if (List->EntryAt(I)->DisplayName() == "湖边 日落.png") List->Items()->Item(I)->SetSelected(true);
      Display.MoveTo(0, 0);
      // The pointer goes to the screen corner so no hover shows; 500 ms of presenter time pass
      // before the picture.
      Display.Advance(500);
      Display.PumpUntilIdle();
      Cells.emplace_back(Stretch ? "拉伸到预览区" : "原始大小，可滚动", WindowPicture(Form));
      // Cancelling ends this pass's Execute.
      Form->SetModalResult(mrCancel);
    });
    Dialog.Execute();
  }
  Gallery.AddPictureRow("打开图片对话框", Cells);
}
