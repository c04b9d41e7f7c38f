# Prints, one a line, every text that the README's section on one tool
# (-v tool=NAME) sets in backticks or double quotes, blanks collapsed.
# Indented code blocks are left out; a backticked text is taken before the
# quotes, so `print("Hello")` counts once, whole.
/^## / { inside = ($0 == "## " tool); next }
inside && !/^    / { text = text " " $0 }
END {
    while (match(text, /`[^`]*`/)) {
        show(substr(text, RSTART + 1, RLENGTH - 2))
        text = substr(text, 1, RSTART - 1) " " substr(text, RSTART + RLENGTH)
    }
    while (match(text, /"[^"]*"/)) {
        show(substr(text, RSTART + 1, RLENGTH - 2))
        text = substr(text, RSTART + RLENGTH)
    }
}
function show(term) {
    gsub(/[ \t]+/, " ", term)
    sub(/^ /, "", term)
    sub(/ $/, "", term)
    if (term != "") print term
}
