#pragma once
// The names of unfinished files: "<final name>.~zorvik-<letters>-<process>-<machine>-<boot>.unfinished".
// The program's own mark makes a form no user writes, so that no user's file is ever taken for one, and the
// name records who writes the file: the machine, its boot and the process id there, so that a clean-up can
// tell a writer that is gone (a process that ended, or any process of an earlier boot) from one that still
// runs, or runs on another computer.
#include <optional>

#include "platform/base/Types.h"

/// What the name of an unfinished file says.
struct TUnfinishedName {
  String FinalName;  // the name it is written for (cut where that was too long), its folder included
  String Letters;    // its random part
  String Machine;    // the machine of the process that writes it (ThisMachine there)
  String Boot;       // that machine's boot (ThisBoot there); "" in the names of older versions, which had none
  Int64 Process { 0 };
};

/// This machine as unfinished names record it: a digest of the id no other computer has (machine-id) and
/// of its process namespace, so that a process id recorded under it and a boot names one process at most.
/// Where the machine has no id it is a random value of this process, which no other process takes for its
/// own.
const String& ThisMachine();
/// This machine's current boot as unfinished names record it: a digest of the boot id, or where that
/// cannot be read a random value of this process (ThisBootKnown is then false).
const String& ThisBoot();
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
