#include "OrdersWindow.h"

#include <QApplication>

#include <cstdio>
#include <exception>

// orders               the window: the table, Preview, Print, Export PDF
// orders --pdf FILE    writes the report as PDF and ends (no window; QT_QPA_PLATFORM=offscreen
//                      runs it without a display)
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    vexlin::Engine engine; // the engine and its export filters, for as long as the program runs
    try {
        OrdersWindow window;
        const QStringList arguments = application.arguments();
        if (arguments.size() == 3 && arguments.at(1) == "--pdf") {
            window.exportPdf(arguments.at(2));
            return 0;
        }
        window.resize(640, 360);
        window.show();
        return application.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "orders: %s\n", qPrintable(OrdersWindow::errorText(error)));
        return 1;
    }
}
