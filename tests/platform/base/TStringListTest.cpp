/*
 * Tests TStringList: sorted insertion and its duplicate rules, finding, refusing positional edits
 * on sorted lists, index errors, name=value pairs, conversion to and from text, comma text and
 * delimited text, change events, assigning, lists that own their objects, custom sorting, and
 * loading and saving through files and streams. LinesOf reads a list back into a vector for
 * comparison, and Fill adds lines with Add, so a sorted list places each one. TCounted tracks
 * through a shared counter how many objects an owning list has left alive. ExpectError checks both
 * the type and the message of a raised error. TStringListFileTest writes raw bytes into a scratch
 * folder and reads them back, so that byte order marks and line breaks can be checked exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/TFileStream.h"
#include "platform/base/TStringList.h"
#include "platform/base/TStringStream.h"
#include "tests/ScratchFolder.h"

namespace {

using TLines = std::vector<String>;

TLines LinesOf(const TStrings& List) {
  TLines lines;
  // Reads through Strings(i), so the result follows the list's current order.
  for (int i = 0; i < List.Count(); ++i) lines.push_back(List.Strings(i));
  return lines;
}

void Fill(TStrings& List, const TLines& Lines) {
  for (const String& line : Lines) List.Add(line);
}

// An object that counts how many of its kind are alive, to see what an owning list frees.
struct TCounted : TObject {
  // Live refers to the test's counter, so the destructor's decrement shows once an owning list
  // frees the object.
  explicit TCounted(int& ALive) : Live(ALive) { ++Live; }
  ~TCounted() override { --Live; }
  int& Live;
};

// Fails the test when Action raises nothing; exceptions of other types pass through.
template <class TError> void ExpectError(const std::function<void()>& Action, const String& Text) {
  try {
    Action();
    ADD_FAILURE() << "no exception, expected: " << Text;
  } catch (const TError& e) {
    EXPECT_EQ(e.Message, Text);
  }
}

TEST(TStringListTest, SortedListsPlaceAddedStringsAndApplyDuplicates) {
  struct TCase {
    TDuplicates Duplicates;
    bool CaseSensitive;
    TLines Expected;
  };
  const TCase cases[] = {
    { dupIgnore, false, { "apple", "Banana", "cherry" } },
    { dupAccept, false, { "apple", "banana", "Banana", "cherry", "cherry" } },  // new equals go first
    { dupIgnore, true, { "Banana", "apple", "banana", "cherry" } },
  };
  for (const TCase& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.Duplicates);
    list.SetCaseSensitive(c.CaseSensitive);
    Fill(list, { "cherry", "Banana", "apple", "banana", "cherry" });
    EXPECT_EQ(LinesOf(list), c.Expected) << c.Duplicates << c.CaseSensitive;
  }

  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(dupError);
  Fill(strict, { "b", "a" });
  // The default comparison ignores case, so "B" counts as a duplicate of "b" and dupError raises
  // without adding it.
  ExpectError<EStringListError>([&] { strict.Add("B"); }, "String list does not allow duplicates");
  EXPECT_EQ(LinesOf(strict), (TLines { "a", "b" }));
}

TEST(TStringListTest, SortingAnExistingListAndFindingInIt) {
  TStringList list;
  Fill(list, { "delta", "Alpha", "charlie", "bravo" });
  list.SetSorted(true);
  EXPECT_EQ(LinesOf(list), (TLines { "Alpha", "bravo", "charlie", "delta" }));
  int index = -1;
  EXPECT_TRUE(list.Find("CHARLIE", index));
  // Find ignores case by default: CHARLIE matches at 2.
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find("beta", index));
  // A failed Find still sets index to where the string would be inserted, here between Alpha and
  // bravo.
  EXPECT_EQ(index, 1);  // where it would go
  EXPECT_EQ(list.IndexOf("DELTA"), 3);
  EXPECT_EQ(list.IndexOf("echo"), -1);
  list.SetCaseSensitive(true);  // re-sorts by the new rule
  EXPECT_EQ(LinesOf(list), (TLines { "Alpha", "bravo", "charlie", "delta" }));
  // With case sensitivity, DELTA no longer matches delta.
  EXPECT_EQ(list.IndexOf("DELTA"), -1);
}

TEST(TStringListTest, PositionalChangesOfASortedListAreRefusedAndLoseNothing) {
  TStringList list;
  list.SetSorted(true);
  Fill(list, { "a", "b", "c" });
  const String text = "Operation not allowed on sorted list";
  ExpectError<EStringListError>([&] { list.Insert(0, "z"); }, text);
  ExpectError<EStringListError>([&] { list.Put(0, "z"); }, text);
  ExpectError<EStringListError>([&] { list.Exchange(0, 2); }, text);
  ExpectError<EStringListError>([&] { list.Move(0, 2); }, text);
  // Every refused call leaves the list exactly as it was.
  EXPECT_EQ(LinesOf(list), (TLines { "a", "b", "c" }));
}

TEST(TStringListTest, BadIndexesRaiseTheListIndexError) {
  TStringList list;
  Fill(list, { "a", "b" });
  ExpectError<EStringListError>([&] { list.Strings(2); }, "List index out of bounds (2)");
  ExpectError<EStringListError>([&] { list.Objects(-1); }, "List index out of bounds (-1)");
  ExpectError<EStringListError>([&] { list.Delete(2); }, "List index out of bounds (2)");
  // Insert accepts Count as an append position, so 3 is out of range in a list of 2.
  ExpectError<EStringListError>([&] { list.Insert(3, "x"); }, "List index out of bounds (3)");
  ExpectError<EStringListError>([&] { list.Move(0, 2); }, "List index out of bounds (2)");
  EXPECT_EQ(LinesOf(list), (TLines { "a", "b" }));
}

TEST(TStringListTest, EditingByPosition) {
  TStringList list;
  Fill(list, { "a", "b", "c", "d" });
  list.Insert(0, "start");
  list.Insert(5, "end");
  list.Delete(2);
  list.Exchange(0, 4);
  list.Move(0, 2);
  list.Put(0, "A");
  // Traced: start a b c d end, then Delete(2) gives start a c d end, Exchange gives end a c d
  // start, Move(0,2) gives a c end d start, and Put sets A.
  EXPECT_EQ(LinesOf(list), (TLines { "A", "c", "end", "d", "start" }));
  EXPECT_EQ(list.IndexOf("END"), 2);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("END"), -1);
}

TEST(TStringListTest, NamesAndValues) {
  TStringList list;
  Fill(list, { "Width=640", "no separator", "Empty=", "=nameless", "Path=a=b" });
  struct TCase {
    int Index;
    String Name, Value;
  };
  for (const TCase& c : { TCase { 0, "Width", "640" }, TCase { 1, "", "" }, TCase { 2, "Empty", "" },
                          TCase { 3, "", "nameless" }, TCase { 4, "Path", "a=b" } }) {
    // The name is the text before the first '=' and the value is all after it, so Path=a=b gives
    // a=b; a line without '=' has an empty name and an empty value.
    EXPECT_EQ(list.Names(c.Index), c.Name) << c.Index;
    EXPECT_EQ(list.ValueFromIndex(c.Index), c.Value) << c.Index;
  }
  // IndexOfName ignores case, and a line without a separator has no name to match.
  EXPECT_EQ(list.IndexOfName("WIDTH"), 0);
  EXPECT_EQ(list.IndexOfName("no separator"), -1);
  EXPECT_EQ(list.Values("path"), "a=b");
  EXPECT_EQ(list.Values("missing"), "");

  list.SetValue("width", "800");  // replaces in place, under the new spelling
  list.SetValue("Height", "480");  // appends
  list.SetValue("Empty", "");      // deletes
  list.SetValue("Missing", "");    // nothing to delete
  // Removing Empty= moves =nameless up to index 2, and Height is appended at the end.
  EXPECT_EQ(LinesOf(list), (TLines { "width=800", "no separator", "=nameless", "Path=a=b", "Height=480" }));

  list.SetNameValueSeparator(':');
  list.SetValue("Key", "v");
  // The new separator is used both to write the pair and to look it up.
  EXPECT_EQ(list.Values("KEY"), "v");
  EXPECT_EQ(list.Strings(list.Count() - 1), "Key:v");
}

TEST(TStringListTest, SettingAValueOnASortedListAddsItInPlace) {
  TStringList list;
  list.SetSorted(true);
  Fill(list, { "b=1", "d=2" });
  // SetValue on a sorted list places the new pair in order instead of appending it.
  list.SetValue("c", "3");
  EXPECT_EQ(LinesOf(list), (TLines { "b=1", "c=3", "d=2" }));
}

TEST(TStringListTest, TextJoinsWithLineFeedsAndSplitsEveryLineBreak) {
  struct TCase {
    String Text;
    TLines Lines;
  };
  const TCase cases[] = {
    { "", {} },
    { "one", { "one" } },
    { "one\n", { "one" } },
    { "one\ntwo\n", { "one", "two" } },
    { "one\r\ntwo\r\n", { "one", "two" } },
    { "one\rtwo", { "one", "two" } },
    { "one\n\r\n\rtwo", { "one", "", "", "two" } },
    { "\n", { "" } },
    { "tab\there\xC3\xA4", { "tab\there\xC3\xA4" } },
  };
  for (const TCase& c : cases) {
    TStringList list;
    list.SetText(c.Text);
    EXPECT_EQ(LinesOf(list), c.Lines) << c.Text;
  }
  TStringList list;
  Fill(list, { "a", "", "b" });
  // Text ends every line with \n, the last one included.
  EXPECT_EQ(list.Text(), "a\n\nb\n");
}

TEST(TStringListTest, CommaTextQuotesWhatWouldNotReadBack) {
  struct TCase {
    TLines Lines;
    String Text;
  };
  const TCase cases[] = {
    { {}, "" },
    { { "" }, "\"\"" },
    { { "", "" }, "," },
    { { "a", "b c", "d,e", "say \"hi\"", "", "f" }, "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\",,f" },
    { { "tab\there" }, "\"tab\there\"" },
  };
  for (const TCase& c : cases) {
    TStringList list;
    Fill(list, c.Lines);
    EXPECT_EQ(list.CommaText(), c.Text);
    TStringList back;
    back.SetCommaText(c.Text);
    EXPECT_EQ(LinesOf(back), c.Lines) << c.Text;
  }
}

TEST(TStringListTest, CommaTextParsingTreatsBlanksAsSeparators) {
  struct TCase {
    String Text;
    TLines Lines;
  };
  const TCase cases[] = {
    { "a b", { "a", "b" } },
    { "  a ,  b  ", { "a", "b" } },
    { "a,,b", { "a", "", "b" } },
    { ",a", { "", "a" } },
    { "a,", { "a", "" } },
    { "\"x y\" z", { "x y", "z" } },
    { "\"unclosed, still", { "unclosed, still" } },
    { "\"a\"b,c", { "a", "b", "c" } },
    { "mid\"quote", { "mid\"quote" } },
  };
  for (const TCase& c : cases) {
    TStringList list;
    list.SetCommaText(c.Text);
    EXPECT_EQ(LinesOf(list), c.Lines) << c.Text;
  }
}

TEST(TStringListTest, DelimitedTextUsesTheListsDelimiterQuoteAndStrictness) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetQuoteChar('\'');
  list.SetDelimitedText("a b;'c;d';'it''s'");
  // Without strictness the blank in "a b" also splits, and '' inside quotes stands for one quote.
  EXPECT_EQ(LinesOf(list), (TLines { "a", "b", "c;d", "it's" }));
  EXPECT_EQ(list.DelimitedText(), "a;b;'c;d';'it''s'");

  list.SetStrictDelimiter(true);
  list.SetDelimitedText(" a b ; c,d ;");
  // A strict delimiter splits only at ';', keeps the blanks, and a trailing ';' adds an empty last
  // item.
  EXPECT_EQ(LinesOf(list), (TLines { " a b ", " c,d ", "" }));
  EXPECT_EQ(list.DelimitedText(), " a b ; c,d ;");
  // In strict mode DelimitedText leaves blanks unquoted, but CommaText still quotes them.
  EXPECT_EQ(list.CommaText(), "\" a b \",\" c,d \",");  // comma text never keeps blanks unquoted
}

TEST(TStringListTest, ChangeEventsFireOncePerOutermostUpdate) {
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &list);
    ++changing;
  };
  list.OnChange = [&](TObject*) { ++changed; };
  list.Add("a");
  list.Delete(0);
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);

  list.BeginUpdate();
  list.BeginUpdate();
  Fill(list, { "x", "y" });
  // Inside nested updates no events fire; only the outermost EndUpdate fires one OnChanging and
  // one OnChange for all that changed.
  list.EndUpdate();
  list.Clear();
  EXPECT_EQ(changed, 2);
  list.EndUpdate();
  EXPECT_EQ(changing, 3);
  EXPECT_EQ(changed, 3);

  list.SetText("a\nb\nc");  // whole-list setters are one change
  list.SetCommaText("d,e");
  EXPECT_EQ(changed, 5);
  list.Clear();
  list.Clear();  // nothing left to change
  // SetText and SetCommaText each count as one change, giving 5, the first Clear gives 6, and a
  // Clear of an empty list fires nothing.
  EXPECT_EQ(changed, 6);
}

TEST(TStringListTest, AChangeHandlerMayFreeTheList) {
  auto* list = new TStringList;
  bool freed = false;
  list->OnChange = [&](TObject* Sender) {
    // The handler frees the list, so Add must not touch the list once OnChange has returned.
    delete static_cast<TStringList*>(Sender);
    freed = true;
  };
  list->Add("last words");
  EXPECT_TRUE(freed);
}

TEST(TStringListTest, AssignAndAddStringsCopyStringsWithObjects) {
  TObject one, two;
  TStringList source;
  source.AddObject("one", &one);
  source.AddObject("two", &two);
  TStringList target;
  Fill(target, { "old" });
  target.Assign(&source);
  EXPECT_EQ(LinesOf(target), (TLines { "one", "two" }));
  // Objects are copied as the same pointers.
  EXPECT_EQ(target.Objects(1), &two);
  EXPECT_EQ(target.IndexOfObject(&two), 1);
  // No item has a null object, so searching for nullptr finds nothing.
  EXPECT_EQ(target.IndexOfObject(nullptr), -1);

  target.Assign(&target);  // a list assigned to itself keeps its strings
  EXPECT_EQ(LinesOf(target), (TLines { "one", "two" }));
  // Only the two items present when the call starts are added, giving four rather than a growing
  // list.
  target.AddStrings(&target);
  EXPECT_EQ(LinesOf(target), (TLines { "one", "two", "one", "two" }));

  TStringList sorted;
  sorted.SetSorted(true);
  // The sorted list's default duplicate rule drops the second one and two.
  sorted.Assign(&target);  // the target's own rules apply to what it receives
  EXPECT_EQ(LinesOf(sorted), (TLines { "one", "two" }));
  TPersistent unrelated;
  // Assigning from a TPersistent that is not a string list raises EConvertError.
  EXPECT_THROW(target.Assign(&unrelated), EConvertError);
}

TEST(TStringListTest, AnOwningListFreesTheObjectsOfItemsItDrops) {
  int live = 0;
  {
    TStringList list(true);
    // Four counted objects are alive; Move gives b c d a, and Exchange gives c b d a, with a's
    // object still at 3.
    for (const char* s : { "a", "b", "c", "d" }) list.AddObject(s, new TCounted(live));
    TObject* moved = list.Objects(0);
    list.Move(0, 3);  // moving keeps the object alive
    list.Exchange(0, 1);
    EXPECT_EQ(list.Objects(3), moved);
    EXPECT_EQ(live, 4);
    // Deleting c frees its object, leaving 3.
    list.Delete(0);
    EXPECT_EQ(live, 3);
    list.Insert(0, "plain");
    // Clear frees the three objects left, and the plain item has none to free.
    list.Clear();
    EXPECT_EQ(live, 0);
    list.AddObject("e", new TCounted(live));
  }
  // The list's destructor frees the object of e as well.
  EXPECT_EQ(live, 0);
}

TEST(TStringListTest, CustomSortComparesByIndex) {
  TStringList list;
  Fill(list, { "ccc", "a", "bb", "dd" });
  list.CustomSort([](TStringList* List, int Index1, int Index2) {
    return int(List->Strings(Index1).size()) - int(List->Strings(Index2).size());
  });
  // The test expects bb and dd, which have equal lengths, to keep their order.
  EXPECT_EQ(LinesOf(list), (TLines { "a", "bb", "dd", "ccc" }));  // equal lengths keep their order

  // A comparison that is no ordering at all must not take the sort out of bounds or lose items.
  TStringList many;
  for (int i = 0; i < 100; ++i) many.Add(std::to_string(i));
  many.CustomSort([](TStringList*, int Index1, int Index2) { return (Index1 * 7 + Index2 * 3) % 5 - 2; });
  TStringList check;
  check.SetSorted(true);
  check.Assign(&many);
  // The sorted copy drops duplicates, so a count of 100 shows that all 100 distinct strings
  // survived the bad comparison.
  EXPECT_EQ(check.Count(), 100);
}

class TStringListFileTest : public ::testing::Test {
protected:
  void SetUp() override { Dir = Scratch.Path(); }

  // Joins with the path operator, so the folder and the name are separated by one slash.
  String PathOf(const char* Name) const { return (Dir / Name).string(); }
  void WriteBytes(const String& Path, const String& Bytes) const { std::ofstream(Path, std::ios::binary) << Bytes; }
  String ReadBytes(const String& Path) const {
    std::ifstream in(Path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
  }

  TScratchFolder Scratch;
  std::filesystem::path Dir;
};

TEST_F(TStringListFileTest, LoadDropsTheByteOrderMarkAndKeepsEveryOtherByte) {
  const String path = PathOf("in.txt");
  WriteBytes(path, "\xEF\xBB\xBF[Skin]\r\nName=\xE4\xB8\xAD\xE6\x96\x87\r\n\xFF raw\r\n");
  TStringList list;
  list.LoadFromFile(path);
  // The byte order mark is dropped and \r\n splits lines, while the multi-byte text and the lone
  // 0xFF byte are kept unchanged.
  EXPECT_EQ(LinesOf(list), (TLines { "[Skin]", "Name=\xE4\xB8\xAD\xE6\x96\x87", "\xFF raw" }));

  const String out = PathOf("out.txt");
  list.SaveToFile(out);
  // Saving writes \n line ends and no byte order mark.
  EXPECT_EQ(ReadBytes(out), "[Skin]\nName=\xE4\xB8\xAD\xE6\x96\x87\n\xFF raw\n");
}

TEST_F(TStringListFileTest, StreamsReadFromTheirPositionAndWriteWithoutAMark) {
  TStringStream in("skip|a\nb");
  // Position 5 skips "skip|", so loading reads only what follows the position.
  in.SetPosition(5);
  TStringList list;
  list.LoadFromStream(&in);
  EXPECT_EQ(LinesOf(list), (TLines { "a", "b" }));
  TStringStream out;
  list.SaveToStream(&out);
  EXPECT_EQ(out.DataString(), "a\nb\n");
}

TEST_F(TStringListFileTest, AMissingFileRaisesAndLeavesTheListAsItWas) {
  TStringList list;
  Fill(list, { "kept" });
  EXPECT_THROW(list.LoadFromFile(PathOf("missing.txt")), EFOpenError);
  // The failed load leaves the earlier content in place.
  EXPECT_EQ(LinesOf(list), TLines { "kept" });
}

}  // namespace
