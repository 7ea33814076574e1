/*
 * Checks a typed output name against each refusal in turn; the first match gives the message, and
 * an empty answer accepts it.
 */
#include "app/jobs/OutputRename.h"

String OutputNameRefusal(const String& Text) {
  if (Text.empty()) return "文件名不能为空。";
  if (Text == "." || Text == "..") return "文件名不能是“.”或“..”。";
  if (Text.find_first_of(String("/\\\0", 3)) != String::npos) return "文件名不能包含“/”、“\\”或空字符。";
  return {};
}

bool IsAcceptableOutputName(const String& Text) { return OutputNameRefusal(Text).empty(); }
