// Adding one file, the per-file steps every add shares, and the open dialogs' filter.
#include "app/forms/TForm1.h"

#include <unistd.h>

#include <cerrno>

#include "app/catalogue/FormatCatalogue.h"
#include "app/catalogue/OutputNaming.h"
#include "app/catalogue/PresetCode.h"
#include "app/engine/IFFConverter.h"
#include "app/forms/TMainCatalogue.h"
#include "app/jobs/AddOutputOptions.h"
#include "app/jobs/JobTexts.h"
#include "app/jobs/FileListText.h"
#include "engine/libav/FFUtils.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "platform/ui/toolkit/TMemo.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinOpenDialog.h"

namespace {

/// What a new row shows of its file before the engine converts it.
struct TNewJob {
  Int64 Duration { -1 };  // microseconds, as the probe gives it
  Int64 FileSize { 0 };
  int TaskIndex { 0 };
  int FormatCode { 0 };
  String PresetCode;
};

/// The caption and the 24 cells of a new row, from the input and output records the engine completed.
void FillNewRow(TListItem& Row, const TNewJob& Job, const TInputOptions& Input, const TOutputOptions& Output,
                const TVideoParams& Params) {
  TStringList Cells;
  Cells.Add(Job.Duration > 0 ? SecToDate(int(Job.Duration / 1000000)) : "N/A");
  Cells.Add(SizeText(Job.FileSize));
  Cells.Add(ExtractFileName(Output.FileName));
  for (int Progress = 3; Progress <= 6; ++Progress) Cells.Add("");
  Cells.Add(IntToStr(Job.TaskIndex + 1));
  Cells.Add(IntToStr(Job.FormatCode));
  Cells.Add(Job.PresetCode);
  Cells.Add(Output.VideoCodec);
  Cells.Add(Output.AudioCodec);
  Cells.Add(IntToStr(Output.AudioChannels));
  Cells.Add(Output.VideoTag);
  Cells.Add(Output.FileExt);
  Cells.Add(Output.FrameSize);
  Cells.Add(IntToStr(Output.VideoBitrate));
  Cells.Add(Output.FrameRate);
  Cells.Add(IntToStr(Output.AudioBitrate));
  Cells.Add(IntToStr(Output.AudioSampleRate));
  Cells.Add(Output.FrameAspectRatio);
  Cells.Add(Params.Video_DisableVideo ? "True" : "False");
  Cells.Add(Params.Video_TargetType);
  Cells.Add(Params.Video_NormType);
  Row.SetCaption(Input.FileName);
  Row.SetSubItems(&Cells);
}

/// Whether the engine refused the output OutputFile, with Error, only because its folder takes no file at
/// all (a read-only card, a folder the user may not write): the engine checks that last, once the format
/// and the options were taken. Such a folder is told once, by 开始, naming it, not by each add; 开始 makes
/// the row's task anew.
bool RefusedForItsFolderOnly(const String& OutputFile, const String& Error) {
  const String Folder = ExtractFileDir(OutputFile);
  const int Refusal = FileCall(Folder, [&] { return access(Folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno; });
  return Refusal != 0 && Refusal != ENOENT && Error == ErrorText(OutputFile, AVERROR(Refusal));
}

}  // namespace

void TForm1::btnAddClick(TObject*) {
  Button6->Click();
  if (LongWorkRunning() || !LoadEngineLibraries() || !OpenDialog1->Execute()) return;
  FRefusedAdds.clear();
  AddFilesLastToFirst({ OpenDialog1->FileName() }, [this](bool AnyAdded, bool) {
    EndAdds(AnyAdded, true);
    ShowRefusedAdds(false);
    if (AnyAdded) SelectLastRow();
  });
}

void TForm1::EndAdds(bool AnyAdded, bool FocusList) {
  LockForAdd(false);
  if (!AnyAdded) return;
  if (FocusList) lvFiles->SetFocus();
  btnStart->SetFocus();
}

bool TForm1::LoadEngineLibraries() {
  if (FFConverter->AVLibLoaded() || FFConverter->LoadAVLib(ExePath() + "LibAV")) return true;
  mmoLog->Lines()->Add(FFConverter->LastErrMsg());
  return false;
}

/// One file of an add as the add's worker made it, for the window to show: the engine's task and output and
/// what the row shows of the file, or why the file was refused.
struct TForm1::TAddedFile {
  TAddOutcome Outcome { TAddOutcome::Added };
  /// A refusal's log line and reason.
  String Logged;
  String Reason;
  /// The engine's task; -1 while it made none.
  int TaskIndex { -1 };
  /// The probe's description of the file, logged once the engine made its task.
  String InfoText;
  Int64 Duration { -1 };
  Int64 FileSize { 0 };
  TInputOptions Input;
  TOutputOptions Output;
};

/// One file's add as its worker does it: what it is given, the engine among it, and what it made of the
/// file, for the window's part. It holds nothing of the window, which may be gone when the worker ends.
struct TForm1::TAddJob {
  IFFConverter& Engine;
  String FileName;
  TOutputNaming Naming;
  std::vector<String> RowNames;
  String Extension;
  TOutputOptions Output;
  /// The file was gone since it was chosen.
  bool Missing { false };
  TAddedFile Added;
};

TLongWork::TStep TForm1::PrepareAdd(const String& FileName, const std::shared_ptr<TAddRun>& Run) {
  // Every job keeps its options in a slot of its own until the list is cleared: with none left the file is
  // refused before anything is made for it.
  if (!JobSlots.HasFree()) {
    mmoLog->Lines()->Add(Format("***Job list full (%d files since it was last cleared), not added: %s",
                                JobSlotCount, FileName));
    FRefusedAdds.emplace_back(FileName, ListFullCause());
    return {};
  }
  // The file's parameters come from the window's choice and its output name from the rows' names; the
  // disks are looked at on the worker, since the file's or the output folder's may not answer.
  Video_AddFileName = FileName;
  TOutputOptions Output;
  InitOutputOptions(Output);
  Button5->Click();
  Button13->Click();
  CopyVideoParams(*this, Output);
  // Nobody else uses the probe or the engine's list meanwhile. A file gone since it was chosen ends the add.
  auto Job = std::make_shared<TAddJob>(TAddJob { .Engine = *FFConverter,
                                                 .FileName = FileName,
                                                 .Naming = MainOutputNaming(*this),
                                                 .RowNames = RowOutputNames(*lvFiles, nullptr),
                                                 .Extension = ExtractFileExt(Video_OutPutFileName),
                                                 .Output = Output });
  return {
    .Slow = [Job]() -> TLongWork::TFinish {
      Job->Missing = !FileExists(Job->FileName);
      if (!Job->Missing) Job->Added = AddOnWorker(*Job);
      return {};
    },
    .Then = [this, Job, Run] {
      if (!Job->Missing) return ShowAddedFile(Job->FileName, Job->Added, *Run);
      Run->EndedEarly = true;
      FLongWork->Cancel();
    },
  };
}

TForm1::TAddedFile TForm1::AddOnWorker(TAddJob& Job) {
  IFFConverter& Engine = Job.Engine;
  TAddedFile Added;
  const auto Refused = [&](TAddOutcome Outcome, const String& Logged, const String& Reason) {
    Added.Outcome = Outcome;
    Added.Logged = Logged;
    Added.Reason = Reason;
    return Added;
  };
  TAVProbe* Probe = Engine.AVProbe();
  String Error;
  try {
    if (!Probe->LoadFile(Job.FileName, "")) Error = Probe->LastErrMsg();
  } catch (const std::exception& E) {
    Error = E.what();
  }
  if (!Error.empty()) return Refused(TAddOutcome::Passed, "***File load error: ", Error);
  InitInputOptions(Added.Input);
  Added.TaskIndex = Engine.AddTask(Job.FileName, &Added.Input);
  if (Added.TaskIndex < 0) return Refused(TAddOutcome::Ended, "***File open error: ", Engine.LastErrMsg());
  Added.InfoText = Probe->FileInfoText();
  Added.Duration = Probe->FileStreamInfo().Duration;
  Added.FileSize = Probe->FileSize();
  // Taken are the names the rows show and, where the output folder answered the window's look, the files in
  // it; a folder that did not answer is not waited for: Start looks at the name again.
  TOutputNaming& Naming = Job.Naming;
  Naming.HeldByJob = [&](const String& Name) { return NameAmong(Job.RowNames, Name, Naming.Names); };
  const String OutputFile = AutoRenameOutputFile(OutputFileName(Naming.Folder, Job.FileName, Job.Extension), Naming);
  // Names the file system cannot take are refused now with their true cause, not when the batch starts. A
  // folder that is a file refuses every file alike and ends the command; a name too long is this file's.
  if (const String Why = Naming.FolderAnswers ? WhyOutputNameUnusable(OutputFile) : String(); !Why.empty()) {
    Engine.RemoveTask(Added.TaskIndex);
    const bool FolderIsAFile = FileExists(ExtractFileDir(OutputFile));
    return Refused(FolderIsAFile ? TAddOutcome::Ended : TAddOutcome::Passed, "***Cannot do convert, error: ", Why);
  }
  TOutputOptions Output = Job.Output;
  // The engine's attach looks at the output's folder, which would hold the add for as long as the folder
  // does not answer: the row takes the name the rows leave free, and Start attaches and checks its output.
  if (!Naming.FolderAnswers) {
    Output.FileName = OutputFile;
    Added.Output = Output;
    return Added;
  }
  if (!Engine.SetOutputFile(Added.TaskIndex, OutputFile, &Output) &&
      !RefusedForItsFolderOnly(OutputFile, Engine.LastErrMsg())) {
    Error = Engine.LastErrMsg();
    Engine.RemoveTask(Added.TaskIndex);
    return Refused(TAddOutcome::Ended, "***Cannot do convert, error: ", Error);
  }
  Added.Output = Output;
  return Added;
}

void TForm1::ShowAddedFile(const String& FileName, const TAddedFile& Added, TAddRun& Run) {
  if (Added.TaskIndex >= 0) {
    mmoLog->Lines()->Add("");
    mmoLog->Lines()->Add(Added.InfoText);
    T_Movie_PLayer_FileName = FileName;
  }
  if (Added.Outcome != TAddOutcome::Added) {
    RefuseAdd(FileName, Added.Logged, Added.Reason);
    if (Added.Outcome == TAddOutcome::Passed) return;
    Run.EndedEarly = true;
    FLongWork->Cancel();
    return;
  }
  Video_OutPutFileName = Added.Output.FileName;
  skSkinPanel5->Hide();
  const TNewJob Job {
    .Duration = Added.Duration,
    .FileSize = Added.FileSize,
    .TaskIndex = Added.TaskIndex,
    .FormatCode = RowFormatCode(skSkinOfficeComboBox2->ItemIndex(), skSkinOfficeComboBox1->ItemIndex()),
    .PresetCode = PresetCode({ skSkinComboBox1->ItemIndex(), skSkinComboBox2->ItemIndex(), skSkinComboBox3->ItemIndex(),
                               skSkinComboBox4->ItemIndex(), skSkinComboBox9->ItemIndex(),
                               skSkinComboBox10->ItemIndex() }),
  };
  TListItem* Row = lvFiles->Items()->Add();
  FillNewRow(*Row, Job, Added.Input, Added.Output, *this);
  JobSlots.Tie(Row, JobSlots.Take(Added.Input, Added.Output));
  LogBetweenEmptyLines("***Can do convert.");
  Run.AnyAdded = true;
}

void TForm1::SelectLastRow() {
  const int Count = lvFiles->Items()->Count();
  if (Count == 0) return;
  lvFiles->Items()->Item(Count - 1)->SetSelected(true);
  lvFiles->SetFocus();
}

void TForm1::RefuseAdd(const String& FileName, const String& Logged, const String& Reason) {
  LogBetweenEmptyLines(Logged + Reason);
  FRefusedAdds.emplace_back(FileName, Reason);
}

void TForm1::ShowRefusedAdds(bool NameFiles, const String& Conclusion) {
  if (FRefusedAdds.empty()) return;
  String Text = RefusedAddsText(FRefusedAdds, NameFiles);
  if (!Conclusion.empty()) Text += "\n" + Conclusion;
  FRefusedAdds.clear();
  skSkinMessage1->MessageDlg2(Text, "提示", mtWarning, { mbOK }, 0);
}

void TForm1::LogBetweenEmptyLines(const String& Line) {
  TStrings* Log = mmoLog->Lines();
  Log->Add("");
  Log->Add(Line);
  Log->Add("");
}

namespace {

/// The open dialogs' filter: 42 pairs of a description and its masks, in the order the dialogs list them.
constexpr const char* OpenDialogFilter[] = {
  "所有文件格式 (*.*)|*.*|",
  "支持的视频/音频文件格式|*.AVI;*.ASF;*.asx;*.WMV;*.AVS;*.FLV;*.MKV;*.MOV;*.3GP;*.MP4;*.MPG;*.MPEG;*.DAT;*.OGM;"
  "*.VOB;*.RM;*.RMVB;*.TS;*.TP;*.IFO;*.NSV;*.MP3;*.AAC;*.WAV;*.WMA;*.CDA;*.SWF;",
  "*.FLAC;*.M4A;*.MID;*.MKA;*.MP2;*.MPA;*.MPC;*.APE;*.OFR;*.OGG;*.RA;*.WV;*.TTA;*.AC3;*.DTS;*.DV;*.m4v;*.3g2;*.mkv;"
  "*.dv;*.yuv;*.h261;*.h264;*.mjpeg;*.dif;*.m4v;*.3gpp;*.3gp2;*.qt|",
  "支持的视频文件格式|*.AVI;*.ASF;*.asx;*.WMV;*.AVS;*.FLV;*.MKV;*.MOV;*.3GP;*.MP4;*.MPG;*.MPEG;*.DAT;*.OGM;*.VOB;*.RM;"
  "*.RMVB;*.TS;*.TP;*.IFO;*.NSV;*.SWF;*.WV;*.TTA;*.AC3;*.DTS;*.DV;*.m4v;*.3g2;*.mkv;*.dv;*.yuv;*.h261;*.h264;*.mjpeg;"
  "*.dif;*.m4v;*.3gpp;*.3gp2;*.qt|",
  "支持的音频文件格式|*.MP3;*.AAC;*.WAV;*.WMA;*.CDA;*.FLAC;*.M4A;*.MID;*.MKA;*.MP2;*.MPA;*.MPC;*.APE;*.OFR;*.OGG;*.RA;"
  "*.WV;*.TTA;*.AC3|",
  "AVI文件 (*.avi)|*.avi|",
  "Real视频文件格式 (*.rm;*.rmvb)|*.rm;*.rmvb|",
  "MP4视频格式 (*.mp4;*.m4v)|*.mp4;*.m4v|",
  "MPEG视频格式 (*.mpg;*.mpeg)|*.mpg;*.mpeg|",
  "DVD视频格式 (*.vob)|*.vob|",
  "VCD/SVCD视频格式 (*.dat;*.mpg)|*.dat;*.mpg|",
  "ASF微软视频格式 (*.asf)|*.asf|",
  "WMV微软视频格式 (*.wmv)|*.wmv|",
  "手机3GPP文件格式 (*.3gp;*.3gpp)|*.3gp;*.3gpp|",
  "手机3GPP2文件格式 (*.3g2;*.3gp2)|*.3g2;*.3gp2|",
  "Flash动画格式 (*.swf)|*.swf|",
  "Flash视频格式 (*.flv)|*.flv|",
  "MKV视频媒体格式 (*.mkv)|*.mkv|",
  "Quick Time视频文件格式 (*.mov;*.qt)|*.mov;*.qt|",
  "DV数字视频文件格式 (*.dv;*.dif)|*.dv;*.dif|",
  "Raw h261类型文件 (*.h261)|*.h261|",
  "Raw h264类型文件 (*.h264)|*.h264|",
  "YUV类型文件 (*.yuv)|*.yuv|",
  "GIF图片动画格式 (*.gif)|*.gif|",
  "MJPEG视频格式(*.mjpg;*.mjpeg)|*.mjpg;*.mjpeg|",
  "TS视频格式 (*.ts)|*.ts|",
  "WMV高清HD视频格式 (*.xwmv)|*.xwmv|",
  "微软数字视频格式( *.dvr-ms)|*.dvr-ms|",
  "iTunes视频格式 (*.m4v)|*.m4v|",
  "MP3音频格式 (*.mp3)|*.mp3|",
  "CD音频格式 (*.cda)|*.cda|",
  "WMA微软音频格式 (*.wma)|*.wma|",
  "WAVE音频格式 (*.wav)|*.wav|",
  "REAL音频格式 (*.ra;*.ram)|*.ra;*.ram|",
  "MP4音频格式 (*.m4a;*.mp4)|*.m4a;*.mp4|",
  "AAC高级音频格式 (*.aac)|*.aac|",
  "AC3音频格式 (*.ac3)|*.ac3|",
  "Monkey音频格式 (*.ape;*.cue)|*.ape;*.cue|",
  "Flac无损压缩音频格式\u3000(*.flac)|*.flac|",
  "MPEG音频编码格式(*.mpa)|*.mpa|",
  "MPEG 2音频编码格式(*.mp2)|*.mp2|",
  "OGG音频编码格式(*.ogg)|*.ogg|",
  "AIFF音频编码格式(*.aif; *.aiff)|*.aif; *.aiff|",
};

}  // namespace

void TForm1::Button21Click(TObject*) {
  String Filter;
  for (const char* Piece : OpenDialogFilter) Filter += Piece;
  OpenDialog1->SetFilter(Filter);
  OpenDialog2->SetFilter(Filter);
}
