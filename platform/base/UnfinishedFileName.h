#pragma once
// The names of unfinished files:
// "<final name>.~zorvik-<letters>-<process>-<machine>-<boot>-<process namespace>.unfinished".
// The program's own mark makes a form no user writes, so that no user's file is ever taken for one, and the
// name records who writes the file: the machine, its boot, the process namespace and the process id there,
// so that a clean-up can tell a writer that is gone (a process that ended, a namespace that is gone, a
// process of an earlier boot) from one that still runs, or runs on another computer.
#include <ctime>
#include <optional>
#include <vector>

#include "platform/base/Types.h"

/// What the name of an unfinished file says.
struct TUnfinishedName {
  /// The forms names had: the oldest folded the host, the boot and the process namespace into one machine
  /// digest; the older one the machine and the process namespace, with the boot apart.
  enum TForm { Oldest, Older, Current };
  String FinalName;  // the name it is written for (cut where that was too long), its folder included
  String Letters;    // its random part
  String Machine;    // the machine of the process that writes it (ThisMachine there; an older digest before)
  String Boot;       // that machine's boot (ThisBoot there); "" in the oldest names, which had none
  Int64 Namespace { 0 };  // the process namespace of its process (ThisNamespace there); 0 where not said
  Int64 Process { 0 };
  TForm Form { Current };
};

/// This machine as unfinished names record it: a digest of the id no other computer has (machine-id).
/// Where the machine has no id it is a random value of this process, which no other process takes for its
/// own.
const String& ThisMachine();
/// The process namespace this process runs in (its inode number), in which its process id names it; 0
/// where it cannot be told.
Int64 ThisNamespace();
/// The process namespace every Linux machine starts in: a process that runs there sees every process of
/// the machine.
inline constexpr Int64 FirstNamespace = 4026531836;
/// This machine's current boot as unfinished names record it: a digest of the boot id, or where that
/// cannot be read a random value of this process (ThisBootKnown is then false).
const String& ThisBoot();
/// When this machine's current boot began, on the clock as it is now.
time_t ThisBootBegan();
/// Whether ThisBoot is the boot's own: only then does another boot recorded under ThisMachine tell a
/// writer of an earlier boot.
bool ThisBootKnown();
/// Six random letters and digits.
String RandomFileLetters();
/// Text cut to at most Limit bytes, never inside a UTF-8 sequence.
String CutUtf8(const String& Text, size_t Limit);

/// The name of an unfinished file for FinalName written by this process, with the random Letters; the
/// final name part is cut to keep the name within 255 bytes.
String UnfinishedFileName(const String& FinalName, const String& Letters);
/// What the name part of FileName says when it has the form UnfinishedFileName gives; none otherwise.
std::optional<TUnfinishedName> ParseUnfinishedFileName(const String& FileName);
/// Whether the name part of FileName has the form UnfinishedFileName gives: such a name is no result's.
bool IsUnfinishedFileName(const String& FileName);
/// Reads the older name Name as this machine's where its digest tells so: written in one of Namespaces
/// of this machine (and for the oldest form, in this boot), Name takes the current form with ThisMachine,
/// that namespace (and ThisBoot). False, Name unchanged, where the digest is another's or of a namespace
/// or boot that cannot be told any more.
bool RecogniseOlderName(TUnfinishedName& Name, const std::vector<Int64>& Namespaces);
