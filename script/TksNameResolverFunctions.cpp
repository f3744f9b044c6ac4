// The function side of the name resolver: dispatch, object methods and special procedures.
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/pages/TksBandState.h"
#include "model/pages/TksPage.h"
#include "platform/Variant.h"
#include "script/TksExpressionParser.h"
#include "script/TksFunctionLibrary.h"
#include "script/TksNameResolver.h"
#include "script/TksPageEngineState.h"
#include "script/TksScriptInterpreter.h"
#include "script/TksVariables.h"
#include "script/internal/LanguageText.h"

#include <cctype>

using vexlin::Variant;

using vexlin::language::Trimmed;
using vexlin::language::UpperAscii;

namespace {

// "ksA_" + array name + "_" + index text: the script variable holding one array element.
std::string ArrayElementName(const std::string &arrayName, const Variant &index)
{
    // The index goes in as its text, so array A with index 3 is held in "ksA_A_3", and index
    // values that print alike share one element.
    return "ksA_" + arrayName + "_" + index.ToString();
}

} // namespace

// Arguments reach the resolver as expression text. Functions that need a value evaluate it here,
// while names such as the target of INC are used as typed.
Variant TksNameResolver::EvaluateArgument(const Variant &argument) const
{
    return ksExpressionParser->Evaluate(argument.ToString());
}

void TksNameResolver::CallFunction(const std::string &name, const Variant &p1, const Variant &p2,
                                   const Variant &p3, Variant &val)
{
    // Cleared first, so a handler that accepts the call without writing a result yields 0. The
    // handlers below run in order and the first to return true ends the search, so a library
    // function hides a special procedure of the same name.
    val = Variant(0);
    if (ksFunctionLibraries && ksFunctionLibraries->HandleFunction(name, p1, p2, p3, val))
        return;
    if (name.find('.') != std::string::npos && CallObjectMethod(name, p1, p2, p3, val))
        return;
    if (SpecialProcedure(name, p1, p2, p3, val))
        return;
    // Outside band processing nobody may answer: the value stays 0.
    if (ksAggregateBand)
        FReport.DoUserFunction(name, p1, p2, p3, val);
}

// Accepts "Object.Method", "Page.Method" and "Page.Object.Method". For "Page1.Memo1.Show", first
// is "Page1" and rest is "Memo1.Show"; once Memo1 is found on the page, rest shrinks to "Show". If
// the page has no such object, the page itself receives the whole rest.
bool TksNameResolver::CallObjectMethod(const std::string &name, const Variant &p1,
                                       const Variant &p2, const Variant &p3, Variant &val)
{
    const size_t point = name.find('.');
    if (point == std::string::npos)
        return false;
    const std::string first = name.substr(0, point);
    std::string rest = name.substr(point + 1);
    TksObject *target = nullptr;
    if (TksPage *page = FIndex.FindPage(first)) {
        target = page;
        const size_t next = rest.find('.');
        if (next != std::string::npos) {
            if (TksObject *object = FIndex.FindObjectOnPage(*page, rest.substr(0, next));
                object && object != page) {
                target = object;
                rest = rest.substr(next + 1);
            }
        }
    } else {
        // Pages are tried before this, so a page hides an object of the same name on another page.
        target = FIndex.FindObject(first);
    }
    if (!target)
        return false;
    return target->ExecuteMethod(UpperAscii(rest), p1, p2, p3, val);
}

// Splits at the first dot: "Memo1.Lines" gives Memo1 and the member "Lines". When null is
// returned, member is empty.
TksObject *TksNameResolver::FindObjectAndMember(const std::string &name, std::string &member)
{
    member.clear();
    if (!ksCurrentReport)
        return nullptr;
    const size_t point = name.find('.');
    if (point == std::string::npos)
        return nullptr;
    TksObject *object = FIndex.FindObject(name.substr(0, point));
    if (object)
        member = name.substr(point + 1);
    return object;
}

// True means the name was recognised, even if nothing could be done for want of a band, page or
// variable store. That keeps such a call from going on to the user function.
bool TksNameResolver::SpecialProcedure(const std::string &name, const Variant &p1,
                                       const Variant &p2, const Variant &p3, Variant &val)
{
    const std::string upper = UpperAscii(name);
    if (upper == "NEWPAGE" || upper == "NEWCOLUMN") {
        // This raises a request on the current band and starts no page or column itself. With no
        // current band the request is dropped.
        if (ksCurrentBand) {
            if (upper == "NEWPAGE")
                ksCurrentBand->FNewPageRequested = true;
            else
                ksCurrentBand->FNewColumnRequested = true;
        }
        // The result here is the text "0", replacing the number 0 set by CallFunction.
        val = Variant("0");
        return true;
    }
    if (upper == "STOPREPORT") {
        (ksCurrentReport ? *ksCurrentReport : FReport).FTerminated = true;
        return true;
    }
    if (upper == "SHOWBAND") {
        if (FPageEngine && ksCurrentPage)
            FPageEngine->ShowBandByName(*ksCurrentPage, Trimmed(p1.ToString()));
        return true;
    }
    // The first argument names what to change, and the step is 1: with N at 4, INC writes 5 and
    // DEC writes 3. Writing through the interpreter lets the target be an object property as well
    // as a variable, and also means that an invalid name throws EScriptError.
    if (upper == "INC" || upper == "DEC") {
        const std::string target = Trimmed(p1.ToString());
        Variant current;
        if (ksExpressionParser->OnIdentifierValue)
            ksExpressionParser->OnIdentifierValue(target, current);
        const Variant result = upper == "INC" ? current + Variant(1) : current - Variant(1);
        if (ksScriptInterpreter)
            ksScriptInterpreter->WriteValue(target, result);
        else if (ksScriptVariables)
            ksScriptVariables->SetValue(target, result);
        return true;
    }
    if (upper == "SETARRAY" || upper == "GETARRAY") {
        const std::string arrayName = Trimmed(p1.ToString());
        const Variant index = EvaluateArgument(p2);
        // Evaluated for GETARRAY too, so an expression given as the third argument runs even when
        // no value is stored.
        const Variant third = EvaluateArgument(p3);
        std::string member;
        // A dotted name whose first part is a known object goes to that object's indexed property.
        // Any other name, dotted or not, falls through to the script variables: SETARRAY with A,
        // 1+1 and 5 stores 5 in "ksA_A_2".
        if (TksObject *object = FindObjectAndMember(arrayName, member)) {
            object->ExecuteMethod(upper == "SETARRAY" ? "SETINDEXPROPERTY" : "GETINDEXPROPERTY",
                                  Variant(UpperAscii(member)), index, third, val);
            return true;
        }
        if (!ksScriptVariables)
            return true;
        if (upper == "SETARRAY")
            ksScriptVariables->SetValue(ArrayElementName(arrayName, index), third);
        else
            val = ksScriptVariables->Value(ArrayElementName(arrayName, index));
        return true;
    }
    return false;
}
