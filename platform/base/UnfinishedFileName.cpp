/*
 * Builds and reads the names of unfinished files: a final name followed by a mark, random letters,
 * the process id, digests of machine and boot, the process namespace and a suffix. The machine and
 * boot digests are computed once per process from system id files, falling back to random values
 * where those cannot be read, while the namespace is read anew on each call. Parsing cuts the part
 * between mark and suffix at each '-' and takes three to five fields, their count giving the form.
 * Older forms become current by recomputing their digest against candidate namespaces.
 */
#include "platform/base/UnfinishedFileName.h"

#include <sys/stat.h>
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
// Hex always writes this many digits, one per four bits of a 64-bit value, and IsDigest accepts
// only this length.
constexpr size_t MachineDigits = 16;

String Hex(uint64_t Value) {
  static constexpr char Digits[] = "0123456789abcdef";
  String Text(MachineDigits, '0');
  // Fills from the right, one hex digit per four bits, keeping leading zeros: 0x1f gives fourteen
  // zeros then "1f".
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
  // A file that cannot be opened leaves Line empty, which callers read as unknown.
  std::getline(File, Line);
  return Line;
}

// Two random_device draws joined: the first shifted up 32 bits by the multiplication, the second
// added below.
String RandomHex() { return Hex(std::random_device()() * 4294967296ull + std::random_device()()); }

String MachineId() {
  const String Id = FirstLineOf("/etc/machine-id");
  return Id.empty() ? FirstLineOf("/var/lib/dbus/machine-id") : Id;
}

String MachineOfThisProcess() {
  const String Id = MachineId();
  // Hashing gives the name a fixed 16-digit field whatever the id's length.
  return Id.empty() ? RandomHex() : Hex(Digest(Id));
}

/// How the link of a process namespace reads: the older names' digests folded it in so.
String NamespaceLink(Int64 Namespace) { return "pid:[" + IntToStr(Namespace) + "]"; }

/// The boot's id; "" when it cannot be read.
String BootId() { return FirstLineOf("/proc/sys/kernel/random/boot_id"); }

bool AllOf(std::string_view Text, bool (*Test)(unsigned char)) {
  return std::all_of(Text.begin(), Text.end(), [Test](char C) { return Test(static_cast<unsigned char>(C)); });
}

bool IsLetterOrDigit(unsigned char C) { return std::isalnum(C) != 0; }
bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
bool IsLowerHexDigit(unsigned char C) { return IsDigit(C) || (C >= 'a' && C <= 'f'); }
bool IsDigest(std::string_view Text) { return Text.size() == MachineDigits && AllOf(Text, IsLowerHexDigit); }
/// A number without a leading zero of at most Digits digits.
bool IsNumber(std::string_view Text, size_t Digits) {
  return !Text.empty() && Text.size() <= Digits && Text[0] != '0' && AllOf(Text, IsDigit);
}

/// Text cut at each '-'.
std::vector<std::string_view> FieldsOf(std::string_view Text) {
  std::vector<std::string_view> Fields;
  for (size_t Start = 0;;) {
    const size_t End = Text.find('-', Start);
    // A substr length of npos takes the rest; "a--b" gives "a", "", "b", and empty text gives one
    // empty field.
    Fields.push_back(Text.substr(Start, End == std::string_view::npos ? End : End - Start));
    if (End == std::string_view::npos) return Fields;
    Start = End + 1;
  }
}

}  // namespace

const String& ThisMachine() {
  static const String Machine = MachineOfThisProcess();
  return Machine;
}

Int64 ThisNamespace() {
  // Not kept: a process forked into a namespace of its own runs in another one than its parent.
  struct stat Info {};
  // The inode of the namespace link names the namespace; 0 where /proc cannot be read.
  return stat("/proc/self/ns/pid", &Info) == 0 ? Int64(Info.st_ino) : 0;
}

bool ThisBootKnown() {
  static const bool Known = !BootId().empty();
  return Known;
}

time_t ThisBootBegan() {
  timespec Now {};
  timespec SinceBoot {};
  clock_gettime(CLOCK_REALTIME, &Now);
  clock_gettime(CLOCK_BOOTTIME, &SinceBoot);
  // Realtime minus time since boot, so the result moves whenever the wall clock is set.
  return Now.tv_sec - SinceBoot.tv_sec;
}

const String& ThisBoot() {
  static const String Boot = ThisBootKnown() ? Hex(Digest(BootId())) : RandomHex();
  return Boot;
}

String RandomFileLetters() {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device Source;
  // The array holds 62 characters plus its terminator, so indices run 0 to 61.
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
  const String Tail = String(Mark) + Letters + "-" + IntToStr(getpid()) + "-" + ThisMachine() + "-" + ThisBoot() + "-" +
                      IntToStr(ThisNamespace()) + String(Suffix);
  // The final name part gets whatever the tail leaves of 255 bytes.
  return ExtractFilePath(FinalName) + CutUtf8(ExtractFileName(FinalName), 255 - Tail.size()) + Tail;
}

std::optional<TUnfinishedName> ParseUnfinishedFileName(const String& FileName) {
  const String Name = ExtractFileName(FileName);
  const size_t At = Name.rfind(Mark);
  // At == 0 refuses a name that has no final name before the mark.
  if (At == String::npos || At == 0 || !Name.ends_with(Suffix)) return std::nullopt;
  // <letters>-<process>-<machine>-<boot>-<namespace>; older versions wrote no namespace, the oldest no boot
  const std::vector<std::string_view> Fields =
    FieldsOf(std::string_view(Name).substr(At + Mark.size(), Name.size() - Suffix.size() - At - Mark.size()));
  // Three fields are the oldest form, four the older, five the current: Form is the count less
  // three.
  if (Fields.size() < 3 || Fields.size() > 5) return std::nullopt;
  const std::string_view Letters = Fields[0];
  if (Letters.size() != LetterCount || !AllOf(Letters, IsLetterOrDigit)) return std::nullopt;
  // The process id may have ten digits, which can exceed INT_MAX, hence the later check.
  if (!IsNumber(Fields[1], 10) || !IsDigest(Fields[2])) return std::nullopt;
  if (Fields.size() > 3 && !IsDigest(Fields[3])) return std::nullopt;
  // A namespace that could not be told is written 0.
  if (Fields.size() > 4 && Fields[4] != "0" && !IsNumber(Fields[4], 19)) return std::nullopt;
  const Int64 Process = std::stoll(String(Fields[1]));
  if (Process > INT_MAX) return std::nullopt;
  const String Boot = Fields.size() > 3 ? String(Fields[3]) : String();
  const Int64 Namespace = Fields.size() > 4 ? std::stoll(String(Fields[4])) : 0;
  return TUnfinishedName { ExtractFilePath(FileName) + Name.substr(0, At), String(Letters), String(Fields[2]), Boot,
                           Namespace, Process, TUnfinishedName::TForm(Fields.size() - 3) };
}

bool IsUnfinishedFileName(const String& FileName) { return ParseUnfinishedFileName(FileName).has_value(); }

bool RecogniseOlderName(TUnfinishedName& Name, const std::vector<Int64>& Namespaces) {
  if (Name.Form == TUnfinishedName::Current) return false;
  // What the digest folded in besides the namespace: where that is unknown here, nothing can be told.
  String Folded;
  // The older digest folded in the machine id; the oldest one the host name and boot id.
  if (Name.Form == TUnfinishedName::Older) {
    Folded = MachineId();
  } else if (!BootId().empty()) {
    char Host[256] {};
    gethostname(Host, sizeof Host - 1);
    Folded = String(Host) + "\n" + BootId();
  }
  if (Folded.empty()) return false;
  for (const Int64 Namespace : Namespaces) {
    // Only a digest recomputed with one of the candidate namespaces identifies the name as this
    // machine's.
    if (Hex(Digest(Folded + "\n" + NamespaceLink(Namespace))) != Name.Machine) continue;
    Name.Machine = ThisMachine();
    // The oldest form had no boot field; a match proves it was written in this boot.
    if (Name.Form == TUnfinishedName::Oldest) Name.Boot = ThisBoot();
    Name.Namespace = Namespace;
    Name.Form = TUnfinishedName::Current;
    return true;
  }
  return false;
}
