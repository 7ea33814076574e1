/*
 * Builds the add command's refusal box: a lone refusal with its own cause keeps its line;
 * otherwise a count summary names at most MostNamedRefusals files and counts the rest.
 */
#include "app/jobs/RefusalText.h"

#include <algorithm>

#include "app/jobs/JobSlots.h"
#include "platform/base/SysUtils.h"

String ListFullCause() { return "列表最多 " + IntToStr(JobSlotCount) + " 个文件"; }

String RefusedAddsText(const std::vector<TFileCause>& Refused, bool NameFiles) {
  const String Full = ListFullCause();
  // Each cause is compared with the text of ListFullCause, so only refusals stored with that exact
  // text count as refused by a full list.
  const bool AllFull =
    !Refused.empty() && std::ranges::all_of(Refused, [&](const TFileCause& Each) { return Each.second == Full; });
  if (Refused.size() == 1 && !AllFull) return FileCauseLines(Refused, NameFiles);
  String Text = IntToStr(int(Refused.size())) + " 个文件未添加" + (AllFull ? "：" + Full : String());
  if (!NameFiles) return Text;
  const size_t Named = std::min(Refused.size(), size_t(MostNamedRefusals));
  for (size_t i = 0; i < Named; ++i)
    Text += "\n" + (AllFull ? Refused[i].first : FileCauseLines({ Refused[i] }, true));
  if (Refused.size() > Named) Text += "\n……另有 " + IntToStr(int(Refused.size() - Named)) + " 个文件";
  return Text;
}
