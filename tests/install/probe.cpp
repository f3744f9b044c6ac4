// The smallest program over an installed Vexlin: starts the engine, prepares a template over an
// item model of its own and says how many pages came out. Built with nothing but pkg-config.
#include <QApplication>
#include <QStandardItemModel>

#include <cstdio>
#include <vexlin/Vexlin.h>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    vexlin::Engine engine(TksReportCore::Printers::VirtualOnly);
    QStandardItemModel sales(0, 3);
    sales.setHorizontalHeaderLabels({"Region", "Customer", "Amount"});
    sales.appendRow({new QStandardItem("North"), new QStandardItem("Ann"), new QStandardItem("5")});
    vexlin::Component owner;
    auto *report = new TksReport(&owner);
    new TksModelDataSet(&owner, "Sales", &sales);
    report->LoadTemplateFile(argv[1]);
    if (!report->Prepare() || ksErrorOccurred)
        return 1;
    std::printf("%d\n", report->EMFPages().Count());
    return 0;
}
