// Not a benchmark: the floor of a start-up. A bare QApplication with an
// empty QMainWindow prints "Window-Shown: <ms>" once its window is exposed,
// then quits; bench/startup.sh sets the program's start-up against it.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <iostream>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    window.show();
    // Exposed once the first paint is through the event loop.
    QTimer::singleShot(0, &window, [&] {
        std::cout << "Window-Shown: " << clock.elapsed() << " ms" << std::endl;
        app.quit();
    });
    return app.exec();
}
