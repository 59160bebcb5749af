// The picture validator.
//
// A picture is compiled once into a small program of character tests and
// branches (the usual construction for regular expressions); matching runs
// every possible path through the picture side by side, one input character
// at a time, so a picture of any shape is matched in time proportional to
// the input times the program, with no backtracking and no way to loop.
// Characters are whole UTF-8 characters (a byte that is not UTF-8 is one of
// its own), in the picture and in the text.
// Paths are kept in priority order (the first alternative, taking an
// optional part, and repeating once more come first): the first path that
// explains the whole input decides how the text is rewritten.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "tv/validate.h"
#include "validate_internal.h"

namespace {

// Programs longer than this (a picture such as "*200{*200#}") are refused as
// malformed: they could never be matched by a text that fits an input line.
const size_t maxProgramSize = 4096;
// Automatic fill never grows the text past this length.
const size_t maxFilledLength = 255;

enum class Test : uchar { digit, letter, upperLetter, upperAny, any, literal };

enum class Op : uchar { test, split, jump, match };

struct Instruction {
    Op op;
    Test test = Test::any;
    std::string literal;
    int x = 0; // split: the preferred branch; jump: the target
    int y = 0; // split: the other branch
};

// ---------------------------------------------------------------- parsing

struct Node {
    enum Kind { atom, sequence, alternatives, optional, repeat } kind;
    Test test = Test::any;
    std::string literal;
    int count = -1; // repeat: the exact count, or -1 for any number
    std::vector<Node> children;
};

// One character of a text (its bytes).
using Char = std::string;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isDigit(const Char& c) {
    return c.size() == 1 && isDigit(c[0]);
}
bool isLetter(const Char& c) {
    return textIsLetter(c.data(), c.size());
}
Char upper(const Char& c) {
    return textUpper(c.data(), c.size());
}
// The character at the start of s (at least one byte of a non-empty text).
Char charAt(const char* s) {
    const size_t len = std::strlen(s);
    return Char(s, len ? size_t(std::max(textChar(s, len).bytes, 1)) : 0);
}

// Recursive descent over the picture. Any fault leaves ok false.
class Parser {
public:
    explicit Parser(const char* pic) : p(pic) {}

    bool parse(Node& root) {
        root = alternativesUntil('\0');
        return ok && *p == '\0';
    }

private:
    // alternatives := sequence { ',' sequence }, up to `closer` (not consumed).
    Node alternativesUntil(char closer) {
        Node alt{Node::alternatives};
        alt.children.push_back(sequenceUntil(closer));
        while (ok && *p == ',') {
            ++p;
            alt.children.push_back(sequenceUntil(closer));
        }
        if (ok && *p != closer) ok = false;
        return alt;
    }

    Node sequenceUntil(char closer) {
        Node seq{Node::sequence};
        while (ok && *p && *p != ',' && *p != closer) {
            if (*p == '}' || *p == ']') { // a closer that opens nothing
                ok = false;
                break;
            }
            seq.children.push_back(item());
        }
        return seq;
    }

    Node item() {
        if (++depth > maxDepth) ok = false;
        Node n{Node::atom};
        if (ok) n = itemAt(*p++);
        --depth;
        return n;
    }

    // The item that starts with c (already consumed).
    Node itemAt(char c) {
        Node n{Node::atom};
        switch (c) {
        case '#':
            n.test = Test::digit;
            return n;
        case '?':
            n.test = Test::letter;
            return n;
        case '&':
            n.test = Test::upperLetter;
            return n;
        case '!':
            n.test = Test::upperAny;
            return n;
        case '@':
            n.test = Test::any;
            return n;
        case ';':
            if (*p == '\0') {
                ok = false;
                return n;
            }
            return literal();
        case '{':
        case '[':
            return group(c);
        case '*':
            return repetition();
        default:
            --p;
            return literal();
        }
    }

    // The character at p, matched as it is.
    Node literal() {
        Node n{Node::atom};
        n.test = Test::literal;
        n.literal = charAt(p);
        p += n.literal.size();
        return n;
    }

    // { alternatives } or [ optional alternatives ], after its opener.
    Node group(char opener) {
        Node inner = alternativesUntil(opener == '{' ? '}' : ']');
        if (ok) ++p; // the closer
        if (opener == '{') return inner;
        Node n{Node::optional};
        n.children.push_back(std::move(inner));
        return n;
    }

    // * [count] item, after the star.
    Node repetition() {
        Node n{Node::repeat};
        if (isDigit(*p)) {
            long count = 0;
            while (isDigit(*p)) {
                // Past the limit the count is refused; the digits are still skipped.
                if (count <= long(maxProgramSize)) count = count * 10 + (*p - '0');
                ++p;
            }
            if (count > long(maxProgramSize)) ok = false;
            n.count = int(count);
        }
        // A repetition needs something to repeat.
        if (*p == '\0' || *p == ',' || *p == '}' || *p == ']') {
            ok = false;
            return n;
        }
        n.children.push_back(item());
        return n;
    }

    static const int maxDepth = 200;
    const char* p;
    bool ok = true;
    int depth = 0;
};

// ---------------------------------------------------------------- code

// Instructions a node compiles to, or more than the limit.
size_t codeSize(const Node& n) {
    size_t size = 0;
    switch (n.kind) {
    case Node::atom:
        return 1;
    case Node::sequence:
        for (const Node& c : n.children)
            size += codeSize(c);
        return size;
    case Node::alternatives:
        for (const Node& c : n.children)
            size += codeSize(c) + 2; // a split and a jump per alternative
        return size;
    case Node::optional:
        return codeSize(n.children[0]) + 1;
    case Node::repeat: {
        size_t body = codeSize(n.children[0]);
        if (n.count < 0) return body + 2;
        if (body != 0 && size_t(n.count) > (maxProgramSize + 1) / body) return maxProgramSize + 1;
        return body * size_t(n.count);
    }
    }
    return 0;
}

void emit(const Node& n, std::vector<Instruction>& code) {
    switch (n.kind) {
    case Node::atom:
        code.push_back({Op::test, n.test, n.literal});
        break;
    case Node::sequence:
        for (const Node& c : n.children)
            emit(c, code);
        break;
    case Node::alternatives: {
        // split a1 next; a1; jump end; next: split a2 next2; ... last alternative
        std::vector<size_t> jumps;
        for (size_t i = 0; i < n.children.size(); ++i) {
            bool last = i + 1 == n.children.size();
            size_t split = code.size();
            if (!last) code.push_back({Op::split});
            emit(n.children[i], code);
            if (!last) {
                jumps.push_back(code.size());
                code.push_back({Op::jump});
                code[split].x = int(split + 1);
                code[split].y = int(code.size());
            }
        }
        for (size_t j : jumps)
            code[j].x = int(code.size());
        break;
    }
    case Node::optional: {
        size_t split = code.size();
        code.push_back({Op::split});
        emit(n.children[0], code);
        code[split].x = int(split + 1);
        code[split].y = int(code.size());
        break;
    }
    case Node::repeat:
        if (n.count >= 0) {
            // A body that compiles to nothing is skipped: repeating it would
            // cost time for no code (nested counted repetitions of an empty
            // group grow as the product of their counts).
            if (codeSize(n.children[0]) == 0) break;
            for (int i = 0; i < n.count; ++i)
                emit(n.children[0], code);
        } else {
            size_t split = code.size();
            code.push_back({Op::split});
            emit(n.children[0], code);
            code.push_back({Op::jump, Test::any, {}, int(split)});
            code[split].x = int(split + 1);
            code[split].y = int(code.size());
        }
        break;
    }
}

// ---------------------------------------------------------------- matching

bool passes(const Instruction& in, const Char& c) {
    switch (in.test) {
    case Test::digit:
        return isDigit(c);
    case Test::letter:
    case Test::upperLetter:
        return isLetter(c);
    case Test::upperAny:
    case Test::any:
        return true;
    case Test::literal:
        // Letters of ASCII match in either case; others exactly, so that
        // the rewritten text never grows.
        if (c.size() == 1 && in.literal.size() == 1) return upper(c) == upper(in.literal);
        return c == in.literal;
    }
    return false;
}

Char rewrite(const Instruction& in, const Char& c) {
    switch (in.test) {
    case Test::upperLetter:
    case Test::upperAny:
        return upper(c);
    case Test::literal:
        return in.literal;
    default:
        return c;
    }
}

// One path: where it stands (a test or the match) and the text it made,
// as a node of a shared tree of characters.
struct Thread {
    int pc;
    int text;
};

class Matcher {
public:
    explicit Matcher(const std::vector<Instruction>& program)
        : code(program), mark(program.size(), 0) {}

    void start() {
        threads.clear();
        add(threads, 0, -1);
    }

    // Advances every path over c; false (and nothing changed) when none can.
    bool step(const Char& c) {
        std::vector<Thread> next;
        ++generation;
        for (const Thread& t : threads) {
            const Instruction& in = code[t.pc];
            if (in.op != Op::test || !passes(in, c)) continue;
            chars.push_back({rewrite(in, c), t.text});
            add(next, t.pc + 1, int(chars.size()) - 1, false);
        }
        if (next.empty()) return false;
        threads = std::move(next);
        return true;
    }

    bool canEnd() const {
        for (const Thread& t : threads)
            if (code[t.pc].op == Op::match) return true;
        return false;
    }

    bool canGrow() const {
        for (const Thread& t : threads)
            if (code[t.pc].op == Op::test) return true;
        return false;
    }

    // The literal every path needs next, if they all need the same one.
    bool forcedLiteral(Char& c) const {
        if (threads.empty()) return false;
        for (const Thread& t : threads) {
            const Instruction& in = code[t.pc];
            if (in.op != Op::test || in.test != Test::literal ||
                in.literal != code[threads[0].pc].literal)
                return false;
        }
        c = code[threads[0].pc].literal;
        return true;
    }

    // The text of the first path that can end, else of the first path.
    std::string text() const {
        int node = threads.empty() ? -1 : threads[0].text;
        for (const Thread& t : threads)
            if (code[t.pc].op == Op::match) {
                node = t.text;
                break;
            }
        std::vector<const Char*> parts;
        for (; node >= 0; node = chars[size_t(node)].parent)
            parts.push_back(&chars[size_t(node)].c);
        std::string s;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            s += **it;
        return s;
    }

private:
    struct TextChar {
        Char c;
        int parent;
    };

    // Adds the paths that start at pc, following branches and jumps,
    // in priority order; each place is taken once per step.
    void add(std::vector<Thread>& list, int pc, int text, bool fresh = true) {
        if (fresh) ++generation;
        std::vector<int> stack{pc};
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            if (mark[size_t(at)] == generation) continue;
            mark[size_t(at)] = generation;
            const Instruction& in = code[size_t(at)];
            if (in.op == Op::jump) {
                stack.push_back(in.x);
            } else if (in.op == Op::split) {
                stack.push_back(in.y);
                stack.push_back(in.x);
            } else {
                list.push_back({at, text});
            }
        }
    }

    const std::vector<Instruction>& code;
    std::vector<unsigned> mark;
    unsigned generation = 0;
    std::vector<Thread> threads;
    std::vector<TextChar> chars;
};

} // namespace

struct TPXPictureValidator::Program {
    std::vector<Instruction> code;
};

// ---------------------------------------------------------------- the validator

const char* const TPXPictureValidator::name = "TPXPictureValidator";

TPXPictureValidator::TPXPictureValidator(const char* aPic, Boolean autoFill) : pic(newStr(aPic)) {
    if (autoFill) options |= voFill;
    compile();
}

TPXPictureValidator::TPXPictureValidator(StreamableInit) : TValidator(streamableInit) {}

TPXPictureValidator::~TPXPictureValidator() {
    delete[] pic;
    delete program;
}

TStreamable* TPXPictureValidator::build() {
    return new TPXPictureValidator(streamableInit);
}

void TPXPictureValidator::compile() {
    delete program;
    program = nullptr;
    status = vsOk;
    if (!pic || !*pic) return; // no picture: no restriction
    Node root{Node::alternatives};
    Parser parser(pic);
    if (!parser.parse(root) || codeSize(root) > maxProgramSize) {
        status = vsSyntax;
        return;
    }
    program = new Program;
    emit(root, program->code);
    program->code.push_back({Op::match});
}

void TPXPictureValidator::error() {
    if (status == vsSyntax) {
        showValidatorError("Error in the picture format");
        return;
    }
    std::string text = "Input does not match the picture:\n ";
    text += pic ? pic : "";
    showValidatorError(text.c_str());
}

Boolean TPXPictureValidator::isValidInput(char* s, Boolean suppressFill) {
    if (status == vsSyntax) return False;
    Boolean fill = toBoolean((options & voFill) && !suppressFill);
    TPicResult r = picture(s, fill);
    return toBoolean(r != prError && r != prSyntax);
}

Boolean TPXPictureValidator::isValid(const char* s) {
    if (status == vsSyntax) return False;
    std::string copy = s ? s : "";
    TPicResult r = picture(copy.data(), False); // without fill the text never grows
    return toBoolean(r == prComplete || r == prAmbiguous || r == prEmpty);
}

TPicResult TPXPictureValidator::picture(char* input, Boolean autoFill) {
    if (status == vsSyntax) return prSyntax;
    if (!input || !*input) return prEmpty;
    if (!program) return prComplete;

    const size_t inputLength = std::strlen(input);
    const size_t limit = inputLength > maxFilledLength ? inputLength : maxFilledLength;
    size_t length = 0; // bytes of the rewritten text so far
    Matcher m(program->code);
    m.start();
    Char literal;
    for (size_t i = 0; i < inputLength;) {
        const Char c = charAt(input + i);
        if (m.step(c)) {
            i += c.size();
            length += c.size();
            continue;
        }
        // A literal the picture insists on may be missing: put it in, if
        // the rest of the text still fits after it.
        const size_t rest = inputLength - i;
        if (autoFill && m.forcedLiteral(literal) && length + literal.size() + rest <= limit &&
            m.step(literal)) {
            length += literal.size();
            continue;
        }
        return prError;
    }

    TPicResult result;
    if (m.canEnd()) {
        result = m.canGrow() ? prAmbiguous : prComplete;
    } else {
        result = prIncomplete;
        if (autoFill) {
            while (!m.canEnd() && m.forcedLiteral(literal) && length + literal.size() <= limit &&
                   m.step(literal))
                length += literal.size();
            if (m.canEnd()) result = m.canGrow() ? prAmbiguous : prComplete;
        } else if (m.forcedLiteral(literal)) {
            result = prIncompNoFill;
        }
    }
    std::string text = m.text();
    std::memcpy(input, text.data(), text.size());
    input[text.size()] = '\0';
    return result;
}

void TPXPictureValidator::write(opstream& os) {
    TValidator::write(os);
    os.writeString(pic);
}

void* TPXPictureValidator::read(ipstream& is) {
    TValidator::read(is);
    delete[] pic;
    pic = is.readString();
    compile();
    return this;
}

TStreamableClass RPXPictureValidator(TPXPictureValidator::name, TPXPictureValidator::build);
