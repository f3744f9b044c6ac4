#pragma once

#include <QStandardItemModel>
#include <QWidget>

#include <vexlin/Vexlin.h>

// The application's own window: its orders in a table the user may edit, and a report over the
// same model (no copy), which Preview shows, Print prints and Export writes as PDF.
class OrdersWindow : public QWidget
{
    Q_OBJECT

public:
    explicit OrdersWindow(QWidget *parent = nullptr);

    // Prepares the report over the model as it is now and writes it as PDF; false, with the
    // report's error on standard error, when it fails.
    bool exportPdf(const QString &fileName);

private:
    void preview();
    void print();
    bool prepare();

    QStandardItemModel m_orders;
    vexlin::Component m_reports; // owns the report and its datasets
    TksReport *m_report; // owned by m_reports
};
