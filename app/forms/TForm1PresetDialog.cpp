// Opening the preset dialog.
#include <utility>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm7.h"
#include "app/forms/TMainCatalogue.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinCustomListView.h"

namespace {

/// The cells of a row that a format or preset choice writes: its output name, format code, preset code
/// and parameter cells.
std::vector<int> ChoiceCells() {
  std::vector<int> Cells { JobCell::OutputFile, JobCell::FormatCode, JobCell::Presets };
  for (int Cell = JobCell::VideoCodec; Cell <= JobCell::NormType; ++Cell) Cells.push_back(Cell);
  return Cells;
}

/// A row's choice as it stood, to be put back.
class TRowChoice {
public:
  explicit TRowChoice(TListItem* ARow) : FRow(ARow) {
    if (!FRow) return;
    for (int Cell : ChoiceCells()) FCells.emplace_back(Cell, FRow->SubItems()->Strings(Cell));
  }
  /// Puts the cells back into the row when it is still one of Rows.
  void Restore(TListItems& Rows) const {
    for (int i = 0; FRow && i < Rows.Count(); ++i)
      if (Rows.Item(i) == FRow)
        for (const auto& [Cell, Text] : FCells) FRow->SubItems()->Put(Cell, Text);
  }

private:
  TListItem* FRow;
  std::vector<std::pair<int, String>> FCells;
};

}  // namespace

// The dialog takes the window's category, format and presets through its own change handlers, which with a
// selected row write that row as a row selection does, then shows modally. Its handlers change the selected
// row and the current parameters at once; only 确定 keeps that: any other close puts back what stood when
// the dialog opened. The rows of a batch under way are written by neither (TMainCatalogue).
void TForm1::skSkinButton24Click(TObject*) {
  const TRowChoice RowBefore(lvFiles->Selected());
  const TVideoParams ParamsBefore = *this;
  const int FormatKeyBefore = All_Trant_Number;
  Form7->skSkinOfficeComboBox2->SetItemIndex(skSkinOfficeComboBox2->ItemIndex());
  Form7->skSkinOfficeComboBox1->SetItemIndex(skSkinOfficeComboBox1->ItemIndex());
  TMainCatalogue Catalogue(*this);
  CopyPresetIndexes(Catalogue.Presets, Form7->Presets());
  if (Form7->ShowModal() == mrOk) return;
  static_cast<TVideoParams&>(*this) = ParamsBefore;
  All_Trant_Number = FormatKeyBefore;
  // A batch begun while the dialog was open (a Start kept over a Stop) made its tasks from the rows as they
  // stood then: they keep that.
  if (!Batch.HoldsRows()) RowBefore.Restore(*lvFiles->Items());
}
