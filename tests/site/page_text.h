#pragma once
// Reading the site's pages back the way a reader of the HTML would: the
// text of an element with the markup taken out and the references decoded,
// the links, and the anchors.

#include <set>
#include <string>
#include <string_view>
#include <vector>

// `markup` without its tags, with &lt; &gt; &amp; &quot; decoded and each
// numeric reference &#xNN; (or &#NN;) below 256 read as the byte of that
// value, as the site writes bytes that are no UTF-8 text. An unknown
// reference is kept as it stands, so that a comparison shows it.
std::string decodeHtmlText(std::string_view markup);

// The markup inside the first <pre class="listing"> of a page, or nothing.
std::string_view listingMarkup(std::string_view page);

// The values of every href="..." and src="..." attribute, in page order.
std::vector<std::string> linkTargets(std::string_view page);

// The values of every id="..." attribute.
std::set<std::string> anchors(std::string_view page);
