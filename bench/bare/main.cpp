// A bare Qt Widgets program: one main window with a menu bar and a handful of
// labels, shown maximized as the game's window is. It has no game in it, so
// what it costs to start and to hold is what Qt itself costs.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"));

    auto* central = new QWidget(&window);
    const char* texts[] = {"Computer", "Player 1", "Player 2", "Total : ", "Play to:", "Game Over"};
    int top = 20;
    for (const char* text : texts) {
        auto* label = new QLabel(QString::fromLatin1(text), central);
        label->setTextFormat(Qt::PlainText);
        label->move(20, top);
        top += 30;
    }
    window.setCentralWidget(central);
    window.showMaximized();
    return app.exec();
}
