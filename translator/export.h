#pragma once
// The PO template of a disk's text: a header that says how the file is
// written, then every entry of the disk in order, each with the listing
// lines that print it ("#."), where they stand ("#:"), "no-c-format" when
// it holds a "%" (so no tool takes it for a C format), its key as msgctxt,
// its text as msgid and an empty msgstr. The same disk gives the same
// bytes.

#include <string>
#include <string_view>

#include "translator/charset.h"
#include "translator/disk_text.h"

// `notes`: lines for the header's comments (the budget), or nothing.
std::string exportTemplate(const DiskTexts& disk, const Charset& charset, std::string_view notes = {});
