/*
 * Checks FoldCodePoint first against a table of chosen code points, then over all of Unicode. The
 * table test pairs each input with its expected folded form across scripts with case. The sweep
 * requires every result to stay within Unicode and to fold to itself, and more than 1400 code
 * points to change.
 */
#include "platform/base/CaseFolding.h"

#include <gtest/gtest.h>

#include <ios>

namespace {

TEST(CaseFoldingTest, EachScriptWithCaseFoldsToOneFormAndTheRestStays) {
  struct TCase {
    char32_t From;
    char32_t To;
  };
  // Pairs whose From equals To check that caseless or already folded code points stay, up to the
  // last code point, 0x10FFFF.
  const TCase Cases[] = {
    { U'A', U'a' },         { U'Z', U'z' },         { U'a', U'a' },         { U'@', U'@' },
    { U'[', U'[' },         { U'À', U'à' },         { U'×', U'×' },         { U'Þ', U'þ' },
    { U'ß', U'ß' },         { U'ÿ', U'ÿ' },         { U'µ', U'μ' },         { U'Ā', U'ā' },
    { U'ā', U'ā' },         { U'Į', U'į' },         { U'İ', U'İ' },         { U'ı', U'ı' },
    { U'Ÿ', U'ÿ' },         { U'ſ', U's' },         { U'Ǆ', U'ǆ' },         { U'ǅ', U'ǆ' },
    { U'Σ', U'σ' },         { U'ς', U'σ' },         { U'ϐ', U'β' },         { U'Ё', U'ё' },
    { U'Ѡ', U'ѡ' },         { U'Ա', U'ա' },         { U'Ⴀ', U'ⴀ' },         { U'ꭰ', U'Ꭰ' },
    { U'Ḁ', U'ḁ' },         { U'ẞ', U'ß' },         { U'Ω', U'ω' },         { U'\u212A', U'k' },
    { U'Ⅰ', U'ⅰ' },         { U'Ⓐ', U'ⓐ' },         { U'Ａ', U'ａ' },       { U'𐐀', U'𐐨' },
    { U'𞤀', U'𞤢' },        { U'中', U'中' },       { U'1', U'1' },         { 0x10FFFF, 0x10FFFF },
  };
  // The failing code point is cast to unsigned so the stream prints it as a hexadecimal number.
  for (const TCase& Case : Cases) EXPECT_EQ(FoldCodePoint(Case.From), Case.To) << std::hex << unsigned(Case.From);
}

// A folded letter folds to itself, and no code point folds outside Unicode: two spellings compared by their
// folded letters compare the same however often they were folded.
TEST(CaseFoldingTest, FoldingIsStableOverEveryCodePoint) {
  int Folded = 0;
  // char32_t can hold 0x110000, so the loop ends after 0x10FFFF instead of wrapping.
  for (char32_t C = 0; C <= 0x10FFFF; ++C) {
    const char32_t Once = FoldCodePoint(C);
    // The bool adds 1 for each code point that changes.
    Folded += Once != C;
    ASSERT_LE(Once, char32_t(0x10FFFF)) << std::hex << unsigned(C);
    // A second fold must leave the first fold's result unchanged.
    ASSERT_EQ(FoldCodePoint(Once), Once) << std::hex << unsigned(C);
  }
  EXPECT_GT(Folded, 1400) << "every script with case, not only Latin, Greek and Cyrillic";
}

}  // namespace
