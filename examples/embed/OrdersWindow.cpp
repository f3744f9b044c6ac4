#include "OrdersWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

void addOrder(QStandardItemModel &orders, const QString &customer, const QString &item,
              int quantity, double price)
{
    QList<QStandardItem *> row {new QStandardItem(customer), new QStandardItem(item),
                                new QStandardItem, new QStandardItem};
    // Numbers stay numbers, so the report can compute with them.
    row[2]->setData(quantity, Qt::EditRole);
    row[3]->setData(price, Qt::EditRole);
    orders.appendRow(row);
}

} // namespace

OrdersWindow::OrdersWindow(QWidget *parent)
    : QWidget(parent)
    , m_report(new TksReport(&m_reports))
{
    setWindowTitle(tr("Orders"));
    m_orders.setHorizontalHeaderLabels({"Customer", "Item", "Quantity", "Price"});
    addOrder(m_orders, "Ann Archer", "Anvil", 2, 120.50);
    addOrder(m_orders, "Bob Baker", "Bellows", 1, 45.00);
    addOrder(m_orders, "Cid Carter", "Chisel set", 5, 18.25);
    addOrder(m_orders, "Dee Dyer", "Dye vat", 3, 64.90);

    // The report reads the model by the name its template gives the dataset.
    new TksModelDataSet(&m_reports, "Orders", &m_orders);
    m_report->LoadTemplateFile(
        (QCoreApplication::applicationDirPath() + "/orders.vxf").toStdString());

    auto *table = new QTableView(this);
    table->setModel(&m_orders);
    auto *previewButton = new QPushButton(tr("Preview"), this);
    auto *printButton = new QPushButton(tr("Print"), this);
    auto *exportButton = new QPushButton(tr("Export PDF"), this);
    connect(previewButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { preview(); }); });
    connect(printButton, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { exportPdf("orders.pdf"); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addLayout(buttons);
}

void OrdersWindow::prepare()
{
    // Prepare() answers false when the run stopped: a value that could not be computed (the
    // reason is in ksErrorText), a dialog answered with Cancel.
    if (!m_report->Prepare() || ksErrorOccurred)
        throw std::runtime_error(ksErrorOccurred ? ksErrorText : "The report was cancelled");
}

void OrdersWindow::preview()
{
    // Prepares and opens the preview window; a value that cannot be computed is shown there.
    m_report->PrepareAndShow();
}

void OrdersWindow::print()
{
    prepare();
    m_report->PrintPrepared("", 1); // every page, one copy, on the current printer
}

void OrdersWindow::exportPdf(const QString &fileName)
{
    prepare();
    if (!m_report->ExportPrepared("TksPdfExportFilter", fileName.toStdString()))
        throw std::runtime_error("The export was cancelled");
}

QString OrdersWindow::errorText(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void OrdersWindow::runGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        QMessageBox::critical(this, windowTitle(), errorText(error));
    }
}
