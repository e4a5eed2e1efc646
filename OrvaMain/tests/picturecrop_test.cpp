#include "OrvaMain/tests/usercenterfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace {

class PictureCropTest : public uctest::UserCenterTest
{
protected:
    QString logo() const { return QDir::cleanPath(userData() + "/logo.png"); }

    // A 200 x 100 picture: left half red, right half blue.
    QString writePicture(const QString &name)
    {
        QImage picture(200, 100, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = home() + "/" + name;
        EXPECT_TRUE(picture.save(path));
        return path;
    }
};

TEST_F(PictureCropTest, FileAddressWithAnEscapedBlankLoadsThatFile)
{
    const QString source = writePicture("a b.png");
    model->reqUserDataCropLogo(QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded), 200, 100, 0, 0, 50, 50);
    ASSERT_EQ(recorder.emissions, QStringList{"sigUserDataCropLogo(" + logo() + ")"});
    const QImage written(logo());
    EXPECT_EQ(written.size(), QSize(50, 50));
    EXPECT_EQ(written.pixel(10, 10), qRgb(255, 0, 0));

    // An escaped path without a scheme is a path too.
    recorder.clear();
    model->reqUserDataCropLogo(QString(source).replace(" ", "%20"), 200, 100, 150, 50, 50, 50);
    ASSERT_EQ(recorder.emissions.size(), 1);
    EXPECT_EQ(QImage(logo()).pixel(10, 10), qRgb(0, 0, 255));
}

TEST_F(PictureCropTest, FrameHalfOutsideIsFilledWithZeroAndTheSecondCropReplacesTheFirst)
{
    const QString source = writePicture("p.png");
    // Drawn at 100 x 100: a frame from (50, 0) of 100 x 100 lies half outside on the right.
    model->reqUserDataCropLogo(QUrl::fromLocalFile(source).toString(), 100, 100, 50, 0, 100, 100);
    QImage written(logo());
    ASSERT_EQ(written.size(), QSize(100, 100));
    EXPECT_EQ(written.pixel(10, 50), qRgb(0, 0, 255));
    for (int y = 0; y < 100; y += 9)
        for (int x = 50; x < 100; x += 7)
            ASSERT_EQ(written.pixel(x, y), 0u) << x << "," << y;

    model->reqUserDataCropLogo(QUrl::fromLocalFile(source).toString(), 200, 100, 0, 0, 30, 20);
    written = QImage(logo());
    EXPECT_EQ(written.size(), QSize(30, 20));
    EXPECT_EQ(written.pixel(29, 19), qRgb(255, 0, 0));
    EXPECT_EQ(recorder.emissions.size(), 2);
    // Written through a temporary file renamed over the picture: nothing else stays behind.
    EXPECT_EQ(QDir(userData()).entryList({"logo*"}, QDir::Files), QStringList{"logo.png"});
}

TEST_F(PictureCropTest, UnusableSourcesOrSizesLeaveThePictureAlone)
{
    const QString source = writePicture("p.png");
    model->reqUserDataCropLogo(QUrl::fromLocalFile(source).toString(), 200, 100, 0, 0, 40, 40);
    const QByteArray before = testkit::readFile(logo());
    ASSERT_FALSE(before.isEmpty());
    recorder.clear();

    QFile broken(home() + "/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    struct Case
    {
        const char *name;
        QString source;
        int imgW, imgH, cropW, cropH;
    };
    const std::vector<Case> cases = {
        {"missing file", QUrl::fromLocalFile(home() + "/none.png").toString(), 200, 100, 40, 40},
        {"not a picture", QUrl::fromLocalFile(home() + "/broken.png").toString(), 200, 100, 40, 40},
        {"empty text", QString(), 200, 100, 40, 40},
        {"no drawn size", QUrl::fromLocalFile(source).toString(), 0, 100, 40, 40},
        {"negative frame", QUrl::fromLocalFile(source).toString(), 200, 100, -4, 40},
        {"absurd size", QUrl::fromLocalFile(source).toString(), 200000, 100000, 40, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->reqUserDataCropLogo(c.source, c.imgW, c.imgH, 0, 0, c.cropW, c.cropH);
        EXPECT_TRUE(recorder.emissions.isEmpty());
        EXPECT_EQ(testkit::readFile(logo()), before);
    }
    EXPECT_GE(log.countContaining("Logo load imageError"), 3);
}

} // namespace
