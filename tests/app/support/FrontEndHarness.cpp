/*
 * Prepares each front-end test and drives it as a user would. SetUp makes scratch install and home
 * folders, points ExePath and HOME at them, starts the application, and installs a fallback
 * responder for modal forms; TearDown undoes these in reverse. Media files are copied into the
 * scratch folder on first request. Controls are found by name through both the parent tree and the
 * ownership tree. Clicks, picks and presses go through the presenter's synthetic pointer and
 * record failures at the caller's line. PumpUntil runs the loop until a condition holds or real
 * time runs out.
 */
#include "tests/app/support/FrontEndHarness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/boxctrls/TskPopupListBox.h"
#include "skin/boxctrls/TskPopupOfficeListBox.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

/// AFileName filled with ASize bytes that no demuxer takes for media (the same bytes every run).
void WriteRandomBytes(const fs::path& AFileName, size_t ASize) {
  // The seed is fixed, so every run writes the same file; only the low byte of each draw is kept.
  std::mt19937 Random(20240601);
  std::ofstream File(AFileName, std::ios::binary);
  for (size_t I = 0; I < ASize; ++I) File.put(char(Random() & 0xFF));
}

/// Whether the user could click AControl now: it and its parents are showing.
bool Showing(TControl* AControl) {
  // A windowed control answers for itself. Any other control shows only when it is visible and its
  // parent is showing, so one without a parent never shows.
  if (auto* Windowed = dynamic_cast<TWinControl*>(AControl)) return Windowed->Showing();
  return AControl->Visible() && AControl->Parent() && AControl->Parent()->Showing();
}

/// The name a failure message gives a form.
String NameOf(TCustomForm* AForm) { return AForm->Name().empty() ? AForm->ClassName() : AForm->Name(); }

}  // namespace

// ExePath and HOME are redirected before AppTest::SetUp, so anything it reads from them is the
// test's own. FSavedHome stays empty when HOME was unset, so TearDown can unset it again.
void FrontEndHarness::SetUp() {
  const fs::path Root = FScratch.Path();
  fs::create_directories(Root / "install");
  fs::create_directories(Root / "home");
  FInstallDir = (Root / "install").string() + "/";
  FHomeDir = (Root / "home").string();
  OverrideExePath(FInstallDir);
  if (const char* Home = std::getenv("HOME")) FSavedHome = Home;
  setenv("HOME", FHomeDir.c_str(), 1);

  AppTest::SetUp();
  // Cancelling the unanswered form lets its modal loop return, so the test fails instead of
  // hanging.
  SetDefaultModalResponder([](TCustomForm* Form) {
    ADD_FAILURE() << "no responder answers the modal form " << NameOf(Form) << " \"" << Form->Caption() << "\""
                  << (MessageText(Form).empty() ? "" : ": " + MessageText(Form)) << "; it is cancelled";
    Form->SetModalResult(mrCancel);
  });
}

void FrontEndHarness::TearDown() {
  // Responders are cleared before the application is torn down, and the environment is restored
  // last.
  ClearModalResponders();
  AppTest::TearDown();
  OverrideExePath("");
  if (FSavedHome)
    setenv("HOME", FSavedHome->c_str(), 1);
  else
    unsetenv("HOME");
}

// ---- Media ----

const TFrontEndMedia& FrontEndHarness::Media() {
  // Built once per test on first use; later calls return the same files.
  if (!FMedia) MakeMedia();
  return *FMedia;
}

void FrontEndHarness::MakeMedia() {
  const TMediaFixtures& Made = MediaFixtures();
  const fs::path Folder = fs::path(FScratch.Path()) / "media";
  const fs::path Mixed = Folder / "mixed";
  fs::create_directories(Mixed / "sub");
  fs::create_directories(Folder / "empty");
  const auto CopyClip = [&](const fs::path& ATo) { fs::copy_file(Made.ClipMKV, ATo); };
  CopyClip(Folder / "clip.mkv");
  fs::copy_file(Made.AudioWAV, Folder / "tone.wav");
  // The corrupt file is written once and then copied into "mixed", so both copies hold the same
  // bytes.
  WriteRandomBytes(Folder / "corrupt.mp4", 64 * 1024);
  CopyClip(Folder / "测试 视频.a.b.mkv");
  CopyClip(Folder / "noext");
  CopyClip(Folder / ".hidden.mkv");
  CopyClip(Mixed / "clip.mkv");
  CopyClip(Mixed / ".hidden.mkv");
  CopyClip(Mixed / "sub" / "clip.mkv");
  fs::copy_file(Folder / "corrupt.mp4", Mixed / "corrupt.mp4");
  // mkfifo fails if "pipe" already exists or cannot be made; throwing stops the test setup there.
  if (mkfifo((Mixed / "pipe").c_str(), 0600) != 0) throw Exception("Cannot make the FIFO " + (Mixed / "pipe").string());
  FMedia = TFrontEndMedia {
    .Folder = Folder.string(),
    .Clip = (Folder / "clip.mkv").string(),
    .Tone = (Folder / "tone.wav").string(),
    .Corrupt = (Folder / "corrupt.mp4").string(),
    .Awkward = (Folder / "测试 视频.a.b.mkv").string(),
    .NoExtension = (Folder / "noext").string(),
    .Hidden = (Folder / ".hidden.mkv").string(),
    .Mixed = Mixed.string(),
    .Empty = (Folder / "empty").string(),
  };
}

// ---- Forms ----

TCustomForm* FrontEndHarness::ShowForm(const TFormFactory& AFactory) {
  // The factory's form is shown only if it is hidden. Pumping until idle lets it lay out and paint
  // before the caller inspects it.
  TCustomForm* Form = AFactory(*App);
  if (!Form->Visible()) Form->Show();
  Display->PumpUntilIdle();
  return Form;
}

// Search is depth-first, through parented children first and then owned components; the first
// match wins. An owned component without a parent is not reached through Controls, so it is
// searched here. An owned match that is not a TControl is passed over.
TControl* FrontEndHarness::FindNamedControl(TWinControl* ARoot, const String& AName) {
  for (int I = 0; I < ARoot->ControlCount(); ++I) {
    TControl* Child = ARoot->Controls(I);
    if (SameText(Child->Name(), AName)) return Child;
    if (auto* Windowed = dynamic_cast<TWinControl*>(Child))
      if (TControl* Found = FindNamedControl(Windowed, AName)) return Found;
  }
  for (int I = 0; I < ARoot->ComponentCount(); ++I) {
    TComponent* Owned = ARoot->Components(I);
    if (SameText(Owned->Name(), AName))
      if (auto* Control = dynamic_cast<TControl*>(Owned)) return Control;
    if (auto* Windowed = dynamic_cast<TWinControl*>(Owned); Windowed && !Windowed->Parent())
      if (TControl* Found = FindNamedControl(Windowed, AName)) return Found;
  }
  return nullptr;
}

// ---- Input ----

void FrontEndHarness::Click(TControl* AControl, std::source_location AWhere) {
  // The failure is reported at the caller's source line, not inside the harness, and no click is
  // sent.
  if (!AControl || !Showing(AControl)) {
    ADD_FAILURE_AT(AWhere.file_name(), AWhere.line())
        << "cannot click " << (AControl ? AControl->Name() + ", which is not showing" : "a missing control");
    return;
  }
  ClickOn(AControl);
}

void FrontEndHarness::DoubleClick(TControl* AControl, std::source_location AWhere) {
  // Each click checks on its own that the control is still showing.
  Click(AControl, AWhere);
  Click(AControl, AWhere);
}

// The loop is bounded by the item count, so a scroll bar that does not move cannot make it spin
// forever. An item below the view is scrolled with the lower arrow, 4 px from the bar's end; one
// above uses the upper arrow. If there is no scroll bar and the item is cut off, the assertion
// fails.
void FrontEndHarness::Pick(TskSkinOfficeComboBox* Combo, int Index) {
  Click(Combo);
  ASSERT_TRUE(Combo->IsPopupVisible()) << Combo->Name();
  TskPopupOfficeListBox* List = Combo->ListBox();
  TskSkinOfficeItem* Item = List->Items()->Items(Index);
  const auto Whole = [&] { return Item->ItemRect.Top >= 0 && Item->ItemRect.Bottom <= List->ClientHeight(); };
  for (int Turns = 0; !Whole() && List->ScrollBar && Turns < List->Items()->Count(); ++Turns) {
    TskSkinScrollBar* Bar = List->ScrollBar;
    const bool Below = Item->ItemRect.Top > 0;
    const TPoint Arrow = Bar->ClientToScreen({ Bar->Width() / 2, Below ? Bar->Height() - 4 : 4 });
    Display->Click(Arrow.X, Arrow.Y);
  }
  ASSERT_TRUE(Whole()) << Combo->Name() << " item " << Index;
  // The item's point is 10 px in from its left edge and halfway down, in screen coordinates.
  const auto Centre = [&](const TskSkinOfficeItem* AItem) {
    return List->ClientToScreen({ AItem->ItemRect.Left + 10, (AItem->ItemRect.Top + AItem->ItemRect.Bottom) / 2 });
  };
  // A pointer reaches the item over another one, as a hand moves it: the list selects the item the pointer
  // moves onto, which need not be the one it hovered when it last showed.
  for (int Other = 0; Other < List->Items()->Count(); ++Other) {
    const TskSkinOfficeItem* Passed = List->Items()->Items(Other);
    // Only a fully visible, non-header item other than the target can serve as the step the
    // pointer passes over; if none exists, the pointer goes straight to the target.
    if (Other == Index || Passed->Header() || Passed->ItemRect.Top < 0 || Passed->ItemRect.Bottom > List->ClientHeight())
      continue;
    const TPoint Over = Centre(Passed);
    Display->MoveTo(Over.X, Over.Y);
    break;
  }
  const TPoint P = Centre(Item);
  Display->MoveTo(P.X, P.Y);
  Display->Click(P.X, P.Y);
}

// This list is not scrolled: the entry must already be fully visible, or the pick fails. Its point
// is 5 px in from the left.
void FrontEndHarness::Pick(TskSkinComboBox* Combo, int Index) {
  Click(Combo);
  ASSERT_TRUE(Combo->IsPopupVisible()) << Combo->Name();
  TskListBox* List = Combo->ListBox()->ListBox;
  const TRect R = List->ItemRect(Index);
  ASSERT_TRUE(R.Top >= 0 && R.Bottom <= List->ClientHeight()) << Combo->Name() << " entry " << Index;
  const TPoint P = List->ClientToScreen({ 5, (R.Top + R.Bottom) / 2 });
  Display->MoveTo(P.X, P.Y);
  Display->Click(P.X, P.Y);
}

// ---- Modal dialogs ----

String FrontEndHarness::MessageText(TCustomForm* ABox) {
  // Answers an empty string when the form has no control named "Message".
  TControl* Message = FindNamedControl(ABox, "Message");
  return Message ? Message->Caption() : String();
}

void FrontEndHarness::Press(TCustomForm* AForm, const String& AName, std::source_location AWhere) {
  // A missing control is reported at the caller's line; an existing one still goes through Click's
  // showing check.
  TControl* Control = FindNamedControl(AForm, AName);
  if (!Control) {
    ADD_FAILURE_AT(AWhere.file_name(), AWhere.line()) << NameOf(AForm) << " has no control " << AName;
    return;
  }
  Click(Control, AWhere);
}

// ---- The loop ----

bool FrontEndHarness::PumpUntil(const std::function<bool()>& ADone, Cardinal ATimeout, std::source_location AWhere) {
  // The deadline is in real steady-clock time. The condition is checked after each idle pump and
  // before the deadline, so a condition that already holds returns true at once, even with a
  // timeout of 0.
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeout);
  for (;;) {
    Display->PumpUntilIdle();
    if (ADone()) return true;
    if (std::chrono::steady_clock::now() >= Deadline) {
      ADD_FAILURE_AT(AWhere.file_name(), AWhere.line()) << "the condition did not hold within " << ATimeout << " ms";
      return false;
    }
    // Hand-overs wake the wait at once; messages posted by other threads are seen at the next slice. An
    // error a hand-over raises is the loop's, as in the program's own.
    try {
      // Each wait lasts up to 10 ms. An exception it raises goes to the application's handler, and
      // the loop keeps running until the condition or the deadline.
      WaitServing(ADone, 10);
    } catch (...) {
      App->HandleException();
    }
  }
}
