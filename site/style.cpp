/*
 * Holds the stylesheet as one string literal and hands out a view of it. Colours are custom
 * properties on :root, and the dark scheme redefines just those, so a rule written with var()
 * serves both schemes. A colour added to the light block alone keeps its light value in the dark.
 * The map's colours take one more step: a .map-* class sets --swatch, and both the blocks of the
 * disk map and the squares of its legend paint with it, so the same class on either gives matching
 * colours.
 */
#include "site/style.h"

std::string_view siteStyleSheet()
{
    // A listing's line numbers take exactly two tab stops (8ch), so that
    // the tabs of the listing still line up one level under the other. Each
    // is drawn into the empty link that starts its line, so it can be
    // clicked and copied as a link but is no part of the listing's text.
    return R"css(:root {
  color-scheme: light dark;
  --background: #fcfcfa;
  --text: #1c1c1a;
  --quiet: #5e5e58;
  --link: #0a55a0;
  --rule: #d6d6cf;
  --head: #efefe9;
  --target: #fff0a0;
  --fault: #a0140c;
  --fault-background: #fde9e6;
  --map-directory: #3d3d8f;
  --map-dictionary: #7a3d8f;
  --map-room: #2f7d4f;
  --map-picture: #8fcf7a;
  --map-sound: #d08a1e;
  --map-view: #2f8fb8;
  --map-free: #e4e4dc;
  --map-filler: #b8b8ae;
  --map-data: #a0140c;
  --removed: #8a1c14;
  --removed-background: #fbe4e1;
  --added: #1d5e20;
  --added-background: #e2f4df;
}

@media (prefers-color-scheme: dark) {
  :root {
    --background: #171716;
    --text: #e5e5df;
    --quiet: #a0a099;
    --link: #8cc3ff;
    --rule: #3b3b37;
    --head: #242421;
    --target: #4d4420;
    --fault: #ffb3a6;
    --fault-background: #3d1b17;
    --map-directory: #8c8cf0;
    --map-dictionary: #d08cf0;
    --map-room: #4fc27f;
    --map-picture: #2e6b2a;
    --map-sound: #f0b050;
    --map-view: #5cc0ea;
    --map-free: #3a3a35;
    --map-filler: #5e5e58;
    --map-data: #ff7a66;
    --removed: #ffb8ae;
    --removed-background: #42201c;
    --added: #b4e6ac;
    --added-background: #1d3a1b;
  }
}

body {
  margin: 0 auto;
  max-width: 75rem;
  padding: 0 1rem 3rem;
  background: var(--background);
  color: var(--text);
  font: 1rem/1.5 system-ui, sans-serif;
}

nav {
  display: flex;
  flex-wrap: wrap;
  gap: 1.25rem;
  padding: 0.75rem 0;
  border-bottom: 1px solid var(--rule);
}

a { color: var(--link); }

h1 { font-size: 1.6rem; margin: 1.25rem 0 0.75rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.5rem; }
h3 { font-size: 1rem; margin: 1rem 0 0.25rem; }

pre, code { font-family: ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace; }

pre {
  tab-size: 4;
  -moz-tab-size: 4;
  overflow-x: auto;
  padding: 0.75rem;
  border: 1px solid var(--rule);
  background: var(--head);
}

pre.listing { counter-reset: line; background: none; }

pre.listing > span > a.line {
  display: inline-block;
  width: 5ch;
  margin-right: 3ch;
  text-align: right;
  color: var(--quiet);
  text-decoration: none;
  user-select: none;
}

pre.listing > span > a.line::before {
  counter-increment: line;
  content: counter(line);
}

pre.listing > span > a.line:hover { color: var(--link); text-decoration: underline; }

pre.listing > span.fault { color: var(--fault); background: var(--fault-background); font-weight: bold; }

.fault { color: var(--fault); }

a.guessed { text-decoration-style: dotted; text-decoration-thickness: 2px; }
a.guessed.unsure { text-decoration-style: wavy; text-decoration-thickness: 1px; }

pre.listing > span:target, section:target > h2, tr:target { background: var(--target); }

table { border-collapse: collapse; margin: 0.5rem 0 1rem; min-width: 24rem; }
caption { text-align: left; font-weight: bold; padding: 0.25rem 0; }
th, td { padding: 0.25rem 0.75rem 0.25rem 0; border-bottom: 1px solid var(--rule); text-align: left; vertical-align: top; }
thead th { border-bottom: 2px solid var(--rule); }
td.number, th.number { text-align: right; font-variant-numeric: tabular-nums; }

ul.uses { margin: 0.25rem 0 0.75rem; padding-left: 1.25rem; }
ul.uses code { white-space: pre; }

audio { height: 2rem; vertical-align: middle; }

.quiet { color: var(--quiet); }

/* The disk's map: a block a run of sectors, as wide as its sectors (its
   flex-grow), but at least 3 pixels, so that the smallest can be seen and
   clicked; a bar of more blocks than that allows scrolls. A block's text is
   its title, there for readers and copying, not shown. */
.map-directory { --swatch: var(--map-directory); }
.map-dictionary { --swatch: var(--map-dictionary); }
.map-room { --swatch: var(--map-room); }
.map-picture { --swatch: var(--map-picture); }
.map-sound { --swatch: var(--map-sound); }
.map-view { --swatch: var(--map-view); }
.map-free { --swatch: var(--map-free); }
.map-filler { --swatch: var(--map-filler); }
.map-data { --swatch: var(--map-data); }

div.disk-map {
  display: flex;
  height: 2.5rem;
  margin: 0.5rem 0;
  overflow-x: auto;
  border: 1px solid var(--rule);
}

div.disk-map > * {
  flex-basis: 0;
  min-width: 3px;
  overflow: hidden;
  white-space: nowrap;
  color: transparent;
  font-size: 0;
  background: var(--swatch);
}

div.disk-map > a:hover, div.disk-map > a:focus { outline: 2px solid var(--text); outline-offset: -2px; }

ul.map-legend { display: flex; flex-wrap: wrap; gap: 0.25rem 1.25rem; margin: 0; padding: 0; list-style: none; }

ul.map-legend > li::before {
  content: "";
  display: inline-block;
  width: 0.9em;
  height: 0.9em;
  margin-right: 0.35em;
  vertical-align: -0.1em;
  border: 1px solid var(--rule);
  background: var(--swatch);
}

pre.diff { background: none; padding: 0.25rem 0; }
pre.diff > span { display: block; padding-right: 0.75rem; }
pre.diff .old, pre.diff .new {
  display: inline-block;
  width: 5ch;
  margin-right: 1ch;
  text-align: right;
  color: var(--quiet);
  user-select: none;
}
p.hunk { margin: 0.75rem 0 0; font-family: ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace; color: var(--quiet); }
.removed { color: var(--removed); background: var(--removed-background); }
.added { color: var(--added); background: var(--added-background); }
pre.diff > span.removed .old, pre.diff > span.added .new { color: inherit; }

nav form.search { margin-left: auto; }
nav.neighbours, nav.parts { gap: 1rem; padding: 0.25rem 0; border-bottom: none; }
input[type="search"] {
  font: inherit;
  padding: 0.125rem 0.375rem;
  color: var(--text);
  background: var(--background);
  border: 1px solid var(--rule);
}
form.find input[type="search"] { width: min(30rem, 80%); }
ol.hits > li { margin: 0.25rem 0; }
ol.hits code { white-space: pre-wrap; }
mark { background: var(--target); color: inherit; }
dl.tag { display: grid; grid-template-columns: max-content 1fr; gap: 0 1rem; margin: 0 0 1rem; }
dl.tag > dd { margin: 0; }
)css";
}
