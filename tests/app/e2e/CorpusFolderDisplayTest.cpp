// A folder of clips other producers wrote (tools/media-corpus) added to the converter as a user adds it and
// converted to a format of each family the catalogue writes, one batch a format on the same list cleared
// in between: each file the engine takes gets its row, and each row ends either converted (its output
// probed back against its source) or failed and named in the batch's message box, as the corpus table says
// it must.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/catalogue/FormatCatalogue.h"
#include "app/catalogue/FormatParameters.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/Colors.h"
#include "tests/app/e2e/ConverterScreenTest.h"
#include "tests/engine/corpus/MediaCorpus.h"
#include "tools/screenshot/Polling.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Cells of a row as Rows() gives them: the caption first.
constexpr int InputCell = 0;
constexpr int OutputCell = 3;
constexpr int ProgressCell = 4;
constexpr int RowFormatCell = 9;

/// Where the catalogue's combos show the format of FormatKey.
RowFormat PlaceOf(int FormatKey) {
  const auto Categories = FormatCategories();
  const auto Category = std::ranges::find(Categories, FormatKey / 100, &FormatCategory::ImageIndex);
  return { int(Category - Categories.begin()), FormatKey % 100 };
}

const TCorpusClip* ClipNamed(const String& Name) {
  const auto Clip = std::ranges::find(CorpusClips(), Name, [](const TCorpusClip& C) { return String(C.Name); });
  return Clip == CorpusClips().end() ? nullptr : &*Clip;
}

class CorpusFolderDisplay : public ConverterScreenTest {
protected:
  void SetUp() override {
    ConverterScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directory(Corpus());
    for (const TCorpusClip& Clip : CorpusClips()) fs::copy_file(CorpusFile(Clip), Corpus() + "/" + Clip.Name);
  }

  /// The copy of the corpus in the media folder, the first of its sub-folders by name.
  String Corpus() const { return Media().Folder + "/corpus"; }
  String OutputFolder() const { return Program().HomeFolder() + "/Zorvik视频软件/输出"; }

  /// 文件 › 添加整个目录 on the corpus: the first time reached in the folder tree by keyboard (the media
  /// folder found by typing its name, opened, its first sub-folder), later confirmed where the dialog
  /// opens, on the folder chosen last.
  void AddCorpusFolder(bool First) {
    Click("Item11");
    Click("N21");
    ASSERT_TRUE(WaitShowing("TskSelDirDlgForm"));
    if (First) {
      Type("media");
      Keys({ "Right", "Down" });
    }
    Keys({ "Return" });
    WaitGone("TskSelDirDlgForm");
  }

  /// Starts the batch and waits, generously, for its end (its after-done action opened the output folder)
  /// with every row at 100% or failed; closes the failures' message box on the way and answers its lines,
  /// one for each failed task. Rows: the rows at the end.
  std::vector<String> RunBatch(std::vector<TJobRow>& Rows) {
    const size_t Ended = Calls().size();
    std::vector<String> Told;
    bool Pictured = false;
    Click("skSkinButton2");
    WaitFor([&] {
      if (Where("TskMessageForm")) {
        if (!std::exchange(Pictured, true)) {
          // The box's picture once it has painted: a box not yet painted is black.
          PollUntil([&] {
            const std::optional<TRect> Box = Where("TskMessageForm");
            return Box && Look(*Box) && PixelsLike(*Box, clBlack) < Box->Width() * Box->Height() / 4;
          }, 5s, 50ms);
          Picture("failure");
        }
        std::istringstream Said(Text("TskMessageForm.Message").value_or(""));
        // Several failures come under a line that counts them.
        for (String Line; std::getline(Said, Line);)
          if (!Line.ends_with("个文件转换失败")) Told.push_back(Line);
        Click("TskMessageForm.OK");
        PollUntil([&] { return !Where("TskMessageForm"); }, 5s, 20ms);
      }
      Rows = this->Rows();
      return Calls().size() > Ended && std::ranges::all_of(Rows, [](const TJobRow& Row) {
        return Row.Cells[ProgressCell] == "100%" || Row.Cells[ProgressCell] == "失败";
      });
    }, "the batch end", 3 * Patience);
    return Told;
  }
};

// Every clip converts to every family, except where the corpus table says the engine refuses it: the
// refusal then reaches the user in the batch's message box, and its row shows it failed.
TEST_F(CorpusFolderDisplay, AFolderOfOtherProducersClipsConvertsToEveryFamilyOrTellsWhyNot) {
  std::ofstream(Program().InstallFolder() + "/option.ini") << "[Options]\nThread_Count=3\nAfter_Done=0\n";
  ASSERT_TRUE(StartProgram());
  std::vector<String> Files;
  for (const TCorpusClip& Clip : CorpusClips()) Files.push_back(Corpus() + "/" + Clip.Name);
  std::ranges::sort(Files);
  std::vector<TCorpusTarget> Targets(CorpusTargets().begin(), CorpusTargets().end());
  std::ranges::sort(Targets, {}, [](const TCorpusTarget& T) { return PlaceOf(T.FormatKey).CategoryIndex; });
  RowFormat Chosen {};

  for (const TCorpusTarget& Target : Targets) {
    SCOPED_TRACE(Target.Family);
    const FormatParameters& Format = *FindFormatParameters(Target.FormatKey);
    const RowFormat Place = PlaceOf(Target.FormatKey);
    if (&Target != &Targets.front()) {
      Click("skSkinButton8");
      ASSERT_TRUE(WaitFor([&] { return Rows().empty(); }, "the list cleared"));
    }
    // A new category starts at its first format.
    StepFormat(Place.CategoryIndex - Chosen.CategoryIndex,
               Place.FormatIndex - (Place.CategoryIndex == Chosen.CategoryIndex ? Chosen.FormatIndex : 0));
    Chosen = Place;
    AddCorpusFolder(&Target == &Targets.front());

    // Every file is taken, and none is refused (the one "提示" box would tell it).
    std::vector<TJobRow> Rows;
    ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows()).size() == Files.size() || Where("TskMessageForm"); },
                        "a row for each file"));
    EXPECT_FALSE(Where("TskMessageForm")) << "a file was refused";
    std::vector<String> Listed;
    for (const TJobRow& Row : Rows) {
      Listed.push_back(Row.Cells[InputCell]);
      EXPECT_EQ(Row.Cells[RowFormatCell], IntToStr(RowFormatCode(Place.CategoryIndex, Place.FormatIndex)))
          << Row.Cells[InputCell];
    }
    std::ranges::sort(Listed);
    ASSERT_EQ(Listed, Files);

    const std::vector<String> Told = RunBatch(Rows);
    Picture(Target.Family);
    int Failed = 0;
    for (const TJobRow& Row : Rows) {
      const TCorpusClip& Clip = *ClipNamed(fs::path(Row.Cells[InputCell]).filename().string());
      SCOPED_TRACE(Clip.Name);
      const TRefusal* Refusal = RefusalOf(Clip, Target.FormatKey);
      if (Row.Cells[ProgressCell] == "100%") {
        EXPECT_FALSE(Refusal) << "converted, though it cannot be";
        EXPECT_EQ(OutputFault(Clip, OutputFolder() + "/" + Row.Cells[OutputCell], Format), "");
      } else {
        ++Failed;
        EXPECT_TRUE(Refusal) << "failed; the message box told why";
        const auto Names = [&](const String& Line) { return Line.find(Row.Cells[InputCell] + ":") != String::npos; };
        EXPECT_EQ(std::ranges::count_if(Told, Names), 1) << "named in the message box";
      }
    }
    EXPECT_EQ(Told.size(), size_t(Failed)) << "one line of the message box for each failed row";
  }
  EXPECT_TRUE(Where("Form1")) << "the program is still there";
}

}  // namespace
