#include "app/forms/TMainCatalogue.h"

#include <algorithm>

#include "app/forms/TForm1.h"
#include "app/forms/TForm5.h"
#include "app/forms/TFolderFacts.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinCustomListView.h"

std::vector<String> RowOutputNames(TskSkinListView& List, const TListItem* Except) {
  std::vector<String> Names;
  for (int i = 0; i < List.Items()->Count(); ++i) {
    if (List.Items()->Item(i) == Except) continue;
    TStrings* Cells = List.Items()->Item(i)->SubItems();
    if (Cells->Count() > JobCell::OutputFile) Names.push_back(Cells->Strings(JobCell::OutputFile));
  }
  return Names;
}

bool NameAmong(const std::vector<String>& Shown, const String& Name, const TFolderNames& Names) {
  return std::ranges::any_of(Shown, [&](const String& One) { return Names.Same(One, Name); });
}

TOutputNaming KnownOutputNaming(TForm1& Form) {
  TOutputNaming Naming;
  Naming.Folder = Form.Video_OutPut_Folder_Edit->Text();
  // The options dialog's choice "overwrite"; it does not exist yet while the main window starts.
  Naming.Overwrite = Form5 && Form5->skSkinCheckRadioBox3->Checked();
  Naming.FolderAnswers = false;
  if (const auto Facts = TFolderFacts::Of(Naming.Folder)->Known()) Naming.Names = Facts->Names;
  return Naming;
}

TOutputNaming MainOutputNaming(TForm1& Form) {
  TOutputNaming Naming = KnownOutputNaming(Form);
  // The folder is looked at on a thread of its own: one that does not answer holds nothing up.
  const std::optional<TFolderFacts::TFacts> Facts = TFolderFacts::Of(Naming.Folder)->Current();
  Naming.FolderAnswers = Facts.has_value();
  if (Facts) Naming.Names = Facts->Names;
  return Naming;
}

TMainCatalogue::TMainCatalogue(TForm1& Form)
  : CategoryIndex(Form.skSkinOfficeComboBox2->ItemIndex()),
    Formats(*Form.skSkinOfficeComboBox1),
    Resolution(*Form.skSkinComboBox1),
    VideoBitrate(*Form.skSkinComboBox2),
    AudioBitrate(*Form.skSkinComboBox3),
    AspectMode(*Form.skSkinComboBox4),
    FrameRate(*Form.skSkinComboBox9),
    SampleRate(*Form.skSkinComboBox10),
    Presets(Resolution, VideoBitrate, AudioBitrate, AspectMode, FrameRate, SampleRate),
    Target { Form, KnownOutputNaming(Form) } {
  // The rows of a batch under way keep the choice their tasks were made with, and a converted row the choice
  // its file was written with: a step then writes no row.
  if (TListItem* Selected = Form.lvFiles->Selected(); Selected && !Form.HoldsChoice(Selected)) {
    Row.emplace(*Selected, *Form.lvFiles);
    Target.SelectedRow = &*Row;
  }
  // A step that writes the selected row replaces that row's own output name, so only the other rows' names
  // are taken for it; a step that writes no row (an add) counts every row.
  Target.Naming.HeldByJob = [this, List = Form.lvFiles](const String& Name) {
    return NameAmong(RowOutputNames(*List, Target.SelectedRow ? List->Selected() : nullptr), Name, Target.Naming.Names);
  };
}
