/*
 * Builds the typed readers and writers and the existence checks of the settings-file interface on
 * top of the subclass's string and section primitives. Integers, booleans and floats pass through
 * ReadString and WriteString as text. SectionExists and ValueExists both list the section's keys
 * through ReadSection, so each costs a full listing.
 */
#include "platform/base/TCustomIniFile.h"

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TStringList.h"

int TCustomIniFile::ReadInteger(const String& Section, const String& Ident, int Default) {
  // An absent key comes back as an empty string, which StrToIntDef turns into Default.
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  // Default goes in as 1 or 0, so a missing or non-numeric value yields exactly Default; "2" reads
  // true, "0" false.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const String& Section, const String& Ident, double Default) {
  return StrToFloatDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(const String& Section) {
  TStringList keys;
  ReadSection(Section, &keys);
  // A section whose header exists but holds no keys counts as absent.
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
  TStringList keys;
  ReadSection(Section, &keys);
  for (int i = 0; i < keys.Count(); ++i)
    if (SameText(keys.Strings(i), Ident)) return true;
  return false;
}

void TCustomIniFile::WriteError(int Error) const {
  throw EIniFileException("Unable to write to " + ExpandFileName(FFileName), Error);
}
