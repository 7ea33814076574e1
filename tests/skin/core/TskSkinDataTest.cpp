/*
 * Tests TskSkinData, the skin model: loading an ini skin and its BMP pictures into records,
 * colours and form geometry, writing it back to disk or to a compressed file, and announcing every
 * change to the forms that FakeForms supplies. A load or clear is bracketed by three messages to
 * each form, with OnLoadData called between the first and second while ChangeSkinDataProcess is
 * set. A failed load still sends the rest of the bracket and leaves the model empty, while input
 * that is no skin sends nothing. Settings, the skin list and index, references to freed components
 * and hostile files are checked the same way against the log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "SkinModelFixtures.h"
#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TMemoryStream.h"
#include "skin/core/TCompressionStream.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skDataSkinObjects.h"
#include "skin/core/skSkinIni.h"

namespace fs = std::filesystem;

namespace {

using Log = std::vector<String>;

// The log of a change announced to the given forms: each message to every form in turn.
Log Announced(const std::vector<String>& Forms, std::initializer_list<UINT> Messages = { 1225, 1226, 1227 }) {
  // Message-major order: every form hears a message before any form hears the next, e.g. forms F1
  // and F2 give F1:1225, F2:1225, F1:1226 and so on, six entries in all.
  Log log;
  for (UINT message : Messages)
    for (const String& form : Forms) log.push_back(form + ":" + std::to_string(message));
  return log;
}

class SkinModel : public testing::Test {
protected:
  void SetUp() override {
    WriteMiniSkin(Folder);
    Forms.Model = &Model;
  }
  // Loads the mini ini that SetUp wrote afresh for this test.
  void LoadMini() { Model.LoadFromFile(Folder.Path("mini.ini")); }

  TScratchFolder Folder;
  FakeForms Forms;
  TskSkinData Model { nullptr };
};

TEST_F(SkinModel, MiniSkinLoadsWithItsRecordsInListingOrder) {
  Log events;
  Forms.Add("Form1");
  // Messages and the OnLoadData call go into one list so their relative order can be checked.
  Forms.OnDeliver = [&](UINT Msg) { events.push_back(std::to_string(Msg)); };
  Model.OnLoadData = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &Model);
    EXPECT_TRUE(Model.ChangeSkinDataProcess);
    events.push_back(Model.Empty ? "empty" : "loaded");
  };
  LoadMini();
  // OnLoadData runs after the first message and before the second, with Empty already false.
  EXPECT_EQ(events, Log({ "1225", "loaded", "1226", "1227" }));
  EXPECT_FALSE(Model.Empty);
  EXPECT_FALSE(Model.ChangeSkinDataProcess);

  EXPECT_EQ(Model.SkinName, "Mini");
  EXPECT_EQ(Model.SkinAuthor, "Tester");
  EXPECT_EQ(Model.AuthorEmail, "t@example.org");
  EXPECT_EQ(Model.AuthorURL, "http://example.org");
  EXPECT_EQ(Model.SkinComments, "made by a test");

  EXPECT_TRUE(SamePixels(Model.FPicture.get(), CodedPicture(6, 5, 1).get()));
  EXPECT_TRUE(Model.FInActivePicture->Empty());
  EXPECT_EQ(PixelAt(Model.FMask.get(), 0, 1), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(Model.FMask.get(), 1, 1), 0u);
  ASSERT_EQ(Model.FActivePictures.size(), 2u);
  EXPECT_EQ(Model.FActivePicturesNames->Count(), 2);
  EXPECT_TRUE(SamePixels(Model.FActivePictures[0].get(), CodedPicture(8, 3, 2).get()));
  EXPECT_TRUE(SamePixels(Model.FActivePictures[1].get(), CodedPicture(3, 3, 3).get()));

  // Skin objects keep the listing order of their section.
  ASSERT_EQ(Model.ObjectList.size(), 4u);
  auto* close = dynamic_cast<TskDataSkinStdButton*>(Model.ObjectList[0].get());
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->RestoreHint, "Restore");
  EXPECT_EQ(Model.ObjectList[1]->ClassName(), "TskDataSkinCaption");
  EXPECT_EQ(Model.ObjectList[2]->ClassName(), "TskDataSkinMainMenuBarButton");
  auto* item = dynamic_cast<TskDataSkinMenuItem*>(Model.ObjectList[3].get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ActiveCheckImageRect, Rect(1, 1, 3, 3));

  // "odd:b:c", "nocolon", an unknown kind and the missing entry 5 make no record.
  ASSERT_EQ(Model.CtrlList.size(), 3u);
  EXPECT_EQ(Model.CtrlList[0]->ClassName(), "TskDataSkinButtonControl");
  EXPECT_EQ(Model.CtrlList[1]->ClassName(), "TskDataSkinCheckRadioControl");
  EXPECT_EQ(Model.CtrlList[2]->ClassName(), "TskDataSkinScrollBarControl");
  // Names match case-sensitively; GetControlIndex finds b only in CtrlList and GetIndex only in
  // ObjectList, so button is found by one and not by the other.
  EXPECT_EQ(Model.GetControlIndex("button"), 0);
  EXPECT_EQ(Model.GetControlIndex("Button"), -1);
  EXPECT_EQ(Model.GetControlIndex("hscrollbar"), 2);
  EXPECT_EQ(Model.GetControlIndex("odd"), -1);
  EXPECT_EQ(Model.GetIndex("caption"), 1);
  EXPECT_EQ(Model.GetIndex("button"), -1);

  EXPECT_EQ(Model.SkinColors()->cBtnFace(), 12632256);
  EXPECT_EQ(Model.SkinColors()->cBtnText(), 255);
  EXPECT_EQ(Model.SkinColors()->cWindow(), -16777211);
  EXPECT_EQ(Model.PopupWindow->WindowPictureIndex, 1);
  EXPECT_EQ(Model.HintWindow->FontName, "Arial");

  // ClRect is kept as given; the mask area and hit-test point follow the rules checked in the form
  // info tests below.
  EXPECT_EQ(Model.ClRect, Rect(3, 21, 143, 115));
  EXPECT_EQ(Model.MaskRectArea, Rect(3, 5, 143, 115));
  EXPECT_EQ(Model.HitTestLTPoint, Point(10, 23));
  EXPECT_EQ(Model.HitTestRTPoint, Point(130, 23));
  EXPECT_EQ(Model.BGPictureIndex, 0);
  EXPECT_EQ(Model.MDIBGPictureIndex, -1);
  EXPECT_EQ(Model.ButtonsRect, Rect(80, 2, 140, 18));
  EXPECT_EQ(Model.ButtonsOffset, 2);
  EXPECT_EQ(Model.BorderW, 3);
  EXPECT_EQ(Model.FormMinWidth, 120);
  EXPECT_TRUE(Model.AutoRenderingInActiveImage);
  EXPECT_EQ(Model.InActiveEffect, ieDarkness);
}

// A skin whose [FORMINFO] holds FormInfo, with the mask named in [PICTURES] or not.
std::unique_ptr<TskSkinData> SkinWithFormInfo(const String& FormInfo, bool Mask) {
  TScratchFolder folder;
  // An all-black 2 by 2 mask; only whether it is named matters to these tests.
  PutFile(folder.Path("mask.bmp"), MonochromeBmp(2, 2, [](int, int) { return false; }));
  // With Mask false the mask entry is left blank, so the skin loads without a mask.
  PutFile(folder.Path("f.ini"), "[VERSION]\nver=1\n[PICTURES]\nmask=" + String(Mask ? "mask.bmp" : "") +
                                  "\n[FORMINFO]\n" + FormInfo + "\n[SKINOBJECTS]\ncount=0\n[SKINCONTROLS]\ncount=0\n");
  auto model = std::make_unique<TskSkinData>(nullptr);
  model->LoadFromFile(folder.Path("f.ini"));
  EXPECT_FALSE(model->Empty);
  return model;
}

TEST(SkinModelFormInfo, MaskAreaAndHitTestPointsFollowTheClientRectOnlyWithAMask) {
  struct Case {
    const char* MaskArea;
    bool Mask;
    TRect Expected;
    TPoint HitTest;
  } cases[] = {
    { "0,0,0,0", true, Rect(3, 21, 143, 115), Point(10, 23) },
    { "3,3,143,119", true, Rect(3, 3, 143, 119), Point(10, 23) },
    { "5,5,100,100", true, Rect(3, 5, 143, 115), Point(10, 23) },
    { "5,5,100,100", false, Rect(5, 5, 100, 100), Point(0, 7) },
  };
  // With a mask, a zero area becomes the client rect and any other area grows to contain it, e.g.
  // 5,5,100,100 becomes 3,5,143,115 (smaller left and top, larger right and bottom); without a
  // mask the area stays as read. The hit-test left top point becomes lefttoppoint 10,23 only when
  // there is a mask.
  for (const Case& c : cases) {
    auto model = SkinWithFormInfo("clientrect=3,21,143,115\nlefttoppoint=10,23\nrightbottompoint=130,110\n"
                                  "hittestlefttoppoint=0,7\nmaskrectarea=" + String(c.MaskArea), c.Mask);
    EXPECT_EQ(model->MaskRectArea, c.Expected) << c.MaskArea << c.Mask;
    EXPECT_EQ(model->HitTestLTPoint, c.HitTest) << c.MaskArea << c.Mask;
  }
}

TEST(SkinModelFormInfo, CornersArePulledIntoTheClientRectUnlessTheFrameIsDegenerate) {
  const String corners = "clientrect=3,21,143,115\nlefttoppoint=1,1\nrighttoppoint=150,2\nleftbottompoint=0,200\n";
  auto pulled = SkinWithFormInfo(corners + "rightbottompoint=200,300", false);
  // Each corner is clamped into the client rect 3,21,143,115, e.g. leftbottompoint 0,200 becomes
  // 3,115 and righttoppoint 150,2 becomes 143,21.
  EXPECT_EQ(pulled->LTPoint, Point(3, 21));
  EXPECT_EQ(pulled->RTPoint, Point(143, 21));
  EXPECT_EQ(pulled->LBPoint, Point(3, 115));
  EXPECT_EQ(pulled->RBPoint, Point(143, 115));
  // A right bottom x of 1 equals the left top x, a frame of zero width, and then the points are
  // kept as read.
  auto degenerate = SkinWithFormInfo(corners + "rightbottompoint=1,300", false);
  EXPECT_EQ(degenerate->LTPoint, Point(1, 1));
  EXPECT_EQ(degenerate->RBPoint, Point(1, 300));
}

void ExpectSameSkin(TskSkinData& A, TskSkinData& B) {
  // The written ini covers every stored field, so together with the pictures this compares whole
  // models.
  EXPECT_EQ(WrittenIni(A), WrittenIni(B));
  EXPECT_TRUE(SamePixels(A.FPicture.get(), B.FPicture.get()));
  EXPECT_TRUE(SamePixels(A.FInActivePicture.get(), B.FInActivePicture.get()));
  EXPECT_TRUE(SamePixels(A.FMask.get(), B.FMask.get()));
  ASSERT_EQ(A.FActivePictures.size(), B.FActivePictures.size());
  for (size_t i = 0; i < A.FActivePictures.size(); ++i)
    EXPECT_TRUE(SamePixels(A.FActivePictures[i].get(), B.FActivePictures[i].get())) << i;
}

TEST_F(SkinModel, StoredToDiskTheSkinLoadsAgainUnchanged) {
  LoadMini();
  TScratchFolder out;
  Model.StoreToDisk(out.Path("copy.ini"));
  std::vector<String> files;
  // Only the file names are compared, sorted, since the order of directory_iterator is
  // unspecified.
  for (const auto& entry : fs::directory_iterator(out.Path())) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, Log({ "copy.ini", "glyphs.bmp", "main.bmp", "mask.bmp", "parts.bmp" }));  // no inactive picture

  TskSkinData copy(nullptr);
  copy.LoadFromFile(out.Path("copy.ini"));
  ExpectSameSkin(Model, copy);
  const String written = GetFile(out.Path("copy.ini"));
  // Listing entries are written under consecutive indexes in record order, so entries dropped on
  // loading leave no gaps.
  EXPECT_NE(written.find("2=mdiclose:mainmenubarbutton"), String::npos);
  EXPECT_NE(written.find("1=button:checkradio\n2=hscrollbar:scrollbar"), String::npos);

  // Saving over the skin's own file replaces the skin's sections and keeps the others.
  Model.SaveToFile(Folder.Path("mini.ini"));
  EXPECT_NE(GetFile(Folder.Path("mini.ini")).find("[EXTRA]\nkept=yes"), String::npos);
}

TEST_F(SkinModel, StoringRefusesPictureNamesThatLeaveTheFolder) {
  LoadMini();
  // Gives the second further picture a name that climbs out of the target folder.
  Model.FActivePicturesNames->Put(1, "../outside.bmp");
  TScratchFolder out;
  fs::create_directory(out.Path("skin"));
  // Storing raises EFCreateError, and no file appears outside the folder.
  EXPECT_THROW(Model.StoreToDisk(out.Path("skin/copy.ini")), EFCreateError);
  EXPECT_FALSE(fs::exists(out.Path("outside.bmp")));
}

TEST_F(SkinModel, CompressedFileGivesAnEqualModel) {
  LoadMini();
  Model.SaveToCompressedFile(Folder.Path("mini.skin"));
  TskSkinData copy(nullptr);
  copy.LoadFromCompressedFile(Folder.Path("mini.skin"));
  EXPECT_FALSE(copy.Empty);
  ExpectSameSkin(Model, copy);
  // The further picture names survive the compressed round trip in their order.
  EXPECT_EQ(copy.FActivePicturesNames->Text(), "parts.bmp\nglyphs.bmp\n");

  // Packed from the ini file, the text travels byte for byte, comments and foreign sections included.
  TskCompressedStoredSkin stored(nullptr);
  stored.LoadFromIniFile(Folder.Path("mini.ini"));
  TMemoryStream inner;
  stored.DeCompressToStream(&inner);
  const String data(static_cast<const char*>(inner.Memory()), size_t(inner.Size()));
  // The inner stream ends with the ini text exactly as it was read from disk.
  EXPECT_EQ(data.substr(data.size() - MiniSkinIni().size()), MiniSkinIni());
  TskSkinData fromIni(nullptr);
  fromIni.LoadCompressedStoredSkin(&stored);
  ExpectSameSkin(Model, fromIni);
}

TEST_F(SkinModel, LoadAnnouncesToEveryFormInCreationOrderButLayeredBorders) {
  Forms.Add("Form1");
  // A layered border window placed among ordinary forms receives nothing.
  Forms.Add<TskFormLayerWindow>("Layer");
  Forms.Add("Form2");
  Forms.Add("Form3");
  LoadMini();
  EXPECT_EQ(Forms.Log, Announced({ "Form1", "Form2", "Form3" }));
  // Every delivery carried the model as wParam and 1000 as lParam.
  EXPECT_EQ(Forms.BadParameters, 0);

  // A form made after the load has heard nothing of it, and hears the next change.
  Forms.Add("Late");
  Forms.Log.clear();
  Model.ClearSkin();
  EXPECT_EQ(Forms.Log, Announced({ "Form1", "Form2", "Form3", "Late" }));
}

TEST(SkinModelBroadcast, OrderFollowsTheOwnerAndTheLayeredBorders) {
  struct Case {
    bool Owned;
    bool ShowLayeredBorders;
    int LayerPicture;
    Log Expected;
  } cases[] = {
    { false, true, -1, { "A:1226", "B:1226", "C:1226" } },
    { true, false, -1, { "C:1226", "A:1226", "B:1226" } },
    { true, true, -1, { "A:1226", "B:1226", "C:1226" } },
    { true, true, 0, { "C:1226", "B:1226", "A:1226" } },
    { false, true, 0, { "C:1226", "B:1226", "A:1226" } },
    { true, false, 0, { "C:1226", "A:1226", "B:1226" } },
  };
  // The forms are A, the layer window L, B and C. Traced from the table: with layered borders
  // shown and layer picture 0 the order is reverse creation, shown with picture -1 it is creation
  // order, and not shown an owning form C goes first and the rest follow in creation order; L
  // never hears anything.
  for (const Case& c : cases) {
    FakeForms forms;
    forms.Add("A");
    forms.Add<TskFormLayerWindow>("L");
    forms.Add("B");
    TFakeForm* formC = forms.Add("C");
    auto* model = new TskSkinData(c.Owned ? formC : nullptr);  // freed by its owner, or below
    forms.Model = model;
    model->SetShowLayeredBorders(c.ShowLayeredBorders);
    model->LayerFrame->PictureIndex = c.LayerPicture;
    forms.Log.clear();
    // Sends just this one message, which the log records as 1226.
    model->SendSkinDataMessage(WM_CHANGESKINDATA);
    EXPECT_EQ(forms.Log, c.Expected) << c.Owned << c.ShowLayeredBorders << c.LayerPicture;
    EXPECT_EQ(forms.BadParameters, 0);
    if (!c.Owned) delete model;
  }
}

TEST_F(SkinModel, FailedLoadStillCompletesTheAnnouncementAndRaises) {
  Forms.Add("Form1");
  Forms.Add("Form2");
  struct Case {
    const char* What;
    std::function<void(const TScratchFolder&)> Damage;
  } cases[] = {
    { "malformed rectangle", [](const TScratchFolder& F) {
        // A rectangle with three numbers instead of four.
        PutFile(F.Path("mini.ini"), StringReplace(MiniSkinIni(), "thumbrect=0,0,3,3", "thumbrect=1,2,3", {}));
      } },
    { "missing picture", [](const TScratchFolder& F) { fs::remove(F.Path("glyphs.bmp")); } },
    { "picture that is a pipe", [](const TScratchFolder& F) {
        fs::remove(F.Path("glyphs.bmp"));
        // A named pipe in place of a picture must make the load fail instead of blocking on it.
        ASSERT_EQ(mkfifo(F.Path("glyphs.bmp").c_str(), 0666), 0);
      } },
    { "absurd picture count", [](const TScratchFolder& F) {
        PutFile(F.Path("mini.ini"),
                StringReplace(MiniSkinIni(), "activepicturescount=2", "activepicturescount=2000000000", {}));
      } },
  };
  // A fresh folder per case keeps the damage of one case from reaching the next; starting from a
  // loaded model shows the failure cleared it.
  for (const Case& c : cases) {
    TScratchFolder folder;
    WriteMiniSkin(folder);
    Model.LoadFromFile(folder.Path("mini.ini"));
    ASSERT_FALSE(Model.Empty);
    c.Damage(folder);
    Forms.Log.clear();
    EXPECT_THROW(Model.LoadFromFile(folder.Path("mini.ini")), Exception) << c.What;
    // Although the load raises, both forms received all three messages.
    EXPECT_EQ(Forms.Log, Announced({ "Form1", "Form2" })) << c.What;
    EXPECT_TRUE(Model.Empty) << c.What;
    EXPECT_FALSE(Model.ChangeSkinDataProcess) << c.What;
    // No partly read records or pictures remain.
    EXPECT_TRUE(Model.CtrlList.empty() && Model.ObjectList.empty() && Model.FActivePictures.empty()) << c.What;
  }
}

TEST_F(SkinModel, InputThatIsNoSkinChangesNothingAndSendsNothing) {
  LoadMini();
  Forms.Add("Form1");
  // bare.ini has the sections but an empty main picture name and no control count.
  PutFile(Folder.Path("bare.ini"), "[VERSION]\nver=1\n[PICTURES]\npicture=\n[FORMINFO]\nclientrect=1,1,2,2\n"
                                   "[SKINOBJECTS]\ncount=0\n[SKINCONTROLS]\n");
  Model.LoadFromFile(Folder.Path("bare.ini"));
  // A missing file, an empty stored skin and a null stored skin are ignored the same way.
  Model.LoadFromFile(Folder.Path("missing.ini"));
  TskCompressedStoredSkin empty(nullptr);
  Model.LoadCompressedStoredSkin(&empty);
  Model.LoadCompressedStoredSkin(nullptr);
  EXPECT_TRUE(Forms.Log.empty());
  // The mini skin loaded before stays, with its three controls.
  EXPECT_FALSE(Model.Empty);
  EXPECT_EQ(Model.CtrlList.size(), 3u);
}

// A container of a few KB whose data inflates to 65 MB of line breaks, as a hostile skin file is made.
String InflationBomb() {
  TMemoryStream container;
  // The outer length is written as 0 here and patched once the compressed size is known.
  container.WriteInt32(3);
  container.WriteInt32(0);
  {
    TCompressionStream packer(TCompressionLevel::clMax, &container);
    packer.WriteInt32(3);
    // 65 blocks of 1 MiB pass the 64 MB limit by one block, while maximum compression keeps the
    // file small.
    const String breaks(1 << 20, '\n');
    for (int i = 0; i < 65; ++i) packer.WriteBuffer(breaks.data(), Int64(breaks.size()));
    // Writes the rest of the zlib data before the length is patched.
    packer.Finish();
  }
  // Overwrites the length word at offset 4 with the size of everything after the eight-byte
  // header.
  container.SetPosition(4);
  container.WriteInt32(int32_t(container.Size() - 8));
  return String(static_cast<const char*>(container.Memory()), size_t(container.Size()));
}

// Hostile files end in the load's error at once: the bomb is refused at the limit, not after gigabytes,
// and a pipe or device is never opened to wait on or read without end.
TEST_F(SkinModel, HostileSkinFilesAreRefusedAndChangeNothing) {
  LoadMini();
  Forms.Add("Form1");
  const String bomb = InflationBomb();
  // Guards that the bomb really is small on disk.
  ASSERT_LT(bomb.size(), 200000u);
  PutFile(Folder.Path("bomb.skin"), bomb);
  // One FIFO serves both as a compressed file and as an ini file.
  ASSERT_EQ(mkfifo(Folder.Path("pipe.skin").c_str(), 0666), 0);
  const struct {
    String Name;
    std::function<void()> Load;
    String Message;
  } Cases[] = {
    { "inflation bomb", [&] { Model.LoadFromCompressedFile(Folder.Path("bomb.skin")); },
      "The data inflates to more than 64 MB" },
    { "pipe as container", [&] { Model.LoadFromCompressedFile(Folder.Path("pipe.skin")); },
      "Cannot open file \"" + Folder.Path("pipe.skin") + "\". Is a named pipe" },
    { "pipe as ini", [&] { Model.LoadFromFile(Folder.Path("pipe.skin")); },
      "Cannot open file \"" + Folder.Path("pipe.skin") + "\". Is a named pipe" },
    { "device as ini", [&] { Model.LoadFromFile("/dev/zero"); }, "Cannot open file \"/dev/zero\". Is a device" },
  };
  for (const auto& c : Cases) {
    try {
      c.Load();
      ADD_FAILURE() << c.Name << " loaded";
    } catch (const Exception& e) {
      // The exact message shows which check refused the file.
      EXPECT_EQ(e.Message, c.Message) << c.Name;
    }
  }
  // None of the refusals began a change, so the mini skin stays as it was.
  EXPECT_TRUE(Forms.Log.empty());
  EXPECT_FALSE(Model.Empty);
  EXPECT_EQ(Model.CtrlList.size(), 3u);
}

TEST_F(SkinModel, SkinIndexLoadsOnlyAnIndexOfItsList) {
  TskCompressedSkinList list(nullptr);
  list.Skins()->Add()->Skin()->LoadFromIniFile(Folder.Path("mini.ini"));
  Forms.Add("Form1");

  Model.SetSkinIndex(1);  // no list yet: stored as it is
  EXPECT_EQ(Model.SkinIndex(), 1);
  Model.SetSkinList(&list);  // 1 is not an index of the list
  Model.SetSkinIndex(5);
  // An index outside the list is ignored and the stored 1 kept; neither call loads anything.
  EXPECT_EQ(Model.SkinIndex(), 1);
  EXPECT_TRUE(Model.Empty);
  EXPECT_TRUE(Forms.Log.empty());

  // Index 0 exists, so item 0 is loaded and announced.
  Model.SetSkinIndex(0);
  EXPECT_FALSE(Model.Empty);
  EXPECT_EQ(Forms.Log, Announced({ "Form1" }));
  Forms.Log.clear();
  // Setting the current index again neither reloads nor announces.
  Model.SetSkinIndex(0);
  EXPECT_TRUE(Forms.Log.empty());

  // A model built in a form's loading bracket with the default index loads when its list is assigned.
  TskSkinData second(nullptr);
  Forms.Model = &second;
  second.BeginLoading();
  second.SetSkinList(&list);
  EXPECT_FALSE(second.Empty);
  second.EndLoading();
  // By the end of the bracket Form1 has heard exactly one complete change for the second model's
  // load.
  EXPECT_EQ(Forms.Log, Announced({ "Form1" }));
}

TEST_F(SkinModel, ClearingAnnouncesEvenWhenAlreadyEmpty) {
  Forms.Add("Form1");
  // Clearing an empty model still sends the full three-message change.
  Model.ClearSkin();
  EXPECT_EQ(Forms.Log, Announced({ "Form1" }));
  LoadMini();
  Model.ClearSkin();
  EXPECT_TRUE(Model.Empty);
  EXPECT_TRUE(Model.FPicture->Empty() && Model.FActivePictures.empty() && Model.CtrlList.empty());
  // Clearing also resets the colours, so cBtnFace no longer holds the mini skin's 12632256.
  EXPECT_EQ(Model.SkinColors()->cBtnFace(), -16777201);
}

TEST_F(SkinModel, SettingsAnnounceTheirChangesOutsideLoading) {
  Forms.Add("Form1");
  TskResourceStrData strings(nullptr);
  Model.SetSkinnableForm(true);  // unchanged
  Model.SetSkinnableForm(false);
  Model.SetShowLayeredBorders(false);
  Model.SetAeroBlurEnabled(false);
  Model.BeginLoading();
  Model.SetSkinnableForm(true);
  Model.SetShowLayeredBorders(true);
  Model.SetAeroBlurEnabled(true);
  Model.SetResourceStrData(&strings);  // announced while loading as well
  Model.EndLoading();
  // Four messages: one for each setting changed outside the bracket and one for the resource
  // string data set inside it; the three settings changed inside the bracket are not announced,
  // not even at EndLoading.
  EXPECT_EQ(Forms.Log, Log({ "Form1:1294", "Form1:1427", "Form1:1428", "Form1:1274" }));
  // Values set inside the bracket still take effect.
  EXPECT_TRUE(Model.SkinnableForm() && Model.ShowLayeredBorders() && Model.AeroBlurEnabled());
}

TEST_F(SkinModel, AReceiverCannotStartAnotherChangeOfTheSameModel) {
  TskCompressedSkinList list(nullptr);
  list.Skins()->Add()->Skin()->LoadFromIniFile(Folder.Path("mini.ini"));
  list.Skins()->Add()->Skin()->LoadFromIniFile(Folder.Path("mini.ini"));
  Model.SetSkinList(&list);  // loads item 0
  // Form1 is added after the list's first load, so that load is not logged.
  Forms.Add("Form1");
  // Each of these nested changes of the same model is refused during a delivery: none adds
  // messages and none changes the index.
  Forms.OnDeliver = [&](UINT) {
    LoadMini();
    Model.ClearSkin();
    Model.SetSkinIndex(1);
  };
  Model.ClearSkin();
  LoadMini();
  // Exactly the two outer changes, the clear and then the load, each complete.
  EXPECT_EQ(Forms.Log, Log({ "Form1:1225", "Form1:1226", "Form1:1227", "Form1:1225", "Form1:1226", "Form1:1227" }));
  EXPECT_FALSE(Model.Empty);
  // SetSkinIndex(1) called inside a delivery did not take effect.
  EXPECT_EQ(Model.SkinIndex(), 0);
}

TEST_F(SkinModel, ReferencesToFreedComponentsAreCleared) {
  auto* list = new TskCompressedSkinList(nullptr);
  auto* stored = new TskCompressedStoredSkin(nullptr);
  auto* strings = new TskResourceStrData(nullptr);
  Model.SetSkinList(list);
  Model.SetCompressedStoredSkin(stored);
  Model.SetResourceStrData(strings);
  // The model must drop each reference when its component is deleted, or these getters would
  // return freed pointers.
  delete list;
  delete stored;
  delete strings;
  EXPECT_EQ(Model.SkinList(), nullptr);
  EXPECT_EQ(Model.CompressedStoredSkin(), nullptr);
  EXPECT_EQ(Model.ResourceStrData(), nullptr);
}

TEST_F(SkinModel, GlobalChangeFontReachesEveryRecordWithAFont) {
  LoadMini();
  // The name reaches the hint window, a skin object and a control; their heights are checked one
  // by one because they differ.
  Model.GlobalChangeFont("Sans", 2);
  EXPECT_EQ(Model.HintWindow->FontName, "Sans");
  EXPECT_EQ(Model.HintWindow->FontHeight, 13);
  auto* caption = dynamic_cast<TskDataSkinCaption*>(Model.ObjectList[1].get());
  EXPECT_EQ(caption->FontName, "Sans");
  EXPECT_EQ(caption->FontHeight, 16);
  auto* button = dynamic_cast<TskDataSkinButtonControl*>(Model.CtrlList[0].get());
  EXPECT_EQ(button->FontName, "Sans");
  EXPECT_EQ(button->FontHeight, 15);
}

TEST_F(SkinModel, FurtherPicturesAreAddedAndDeleted) {
  LoadMini();
  // Only the file name of the added picture goes into the names list, after the two already there.
  Model.AddBitMap(Folder.Path("main.bmp"));
  EXPECT_EQ(Model.FActivePicturesNames->Strings(2), "main.bmp");
  // A missing file raises and leaves the three pictures as they were.
  EXPECT_THROW(Model.AddBitMap(Folder.Path("none.bmp")), EFOpenError);
  EXPECT_EQ(Model.FActivePictures.size(), 3u);
  Model.DeleteBitMap(0);
  // Deleting index 0 shifts the rest down, names and pictures alike.
  EXPECT_EQ(Model.FActivePicturesNames->Text(), "glyphs.bmp\nmain.bmp\n");
  EXPECT_TRUE(SamePixels(Model.FActivePictures[0].get(), CodedPicture(3, 3, 3).get()));
  // After the deletion only indexes 0 and 1 exist.
  EXPECT_THROW(Model.DeleteBitMap(2), EListError);
}

}  // namespace
