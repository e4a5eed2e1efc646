#include "WidgetKit/cmessagebox.h"
#include "WidgetKit/comimagebutton.h"
#include "WidgetKit/compaintbutton.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

CMessageBox *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<CMessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs `act` on the message box once it is running; a box that never shows is closed
// so the test fails instead of hanging.
void whileRunning(const std::function<void(CMessageBox *)> &act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (CMessageBox *box = shownBox()) {
            act(box);
        } else if (triesLeft > 0) {
            whileRunning(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "the message box never showed";
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *box = qobject_cast<CMessageBox *>(widget))
                    box->reject();
            }
        }
    });
}

QStringList buttonTexts(CMessageBox *box)
{
    QStringList texts;
    for (ComPaintButton *button : box->findChildren<ComPaintButton *>())
        texts << button->text();
    return texts;
}

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { CMessageBox::setDesktopSize([] { return QSize(1920, 1080); }); }
    void TearDown() override { CMessageBox::setDesktopSize({}); }
};

TEST_F(MessageBoxTest, ButtonsAndResults)
{
    struct Case
    {
        CMessageBox::BOXBUTTONSTYLE style;
        QString click; // a button text, or "close" for the title bar's button
        QStringList buttons;
        int result;
    };
    const Case cases[] = {
        {CMessageBox::OkOnly, "确定", {"确定"}, 0},
        {CMessageBox::OkCancel, "确定", {"确定", "取消"}, 0},
        {CMessageBox::OkCancel, "取消", {"确定", "取消"}, 1},
        {CMessageBox::OkCancel, "close", {"确定", "取消"}, 0},
        {CMessageBox::OkOnly, "close", {"确定"}, 0},
    };
    for (const Case &c : cases) {
        QStringList seen;
        whileRunning([&](CMessageBox *box) {
            seen = buttonTexts(box);
            if (c.click == "close") {
                auto *close = box->findChild<ComImageButton *>("closeButton");
                ASSERT_NE(close, nullptr);
                // The close image comes from the library's own resources.
                EXPECT_EQ(close->size(), QSize(20, 20));
                QTest::mouseClick(close, Qt::LeftButton);
                return;
            }
            for (ComPaintButton *button : box->findChildren<ComPaintButton *>()) {
                if (button->text() == c.click)
                    QTest::mousePress(button, Qt::LeftButton);
            }
        });
        const int result = CMessageBox::warning("title", "text", c.style);
        EXPECT_EQ(seen, c.buttons) << c.click.toStdString();
        EXPECT_EQ(result, c.result) << c.click.toStdString();
    }
}

TEST_F(MessageBoxTest, AParentlessBoxIsCentredOnTheDesktop)
{
    QPoint position;
    QSize size;
    whileRunning([&](CMessageBox *box) {
        position = box->pos();
        size = box->size();
        box->reject();
    });
    EXPECT_EQ(CMessageBox::info("title", "text", CMessageBox::OkOnly), 1);
    EXPECT_EQ(size, QSize(320, 180));
    EXPECT_EQ(position, QPoint(800, 450));
}

TEST_F(MessageBoxTest, ABoxWithAParentIsAWindowOfItsOwn)
{
    QWidget parent;
    parent.setGeometry(10, 10, 400, 300);
    parent.show();
    bool window = false;
    QWidget *owner = nullptr;
    whileRunning([&](CMessageBox *box) {
        window = box->isWindow();
        owner = box->parentWidget();
        box->reject();
    });
    EXPECT_EQ(CMessageBox::error("title", "text", CMessageBox::OkCancel, &parent), 1);
    EXPECT_TRUE(window);
    EXPECT_EQ(owner, &parent);

    ComDialog dialog("title", QString(), &parent);
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(ComImageButtonTest, SizeFollowsTheImageOfTheState)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString normal = dir.filePath("normal.png");
    const QString hover = dir.filePath("hover.png");
    QImage(24, 24, QImage::Format_ARGB32).save(normal);
    QImage(30, 30, QImage::Format_ARGB32).save(hover);

    ComImageButton button;
    button.setNormalImage(normal);
    button.setHoverImage(hover);
    button.setPressImage(hover);
    EXPECT_EQ(button.size(), QSize(24, 24));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    button.grab();
    EXPECT_EQ(button.size(), QSize(30, 30));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    button.grab();
    EXPECT_EQ(button.size(), QSize(24, 24));
}

TEST(ComPaintButtonTest, ClickedComesWithThePressOfAnyButton)
{
    for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
        ComPaintButton button("ok");
        button.resize(80, 28);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mousePress(&button, mouse);
        EXPECT_EQ(clicked.count(), 1) << mouse;
        EXPECT_EQ(button.state(), ComButton::Pressed);
        QTest::mouseRelease(&button, mouse);
        EXPECT_EQ(clicked.count(), 1) << mouse;
        EXPECT_EQ(button.state(), ComButton::Hover);
    }
}

TEST(ComPaintButtonTest, AlwaysPressedPaintsThePressColourUntilCleared)
{
    ComPaintButton button;
    button.resize(80, 28);
    auto colourAt = [&button] { return QColor::fromRgba(button.grab().toImage().pixel(3, 3)).name(QColor::HexArgb); };

    EXPECT_EQ(colourAt(), "#ff009be4");
    button.setAlwaysPress(true);
    EXPECT_EQ(colourAt(), "#ff0042e4");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(colourAt(), "#ff0042e4");
    button.setAlwaysPress(false);
    EXPECT_EQ(colourAt(), "#ff009be4");
}

} // namespace
