/*
 * Builds the one message text for a list of files with their causes, choosing between a lone
 * file's own line and a count summary. Two wrappers fix the summary text and the shared cause:
 * refused adds share the full-list cause, and failed rows share none.
 */
#include "app/jobs/FileListText.h"

#include <algorithm>

#include "app/jobs/JobSlots.h"
#include "platform/base/SysUtils.h"

String ListFullCause() { return "列表最多 " + IntToStr(JobSlotCount) + " 个文件"; }

String FileListText(const std::vector<TFileCause>& Files, const String& Summary, const String& SharedCause,
                    bool NameFiles) {
  const bool AllShare = !SharedCause.empty() && !Files.empty() &&
                        std::ranges::all_of(Files, [&](const TFileCause& Each) { return Each.second == SharedCause; });
  if (Files.size() == 1 && !AllShare) return FileCauseLines(Files, NameFiles);
  String Text = IntToStr(int(Files.size())) + " " + Summary + (AllShare ? "：" + SharedCause : String());
  if (!NameFiles) return Text;
  // Example: 25 files give 20 named lines followed by "……另有 5 个文件".
  const size_t Named = std::min(Files.size(), size_t(MostNamedFiles));
  for (size_t i = 0; i < Named; ++i) Text += "\n" + (AllShare ? Files[i].first : FileCauseLines({ Files[i] }, true));
  if (Files.size() > Named) Text += "\n……另有 " + IntToStr(int(Files.size() - Named)) + " 个文件";
  return Text;
}

String RefusedAddsText(const std::vector<TFileCause>& Refused, bool NameFiles) {
  return FileListText(Refused, "个文件未添加", ListFullCause(), NameFiles);
}

String FailedRowsText(const std::vector<TFileCause>& Failed) { return FileListText(Failed, "个文件转换失败", "", true); }
