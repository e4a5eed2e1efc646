// Plain shapes for the shell's images, drawn with QPainter so that every picture the
// program shows is our own. Each entry names its file inside the source tree.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct ShellImage
{
    const char *path;
    int width;
    int height;
    std::function<void(QPainter &, const QSize &)> draw;
};

// A cross for the title bar's close button; the states differ in colour and backing.
std::function<void(QPainter &, const QSize &)> closeCross(const QColor &cross, const QColor &backing)
{
    return [cross, backing](QPainter &painter, const QSize &size) {
        if (backing.alpha() > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(backing);
            painter.drawEllipse(QRectF(0, 0, size.width(), size.height()));
        }
        QPen pen(cross, 2.0, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const qreal m = size.width() * 0.3;
        painter.drawLine(QPointF(m, m), QPointF(size.width() - m, size.height() - m));
        painter.drawLine(QPointF(size.width() - m, m), QPointF(m, size.height() - m));
    };
}

std::vector<ShellImage> images()
{
    return {
        {"WidgetKit/images/common/close_n.png", 20, 20, closeCross(QColor(255, 255, 255, 200), Qt::transparent)},
        {"WidgetKit/images/common/close_h.png", 20, 20, closeCross(Qt::white, QColor(255, 255, 255, 60))},
        {"WidgetKit/images/common/close_p.png", 20, 20, closeCross(Qt::white, QColor(0, 0, 0, 60))},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shellimages <source folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const ShellImage &entry : images()) {
        QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            entry.draw(painter, image.size());
        }
        const QString path = root.filePath(QString::fromLatin1(entry.path));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
