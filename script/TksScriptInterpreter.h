#pragma once

#include "platform/PublishedProperties.h"
#include "script/TksInterpretator.h"

#include <functional>

class TksObject;

// An assignment to a name that is neither a property nor a valid variable name.
class EScriptError : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};

// The report-bound interpreter (the report core's ksScriptInterpreter): reads names through the
// report's value getter and calls functions through its dispatcher (the callbacks of
// ksExpressionParser), and assigns to published properties of report objects, to the extra view
// properties (Text, FontName, FontSize, FontStyle, FontColor, Adjust) or to script variables.
// Execution stops when the top-level report has been asked to terminate.
class TksScriptInterpreter : public TksInterpretator
{
public:
    TksScriptInterpreter();

    void ReadValue(const std::string &name, vexlin::Variant &value) override;
    void WriteValue(const std::string &name, const vexlin::Variant &value) override;
    void CallFunction(const std::string &name, const vexlin::Variant &p1, const vexlin::Variant &p2,
                      const vexlin::Variant &p3, vexlin::Variant &val) override;

    // Where an assignment lands: the object and its published property or extra property named
    // by the target text ("Memo1.Left", "Memo1.FontColor", ...). Name resolution installs the
    // real lookup; unset, no name is an object property and every valid name is a variable.
    struct PropertyTarget
    {
        TksObject *object = nullptr; // not owned
        const vexlin::PropertyInfo *property = nullptr; // a published property of object
        int extraIndex = -1; // index into kExtraProperties, or -1
    };

    using ObjectPropertyFinder = std::function<PropertyTarget(const std::string &name)>;
    ObjectPropertyFinder FindObjectProperty;

    // The extra properties by index, as name resolution numbers them.
    static constexpr const char *kExtraProperties[] = {"Text",      "FontName",  "FontSize",
                                                       "FontStyle", "FontColor", "Adjust"};
};

using TInterpretator = TksScriptInterpreter;
