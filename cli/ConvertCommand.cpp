// vexlin convert IN_TEMPLATE OUT.vxf: reads a template in either form and writes it as XML.

#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "output/TksStagedFiles.h"

#include <QIODevice>

namespace vexlin::cli {
namespace {

int runConvert(const QStringList &arguments)
{
    if (arguments.size() != 2) {
        printError(QStringLiteral("usage: vexlin convert IN_TEMPLATE OUT.vxf"));
        return ExitUsage;
    }
    if (!IsXMLTemplateName(arguments.at(1).toStdString())) {
        printError(QStringLiteral("%1: convert writes the XML form, a .vxf file (vexlin render "
                                  "writes .pdf, .png and the other outputs)\n"
                                  "usage: vexlin convert IN_TEMPLATE OUT.vxf")
                       .arg(arguments.at(1)));
        return ExitUsage;
    }
    TksReport report(nullptr);
    LoadTemplateFile(report, arguments.at(0).toStdString());
    const QByteArray bytes = SaveXMLTemplateBytes(report);
    // Through a temporary file: a failed write leaves an existing file as it was.
    TksOutputFiles::TksStagedFiles files;
    QIODevice &out = files.Stage(arguments.at(1));
    if (out.write(bytes) != bytes.size())
        TksOutputFiles::ThrowCannotWrite(arguments.at(1), out.errorString());
    files.Commit();
    return ExitOk;
}

constexpr char kHelp[] =
    "Reads a template in any form (XML .vxf or the binary form) and writes it in the XML\n"
    "form. The new file is written beside its name and renamed into place when complete.\n";

const CommandRegistrar registrar("convert", "write a template in the XML form",
                                 "convert IN_TEMPLATE OUT.vxf", kHelp, 0, runConvert);

} // namespace
} // namespace vexlin::cli
