#include "model/data/TksDatasetWalk.h"

TksDatasetWalk::TksDatasetWalk(TksDataset &dataSet, TksWalkKeeps keeps)
    : FDataSet(dataSet)
    , FKeeps(keeps)
{
    if (FKeeps != TksWalkKeeps::Controls)
        FStart = FDataSet.GetBookMark();
    if (KeepsControls())
        FDataSet.DisableControls();
}

TksDatasetWalk::~TksDatasetWalk()
{
    // Each step on its own: a dataset that cannot go back still gets its controls back.
    const auto step = [](auto &&action) {
        try {
            action();
        } catch (...) {
            // The error that ended the walk is the one to report.
        }
    };
    if (KeepsPosition())
        step([this] { FDataSet.GotoBookMark(FStart); });
    if (FKeeps != TksWalkKeeps::Controls)
        step([this] { FDataSet.FreeBookMark(FStart); });
    if (KeepsControls())
        step([this] { FDataSet.EnableControls(); });
}

bool TksDatasetWalk::KeepsPosition() const
{
    return FKeeps == TksWalkKeeps::Position || FKeeps == TksWalkKeeps::PositionAndControls;
}

bool TksDatasetWalk::KeepsControls() const
{
    return FKeeps == TksWalkKeeps::Controls || FKeeps == TksWalkKeeps::PositionAndControls;
}
