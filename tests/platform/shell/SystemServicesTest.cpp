/*
 * Tests the process-level services: the xdg-open launcher, detached spawning, the power-off
 * guards, the swappable service singletons and the SDL sound service. Real programs are replaced
 * by shell scripts written into a scratch folder that TEnvironmentOverride puts first or alone on
 * PATH, and each fake leaves a file whose presence proves it ran. Waits poll with WaitUntil up to
 * the test's patience; the stalled-share test also measures how long the calling thread slept.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/shell/Processes.h"
#include "tests/platform/shell/TRecordingPowerService.h"
#include "tests/platform/shell/TRecordingShellOpenService.h"
#include "tests/platform/shell/TRecordingSoundService.h"
#include "platform/shell/TSdlSoundService.h"
#include "platform/shell/TSystemPowerService.h"
#include "platform/shell/TXdgOpenService.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

// The script gets execute bits so a PATH lookup can run it in place of the real program.
void WriteScript(const String& Path, const String& Body) {
  WriteFile(Path, "#!/bin/sh\n" + Body);
  chmod(Path.c_str(), 0755);
}

// Keeps the pieces each ended by NUL and drops any text after the last one: "a\0b\0" gives {"a",
// "b"}, an empty string gives nothing.
std::vector<String> SplitAtNul(const String& Text) {
  std::vector<String> parts;
  size_t start = 0;
  for (size_t end; (end = Text.find('\0', start)) != String::npos; start = end + 1)
    parts.push_back(Text.substr(start, end - start));
  return parts;
}

// A fake xdg-open first on PATH that writes its working folder and its arguments (each ended by NUL)
// into a file, which appears whole once the fake has run.
class ShellOpenTest : public ::testing::Test {
protected:
  // The fake prints its working folder and then each argument, NUL after each, into Record.part,
  // and only then renames it to Record, so NextRun never reads a half-written record.
  void SetUp() override {
    WriteScript(Bin / "xdg-open", "{ printf '%s\\0' \"$(pwd)\" \"$@\"; } > '" + Record + ".part' && mv '" + Record +
                                      ".part' '" + Record + "'\n");
  }

  /// The working folder and the arguments of the fake's next run.
  std::vector<String> NextRun() {
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(Record); })) << "the opener did not run";
    std::vector<String> run = SplitAtNul(ReadFile(Record));
    // Removing the record makes the next call wait for a fresh run instead of reading this one
    // again.
    std::filesystem::remove(Record);
    return run;
  }

  // Work is both the opener's working folder and the place of its record.
  TScratchFolder Bin, Work;
  String Record = Work / "run";
  // Declared after Bin, so Bin's path exists; Bin comes first on PATH so the fake is found before
  // any installed xdg-open.
  TEnvironmentOverride Path { "PATH", Bin.Path() + ":/usr/bin:/bin" };
};

// Each target holds quoting and command substitutions that would create marker if any shell
// evaluated them; the fake must receive it as exactly one unchanged argument. A target starting
// with "-" must arrive as "./-n" so it cannot be read as an option.
TEST_F(ShellOpenTest, TargetIsPassedAsOneArgumentAndNothingIsRun) {
  const String marker = Work / "ran";
  struct TCase {
    String Target, Argument;
  };
  for (const TCase& c : std::vector<TCase> {
           { "/home/u/my clip \"final\" 'cut' $(touch " + marker + ") ; touch " + marker + ".avi",
             "/home/u/my clip \"final\" 'cut' $(touch " + marker + ") ; touch " + marker + ".avi" },
           { "https://example.org/?q=a b&c=`touch " + marker + "`; touch " + marker,
             "https://example.org/?q=a b&c=`touch " + marker + "`; touch " + marker },
           { "mailto:support@example.org?subject=视频 help", "mailto:support@example.org?subject=视频 help" },
           { "-n", "./-n" },
       }) {
    ASSERT_TRUE(TXdgOpenService().Open(c.Target, Work.Path())) << c.Target;
    EXPECT_EQ(NextRun(), (std::vector<String> { Work.Path(), c.Argument }));
  }
  EXPECT_FALSE(std::filesystem::exists(marker)) << "text of the target was run as a command";
}

TEST_F(ShellOpenTest, MissingOpenerOrFolderIsSilent) {
  {
    // PATH holds only Work, where no xdg-open exists, so the open fails without running anything.
    TEnvironmentOverride empty("PATH", Work.Path());
    EXPECT_FALSE(TXdgOpenService().Open("/tmp", ""));
  }
  // A working folder that does not exist and an empty target are refused too; no record shows the
  // fake never ran.
  EXPECT_FALSE(TXdgOpenService().Open("/tmp", Work / "missing"));
  EXPECT_FALSE(TXdgOpenService().Open("", ""));
  EXPECT_FALSE(std::filesystem::exists(Record));
}

// The opener starts in its working folder, and its start holds the caller until it is there: a folder on
// a share that does not answer is refused at once, and opens again once the share answers. (Should the
// caller wait for the share, the share goes on after a while so that the test ends and fails.)
TEST_F(ShellOpenTest, AWorkingFolderOnAShareThatDoesNotAnswerIsRefusedAtOnce) {
  TStalledShare Share(Work / "source", Work / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  // Waits until cached attributes of the folder are gone, so the open's look at the folder really
  // meets the stalled share.
  Share.WaitUntilForgotten();
  const TThreadStretch Opening;
  EXPECT_FALSE(TXdgOpenService().Open("/tmp", Share.Folder()));
  // A path below the stalled mount is refused in the same way.
  EXPECT_FALSE(TXdgOpenService().Open("/tmp", Share.Folder() + "/below"));
  // Under the sanitizer a probe's thread is slower to start, and the caller waits for that too.
  EXPECT_LT(Opening.Slept(), ProcessorBoundSeconds(0.1)) << "the start waited";
  // Rescued is set only if the share stayed stalled for RescueSeconds without End, that is, if an
  // open waited on it.
  EXPECT_FALSE(Share.Rescued()) << "the start waited for the share";

  // After End the share answers, but the opener may still refuse it for a while, hence the polling
  // open.
  Share.End();
  EXPECT_TRUE(WaitUntil([&] { return TXdgOpenService().Open("/tmp", Share.Folder()); }));
  // The fake ran in the share's folder with the target as its only argument.
  EXPECT_EQ(NextRun(), (std::vector<String> { Share.Folder(), "/tmp" }));
}

// kill with signal 0 failing with ESRCH shows no zombie was left, so SpawnDetached reaped the
// child; an empty argument list returns -1.
TEST(ProcessesTest, ChildrenAreReaped) {
  const int child = SpawnDetached({ "true" });
  ASSERT_GT(child, 0);
  // A zombie still answers signal 0; a reaped child is gone.
  EXPECT_TRUE(WaitUntil([&] { return kill(child, 0) != 0 && errno == ESRCH; }));
  EXPECT_EQ(SpawnDetached({}), -1);
  EXPECT_EQ(GetCurrentProcessId(), Cardinal(getpid()));
}

// Each case sets one guard: CI to any value, even empty, or the no-poweroff variable; PowerOff
// must refuse and name that variable. The fake systemctl, alone on PATH, would leave "ran" if
// anything called it.
TEST(PowerServiceTest, RealServiceRefusesWhileAGuardIsSet) {
  // Should the guard ever fail, this systemctl runs instead of the real one.
  TScratchFolder bin;
  WriteScript(bin / "systemctl", "touch '" + bin / "ran" + "'\n");
  TEnvironmentOverride path("PATH", bin.Path());
  struct TCase {
    std::optional<String> CI, NoPowerOff;
    const char* Named;
  };
  for (const TCase& c : std::vector<TCase> {
           { "true", std::nullopt, "CI" },
           { "", std::nullopt, "CI" },
           { std::nullopt, "1", "ZORVIK_NO_POWEROFF" },
       }) {
    // Both overrides restore their earlier values at the end of each pass, so no case leaks into
    // the next; nullopt unsets the variable.
    TEnvironmentOverride ci("CI", c.CI), guard("ZORVIK_NO_POWEROFF", c.NoPowerOff);
    const TPowerOffResult result = TSystemPowerService().PowerOff();
    EXPECT_FALSE(result.Started);
    EXPECT_NE(result.Message.find(c.Named), String::npos) << result.Message;
  }
  EXPECT_FALSE(std::filesystem::exists(bin / "ran"));
}

// Each Current returns the object given to SetCurrent; after SetCurrent(nullptr) it returns the
// real service again, as the dynamic casts check.
TEST(SystemServicesTest, FakesStandInForTheRealServices) {
  TRecordingPowerService power;
  TRecordingSoundService sound;
  TRecordingShellOpenService opener;
  IPowerService::SetCurrent(&power);
  ISoundService::SetCurrent(&sound);
  IShellOpenService::SetCurrent(&opener);
  EXPECT_TRUE(IPowerService::Current().PowerOff().Started);
  ISoundService::Current().PlaySound("/opt/zorvik/sounds/ring001.wav");
  IShellOpenService::Current().Open("/home/u/out", "/home/u");
  IPowerService::SetCurrent(nullptr);
  ISoundService::SetCurrent(nullptr);
  IShellOpenService::SetCurrent(nullptr);

  EXPECT_EQ(power.Calls, 1);
  EXPECT_EQ(sound.Played, (std::vector<String> { "/opt/zorvik/sounds/ring001.wav" }));
  EXPECT_EQ(opener.Requests, (std::vector<TRecordingShellOpenService::TRequest> { { "/home/u/out", "/home/u" } }));
  EXPECT_TRUE(dynamic_cast<TSystemPowerService*>(&IPowerService::Current()));
  EXPECT_TRUE(dynamic_cast<TSdlSoundService*>(&ISoundService::Current()));
  EXPECT_TRUE(dynamic_cast<TXdgOpenService*>(&IShellOpenService::Current()));
}

// A mono 16-bit WAV of a 440 Hz tone.
void WriteWav(const String& Path, double Seconds) {
  // Builds the 44-byte RIFF header by hand: 36 plus the data size, a 16-byte PCM format chunk,
  // then the samples. One second gives 22050 samples, 44100 data bytes and a RIFF size of 44136.
  // add16 and add32 copy values as they lie in memory, which is little-endian only on such a host.
  const uint32_t rate = 22050, samples = uint32_t(rate * Seconds), dataBytes = samples * 2;
  String wav;
  auto add = [&](const void* P, size_t N) { wav.append(static_cast<const char*>(P), N); };
  auto add32 = [&](uint32_t V) { add(&V, 4); };
  auto add16 = [&](uint16_t V) { add(&V, 2); };
  wav += "RIFF";
  add32(36 + dataBytes);
  wav += "WAVEfmt ";
  add32(16);
  // Format 1 (PCM), one channel, the rate, byte rate rate times 2, block align 2, 16 bits per
  // sample.
  add16(1);
  add16(1);
  add32(rate);
  add32(rate * 2);
  add16(2);
  add16(16);
  wav += "data";
  add32(dataBytes);
  // Amplitude 12000 of a possible 32767; negative samples become their two's complement pattern
  // through int16_t.
  for (uint32_t i = 0; i < samples; ++i) add16(uint16_t(int16_t(12000 * std::sin(2 * M_PI * 440 * i / rate))));
  WriteFile(Path, wav);
}

// SDL's disk driver writes its mixed output to SDL_DISKAUDIOFILE; both are set before the service
// is made, and the test waits for any nonzero byte in that file.
TEST(SoundServiceTest, PlayingAWavWritesSoundThroughTheDiskDriver) {
  TScratchFolder folder;
  WriteWav(folder / "ring.wav", 0.3);
  const String output = folder / "out.raw";
  TEnvironmentOverride driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", output);
  TSdlSoundService sound;
  ASSERT_TRUE(sound.PlaySound(folder / "ring.wav"));
  EXPECT_TRUE(WaitUntil([&] {
    const String bytes = ReadFile(output);
    return std::any_of(bytes.begin(), bytes.end(), [](char B) { return B != 0; });
  })) << "the output stayed silent";
}

// A missing file, a folder, text named .wav and a FIFO must each make PlaySound return false; the
// dummy driver keeps real output out of it.
TEST(SoundServiceTest, WhatIsNoWavFilePlaysNothingAndRaisesNothing) {
  TScratchFolder folder;
  WriteFile(folder / "text.wav", "not a sound");
  ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0644), 0);
  TPipeGuard guard(folder / "pipe.wav");
  TEnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
  TSdlSoundService sound;
  for (const String& name : { folder / "missing.wav", folder.Path(), folder / "text.wav", folder / "pipe.wav" })
    EXPECT_FALSE(sound.PlaySound(name)) << name;
  // The guard fires once PatienceMs have passed since it was made, its own open then freeing any
  // caller blocked opening the FIFO; so all four calls must finish within that time.
  EXPECT_FALSE(guard.Fired()) << "the named pipe was opened";
}

}  // namespace
