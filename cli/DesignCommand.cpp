// vexlin design [TEMPLATE] [-d NAME=SOURCE]...: opens the report designer on a template (or on a
// new one), over the same data render reads: the -d sources, or the test application's records
// without any. More sources can be opened from the designer in the same SOURCE forms. Needs a
// display.
#include "cli/CliCommand.h"
#include "cli/CommandLineDataSet.h"
#include "cli/DataSourceOptions.h"
#include "cli/DisplayCheck.h"
#include "designer/TksDataSources.h"
#include "designer/TksDesignerProgram.h"
#include "engine/TksReport.h"
#include "model/data/TksDBDataSet.h"
#include "platform/Component.h"
#include "resources/vx_const_designer.h"

#include <memory>

namespace vexlin::cli {
namespace {

constexpr char kUsage[] = "design [TEMPLATE] [-d NAME=SOURCE]...   (needs a display)";

// The designer opens sources as -d does.
class CommandLineSourceOpener : public TksDataSourceOpener
{
public:
    void Open(Component &owner, const std::string &name, const std::string &source) override
    {
        try {
            auto dataSet = std::make_unique<CommandLineDataSet>(
                createDataSet(parseDataSource(QString::fromStdString(source))), name);
            dataSet->records().open();
            dataSet->records().first();
            static_cast<TksDBDataSet *>(dataSet.get())->setOwner(&owner);
            dataSet.release();
        } catch (const UsageError &error) {
            // In the designer a wrong source is an error like any other, not a command line's.
            throw vexlin::Exception(error.what());
        }
    }
};

int runDesign(const QStringList &arguments)
{
    DataSourceOptions sources;
    QString fileName;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (sources.take(arguments, i))
            continue;
        if (arguments.at(i).startsWith(QLatin1Char('-')) || !fileName.isEmpty())
            throw UsageError(QStringLiteral("unknown option %1").arg(arguments.at(i)));
        fileName = arguments.at(i);
    }
    if (!requireDisplay({vx_const::sdsCannotOpenDisplay, vx_const::sdsNeedsDisplay,
                         vx_const::sdsPlatformDrawsNowhere}))
        return ExitFailure;
    Component owner;
    TksReport &report = sources.createReport(owner);
    sources.openDataSets(owner);
    CommandLineSourceOpener opener;
    return RunDesigner(report, fileName, &opener);
}

constexpr char kHelp[] =
    "Opens the report designer on the template (a new one without a file name): templates\n"
    "made, edited, previewed (F9) and saved by mouse, over the data the -d sources give (the\n"
    "test application's records without one; more sources open from the designer). Unsaved\n"
    "work is copied every minute and offered back after a crash. It needs a display\n"
    "(DISPLAY or WAYLAND_DISPLAY); without one it says so and exits 1.\n";

const CommandRegistrar kDesignCommand("design",
                                      "open the report designer on a template (needs a display)",
                                      kUsage, kHelp, HelpDataSources, runDesign);

} // namespace
} // namespace vexlin::cli
