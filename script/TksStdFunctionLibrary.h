#pragma once

#include "script/TksFunctionLibrary.h"

// The standard functions of the report language: the aggregates AVG, COUNT, MAX, MIN and SUM,
// date, text and number functions, and the INPUT and MESSAGEBOX dialogs. Arguments arrive as
// expression texts and are evaluated with the report core's parser (ksExpressionParser); a
// function that sets no other value gives the text "0".
class TksStdFunctionLibrary : public TksFunctionLibrary
{
public:
    // Function numbers: positions in FList.
    enum Function : int {
        fnAvg = 0,
        fnCount = 1,
        fnDayOf = 2,
        fnFormatDateTime = 3,
        fnFormatFloat = 4,
        fnFormatText = 5,
        fnInput = 6,
        fnLength = 7,
        fnLowerCase = 8,
        fnMax = 9,
        fnMaxNum = 10,
        fnMessageBox = 11,
        fnMin = 12,
        fnMinNum = 13,
        fnMonthOf = 14,
        fnNameCase = 15,
        fnPos = 16,
        fnStrToDate = 17,
        fnStrToTime = 18,
        fnSum = 19,
        fnTrim = 20,
        fnUpperCase = 21,
        fnYearOf = 22,
    };

    TksStdFunctionLibrary();

    void Calculate(int index, const vexlin::Variant &p1, const vexlin::Variant &p2,
                   const vexlin::Variant &p3, vexlin::Variant &val) override;
    void LoadDescriptions() override;
};
