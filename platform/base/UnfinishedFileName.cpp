#include "platform/base/UnfinishedFileName.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <random>
#include <string_view>

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

constexpr std::string_view Mark = ".~zorvik-";
constexpr std::string_view Suffix = ".unfinished";
constexpr size_t LetterCount = 6;
constexpr size_t MachineDigits = 16;

String Hex(uint64_t Value) {
  static constexpr char Digits[] = "0123456789abcdef";
  String Text(MachineDigits, '0');
  for (size_t I = MachineDigits; I-- > 0; Value >>= 4) Text[I] = Digits[Value & 15];
  return Text;
}

/// The FNV-1a digest of Text.
uint64_t Digest(std::string_view Text) {
  uint64_t Hash = 14695981039346656037ull;
  for (const char C : Text) Hash = (Hash ^ static_cast<unsigned char>(C)) * 1099511628211ull;
  return Hash;
}

String FirstLineOf(const char* FileName) {
  String Line;
  std::ifstream File(FileName);
  std::getline(File, Line);
  return Line;
}

String RandomHex() { return Hex(std::random_device()() * 4294967296ull + std::random_device()()); }

String MachineOfThisProcess() {
  String Id = FirstLineOf("/etc/machine-id");
  if (Id.empty()) Id = FirstLineOf("/var/lib/dbus/machine-id");
  if (Id.empty()) return RandomHex();
  char Processes[128] {};
  if (readlink("/proc/self/ns/pid", Processes, sizeof Processes - 1) < 0) Processes[0] = 0;
  return Hex(Digest(Id + "\n" + Processes));
}

/// The boot's id; "" when it cannot be read.
String BootId() { return FirstLineOf("/proc/sys/kernel/random/boot_id"); }

bool AllOf(std::string_view Text, bool (*Test)(unsigned char)) {
  return std::all_of(Text.begin(), Text.end(), [Test](char C) { return Test(static_cast<unsigned char>(C)); });
}

bool IsLetterOrDigit(unsigned char C) { return std::isalnum(C) != 0; }
bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
bool IsLowerHexDigit(unsigned char C) { return IsDigit(C) || (C >= 'a' && C <= 'f'); }
bool IsDigest(std::string_view Text) { return Text.size() == MachineDigits && AllOf(Text, IsLowerHexDigit); }

}  // namespace

const String& ThisMachine() {
  static const String Machine = MachineOfThisProcess();
  return Machine;
}

bool ThisBootKnown() {
  static const bool Known = !BootId().empty();
  return Known;
}

const String& ThisBoot() {
  static const String Boot = ThisBootKnown() ? Hex(Digest(BootId())) : RandomHex();
  return Boot;
}

String RandomFileLetters() {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device Source;
  std::uniform_int_distribution<size_t> Pick(0, sizeof Letters - 2);
  String Text;
  for (size_t I = 0; I < LetterCount; ++I) Text += Letters[Pick(Source)];
  return Text;
}

String CutUtf8(const String& Text, size_t Limit) {
  if (Text.size() <= Limit) return Text;
  size_t End = Limit;
  while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) --End;
  return Text.substr(0, End);
}

String UnfinishedFileName(const String& FinalName, const String& Letters) {
  const String Tail =
    String(Mark) + Letters + "-" + IntToStr(getpid()) + "-" + ThisMachine() + "-" + ThisBoot() + String(Suffix);
  return ExtractFilePath(FinalName) + CutUtf8(ExtractFileName(FinalName), 255 - Tail.size()) + Tail;
}

std::optional<TUnfinishedName> ParseUnfinishedFileName(const String& FileName) {
  const String Name = ExtractFileName(FileName);
  const size_t At = Name.rfind(Mark);
  if (At == String::npos || At == 0 || !Name.ends_with(Suffix)) return std::nullopt;
  // <letters>-<process>-<machine>-<boot>, or without the boot in the names of older versions
  const std::string_view Fields = std::string_view(Name).substr(At + Mark.size(), Name.size() - Suffix.size() - At - Mark.size());
  const size_t First = Fields.find('-');
  const size_t Second = First == std::string_view::npos ? First : Fields.find('-', First + 1);
  if (Second == std::string_view::npos) return std::nullopt;
  const size_t Third = Fields.find('-', Second + 1);
  const std::string_view Letters = Fields.substr(0, First);
  const std::string_view Process = Fields.substr(First + 1, Second - First - 1);
  const std::string_view Machine = Fields.substr(Second + 1, Third == std::string_view::npos ? Third : Third - Second - 1);
  const std::string_view Boot = Third == std::string_view::npos ? std::string_view() : Fields.substr(Third + 1);
  if (Letters.size() != LetterCount || !AllOf(Letters, IsLetterOrDigit)) return std::nullopt;
  if (Process.empty() || Process.size() > 10 || Process[0] == '0' || !AllOf(Process, IsDigit)) return std::nullopt;
  if (!IsDigest(Machine) || (Third != std::string_view::npos && !IsDigest(Boot))) return std::nullopt;
  const Int64 Id = std::stoll(String(Process));
  if (Id > INT_MAX) return std::nullopt;
  return TUnfinishedName { ExtractFilePath(FileName) + Name.substr(0, At), String(Letters), String(Machine), String(Boot), Id };
}

bool IsUnfinishedFileName(const String& FileName) { return ParseUnfinishedFileName(FileName).has_value(); }
