// Start-up: the application's title and icon, the three windows in their
// order, the message loop, and exit code 0. Nothing is read or saved.
#include <QApplication>

#include "program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tovlets::ui::setUpApplication();
    tovlets::ui::Program program;
    program.mainWindow.showMaximized();
    QApplication::exec();
    return 0;
}
