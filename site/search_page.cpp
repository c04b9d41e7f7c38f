/*
 * Builds the search page: a form, a status line, an empty hit list, then the index script and the
 * search script. On loading, the search script fills the box from the address's q and searches
 * once; after that, each pause in typing puts the new text in the address and searches again. A
 * search scans the lower-cased texts in index order, replaces the whole hit list and rewrites the
 * status line. It counts entries, not occurrences, so a message that holds the word twice is one
 * hit, with its first place marked.
 */
#include "site/search_page.h"

#include <string_view>

#include "site/html.h"
#include "site/layout.h"

namespace {

// The search itself. Every text is lower-cased once, when the page loads,
// so that a key typed costs one indexOf an entry; the hits are written
// into the page with text nodes only, never as markup, whatever bytes the
// disk holds; past the first `shown` hits they are only counted. Typing
// searches once the keys pause, so a fast typist never waits for the
// search of a word that is already gone.
constexpr std::string_view searchScript = R"(<script>
'use strict';
(function () {
  const kinds = ['message', 'word', 'variable', 'object', 'action'];
  const shown = 200;      // hits written into the page; the rest are counted
  const pause = 80;       // milliseconds of no typing before a search
  const entries = window.searchIndex || [];
  const haystack = entries.map(entry => entry[1].toLowerCase());
  const box = document.getElementById('query');
  const status = document.getElementById('status');
  const hits = document.getElementById('hits');

  // The text with the first place that matches marked.
  function quoted(text, at, length) {
    const code = document.createElement('code');
    const mark = document.createElement('mark');
    mark.textContent = text.slice(at, at + length);
    code.append(text.slice(0, at), mark, text.slice(at + length));
    return code;
  }

  function hit(entry, at, length) {
    const item = document.createElement('li');
    const kind = document.createElement('span');
    kind.className = 'quiet';
    kind.textContent = kinds[entry[0]];
    item.append(kind, ' ', quoted(entry[1], at, length), ' ');
    entry[2].forEach((link, index) => {
      const anchor = document.createElement('a');
      anchor.href = link[1];
      anchor.textContent = link[0];
      item.append(index === 0 ? '' : ', ', anchor);
    });
    return item;
  }

  function search() {
    const started = performance.now();
    const query = box.value.toLowerCase();
    const found = document.createDocumentFragment();
    let count = 0;
    if (query !== '') {
      for (let i = 0; i < haystack.length; ++i) {
        const at = haystack[i].indexOf(query);
        if (at >= 0 && ++count <= shown) found.append(hit(entries[i], at, query.length));
      }
    }
    hits.replaceChildren(found);
    const took = performance.now() - started;
    status.dataset.milliseconds = took.toFixed(2);
    if (query === '') {
      status.textContent = entries.length + ' messages, words and names to search.';
    } else {
      status.textContent = (count === 0 ? 'Nothing' : count === 1 ? '1 place' : count + ' places') +
        ' on the disk ' + (count === 1 ? 'holds' : 'hold') + ' \u201C' + box.value + '\u201D' +
        (count > shown ? '; the first ' + shown + ' are shown, ' + (count - shown) + ' more' : '') +
        ' (' + took.toFixed(1) + ' ms).';
    }
  }

  let waiting = 0;
  box.addEventListener('input', () => {
    clearTimeout(waiting);
    waiting = setTimeout(() => {
      try {
        history.replaceState(null, '', '?q=' + encodeURIComponent(box.value));
      } catch (refused) {
        // Some browsers keep a file:// address as it is; the search works all the same.
      }
      search();
    }, pause);
  });
  box.value = new URLSearchParams(location.search).get('q') || '';
  search();
  document.body.dataset.searched = 'yes';
})();
</script>
)";

}  // namespace

std::string searchPageHtml(bool comparison)
{
    std::string out;
    beginPage(out, "Search", "", comparison);
    // The form sends its field as q by GET, the default method, so pressing Enter reloads this
    // page with ?q= and the script picks the text up from there.
    out += "<p>Finds, as you type, every message of the rooms (with the lines that print it), every word of "
           "the vocabulary, and the names of the variables, objects and actions the rooms use. Case does not "
           "matter.</p>\n"
           "<form class=\"find\" role=\"search\" action=\"";
    out += searchPage;
    // The script finds these elements by the ids query, status and hits, so a renamed id must
    // change in both places. Its first search overwrites the text about JavaScript, which stays
    // where scripts do not run.
    out += "\"><label for=\"query\">Find</label> <input id=\"query\" type=\"search\" name=\"q\" "
           "autocomplete=\"off\" autofocus></form>\n"
           "<p id=\"status\" aria-live=\"polite\">The search needs JavaScript.</p>\n"
           "<ol id=\"hits\" class=\"hits\"></ol>\n<script src=\"";
    // The index must load before the search, which reads window.searchIndex once as it starts;
    // without it the table counts as empty.
    out += searchIndexFile;
    out += "\"></script>\n";
    // Comes after the elements it looks up, as it runs at once. With 250 matching entries it lists
    // 200 and the status says "250 places" and "the first 200 are shown, 50 more".
    out += searchScript;
    endPage(out);
    return out;
}
