#pragma once
// The main window's catalogue controls and the side the catalogue steps write, gathered for one step.
#include <optional>
#include <vector>

#include "app/catalogue/CatalogueSteps.h"
#include "app/forms/TJobRowCells.h"
#include "app/forms/TOfficeFormatCombo.h"
#include "app/forms/TSkinPresetCombo.h"

class TForm1;
struct TFolderNames;
class TListItem;
class TskSkinListView;

/// The output file names (without folder) the rows of List other than Except show.
std::vector<String> RowOutputNames(TskSkinListView& List, const TListItem* Except);
/// True when Name is among the names Shown, compared by the output folder's rules Names.
bool NameAmong(const std::vector<String>& Shown, const String& Name, const TFolderNames& Names);
/// The output naming the main window's settings give, from what is known of the folder without asking it:
/// the folder edit's text, the name rules its last answering look found (TFolderFacts::Known), and the
/// options dialog's overwrite choice; its files are not looked at (FolderAnswers false), no job holds a
/// name and no file is replaceable yet. Reads no disk and waits for nothing.
TOutputNaming KnownOutputNaming(TForm1& Form);
/// KnownOutputNaming with the folder looked at again, for work that looks at its files on a thread of its
/// own: FolderAnswers and the name rules as far as it answers now (TFolderFacts::Current, a bounded wait).
TOutputNaming MainOutputNaming(TForm1& Form);

/// What a catalogue step of the main window works on, read afresh from the window when it is made: the
/// category index, the format combo, the six preset combos, and the target (TVideoParams, the naming of
/// output files by the folder edit and the rows' names, the selected row; none while it holds its choice,
/// TForm1::HoldsChoice). Its steps run on the window's thread and name outputs by what is known of the
/// folder (KnownOutputNaming): the add numbers against the disk on its worker, and 开始 again.
class TMainCatalogue {
public:
  explicit TMainCatalogue(TForm1& Form);
  TMainCatalogue(const TMainCatalogue&) = delete;
  TMainCatalogue& operator=(const TMainCatalogue&) = delete;

  int CategoryIndex;
  TOfficeFormatCombo Formats;
  TSkinPresetCombo Resolution;
  TSkinPresetCombo VideoBitrate;
  TSkinPresetCombo AudioBitrate;
  TSkinPresetCombo AspectMode;
  TSkinPresetCombo FrameRate;
  TSkinPresetCombo SampleRate;
  TPresetCombos Presets;
  std::optional<TJobRowCells> Row;
  TCatalogueTarget Target;
};
