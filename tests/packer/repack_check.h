#pragma once
// What a repacked image must give, checked apart from the packer's own
// check: every file of the folder back as it was made (a view followed by
// nothing but F6 to the end of its extent; a new sound block's missing
// sounds as streams of no events), every other file as before, and every
// byte outside the sectors of the entries that changed, the directory and
// a changed dictionary as it was. `compacted` names the entries whose
// resources --compact moved unchanged: their files must come back as
// before, their sectors and entries may change.

#include <gtest/gtest.h>

#include "tests/packer/random_disk.h"

// The files `extract` gives from `image` through the extractor's core;
// fails the test when the extraction is not clean.
NamedFiles extractedFiles(const Bytes& image);

void expectRepacked(const Bytes& before, const NamedFiles& beforeFiles, const NamedFiles& folder,
                    const Bytes& after, const NamedFiles& afterFiles, const std::vector<int>& compacted = {});
