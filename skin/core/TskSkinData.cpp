/*
 * Holds one loaded skin as a model: the main, inactive and mask pictures with the further indexed
 * pictures and their names, the form layout fields, and lists of object and control records built
 * from the ini's listings. Every load, from an ini file, a stored skin or a skin list entry, goes
 * through ChangeSkin, which clears the model, tells every skinned form before and after, and
 * empties the model again when reading raises. Writing goes the other way through WriteSkinIni,
 * used both for ini files and for compressed containers. FChanging stops a new load or clear while
 * one runs, also one started from a form's message handler.
 */
#include "skin/core/TskSkinData.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TFileStream.h"
#include "platform/base/TMemIniFile.h"
#include "platform/base/TMemoryStream.h"
#include "platform/base/TemporaryChange.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/skDataSkinBarControls.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skSkinFolder.h"
#include "skin/core/skSkinForms.h"
#include "skin/core/skSkinIni.h"
#include "skin/core/skSkinKinds.h"

namespace {

// Forms of this class are left out of every broadcast.
constexpr const char* LayerWindowClass = "TskFormLayerWindow";

// The entries of a listing, in index order. Entries inside the count that are missing read as empty
// and make no record, so only the entries present are read: a damaged count of a billion costs nothing.
std::vector<String> ListingEntries(TCustomIniFile* Ini, const String& Section) {
  std::vector<String> entries;
  for (int index : ListedItems(Ini, Section, Ini->ReadInteger(Section, "count", 0)))
    entries.push_back(Ini->ReadString(Section, IntToStr(index), String()));
  return entries;
}

// Calls Create(name, kind) for each entry of a listing that has a ":".
template <class TCreate> void ForEachListed(TCustomIniFile* Ini, const String& Section, TCreate&& Create) {
  for (const String& entry : ListingEntries(Ini, Section)) {
    // The first colon splits: "a:b:c" gives name "a" and kind "b:c"; an entry without a colon is
    // skipped.
    const size_t colon = entry.find(':');
    if (colon != String::npos) Create(entry.substr(0, colon), entry.substr(colon + 1));
  }
}

// The correction is added to the current height, so two calls with a correction of 2 raise the
// height by 4.
void ChangeFont(String& Name, int& Height, const String& NewName, int Correction) {
  Name = NewName;
  Height += Correction;
}

}  // namespace

TskSkinData::TskSkinData(TComponent* AOwner) : TComponent(AOwner) {}

TskSkinData::~TskSkinData() = default;

// A file that is not a skin ini leaves the current skin untouched and sends no message.
void TskSkinData::LoadFromFile(const String& FileName) {
  if (FChanging) return;
  TMemIniFile ini(FileName);
  if (!IsValidSkinIni(&ini)) return;
  ChangeSkin([&] {
    // ReadPictureFiles needs the names ReadPictureNames stores, and ReadLayout comes last because
    // AdjustFormInfo tests FMaskName.
    ReadVersion(&ini);
    ReadPictureNames(&ini);
    ReadPictureFiles(ExtractFilePath(FileName));
    ReadLayout(&ini);
  });
}

// The existing file is read first: the sections WriteSkinIni erases are rewritten, any other
// section of the file stays.
void TskSkinData::SaveToFile(const String& FileName) {
  TMemIniFile ini(FileName);
  WriteSkinIni(&ini);
  ini.UpdateFile();
}

// The ini goes first, then each picture under the name the ini gives it in the same folder.
void TskSkinData::StoreToDisk(const String& FileName) {
  SaveToFile(FileName);
  const String folder = ExtractFilePath(FileName);
  // A picture without a name is none as far as the ini text is concerned, so there is nothing to write.
  auto store = [&](TBitmap* Picture, const String& Name) {
    if (!Picture->Empty() && !Name.empty()) Picture->SaveToFile(SkinPicturePath(folder, Name, fmCreate));
  };
  store(FPicture.get(), FPictureName);
  store(FInActivePicture.get(), FInActivePictureName);
  store(FMask.get(), FMaskName);
  // Only pictures that have a name are written: with 3 further pictures and 2 names, the third is
  // not saved.
  const size_t named = std::min(FActivePictures.size(), size_t(FActivePicturesNames->Count()));
  for (size_t i = 0; i < named; ++i)
    FActivePictures[i]->SaveToFile(SkinPicturePath(folder, FActivePicturesNames->Strings(int(i)), fmCreate));
}

void TskSkinData::LoadCompressedStoredSkin(TskCompressedStoredSkin* AStoredSkin) {
  if (FChanging || !AStoredSkin || AStoredSkin->Empty()) return;
  // Inflating first finds damaged data and a version this reader does not know before anything changes.
  TMemoryStream inner;
  AStoredSkin->DeCompressToStream(&inner);
  inner.SetPosition(0);
  const int version = inner.ReadInt32();
  // An inner version above 3 returns before ChangeSkin, so forms hear nothing and the current skin
  // stays.
  if (version > 3) return;
  ChangeSkin([&] {
    TStringList lines;
    // The pictures go straight into the model, which ChangeSkin has just cleared; unlike
    // LoadFromFile there is no ReadPictureFiles, since the container holds the pictures.
    lines.SetText(ReadContainerPictures(&inner, version));
    TMemIniFile ini;
    ini.SetStrings(&lines);
    ReadVersion(&ini);
    ReadPictureNames(&ini);
    // The text names each further picture the container holds. Counts that differ mean a damaged flag
    // or count moved the reading off the pictures, which would otherwise load as a skin without them.
    if (size_t(FActivePicturesNames->Count()) != FActivePictures.size())
      throw EReadError(Format("The skin holds %d further pictures but names %d", int(FActivePictures.size()),
                              FActivePicturesNames->Count()));
    ReadLayout(&ini);
  });
}

void TskSkinData::LoadFromCompressedFile(const String& FileName) {
  TskCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressFile(FileName);
  // A container the stored skin rejected by version leaves it empty, and then the current skin is
  // kept.
  if (!stored.Empty()) LoadCompressedStoredSkin(&stored);
}

void TskSkinData::SaveToCompressedFile(const String& FileName) {
  TskCompressedStoredSkin stored(nullptr);
  // Packs the current model, then writes it; an empty result writes no file.
  stored.LoadFromSkinData(this);
  stored.SaveToCompressFile(FileName);
}

void TskSkinData::ClearSkin() {
  // Unlike ChangeSkin, ChangeSkinDataProcess is not set while these three messages go out.
  if (FChanging) return;
  TemporaryChange Changing(FChanging, true);
  ClearAll();
  SendSkinDataMessage(WM_BEFORECHANGESKINDATA);
  SendSkinDataMessage(WM_CHANGESKINDATA);
  SendSkinDataMessage(WM_AFTERCHANGESKINDATA);
}

void TskSkinData::ClearAll() {
  ClearObjects();
  FPicture->Assign(nullptr);
  FMask->Assign(nullptr);
  FInActivePicture->Assign(nullptr);
  FPictureName.clear();
  FMaskName.clear();
  // Marks the model as holding no skin; ChangeSkin relies on this to know that reading did not
  // finish.
  Empty = true;
}

void TskSkinData::ClearObjects() {
  ObjectList.clear();
  CtrlList.clear();
  FActivePictures.clear();
  // Picture indexes are reset to -1 because the further pictures they point into were just
  // cleared; LayerFrame is handed the emptied model again.
  LayerFrame->PictureIndex = -1;
  LayerFrame->InActivePictureIndex = -1;
  LayerFrame->InitAlphaImages(this);
  PopupWindow->WindowPictureIndex = -1;
  HintWindow->WindowPictureIndex = -1;
  FActivePicturesNames->Clear();
  FSkinColors->SetColorsToDefault();
}

void TskSkinData::AddBitMap(const String& FileName) {
  // Read first, so a picture that cannot be read leaves the lists as they were.
  auto picture = std::make_unique<TBitmap>();
  picture->LoadFromFile(FileName);
  // Only the file name without its folder is kept; StoreToDisk later writes the picture under that
  // name in the skin's folder.
  FActivePicturesNames->Add(ExtractFileName(FileName));
  FActivePictures.push_back(std::move(picture));
}

void TskSkinData::DeleteBitMap(int Index) {
  if (Index < 0 || Index >= int(FActivePictures.size()))
    throw EListError(Format("List index out of bounds (%d)", Index));
  // The index is checked against the pictures; a name is removed only when one exists at that
  // index, so a shorter name list is left alone beyond its end.
  if (Index < FActivePicturesNames->Count()) FActivePicturesNames->Delete(Index);
  FActivePictures.erase(FActivePictures.begin() + Index);
}

int TskSkinData::GetIndex(const String& AIDName) const {
  // Linear search; with duplicate IDName values the first record wins, and -1 means none.
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i]->IDName == AIDName) return int(i);
  return -1;
}

int TskSkinData::GetControlIndex(const String& AIDName) const {
  for (size_t i = 0; i < CtrlList.size(); ++i)
    if (CtrlList[i]->IDName == AIDName) return int(i);
  return -1;
}

void TskSkinData::SendSkinDataMessage(UINT M) {
  // The loop runs on a local vector, so forms added or removed by a receiver do not change this
  // delivery.
  const std::vector<TskFormReceiver> forms = SkinForms();
  // Each receiver gets the model's address as WPARAM, telling it which skin data sent the message.
  const WPARAM model = WPARAM(this);
  auto deliver = [&](const TskFormReceiver& Form) {
    if (Form.Deliver) Form.Deliver(M, model, SkinMessageLParam);
  };
  // Without layered borders the owning form learns first, before the forms that may depend on it.
  const TskFormReceiver* owner = nullptr;
  // The owner is found only when layered borders are off; with them on it is delivered among the
  // others.
  if (!FShowLayeredBorders && Owner())
    for (const TskFormReceiver& form : forms)
      if (form.Form == Owner()) {
        owner = &form;
        break;
      }
  if (owner) deliver(*owner);
  std::vector<const TskFormReceiver*> others;
  for (const TskFormReceiver& form : forms)
    if (&form != owner && !(form.Form && form.Form->ClassName() == LayerWindowClass)) others.push_back(&form);
  // With layered borders and a layer frame picture, the others hear in reverse list order: forms
  // A, B, C receive as C, B, A.
  if (FShowLayeredBorders && LayerFrame->PictureIndex != -1) std::reverse(others.begin(), others.end());
  for (const TskFormReceiver* form : others) deliver(*form);
}

// Only records of the listed kinds change; each cast chain stops at its first match, so a kind
// derived from an earlier type in the chain gets that type's change. Grid controls and list boxes
// get both of their fonts changed. No message is sent to the forms here.
void TskSkinData::GlobalChangeFont(const String& ANewFontName, int AFontHeightCorrection) {
  auto change = [&](String& Name, int& Height) { ChangeFont(Name, Height, ANewFontName, AFontHeightCorrection); };
  change(HintWindow->FontName, HintWindow->FontHeight);
  for (const auto& object : ObjectList) {
    TskDataSkinObject* o = object.get();
    if (auto* r = dynamic_cast<TskDataSkinMenuItem*>(o)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinMainMenuBarItem*>(o)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinCaption*>(o)) change(r->FontName, r->FontHeight);
  }
  for (const auto& control : CtrlList) {
    TskDataSkinControl* c = control.get();
    if (auto* r = dynamic_cast<TskDataSkinTreeView*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinListView*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinRichEdit*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinTabControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinGridControl*>(c)) {
      change(r->FontName, r->FontHeight);
      change(r->FixedFontName, r->FixedFontHeight);
    } else if (auto* r = dynamic_cast<TskDataSkinAppMenu*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinComboBox*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinListBox*>(c)) {
      change(r->FontName, r->FontHeight);
      change(r->CaptionFontName, r->CaptionFontHeight);
    } else if (auto* r = dynamic_cast<TskDataSkinSpinEditControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinEditControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinStdLabelControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinLabelControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinGaugeControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinButtonControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinCheckRadioControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinPanelControl*>(c)) change(r->FontName, r->FontHeight);
    else if (auto* r = dynamic_cast<TskDataSkinExPanelControl*>(c)) change(r->FontName, r->FontHeight);
  }
}

void TskSkinData::SetSkinnableForm(bool Value) {
  if (Value == FSkinnableForm) return;
  FSkinnableForm = Value;
  // While the component is still loading the value is stored without telling the forms.
  if (!ComponentState().Contains(csLoading)) SendSkinDataMessage(WM_CHANGESKINNABLEFORM);
}

void TskSkinData::SetShowLayeredBorders(bool Value) {
  if (Value == FShowLayeredBorders) return;
  FShowLayeredBorders = Value;
  if (!ComponentState().Contains(csLoading)) SendSkinDataMessage(WM_CHANGESHOWLAYEREDBORDERS);
}

void TskSkinData::SetAeroBlurEnabled(bool Value) {
  if (Value == FAeroBlurEnabled) return;
  FAeroBlurEnabled = Value;
  if (!ComponentState().Contains(csLoading)) SendSkinDataMessage(WM_CHANGEAEROBLURENABLED);
}

void TskSkinData::SetCompressedStoredSkin(TskCompressedStoredSkin* Value) {
  // FreeNotification makes Notification clear this pointer when the stored skin is freed; a null
  // value only drops the link and keeps the current skin.
  FCompressedStoredSkin = Value;
  if (!Value) return;
  FreeNotification(Value);
  LoadCompressedStoredSkin(Value);
}

void TskSkinData::SetResourceStrData(TskResourceStrData* Value) {
  FResourceStrData = Value;
  if (Value) FreeNotification(Value);
  // Open windows take their texts again; unlike the other settings this holds while a form is built.
  SendSkinDataMessage(WM_CHANGERESOURCESTRDATA);
}

void TskSkinData::SetSkinList(TskCompressedSkinList* Value) {
  FCompressedSkinList = Value;
  if (!Value) return;
  FreeNotification(Value);
  // An index set earlier without a list takes effect here, when it lies within the list.
  if (FCompressedSkinIndex >= 0 && FCompressedSkinIndex < Value->Skins()->Count())
    LoadCompressedStoredSkin(Value->Skins()->Items(FCompressedSkinIndex)->Skin());
}

void TskSkinData::SetSkinIndex(int Value) {
  if (Value == FCompressedSkinIndex) return;
  // Without a list any index is stored unchecked, for SetSkinList to use; with a list, an index
  // outside it or a call during a change is ignored and the old index stays.
  if (!FCompressedSkinList) {
    FCompressedSkinIndex = Value;
    return;
  }
  if (Value < 0 || Value >= FCompressedSkinList->Skins()->Count() || FChanging) return;
  FCompressedSkinIndex = Value;
  LoadCompressedStoredSkin(FCompressedSkinList->Skins()->Items(Value)->Skin());
}

void TskSkinData::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Only the links are cleared when a linked component is freed; the skin already loaded stays.
  if (Operation != opRemove) return;
  if (AComponent == FCompressedStoredSkin) FCompressedStoredSkin = nullptr;
  if (AComponent == FResourceStrData) FResourceStrData = nullptr;
  if (AComponent == FCompressedSkinList) FCompressedSkinList = nullptr;
}

template <class TRead> void TskSkinData::ChangeSkin(TRead&& ReadSkin) {
  // Declared before the guard, so FChanging is restored only after FinishChange: forms handling
  // those messages cannot start another load.
  const TemporaryChange Changing(FChanging, true);
  // Only the end of ReadSkin sets Empty to false, so the guard can tell a failed read from a
  // finished one.
  Empty = true;
  ChangeSkinDataProcess = true;
  SendSkinDataMessage(WM_BEFORECHANGESKINDATA);
  ClearAll();
  // Every form was told the change began, so it must hear the change end, with whatever the model
  // holds: nothing, when the skin could not be read.
  ScopeGuard Finished([&] {
    // After a failed read, ClearAll drops the half-read model; an exception from OnLoadData comes
    // after Empty is false, so the loaded skin stays. Either exception still reaches the caller
    // after FinishChange.
    if (Empty) ClearAll();
    FinishChange();
  });
  ReadSkin();
  Empty = false;
  if (OnLoadData) OnLoadData(this);
}

void TskSkinData::FinishChange() {
  SendSkinDataMessage(WM_CHANGESKINDATA);
  // ChangeSkinDataProcess is already false when WM_AFTERCHANGESKINDATA goes out.
  ChangeSkinDataProcess = false;
  SendSkinDataMessage(WM_AFTERCHANGESKINDATA);
}

void TskSkinData::ReadVersion(TCustomIniFile* Ini) {
  // A missing key reads as an empty string, replacing any earlier value.
  SkinName = Ini->ReadString("VERSION", "skinname", String());
  SkinAuthor = Ini->ReadString("VERSION", "skinauthor", String());
  AuthorEmail = Ini->ReadString("VERSION", "authoremail", String());
  AuthorURL = Ini->ReadString("VERSION", "authorurl", String());
  SkinComments = Ini->ReadString("VERSION", "skincomments", String());
}

void TskSkinData::ReadPictureNames(TCustomIniFile* Ini) {
  FPictureName = Ini->ReadString("PICTURES", "picture", String());
  FInActivePictureName = Ini->ReadString("PICTURES", "inactivepicture", String());
  FMaskName = Ini->ReadString("PICTURES", "mask", String());
  ReadStrings(Ini, "PICTURES", "activepictures", FActivePicturesNames.get());
}

void TskSkinData::ReadPictureFiles(const String& Folder) {
  auto path = [&](const String& Name) { return SkinPicturePath(Folder, Name, fmOpenRead); };
  // Each named picture must open; a failure raises, and ChangeSkin's guard then clears what was
  // read.
  if (!FPictureName.empty()) FPicture->LoadFromFile(path(FPictureName));
  if (!FInActivePictureName.empty()) FInActivePicture->LoadFromFile(path(FInActivePictureName));
  if (!FMaskName.empty()) FMask->LoadFromFile(path(FMaskName));
  for (int i = 0; i < FActivePicturesNames->Count(); ++i) {
    // Each further picture is appended before it loads, so a failure leaves an empty entry for
    // ClearAll to drop.
    FActivePictures.push_back(std::make_unique<TBitmap>());
    FActivePictures.back()->LoadFromFile(path(FActivePicturesNames->Strings(i)));
  }
}

String TskSkinData::ReadContainerPictures(TMemoryStream* Inner, int InnerVersion) {
  // A flag other than 0 empties the picture, so a picture missing from the container does not keep
  // an old image.
  auto readFlagged = [&](TBitmap* Picture) {
    if (Inner->ReadByte() == 0)
      Picture->LoadFromStream(Inner);
    else
      Picture->Assign(nullptr);
  };
  readFlagged(FPicture.get());
  readFlagged(FInActivePicture.get());
  readFlagged(FMask.get());
  // Version 2 carries two more flagged pictures; they are read into a scratch bitmap only to move
  // past them.
  if (InnerVersion == 2) {
    TBitmap discarded;
    readFlagged(&discarded);
    readFlagged(&discarded);
  }
  // A count of 0 or below appends no picture.
  const int count = Inner->ReadInt32();
  for (int i = 0; i < count; ++i) {
    FActivePictures.push_back(std::make_unique<TBitmap>());
    FActivePictures.back()->LoadFromStream(Inner);
  }
  // Everything after the pictures is the ini text, however long; nothing left gives empty text.
  String text(size_t(Inner->Size() - Inner->Position()), '\0');
  Inner->ReadBuffer(text.data(), Int64(text.size()));
  return text;
}

void TskSkinData::ReadLayout(TCustomIniFile* Ini) {
  TskIniFieldReader formInfo(Ini, "FORMINFO");
  // The FORMINFO fields are read first, since AdjustFormInfo corrects them and the later readers
  // follow.
  VisitFormInfo(formInfo);
  AdjustFormInfo();
  PopupWindow->LoadFromFile(Ini);
  LayerFrame->LoadFromFile(Ini);
  // The layer frame is handed the model again after its own fields are read, when the pictures are
  // already in place.
  LayerFrame->InitAlphaImages(this);
  HintWindow->LoadFromFile(Ini);
  FSkinColors->LoadFromFile(Ini);
  ReadObjects(Ini);
  ReadControls(Ini);
}

void TskSkinData::AdjustFormInfo() {
  // With a mask, MaskRectArea is widened to cover ClRect, and an empty or inverted area becomes
  // ClRect: mask (10,10,50,50) and ClRect (5,20,60,40) give (5,10,60,50).
  if (!FMaskName.empty()) {
    if (MaskRectArea.Width() <= 0 || MaskRectArea.Height() <= 0) {
      MaskRectArea = ClRect;
    } else {
      MaskRectArea.Left = std::min(MaskRectArea.Left, ClRect.Left);
      MaskRectArea.Top = std::min(MaskRectArea.Top, ClRect.Top);
      MaskRectArea.Right = std::max(MaskRectArea.Right, ClRect.Right);
      MaskRectArea.Bottom = std::max(MaskRectArea.Bottom, ClRect.Bottom);
    }
    auto fromCorner = [](TPoint& HitTest, const TPoint& Corner) {
      // A hit test point with a zero coordinate takes the matching corner point.
      if (HitTest.X == 0 || HitTest.Y == 0) HitTest = Corner;
    };
    fromCorner(HitTestLTPoint, LTPoint);
    fromCorner(HitTestRTPoint, RTPoint);
    fromCorner(HitTestLBPoint, LBPoint);
    fromCorner(HitTestRBPoint, RBPoint);
  }
  // When RBPoint and LTPoint share an X or a Y, the corners are left unclamped.
  if (RBPoint.X == LTPoint.X || RBPoint.Y == LTPoint.Y) return;
  // Each corner is pulled inside ClRect: LTPoint.X 3 with ClRect.Left 5 becomes 5, and RBPoint.X
  // 90 with ClRect.Right 80 becomes 80.
  LTPoint.X = std::max(LTPoint.X, ClRect.Left);
  LBPoint.X = std::max(LBPoint.X, ClRect.Left);
  LTPoint.Y = std::max(LTPoint.Y, ClRect.Top);
  RTPoint.Y = std::max(RTPoint.Y, ClRect.Top);
  RTPoint.X = std::min(RTPoint.X, ClRect.Right);
  RBPoint.X = std::min(RBPoint.X, ClRect.Right);
  LBPoint.Y = std::min(LBPoint.Y, ClRect.Bottom);
  RBPoint.Y = std::min(RBPoint.Y, ClRect.Bottom);
}

void TskSkinData::ReadObjects(TCustomIniFile* Ini) {
  ForEachListed(Ini, "SKINOBJECTS", [&](const String& Name, const String& Kind) {
    std::unique_ptr<TskDataSkinObject> record = CreateSkinObject(Kind, Name);
    // A kind CreateSkinObject does not know makes no record and the entry is skipped.
    if (!record) return;
    TskDataSkinObject* added = ObjectList.emplace_back(std::move(record)).get();
    // Each object record reads its own fields and then is handed the model; control records below
    // only read their fields.
    added->LoadFromFile(Ini);
    added->InitAlphaImages(this);
  });
}

void TskSkinData::ReadControls(TCustomIniFile* Ini) {
  ForEachListed(Ini, "SKINCONTROLS", [&](const String& Name, const String& Kind) {
    std::unique_ptr<TskDataSkinControl> record = CreateSkinControl(Kind, Name);
    if (record) CtrlList.emplace_back(std::move(record))->LoadFromFile(Ini);
  });
}

void TskSkinData::WriteSkinIni(TCustomIniFile* Ini) {
  // Each section is erased before it is written, so keys from an older skin do not linger; "ver"
  // is always written as 1.
  Ini->EraseSection("VERSION");
  Ini->WriteInteger("VERSION", "ver", 1);
  Ini->WriteString("VERSION", "skinname", SkinName);
  Ini->WriteString("VERSION", "skinauthor", SkinAuthor);
  Ini->WriteString("VERSION", "authoremail", AuthorEmail);
  Ini->WriteString("VERSION", "authorurl", AuthorURL);
  Ini->WriteString("VERSION", "skincomments", SkinComments);

  Ini->EraseSection("PICTURES");
  Ini->WriteString("PICTURES", "picture", FPictureName);
  Ini->WriteString("PICTURES", "inactivepicture", FInActivePictureName);
  Ini->WriteString("PICTURES", "mask", FMaskName);
  WriteStrings(Ini, "PICTURES", "activepictures", FActivePicturesNames.get());

  Ini->EraseSection("FORMINFO");
  TskIniFieldWriter formInfo(Ini, "FORMINFO");
  VisitFormInfo(formInfo);

  Ini->EraseSection("POPUPWINDOW");
  PopupWindow->SaveToFile(Ini);
  Ini->EraseSection("LAYERFRAME");
  LayerFrame->SaveToFile(Ini);
  Ini->EraseSection("HINTWINDOW");
  HintWindow->SaveToFile(Ini);
  Ini->EraseSection("SKINCOLORS");
  FSkinColors->SaveToFile(Ini);

  Ini->EraseSection("SKINOBJECTS");
  // Entries are numbered from 0 in list order as "name:kind", the form ForEachListed parses on
  // reading.
  Ini->WriteInteger("SKINOBJECTS", "count", int(ObjectList.size()));
  for (size_t i = 0; i < ObjectList.size(); ++i) {
    TskDataSkinObject* record = ObjectList[i].get();
    Ini->WriteString("SKINOBJECTS", IntToStr(int(i)), record->IDName + ":" + SkinObjectKind(record));
    record->SaveToFile(Ini);
  }
  Ini->EraseSection("SKINCONTROLS");
  Ini->WriteInteger("SKINCONTROLS", "count", int(CtrlList.size()));
  for (size_t i = 0; i < CtrlList.size(); ++i) {
    TskDataSkinControl* record = CtrlList[i].get();
    Ini->WriteString("SKINCONTROLS", IntToStr(int(i)), record->IDName + ":" + SkinControlKind(record));
    record->SaveToFile(Ini);
  }
}

// One table serves reading (TskIniFieldReader) and writing (TskIniFieldWriter), so a field added
// here is read and written alike.
void TskSkinData::VisitFormInfo(TskFieldVisitor& Visitor) {
  // Reading order; the writer puts the inactive rendering right after the border width.
  using C = TskSkinData;
  // Built once, on the first call, and shared by every later read and write.
  static const TskFieldTable<C> Table {
    {
      TskCornerPoints::Fields(),
      { "clientrect", &C::ClRect },
      { "bgpictureindex", &C::BGPictureIndex, -1 },
      { "mdibgpictureindex", &C::MDIBGPictureIndex, -1 },
      TskStretchSides::FrameFields(),
      { "mdibgstretcheffect", &C::MDIBGStretchEffect },
      { "mdibgstretchtype", &C::MDIBGStretchType },
      { "maskrectarea", &C::MaskRectArea },
      { "hittestlefttoppoint", &C::HitTestLTPoint },
      { "hittestrighttoppoint", &C::HitTestRTPoint },
      { "hittestleftbottompoint", &C::HitTestLBPoint },
      { "hittestrightbottompoint", &C::HitTestRBPoint },
      { "buttonsrect", &C::ButtonsRect },
      { "captionrect", &C::CaptionRect },
      { "buttonsoffset", &C::ButtonsOffset },
      { "buttonsinleft", &C::CapButtonsInLeft },
      { "mainmenupopupup", &C::MainMenuPopupUp },
      { "borderwidth", &C::BorderW },
      { "formminwidth", &C::FormMinWidth },
      { "formminheight", &C::FormMinHeight },
      { "mditabstransparent", &C::MDITabsTransparent },
      { "mainmenubartransparent", &C::MainMenuBarTransparent },
      { "autorenderinginactiveimage", &C::AutoRenderingInActiveImage },
      { "inactiveeffect", &C::InActiveEffect },
    },
    { { "autorenderinginactiveimage", "borderwidth" }, { "inactiveeffect", "autorenderinginactiveimage" } },
  };
  Table.Visit(*this, Visitor);
}
