#pragma once
// Every text a listing may use for a word, a variable, an object or an
// action, and the numbers it stands for. First come the texts the lister
// prints (lister/printed_names), so that each printed text reads back as a
// number that prints the same; then the other spellings: the numbered form
// of a number that has a name ("v12" where variable 12 is "score"), and the
// synonyms of a word. A name given to several numbers stands for each of
// them, the lowest first; the reader takes the first that fits its place
// (a said test's first word is at most 250, an action's arguments follow
// its signature).

#include "assembler/name_index.h"
#include "lister/names.h"
#include "lister/words.h"

struct ListingNames {
    NameIndex variables;
    NameIndex objects;
    NameIndex actions;
    NameIndex firstWords;   // a said test's first word
    NameIndex secondWords;  // and its second
};

ListingNames listingNames(const NameTables& names, const WordTable& words);

// The tables a room is listed with, and the texts its listing may use;
// made once, for any number of listings.
struct ListingTables {
    const NameTables& names;
    const WordTable& words;
    ListingNames spellings;
};

inline ListingTables listingTables(const NameTables& names, const WordTable& words)
{
    return {names, words, listingNames(names, words)};
}
