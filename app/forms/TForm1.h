#pragma once
// The converter's main window: the job list with its job slots and current parameters, the format and
// preset choice, the batch commands, the output folder, the preview player with its snapshots, the menus
// and the log.
//
// The window is built in code as its stored description would load (TCustomForm::Build): every component
// below is made, its stored properties are set in stored order while the window is loading (no handler
// runs then), references between components are resolved, Loaded runs, then FormCreate. The plain panels
// Panel1, Panel3, Panel4, Panel5 and the preset panel skSkinPanel4 lie beyond the 830-pixel client width:
// the user never sees them. The hidden buttons on Panel1 carry the window's internal steps; a step runs by
// calling its button's Click, which runs the handler whatever the button's Enabled says.
//
// The handlers live in one source file per concern (TForm1Startup.cpp, TForm1Jobs.cpp, ...).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/catalogue/OutputNaming.h"
#include "app/catalogue/TVideoParams.h"
#include "app/forms/TConverterServices.h"
#include "app/forms/TAsideWork.h"
#include "app/forms/TFileWaitWatch.h"
#include "app/forms/TFolderFacts.h"
#include "app/forms/TLongWork.h"
#include "app/jobs/JobSlots.h"
#include "app/jobs/JobTexts.h"
#include "app/jobs/TBatch.h"
#include "app/jobs/WrittenOutputs.h"
#include "app/settings/OptionFile.h"
#include "engine/libav/FFmpegLogger.h"
#include "engine/player/PlayerTypes.h"
#include "engine/tasklist/ConverterTypes.h"
#include "platform/base/TStringList.h"
#include "platform/ui/toolkit/ControlTypes.h"
#include "platform/ui/toolkit/TForm.h"

class IFFConverter;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFFLogger;
class TAwaitedFolder;
class TFFPlayer;
class TGroupBox;
class TImage;
class TLabel;
class TListBox;
class TListItem;
class TMemo;
class TMenuItem;
class TPanel;
class TTrackBar;
class TWinControl;
class TskCompressedSkinList;
class TskPngImageList;
class TskResourceStrData;
class TskSkinButton;
class TskSkinComboBox;
class TskSkinData;
class TskSkinEdit;
class TskSkinForm;
class TskSkinHint;
class TskSkinListView;
class TskSkinMainMenu;
class TskSkinMainMenuBar;
class TskSkinMenuSpeedButton;
class TskSkinMessage;
class TskSkinOfficeComboBox;
class TskSkinOpenDialog;
class TskSkinPanel;
class TskSkinPopupMenu;
class TskSkinSavePictureDialog;
class TskSelectSkinDialog;
class TskSkinSelectDirectoryDialog;
class TskSkinSlider;
class TskSkinStdLabel;
class TskSkinTextLabel;

/// The main window; see the file comment. Services are the caller's and must outlive the window.
class TForm1 : public TForm, public TVideoParams {
public:
  TForm1(TComponent* AOwner, const TConverterServices& Services);
  ~TForm1() override;

  // ---- Engine and system services (not owned) ----
  IFFConverter* FFConverter { nullptr };
  TConverterServices Services;

  // ---- Public fields used across the window's concerns ----
  /// The output folder a batch writes into; set with Video_OutPut_Folder_Edit's text.
  String FileOutPutPath;
  /// The file the preview opens.
  String T_Movie_PLayer_FileName;
  /// The preset dialog's record of its latest format key (FormatKey + 100); nothing reads it.
  int All_Trant_Number { 0 };
  /// "UP" while the preview slider is not pressed, "Down" from a press until its release.
  String skSkinSlider1_down_UP;
  /// The 501 job slots (IO1, OO1 and their states) and each row's tie to its slot.
  TJobSlots JobSlots;
  /// The batch of the job list: the window shows its state and forwards the batch commands to it.
  TBatch Batch;
  /// Whether Row keeps its format and presets: the rows of a batch under way, and a row converted since the
  /// list was last cleared, describe the files their tasks write; a choice in the combos or the preset dialog
  /// writes only the other rows.
  bool HoldsChoice(const TListItem* Row) const;
  /// An add command's files or a batch's tasks are being made on a worker, or the output folder is being
  /// looked at for a batch, or a folder listed for an add.
  bool LongWorkRunning() const { return FLongWork != nullptr || FFolderStep != nullptr || FFolderListing != nullptr; }
  /// The folder a batch's folder step or a row's task has waited on in one call to the file system for
  /// longer than the output folder's brief wait (BriefWaitBound): the output folder, or the folder of an
  /// input; "" when none.
  String UnansweringFolder() const;
  /// How long a row whose task waits alone on a folder may wait before it fails, once its make is held in
  /// the file system (StuckFileCallBound) then.
  static constexpr std::chrono::seconds SilentRowBound { 30 };
  /// A snapshot or a capture is being written, and the window has not heard its end yet.
  bool SnapshotRunning() const;

  // ---- Skin models, stored skins, string table, frame ----
  TskSkinData* skSkinData1 { nullptr };
  TskSkinData* skSkinData2 { nullptr };
  TskCompressedSkinList* skCompressedSkinList1 { nullptr };
  TskCompressedSkinList* skCompressedSkinList2 { nullptr };
  TskResourceStrData* skResourceStrData1 { nullptr };
  TskSkinForm* skSkinForm1 { nullptr };
  TskSkinHint* skSkinHint1 { nullptr };  // every hint of the program, drawn from the first model
  TskSkinMessage* skSkinMessage1 { nullptr };
  TskSelectSkinDialog* skSelectSkinDialog1 { nullptr };  // offers the stored skins of the first model

  // ---- Picture lists ----
  TskPngImageList* skPngImageList1 { nullptr };  // tool bar
  TskPngImageList* skPngImageList2 { nullptr };  // preview buttons
  TskPngImageList* skPngImageList3 { nullptr };  // format items
  TskPngImageList* skPngImageList4 { nullptr };  // rename
  TskPngImageList* skPngImageList5 { nullptr };  // categories
  TskPngImageList* skPngImageList7 { nullptr };  // Start
  TskPngImageList* skPngImageList8 { nullptr };  // Stop, Pause, Resume

  // ---- Main menu ----
  TskSkinMainMenuBar* skSkinMainMenuBar1 { nullptr };
  TskSkinMainMenu* skSkinMainMenu1 { nullptr };
  TMenuItem* Item11 { nullptr };   // 文件
  TMenuItem* Item111 { nullptr };
  TMenuItem* Item121 { nullptr };
  TMenuItem* N21 { nullptr };
  TMenuItem* N3 { nullptr };
  TMenuItem* N4 { nullptr };
  TMenuItem* N6 { nullptr };       // 编辑
  TMenuItem* N111 { nullptr };
  TMenuItem* N2221 { nullptr };
  TMenuItem* N12 { nullptr };
  TMenuItem* N13 { nullptr };
  TMenuItem* N14 { nullptr };
  TMenuItem* N25 { nullptr };
  TMenuItem* N26 { nullptr };
  TMenuItem* N1 { nullptr };       // 动作
  TMenuItem* N7 { nullptr };
  TMenuItem* N8 { nullptr };
  TMenuItem* N9 { nullptr };
  TMenuItem* N10 { nullptr };
  TMenuItem* N11 { nullptr };
  TMenuItem* N23 { nullptr };
  TMenuItem* N24 { nullptr };
  TMenuItem* N2 { nullptr };       // 帮助
  TMenuItem* N15 { nullptr };
  TMenuItem* N16 { nullptr };
  TMenuItem* N19 { nullptr };
  TMenuItem* EMAIL1 { nullptr };
  TMenuItem* N5 { nullptr };

  // ---- Popup menus: the add button's and the snapshot settings' ----
  TskSkinPopupMenu* skSkinPopupMenu1 { nullptr };
  TMenuItem* N11111 { nullptr };
  TMenuItem* N2222 { nullptr };
  TMenuItem* N3331 { nullptr };
  TskSkinPopupMenu* skSkinPopupMenu2 { nullptr };
  TMenuItem* MenuItem1 { nullptr };
  TMenuItem* MenuItem2 { nullptr };
  TMenuItem* MenuItem3 { nullptr };
  TMenuItem* N27 { nullptr };
  TMenuItem* BMP1 { nullptr };
  TMenuItem* JPG1 { nullptr };
  TMenuItem* GIF1 { nullptr };
  TMenuItem* PNG1 { nullptr };

  // ---- Dialogs ----
  TskSkinOpenDialog* OpenDialog1 { nullptr };
  TskSkinOpenDialog* OpenDialog2 { nullptr };
  TskSkinSelectDirectoryDialog* skSkinSelectDirectoryDialog1 { nullptr };
  TskSkinSelectDirectoryDialog* skSkinSelectDirectoryDialog2 { nullptr };
  /// The capture button's save dialog.
  TskSkinSavePictureDialog* SavePictureDialog1 { nullptr };

  // ---- Engine components ----
  TFFPlayer* FFPlayer { nullptr };
  TFFLogger* FFLogger { nullptr };

  // ---- Tool bar ----
  TskSkinPanel* ToolBarPanel { nullptr };
  TskSkinMenuSpeedButton* skSkinMenuSpeedButton1 { nullptr };  // 添加
  TskSkinButton* skSkinButton7 { nullptr };                    // 删除
  TskSkinButton* skSkinButton8 { nullptr };                    // 清空
  TskSkinButton* skSkinButton19 { nullptr };                   // 选项
  TskSkinButton* skSkinButton2 { nullptr };                    // 开始
  TskSkinButton* skSkinButton10 { nullptr };                   // 停止
  TskSkinButton* skSkinButton11 { nullptr };                   // 暂停
  TskSkinButton* skSkinButton12 { nullptr };                   // 继续

  // ---- Job list ----
  TskSkinPanel* skSkinPanel1 { nullptr };
  TskSkinListView* lvFiles { nullptr };
  /// The cover picture lying over the list while it is empty.
  TskSkinPanel* skSkinPanel5 { nullptr };
  TImage* CoverImage { nullptr };
  TskSkinButton* skSkinButton21 { nullptr };  // rename
  TskSkinButton* skSkinButton3 { nullptr };   // up
  TskSkinButton* skSkinButton4 { nullptr };   // down
  /// The rename editor, made a child of lvFiles while renaming.
  TEdit* edt { nullptr };

  // ---- Preview ----
  TskSkinPanel* skSkinPanel3 { nullptr };
  TPanel* Panel6 { nullptr };
  TImage* Image18 { nullptr };
  TskSkinSlider* skSkinSlider1 { nullptr };
  TskSkinButton* skSkinButton13 { nullptr };  // play
  TskSkinButton* skSkinButton14 { nullptr };  // pause
  TskSkinButton* skSkinButton15 { nullptr };  // stop
  TskSkinButton* skSkinButton16 { nullptr };  // mute
  TskSkinButton* skSkinButton20 { nullptr };  // unmute
  TskSkinButton* skSkinButton22 { nullptr };  // snapshot
  TskSkinButton* skSkinButton23 { nullptr };  // snapshot settings

  // ---- Lower panel: format choice and output folder ----
  TskSkinPanel* skSkinPanel2 { nullptr };
  TskSkinOfficeComboBox* skSkinOfficeComboBox2 { nullptr };  // category
  TskSkinOfficeComboBox* skSkinOfficeComboBox1 { nullptr };  // format
  TskSkinButton* skSkinButton24 { nullptr };                 // 设置...
  TskSkinTextLabel* skSkinTextLabel1 { nullptr };
  TskSkinEdit* Video_OutPut_Folder_Edit { nullptr };
  TskSkinButton* skSkinButton5 { nullptr };                  // 浏览...
  TskSkinButton* skSkinButton6 { nullptr };                  // 打开

  // ---- Preset panel (off screen) ----
  TskSkinPanel* skSkinPanel4 { nullptr };
  TskSkinComboBox* skSkinComboBox1 { nullptr };   // resolution
  TskSkinComboBox* skSkinComboBox2 { nullptr };   // video bit rate
  TskSkinComboBox* skSkinComboBox3 { nullptr };   // audio bit rate
  TskSkinComboBox* skSkinComboBox4 { nullptr };   // aspect mode
  TskSkinComboBox* skSkinComboBox9 { nullptr };   // frame rate
  TskSkinComboBox* skSkinComboBox10 { nullptr };  // sample rate
  TskSkinStdLabel* ResolutionLabel { nullptr };
  TskSkinStdLabel* VideoBitrateLabel { nullptr };
  TskSkinStdLabel* AudioBitrateLabel { nullptr };
  TskSkinStdLabel* AspectModeLabel { nullptr };
  TskSkinStdLabel* FrameRateLabel { nullptr };
  TskSkinStdLabel* SampleRateLabel { nullptr };

  // ---- Panel1 (off screen): the hidden step buttons ----
  TPanel* Panel1 { nullptr };
  TButton* btnAdd { nullptr };
  TButton* btnRemove { nullptr };
  TButton* btnClear { nullptr };
  TButton* btnStart { nullptr };
  TButton* btnStop { nullptr };
  TButton* btnPause { nullptr };
  TButton* btnResume { nullptr };
  TButton* button28 { nullptr };
  TButton* Button2 { nullptr };
  TButton* Button3 { nullptr };
  TButton* Button5 { nullptr };
  TButton* Button6 { nullptr };
  TButton* Button8 { nullptr };
  TButton* Button11 { nullptr };
  TButton* Button12 { nullptr };
  TButton* Button13 { nullptr };
  TButton* Button15 { nullptr };
  TButton* Button16 { nullptr };
  TButton* Button17 { nullptr };
  TButton* Button18 { nullptr };
  TButton* Button19 { nullptr };
  TButton* Button20 { nullptr };
  TButton* Button21 { nullptr };
  TButton* Button22 { nullptr };
  TButton* Button23 { nullptr };
  TButton* Button24 { nullptr };
  TButton* Button25 { nullptr };
  TButton* Button29 { nullptr };
  TButton* Button31 { nullptr };
  TGroupBox* grpOption { nullptr };
  TCheckBox* chkPreview { nullptr };
  /// The folder add's working list.
  TListBox* ListBox1 { nullptr };

  // ---- Panel3, Panel4 (off screen, empty) ----
  TPanel* Panel3 { nullptr };
  TPanel* Panel4 { nullptr };

  // ---- Panel5 (off screen): the log and the preview player's fixed settings ----
  TPanel* Panel5 { nullptr };
  TMemo* mmoLog { nullptr };
  /// The most lines the log holds: past it the oldest go, down to LogLinesKept.
  static constexpr int LogLineBound = 4000;
  static constexpr int LogLinesKept = 3000;
  TComboBox* cboScreens { nullptr };
  TComboBox* cboVideoDriver { nullptr };
  TComboBox* cboAudioDriver { nullptr };
  TCheckBox* chkOpenPaused { nullptr };
  TCheckBox* chkStayOnTop { nullptr };
  TTrackBar* TrackBar1 { nullptr };
  TTrackBar* TrackBar2 { nullptr };
  TLabel* Label2 { nullptr };
  TLabel* Label3 { nullptr };
  TComboBox* cboVideo { nullptr };
  TComboBox* cboAudio { nullptr };
  TComboBox* cboSubtitle { nullptr };
  TButton* btnCapture { nullptr };

  // ---- Start-up and shut-down ----
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  // ---- Job list, slots, current parameters ----
  void Button6Click(TObject* Sender);
  void Button15Click(TObject* Sender);
  /// "%.2d:%.2d:%.2d" of Sec, the hours going past 23 for a day and more.
  String SecToDate(int Sec);

  // ---- Adding files ----
  void btnAddClick(TObject* Sender);
  void Button21Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button12Click(TObject* Sender);
  /// The full paths of the regular files directly in FilePath matching ExtMask, in byte order of their
  /// names; null when FilePath is not an existing folder. The caller owns the list.
  std::unique_ptr<TStringList> GetFilenames(const String& FilePath, const String& ExtMask);

  // ---- Batch ----
  void btnStartClick(TObject* Sender);
  void btnStopClick(TObject* Sender);
  void btnPauseClick(TObject* Sender);
  void btnResumeClick(TObject* Sender);
  void button28Click(TObject* Sender);
  void Button22Click(TObject* Sender);
  void Button23Click(TObject* Sender);
  void skSkinButton2Click(TObject* Sender);
  void skSkinButton10Click(TObject* Sender);
  void skSkinButton11Click(TObject* Sender);
  void skSkinButton12Click(TObject* Sender);

  // ---- Progress, completion, after-done ----
  void FFConverterProgress(TObject* Sender, PProgressInfo AProgressInfo);
  void FFConverterTerminate(TObject* Sender, const TTerminateInfo& ATerminateInfo);
  void Button20Click(TObject* Sender);
  void Button25Click(TObject* Sender);
  void Button29Click(TObject* Sender);
  /// Stands in for adjusting a process privilege; the power service needs none. True.
  bool SetPrivilege(const String& PrivilegeName, bool Enable);

  // ---- Format and preset selection ----
  void skSkinOfficeComboBox2Change(TObject* Sender);
  void skSkinOfficeComboBox1Change(TObject* Sender);
  void skSkinComboBox1Change(TObject* Sender);
  void skSkinComboBox2Change(TObject* Sender);
  void skSkinComboBox3Change(TObject* Sender);
  void skSkinComboBox4Change(TObject* Sender);
  void skSkinComboBox9Change(TObject* Sender);
  void skSkinComboBox10Change(TObject* Sender);
  void Button13Click(TObject* Sender);
  void lvFilesSelectItem(TObject* Sender, TListItem* Item, bool Selected);

  // ---- Catalogue steps ----
  void Button2Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button18Click(TObject* Sender);

  // ---- Preset dialog ----
  void skSkinButton24Click(TObject* Sender);

  // ---- Editing the job list ----
  void btnRemoveClick(TObject* Sender);
  void btnClearClick(TObject* Sender);
  void skSkinButton7Click(TObject* Sender);
  void skSkinButton8Click(TObject* Sender);
  void skSkinButton21Click(TObject* Sender);
  void lvFilesDblClick(TObject* Sender);
  void N26Click(TObject* Sender);
  void edtExit(TObject* Sender);
  void skSkinButton3Click(TObject* Sender);
  void skSkinButton4Click(TObject* Sender);
  void lvFilesClick(TObject* Sender);

  // ---- Output folder and skin ----
  void Button17Click(TObject* Sender);
  void Button16Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void skSkinButton5Click(TObject* Sender);
  void skSkinButton6Click(TObject* Sender);
  void Video_OutPut_Folder_EditClick(TObject* Sender);

  // ---- Menus, help, log ----
  void N4Click(TObject* Sender);
  void N5Click(TObject* Sender);
  void N24Click(TObject* Sender);
  void skSkinButton19Click(TObject* Sender);
  void N15Click(TObject* Sender);
  void N19Click(TObject* Sender);
  void EMAIL1Click(TObject* Sender);
  void N21Click(TObject* Sender);
  void N3331Click(TObject* Sender);
  void N2222Click(TObject* Sender);
  void FFLoggerLog(TObject* Sender, Cardinal AThreadID, TLogLevel ALogLevel, const String& ALogMsg);
  void mmoLogChange(TObject* Sender);
  void skSkinPanel1Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void Button19Click(TObject* Sender);
  void Button24Click(TObject* Sender);

  // ---- Preview player ----
  void Button31Click(TObject* Sender);
  void FFPlayerFileOpen(TObject* Sender, Int64 ADuration, int AFrameWidth, int AFrameHeight,
                        int& AScreenWidth, int& AScreenHeight);
  void FFPlayerOpenFail(TObject* Sender, const String& AMessage);
  void FFPlayerPosition(TObject* Sender, Int64 APTS);
  void FFPlayerState(TObject* Sender, TPlayState AState);
  void skSkinButton13Click(TObject* Sender);
  void skSkinButton14Click(TObject* Sender);
  void skSkinButton15Click(TObject* Sender);
  void skSkinButton16Click(TObject* Sender);
  void skSkinButton20Click(TObject* Sender);
  void skSkinSlider1Change(TObject* Sender);
  void skSkinSlider1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void skSkinSlider1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void TrackBar1Change(TObject* Sender);
  void TrackBar2Change(TObject* Sender);
  void chkPreviewClick(TObject* Sender);
  /// The first direct windowed child named Name (case-sensitive); null when none.
  TWinControl* FindControlByName(const String& Name);

  // ---- Snapshots ----
  void skSkinButton22Click(TObject* Sender);
  void skSkinButton23Click(TObject* Sender);
  void skSkinButton23MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void MenuItem1Click(TObject* Sender);
  void MenuItem2Click(TObject* Sender);
  void BMP1Click(TObject* Sender);
  void JPG1Click(TObject* Sender);
  void GIF1Click(TObject* Sender);
  void PNG1Click(TObject* Sender);
  void btnCaptureClick(TObject* Sender);

protected:
  void CreateComponents() override;
  void AssignProperties() override;
  void ResolveReferences() override;

private:
  // The stored description, area by area, in stored order (TForm1Build*.cpp).
  void AssignSkinComponents();
  void AssignMenus();
  void AssignDialogs();
  void AssignToolBar();
  void AssignJobList();
  void AssignPreview();
  void AssignLowerPanel();
  void AssignPresetPanel();
  void AssignHiddenButtons();
  void AssignPlayerSettings();
  void BindEvents();

  // Start-up steps of their own.
  /// A settings file that cannot be read is moved aside before the first read, so that the program starts
  /// on its defaults in a new file; the first box of TellSettings says so, with the cause and where the file
  /// was kept.
  void KeepUnreadableSettingsAside();
  /// Once the skin is in force: the output folder is made where it may be and checked on a thread of its
  /// own (StartupFolderCheck), and its answer told with whatever else the start found it cannot use, in one
  /// box (TellSettings); the window answers meanwhile.
  void TellSettingsProblems();
  /// For a thread of its own (FStartupCheck): waits on the output folder's look (Facts) up to
  /// StuckFileCallBound, then tells what it found, or that the folder does not answer and goes on waiting
  /// (ToldSilent), without bound, to tell why it cannot take files once it answers. A folder no longer the
  /// output folder by then is not told.
  std::function<TAsideWork::TLastPart()> StartupFolderCheck(std::shared_ptr<TFolderFacts> Facts, bool ToldSilent);
  /// Says in one skinned box "提示", one paragraph each, Problems, the settings file that could not be read
  /// (the first time only), the notes of settings that could not be written, and, when files cannot be
  /// written into the output folder, the folder and FolderCause, found beforehand ("" for none); answers
  /// whether the output folder takes files. Nothing shows when all is well.
  bool TellSettings(std::vector<String> Problems, const String& FolderCause);
  std::optional<TUnreadableOptionFile> FUnreadableSettings;
  /// The start-up's check of the output folder under way; null when none is.
  std::unique_ptr<TAsideWork> FStartupCheck;
  /// 浏览...'s end: Folder, when IsFolder (a folder of that name exists), becomes the output folder, shown
  /// and written (Button16), the focus given to the job list; a folder too long to be stored is refused in
  /// a box and nothing changes.
  void TakeOutputFolder(const String& Folder, bool IsFolder);
  /// A folder chosen with 浏览... whose look has not answered yet; null when none is.
  std::unique_ptr<TAsideWork> FFolderChoice;
  /// What a folder chosen in a dialog is: Found, what its look found, or none when it did not answer.
  using TFolderChosen = std::function<void(const String& Folder, const std::optional<TFolderFacts::TFacts>& Found)>;
  /// Looks at Folder, chosen in a dialog, on a thread of its own and hands Then what the look found: at once
  /// when it answers within the window's brief wait (TFolderFacts::Current), else through Waiting once it
  /// answers, or none once it has not answered within StuckFileCallBound; the window answers meanwhile.
  /// Waiting's earlier work is dropped.
  void LookAtChosenFolder(const String& Folder, std::unique_ptr<TAsideWork>& Waiting, TFolderChosen Then);
  /// cboScreens: "Panel6", then the names of the direct windowed children in tab order; entry 0 selected.
  void FillScreenList();
  /// SavePictureDialog1's filter and overwrite question.
  void PrepareSnapshotDialog();

  /// Duration of the previewed file in microseconds as the player reported it at file open.
  Int64 FDuration { 0 };
  /// What the preview showed of the file before: its duration, position, slider and streams, and its word
  /// of a folder that does not answer; none until the new file opens.
  void ForgetPreviewedFile();
  /// Watches the preview's open of FileName until it opened or failed (StopWatchingPreviewOpen): while its
  /// folder does not answer, the preview's caption says so and its hint names the folder.
  void WatchPreviewOpen(const String& FileName);
  /// Ends the watch on the preview's open and the preview's word about it.
  void StopWatchingPreviewOpen();
  /// The watch on the preview's open under way; null when none is.
  std::unique_ptr<TFileWaitWatch> FPreviewWaits;
  /// The window's direct child named by cboScreens' selected entry; only its size is used.
  TWinControl* FScreenControl { nullptr };
  /// Set while the format change runs the format step (Button5), which then writes the selected row; the
  /// add commands run it writing no row.
  bool FFormatStepWritesRow { false };

  // Adding files and editing the job list: their shared steps (TForm1AddFile.cpp, TForm1EditList.cpp).
  /// How one file's add ended: with its row, passed over (the next file may follow), or ending the command.
  enum class TAddOutcome { Added, Passed, Ended };
  /// Loads the engine's libraries from "LibAV" beside the program unless they are loaded; false, with the
  /// engine's message logged, when they cannot be loaded.
  bool LoadEngineLibraries();
  /// What an add command's files came to so far.
  struct TAddRun {
    bool AnyAdded { false };
    bool EndedEarly { false };
  };
  /// One file's add within an add command that locked the window for adding (LockForAdd): the file's
  /// parameters and output name from the window's choice and rows, and the part for the worker
  /// (AddOnWorker), whose end adds the file (ShowAddedFile). A missing file ends the command; a file the
  /// probe rejects, or one refused since the list's 501 slots were taken since it was last cleared, is
  /// passed over with a log line and named at the command's end. Reads no disk.
  TLongWork::TStep PrepareAdd(const String& FileName, const std::shared_ptr<TAddRun>& Run);
  /// One file of an add as its worker made it, and the worker's own state (TForm1AddFile.cpp).
  struct TAddedFile;
  struct TAddJob;
  /// On the add's worker, where a disk that does not answer holds the add and not the window, from what
  /// AJob holds alone: the probe's read of the file, its task, its output name numbered against the rows'
  /// names and, where the naming's folder answered, the disk, the name checked against the folder's file
  /// system, and the output attached. A task or output the engine refuses ends the command.
  static TAddedFile AddOnWorker(TAddJob& AJob);
  /// An added file's log, row and slot, or its refusal, once its worker made it.
  void ShowAddedFile(const String& FileName, const TAddedFile& Added, TAddRun& Run);
  /// An add command's end: the window unlocked, then, when a row was added, the focus steps of an add: the
  /// job list (FocusList) and the start button.
  void EndAdds(bool AnyAdded, bool FocusList);
  /// The add commands: Files from the last to the first, each probed on the long work's worker while the
  /// window answers; Then runs at the end with whether a row was added and whether the command ran to its
  /// end (no file ended it early).
  void AddFilesLastToFirst(std::vector<String> Files, std::function<void(bool AnyAdded, bool Completed)> Then);
  /// The folder add's files, Listing, each probed and added as AddFilesLastToFirst does; one box at the end
  /// tells what was refused, or that the folder had nothing to add.
  void AddListedFiles(TStringList& Listing);
  /// Selects the last row (the row selection runs) and focuses the list; nothing without rows.
  void SelectLastRow();
  /// Adds an empty line, Line and an empty line to the log.
  void LogBetweenEmptyLines(const String& Line);
  /// Logs a file the engine refused (Logged) and keeps its reason for the user, told at the command's end.
  void RefuseAdd(const String& FileName, const String& Logged, const String& Reason);
  /// Tells the user in one skinned box "提示" what the adds of the ending command refused (RefusedAddsText:
  /// the engine's reason for one chosen file, else a summary line and at most a screenful of the files),
  /// then Conclusion when it is not empty; nothing when none was refused.
  void ShowRefusedAdds(bool NameFiles, const String& Conclusion = "");
  /// The files refused since the add command began, each with the engine's reason.
  std::vector<TFileCause> FRefusedAdds;
  /// Switches the remove, rename, clear and start groups; the start button is redrawn at once.
  void SetJobCommands(bool Enabled);
  /// Switches the add group: the tool bar's add button, the menu items and the hidden button.
  void SetAddCommands(bool Enabled);
  /// While an add command runs: off are the add and job commands, the settings group, the preset dialog's
  /// button and the job list (a row selected would change the format the next files get); back on
  /// afterwards, the job commands when the list has rows.
  void LockForAdd(bool Locked);
  /// The job list is empty: the cover over it, the preview stopped (waiting) and its slider at 0.
  void ShowEmptyList();
  /// Opens the rename editor over the selected row's output cell.
  void OpenRenameEditor();
  /// Enter in the rename editor commits as leaving it does; Escape closes it without renaming.
  void edtKeyPress(TObject* Sender, char32_t& Key);
  /// Hides the rename editor; no row changes.
  void CloseRenameEditor();
  /// Tells in the 提示 box why the rename editor's name is refused and gives the editor the focus again.
  void TellRenameRefusal(const String& Refusal);
  /// Exchanges the selected row's content with that of the row Step places away, when there is one.
  void MoveSelectedRow(int Step);
  /// The slot of the job whose output the rename editor was opened for; -1 while none is.
  int FRenameSlot { -1 };
  /// A refusal box is showing (it takes the focus from the editor, which must not refuse again).
  bool FTellingRenameRefusal { false };

  // ---- Running a batch: its commands, the rows' tasks and the reports (TForm1Batch.cpp, TForm1Progress.cpp) ----
  /// Shows the batch's state: every command the batch decides is enabled or disabled on all its faces (its
  /// hidden button, its visible button, refreshed first so that it shows no hover or pressed look, and its
  /// menu items) as the batch's table says, the settings group included.
  void ShowBatchCommands();
  /// What the build of a batch's tasks knows across its rows (TForm1Batch.cpp).
  struct TTaskBuild;
  /// The build's first step, for a thread of its own (FFolderStep): the output folder is made where it may be
  /// and checked, its name rules probed (Facts), what dead runs left half written in it removed and the
  /// inputs taken as they are on disk (each folder given a bound), where an output folder on a share that
  /// stops answering stalls the build and never the window. An unusable folder ends the build before any
  /// row, told in one box, and the batch never begins; else the rows' tasks are built (BuildRowTasks).
  std::function<TAsideWork::TLastPart()> FolderStep(std::shared_ptr<TFolderFacts> Facts,
                                                    std::shared_ptr<TTaskBuild> Build, std::vector<String> Inputs);
  /// The build's steps after the folder's: one for each row, on the long work's worker; TasksBuilt at the end.
  /// Each row's task is made on a thread of its own (RowMake): a row whose make waits on a share that stopped
  /// answering waits alone, and the build and the run go on with the other rows.
  void BuildRowTasks(const std::shared_ptr<TTaskBuild>& Build);
  /// What the window shows of a row's output, for the row's make (TForm1Batch.cpp).
  struct TRowOutput;
  /// What a row's make shares with the build's worker and the window (TForm1Batch.cpp).
  struct TRowMade;
  /// The part that puts a row's task made into the engine (or fails the row), on the user-interface
  /// thread: through JoinRun when the engine was told the task is owed (AOwed), else through InsertTask.
  using TRowTake = std::function<void(bool AOwed)>;
  /// The window's hold on a row's make under way: the make, the bound on a row left waiting, and whether
  /// the engine was told its task is owed. Dropping it drops what the make brings later.
  struct TRowWork {
    std::shared_ptr<TRowMade> Made;
    std::unique_ptr<TAsideWork> Make;
    std::unique_ptr<TAsideWork> Watch;
    bool Owed { false };
  };
  /// The row's make for a thread of its own: MakeRowTask, whose outcome goes to the build's worker while it
  /// waits for it, else comes back through the make's own last part (TakeRowTask).
  std::function<TAsideWork::TLastPart()> RowMake(std::shared_ptr<TTaskBuild> Build, std::shared_ptr<TRowMade> Made,
                                                 int Slot, TRowOutput Named, TInputOptions Input,
                                                 TOutputOptions Output);
  /// Takes in the task of Slot's row as Take says, once its make came, unless the row was given up.
  void TakeRowTask(int Slot, const TRowTake& Take);
  /// The build went on without Slot's row, whose make waits on a folder: the engine owes the run its task,
  /// the folder is named in a box (once per batch), and the row fails after SilentRowBound.
  void RowLeftWaiting(int Slot, TTaskBuild& Build);
  /// For a thread of its own (TRowWork::Watch): Slot's row still waiting on a folder after SilentRowBound, its
  /// make held in the file system for StuckFileCallBound then or later, fails naming that folder, its late
  /// task dropped; a make a slow share keeps answering is waited for.
  std::function<TAsideWork::TLastPart()> SilentRowWatch(int Slot, std::shared_ptr<TAwaitedFolder> Awaited);
  /// Drops every row's make under way, remembering the folders they wait on (GivenUpFolder); answers those
  /// folders, each once.
  std::vector<String> GiveUpWaitingRows();
  /// Of Folders, the first that the make of a row given up is held on in the file system now; "" when
  /// none. Forgets the rows whose make returned.
  String GivenUpFolder(const std::vector<String>& Folders);
  /// Why a row fails whose make waits, or would wait, on Folder that does not answer.
  String NotAnsweringFolderCause(const String& Folder) const;
  /// For a thread of its own beside the folder's step (FFolderWatch): a folder the step waits on for longer
  /// than a share that answers takes (StuckFileCallBound) is named in a box while the step goes on waiting,
  /// 停止 offered to give it up; a share that answers later lets the build go on.
  std::function<TAsideWork::TLastPart()> FolderStepWatch();
  /// A Stop while the folder's step is under way ends the build at once, without waiting for the folder; a
  /// folder that has not answered within its patience (UnansweringFolder) is named in a box.
  void FolderStepStopped();
  /// A Stop while the rows' tasks are built: no further row is made, and the build ends once the row under
  /// way returns, or gives it up when it still waits after StuckFileCallBound (EndStoppedBuild).
  void StopRowSteps();
  /// The end of a build that was stopped: no task made runs, the batch ends quietly, and the folders rows
  /// still waited on are named in a box as given up.
  void EndStoppedBuild();
  /// Names in a box the folder a batch's build waits on without an answer, the output folder's or a
  /// source's, followed by Outcome: what the build does about it.
  void TellUnansweringFolder(const String& Folder, const String& Outcome);
  /// Prepares the task of Row from its slot and cells and answers the part for the build's worker
  /// (MakeRowTask). Reads the window only: no disk.
  TLongWork::TSlowPart PrepareRowTask(TListItem* Row, const std::shared_ptr<TTaskBuild>& Build);
  /// On the build's worker, where a share that stops answering holds the build and not the window: with
  /// overwriting off, the row's output name is checked against the disk and the other rows first, and a
  /// taken name gives way to the next free number; then the engine makes the task off its list. Answers
  /// the part that shows the outcome in the row and puts the task in the engine's list, which a build given
  /// up never runs. An output the file system cannot take, or one that would replace an
  /// input of the list, and a task or output the engine refuses, mark the row failed, log why and keep the
  /// cause for the batch's end; such a row gets no task, and no report reaches it.
  TRowTake MakeRowTask(TTaskBuild& Build, const TRowOutput& Row, TInputOptions Input, TOutputOptions Output,
                       TAwaitedFolder& Awaited);
  /// Marks the row of Slot failed at Start, logs Logged + Cause and keeps the cause.
  void FailRowTask(int Slot, const String& Logged, const String& Cause);
  /// The output file Row writes in the batch being built, under Name (the row's name as the folder takes
  /// it); see MakeRowTask. Reads the disk.
  static String RowOutputFile(const TTaskBuild& Build, const TRowOutput& Row, const String& Name);
  /// The build's end: the engine runs the tasks made, or, after a Stop, the batch ends without a run.
  void TasksBuilt(const TTaskBuild& Build);
  /// The outputs this list's batches wrote: only they may be written over by their own rows again.
  TWrittenOutputs FWrittenOutputs;
  /// The batch end, in this order: the command states after a batch, one box naming every row that failed
  /// at Start or while it ran, the after-done action chosen now once the box is closed (only for a batch
  /// that ran to its end: a stopped one ends quietly), then a Start given while the batch was stopping.
  void EndBatch();
  /// The after-done action the options dialog holds now: open the output folder, power off, the sound, or
  /// nothing.
  void RunAfterDoneAction();
  /// Tells the user in one skinned warning box which rows of the batch failed, at Start or as they ran
  /// (FailedRowsText: their count, then at most a screenful of their input files with the reasons); nothing
  /// when none failed.
  void ShowFailures();
  /// The long work under way, an add's or a build's; null when none is.
  std::unique_ptr<TLongWork> FLongWork;
  /// A batch's first step, the output folder's, under way; null when none is.
  std::unique_ptr<TAsideWork> FFolderStep;
  /// The folder the build's folder step waits on.
  std::shared_ptr<TAwaitedFolder> FAwaitedFolder;
  /// The watch on the build's folder step (FolderStepWatch); null once it told or had nothing to tell.
  std::unique_ptr<TAsideWork> FFolderWatch;
  /// By slot, the makes of the batch's rows whose task was not taken in yet: the row under way, and those
  /// left waiting alone on a folder.
  std::map<int, TRowWork> FRowWorks;
  /// The folders the makes of rows given up (a Stop, a close, SilentRowBound) wait on, for as long as they
  /// do: a later batch's row on one of them fails at once instead of waiting again.
  std::vector<std::shared_ptr<TAwaitedFolder>> FGivenUpRows;
  /// The files and folders the running batch's tasks may wait on without an answer, watched from the run's
  /// start to its end; null when no batch runs.
  std::unique_ptr<TFileWaitWatch> FBatchWaits;
  /// By slot, what the progress cell of a row that says it does not answer showed before.
  std::map<int, String> FProgressBeforeWait;
  /// The window's caption before it named a folder the batch waits on; "" while it names none.
  String FCaptionBeforeWait;
  /// Shows which converting rows wait on one of Paths, their source or a file in the output folder: each
  /// says in its progress cell that it does not answer, and the caption names the first one's folder; a row
  /// no longer waiting shows its progress again, and the caption is the program's once none waits.
  void ShowBatchWaits(const std::set<String>& Paths);
  /// A folder add's listing under way; null when none is.
  std::unique_ptr<TAsideWork> FFolderListing;
  /// The snapshots taken and the captures saved, those whose end the window has not heard yet among them.
  std::vector<std::unique_ptr<TAsideWork>> FSnapshots;
  /// The snapshot folder opened or chosen, under way on a thread of its own; null when none is.
  std::unique_ptr<TAsideWork> FSnapshotFolderWork;
  /// The watch on the snapshot folder's opening, which tells a folder that does not answer and gives the
  /// opening up; null when none is.
  std::unique_ptr<TAsideWork> FSnapshotFolderWatch;
};

/// The main window of the running program.
extern TForm1* Form1;
