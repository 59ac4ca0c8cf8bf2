// Program entry point.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "engine/dispatch/kernel_table.h"

// Creates the application object first, because widgets need it, then installs the kernel table
// before the window is built, and runs the event loop until exit.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavorin Vantix"));
    MP_InstallKernelTable();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavorin Vantix 1"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tavorin Vantix"), &window));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
