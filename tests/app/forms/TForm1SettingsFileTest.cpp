// The program's start on a settings file it cannot read: the file moved aside untouched, one box saying
// so, the defaults in a new file, and an output folder that takes adds.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/base/TMemIniFile.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "tests/app/forms/JobListFixture.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

String ReadWhole(const String& FileName) {
  std::ostringstream Text;
  Text << std::ifstream(FileName, std::ios::binary).rdbuf();
  return Text.str();
}

void Write(const String& FileName, const String& Text) { std::ofstream(FileName, std::ios::binary) << Text; }

/// Settings with every key set, followed by lines of junk up to beyond the size a settings file may have.
String OversizedSettings() {
  String Text = "[OutPath]\nOutPath=/media/videos\n[Skin]\nSetSkin=0\n[Options]\nAfter_Done=3\n";
  const String Junk = "#$%^ junk line that is no setting at all ==== 0123456789\n";
  while (Int64(Text.size()) <= TMemIniFile::MaxFileSize) Text += Junk;
  return Text;
}

/// Bytes of no text at all, NUL bytes among them (the same bytes every run).
String BinaryJunk() {
  String Bytes;
  for (unsigned I = 0; I < 4096; ++I) Bytes += char((I * 2654435761u) >> 24);
  return Bytes;
}

/// Writes Text as FileName and answers it.
String Written(const String& FileName, const String& Text) {
  Write(FileName, Text);
  return Text;
}

/// One way option.ini cannot be read.
struct TDamagedSettings {
  const char* Name;
  /// Makes option.ini at Ini and answers the bytes it holds ("" for a folder).
  std::function<String(const String& Ini)> Make;
  /// The cause the box gives: Before, the file's name, After.
  const char* Before;
  const char* After;
};

const TDamagedSettings DamagedSettings[] = {
  { "Oversized", [](const String& Ini) { return Written(Ini, OversizedSettings()); }, "The file \"",
    "\" is larger than 16 MB" },
  { "BinaryJunk", [](const String& Ini) { return Written(Ini, BinaryJunk()); }, "The file \"",
    "\" is not a text file" },
  { "Unreadable",
    [](const String& Ini) {
      const String Text = Written(Ini, "[Options]\nAfter_Done=3\n");
      fs::permissions(Ini, fs::perms::none);
      return Text;
    },
    "Cannot open file \"", "\". Permission denied" },
  { "AFolder",
    [](const String& Ini) {
      fs::create_directory(Ini);
      Write(Ini + "/kept.txt", "the user's");
      return String();
    },
    "Cannot open file \"", "\". Is a directory" },
};

void PrintTo(const TDamagedSettings& Damage, std::ostream* Out) { *Out << Damage.Name; }

class DamagedSettingsTest : public JobListTest, public testing::WithParamInterface<TDamagedSettings> {};

// Whatever keeps the file from being read, the program says so once, keeps the file as it was beside
// itself, and runs on its defaults in a new file: the default output folder, made, shown and taking adds.
TEST_P(DamagedSettingsTest, TheFileIsKeptAsideTheDefaultsRunAndOneBoxSaysSo) {
  const TDamagedSettings& Damage = GetParam();
  const String Ini = InstallDir() + "option.ini", Kept = Ini + ".damaged";
  const String Stored = Damage.Make(Ini);
  std::vector<String> Boxes;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Boxes.push_back(MessageText(Box));
    Press(Box, "OK");
  });
  TForm1* Form = nullptr;
  {
    TRespectFileModes AsAnyUser;
    Form = Start();
  }

  EXPECT_THAT(Boxes, ElementsAre(Damage.Before + Ini + Damage.After + "\n程序使用默认设置启动。原设置文件已保存为 " +
                                 Kept + "。"));
  if (fs::is_directory(Kept)) {
    EXPECT_EQ(ReadWhole(Kept + "/kept.txt"), "the user's");
  } else {
    fs::permissions(Kept, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadWhole(Kept), Stored) << "the damaged file is kept byte for byte";
  }
  EXPECT_EQ(ReadWhole(Ini), "[OutPath]\nOutPath=" + OutputFolder() +
                                "\n[Skin]\nSetSkin=0\n[Options]\nThread_Count=0\nAfter_Done=0\nThread_Priority=3\n"
                                "Overwrite_File=1\nShow_Preview=0\n");
  EXPECT_EQ(Form->FileOutPutPath, OutputFolder());
  EXPECT_EQ(Form->Video_OutPut_Folder_Edit->Text(), OutputFolder());
  EXPECT_TRUE(fs::is_directory(OutputFolder()));

  AddFile(Media().Clip);
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Form->JobSlots.OO1[0].FileName, OutputFolder() + "/clip.wmv");
}

INSTANTIATE_TEST_SUITE_P(Settings, DamagedSettingsTest, testing::ValuesIn(DamagedSettings),
                         [](const testing::TestParamInfo<TDamagedSettings>& Info) { return String(Info.param.Name); });

// A file that reads, however odd, holds the user's settings: a line of megabytes and bytes that are no
// UTF-8 (here a folder in the code page older versions wrote) start the program without a word; only the
// value that names no absolute folder is replaced, and every other byte stays.
TEST_F(JobListTest, OddButReadableSettingsStartWithoutAWordAndOnlyTheInvalidValueIsReplaced) {
  const String Ini = InstallDir() + "option.ini";
  const String Head = "; " + String(4 << 20, 'x') + "\n[OutPath]\nOutPath=";
  const String Tail = "\n[Skin]\nSetSkin=0\n[Options]\nThread_Count=0\nAfter_Done=3\nThread_Priority=3\n"
                      "Overwrite_File=1\nShow_Preview=0\n; \xff\xfe\n";
  Write(Ini, Head + "C:\\Zorvik\xca\xd3\xc6\xb5" + Tail);
  TForm1* Form = Start();
  EXPECT_TRUE(ReadWhole(Ini) == Head + OutputFolder() + Tail) << "the file changed beyond OutPath";
  EXPECT_EQ(Form->FileOutPutPath, OutputFolder());
  EXPECT_FALSE(fs::exists(Ini + ".damaged"));
}

}  // namespace
