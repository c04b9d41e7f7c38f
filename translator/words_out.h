#pragma once
// WORDS.BIN written anew with some groups' words replaced, keeping the
// rules the original follows: its first entry (the mark "!") first; when
// the entries after it are sorted by their text, the new ones are too,
// else each group's new words take its old entries' places, in file order,
// and words beyond the old count follow its last one; each new word takes
// info1 and info2 of the old entry in its place, or of the group's last.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lister/words.h"

std::vector<uint8_t> rewriteWords(const WordTable& words, const std::map<uint8_t, std::vector<std::string>>& newGroups);
