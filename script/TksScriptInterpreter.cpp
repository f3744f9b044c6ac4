/*
 * Connects the script interpreter to the report. Reads and function calls are passed to the
 * callbacks of ksExpressionParser; writes are resolved here, trying a published property first,
 * then an extra property, then a script variable. A name that fits none of these raises
 * EScriptError. FindObjectProperty supplies the object lookup and has to be set before scripts can
 * assign to objects.
 */
#include "script/TksScriptInterpreter.h"

#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Colors.h"
#include "resources/vx_const_script.h"
#include "script/TksVariables.h"

namespace {

// The values are positions in kExtraProperties and match the case numbers in ReadObjectProperty.
enum ExtraProperty : int {
    epText = 0,
    epFontName = 1,
    epFontSize = 2,
    epFontStyle = 3,
    epFontColor = 4,
    epAdjust = 5,
};

// Checks the number of names, 5 + 1 = 6, but not their order, which has to be kept in step by
// hand.
static_assert(std::size(TksScriptInterpreter::kExtraProperties) == epAdjust + 1,
              "one name per extra property");

// A letter or "_", then letters, digits and "_": no dots, so an unresolved Object.Property is
// never taken for a variable.
bool IsValidIdentifier(const std::string &name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        // Digits are refused at position 0 only: "A1" passes, "1A" fails on its first character
        // and "Memo1.Left" fails on the dot.
        if (!letter && (i == 0 || c < '0' || c > '9'))
            return false;
    }
    return true;
}

// The message text must contain "%s", whose two characters are replaced by the name.
std::string InvalidVariableMessage(const std::string &name)
{
    const std::string pattern = vx_const::serrinvalidvariable;
    const size_t at = pattern.find("%s");
    return pattern.substr(0, at) + name + pattern.substr(at + 2);
}

// A colour given as a name ("clRed") or as a number.
vexlin::TColor ColorOf(const vexlin::Variant &value)
{
    // The name is tried first; the numeric reading is for text that stringToColor does not
    // recognise.
    if (const auto color = vexlin::stringToColor(value.ToString()))
        return *color;
    return static_cast<vexlin::TColor>(value.ToInt64());
}

// A property without a setter is left alone silently. WriteValue still counts the assignment as
// done, so the value does not end up in a variable instead.
void AssignPublished(TksObject &object, const vexlin::PropertyInfo &property,
                     const vexlin::Variant &value)
{
    switch (property.kind) {
    case vexlin::PropertyKind::Integer:
        // A colour published as a plain integer still takes colour names.
        if (property.setOrdinal)
            property.setOrdinal(object,
                                property.typeName == "TGraphicsColor"
                                    ? static_cast<std::int64_t>(ColorOf(value))
                                    : value.ToInt64());
        return;
    case vexlin::PropertyKind::Colour:
        if (property.setOrdinal)
            property.setOrdinal(object, static_cast<std::int64_t>(ColorOf(value)));
        return;
    case vexlin::PropertyKind::Enumeration:
        // Booleans take the value as a truth value; other enumerations the element name.
        if (property.enumInfo == &vexlin::booleanEnumInfo()) {
            if (property.setOrdinal)
                property.setOrdinal(object, value.ToBool() ? 1 : 0);
            return;
        }
        vexlin::setPropertyText(object, property.name, value.ToString());
        return;
    case vexlin::PropertyKind::Set:
        vexlin::setPropertyText(object, property.name, value.ToString());
        return;
    case vexlin::PropertyKind::Float:
        // A date property takes a text as a date.
        if (property.setFloat)
            property.setFloat(
                object, property.typeName == "TDateTime" ? value.ToDateTime() : value.ToDouble());
        return;
    case vexlin::PropertyKind::String:
        if (property.setString)
            property.setString(object, value.ToString());
        return;
    // Lists and nested objects cannot be assigned from a single value, so the assignment has no
    // effect.
    case vexlin::PropertyKind::StringList:
    case vexlin::PropertyKind::Object:
        return;
    }
}

// Only memo views own a font and an Adjust value; on other objects these are ignored.
void AssignExtra(TksObject &object, int index, const vexlin::Variant &value)
{
    // Every object takes a text, so this comes before the cast to a memo view.
    if (index == epText) {
        object.SetText(value.ToString());
        return;
    }
    auto *memo = dynamic_cast<TksCustomMemoView *>(&object);
    if (!memo)
        return;
    switch (index) {
    case epFontName:
        memo->Font.Name = value.ToString();
        break;
    case epFontSize:
        memo->Font.Size = value.ToInt32();
        break;
    case epFontStyle:
        // Keeps the low three bits of the number: 13 is binary 1101 and becomes 101, which is 5.
        memo->Font.Style = StyleWordToFontStyle(static_cast<std::uint16_t>(value.ToInt64() & 7));
        break;
    case epFontColor:
        memo->Font.Color = ColorOf(value);
        break;
    case epAdjust:
        memo->FAlignBits = value.ToInt32();
        break;
    default:
        break;
    }
}

} // namespace

TksScriptInterpreter::TksScriptInterpreter()
{
    // Looks up ksRootReport at each call and captures nothing, so the interpreter can be created
    // before there is a report. With no root report the answer is false.
    TerminateRequested = [] { return ksRootReport && ksRootReport->FTerminated; };
}

// Without a parser or its callback, value keeps what the caller put in it; CallFunction treats val
// the same way.
void TksScriptInterpreter::ReadValue(const std::string &name, vexlin::Variant &value)
{
    if (ksExpressionParser && ksExpressionParser->OnIdentifierValue)
        ksExpressionParser->OnIdentifierValue(name, value);
}

void TksScriptInterpreter::CallFunction(const std::string &name, const vexlin::Variant &p1,
                                        const vexlin::Variant &p2, const vexlin::Variant &p3,
                                        vexlin::Variant &val)
{
    if (ksExpressionParser && ksExpressionParser->OnFunctionCall)
        ksExpressionParser->OnFunctionCall(name, p1, p2, p3, val);
}

void TksScriptInterpreter::WriteValue(const std::string &name, const vexlin::Variant &value)
{
    const PropertyTarget target = FindObjectProperty ? FindObjectProperty(name) : PropertyTarget();
    if (target.object && target.property) {
        AssignPublished(*target.object, *target.property, value);
        return;
    }
    // A band view falls through to the variable test. With a band as the current view, plain
    // "Text" therefore becomes a script variable, while "Band1.Text" contains a dot and throws.
    if (target.object && target.extraIndex >= 0 && !dynamic_cast<TksBandView *>(target.object)) {
        AssignExtra(*target.object, target.extraIndex, value);
        return;
    }
    // A mistyped property such as "Memo1.Lefft" finds no target and is no valid identifier, so it
    // raises an error instead of quietly creating a variable.
    if (IsValidIdentifier(name)) {
        // With no variable store the value is dropped without an error, since the name itself is
        // valid.
        if (ksScriptVariables)
            ksScriptVariables->SetValue(name, value);
        return;
    }
    throw EScriptError(InvalidVariableMessage(name));
}
