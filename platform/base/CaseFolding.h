#pragma once
// Unicode's simple case folding: the one-code-point mapping that makes two spellings of a text differing
// only in case equal, for every script Unicode gives case to (the way memory cards' file systems compare
// names, through their up-case tables).
/// The simple case folding of CodePoint (Unicode's mappings of status C and S): mostly its lower-case
/// form ("Ā" gives "ā", "Σ" and "ς" give "σ", the Kelvin sign gives "k", "ẞ" gives "ß"); a code point
/// without one, unchanged.
char32_t FoldCodePoint(char32_t CodePoint);
