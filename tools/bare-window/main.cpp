// A window with nothing in it, the yardstick scripts/measure-startup and
// scripts/measure-idle hold the application against: it prints the moment
// of its first paint ("first paint <ms since the epoch>") on stderr.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(18, 20, 24));
        if (!m_painted) {
            m_painted = true;
            std::fprintf(stderr, "first paint %lld\n", QDateTime::currentMSecsSinceEpoch());
            std::fflush(stderr);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(960, 700);
    window.show();
    return app.exec();
}
