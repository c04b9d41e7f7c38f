#pragma once
// The first line of a test, "if (...) {", in its three forms:
//   if (posn(010,020,030,040) && v5!=1) {   four position bytes, then conditions
//   if (said(look,door) && v5!=1) {         two words, then conditions
//   if (v5!=1 && v12==3) {                  conditions alone, or none: if () {
// A condition is a variable, "==" or "!=" and a value from 0 to 127.

#include <array>
#include <cstdint>
#include <vector>

#include "assembler/listing_names.h"
#include "assembler/listing_text.h"
#include "assembler/parsed_listing.h"
#include "assembler/reading.h"

enum class TestForm : uint8_t { Position, Said, Conditions };

constexpr size_t positionBytes = 4;

struct TestHeader {
    TestForm form = TestForm::Conditions;
    std::array<uint8_t, positionBytes> bytes{};  // P1 to P4, or the two word codes
    std::vector<uint8_t> conditions;             // each a variable and a comparison byte
};

// Reads the line from "if" to its end, with the names as the lister
// prints them, and when it does not read so, with their other spellings
// too. In the Idle script the first position byte is the test's opcode, at
// most 250; so is a said test's first word in the Input script. A said
// test in the Idle script reads, and the caller refuses it.
bool readTestHeader(ListingText& text, ScriptKind script, const ListingNames& names, TestHeader& header,
                    Failure& failure);
