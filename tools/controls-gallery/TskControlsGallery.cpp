/*
 * Composes one PNG sheet of control pictures. The constructor makes a borderless 600 x 300 form at
 * the screen's origin and a 24-bit sheet 20000 pixels tall, then writes the sheet's title. AddRow
 * makes a fresh control on that form for each state, lets the state act on it, copies the form's
 * pixels around it and deletes it; AddPictureRow takes bitmaps made elsewhere. Both place cells
 * left to right after the row's title and wrap when a cell would pass the right margin, while
 * FBottom, the top of the next row, grows. SaveToPng writes only the used height, and the two free
 * functions give sample folders the same names and times on every run.
 */
#include "tools/controls-gallery/TskControlsGallery.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/display/HeadlessPresenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/TForm.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/core/TskSkinData.h"

namespace {

constexpr int SheetWidth = 1200;
constexpr int SheetHeight = 20000;  // room for every row; the written sheet is cut to its rows
constexpr int Margin = 20;
// Width of the title column. RowTitle breaks lines at TitleWidth - CellGap = 132 pixels, so a
// title ends before the first cell at Margin + TitleWidth = 170.
constexpr int TitleWidth = 150;
constexpr int CellGap = 18;
// Room under each image for its caption, which is drawn 3 pixels below the image at height 13.
constexpr int CaptionHeight = 22;
/// Where a control stands on the form while its cell is taken, and the room around it that is copied.
constexpr int Place = 12;
// Background of the sheet; ScreenPicture in the rows file fills uncovered pixels with the same RGB
// value.
constexpr TColor SheetColor = RGB(236, 238, 242);

}  // namespace

TskControlsGallery::TskControlsGallery(HeadlessPresenter& Display, TskSkinData* Skin, const String& Title)
    : FDisplay(Display), FSkin(Skin), FSheet(std::make_unique<TBitmap>()) {
  FForm = new TForm(nullptr);
  FForm->SetBorderStyle(bsNone);
  FForm->SetBounds(0, 0, 600, 300);  // room for the widest cell, the file list
  // With no skin, or an empty one, the form takes the system button face, so the few pixels copied
  // around each control show the same colour the skin gives the form.
  FForm->SetColor(FSkin && !FSkin->Empty ? FSkin->SkinColors()->cBtnFace() : clBtnFace);
  FForm->Show();
  FSheet->SetPixelFormat(pf24bit);
  FSheet->SetSize(SheetWidth, SheetHeight);
  FSheet->Canvas()->Brush()->SetColor(SheetColor);
  FSheet->Canvas()->FillRect(Rect(0, 0, SheetWidth, SheetHeight));
  Text(Margin, Margin, Title, 22, true);
  // The title is drawn 22 pixels high, so rows start 44 pixels below the top margin, at 64.
  FBottom = Margin + 44;
}

TskControlsGallery::~TskControlsGallery() { delete FForm; }

void TskControlsGallery::Text(int X, int Y, const String& S, int Height, bool Bold) {
  TCanvas* C = FSheet->Canvas();
  C->Font()->SetName("Tahoma");
  C->Font()->SetHeight(Height);
  C->Font()->SetStyle(Bold ? TFontStyles { fsBold } : TFontStyles {});
  C->Font()->SetColor(RGB(40, 44, 52));
  // A clear brush leaves the sheet colour behind the glyphs instead of painting a text background.
  C->Brush()->SetStyle(bsClear);
  C->TextOut(X, Y, S);
}

// Broken between characters where the next would pass the title column, so no cell covers the title's end.
void TskControlsGallery::RowTitle(const String& Title) {
  constexpr int Height = 15, LineGap = 4;
  // The font is set here as well as in Text because TextWidth measures with the canvas's current
  // font.
  FSheet->Canvas()->Font()->SetName("Tahoma");
  FSheet->Canvas()->Font()->SetHeight(Height);
  FSheet->Canvas()->Font()->SetStyle({ fsBold });
  int Y = FBottom + 4;
  String Line;
  for (size_t I = 0; I < Title.size();) {
    size_t End = I + 1;
    while (End < Title.size() && (uint8_t(Title[End]) & 0xC0) == 0x80) ++End;
    const String Next = Title.substr(I, End - I);
    // A line is broken only when it already holds something, so a single character wider than the
    // column is still placed.
    if (!Line.empty() && FSheet->Canvas()->TextWidth(Line + Next) > TitleWidth - CellGap) {
      Text(Margin, Y, Line, Height, true);
      Y += Height + LineGap;
      Line.clear();
    }
    Line += Next;
    I = End;
  }
  // The last line is written even when it is empty, as it is for an empty title.
  Text(Margin, Y, Line, Height, true);
}

std::unique_ptr<TBitmap> TskControlsGallery::Capture(const TMake& Make, const TskGalleryState& State) {
  TControl* Control = Make(FForm);
  Control->SetLeft(Place);
  Control->SetTop(Place);
  // The first pump lets the new control get its handle and paint before the state acts on it; the
  // second lets the state's changes paint before the copy.
  FDisplay.PumpUntilIdle();
  if (State.Enter) State.Enter(Control, FDisplay);
  FDisplay.PumpUntilIdle();
  // BoundsRect is in the form's client coordinates: a 90 x 25 button at Place = 12 gives R = (8,
  // 8, 106, 41), a 98 x 33 picture.
  const TRect R = Grown(Control->BoundsRect());
  auto Image = std::make_unique<TBitmap>();
  Image->SetPixelFormat(pf24bit);
  Image->SetSize(R.Width(), R.Height());
  const HDC Screen = GetDC(FForm->Handle());
  BitBlt(Image->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), Screen, R.Left, R.Top, SRCCOPY);
  ReleaseDC(FForm->Handle(), Screen);
  // Let go of the pointer and the keys before the control goes.
  const TPoint Away = FForm->ClientToScreen({ 480, 280 });
  // (480, 280) lies inside the 600 x 300 form and away from a control placed at 12, so the pointer
  // rests on bare form when it leaves.
  FDisplay.MoveTo(Away.X, Away.Y);
  // Releases any button a pressed state held down.
  FDisplay.ButtonUp(Away.X, Away.Y);
  FForm->SetFocus();
  // Each state starts from a fresh control, so nothing set by one state carries over to the next.
  delete Control;
  // Lets the removal paint, so the next capture does not show the old control.
  FDisplay.PumpUntilIdle();
  return Image;
}

TRect TskControlsGallery::Grown(const TRect& R) const {
  // Left and top are kept at 0 or more; right and bottom are not limited.
  return Rect(std::max(R.Left - 4, 0), std::max(R.Top - 4, 0), R.Right + 4, R.Bottom + 4);
}

void TskControlsGallery::AddRow(const String& Title, const TMake& Make, const std::vector<TskGalleryState>& States) {
  RowTitle(Title);
  // X starts right of the title column, and RowHeight holds the tallest image in the current line
  // of cells.
  int X = Margin + TitleWidth, RowHeight = 0;
  // Each bitmap from Capture is freed at the end of its statement, after PlaceCell has drawn it
  // onto the sheet.
  for (const TskGalleryState& State : States) PlaceCell(State.Caption, Capture(Make, State).get(), X, RowHeight);
  // Closes the row's last line the same way PlaceCell closes a wrapped one.
  FBottom += RowHeight + CaptionHeight + CellGap;
}

void TskControlsGallery::AddPictureRow(const String& Title,
                                       const std::vector<std::pair<String, std::unique_ptr<TBitmap>>>& Cells) {
  RowTitle(Title);
  int X = Margin + TitleWidth, RowHeight = 0;
  // The cells stay owned by the caller; only their pixels are copied onto the sheet.
  for (const auto& [Caption, Image] : Cells) PlaceCell(Caption, Image.get(), X, RowHeight);
  FBottom += RowHeight + CaptionHeight + CellGap;
}

void TskControlsGallery::PlaceCell(const String& Caption, TBitmap* Image, int& X, int& RowHeight) {
  // Captions are measured at height 13, the height Text later draws them at.
  FSheet->Canvas()->Font()->SetHeight(13);
  const int Width = std::max(Image->Width(), FSheet->Canvas()->TextWidth(Caption));
  // Wraps when the cell would pass SheetWidth - Margin = 1180, but never for the first cell of a
  // line, so an oversized cell is still placed. With X = 788 and a 420-pixel cell, 1208 > 1180
  // wraps it to 170.
  if (X + Width > SheetWidth - Margin && X > Margin + TitleWidth) {
    X = Margin + TitleWidth;
    FBottom += RowHeight + CaptionHeight + CellGap;
    RowHeight = 0;
  }
  FSheet->Canvas()->Draw(X, FBottom, Image);
  Text(X, FBottom + Image->Height() + 3, Caption, 13, false);
  X += Width + CellGap;
  RowHeight = std::max(RowHeight, Image->Height());
}

void TskControlsGallery::SaveToPng(const String& FileName) {
  TBitmap Final;
  Final.SetPixelFormat(pf24bit);
  // Only FBottom + Margin of the 20000 rows are copied and written.
  Final.SetSize(SheetWidth, FBottom + Margin);
  Final.Canvas()->CopyRect(Rect(0, 0, SheetWidth, FBottom + Margin), FSheet->Canvas(),
                           Rect(0, 0, SheetWidth, FBottom + Margin));
  TPngImage Png;
  Png.Assign(&Final);
  Png.SaveToFile(FileName);
}

String FreshSampleFolder(const char* Name) {
  // remove_all then create_directory use the throwing std::filesystem overloads, so a failure
  // raises filesystem_error.
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / Name;
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directory(Folder);
  return Folder.string();
}

void FixSampleTimes(const String& Folder) {
  // Noon on 1 March 2026.
  const std::chrono::sys_seconds Noon =
      std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / 1) + std::chrono::hours(12);
  // from_sys turns system time into the file clock's time, which last_write_time takes.
  const auto Time = std::filesystem::file_time_type::clock::from_sys(Noon);
  // Every entry below the folder gets the same time, and the folder itself is set after them.
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
    std::filesystem::last_write_time(Entry.path(), Time);
  std::filesystem::last_write_time(Folder, Time);
}
