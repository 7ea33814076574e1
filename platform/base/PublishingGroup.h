#pragma once
// Files published side by side by the writers of one batch.
#include <map>
#include <mutex>

#include "platform/base/FolderNames.h"
#include "platform/base/Types.h"

/// The writers of one batch that publish into one folder: the final name each was given and every name one
/// publishes under, compared as the folder compares names. No member takes a name another member holds,
/// so that no result of the batch replaces another; a name is held before it is tried, so that members
/// publishing at once never try one name.
class TPublishingGroup {
public:
  /// How a member came to hold a name it tries.
  enum class THold { Refused, New, Already };

  /// Writers into a folder whose name rules are Names.
  explicit TPublishingGroup(const TFolderNames& Names = {}) : FNames(Names) {}

  /// A new member, which holds FinalName from now on: its number.
  int Join(const String& FinalName);
  /// Member holds FileName from now on unless another member holds it (Refused); New when it did not
  /// hold it before.
  THold Hold(const String& FileName, int Member);
  /// Member gives up the name FileName, held New, that it could not take.
  void Release(const String& FileName, int Member);

private:
  /// FileName as the folder compares names.
  String Key(const String& FileName) const;

  TFolderNames FNames;
  std::mutex FLock;
  std::multimap<String, int> FHolders;  // name key -> member
  int FMembers { 0 };
};
