#include "script/TksAggregates.h"

#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/pages/TksBandState.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "platform/DataSet.h"
#include "platform/NameCompare.h"
#include "platform/NumberFormat.h"
#include "platform/ScopeGuard.h"
#include "platform/StopRequest.h"
#include "platform/Variant.h"
#include "script/EParserError.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"
#include "script/TksPageEngineState.h"
#include "script/internal/LanguageText.h"

#include <algorithm>
#include <cctype>

using vexlin::Variant;

using vexlin::language::Trimmed;

namespace {

constexpr double kMinStart = 1e200; // MIN starts above every value, MAX below
// Caps how many characters after the marker ReadStored looks at.
constexpr size_t kMaxStoredLength = 255;

// The stored line of a key in a footer's store; nullptr when absent.
std::string *FindStored(TksBandState &band, const std::string &key)
{
    // The '=' belongs to the comparison: without it the key "SUMa" would also match the line of
    // "SUMab".
    const std::string prefix = key + "=";
    for (std::string &line : band.AggregateValues) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return &line;
    }
    return nullptr;
}

// A stored value "<marker><number>" (AVG: "<marker><sum>;<rows>"). Numbers use the stored form,
// which no display setting changes between rows.
struct StoredValue
{
    bool counted = false;
    std::string number;
    double rows = 0;
};

// Splits a line into its parts: for AVG the value "130;3" means counted, sum 30, 3 rows. A missing
// line or an empty value gives the defaults, which read as not counted and no number yet.
StoredValue ReadStored(const std::string *line, const std::string &key)
{
    StoredValue stored;
    if (!line)
        return stored;
    std::string text = line->substr(key.size() + 1);
    if (text.empty())
        return stored;
    stored.counted = text[0] == '1';
    text = text.substr(1, kMaxStoredLength);
    const size_t semicolon = text.find(';');
    if (semicolon != std::string::npos) {
        stored.rows = vexlin::storedTextToFloat(text.substr(semicolon + 1)).value_or(0);
        text.resize(semicolon);
    }
    stored.number = text;
    return stored;
}

// Overwrites the line in place when FindStored found one, so a key keeps a single line, and
// appends a new one otherwise.
void WriteStored(TksBandState &band, std::string *line, const std::string &key,
                 const std::string &text)
{
    if (line)
        *line = key + "=" + text;
    else
        band.AggregateValues.push_back(key + "=" + text);
}

// The whole dataset read at once, for the direct route; the position and the bound controls
// are restored afterwards, also when reading raises.
double ReadWholeDataSet(TksAggregateKind kind, vexlin::DataSet &dataSet, vexlin::DataField *field)
{
    if (!dataSet.isActive())
        dataSet.open();
    const vexlin::Bookmark position = dataSet.bookmark();
    dataSet.disableControls();

    struct Restore
    {
        vexlin::DataSet &dataSet;
        vexlin::Bookmark position;

        ~Restore()
        {
            try {
                if (!position.isNull() && dataSet.bookmarkValid(position))
                    dataSet.gotoBookmark(position);
            } catch (const vexlin::Exception &) {
                // The record went away meanwhile; the cursor stays where reading left it.
            }
            dataSet.enableControls();
        }
    } restore {dataSet, position};

    double total = 0;
    double smallest = kMinStart;
    double largest = -kMinStart;
    int records = 0;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        vexlin::StopRequest::throwIfRequested();
        ++records;
        if (kind == akCount)
            continue;
        const Variant value = field ? field->value() : Variant();
        const double x = value.IsNull() || value.IsEmpty() ? 0.0 : value.ToDouble();
        total += x;
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
    }
    switch (kind) {
    case akSum:
        return total;
    // With no record at all there is no smallest or largest value: 0, as the band route gives,
    // rather than the start values.
    case akMin:
        return records ? smallest : 0.0;
    case akMax:
        return records ? largest : 0.0;
    case akAvg:
        return records ? total / records : 0.0;
    case akCount:
        return records;
    }
    return 0;
}

// Step 1: the dataset a name with a dataset part denotes. False when this route does not apply.
bool DirectRoute(TksAggregateKind kind, const Variant &p1, const Variant &p2, Variant &val)
{
    const std::string text = StripBrackets(p1.ToString());
    vexlin::DataSet *dataSet = nullptr;
    vexlin::DataField *field = nullptr;
    if (kind == akCount) {
        const std::string name = Trimmed(text);
        dataSet = ksNameResolver ? ksNameResolver->FindDataSet(name) : FindDataSetByName(name);
    } else {
        const std::string bandName = Trimmed(p2.ToString());
        if (ksCurrentPage && !bandName.empty()) {
            TksObject *named = ksNameResolver
                ? ksNameResolver->Index().FindObjectOnPage(*ksCurrentPage, bandName)
                : ksCurrentPage->FindObjectByName(bandName);
            const auto *bandView = dynamic_cast<const TksBandView *>(named);
            if (bandView && IsRecordKind(bandView->BandType))
                return false;
        }
        field = FindDataSetAndField(Trimmed(text), dataSet);
        if (!field)
            return false;
    }
    if (!dataSet)
        return false;
    // Outside band processing nothing is being accumulated: the dataset is read as when the
    // footer prints (an expression evaluated on its own, such as by the command line).
    if (!ksAggregateBand || ksAggregateBand->Visible())
        val = Variant(ReadWholeDataSet(kind, *dataSet, field));
    return true;
}

// Outside a preparation (an expression evaluated on its own: `vexlin eval`, the designer's test)
// no band accumulates rows, so an aggregate the direct route cannot read would give 0 without a
// word, whatever its argument names: a misspelt field, an expression, a band.
[[noreturn]] void RefuseOutsideAPreparation(TksAggregateKind kind, const std::string &functionName,
                                            const Variant &p1, const Variant &p2)
{
    const std::string argument = Trimmed(StripBrackets(p1.ToString()));
    std::string upper = functionName;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    vexlin::DataSet *dataSet = nullptr;
    const std::string bandName = Trimmed(p2.ToString());
    if (kind != akCount && !bandName.empty() && FindDataSetAndField(argument, dataSet))
        throw EParserError(upper + "(" + argument + ", " + bandName
                           + "): outside a report's bands no rows of " + bandName
                           + " print to be totalled; " + upper + "(" + argument
                           + ") reads the field over the whole dataset");
    if (kind == akCount)
        throw EParserError(upper + "(" + argument + "): \"" + argument
                           + "\" names no dataset; outside a report's bands " + upper
                           + " counts the records of a dataset, such as " + upper + "(Sales)");
    throw EParserError(upper + "(" + argument + "): \"" + argument
                       + "\" is no field of a dataset; outside a report's bands " + upper
                       + " reads one field over the whole dataset, such as " + upper
                       + "(Sales.Amount)");
}

// Calls with the same function and the same argument text share one store. '=' is replaced because
// the first '=' in a line separates the key from the value.
std::string AggregateKey(const std::string &functionName, const Variant &p1)
{
    std::string key = functionName + p1.ToString();
    std::replace(key.begin(), key.end(), '=', '_');
    // In a cross-tab each column needs its own total, so the column number is added to the key.
    // The cross footer uses "00", a text std::to_string does not produce for any column.
    if (ksCrossDrawing) {
        if (ksAggregateBand->BandKind == btCrossFooter) {
            key += "00";
        } else {
            TksPageEngineState *engine = ksNameResolver ? ksNameResolver->PageEngine() : nullptr;
            const int column = engine && ksCurrentPage ? engine->ColumnNo(*ksCurrentPage) : 0;
            key += std::to_string(column);
        }
    }
    return key;
}

void Accumulate(TksAggregateKind kind, const std::string &key, const Variant &p1)
{
    TksBandState &footer = *ksAggregateBand;
    std::string *line = FindStored(footer, key);
    const StoredValue stored = ReadStored(line, key);
    if (stored.counted)
        return;
    double x = 0;
    if (kind != akCount) {
        // The argument is the row's: its names read the dataset of the band that printed it.
        TksBandState *const footerText =
            ksNameResolver ? ksNameResolver->SetFooterTextBand(nullptr) : nullptr;
        vexlin::ScopeGuard restore([footerText] {
            if (ksNameResolver)
                ksNameResolver->SetFooterTextBand(footerText);
        });
        const Variant value = ksExpressionParser->Evaluate(p1.ToString());
        x = value.IsEmpty() || value.IsNull() ? 0.0 : value.ToDouble();
    }
    double number = kind == akMin ? kMinStart : kind == akMax ? -kMinStart : 0.0;
    if (!stored.number.empty())
        number = vexlin::storedTextToFloat(stored.number).value_or(number);
    switch (kind) {
    case akSum:
    case akAvg:
        number += x;
        break;
    case akCount:
        number += 1;
        break;
    case akMin:
        number = std::min(number, x);
        break;
    case akMax:
        number = std::max(number, x);
        break;
    }
    std::string text = std::string("1").append(vexlin::floatToStoredText(number));
    // AVG keeps the rows it summed: rows hidden without the flag are not in the sum, so they
    // must not be in the divisor either.
    if (kind == akAvg)
        text.append(";").append(vexlin::floatToStoredText(stored.rows + 1));
    WriteStored(footer, line, key, text);
}

// A key that was never accumulated gives 0. AVG divides here and not while adding: rows of 10 and
// 20 are kept as sum 30 with 2 rows and give 15.
void Result(TksAggregateKind kind, const std::string &key, Variant &val)
{
    const StoredValue stored = ReadStored(FindStored(*ksAggregateBand, key), key);
    const double number = vexlin::storedTextToFloat(stored.number).value_or(0);
    if (kind == akAvg)
        val = Variant(stored.rows > 0 ? number / stored.rows : 0.0);
    else
        val = Variant(number);
}

} // namespace

void TksAggregates::Calculate(TksAggregateKind kind, const std::string &functionName,
                              const Variant &p1, const Variant &p2, const Variant &p3, Variant &val)
{
    if (DirectRoute(kind, p1, p2, val))
        return;
    if (!ksCurrentBand && !(ksNameResolver && ksNameResolver->PageEngine()))
        RefuseOutsideAPreparation(kind, functionName, p1, p2);
    if (!ksCurrentBand || !ksCurrentBand->BandView || !ksAggregateBand)
        return;
    std::string bandName;
    std::string flag;
    if (kind == akCount) {
        bandName = Trimmed(p1.ToString());
        flag.assign(1, Trimmed(p2.ToString()) == "1" ? '1' : '0');
    } else {
        bandName = Trimmed(p2.ToString());
        if (bandName.empty())
            bandName = ksCurrentBand->ViewName();
        flag = Trimmed(p3.ToString());
    }
    if (!IsFooterKind(ksAggregateBand->BandKind))
        return;
    if (flag != "1" && !ksCurrentBand->Visible())
        return;
    const std::string key = AggregateKey(functionName, p1);
    if (!ksAggregateBand->Visible()) {
        if (vexlin::sameName(ksCurrentBand->ViewName(), bandName))
            Accumulate(kind, key, p1);
        return;
    }
    Result(kind, key, val);
}

void TksAggregates::ResetAggregates(TksBandState &footer)
{
    footer.AggregateValues.clear();
    footer.AggregateCount = 0;
}

void TksAggregates::AccumulateRow(TksBandState &footer, const std::function<void()> &evaluateViews)
{
    for (std::string &line : footer.AggregateValues) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && equals + 1 < line.size())
            line[equals + 1] = '0';
    }

    struct Restore
    {
        TksBandState &footer;
        bool visible;
        TksBandState *aggregateBand;
        TksBandState *footerText;

        ~Restore()
        {
            footer.SetVisible(visible);
            ksAggregateBand = aggregateBand;
            if (ksNameResolver)
                ksNameResolver->SetFooterTextBand(footerText);
        }
    } restore {footer, footer.Visible(), ksAggregateBand,
               ksNameResolver ? ksNameResolver->SetFooterTextBand(&footer) : nullptr};

    footer.SetVisible(false);
    ksAggregateBand = &footer;
    evaluateViews();
    ++footer.AggregateCount;
}
