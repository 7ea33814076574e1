#include "tests/app/e2e/ConverterScreenTest.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/base/SysUtils.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tools/screenshot/ConverterMainWindow.h"
#include "tools/screenshot/Polling.h"
#include "tools/screenshot/WindowPicture.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A missing file yields "": nothing is streamed and str() stays empty, which is how OptionFile and
// Calls report a file not yet written.
String ReadText(const String& FileName) {
  std::ifstream File(FileName, std::ios::binary);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// getline drops each newline, so "a\nb\n" gives {"a", "b"} with no trailing empty line, and ""
// gives an empty vector.
std::vector<String> Lines(const String& Text) {
  std::vector<String> Result;
  std::istringstream In(Text);
  for (String Line; std::getline(In, Line);) Result.push_back(Line);
  return Result;
}

// Always yields at least one part; a trailing separator leaves an empty last part, e.g. "a\tb\t"
// gives {"a", "b", ""}.
std::vector<String> Fields(const String& Line, char Separator) {
  std::vector<String> Result;
  size_t Start = 0;
  for (size_t End; (End = Line.find(Separator, Start)) != String::npos; Start = End + 1)
    Result.push_back(Line.substr(Start, End - Start));
  Result.push_back(Line.substr(Start));
  return Result;
}

std::optional<TRect> RectOf(const String& Text) {
  TRect R;
  std::istringstream In(Text);
  // "10 20 30 40" fills Left 10, Top 20, Right 30, Bottom 40; a non-numeric answer such as "none"
  // fails extraction and gives nullopt.
  if (!(In >> R.Left >> R.Top >> R.Right >> R.Bottom)) return std::nullopt;
  return R;
}

String TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

/// The whole screen of DISPLAY.
TRect ScreenRect() {
  // A value-initialised rectangle comes back when the display cannot be opened.
  Display* X = XOpenDisplay(nullptr);
  if (!X) return {};
  const TRect Whole { 0, 0, DisplayWidth(X, DefaultScreen(X)), DisplayHeight(X, DefaultScreen(X)) };
  XCloseDisplay(X);
  return Whole;
}

// Integer midpoint: {10, 20, 31, 41} gives (20, 30).
TPoint Centre(const TRect& R) { return { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 }; }

/// A shell script at FileName that appends its name and arguments to Record, with the shell's own words
/// only (PATH holds nothing else).
void WriteRecorder(const String& FileName, const String& Record) {
  std::ofstream(FileName) << "#!/bin/sh\necho \"${0##*/} $*\" >> '" << Record << "'\n";
  chmod(FileName.c_str(), 0755);
}

/// FileName filled with Size bytes no demuxer takes for media (the same bytes every run).
void WriteRandomBytes(const String& FileName, size_t Size) {
  // The fixed seed gives the same byte sequence each run; only the low byte of each draw is
  // written.
  std::mt19937 Random(20240601);
  std::ofstream File(FileName, std::ios::binary);
  for (size_t I = 0; I < Size; ++I) File.put(char(Random() & 0xFF));
}

}  // namespace

void ConverterScreenTest::SetUp() {
  // GTEST_SKIP returns from SetUp, so nothing below runs without a display.
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no X server";
  FWindows = std::make_unique<XTopLevelWindows>();
  FScreen = ScreenRect();
  FProgram = std::make_unique<TInstalledProgram>(ZORVIK_PROGRAM);
  const fs::path Root = fs::path(FProgram->InstallFolder()).parent_path();
  // The completion sound lies beside the program, as the build puts it.
  fs::copy(fs::path(ZORVIK_PROGRAM).parent_path() / "sounds", fs::path(FProgram->InstallFolder()) / "sounds");
  FSocket = (Root / "queries").string();
  FStandIns = (Root / "bin").string();
  FCalls = (Root / "calls").string();
  WriteStandIns();
  MakeMedia();
  // The pictures of an earlier run of this test go; the other tests' stay.
  if (fs::is_directory(E2E_SCREENSHOTS))
    for (const auto& Entry : fs::directory_iterator(E2E_SCREENSHOTS))
      if (Entry.path().filename().string().starts_with(TestName() + "-")) fs::remove(Entry.path());
}

// The program is released before the window lister it was found through.
void ConverterScreenTest::TearDown() {
  FProgram.reset();
  FWindows.reset();
}

void ConverterScreenTest::WriteStandIns() {
  fs::create_directories(FStandIns);
  for (const char* Name : { "systemctl", "xdg-open" }) WriteRecorder(FStandIns + "/" + Name, FCalls);
}

void ConverterScreenTest::MakeMedia() {
  const TMediaFixtures& Made = MediaFixtures();
  const fs::path Folder = fs::path(FProgram->HomeFolder()) / "media";
  const fs::path Mixed = Folder / "mixed";
  fs::create_directories(Mixed / "sub");
  fs::create_directories(Folder / "empty");
  fs::copy_file(Made.ClipMKV, Folder / "clip.mkv");
  fs::copy_file(Made.LongMKV, Folder / "long.mkv");
  fs::copy_file(Made.AudioWAV, Folder / "tone.wav");
  fs::copy_file(Made.ClipMKV, Mixed / "clip.mkv");
  fs::copy_file(Made.ClipMKV, Mixed / ".hidden.mkv");
  fs::copy_file(Made.ClipMKV, Mixed / "sub" / "clip.mkv");
  WriteRandomBytes((Mixed / "corrupt.mp4").string(), 64 * 1024);
  // In a void function ASSERT_EQ returns from MakeMedia, leaving FMedia unset; mkfifo fails if
  // "pipe" already exists.
  ASSERT_EQ(mkfifo((Mixed / "pipe").c_str(), 0600), 0);
  // The order follows TRunMedia's fields: Folder, Clip, Long, Tone, Mixed, Empty.
  FMedia = { Folder.string(),           (Folder / "clip.mkv").string(), (Folder / "long.mkv").string(),
             (Folder / "tone.wav").string(), Mixed.string(),                 (Folder / "empty").string() };
}

// ---- The program ----

bool ConverterScreenTest::StartProgram(const std::vector<String>& Changes, const std::vector<String>& Command) {
  return LaunchProgram(Changes, Command) && WaitForMainWindow();
}

bool ConverterScreenTest::LaunchProgram(const std::vector<String>& Changes, const std::vector<String>& Command) {
  std::vector<String> All { "ZORVIK_CONTROL_QUERIES=" + FSocket, "PATH=" + FStandIns, "ZORVIK_NO_POWEROFF=1",
                            "LC_ALL=C.UTF-8" };
  All.insert(All.end(), Changes.begin(), Changes.end());
  return FProgram->Start(All, Command);
}

bool ConverterScreenTest::WaitForMainWindow() {
  std::optional<TRect> Frame;
  // Two separate waits, each with the full patience: first the titled window must be found and
  // judged painted from FShot, then the query socket must report Form1.
  return PollUntil([&] { return (Frame = FWindows->Find(ConverterTitle)) && ConverterWindowPainted(FShot, *Frame); },
                   Patience, 20ms) &&
         PollUntil([&] { return Where("Form1").has_value(); }, Patience, 20ms);
}

String ConverterScreenTest::OptionFile() const { return ReadText(FProgram->InstallFolder() + "/option.ini"); }

std::vector<String> ConverterScreenTest::Calls() const { return Lines(ReadText(FCalls)); }

// ---- What the program says ----

String ConverterScreenTest::Ask(const String& Request) {
  const int Socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un Address {};
  Address.sun_family = AF_UNIX;
  std::strncpy(Address.sun_path, FSocket.c_str(), sizeof Address.sun_path - 1);
  String Answer;
  // A failed connect or short send leaves Answer empty, which callers read as "cannot be asked".
  if (connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0) {
    const String Line = Request + "\n";
    // MSG_NOSIGNAL keeps a program that has closed the socket from raising SIGPIPE in the test.
    if (send(Socket, Line.data(), Line.size(), MSG_NOSIGNAL) == ssize_t(Line.size())) {
      char Buffer[4096];
      // Reads until the program closes the connection (recv returns 0) or an error occurs, so the
      // answer is complete before parsing.
      for (ssize_t Read; (Read = recv(Socket, Buffer, sizeof Buffer, 0)) > 0;) Answer.append(Buffer, size_t(Read));
    }
  }
  close(Socket);
  return Answer;
}

std::optional<TRect> ConverterScreenTest::Where(const String& Name) { return RectOf(Ask("where " + Name)); }

std::optional<TRect> ConverterScreenTest::WaitShowing(const String& Name, std::source_location At) {
  std::optional<TRect> Place;
  WaitFor([&] { return (Place = Where(Name)).has_value(); }, Name + " showing", Patience, At);
  return Place;
}

bool ConverterScreenTest::WaitGone(const String& Name, std::source_location At) {
  // Only the exact answer "none\n" counts; an empty answer from an unreachable socket does not
  // make Name gone.
  return WaitFor([&] { return Ask("where " + Name) == "none\n"; }, Name + " gone", Patience, At);
}

std::optional<String> ConverterScreenTest::Text(const String& Name) {
  const String Answer = Ask("text " + Name);
  // The answer must be quoted text plus a newline: "\"abc\"\n" gives abc, and "\"\"\n" (size 3)
  // gives "".
  if (Answer.size() < 3 || !Answer.starts_with('"') || !Answer.ends_with("\"\n")) return std::nullopt;
  return Answer.substr(1, Answer.size() - 3);
}

std::vector<TJobRow> ConverterScreenTest::Rows() {
  std::vector<TJobRow> Result;
  for (const String& Line : Lines(Ask("rows lvFiles"))) {
    std::vector<String> Parts = Fields(Line, '\t');
    // Fields always gives a Parts[0], even for an empty line; rows without a rectangle, selection
    // mark and at least one cell are skipped.
    const std::optional<TRect> Place = RectOf(Parts[0]);
    if (!Place || Parts.size() < 3) continue;
    Result.push_back({ *Place, Parts[1] == "*", std::vector<String>(Parts.begin() + 2, Parts.end()) });
  }
  return Result;
}

std::optional<ConverterScreenTest::TComboChoice> ConverterScreenTest::Choice(const String& Name) {
  std::istringstream In(Ask("choice " + Name));
  TComboChoice Answer;
  String List;
  if (!(In >> Answer.Index >> List)) return std::nullopt;
  // Any word other than "open" counts as closed, so "2 open" gives Index 2 and Open true.
  Answer.Open = List == "open";
  return Answer;
}

// ---- The user's hands ----

void ConverterScreenTest::Click(const String& Name, std::source_location At) {
  if (const std::optional<TRect> Place = WaitShowing(Name, At)) ClickAt(Centre(*Place));
}

void ConverterScreenTest::Hover(const String& Name, std::source_location At) {
  if (const std::optional<TRect> Place = WaitShowing(Name, At)) {
    const TPoint P = Centre(*Place);
    // Only moves the pointer; no button is pressed.
    Spawn({ "xdotool", "mousemove", IntToStr(P.X), IntToStr(P.Y) });
  }
}

void ConverterScreenTest::ClickAt(TPoint Where, int Clicks) {
  // Clicks button 1 Clicks times, 60 ms apart, so 2 makes a double click.
  Spawn({ "xdotool", "mousemove", IntToStr(Where.X), IntToStr(Where.Y), "click", "--repeat", IntToStr(Clicks),
          "--delay", "60", "1" });
}

void ConverterScreenTest::Keys(const std::vector<String>& Names) {
  std::vector<String> Arguments { "xdotool", "key", "--delay", "30" };
  Arguments.insert(Arguments.end(), Names.begin(), Names.end());
  Spawn(Arguments);
}

void ConverterScreenTest::Type(const String& Text) { Spawn({ "xdotool", "type", "--delay", "10", Text }); }

void ConverterScreenTest::Enter(const String& Text) {
  // End then shift+Home selects the whole line, so the typed text replaces it.
  Keys({ "End", "shift+Home" });
  Type(Text);
  Keys({ "Return" });
}

void ConverterScreenTest::StepCombo(const String& Name, int Steps, std::source_location At) {
  std::optional<TComboChoice> Now;
  const auto Shows = [&](const std::function<bool(const TComboChoice&)>& State) {
    // Each poll stores the latest answer in Now, so after a wait Now holds the state it ended on.
    return [&, State] { return (Now = Choice(Name)) && State(*Now); };
  };
  if (!WaitFor(Shows([](const TComboChoice&) { return true; }), Name + " showing", Patience, At)) return;
  Click(Name, At);
  if (!WaitFor(Shows([](const TComboChoice& C) { return C.Open; }), Name + "'s list open", Patience, At)) return;
  Keys({ "Escape" });
  if (!WaitFor(Shows([](const TComboChoice& C) { return !C.Open; }), Name + "'s list closed", Patience, At)) return;
  for (int Step = 0; Step < std::abs(Steps); ++Step) {
    // Each target is one past the index last seen: with Steps -2 from index 3 it waits for 2, then
    // for 1.
    const int Wanted = Now->Index + (Steps > 0 ? 1 : -1);
    Keys({ Steps > 0 ? "Down" : "Up" });
    if (!WaitFor(Shows([Wanted](const TComboChoice& C) { return C.Index == Wanted; }),
                 Name + " on item " + IntToStr(Wanted), Patience, At))
      return;
  }
}

void ConverterScreenTest::StepFormat(int Categories, int Formats, std::source_location At) {
  Click("skSkinButton24", At);
  // Nothing more is clicked when the dialog never shows; zero counts leave their combo untouched.
  if (!WaitShowing("Form7", At)) return;
  if (Categories) StepCombo("Form7.skSkinOfficeComboBox2", Categories, At);
  if (Formats) StepCombo("Form7.skSkinOfficeComboBox1", Formats, At);
  Click("Form7.skSkinButton2", At);
  WaitGone("Form7", At);
}

void ConverterScreenTest::Spawn(const std::vector<String>& Arguments) {
  std::vector<char*> Argv;
  for (const String& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  pid_t Pid = -1;
  int ExitStatus = -1;
  ASSERT_EQ(posix_spawnp(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ), 0) << Arguments[0];
  // Blocking here lets each xdotool action finish before the next step starts.
  waitpid(Pid, &ExitStatus, 0);
  EXPECT_TRUE(WIFEXITED(ExitStatus) && WEXITSTATUS(ExitStatus) == 0) << Arguments[0] << " " << Arguments[1] << " failed";
}

// ---- Waiting and looking ----

bool ConverterScreenTest::WaitFor(const std::function<bool()>& Done, const String& What, Milliseconds Limit,
                                  std::source_location At) {
  // After one state that never came, the run has failed: the states after it are looked at once, so that
  // the test ends (and removes its installation) well within the bound of its run.
  if (PollUntil(Done, FWaitedInVain ? 0ms : Limit, 20ms)) return true;
  // Makes every later WaitFor in this test poll with a zero limit.
  FWaitedInVain = true;
  ADD_FAILURE_AT(At.file_name(), int(At.line())) << "waited in vain for " << What;
  // The picture goes through FPictureShot, so FShot keeps the rectangle PixelsLike and PixelAt
  // read from.
  Picture("waited-in-vain");
  return false;
}

int ConverterScreenTest::PixelsLike(const TRect& R, TColor Colour) const {
  // Per channel: against black, (30, 10, 40) counts and (41, 0, 0) does not.
  const auto Near = [](int A, int B) { return std::abs(A - B) <= 40; };
  int Count = 0;
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X) {
      // Reads the capture last taken by Look or by WaitForMainWindow's paint check; R must lie
      // inside it.
      const TColor C = FShot.At(X, Y);
      Count += Near(GetRValue(C), GetRValue(Colour)) && Near(GetGValue(C), GetGValue(Colour)) &&
               Near(GetBValue(C), GetBValue(Colour));
    }
  return Count;
}

void ConverterScreenTest::Picture(const String& Label) {
  const TRect Whole = FScreen;
  XScreenshot& Screen = FPictureShot;
  if (!Screen.Take(Whole)) return;
  fs::create_directories(E2E_SCREENSHOTS);
  char Number[16];
  // Numbers count up through the whole test, padded to two digits: the third picture is "03".
  std::snprintf(Number, sizeof Number, "%02d", ++FPictures);
  SaveWindowPicture(Screen, Whole, String(E2E_SCREENSHOTS) + "/" + TestName() + "-" + Number + "-" + Label + ".png");
}
