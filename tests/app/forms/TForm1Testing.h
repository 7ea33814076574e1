#pragma once
// The main window on the headless presenter, installed in a folder of its own and run by a user whose
// home is another, with an engine that records what the window asks of it.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/forms/TForm5.h"
#include "app/forms/TForm7.h"
#include "platform/base/FileUtils.h"
#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/ModalResponders.h"
#include "tests/Patience.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/ui/AppFixture.h"

/// An engine that runs nothing and records the calls the window makes.
class TRecordingConverter : public IFFConverter {
public:
  bool AVLibLoaded() const override { return false; }
  bool LoadAVLib(const String&) override { return Record("LoadAVLib"), false; }
  String LastErrMsg() const override { return {}; }
  TAVProbe* AVProbe() override { return nullptr; }
  int AddTask(const String&, TInputOptions*) override { return Record("AddTask"), -1; }
  bool SetOutputFile(int, const String&, TOutputOptions*) override { return Record("SetOutputFile"), false; }
  TPreparedTask PrepareTask(const String&, TInputOptions*, const String&, TOutputOptions*) override {
    Record("PrepareTask");
    TPreparedTask Refused;
    Refused.InputError = "nothing is opened";
    return Refused;
  }
  int InsertTask(TPreparedTask&&) override { return Record("InsertTask"), -1; }
  void OweTask() override { Record("OweTask"); }
  int JoinRun(TPreparedTask&&) override { return Record("JoinRun"), -1; }
  void ForgoTask() override { Record("ForgoTask"); }
  void RemoveTask(int) override { Record("RemoveTask"); }
  void ClearTasks() override { Record("ClearTasks"); }
  void ClearTasksKeepingInputs() override { Record("ClearTasksKeepingInputs"); }
  int TasksCount() const override { return 0; }
  TThreadPriority ThreadPriority() const override { return tpNormal; }
  void SetThreadPriority(TThreadPriority) override { Record("SetThreadPriority"); }
  bool Preview() const override { return FPreview; }
  void SetPreview(bool Value) override { FPreview = Value; }
  void Start(int) override { Record("Start"); }
  void Stop() override { Record("Stop"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }

  std::vector<String> Calls;

private:
  void Record(const String& Call) { Calls.push_back(Call); }
  bool FPreview { false };
};

/// A temporary install folder (ExePath) and home for each test, the application on the headless
/// presenter, and the main window built by Start.
class TForm1Test : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    Root = Scratch.Path();
    Home = Root + "/home";
    Install = Root + "/install";
    std::filesystem::create_directories(Home);
    std::filesystem::create_directories(Install);
    SavedHome = GetEnvironmentVariable("HOME");
    setenv("HOME", Home.c_str(), 1);
    OverrideExePath(Install);
    Services.Converter = &Converter;
  }

  void TearDown() override {
    ClearModalResponders();
    AppTest::TearDown();
    Form1 = nullptr;
    Form2 = nullptr;
    Form5 = nullptr;
    Form7 = nullptr;
    OverrideExePath("");
    setenv("HOME", SavedHome.c_str(), 1);
  }

  /// Builds the main window as the program does; F may be a test's subclass of TForm1.
  template <class F = TForm1> F* Start() {
    F* Form = nullptr;
    App->CreateForm(Form, Services);
    Form1 = Form;
    return Form;
  }

  /// Runs the loop, hand-overs of other threads included, until ADone holds, for at most PatienceMs;
  /// answers whether it held.
  bool PumpUntil(const std::function<bool()>& ADone) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    for (Display->PumpUntilIdle(); !ADone(); Display->PumpUntilIdle()) {
      if (std::chrono::steady_clock::now() >= Deadline) return false;
      WaitServing(ADone, 10);
    }
    return true;
  }

  String Ini() const { return Install + "/option.ini"; }
  void PutIni(const String& Text) const { std::ofstream(Ini(), std::ios::binary) << Text; }
  String GetIni() const {
    std::ostringstream Text;
    Text << std::ifstream(Ini(), std::ios::binary).rdbuf();
    return Text.str();
  }
  String OutputFolder() const { return Home + "/Zorvik视频软件/输出"; }

  TScratchFolder Scratch;
  String Root, Home, Install, SavedHome;
  TRecordingConverter Converter;
  TConverterServices Services;
};
