// The main window on a real X server through the SDL2 presenter plays a clip in its preview group: a click
// of the X server on the play button starts it, and two pictures of the screen taken as it starts and once it
// has moved differ in the preview panel and nowhere outside the preview group. Every file of the media fixtures
// and the corpus of other producers' clips, added as a user adds it, plays forward in the preview, its snapshot
// holds the picture at its size, and a seek to its middle shows pictures that move on with the slider.
// Skipped without DISPLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forms/TForm1.h"
#include "engine/player/FFPlay.h"
#include "platform/base/Clock.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/UnfinishedFileName.h"
#include "platform/display/SdlPresenter.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/ModalResponders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TLabel.h"
#include "platform/ui/toolkit/TMemo.h"
#include "platform/ui/toolkit/TPanel.h"
#include "platform/ui/winsys/InputLayer.h"
#include "platform/ui/winsys/MessageLoop.h"
#include "platform/ui/winsys/WindowSystem.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinSlider.h"
#include "skin/dialogs/TskOpenDlgForm.h"
#include "skin/dialogs/TskSkinOpenDialog.h"
#include "tests/Patience.h"
#include "tests/ScratchFolder.h"
#include "tests/app/support/TFakeFFConverter.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TurnedClips.h"
#include "tests/engine/corpus/MediaCorpus.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tests/platform/display/XScreenshot.h"

namespace {

namespace fs = std::filesystem;

/// Runs the loop on native events and the player's hand-overs until ADone holds or AMilliseconds of real
/// time passed.
bool RunUntil(const std::function<bool()>& ADone, Cardinal AMilliseconds = PatienceMs) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
  while (!ADone()) {
    if (std::chrono::steady_clock::now() > Limit) return false;
    WindowSystem::Get().WaitForEvents(CurrentClock().Now() + 10);
    ProcessPendingMessages();
  }
  return true;
}

/// A click of the X server's pointer on AControl at (X, Y) of its client area; whether xdotool made it.
bool ClickOnScreen(TControl* AControl, TPoint AAt) {
  const TPoint P = AControl->ClientToScreen(AAt);
  return std::system(("xdotool mousemove --sync " + std::to_string(P.X) + " " + std::to_string(P.Y) + " click 1").c_str()) == 0;
}

TRect ScreenRect(TControl* AControl) {
  const TPoint TopLeft = AControl->ClientToScreen({ 0, 0 });
  return { TopLeft.X, TopLeft.Y, TopLeft.X + AControl->Width(), TopLeft.Y + AControl->Height() };
}

void SavePicture(const XScreenshot& AShot, const TRect& R, const String& AFileName) {
  TBitmap Image;
  Image.SetPixelFormat(pf24bit);
  Image.SetSize(R.Width(), R.Height());
  for (int Y = 0; Y < R.Height(); ++Y)
    for (int X = 0; X < R.Width(); ++X) Image.Canvas()->SetPixels(X, Y, AShot.At(R.Left + X, R.Top + Y));
  TPngImage Png;
  Png.Assign(&Image);
  Png.SaveToFile(AFileName);
}

class TForm1PreviewDisplay : public testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    Root = Scratch.Path();
    fs::create_directories(Root + "/home");
    SavedHome = GetEnvironmentVariable("HOME");
    setenv("HOME", (Root + "/home").c_str(), 1);
    OverrideExePath(Root);
    WindowSystem::Get().Reset();
    Presenter = std::make_unique<SdlPresenter>();
    InputLayer::Get().Reset();
    App = std::make_unique<TApplication>(nullptr);
    Services.Converter = &Engine;
    // The window's logger is the process's one: it is made before anything logs.
    App->CreateForm(Form1, Services);
    Form1->Show();
    MediaFixtures();
  }
  void TearDown() override {
    if (Root.empty()) return;
    App.reset();
    Form1 = nullptr;
    WindowSystem::Get().Reset();
    Presenter.reset();
    OverrideExePath("");
    setenv("HOME", SavedHome.c_str(), 1);
  }

  int Count(const String& ALine) const {
    int N = 0;
    for (int I = 0; I < Form1->mmoLog->Lines()->Count(); ++I) N += Form1->mmoLog->Lines()->Strings(I) == ALine;
    return N;
  }
  bool Logged(const String& ALine) const { return Count(ALine) > 0; }
  /// The window's log, for failure messages.
  String LogText() const {
    String Text;
    for (int I = 0; I < Form1->mmoLog->Lines()->Count(); ++I) Text += "\n  " + Form1->mmoLog->Lines()->Strings(I);
    return Text;
  }

  TScratchFolder Scratch;
  String Root, SavedHome;
  TFakeFFConverter Engine;
  TConverterServices Services;
  std::unique_ptr<SdlPresenter> Presenter;
  std::unique_ptr<TApplication> App;
};

TEST_F(TForm1PreviewDisplay, APlayingClipMovesInThePreviewPanelAndNowhereElse) {
  // The screen is what is tested; a machine without a sound device plays through the silent one.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Form1->T_Movie_PLayer_FileName = MediaFixtures().ClipMKV;
  Form1->Button31->Click();
  ASSERT_TRUE(RunUntil([&] { return Logged("Pause"); })) << "the clip did not open paused";

  ASSERT_TRUE(ClickOnScreen(Form1->skSkinButton13, { 15, 15 }));
  ASSERT_TRUE(RunUntil([&] { return Logged("Resume"); })) << "the click did not start the clip";

  const TRect Window = Form1->BoundsRect();
  const TRect Panel = ScreenRect(Form1->Panel6);
  const TRect Group = ScreenRect(Form1->skSkinPanel3);
  XScreenshot First, Second;
  ASSERT_TRUE(First.Take(Window));
  // However slowly a busy machine plays, the picture moves on: the screen is looked at until it has.
  int InPanel = 0, Outside = 0;
  const auto Moved = [&] {
    if (!Second.Take(Window)) return false;
    InPanel = Outside = 0;
    for (int Y = Window.Top; Y < Window.Bottom; ++Y)
      for (int X = Window.Left; X < Window.Right; ++X) {
        if (First.At(X, Y) == Second.At(X, Y)) continue;
        if (Panel.Contains({ X, Y })) ++InPanel;
        else if (!Group.Contains({ X, Y })) ++Outside;
      }
    return InPanel > Panel.Width() * Panel.Height() / 10;
  };
  EXPECT_TRUE(RunUntil(Moved)) << "the picture moves";
  SavePicture(First, Window, REVIEW_PICTURES "zorvik-preview-1.png");
  SavePicture(Second, Window, REVIEW_PICTURES "zorvik-preview-2.png");
  std::cout << "the window as the clip started and once its picture had moved: " << REVIEW_PICTURES
            << "zorvik-preview-{1,2}.png\n";
  EXPECT_EQ(Outside, 0) << "pixels changed outside the preview group";
}

// ---- Every file of the corpus in the preview ----

/// A file previewed: where it is once made, and what its picture is.
struct TPreviewCase {
  String Name;
  std::function<String()> File;
  /// The fixtures' drawing standing upright, scaled to the picture's size: its colour patches are checked.
  bool Drawn { false };
  /// Shown turned by a quarter: the snapshot's width and height are the stored picture's swapped.
  bool QuarterTurned { false };
};

void PrintTo(const TPreviewCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

String SizedClip(int AWidth, int AHeight) {
  for (const TSizedClip& Clip : MediaFixtures().SizedClips)
    if (Clip.Width == AWidth && Clip.Height == AHeight) return Clip.File;
  return "";
}

std::vector<TPreviewCase> PreviewCases() {
  std::vector<TPreviewCase> Cases;
  const auto Add = [&](const char* AName, String TMediaFixtures::*AFile, bool ADrawn, bool ATurned = false) {
    Cases.push_back({ AName, [AFile] { return MediaFixtures().*AFile; }, ADrawn, ATurned });
  };
  Add("ClipAVI", &TMediaFixtures::ClipAVI, true);
  Add("ClipMKV", &TMediaFixtures::ClipMKV, true);
  Add("ClipMP4", &TMediaFixtures::ClipMP4, true);
  Add("ClipMOV", &TMediaFixtures::ClipMOV, true);
  Add("ClipMPG", &TMediaFixtures::ClipMPG, true);
  Add("AudioWAV", &TMediaFixtures::AudioWAV, false);
  Add("AudioMP3", &TMediaFixtures::AudioMP3, false);
  Add("SubtitleMKV", &TMediaFixtures::SubtitleMKV, true);
  Add("ChapterMKV", &TMediaFixtures::ChapterMKV, true);
  Add("CorruptAVI", &TMediaFixtures::CorruptAVI, false);
  Add("ChineseName", &TMediaFixtures::ChineseName, true);
  Add("ReorderedMP4", &TMediaFixtures::ReorderedMP4, true);
  Add("TimeJumpMPG", &TMediaFixtures::TimeJumpMPG, true);
  Add("CoverArtMP3", &TMediaFixtures::CoverArtMP3, true);
  Add("Cover300MP3", &TMediaFixtures::Cover300MP3, true);
  Add("ProducedFLV", &TMediaFixtures::ProducedFLV, false);
  Add("OddSizeMP4", &TMediaFixtures::OddSizeMP4, false);
  Add("ShortSoundOGG", &TMediaFixtures::ShortSoundOGG, false);
  Add("LateSoundFLV", &TMediaFixtures::LateSoundFLV, false);
  Add("BFramesAVI", &TMediaFixtures::BFramesAVI, false);
  Add("TwoSoundsMKV", &TMediaFixtures::TwoSoundsMKV, false);
  Add("Turned90MP4", &TMediaFixtures::Turned90MP4, false, true);
  Add("Turned180MP4", &TMediaFixtures::Turned180MP4, false);
  Add("Turned270MP4", &TMediaFixtures::Turned270MP4, false, true);
  Add("MirroredMP4", &TMediaFixtures::MirroredMP4, false);
  Add("MirroredTurnedMP4", &TMediaFixtures::MirroredTurnedMP4, false, true);
  Add("RawH264", &TMediaFixtures::RawH264, false);
  Add("RawHEVC", &TMediaFixtures::RawHEVC, false);
  Add("PausedMKV", &TMediaFixtures::PausedMKV, true);
  Add("KeysTS", &TMediaFixtures::KeysTS, true);
  Add("OneKeyTS", &TMediaFixtures::OneKeyTS, true);
  Add("OneKeyMP4", &TMediaFixtures::OneKeyMP4, true);
  Add("KeysRM", &TMediaFixtures::KeysRM, true);
  Add("VideoHoursLateASF", &TMediaFixtures::VideoHoursLateASF, false);
  for (const auto& [Width, Height] : { std::pair { 852, 480 }, { 853, 480 }, { 1, 240 }, { 320, 241 }, { 301, 175 } })
    Cases.push_back({ Format("Sized%dx%d", Width, Height), [=] { return SizedClip(Width, Height); }, Width >= 8 });
  for (const TCorpusClip& Clip : CorpusClips()) {
    String Name = Clip.Name;
    std::ranges::replace_if(Name, [](char C) { return !std::isalnum(static_cast<unsigned char>(C)); }, '_');
    Cases.push_back({ "Corpus_" + Name, [&Clip] { return CorpusFile(Clip); }, false, Clip.QuarterTurned });
  }
  return Cases;
}

/// What a plain decode of a file's pictures gives.
struct TSourcePictures {
  /// The first picture in RGB; none for a file without a picture.
  std::optional<TRGBPicture> First;
};

TSourcePictures DecodePictures(const String& AFileName) {
  TSourcePictures Pictures;
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (ADecoder->codec_type != AVMEDIA_TYPE_VIDEO) return;
    if (!Pictures.First) Pictures.First.emplace(AFrame);
  });
  return Pictures;
}

/// The share of a picture's pixels that are not black (a channel above 48).
double LitShare(int AWidth, int AHeight, const std::function<Fixture::TRGB(int X, int Y)>& APixel) {
  int Lit = 0;
  for (int Y = 0; Y < AHeight; ++Y)
    for (int X = 0; X < AWidth; ++X) {
      const Fixture::TRGB C = APixel(X, Y);
      Lit += std::max({ C.R, C.G, C.B }) > 48;
    }
  return AWidth > 0 && AHeight > 0 ? double(Lit) / (AWidth * AHeight) : 0;
}

/// The preview's position while playing, as its time label and its slider show it, sampled on every turn
/// of the loop: each step back by more than a frame of the slowest clip (10 per second) is kept, also where
/// the source's own times go back.
class TPositionTrace {
public:
  explicit TPositionTrace(TForm1& AForm) : FForm(AForm) {}

  void Sample() {
    const double Seconds = std::stod(FForm.Label3->Caption());
    const int Value = FForm.skSkinSlider1->Value();
    const double Duration = std::stod(FForm.Label2->Caption());
    // The allowed step on the slider, rounded up: its thumb moves by whole steps.
    const int Steps = Duration > 0 ? int(std::ceil(FForm.skSkinSlider1->MaxValue() * FAllowed / Duration)) : 0;
    const String Jump = Format("%.3f s (slider %d) after %.3f s (slider %d)", Seconds, Value, FSeconds, FValue);
    if ((Seconds < FSeconds - FAllowed || Value < FValue - Steps) && (Jumps.empty() || Jumps.back() != Jump))
      Jumps.push_back(Jump);
    FSeconds = std::max(FSeconds, Seconds);
    FValue = std::max(FValue, Value);
  }
  double Latest() const { return FSeconds; }

  std::vector<String> Jumps;

private:
  TForm1& FForm;
  const double FAllowed { 0.1 };  // seconds
  double FSeconds { 0 };
  int FValue { 0 };
};

class TForm1CorpusPreviewDisplay : public TForm1PreviewDisplay, public testing::WithParamInterface<TPreviewCase> {
protected:
  /// 文件 › 添加文件 with the open dialog answered on AFileName; the new row's selection opens it in the preview.
  void AddFile(const String& AFileName) {
    SetModalResponder("TskOpenDlgForm", [](TCustomForm* AForm) { static_cast<TskOpenDlgForm*>(AForm)->OpenButtonClick(nullptr); });
    Form1->OpenDialog1->SetFileName(AFileName);
    Form1->btnAdd->Click();
    SetModalResponder("TskOpenDlgForm", {});
  }
  /// A click on a button of the preview group, at its centre.
  static bool Press(TControl* AButton) { return ClickOnScreen(AButton, { AButton->Width() / 2, AButton->Height() / 2 }); }
  String SnapshotFolder() const { return Root + "/home/Zorvik视频软件/快照"; }
  /// The snapshots saved in the snapshot folder; a picture still being written there is none yet.
  std::vector<String> Snapshots() const {
    std::vector<String> Files;
    if (fs::is_directory(SnapshotFolder()))
      for (const auto& Entry : fs::directory_iterator(SnapshotFolder()))
        if (!IsUnfinishedFileName(Entry.path().string())) Files.push_back(Entry.path().string());
    return Files;
  }
};

// Without a sound device the player plays on its own clock: nothing here sets the silent one.
TEST_P(TForm1CorpusPreviewDisplay, PlaysForwardAndSnapsThePictureAtItsSize) {
  const TPreviewCase& Case = GetParam();
  const String File = Case.File();
  ASSERT_TRUE(fs::exists(File)) << File;
  const TSourcePictures Pictures = DecodePictures(File);
  const std::optional<TRGBPicture>& Source = Pictures.First;
  const TDecodedSpan Decoded = DecodeSpan(File);

  // A file of moving pictures opens paused on its first ones and says so; one without them is paused from
  // the start and says nothing.
  AddFile(File);
  ASSERT_TRUE(RunUntil([&] { return Decoded.Video && !Decoded.CoverPicture ? Logged("Pause") : Logged("Play"); }, 60000))
      << "the file did not open paused in the preview; the log:" << LogText();
  const int Pauses = Count("Pause");
  ASSERT_TRUE(Press(Form1->skSkinButton13));
  ASSERT_TRUE(RunUntil([&] { return Logged("Resume"); }, 60000)) << "the play button did not start it; the log:" << LogText();

  // To its end, or a few seconds into a long clip; a clip that stands still is left after a while.
  TPositionTrace Trace(*Form1);
  RunUntil([&] {
    if (Logged("End")) return true;
    Trace.Sample();
    return Trace.Latest() >= 4.0;
  }, 10000);
  EXPECT_EQ(Trace.Jumps, std::vector<String> {}) << "the position went back while playing";
  EXPECT_TRUE(Logged("End") || Trace.Latest() >= 1.0) << "it neither played on nor came to its end";
  // At its end the preview rewinds and pauses by itself; else the pause button pauses it.
  if (!Logged("End")) {
    ASSERT_TRUE(Press(Form1->skSkinButton14));
  }
  ASSERT_TRUE(RunUntil([&] { return Count("Pause") > Pauses; }, 60000)) << "the preview did not pause; the log:" << LogText();

  // The snapshot button settles its folder, then saves the picture there, if there is one.
  ASSERT_TRUE(Press(Form1->skSkinButton22));
  ASSERT_TRUE(RunUntil([&] { return Source ? !Snapshots().empty() : fs::is_directory(SnapshotFolder()); }, 60000))
      << "the snapshot button saved nothing";
  ASSERT_TRUE(RunUntil([&] { return !Form1->SnapshotRunning(); }, 60000)) << "the snapshot did not end";
  const std::vector<String> Saved = Snapshots();
  if (!Source) {
    EXPECT_EQ(Saved, std::vector<String> {}) << "a file without a picture gives no snapshot";
    return;
  }
  ASSERT_EQ(Saved.size(), 1u) << "one snapshot";
  TBitmap Snapshot;
  Snapshot.LoadFromFile(Saved[0]);
  Snapshot.SetPixelFormat(pf24bit);
  const int Width = Case.QuarterTurned ? Source->Height() : Source->Width();
  const int Height = Case.QuarterTurned ? Source->Width() : Source->Height();
  ASSERT_EQ(Snapshot.Width(), Width);
  ASSERT_EQ(Snapshot.Height(), Height);
  const auto Pixel = [&](int X, int Y) {
    const auto* Row = static_cast<const uint8_t*>(Snapshot.ScanLine(Y));
    return Fixture::TRGB { Row[X * 3 + 2], Row[X * 3 + 1], Row[X * 3] };
  };
  const double SourceLit = LitShare(Source->Width(), Source->Height(), *Source);
  if (SourceLit > 0.005) {
    EXPECT_GT(LitShare(Width, Height, Pixel), SourceLit / 4) << "the snapshot is black";
  }
  if (Case.Drawn) {
    // The red and the blue patch of the bottom band, at (40, 208) and (200, 208) of the drawn 320 x 240.
    const int Row = 208 * Height / Fixture::Height;
    ExpectColourAt(Pixel, { 40 * Width / Fixture::Width, Row }, { 255, 0, 0 });
    ExpectColourAt(Pixel, { 200 * Width / Fixture::Width, Row }, { 0, 0, 255 });
  }

  // Sought to the middle as the slider does (pressed, moved, let go: pause, seek, play), a picture from
  // there is shown, the pictures move on from it and the slider follows them.
  // A file of unknown length (a raw stream) has no middle to seek to.
  const double Duration = std::stod(Form1->Label2->Caption());
  if (!Decoded.Video || Decoded.CoverPicture || Duration <= 0) return;
  const auto Shown = [&] {
    Int64 Pts = -1;
    Form1->FFPlayer->CurrentFrame(Pts);
    return Pts;
  };
  const Int64 Before = Shown();
  const int Maximum = Form1->skSkinSlider1->MaxValue();
  Form1->skSkinSlider1MouseDown(Form1->skSkinSlider1, mbLeft, {}, 0, 0);
  Form1->skSkinSlider1->SetValue(Maximum / 2);
  Form1->skSkinSlider1MouseUp(Form1->skSkinSlider1, mbLeft, {}, 0, 0);
  Int64 Landed = -1;
  ASSERT_TRUE(RunUntil([&] { return (Landed = Shown()) >= 0 && Landed != Before; }, 60000))
      << "no picture came after the seek; the log:" << LogText();
  // A file cut before its middle shows its last picture for the middle, with nothing after it to move on to.
  if (double(Landed) / 1000000 >= Decoded.VideoStart + Decoded.VideoSeconds - 0.1) return;
  // The slider's thumb moves by whole steps: half a second of the file, and one for rounding.
  const int Allowed = int(std::ceil(Maximum * 0.5 / Duration)) + 1;
  Int64 Latest = Landed;
  int Off = 0;
  EXPECT_TRUE(RunUntil([&] {
    const Int64 Now = Shown();
    if (Now <= Landed) return false;
    Latest = Now;
    Off = Form1->skSkinSlider1->Value() - int(std::lround(Maximum * (double(Now) / 1000000) / Duration));
    return std::abs(Off) <= Allowed;
  }, 60000)) << "the picture at " << Landed << " µs moved to " << Latest << " µs, the slider " << Off
             << " steps away from it; the log:" << LogText();
}

INSTANTIATE_TEST_SUITE_P(Corpus, TForm1CorpusPreviewDisplay, testing::ValuesIn(PreviewCases()),
                         [](const testing::TestParamInfo<TPreviewCase>& AInfo) { return AInfo.param.Name; });

}  // namespace
