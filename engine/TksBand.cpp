#include "engine/TksBand.h"

#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDataset.h"
#include "model/data/TksValues.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/ScopeGuard.h"
#include "resources/vx_const_script.h"
#include "script/EParserError.h"
#include "script/TksAggregates.h"
#include "script/TksExpressionFaults.h"
#include "script/TksExpressionParser.h"

#include <algorithm>

TksBand::TksBand(TksBandType kind, TksPage *parent)
    : TksBandState(kind, parent)
{
}

TksBand::~TksBand()
{
    // A long chain is freed iteratively: recursion through NextBand could exhaust the stack.
    std::unique_ptr<TksBand> next = std::move(NextBand);
    while (next)
        next = std::move(next->NextBand);
    try {
        ExitDataSets();
    } catch (...) {
        // An exception leaving a destructor ends the process; a dataset that cannot Exit (its
        // platform dataset is gone) has nothing left to give back.
    }
}

void TksBand::ExitDataSets()
{
    if (FDataSetsExited)
        return;
    FDataSetsExited = true;
    if (DataSet)
        DataSet->Exit();
    if (CrossDataSet)
        CrossDataSet->Exit();
}

int TksBand::ColumnOffset() const
{
    return Runtime ? TksPixels::Sub(Runtime->Cursor().CurX(), Runtime->GetLeftMargin()) : 0;
}

void TksBand::ResetAggregates()
{
    if (BandKind != btGroupHeader) {
        TksAggregates::ResetAggregates(*this);
        return;
    }
    // A new group starts its own and every inner group: their footers start from nothing, and
    // each header takes the value its group check compares with.
    for (TksBand *group = this; group; group = group->NextBand.get()) {
        if (group->LinkedFooter)
            TksAggregates::ResetAggregates(*group->LinkedFooter);
        group->GroupValue = group->EvaluateGroupCondition();
    }
}

vexlin::Variant TksBand::EvaluateGroupCondition()
{
    if (!ksExpressionParser || GroupCondition.empty())
        return vexlin::Variant();
    // Names in the condition resolve as in the header's own text: the master level's dataset.
    // No view is printing it, so an error names the band, not the view printed last.
    vexlin::ScopedValue<TksBandState *> band(ksCurrentBand, this);
    vexlin::ScopedValue<TksPage *> page(ksCurrentPage, Parent);
    vexlin::ScopedValue<TksView *> view(ksCurrentView, nullptr);
    try {
        return ksExpressionParser->Evaluate(GroupCondition);
    } catch (const EParserError &error) {
        const std::string message = error.what();
        // Name resolution names the band and the page itself.
        if (message.rfind(vx_const::serrorband, 0) == 0)
            throw;
        // The parser fails a condition it cannot read without a message: say why.
        const std::string reason = !message.empty()
            ? message
            : DescribeBracketFault(GroupCondition).value_or(vx_const::sExpressionUnreadable);
        const std::string bandName = Name().empty() ? ViewName() : Name();
        throw EParserError(std::string(vx_const::serrorband) + bandName + "\r"
                           + vx_const::serrorpage + (Parent ? Parent->Name() : std::string()) + "\r"
                           + vx_const::sgroupcondition + GroupCondition + ": " + reason);
    }
}

void TksBand::AccumulateAggregates()
{
    if (!FAccumulatingViewsKnown) {
        FAccumulatingViewsKnown = true;
        // An aggregate is a function call, so its text holds "("; a report variable may hold
        // one in its expression, so with report variables every memo takes part.
        const bool variables = Runtime && Runtime->Report().Values().Count() > 0;
        for (TksView *object : Objects) {
            if (!dynamic_cast<TksCustomMemoView *>(object))
                continue;
            const bool calls =
                std::any_of(object->Memo.begin(), object->Memo.end(), [](const std::string &line) {
                    return line.find('(') != std::string::npos;
                });
            if (calls || variables)
                FAccumulatingViews.push_back(object);
        }
    }
    vexlin::ScopedValue<TksView *> view(ksCurrentView);
    TksAggregates::AccumulateRow(*this, [this] {
        for (TksView *object : FAccumulatingViews) {
            ksCurrentView = object;
            static_cast<TksCustomMemoView *>(object)->ExpandText();
        }
    });
}

void TksBand::ForgetViewValues()
{
    for (TksView *view : Objects)
        view->ForgetPreviousValue();
}

int TksBand::HeightWithChildren()
{
    int height = 0;
    // The chain of child bands has no cycle: the page engine links none.
    for (TksBand *band = this; band; band = band->LinkedChild) {
        const vexlin::ScopedValue<TksView *> currentView(ksCurrentView, band->BandView);
        const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, band->Parent);
        // As PrintBand goes on to the child: after a visible band with views, or an invisible
        // one that prints its child anyway.
        if (band->Visible() && band->HoldsViews())
            height = TksPixels::Add(height, band->FullBandHeight());
        else if (band->Visible() || !band->PrintChildIfNotVisible)
            break;
    }
    return height;
}
