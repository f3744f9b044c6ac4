/*
 * Turns a script of Pascal-like statements into a flat list of code lines, in one pass by
 * recursive descent. Compile starts a single CompileStatement, which picks a compile method by the
 * first token; those methods call it again for nested statements. An expression is first walked by
 * the Check methods, only to find where it ends, and its text then goes to the parser for postfix
 * translation as the line is emitted. Jumps get placeholder targets that are patched once the
 * target line is known, GOTOs at the very end. FPos, the buffer and the error flag are shared by
 * all steps, so callers test Failed() and unwind after an error.
 */
#include "script/internal/TksScriptCompiler.h"

#include "resources/vx_const_script.h"
#include "script/TksExpressionParser.h"
#include "script/TksInterpretator.h"

#include <cstdio>

namespace {

// Deeper nesting of statements or parentheses is reported instead of exhausting the stack.
constexpr int kMaxNesting = 256;

// Two placeholder bytes of a jump not patched yet: a target past every line, so that code left
// behind by a compile error ends instead of jumping back to its start.
constexpr unsigned char kUnpatchedTargetByte = 0xFF;

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be
// negative and count as blanks. The carriage return that ends a buffer line is a blank as well.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameCharacter(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '_';
}

// Changes a to z only, so UTF-8 bytes and the length stay the same and an offset in a token equals
// its offset from tokenStart in the buffer.
std::string UpperCase(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string Trimmed(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool StartsWith(const std::string &text, const char *prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Holds one nesting level for as long as it lives, so early returns give the level back too. It
// cannot be copied, because a copy would lower the shared counter a second time.
struct NestingGuard
{
    int &depth;

    explicit NestingGuard(int &d)
        : depth(d)
    {
        ++depth;
    }

    ~NestingGuard() { --depth; }

    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
};

} // namespace

TksScriptCompiler::TksScriptCompiler(TksExpressionParser &parser, const vexlin::StringList &source)
    : FParser(parser)
    , FSource(source)
{
    // The carriage return gives a "//" comment its end. Deleting such a comment takes the carriage
    // return along, and the space before the next line then still keeps the tokens of both lines
    // apart.
    for (const std::string &line : FSource) {
        FBuffer += ' ';
        for (const char c : line)
            FBuffer += c == '\t' ? ' ' : c;
        FBuffer += '\r';
    }
}

// One statement is the whole program: several statements need an enclosing BEGIN, and text after
// the first statement is not compiled. Both lists are emptied first, which is harmless to the
// source because the compiler reads its own copy.
void TksScriptCompiler::Compile(vexlin::StringList &code, vexlin::StringList &errors)
{
    FCode = &code;
    FErrors = &errors;
    code.clear();
    errors.clear();
    FPos = 0;
    FLabels.clear();
    if (!FBuffer.empty())
        CompileStatement();
    // Runs after an error as well, so GOTO lines emitted before it hold a target in place of their
    // label's digits.
    ResolveJumps();
}

// ---- Lexical level ----------------------------------------------------------------------------

bool TksScriptCompiler::CommentStartsAt(size_t pos) const
{
    return At(pos) == '{' || (At(pos) == '/' && At(pos + 1) == '/');
}

// Removes the comment with its closing character; without one, the rest of the buffer goes. FPos
// is not moved, as the following text slides into place. Positions before the comment stay valid,
// which is why callers can save FPos, read ahead and restore it.
void TksScriptCompiler::DeleteComment(size_t pos)
{
    const bool braces = At(pos) == '{';
    const size_t end = FBuffer.find(braces ? '}' : '\r', pos + (braces ? 1 : 2));
    FBuffer.erase(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
}

void TksScriptCompiler::SkipBlanks()
{
    // Loops because blanks and further comments can follow a comment. The size test is needed: At
    // gives 0 past the end, which counts as blank, so testing with At alone would never stop.
    for (;;) {
        while (FPos < FBuffer.size() && IsBlank(FBuffer[FPos]))
            ++FPos;
        if (!CommentStartsAt(FPos))
            return;
        DeleteComment(FPos);
    }
}

// A token runs up to the next blank and may hold more than one word, such as "END;" or ":=5;".
// Callers therefore compare a prefix where that can happen and set FPos from tokenStart. An empty
// token means the end of the text.
std::string TksScriptCompiler::ReadToken(size_t &tokenStart)
{
    SkipBlanks();
    tokenStart = FPos;
    const bool quoted = At(FPos) == '\'';
    while (FPos < FBuffer.size() && !IsBlank(FBuffer[FPos])) {
        // A comment inside a token is cut out and the halves join, so "be{x}gin" reads as BEGIN.
        // In a token that starts with a quote the braces and slashes are text and stay.
        if (!quoted && CommentStartsAt(FPos)) {
            DeleteComment(FPos);
            continue;
        }
        ++FPos;
    }
    return UpperCase(FBuffer.substr(tokenStart, FPos - tokenStart));
}

std::string TksScriptCompiler::PeekToken(size_t &tokenStart)
{
    const size_t saved = FPos;
    std::string token = ReadToken(tokenStart);
    FPos = saved;
    return token;
}

bool TksScriptCompiler::ReadDigits(std::string &digits)
{
    SkipBlanks();
    digits.clear();
    while (IsDigit(At(FPos)))
        digits += FBuffer[FPos++];
    return !digits.empty();
}

// Leaves FPos alone. The word must be given in upper case, since only the buffer's letters are
// converted. At the end of the buffer At gives 0, which differs from the expected character and
// ends the comparison.
bool TksScriptCompiler::MatchWord(const char *word) const
{
    for (size_t i = 0; word[i] != '\0'; ++i) {
        char c = At(FPos + i);
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}

// ---- Statements -------------------------------------------------------------------------------

void TksScriptCompiler::CompileStatement()
{
    if (Failed())
        return;
    // Statements and expression factors count on the same FNesting, so the limit applies to their
    // sum. Level 256 still compiles and level 257 is reported.
    NestingGuard guard(FNesting);
    if (FNesting > kMaxNesting) {
        ReportError(vx_const::serrnestingtoodeep, FPos);
        return;
    }
    const size_t saved = FPos;
    size_t tokenStart = 0;
    const std::string token = ReadToken(tokenStart);
    if (token == "BEGIN")
        return CompileBlock();
    if (token == "IF")
        return CompileIf();
    if (token == "REPEAT")
        return CompileRepeat();
    if (token == "WHILE")
        return CompileWhile();
    if (token == "GOTO")
        return CompileGoto();
    if (token == "FOR")
        return CompileFor();
    // An empty statement before END (and, so that "...; until" reads as written, before UNTIL).
    if (token.empty() || token == "END" || token == "END;" || token == "UNTIL") {
        // The token is put back because it belongs to the enclosing block or REPEAT, which reads
        // it again to find its own end.
        FPos = saved;
        return;
    }
    FPos = saved;
    std::string label;
    if (TryLabel(label)) {
        // A label stands for the next line to be emitted. If the same label appears twice, the
        // first definition counts and the later one is passed over without an error.
        bool known = false;
        for (const Label &existing : FLabels)
            known = known || existing.name == label;
        if (!known)
            FLabels.push_back(Label {label, static_cast<int>(FCode->size())});
        // The labelled statement follows at once, so "1: 2: x := 0" gives both labels the same
        // line. Each label uses up one nesting level.
        return CompileStatement();
    }
    // TryLabel may have consumed digits and IsVariableStart moves over the name, so each attempt
    // starts again from the saved position.
    FPos = saved;
    if (IsVariableStart()) {
        FPos = saved;
        return CompileAssignment();
    }
    FPos = saved;
    SkipBlanks();
    // What remains is an expression run for its effect, such as "f(1)". A lone ";" is consumed by
    // no check method, so the text is empty, no line is emitted and the block reads the semicolon
    // next.
    std::string text;
    if (!ReadExpression(text))
        return;
    text = Trimmed(text);
    if (!text.empty())
        EmitCall(text);
}

void TksScriptCompiler::CompileBlock()
{
    for (;;) {
        CompileStatement();
        if (Failed())
            return;
        size_t tokenStart = 0;
        const std::string token = ReadToken(tokenStart);
        // The end of the text closes an open block without a message.
        if (token.empty())
            return;
        // Only the semicolon is consumed, since the token may go on with the next statement, as in
        // ";x:=1".
        if (token[0] == ';') {
            FPos = tokenStart + 1;
            continue;
        }
        // FPos goes just behind the three letters, so the semicolon of "END;" is left for the
        // block around this one.
        if (StartsWith(token, "END")) {
            FPos = tokenStart + 3;
            return;
        }
        return ReportError(vx_const::serrexpectedend, tokenStart);
    }
}

void TksScriptCompiler::CompileIf()
{
    SkipBlanks();
    std::string condition;
    if (!ReadExpression(condition))
        return;
    size_t tokenStart = 0;
    if (ReadToken(tokenStart) != "THEN")
        return ReportError(vx_const::serrexpectedthen, tokenStart);
    const int conditional = EmitJump(1, condition);
    if (conditional < 0)
        return;
    CompileStatement();
    if (Failed())
        return;
    const size_t saved = FPos;
    if (ReadToken(tokenStart) != "ELSE") {
        // The token read was not ELSE and belongs to the caller. With no ELSE part, a false
        // condition jumps to the line after the THEN part.
        FPos = saved;
        return Patch(conditional, static_cast<int>(FCode->size()));
    }
    const int jump = EmitJump(2, std::string());
    if (jump < 0)
        return;
    // Patched after the unconditional jump is emitted, so that a false condition lands behind that
    // jump, on the first ELSE line, and not on the jump itself.
    Patch(conditional, static_cast<int>(FCode->size()));
    CompileStatement();
    if (Failed())
        return;
    Patch(jump, static_cast<int>(FCode->size()));
}

// The body is a statement list like that of a block, but the end of the text is an error here. The
// closing conditional jump goes back to the first body line while the condition is false; with an
// empty body it jumps to itself.
void TksScriptCompiler::CompileRepeat()
{
    const int first = static_cast<int>(FCode->size());
    for (;;) {
        CompileStatement();
        if (Failed())
            return;
        size_t tokenStart = 0;
        const std::string token = ReadToken(tokenStart);
        if (!token.empty() && token[0] == ';') {
            FPos = tokenStart + 1;
            continue;
        }
        if (token != "UNTIL")
            return ReportError(vx_const::serrexpecteduntil, tokenStart);
        SkipBlanks();
        std::string condition;
        if (!ReadExpression(condition))
            return;
        const int line = EmitJump(1, condition);
        if (line >= 0)
            Patch(line, first);
        return;
    }
}

void TksScriptCompiler::CompileWhile()
{
    SkipBlanks();
    std::string condition;
    if (!ReadExpression(condition))
        return;
    size_t tokenStart = 0;
    if (ReadToken(tokenStart) != "DO")
        return ReportError(vx_const::serrexpecteddo, tokenStart);
    const int conditional = EmitJump(1, condition);
    if (conditional < 0)
        return;
    CompileStatement();
    if (Failed())
        return;
    const int back = EmitJump(2, std::string());
    if (back < 0)
        return;
    Patch(back, conditional);
    Patch(conditional, static_cast<int>(FCode->size()));
}

// Rewrites the loop as assignment, test, body, step and jump. "for i := 1 to 3 do" with a one-line
// body gives 0 the assignment, 1 the test i<=3 that leaves to 5, 2 the body, 3 the step i+1, 4 the
// jump to 1.
void TksScriptCompiler::CompileFor()
{
    SkipBlanks();
    const size_t variableStart = FPos;
    if (IsLetter(At(FPos)))
        CheckVariableName();
    if (Failed())
        return;
    size_t tokenStart = 0;
    std::string token = ReadToken(tokenStart);
    // Equal positions mean that no variable stands before ":=". This also ensures that the name
    // starts with a letter, so an assignment line cannot begin with one of the kind bytes 1 to 3.
    if (!StartsWith(token, ":=") || tokenStart == variableStart)
        return ReportError(vx_const::serrexpectedassign, tokenStart);
    // The loop variable as written before ":=", a trailing blank included.
    const std::string variable = FBuffer.substr(variableStart, tokenStart - variableStart);
    FPos = tokenStart + 2;
    std::string initial;
    if (!ReadExpression(initial))
        return;
    if (EmitAssignment(Trimmed(variable), initial) < 0)
        return;
    token = ReadToken(tokenStart);
    if (token != "TO" && token != "DOWNTO")
        return ReportError(vx_const::serrneedto, tokenStart);
    const bool upwards = token == "TO";
    std::string bound;
    if (!ReadExpression(bound))
        return;
    if (ReadToken(tokenStart) != "DO")
        return ReportError(vx_const::serrneeddo, tokenStart);
    // The bound is part of the tested text, so it is evaluated again on each round and changes
    // made in the body count.
    const int conditional = EmitJump(1, variable + (upwards ? "<=" : ">=") + bound);
    if (conditional < 0)
        return;
    CompileStatement();
    if (Failed())
        return;
    if (EmitAssignment(Trimmed(variable), variable + (upwards ? "+1" : "-1")) < 0)
        return;
    const int back = EmitJump(2, std::string());
    if (back < 0)
        return;
    Patch(back, conditional);
    Patch(conditional, static_cast<int>(FCode->size()));
}

// The digits are stored where the target bytes belong, and the line index is noted. ResolveJumps
// replaces them once all labels are known, which lets a GOTO jump forward.
void TksScriptCompiler::CompileGoto()
{
    std::string digits;
    if (!ReadDigits(digits))
        return ReportError(vx_const::serrlabelgoto, FPos);
    if (AddLine(std::string(1, '\x02') + digits))
        FGotoLines.push_back(static_cast<int>(FCode->size()) - 1);
}

bool TksScriptCompiler::TryLabel(std::string &name)
{
    std::string digits;
    if (!ReadDigits(digits) || At(FPos) != ':')
        return false;
    ++FPos;
    name = digits + ":";
    return true;
}

// Only a parenthesis directly behind the name makes it a call; a blank between them makes it a
// variable. FPos is moved, so the caller restores it.
bool TksScriptCompiler::IsVariableStart()
{
    SkipBlanks();
    if (!IsLetter(At(FPos)))
        return false;
    while (IsNameCharacter(At(FPos)))
        ++FPos;
    return At(FPos) != '(';
}

void TksScriptCompiler::CompileAssignment()
{
    SkipBlanks();
    const size_t start = FPos;
    while (IsNameCharacter(At(FPos)))
        ++FPos;
    const std::string name = FBuffer.substr(start, FPos - start);
    bool indexed = false;
    std::string index;
    if (At(FPos) == '[') {
        ++FPos;
        const size_t indexStart = FPos;
        CheckExpression();
        if (Failed())
            return;
        index = FBuffer.substr(indexStart, FPos - indexStart);
        SkipBlanks();
        if (At(FPos) != ']')
            return ReportError(vx_const::serrexpectedclosingbracket2, FPos);
        ++FPos;
        indexed = true;
    }
    // Taken before the next token is read, so it holds the name with its index but not the
    // operator.
    const std::string written = Trimmed(FBuffer.substr(start, FPos - start));
    const size_t beforeToken = FPos;
    size_t tokenStart = 0;
    const std::string token = ReadToken(tokenStart);
    // FPos goes back so that the enclosing block finds the semicolon. The bare name "x" is emitted
    // as the call "x(0)".
    if (token.empty() || token[0] == ';') {
        // A procedure called without arguments.
        FPos = beforeToken;
        EmitCall(written + "(0)");
        return;
    }
    if (!StartsWith(token, ":="))
        return ReportError(vx_const::serrexpectedassign, tokenStart);
    FPos = tokenStart + 2;
    const size_t valueStart = FPos;
    CheckExpression();
    if (Failed())
        return;
    const std::string value = FBuffer.substr(valueStart, FPos - valueStart);
    // An element is set by a call, since an assignment line holds just a name before its value:
    // a[2]:=5 becomes SETARRAY(a, 2, 5).
    if (indexed)
        EmitCall("SETARRAY(" + name + ", " + index + ", " + value + ")");
    else
        EmitAssignment(name, value);
}

// ---- Expressions: where they end --------------------------------------------------------------

bool TksScriptCompiler::ReadExpression(std::string &text)
{
    // The text is cut out after the check, because the check removes comments on its way; start
    // lies before them and stays valid.
    const size_t start = FPos;
    CheckExpression();
    if (Failed())
        return false;
    text = FBuffer.substr(start, FPos - start);
    return true;
}

void TksScriptCompiler::CheckExpression()
{
    CheckSimpleExpression();
    if (Failed())
        return;
    const size_t end = FPos;
    SkipBlanks();
    // The two-character operators come first, otherwise ">=" would be taken as ">" and the "="
    // left over. At most one comparison is accepted, so in "a<b<c" the expression ends before the
    // second "<".
    if (MatchWord(">=") || MatchWord("<=") || MatchWord("<>"))
        FPos += 2;
    else if (At(FPos) == '>' || At(FPos) == '<' || At(FPos) == '=')
        FPos += 1;
    else {
        // Goes back to the end of the last operand, so that trailing blanks stay out of the
        // expression's text.
        FPos = end;
        return;
    }
    CheckSimpleExpression();
}

void TksScriptCompiler::CheckSimpleExpression()
{
    CheckTerm();
    while (!Failed()) {
        const size_t end = FPos;
        SkipBlanks();
        if (At(FPos) == '+' || At(FPos) == '-')
            FPos += 1;
        else if (MatchWord("OR"))
            FPos += 2;
        else {
            FPos = end;
            return;
        }
        CheckTerm();
    }
}

void TksScriptCompiler::CheckTerm()
{
    CheckFactor();
    while (!Failed()) {
        const size_t end = FPos;
        SkipBlanks();
        if (At(FPos) == '*' || At(FPos) == '/')
            FPos += 1;
        else if (MatchWord("AND") || MatchWord("MOD"))
            FPos += 3;
        else {
            FPos = end;
            return;
        }
        CheckFactor();
    }
}

// A character that starts no factor consumes nothing and raises no error. That lets "f()" pass
// without arguments; otherwise the caller finds that its expected token is missing.
void TksScriptCompiler::CheckFactor()
{
    NestingGuard guard(FNesting);
    if (FNesting > kMaxNesting)
        return ReportError(vx_const::serrnestingtoodeep, FPos);
    SkipBlanks();
    const char c = At(FPos);
    if (c == '(') {
        ++FPos;
        CheckExpression();
        if (Failed())
            return;
        SkipBlanks();
        if (At(FPos) != ')')
            return ReportError(vx_const::serrexpectedclosingbracket1, FPos);
        ++FPos;
    } else if (c == '[') {
        SkipBracketed();
    } else if (c == '+' || c == '-') {
        // A sign or NOT takes a whole expression, not one factor. Precedence does not matter here,
        // because only the end is sought and the parser translates the text later.
        ++FPos;
        CheckExpression();
    } else if (MatchWord("NOT") && !IsNameCharacter(At(FPos + 3))) {
        FPos += 3;
        CheckExpression();
    } else if (IsLetter(c)) {
        CheckVariableName();
    } else if (c == '\'') {
        SkipQuoted();
    } else if (IsDigit(c)) {
        while (IsDigit(At(FPos)))
            ++FPos;
        // The point belongs to the number only when a digit follows: "1.5" is read whole, while
        // "1." ends before the point.
        if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
            ++FPos;
            while (IsDigit(At(FPos)))
                ++FPos;
        }
    }
}

// A variable with an optional index, or a function call with its arguments.
void TksScriptCompiler::CheckVariableName()
{
    while (IsNameCharacter(At(FPos)))
        ++FPos;
    if (At(FPos) == '(') {
        ++FPos;
        CheckExpression();
        while (!Failed()) {
            SkipBlanks();
            if (At(FPos) == ')') {
                ++FPos;
                return;
            }
            if (At(FPos) != ',')
                return ReportError(vx_const::serrexpectedcomma, FPos);
            ++FPos;
            CheckExpression();
        }
        return;
    }
    if (At(FPos) == '[') {
        ++FPos;
        CheckExpression();
        if (Failed())
            return;
        SkipBlanks();
        if (At(FPos) != ']')
            return ReportError(vx_const::serrexpectedclosingbracket2, FPos);
        ++FPos;
    }
}

// Called at the opening bracket, so the depth returns to 0 at its partner: in "[a[1]]" it runs 1,
// 2, 1, 0. Brackets inside single or double quotes do not count. A missing end is reported at the
// opening bracket.
void TksScriptCompiler::SkipBracketed()
{
    const size_t start = FPos;
    int depth = 0;
    char quote = 0;
    for (; FPos < FBuffer.size(); ++FPos) {
        const char c = FBuffer[FPos];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            ++FPos;
            return;
        }
    }
    ReportError(vx_const::serrexpectedclosingbracket2, start);
}

void TksScriptCompiler::SkipQuoted()
{
    ++FPos;
    while (FPos < FBuffer.size()) {
        if (FBuffer[FPos] == '\'') {
            // A doubled quote stands for one quote inside the text, so 'it''s' is a single string.
            if (At(FPos + 1) != '\'') {
                ++FPos;
                return;
            }
            ++FPos;
        }
        ++FPos;
    }
}

// ---- Emission ---------------------------------------------------------------------------------

std::string TksScriptCompiler::Translate(const std::string &expression)
{
    try {
        return FParser.ToPostfix(expression);
    } catch (const vexlin::Exception &error) {
        // The syntax check balances parentheses, so this is rare; it is still a compile error
        // and never an exception out of Compile.
        ReportError(error.message().empty() ? vx_const::serrexpectedclosingbracket1
                                            : error.message(),
                    FPos);
        return {};
    }
}

// The limit is tested before the line is added, so the list does not grow past what the
// interpreter accepts.
bool TksScriptCompiler::AddLine(std::string line)
{
    if (FCode->size() >= static_cast<size_t>(TksInterpretator::kMaxCodeLines)) {
        ReportError(vx_const::serrtoomanylines, FPos);
        return false;
    }
    FCode->push_back(std::move(line));
    return true;
}

// Builds the kind byte, two target bytes and, for kind 1, the postfix condition. A result of -1
// means an error was reported and no line was added, so it must not reach Patch.
int TksScriptCompiler::EmitJump(char kind, const std::string &expression)
{
    std::string line(1, kind);
    line += static_cast<char>(kUnpatchedTargetByte);
    line += static_cast<char>(kUnpatchedTargetByte);
    if (kind == 1) {
        line += Translate(expression);
        if (Failed())
            return -1;
    }
    if (!AddLine(std::move(line)))
        return -1;
    return static_cast<int>(FCode->size()) - 1;
}

int TksScriptCompiler::EmitCall(const std::string &expression)
{
    std::string code = Translate(expression);
    if (Failed() || !AddLine(std::string(1, '\x03') + code))
        return -1;
    return static_cast<int>(FCode->size()) - 1;
}

int TksScriptCompiler::EmitAssignment(const std::string &name, const std::string &expression)
{
    std::string code = Translate(expression);
    if (Failed() || !AddLine(name + " " + code))
        return -1;
    return static_cast<int>(FCode->size()) - 1;
}

// The target is written low byte first: 300 becomes 0x2C, 0x01. The line must already have three
// bytes.
void TksScriptCompiler::Patch(int line, int target)
{
    std::string &code = (*FCode)[static_cast<size_t>(line)];
    code[1] = static_cast<char>(target & 0xFF);
    code[2] = static_cast<char>((target >> 8) & 0xFF);
}

// A GOTO's target is its label's line. A label never defined ends the run when jumped to.
void TksScriptCompiler::ResolveJumps()
{
    const int count = static_cast<int>(FCode->size());
    for (const int index : FGotoLines) {
        std::string &line = (*FCode)[static_cast<size_t>(index)];
        // Labels are compared as text, so "01" and "1" differ.
        const std::string name = line.substr(1) + ":";
        int target = count;
        for (const Label &label : FLabels) {
            if (label.name == name) {
                target = label.line;
                break;
            }
        }
        // A one-digit label gives a line of two bytes, too short for the target. Digits beyond the
        // second stay behind the target bytes.
        if (line.size() < 3)
            line.resize(3);
        Patch(index, target);
    }
}

// ---- Errors -----------------------------------------------------------------------------------

void TksScriptCompiler::ReportError(const std::string &message, size_t pos)
{
    // Later errors are mostly consequences of the first while the calls unwind, so they are
    // dropped.
    if (FError)
        return;
    FError = true;
    FPos = pos;
    while (FPos < FBuffer.size() && IsBlank(FBuffer[FPos]))
        ++FPos;
    // The buffer has lost its comments; map the position back to the source by counting
    // non-blank bytes, skipping the rest of a source line at "{".
    int count = 0;
    const size_t last = std::min(FPos + 1, FBuffer.size());
    for (size_t i = 0; i < last; ++i)
        count += IsBlank(FBuffer[i]) ? 0 : 1;
    int lineNumber = static_cast<int>(FSource.empty() ? 1 : FSource.size());
    int column = 1;
    bool found = false;
    for (size_t li = 0; li < FSource.size() && !found && count > 0; ++li) {
        const std::string &line = FSource[li];
        for (size_t ci = 0; ci < line.size(); ++ci) {
            if (line[ci] == '{')
                break;
            if (IsBlank(line[ci]))
                continue;
            if (--count == 0) {
                lineNumber = static_cast<int>(li) + 1;
                column = static_cast<int>(ci) + 1;
                found = true;
                break;
            }
        }
    }
    // With no matching character, the position is one past the end of the last line, or 1/1 for an
    // empty source.
    if (!found && !FSource.empty())
        column = static_cast<int>(FSource.back().size()) + 1;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%s %d/%d: ", vx_const::serrline, lineNumber, column);
    FErrors->push_back(prefix + message);
}
