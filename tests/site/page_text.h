#pragma once
// Reading the site's pages back the way a reader of the HTML would: the
// text of an element with the markup taken out and the references decoded,
// the links, and the anchors.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// `markup` without its tags, with &lt; &gt; &amp; &quot; decoded and each
// numeric reference &#xNN; (or &#NN;) below 256 read as the byte of that
// value, as the site writes bytes that are no UTF-8 text. An unknown
// reference is kept as it stands, so that a comparison shows it.
std::string decodeHtmlText(std::string_view markup);

// The markup inside the first <pre class="listing"> of a page, or nothing.
std::string_view listingMarkup(std::string_view page);

// The lines of a page's listing, as a reader sees them (line feed left
// out), each with whether the page marks it as a fault in the room.
std::vector<std::pair<std::string, bool>> markedLines(std::string_view page);

// Whether a listing line reads as one that reports a fault in the room:
// after its tabs, "Error: ", "; Invalid action " or "; Warning: ".
bool readsAsFault(std::string_view line);

// The values of every href="..." and src="..." attribute, in page order.
std::vector<std::string> linkTargets(std::string_view page);

// The values of every id="..." attribute.
std::set<std::string> anchors(std::string_view page);

// Base64 (RFC 4648) back to its bytes; padding and other characters are
// skipped.
std::vector<uint8_t> decodeBase64(std::string_view text);

// The VGM files the index's sound players hold, by the sound's name
// (data-name="SND.n", data-vgm="base64").
std::map<std::string, std::vector<uint8_t>> playerSounds(std::string_view page);
