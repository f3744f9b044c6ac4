#pragma once

#include "platform/StringList.h"

// What report objects need of the report's script interpreter: compiling and running their own
// scripts. The interpreter implements it; the report core installs it as ksScriptRunner beside
// ksScriptInterpreter, so objects run scripts without knowing the report language's classes.
class TksScriptRunner
{
public:
    virtual ~TksScriptRunner() = default;

    // Compiles the lines of source into code; each syntax error adds one line to errors. Never
    // raises for bad source. Source and code may be the same list.
    virtual void Compile(const vexlin::StringList &source, vexlin::StringList &code,
                         vexlin::StringList &errors) = 0;
    // Runs code produced by Compile; errors of evaluation propagate.
    virtual void Execute(const vexlin::StringList &code) = 0;
};
