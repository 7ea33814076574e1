/*
 * Converts skin ini values between their text forms and typed values, reading and writing through
 * a TCustomIniFile. Rectangles and points go through ParseFields, which keeps only digits and
 * commas and caps each field at MaxPictureSide. The enumerated types map through name tables whose
 * positions are the ordinals. String lists are stored as a count key plus decimal item keys, and
 * ReadStrings checks the count against ListedItems before it adds anything.
 */
#include "skin/core/skSkinIni.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

#include "platform/base/SysUtils.h"
#include "platform/base/TCustomIniFile.h"
#include "platform/base/TStringList.h"
#include "platform/gdi/PictureLimits.h"

namespace {

// The position of each name is the ordinal it reads as and writes from: the Write functions index
// these arrays by the enum value.
constexpr std::array<const char*, 3> AlignmentNames = { "taleftjustify", "tarightjustify", "tacenter" };
constexpr std::array<const char*, 3> StretchTypeNames = { "stfull", "sthorz", "stvert" };
constexpr std::array<const char*, 7> MorphKindNames = { "mkdefault",      "mkgradient",   "mkleftgradient",
                                                        "mkrightgradient", "mkleftslide", "mkrightslide",
                                                        "mkpush" };
constexpr std::array<const char*, 6> InActiveEffectNames = { "iebrightness", "iedarkness", "iegrayscale",
                                                             "ienoise",      "iesplitblur", "ieinvert" };
constexpr std::array<const char*, 7> StdCommandNames = { "cmclose",   "cmmaximize", "cmminimize",      "cmsysmenu",
                                                         "cmdefault", "cmrollup",   "cmminimizetotray" };
constexpr std::array<const char*, 4> FontStyleNames = { "fsbold", "fsitalic", "fsunderline", "fsstrikeout" };

// The ordinal of the first of Names equal to Text, or Fallback.
template <class E> E FromName(std::span<const char* const> Names, const String& Text, E Fallback) {
  // Linear and exact: "MKPUSH" or "mkpush " matches nothing and gives Fallback.
  for (size_t i = 0; i < Names.size(); ++i)
    if (Text == Names[i]) return static_cast<E>(i);
  return Fallback;
}

// Keeps only digits and commas, so "10,-5,x30,40,9" parsed as four fields gives 10, 5, 30, 40, and
// the fifth field is dropped.
template <size_t N> std::array<int, N> ParseFields(const String& Text) {
  std::array<String, N> fields;
  size_t field = 0;
  String digits;
  for (char c : Text) {
    if (c == ',') {
      // Fields past N are counted but not stored.
      if (field < N) fields[field] = digits;
      digits.clear();
      ++field;
    } else if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  // The text after the last comma is the final field; a field that never comes, as for a rectangle
  // from "1,2", stays empty.
  if (field < N) fields[field] = digits;
  std::array<int, N> values {};
  for (size_t i = 0; i < N; ++i) {
    // An empty field fails here with EConvertError; a value is never negative, since no minus sign
    // survives the scan.
    values[i] = StrToInt(fields[i]);
    // No picture is that wide or high, so the value is damage; refusing it keeps the sums that drawing
    // makes of coordinates far from overflowing.
    if (values[i] > MaxPictureSide) throw EConvertError(Format("'%s' lies beyond every picture", Text));
  }
  return values;
}

}  // namespace

TRect ParseRect(const String& Text) {
  const auto v = ParseFields<4>(Text);
  return { v[0], v[1], v[2], v[3] };
}

TPoint ParsePoint(const String& Text) {
  const auto v = ParseFields<2>(Text);
  return { v[0], v[1] };
}

TRect ReadRect(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  // An absent key yields this default text, which parses to (0,0,0,0).
  return ParseRect(IniFile->ReadString(Section, Ident, "0,0,0,0"));
}

void WriteRect(TCustomIniFile* IniFile, const String& Section, const String& Ident, const TRect& Value) {
  IniFile->WriteString(Section, Ident,
                       IntToStr(Value.Left) + "," + IntToStr(Value.Top) + "," + IntToStr(Value.Right) + "," +
                         IntToStr(Value.Bottom));
}

TPoint ReadPoint(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  return ParsePoint(IniFile->ReadString(Section, Ident, "0,0"));
}

void WritePoint(TCustomIniFile* IniFile, const String& Section, const String& Ident, const TPoint& Value) {
  IniFile->WriteString(Section, Ident, IntToStr(Value.X) + "," + IntToStr(Value.Y));
}

bool ReadBoolean(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  // Any integer other than 1, including 2 or -1, reads as false.
  return IniFile->ReadInteger(Section, Ident, 0) == 1;
}

void WriteBoolean(TCustomIniFile* IniFile, const String& Section, const String& Ident, bool Value) {
  IniFile->WriteInteger(Section, Ident, Value ? 1 : 0);
}

TFontStyles ReadFontStyles(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  const String text = IniFile->ReadString(Section, Ident, String());
  TFontStyles styles;
  for (size_t i = 0; i < FontStyleNames.size(); ++i)
    if (text.find(FontStyleNames[i]) != String::npos) styles.Include(static_cast<TFontStyle>(i));
  return styles;
}

void WriteFontStyles(TCustomIniFile* IniFile, const String& Section, const String& Ident, TFontStyles Value) {
  String text;
  for (size_t i = 0; i < FontStyleNames.size(); ++i) {
    if (!Value.Contains(static_cast<TFontStyle>(i))) continue;
    // A comma goes only between names, never before the first.
    if (!text.empty()) text += ",";
    text += FontStyleNames[i];
  }
  IniFile->WriteString(Section, Ident, text);
}

TAlignment ReadAlignment(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  const String text = IniFile->ReadString(Section, Ident, "tacenter");
  // Only these two names are checked; every other text, including "tarightjustify" and
  // misspellings, ends in taRightJustify.
  if (text == "tacenter") return taCenter;
  if (text == "taleftjustify") return taLeftJustify;
  return taRightJustify;
}

void WriteAlignment(TCustomIniFile* IniFile, const String& Section, const String& Ident, TAlignment Value) {
  // The name is taken at the enum's ordinal, so AlignmentNames must list the names in the enum's
  // order for a written value to read back.
  IniFile->WriteString(Section, Ident, AlignmentNames[Value]);
}

TskStretchType ReadStretchType(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  const String text = IniFile->ReadString(Section, Ident, "stfull");
  if (text == "stfull") return skstFull;
  if (text == "stvert") return skstVert;
  return skstHorz;
}

void WriteStretchType(TCustomIniFile* IniFile, const String& Section, const String& Ident, TskStretchType Value) {
  IniFile->WriteString(Section, Ident, StretchTypeNames[Value]);
}

TskMorphKind ReadMorphKind(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  // Unlike the alignment and stretch readers, every name in the table is recognised here.
  return FromName(std::span(MorphKindNames), IniFile->ReadString(Section, Ident, "mkdefault"), mkDefault);
}

void WriteMorphKind(TCustomIniFile* IniFile, const String& Section, const String& Ident, TskMorphKind Value) {
  IniFile->WriteString(Section, Ident, MorphKindNames[Value]);
}

TskInActiveEffect ReadInActiveEffect(TCustomIniFile* IniFile, const String& Section, const String& Ident) {
  return FromName(std::span(InActiveEffectNames), IniFile->ReadString(Section, Ident, "iebrightness"), ieGrayScale);
}

void WriteInActiveEffect(TCustomIniFile* IniFile, const String& Section, const String& Ident,
                         TskInActiveEffect Value) {
  IniFile->WriteString(Section, Ident, InActiveEffectNames[Value]);
}

std::vector<int> ListedItems(TCustomIniFile* IniFile, const String& Section, int Count) {
  TStringList keys;
  IniFile->ReadSection(Section, &keys);
  std::set<int> present;
  for (int i = 0; i < keys.Count(); ++i) {
    const String& key = keys.Strings(i);
    // At most 10 digits keeps stoll in range; a leading zero is allowed only for "0" itself, so
    // "02" does not stand for item 2.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) continue;
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const long long index = std::stoll(key);
    // The set drops repeats and keeps ascending order: keys 0, 5, 2 and x with Count 3 give {0,
    // 2}.
    if (index < Count) present.insert(int(index));
  }
  return { present.begin(), present.end() };
}

void ReadStrings(TCustomIniFile* IniFile, const String& Section, const String& Ident, TStrings* Strings) {
  const int count = IniFile->ReadInteger(Section, Ident + "count", 0);
  // A count beyond the items named is damage: reading it as written would make empty items, up to
  // billions of them, that fail only where they are used.
  if (int(ListedItems(IniFile, Section, count).size()) < count)
    throw EConvertError(Format("[%s] counts %d %s but names fewer", Section, count, Ident));
  for (int i = 0; i < count; ++i) Strings->Add(IniFile->ReadString(Section, IntToStr(i), String()));
}

void WriteStrings(TCustomIniFile* IniFile, const String& Section, const String& Ident, TStrings* Strings) {
  // Item keys are the decimal indexes that ReadStrings and ListedItems expect.
  IniFile->WriteInteger(Section, Ident + "count", Strings->Count());
  for (int i = 0; i < Strings->Count(); ++i) IniFile->WriteString(Section, IntToStr(i), Strings->Strings(i));
}

bool IsValidSkinIni(TCustomIniFile* IniFile) {
  for (const char* section : { "VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS" })
    if (!IniFile->SectionExists(section)) return false;
  return true;
}

TskStdCommand StdCommandFromText(const String& Text) {
  // Only the first six names are recognised; the tray command is what every other text means.
  return FromName(std::span(StdCommandNames).first(StdCommandNames.size() - 1), Text, cmMinimizeToTray);
}

String StdCommandToText(TskStdCommand Value) { return StdCommandNames[Value]; }
