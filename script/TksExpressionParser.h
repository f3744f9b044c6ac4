#pragma once

#include "model/views/TksBracketText.h"
#include "platform/Variant.h"

#include <functional>
#include <string>
#include <unordered_map>

// Supplies the value of an identifier or bracketed name; Value arrives Empty and what it holds on
// return is the operand. The name is passed exactly as written.
using TGetIdentifierValueEvent =
    std::function<void(const std::string &name, vexlin::Variant &value)>;
// Evaluates a call the parser does not know: the upper-cased name and up to three argument texts
// (unevaluated, untrimmed, empty text when absent); Val arrives Empty and is the result.
using TFunctionEvent =
    std::function<void(const std::string &name, const vexlin::Variant &p1,
                       const vexlin::Variant &p2, const vexlin::Variant &p3, vexlin::Variant &val)>;

// Evaluates the expressions of the report language: translates the text into postfix code (a
// byte string) and evaluates the code on a stack of values. It knows literals, operators, COPY,
// IF, STRTODATE, STRTOTIME and x[i] (read through GETARRAY); every other name and call goes to
// the two callbacks. Safe to use recursively from inside its own callbacks.
//
// Postfix code: operands are written as they appear in the text followed by one space (numbers,
// quoted strings, identifiers, "[name]"); a function call is its whole text without a space.
// Operators are one byte: the characters * + - / < = > and the codes below.
class TksExpressionParser
{
public:
    // Operator codes of the postfix form (8 is unused).
    static constexpr char kGreaterOrEqual = 1;
    static constexpr char kLessOrEqual = 2;
    static constexpr char kNotEqual = 3;
    static constexpr char kOr = 4;
    static constexpr char kAnd = 5;
    static constexpr char kInt = 6;
    static constexpr char kFrac = 7;
    static constexpr char kNegate = 9;
    static constexpr char kPlus = 10;
    static constexpr char kStr = 11;
    static constexpr char kNot = 12;
    static constexpr char kMod = 13;
    static constexpr char kRound = 14;

    TksExpressionParser() = default;

    // EvaluatePostfix(ToPostfix(text)), translating each distinct text once: a later call with
    // the same text reuses the stored code (the translation depends on nothing but the text).
    vexlin::Variant Evaluate(const std::string &text);
    // Translation only. Raises EParserError (with an empty message) for an argument list whose
    // parentheses do not balance.
    std::string ToPostfix(const std::string &text) const;
    // Evaluation only. Raises EParserError when an operator lacks its operands; conversion
    // errors and errors of the callbacks propagate unchanged.
    vexlin::Variant EvaluatePostfix(const std::string &code);

    // Drops the stored translations (they stay valid; this only frees memory).
    void ClearTranslations() { FTranslations.clear(); }

    // How many distinct texts have a stored translation.
    size_t TranslationCount() const { return FTranslations.size(); }

    TGetIdentifierValueEvent OnIdentifierValue;
    TFunctionEvent OnFunctionCall;

    // Operator priority: a smaller number binds tighter; equal priorities associate to the left.
    static int OperatorPriority(char c);

private:
    // The operand whose first byte is code[i]; i moves to the last byte it used.
    vexlin::Variant ReadOperand(const std::string &code, size_t &i);
    // The call of name whose arguments open at code[pos]; pos moves past their ")".
    vexlin::Variant CallFunction(const std::string &name, const std::string &code, size_t &pos);
    vexlin::Variant CallBuiltIn(const std::string &upperName, const std::string &a1,
                                const std::string &a2, const std::string &a3, bool &handled);

    // Evaluations in progress on this parser (IF, COPY, GETARRAY and the callbacks nest them);
    // bounded so that a deeply nested text raises EParserError instead of exhausting the stack.
    static constexpr int kMaxNesting = 200;
    int FNesting = 0;

    // Text -> postfix code and the depth of the function calls nested in the text, so that a
    // text nested past kMaxNesting is refused before any of it is evaluated. Bounded: past
    // kMaxTranslations the table starts over.
    struct TksTranslation
    {
        std::string Code;
        int CallDepth = 0;
    };

    static constexpr size_t kMaxTranslations = 4096;
    std::unordered_map<std::string, TksTranslation> FTranslations;
};

// The short name the rest of the engine uses.
using TksParser = TksExpressionParser;

// Copies the text, dropping each single quote; inside a quoted part a doubled quote gives one.
std::string UnquoteString(const std::string &text);

// "+" of the report language: a text on either side joins the text forms, else the sum.
vexlin::Variant AddValues(const vexlin::Variant &left, const vexlin::Variant &right);
