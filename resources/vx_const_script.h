/*
 * Supplies the wording of the expression and script code: error messages, the format editor's
 * lists and masks, the special variables' names and the function library's help. Nothing is
 * computed here; a text with %s is a template whose places are filled from left to right, and one
 * that ends in a space is completed by what is put behind it. Numbered families depend on their
 * numbers, which tie a category to its formats and a sample to its mask. Limits written out in
 * words or digits do not follow the code and must be changed together with it.
 */
#pragma once

// Texts of the script subsystem. Each is inline constexpr const char[]: UTF-8, letter for letter.
namespace vx_const {

// Value conversions and arithmetic.
// What is wrong with an expression the parser could not read.
inline constexpr const char sExpressionNotClosed[] = "\"%s\" at character %s is never closed";
// The first place takes the bracket and the second its position. Both are %s, so the position goes
// in as text too: ")" and "5" give: ")" at character 5 closes nothing.
inline constexpr const char sExpressionClosesNothing[] = "\"%s\" at character %s closes nothing";
// Has one place, the position, where the two bracket texts above have two; the texts cannot be
// swapped without changing the arguments.
inline constexpr const char sExpressionQuoteNotClosed[] =
    "the quote at character %s is never closed";
// The general case: it has no place to fill and so gives neither a character nor a position.
inline constexpr const char sExpressionUnreadable[] =
    "the expression cannot be read (a name, an operator or a value is missing or misplaced)";
// The single quotes belong to the text, so the value goes in bare: abc gives 'abc' is not a valid
// floating point value. They also keep an empty value visible, as ''.
inline constexpr const char sinvalidfloat[] = "'%s' is not a valid floating point value";
inline constexpr const char sinvalidinteger[] = "'%s' is not a valid integer value";
inline constexpr const char sinvalidboolean[] = "'%s' is not a valid boolean value";
inline constexpr const char sinvaliddate[] = "'%s' is not a valid date";
inline constexpr const char sinvalidtime[] = "'%s' is not a valid time";
inline constexpr const char sinvaliddatetime[] = "'%s' is not a valid date and time";
// The order matters: the type the value has comes first, the type it should become second.
inline constexpr const char svarianttypecast[] =
    "Could not convert variant of type (%s) into type (%s)";
// Names the target type only, so it takes one argument where svarianttypecast takes two.
inline constexpr const char svariantoverflow[] =
    "Variant overflow: the value does not fit into type (%s)";
inline constexpr const char sdivbyzero[] = "Division by zero";
// The limit is an argument, as text, so this wording stays right when the limit changes.
inline constexpr const char stexttoolong[] = "Text too long: a value holds at most %s bytes";

// Expression parser.
inline constexpr const char serrtoomanyarguments[] =
    "Too many arguments: a function takes at most three";
inline constexpr const char serrmissingoperand[] = "Missing operand in expression";
inline constexpr const char serrexpressiontoodeep[] = "Expression nested too deeply";
inline constexpr const char serrunmatcheddoublequote[] =
    "Unmatched double quote in expression: a quoted name is not closed";
inline constexpr const char serrunbalancedarguments[] =
    "Unbalanced parentheses in an argument list";

// Script interpreter: compile errors, "%s %d/%d: %s" from serrline, the line, the column and one
// of the texts below.
inline constexpr const char serrline[] = "Line";
inline constexpr const char serrexpectedend[] = "Expected \";\" or \"end\"";
inline constexpr const char serrexpectedthen[] = "Expected \"then\"";
inline constexpr const char serrexpecteduntil[] = "Expected \";\" or \"until\"";
inline constexpr const char serrexpecteddo[] = "Expected \"do\"";
inline constexpr const char serrlabelgoto[] = "Label in goto must be a number";
inline constexpr const char serrexpectedassign[] = "Expected \":=\"";
// The ending 1 stands for the round bracket, 2 for the square one.
inline constexpr const char serrexpectedclosingbracket1[] = "Expected \")\"";
inline constexpr const char serrexpectedclosingbracket2[] = "Expected \"]\"";
inline constexpr const char serrexpectedcomma[] = "Expected \",\" or \")\"";
// A separate constant from serrexpecteddo with its own wording; changing one leaves the other as
// it is.
inline constexpr const char serrneeddo[] = "Need \"do\" here";
inline constexpr const char serrneedto[] = "Need \"to\" here";
// The number is part of the text, unlike the limit in stexttoolong, so a different jump range
// needs an edit here as well.
inline constexpr const char serrtoomanylines[] =
    "Script too long: a jump reaches at most 65535 code lines";
inline constexpr const char serrnestingtoodeep[] = "Statements or expressions nested too deeply";
// Has a place of its own, so the name must be filled in before the result goes into the frame's
// last %s; a printf-style formatter does not look for places inside an argument.
inline constexpr const char serrinvalidvariable[] = "\"%s\" is not a valid variable name.";

// Display formats and the format editor.
inline constexpr const char svarformat[] = "Variable format ...";
inline constexpr const char scateg1[] = "Text";
inline constexpr const char scateg2[] = "Number";
inline constexpr const char scateg3[] = "Date";
inline constexpr const char scateg4[] = "Time";
inline constexpr const char scateg5[] = "Boolean";
// The first digit is the category and the second the position in its list: sformat23 is the third
// entry under scateg2, "Number". Text has this single entry, while the other four categories have
// five, the fifth being "Custom". An entry inserted in the middle shifts the numbers after it.
inline constexpr const char sformat11[] = "[None]";
// The four samples combine two choices: one decimal or two, and thousands unseparated or set apart
// by a space. Comma and space are fixed characters here, whatever the locale.
inline constexpr const char sformat21[] = "1234,5";
inline constexpr const char sformat22[] = "1234,50";
inline constexpr const char sformat23[] = "1 234,5";
inline constexpr const char sformat24[] = "1 234,50";
inline constexpr const char sformat25[] = "Custom";
// Samples 31 to 34 show 15 November 1998 through sdateformat1 to sdateformat4, so "mm.dd.yy"
// stands beside 11.15.98. Change a mask and its sample together; sformat35, "Custom", has no mask
// here.
inline constexpr const char sformat31[] = "11.15.98";
inline constexpr const char sformat32[] = "11.15.1998";
inline constexpr const char sformat33[] = "15 nov 1998";
inline constexpr const char sformat34[] = "15 november 1998";
inline constexpr const char sformat35[] = "Custom";
// Samples 41 to 44 pair with stimeformat1 to stimeformat4 in the same way, for the time 02:43:35.
inline constexpr const char sformat41[] = "02:43:35";
inline constexpr const char sformat42[] = "2:43:35";
inline constexpr const char sformat43[] = "02:43";
inline constexpr const char sformat44[] = "2:43";
inline constexpr const char sformat45[] = "Custom";
// Each pair gives the text for false first and for true second, split at the semicolon, as
// "False;True" shows: with "_;x" a false value is "_" and a true one "x". Swapping the halves
// would invert what is displayed.
inline constexpr const char sformat51[] = "0;1";
inline constexpr const char sformat52[] = "No;Yes";
inline constexpr const char sformat53[] = "_;x";
inline constexpr const char sformat54[] = "False;True";
inline constexpr const char sformat55[] = "Custom";
inline constexpr const char sdateformat1[] = "mm.dd.yy";
inline constexpr const char sdateformat2[] = "mm.dd.yyyy";
inline constexpr const char sdateformat3[] = "d mmm yyyy";
inline constexpr const char sdateformat4[] = "d mmmm yyyy";
// Minutes are nn because mm already means the month in these masks. A doubled letter pads to two
// digits, so hh gives 02 where h gives 2.
inline constexpr const char stimeformat1[] = "hh:nn:ss";
inline constexpr const char stimeformat2[] = "h:nn:ss";
inline constexpr const char stimeformat3[] = "hh:nn";
inline constexpr const char stimeformat4[] = "h:nn";
inline constexpr const char sfmtformfrmtvar[] = "Variable formatting";
inline constexpr const char sfmtformvarfmt[] = "Variable format";
inline constexpr const char sfmtformdecid[] = "&Decimal digits";
inline constexpr const char sfmtformfrac[] = "Fraction &symbol";
inline constexpr const char sfmtformfrmt[] = "&Format";
inline constexpr const char sfmtformok[] = "OK";
inline constexpr const char sfmtformcancel[] = "Cancel";
inline constexpr const char sfmtformhelp[] = "Help";

// Special variables, by number.
inline constexpr const char svar1[] = "Page#";
inline constexpr const char svar2[] = "Expression";
inline constexpr const char svar3[] = "Date";
inline constexpr const char svar4[] = "Time";
inline constexpr const char svar5[] = "Line#";
inline constexpr const char svar6[] = "Line through#";
inline constexpr const char svar7[] = "Column#";
inline constexpr const char svar8[] = "Current line#";
inline constexpr const char svar9[] = "TotalPages";

// Name resolution errors.
inline constexpr const char sundefinedsymbol[] = "Undefined symbol: ";
// Ends in a space so that a name can follow directly: "Band : " and Detail give "Band : Detail".
inline constexpr const char serrorobject[] = "Object : ";
inline constexpr const char serrorband[] = "Band : ";
inline constexpr const char serrorpage[] = "Page : ";
inline constexpr const char sgroupcondition[] = "Group condition ";
inline constexpr const char scircularvariable[] = "Report variable refers to itself: ";

// Function library: categories and descriptions.
inline constexpr const char saggregatecategory[] = "Aggregate";
inline constexpr const char sdatetimecategory[] = "Date and time";
inline constexpr const char sstringcategory[] = "String";
inline constexpr const char sothercategory[] = "Other";
inline constexpr const char smathcategory[] = "Math";
inline constexpr const char sinterpretator[] = "Interpretator";
// The slash divides the call form from its explanation; angle brackets mark required arguments,
// square ones optional. TksAggregates::Calculate takes the current band when the band name is left
// out, and skips hidden rows unless the third argument is 1. Skipped rows leave the divisor too:
// visible rows 10 and 20 with a hidden 60 average 30 / 2 = 15, and with the flag 90 / 3 = 30.
inline constexpr const char sdescriptionavg[] =
    "AVG(<Expression> [,BandName [,1]])/Calculates the average of <Expression> for [BandName] row "
    "given. If [1] parameter is used, calculates average for non-visible rows too.";
// COUNT has no expression, so its arguments move up by one: Calculate reads the band from the
// first and the hidden-rows flag from the second. The direct route tries the first argument as a
// dataset name before that and then counts its records.
inline constexpr const char sdescriptioncount[] =
    "COUNT(<BandName>)/Returns count of data rows given in the <BandName>. ";
// An empty or null value enters as 0 and is not skipped, so the maximum of -5 and null is 0. A
// dataset without records gives 0 as well.
inline constexpr const char sdescriptionmax[] =
    "MAX(<Expression> [,BandName [,1]])/Calculates the maximum of <Expression> for [BandName] row "
    "given. If [1] parameter is used, calculates maximum for non-visible rows too.";
// Null counts as 0 here too: the minimum of 5 and null is 0.
inline constexpr const char sdescriptionmin[] =
    "MIN(<Expression> [,BandName [,1]])/Calculates the minimum of <Expression> for [BandName] row "
    "given. If [1] parameter is used, calculates minimum for non-visible rows too.";
// A footer may hold the same SUM twice without doubling it. AccumulateRow sets each stored marker
// to 0 before a row, the first call adds the value and sets 1, and the second call sees the 1 and
// returns: rows 10 and 20 give 30, not 60.
inline constexpr const char sdescriptionsum[] =
    "SUM(<Expression> [,BandName [,1]])/Calculates the sum of <Expression> for [BandName] row "
    "given. If [1] parameter is used, calculates sum for non-visible rows too.";
inline constexpr const char sdescriptiondayof[] =
    "DAYOF(<Date>)/Returns day number (1..31) of given <Date>.";
inline constexpr const char sdescriptionmonthof[] =
    "MONTHOF(<Date>)/Returns month number (1..12) of given <Date>.";
inline constexpr const char sdescriptionstrtodate[] =
    "STRTODATE(<String>)/Converts <String> to date.";
inline constexpr const char sdescriptionstrtotime[] =
    "STRTOTIME(<String>)/Converts <String> to time.";
inline constexpr const char sdescriptionyearof[] = "YEAROF(<Date>)/Returns year of given <Date>.";
inline constexpr const char sdescriptionformatdatetime[] =
    "FORMATDATETIME(<Fmt>, <DateTime>)/Converts a <DateTime> value to a string using mask in "
    "<Fmt>.";
inline constexpr const char sdescriptionformatfloat[] =
    "FORMATFLOAT(<Fmt>, <Numeric>)/Converts a <Numeric> value to a string using mask in <Fmt>.";
inline constexpr const char sdescriptionformattext[] =
    "FORMATTEXT(<Mask>, <String>)/Applies <Mask> to given <String> and returns formatted string.";
inline constexpr const char sdescriptionlength[] = "LENGTH(<String>)/Returns length of <String>.";
inline constexpr const char sdescriptionlowercase[] =
    "LOWERCASE(<String>)/Converts <String> symbols to lower case.";
inline constexpr const char sdescriptionnamecase[] =
    "NAMECASE(<String>)/Converts <String> symbols to lower case, and first symbol is in upper "
    "case.";
inline constexpr const char sdescriptiontrim[] = "TRIM(<String>)/Trims all heading and trailing "
                                                 "spaces in <String> and returns resulting string.";
inline constexpr const char sdescriptionuppercase[] =
    "UPPERCASE(<String>)/Converts <String> symbols to upper case.";
// The substring comes first and the searched string second, while COPY takes its string first.
inline constexpr const char sdescriptionpos[] =
    "POS(<SubString>, <String>)/Returns position of substring in given string.";
inline constexpr const char sdescriptioncopy[] =
    "COPY(<String>, <Position>, <Length>)/Returns <Length> characters from <String> starting at "
    "<Position>.";
inline constexpr const char sdescriptionstr[] =
    "STR(<Value>)/Converts the given (numeric) <Value> in string.";
inline constexpr const char sdescriptioninput[] =
    "INPUT(<Caption> [,Default])/Shows dialog window with title <Caption> and edit box. If "
    "[Default] parameter is set, puts this string in edit box. After user clicks OK, returns input "
    "string.";
inline constexpr const char sdescriptionmessagebox[] =
    "MESSAGEBOX(<Text>, <Title>, <Buttons>)/Shows standard dialog window with title, text and "
    "buttons.";
// Compares two values of one call, where MAX runs over rows: MAXNUM(3, 7) is 7.
inline constexpr const char sdescriptionmaxnum[] =
    "MAXNUM(<Value1>, <Value2>)/Returns max of given values.";
inline constexpr const char sdescriptionminnum[] =
    "MINNUM(<Value1>, <Value2>)/Returns min of given values.";
inline constexpr const char sdescriptionint[] =
    "INT(<Value>)/Returns the integer part of floating point <Value>.";
// Differs from INT for the same value: 2.7 rounds to 3, while its integer part is 2 and its FRAC
// 0.7.
inline constexpr const char sdescriptionround[] =
    "ROUND(<Value>)/Rounds the floating point <Value> to nearest integer number.";
inline constexpr const char sdescriptionfrac[] =
    "FRAC(<Value>)/Returns the fractional part of floating point <Value>.";
// A call form without arguments has no parentheses, so code that splits these texts has to look
// for the slash and not for a closing bracket.
inline constexpr const char sdescriptionnewpage[] = "NEWPAGE/Create new page for current report.";
inline constexpr const char sdescriptionnewcolumn[] =
    "NEWCOLUMN/Create new column on page for current report.";
inline constexpr const char sdescriptionstopreport[] = "STOPREPORT/Terminate report creation.";
inline constexpr const char sdescriptionshowband[] =
    "SHOWBAND(<BandName>)/Show <BandName> in report.";
inline constexpr const char sdescriptioninc[] = "INC(<Value>)/Increment <Value>.";
inline constexpr const char sdescriptiondec[] = "DEC(<Value>)/Decrement <Value>.";

} // namespace vx_const
