# Doxygen's input filter for the public headers: their API comments are
# plain // comments, which Doxygen would pass over. A block of comment lines
# right before a declaration becomes its documentation (///), a comment
# after a declaration on its line documents that declaration (///<), and the
# file's first block documents the file. Blocks followed by a blank line,
# and the section rulers (// ----), stay plain comments. Example lines in a
# block (indented by three blanks or more) become code.
#   awk -f doxygen-filter.awk header.h
function flush_block(asDocs,    i, line, text, inExample) {
    inExample = 0
    if (firstBlock) {
        # The file's own description: documenting the file is what lists its
        # functions and constants.
        print "/// @file"
        asDocs = 1
        firstBlock = 0
    }
    for (i = 1; i <= n; i++) {
        line = block[i]
        if (!asDocs || line ~ /^[ \t]*\/\/ ?-----/) {
            print line
            continue
        }
        text = line
        sub(/^[ \t]*\/\//, "", text)
        if (text ~ /^   /) {
            # An example: a blank line before it, then a code block.
            if (!inExample) print indentOf[i] "///"
            inExample = 1
            print indentOf[i] "///    " text
        } else {
            if (inExample) print indentOf[i] "///"
            inExample = 0
            print indentOf[i] "///" text
        }
    }
    n = 0
}
NR == 1 {
    firstBlock = $0 ~ /^[ \t]*\/\//
    if (!firstBlock) print "/// @file"
}
{
    if ($0 ~ /^[ \t]*\/\//) {
        n++
        block[n] = $0
        match($0, /^[ \t]*/)
        indentOf[n] = substr($0, 1, RLENGTH)
        next
    }
    if (n > 0) flush_block($0 !~ /^[ \t]*$/)
    line = $0
    # A trailing comment after a declaration documents it.
    if (line ~ /[;,{][ \t]+\/\/ / && line !~ /"[^"]*\/\/[^"]*"/)
        sub(/[ \t]+\/\/ /, " ///< ", line)
    print line
}
END { if (n > 0) flush_block(0) }
