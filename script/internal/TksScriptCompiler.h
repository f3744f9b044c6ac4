#pragma once

#include "platform/StringList.h"

#include <string>
#include <vector>

class TksExpressionParser;

// One compilation of a script into code lines (see TksInterpretator for the line layout). The
// source lines are copied into one buffer (each line preceded by a space and followed by a
// carriage return, tabs as spaces); comments are removed from the buffer as tokens are read.
// The first syntax error adds one line to the error list and ends the compilation; the code
// emitted before it stays.
class TksScriptCompiler
{
public:
    TksScriptCompiler(TksExpressionParser &parser, const vexlin::StringList &source);

    void Compile(vexlin::StringList &code, vexlin::StringList &errors);

private:
    struct Label
    {
        std::string name; // the digits followed by ":"
        int line = 0;
    };

    // Buffer access: past the end reads as 0, as from a zero-filled buffer.
    char At(size_t pos) const { return pos < FBuffer.size() ? FBuffer[pos] : '\0'; }

    bool AtEnd() const { return FPos >= FBuffer.size(); }

    void SkipBlanks();
    void DeleteComment(size_t pos);
    bool CommentStartsAt(size_t pos) const;
    std::string ReadToken(size_t &tokenStart);
    std::string PeekToken(size_t &tokenStart);
    bool ReadDigits(std::string &digits);

    void CompileStatement();
    void CompileBlock();
    void CompileIf();
    void CompileRepeat();
    void CompileWhile();
    void CompileFor();
    void CompileGoto();
    void CompileAssignment();
    bool TryLabel(std::string &name);
    bool IsVariableStart();

    // Checks the expression at FPos and hands back its text; false when the check failed (the
    // error line is reported already).
    bool ReadExpression(std::string &text);
    // The syntax check of an expression: only decides where it ends.
    void CheckExpression();
    void CheckSimpleExpression();
    void CheckTerm();
    void CheckFactor();
    void CheckVariableName();
    void SkipBracketed();
    void SkipQuoted();
    bool MatchWord(const char *word) const; // case-insensitive, at FPos, as a prefix

    // Emission. Each returns the index of the new line; expression text is translated here.
    int EmitJump(char kind, const std::string &expression);
    int EmitCall(const std::string &expression);
    int EmitAssignment(const std::string &name, const std::string &expression);
    bool AddLine(std::string line);
    void Patch(int line, int target);
    std::string Translate(const std::string &expression);
    void ResolveJumps();

    void ReportError(const std::string &message, size_t pos);

    bool Failed() const { return FError; }

    TksExpressionParser &FParser;
    vexlin::StringList FSource; // a copy: the caller's list may be the code list being filled
    std::string FBuffer;
    size_t FPos = 0;
    bool FError = false;
    int FNesting = 0;
    std::vector<Label> FLabels;
    std::vector<int> FGotoLines; // code lines of GOTOs, resolved at the end
    vexlin::StringList *FCode = nullptr;
    vexlin::StringList *FErrors = nullptr;
};
