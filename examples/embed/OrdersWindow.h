#pragma once

#include <QStandardItemModel>
#include <QWidget>

#include <exception>
#include <functional>
#include <vexlin/Vexlin.h>

// The application's own window: its orders in a table the user may edit, and a report over the
// same model (no copy), which Preview shows, Print prints and Export writes as PDF.
class OrdersWindow : public QWidget
{
    Q_OBJECT

public:
    explicit OrdersWindow(QWidget *parent = nullptr);

    // Prepares the report over the model as it is now and writes it as PDF. A report that fails
    // raises its error (a std::exception: vexlin::Exception, or std::runtime_error with the
    // text of a run that stopped).
    void exportPdf(const QString &fileName);

    // An error's text for a person: the engine breaks its lines with carriage returns, as
    // message boxes of old did.
    static QString errorText(const std::exception &error);

private:
    void preview();
    void print();
    void prepare();
    // Runs what a button asks for. No exception may leave a Qt slot: an error is shown instead.
    void runGuarded(const std::function<void()> &action);

    QStandardItemModel m_orders;
    vexlin::Component m_reports; // owns the report and its datasets
    TksReport *m_report; // owned by m_reports
};
