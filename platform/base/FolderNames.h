#pragma once
// How a folder's file system compares and takes file names. Memory cards (the FAT family, through the
// kernel or a user-space driver) and file systems mounted case-insensitive find a file under any spelling
// of its name in another case, and refuse characters and bytes other file systems take: a program that
// compares names byte for byte there writes two files into one, or over the file it reads.
#include "platform/base/Types.h"

/// The name rules of one folder. Letters are compared in Unicode's simple case folding (FoldCodePoint), as
/// the cards' up-case tables compare them: a folder that folds fewer letters is taken to fold them all, so
/// that names it may take for one file are never taken for two.
struct TFolderNames {
  /// A name spelt in another case names the same file.
  bool CaseInsensitive { false };
  /// The ASCII characters the folder refuses in a name.
  String RefusedCharacters;
  /// The control characters U+0001 to U+001F are refused.
  bool RefusesControlCharacters { false };
  /// Bytes that are not well-formed UTF-8 are refused.
  bool RefusesMalformedUtf8 { false };

  /// The rules of Folder, found by creating probe files in it (each exclusively, under a hidden random
  /// name, removed at once) the first time the process asks about that folder, and kept while the folder
  /// stays the same one. A folder that takes no new file (missing, read-only, full) is taken to compare
  /// byte for byte and to take every name: whoever creates a file there learns why it cannot. The look is
  /// a file call naming Folder; a folder that does not answer holds only its own askers.
  static TFolderNames Of(const String& Folder);

  /// The form of Name the folder compares: Name itself where case counts, else Name with its letters folded
  /// (bytes that are not UTF-8 kept as they are). Two names name one file when their keys are equal.
  String Key(const String& Name) const;
  bool Same(const String& Name1, const String& Name2) const { return Key(Name1) == Key(Name2); }
  /// Whether the existing folders Folder1 and Folder2, Folder1 being one of the folders these rules are
  /// of, are one folder: one file (TFileStamp::SameFile, which also finds one share reached through two
  /// mounts), or one file system and paths (links resolved) that name one folder under these rules.
  /// Drivers of cards give each spelling of a folder an inode number of its own.
  bool SameFolder(const String& Folder1, const String& Folder2) const;
  /// Name with every character, and every malformed byte, the folder refuses replaced by "_": Name itself
  /// when the folder takes it as it is.
  String Accepted(const String& Name) const;
};
