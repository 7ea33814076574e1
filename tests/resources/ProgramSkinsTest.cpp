// The program's own skins as the program carries them: the embedded containers load into a skin model,
// hold every record the converter's windows ask for, point only at pictures they have, and are exactly
// what the generator and the packer make from the sources.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/SysUtils.h"
#include "platform/base/TMemIniFile.h"
#include "platform/base/TMemoryStream.h"
#include "platform/base/TStringList.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "resources/EmbeddedSkins.h"
#include "resources/skins/generator/TskSkinPreview.h"
#include "resources/skins/generator/skProgramSkins.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinBarControls.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skSkinIni.h"
#include "skin/core/skSkinKinds.h"
#include "tests/ScratchFolder.h"

namespace {

struct TEmbedded {
  TskProgramSkin Skin;
  std::span<const Byte> (*Container)();
};

void PrintTo(const TEmbedded& E, std::ostream* Out) { *Out << ProgramSkinName(E.Skin); }

// Skins has two slots indexed by int(e.Skin), so each skin listed here must convert to 0 or 1; the
// same table feeds the parameter list of the suite.
const TEmbedded Embedded[] = { { TskProgramSkin::Product, ProductSkinContainer },
                               { TskProgramSkin::Test, TestSkinContainer } };

// Copies the container bytes into a memory stream and loads them in their compressed form; the
// returned stored skin does not refer back to the span.
std::unique_ptr<TskCompressedStoredSkin> Stored(std::span<const Byte> Container) {
  TMemoryStream bytes;
  bytes.WriteBuffer(Container.data(), Int64(Container.size()));
  auto stored = std::make_unique<TskCompressedStoredSkin>(nullptr);
  stored->LoadFromCompressStream(&bytes);
  return stored;
}

// The stored skin built here lives only until the end of this statement, so the model keeps
// whatever it needs from it by the time LoadCompressedStoredSkin returns.
std::unique_ptr<TskSkinData> Loaded(std::span<const Byte> Container) {
  auto skin = std::make_unique<TskSkinData>(nullptr);
  skin->LoadCompressedStoredSkin(Stored(Container).get());
  return skin;
}

// The parts of an inflated container: the flags of the three frame pictures, the number of further
// pictures and the ini text after them.
struct TInner {
  // The first 32-bit integer of the inflated stream.
  int32_t Version { 0 };
  // One byte per frame slot, in the order frame, inactive frame, mask; a zero byte means a bitmap
  // follows it.
  std::vector<Byte> Flags;
  // How many bitmaps follow the three frame slots.
  int32_t Further { 0 };
  // Everything from the end of the last bitmap to the end of the stream.
  String Ini;
};

// Steps over one bitmap by reading the "BM" signature and the 32-bit file size from its header,
// then jumping that far from its start: a bitmap at 7 with size 1078 leaves the stream at 1085. A
// failed ASSERT returns only from this function, so the caller goes on parsing from wherever the
// stream stands.
void SkipBmp(TMemoryStream& S) {
  const Int64 start = S.Position();
  ASSERT_EQ(S.ReadByte(), 'B');
  ASSERT_EQ(S.ReadByte(), 'M');
  const int32_t size = S.ReadInt32();
  S.SetPosition(start + size);
}

// Decompresses the container and splits it: version, three flag slots each with an optional
// bitmap, the count of further bitmaps, those bitmaps, and the ini text.
TInner Inflated(std::span<const Byte> Container) {
  TMemoryStream inner;
  Stored(Container)->DeCompressToStream(&inner);
  // Rewinds so parsing starts at the first decompressed byte.
  inner.SetPosition(0);
  TInner parts;
  parts.Version = inner.ReadInt32();
  for (int i = 0; i < 3; ++i) {
    parts.Flags.push_back(inner.ReadByte());
    // A non-zero flag means no bitmap is stored for that slot, so nothing is skipped.
    if (parts.Flags.back() == 0) SkipBmp(inner);
  }
  parts.Further = inner.ReadInt32();
  for (int i = 0; i < parts.Further; ++i) SkipBmp(inner);
  // The ini text takes all remaining bytes; an empty remainder gives an empty string.
  parts.Ini.resize(size_t(inner.Size() - inner.Position()));
  inner.ReadBuffer(parts.Ini.data(), Int64(parts.Ini.size()));
  return parts;
}

// Collects what the fields of records refer to as they are visited.
class TFieldCollector : public TskFieldVisitor {
public:
  // Records every int field whose key ends in "pictureindex", with its value, and the key of every
  // rectangle or point with any negative coordinate; other field types are ignored.
  void Visit(const TskFieldRef& Field) override {
    if (auto* index = std::get_if<int*>(&Field.Field); index && EndsWith(Field.Key, "pictureindex"))
      PictureIndexes.push_back({ Field.Key, **index });
    if (auto* r = std::get_if<TRect*>(&Field.Field); r && ((*r)->Left < 0 || (*r)->Top < 0 || (*r)->Right < 0 || (*r)->Bottom < 0))
      Negative.push_back(Field.Key);
    if (auto* p = std::get_if<TPoint*>(&Field.Field); p && ((*p)->X < 0 || (*p)->Y < 0)) Negative.push_back(Field.Key);
  }
  // Case-sensitive suffix test; a tail longer than S gives false before any offset is computed, so
  // the subtraction cannot wrap.
  static bool EndsWith(const String& S, const String& Tail) {
    return S.size() >= Tail.size() && S.compare(S.size() - Tail.size(), Tail.size(), Tail) == 0;
  }
  std::vector<std::pair<String, int>> PictureIndexes;
  std::vector<String> Negative;
};

// Right and Bottom are exclusive, so a rectangle ending exactly at the picture's width or height
// passes; the order of Left and Right is not checked.
bool Inside(const TRect& R, TBitmap* Picture) {
  return R.Left >= 0 && R.Top >= 0 && R.Right <= Picture->Width() && R.Bottom <= Picture->Height();
}

// Parameterised over the two embedded skins, with one model per skin shared by every test in the
// suite.
class ProgramSkins : public testing::TestWithParam<TEmbedded> {
protected:
  // Each container is loaded once for the whole suite instead of once per test.
  static void SetUpTestSuite() {
    for (const TEmbedded& e : Embedded) Skins[int(e.Skin)] = Loaded(e.Container());
  }
  static void TearDownTestSuite() {
    for (auto& skin : Skins) skin.reset();
  }
  // Valid only between SetUpTestSuite and TearDownTestSuite; picks the slot of the current
  // parameter.
  TskSkinData* Skin() const { return Skins[int(GetParam().Skin)].get(); }

  static std::unique_ptr<TskSkinData> Skins[2];
};

std::unique_ptr<TskSkinData> ProgramSkins::Skins[2];

// Names each instance by its skin's name instead of by a running number.
String Name(const testing::TestParamInfo<TEmbedded>& Info) { return ProgramSkinName(Info.param.Skin); }

TEST_P(ProgramSkins, LoadFromTheEmbeddedContainerAsAValidSkin) {
  const TInner inner = Inflated(GetParam().Container());
  // All three flags zero means the container carries the frame, the inactive frame and the mask as
  // bitmaps.
  EXPECT_EQ(inner.Version, 3);
  EXPECT_EQ(inner.Flags, (std::vector<Byte> { 0, 0, 0 }));  // frame, inactive frame and mask
  TStringList lines;
  lines.SetText(inner.Ini);
  TMemIniFile ini;
  ini.SetStrings(&lines);
  EXPECT_TRUE(IsValidSkinIni(&ini));
  // The names of the further pictures are read from the text, their pixels from the container.
  EXPECT_EQ(ini.ReadInteger("PICTURES", "activepicturescount", -1), inner.Further);

  TskSkinData* skin = Skin();
  // ASSERT here, since the picture checks below read members of a model that failed to load.
  ASSERT_FALSE(skin->Empty);
  EXPECT_FALSE(skin->FPicture->Empty());
  EXPECT_FALSE(skin->FInActivePicture->Empty());
  EXPECT_FALSE(skin->FMask->Empty());
  // The model must hold exactly as many further pictures, and names for them, as the container
  // counts.
  EXPECT_EQ(int(skin->FActivePictures.size()), inner.Further);
  EXPECT_EQ(skin->FActivePicturesNames->Count(), inner.Further);
  for (const auto& picture : skin->FActivePictures) EXPECT_FALSE(picture->Empty());
}

TEST_P(ProgramSkins, HoldEveryRecordTheConverterAsksFor) {
  const struct {
    const char* Name;
    const char* Kind;
  } objects[] = {
    { "caption", "caption" },           { "closebutton", "stdbutton" },          { "minimizebutton", "stdbutton" },
    { "maximizebutton", "stdbutton" },  { "rollupbutton", "stdbutton" },         { "sysmenubutton", "stdbutton" },
    { "traybutton", "stdbutton" },      { "dialogclosebutton", "stdbutton" },    { "menuitem", "menuitem" },
  };
  const struct {
    const char* Name;
    const char* Kind;
  } controls[] = {
    { "button", "button" },          { "resizebutton", "button" },       { "resizetoolbutton", "button" },
    { "toolbutton", "button" },      { "bigtoolbutton", "button" },      { "header", "button" },
    { "editbutton", "button" },      { "combobutton", "button" },        { "menuitembutton", "button" },
    { "vtracktoolbutton", "button" }, { "htracktoolbutton", "button" },  { "toolmenubutton", "menubutton" },
    { "checkbox", "checkradio" },    { "radiobox", "checkradio" },       { "panel", "panel" },
    { "groupbox", "panel" },         { "toolpanel", "panel" },           { "statusbar", "panel" },
    { "hscrollbar", "scrollbar" },   { "vscrollbar", "scrollbar" },      { "bothhscrollbar", "scrollbar" },
    { "listbox", "listbox" },        { "checklistbox", "checklistbox" }, { "combobox", "combobox" },
    { "edit", "edit" },              { "buttonedit", "edit" },           { "memo", "memo" },
    { "hupdown", "updown" },         { "vupdown", "updown" },            { "stdlabel", "stdlabel" },
    { "label", "label" },            { "menuheader", "label" },          { "slider", "slider" },
    { "tab", "tab" },                { "listview", "listview" },         { "treeview", "treeview" },
    { "mainmenubar", "mainmenubar" }, { "scrollbox", "scrollbox" },      { "bevel", "bevel" },
    { "vsplitter", "splitter" },     { "hsplitter", "splitter" },
  };
  TskSkinData* skin = Skin();
  for (const auto& o : objects) {
    // GetIndex gives a negative index for a missing name; the ASSERT ends the test before
    // ObjectList is indexed with it.
    const int index = skin->GetIndex(o.Name);
    ASSERT_GE(index, 0) << o.Name;
    EXPECT_EQ(SkinObjectKind(skin->ObjectList[index].get()), o.Kind) << o.Name;
  }
  // Controls are looked up in a separate list with their own index, and their kind comes from
  // SkinControlKind.
  for (const auto& c : controls) {
    const int index = skin->GetControlIndex(c.Name);
    ASSERT_GE(index, 0) << c.Name;
    EXPECT_EQ(SkinControlKind(skin->CtrlList[index].get()), c.Kind) << c.Name;
  }

  // Records that name other records name ones of the right kind.
  auto* bar = dynamic_cast<TskDataSkinMainMenuBar*>(skin->CtrlList[skin->GetControlIndex("mainmenubar")].get());
  ASSERT_NE(bar, nullptr);
  const std::pair<String, const char*> named[] = {
    { bar->MenuBarItem, "mainmenubaritem" }, { bar->CloseButton, "mainmenubarbutton" },
    { bar->MaxButton, "mainmenubarbutton" }, { bar->MinButton, "mainmenubarbutton" },
    { bar->SysMenuButton, "mainmenubarbutton" },
  };
  // Each name the menu bar holds must resolve to an object record of the listed kind.
  for (const auto& [name, kind] : named) {
    const int index = skin->GetIndex(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(SkinObjectKind(skin->ObjectList[index].get()), kind) << name;
  }
  // Gives "(none)" for a name with no control, so a dangling reference fails the comparison with a
  // readable value instead of indexing with -1.
  auto kindOf = [&](const String& Name) {
    const int index = skin->GetControlIndex(Name);
    return index < 0 ? String("(none)") : SkinControlKind(skin->CtrlList[index].get());
  };
  auto* combo = dynamic_cast<TskDataSkinComboBox*>(skin->CtrlList[skin->GetControlIndex("combobox")].get());
  EXPECT_EQ(kindOf(combo->ListBoxName), "listbox");
  auto* list = dynamic_cast<TskDataSkinListBox*>(skin->CtrlList[skin->GetControlIndex("listbox")].get());
  for (const String& name : { list->VScrollBarName, list->HScrollBarName, list->BothScrollBarName })
    EXPECT_EQ(kindOf(name), "scrollbar") << name;
  auto* tab = dynamic_cast<TskDataSkinTabControl*>(skin->CtrlList[skin->GetControlIndex("tab")].get());
  EXPECT_EQ(kindOf(tab->UpDown), "updown");

  // No layered border: frames are drawn from the frame picture, and caption buttons build no alpha images.
  EXPECT_EQ(skin->LayerFrame->PictureIndex, -1);
}

TEST_P(ProgramSkins, ReferOnlyToPicturesTheyHold) {
  TskSkinData* skin = Skin();
  TFieldCollector fields;
  // Visits every object and control record, then the popup, hint and layered-frame records, which
  // sit outside both lists.
  for (const auto& record : skin->ObjectList) record->VisitFields(fields);
  for (const auto& record : skin->CtrlList) record->VisitFields(fields);
  skin->PopupWindow->VisitFields(fields);
  skin->HintWindow->VisitFields(fields);
  skin->LayerFrame->VisitFields(fields);
  // A picture index passes when it is -1 or below the count: with 4 pictures, -1 through 3 pass
  // and 4 fails.
  const int count = int(skin->FActivePictures.size());
  // Without this, a skin whose records expose no picture index would pass the loop below without
  // checking anything.
  ASSERT_FALSE(fields.PictureIndexes.empty());
  for (const auto& [key, index] : fields.PictureIndexes) EXPECT_TRUE(index >= -1 && index < count) << key << " " << index;
  // A minus sign is dropped when a rectangle or a point is read back.
  EXPECT_EQ(fields.Negative, std::vector<String> {});

  for (const auto& record : skin->CtrlList) {
    // A negative picture index means the control draws from no picture, so there is no rectangle
    // to check.
    if (record->PictureIndex < 0) continue;
    EXPECT_TRUE(Inside(record->SkinRect, skin->FActivePictures[record->PictureIndex].get())) << record->IDName;
  }
  for (const auto& record : skin->ObjectList) {
    // An object takes its rectangle from an active picture when SkinRectInAPicture is set, and
    // from the frame picture otherwise.
    TBitmap* picture = record->SkinRectInAPicture ? skin->FActivePictures[record->ActivePictureIndex].get()
                                                  : skin->FPicture.get();
    EXPECT_TRUE(Inside(record->SkinRect, picture)) << record->IDName;
  }

  // Sections are found ignoring case: two names alike but for case would share one.
  std::set<String> names;
  // insert reports false for a name already present; lowercasing makes "Edit" and "edit" collide.
  for (const auto& record : skin->ObjectList) EXPECT_TRUE(names.insert(LowerCase(record->IDName)).second) << record->IDName;
  for (const auto& record : skin->CtrlList) EXPECT_TRUE(names.insert(LowerCase(record->IDName)).second) << record->IDName;
}

TEST_P(ProgramSkins, EmbedExactlyWhatThePackerMakesFromTheSources) {
  // The sources are written to a scratch folder and packed, then compared byte for byte with the
  // container built into the program.
  TScratchFolder dir;
  const String ini = dir.Path(ProgramSkinName(GetParam().Skin) + "/skin.ini");
  StoreProgramSkin(GetParam().Skin, ini);
  TMemoryStream packed;
  PackSkin(ini, &packed);
  const std::span<const Byte> embedded = GetParam().Container();
  // The sizes are asserted equal first, so std::equal cannot read past the end of the packed
  // memory.
  ASSERT_EQ(packed.Size(), Int64(embedded.size()));
  EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), static_cast<const Byte*>(packed.Memory())));
}

TEST_P(ProgramSkins, WriteBackWhatTheyRead) {
  // Nothing the reader adjusts or leaves out differs from what the skin says: the loaded skin packs into
  // the very container it came from.
  TskCompressedStoredSkin repacked(nullptr);
  // Builds a stored skin back from the loaded model and compresses it again; a byte-for-byte match
  // means loading and saving lose nothing.
  repacked.LoadFromSkinData(Skin());
  TMemoryStream bytes;
  repacked.SaveToCompressStream(&bytes);
  const std::span<const Byte> embedded = GetParam().Container();
  ASSERT_EQ(bytes.Size(), Int64(embedded.size()));
  EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), static_cast<const Byte*>(bytes.Memory())));
}

TEST_P(ProgramSkins, PreviewSheetDrawsTheSkin) {
  std::unique_ptr<TBitmap> sheet = TskSkinPreview(Skin()).Render();
  // The sheet's width is fixed at 1240; its height is only required to exceed 1000.
  EXPECT_EQ(sheet->Width(), 1240);
  EXPECT_GT(sheet->Height(), 1000);
}

// Runs every test of ProgramSkins once per entry of Embedded.
INSTANTIATE_TEST_SUITE_P(Embedded, ProgramSkins, testing::ValuesIn(Embedded), Name);

// The pixel (X, Y) of a picture.
TColor At(TBitmap* Picture, int X, int Y) { return Picture->Canvas()->Pixels(X, Y); }

// Each rectangle of every button control must be a one-pixel ring of one colour around a solid
// fill of another, and no two pieces may share a fill colour.
TEST(TestSkin, PiecesAreSolidColoursOfTheirOwnInsideABorder) {
  auto skin = Loaded(TestSkinContainer());
  std::set<TColor> fills;
  int pieces = 0;
  for (const auto& record : skin->CtrlList) {
    auto* button = dynamic_cast<TskDataSkinButtonControl*>(record.get());
    if (!button) continue;
    TBitmap* picture = skin->FActivePictures[button->PictureIndex].get();
    for (const TRect& r : { button->SkinRect, button->ActiveSkinRect, button->DownSkinRect, button->FocusedSkinRect,
                            button->DisabledSkinRect }) {
      // A zero-width rectangle is a state the control does not draw, so it is neither counted nor
      // checked.
      if (r.Width() <= 0) continue;
      ++pieces;
      // The fill is sampled one pixel in from the top-left corner and the border at the corner
      // itself.
      const TColor fill = At(picture, r.Left + 1, r.Top + 1), border = At(picture, r.Left, r.Top);
      EXPECT_NE(fill, border) << button->IDName;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
          // Only the outermost ring counts as border: in a rectangle (0, 0, 4, 3), rows 0 and 2
          // and columns 0 and 3 are border, leaving (1, 1) and (2, 1) as fill.
          const bool edge = x == r.Left || y == r.Top || x == r.Right - 1 || y == r.Bottom - 1;
          // ASSERT ends the test at the first wrong pixel instead of reporting every pixel of a
          // bad piece.
          ASSERT_EQ(At(picture, x, y), edge ? border : fill) << button->IDName << " at " << x << "," << y;
        }
      EXPECT_TRUE(fills.insert(fill).second) << button->IDName << ": a fill colour used twice";
    }
  }
  // A floor on the count, so a skin with few button controls cannot pass with little checked.
  EXPECT_GT(pieces, 40);
}

TEST(ProductSkin, MarksLeaveOutTheColourAroundThem) {
  // Check marks, slider parts and tree buttons are drawn without the colour of their bottom-left pixel:
  // that pixel must be the colour the mark stands on, or a coloured square shows round the mark.
  auto skin = Loaded(ProductSkinContainer());
  auto control = [&](const char* Name) { return skin->CtrlList[skin->GetControlIndex(Name)].get(); };
  // Every mark is read from the first active picture.
  TBitmap* controls = skin->FActivePictures[0].get();
  auto* check = dynamic_cast<TskDataSkinCheckRadioControl*>(control("checkbox"));
  auto* radio = dynamic_cast<TskDataSkinCheckRadioControl*>(control("radiobox"));
  auto* slider = dynamic_cast<TskDataSkinSlider*>(control("slider"));
  auto* tree = dynamic_cast<TskDataSkinTreeView*>(control("treeview"));
  // Check and radio marks must stand on the button face colour; slider and tree parts stand on
  // their own control's background colour.
  const TColor face = skin->SkinColors()->cBtnFace();
  const struct {
    const char* What;
    TRect Mark;
    TColor Around;
  } marks[] = {
    { "check", check->CheckImageRect, face },           { "uncheck", check->UnCheckImageRect, face },
    { "hot check", check->ActiveCheckImageRect, face }, { "disabled check", check->UnEnabledCheckImageRect, face },
    { "grayed", check->GrayedCheckImageRect, face },    { "radio", radio->CheckImageRect, face },
    { "unchecked radio", radio->UnCheckImageRect, face }, { "ruler", slider->HRulerRect, slider->BGColor },
    { "thumb", slider->HThumbRect, slider->BGColor },   { "vertical ruler", slider->VRulerRect, slider->BGColor },
    { "expanded node", tree->ExpandImageRect, tree->BGColor },
  };
  for (const auto& mark : marks) {
    // Bottom is exclusive, so the bottom-left pixel is at (Left, Bottom - 1).
    EXPECT_EQ(At(controls, mark.Mark.Left, mark.Mark.Bottom - 1), mark.Around) << mark.What;
    bool shows = false;  // and the mark itself is not all background
    for (int y = mark.Mark.Top; y < mark.Mark.Bottom; ++y)
      for (int x = mark.Mark.Left; x < mark.Mark.Right; ++x) shows = shows || At(controls, x, y) != mark.Around;
    EXPECT_TRUE(shows) << mark.What;
  }
}

// The mask must match the frame picture in size, be non-black in both top corners, black in the
// bottom-left corner, and black in every row of each column from LTPoint.X up to RTPoint.X.
TEST(ProductSkin, MaskKeepsTheClientAreaAndCutsTheTopCorners) {
  auto skin = Loaded(ProductSkinContainer());
  TBitmap* mask = skin->FMask.get();
  ASSERT_EQ(mask->Width(), skin->FPicture->Width());
  ASSERT_EQ(mask->Height(), skin->FPicture->Height());
  EXPECT_NE(At(mask, 0, 0), clBlack);
  EXPECT_NE(At(mask, mask->Width() - 1, 0), clBlack);
  EXPECT_EQ(At(mask, 0, mask->Height() - 1), clBlack);
  for (int y = 0; y < mask->Height(); ++y)
    for (int x = skin->LTPoint.X; x < skin->RTPoint.X; ++x) ASSERT_EQ(At(mask, x, y), clBlack) << x << "," << y;
}

}  // namespace
