// Snapshots of the picture: the name and place the player control model asks the manager for,
// and where the snapshot dialog's "save" puts a copy.
#include "OrvaMain/tests/playercontrolfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace playercontroltest;

class Snapshots : public PlayerControlTest
{
protected:
    void SetUp() override
    {
        PlayerControlTest::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        // A fixed local time whose 42 ms must be padded to 042, giving the name
        // 20240301_090507042.
        model->setLocalClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 42)); });
    }

    QString userData() const { return ComConfig::instance()->getUserDataDir(); }

    // A capture the manager reported as saved: a real picture, or a file that is none.
    void captured(bool readable)
    {
        const QString path = elsewhere.filePath(readable ? "capture.png" : "capture.txt");
        if (readable) {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(path, "PNG"));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        // The signal comes straight from the manager, so no capture need be asked for. A failed
        // ASSERT above leaves only this helper, without the signal, and the test goes on.
        emit manager->sigCaptureSaved(path);
    }

    QTemporaryDir elsewhere;
};

TEST_F(Snapshots, CaptureIsNamedAfterTheLocalTimeInTheUserDataFolder)
{
    model->reqCaptureImage();
    EXPECT_EQ(model->getCaptureImageName(), "20240301_090507042");
    // cleanPath drops a trailing slash, so the join gives just one. The path asked for has no
    // extension.
    const QString expected = QDir::cleanPath(userData()) + "/img_20240301_090507042";
    EXPECT_EQ(manager->calls.filter("capture("), QStringList{"capture(" + expected + ")"});
    EXPECT_EQ(model->getImageDefaultPath(), userData());
}

TEST_F(Snapshots, SavedCaptureIsAnnouncedWithItsPath)
{
    captured(true);
    EXPECT_EQ(model->getCaptureImagePath(), elsewhere.filePath("capture.png"));
    EXPECT_EQ(recorder.of("sigCaptureSaved"), QStringList{"sigCaptureSaved(" + elsewhere.filePath("capture.png") + ")"});
}

struct SaveCase
{
    const char *name;
    // Folder to save to, relative to the test's own folder; "@userdata" is the capture's own.
    QString folder;
    bool asUrl;
    // "@capture" stands for the name the model gave the capture.
    QString imgName;
    QString imgType;
    bool readableCapture;
    // What saveCaptureImage() must return. It can be true with nothing written, as when the target
    // is the capture's own name in its own folder.
    bool result;
    // The file expected afterwards, relative to the folder; empty: none anywhere new.
    QString written;
};

class SaveCapture : public Snapshots, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SaveCapture, WritesOnlyWhereAskedAndOnlyPictures)
{
    const SaveCase &c = GetParam();
    // Asked for first, as this sets the name that "@capture" looks up; the picture itself lies in
    // elsewhere, outside the folder compared below.
    model->reqCaptureImage();
    captured(c.readableCapture);
    const bool own = c.folder == "@userdata";
    const QString folder = own ? userData() : elsewhere.filePath(c.folder);
    QDir().mkpath(folder);
    // A sub-folder a name with a slash could reach.
    QDir().mkpath(folder + "/x");
    // The user data folder can already hold files, so only what the save adds is compared.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    const QString name = c.imgName == "@capture" ? model->getCaptureImageName() : c.imgName;
    const QString savePath = c.asUrl ? QUrl::fromLocalFile(folder).toString() : folder;

    EXPECT_EQ(model->saveCaptureImage(savePath, name, c.imgType), c.result) << savePath.toStdString();

    QStringList added = QDir(folder).entryList(QDir::Files);
    for (const QString &old : before)
        added.removeOne(old);
    EXPECT_EQ(added, c.written.isEmpty() ? QStringList() : QStringList{c.written});
    if (!c.written.isEmpty()) {
        // Loading the copy and finding 4 x 3 pixels shows a readable picture, not just a file of
        // that name.
        EXPECT_EQ(QImage(QDir(folder).filePath(c.written)).size(), QSize(4, 3));
    }
    // Folder x exists, so "x/y" must be refused for its slash, not for want of a place to write.
    EXPECT_FALSE(QFile::exists(folder + "/x/y.png"));
}

// The type gives the suffix in lower case, PNG leading to snap.png, and gif is refused.
// OwnFolderAndName succeeds without a new file; the same folder with another name gets a copy. A
// capture that is no picture fails even with a good folder and name.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveCapture,
    ::testing::Values(SaveCase{"UrlOfAFolderWithABlank", "a b", true, "snap", "png", true, true, "snap.png"},
                      SaveCase{"PlainPath", "plain", false, "snap", "jpg", true, true, "snap.jpg"},
                      SaveCase{"UpperCaseType", "upper", false, "snap", "PNG", true, true, "snap.png"},
                      SaveCase{"BitmapType", "bmp", true, "snap", "bmp", true, true, "snap.bmp"},
                      SaveCase{"OwnFolderAndName", "@userdata", true, "@capture", "png", true, true, ""},
                      SaveCase{"OwnFolderOtherName", "@userdata", false, "copy", "png", true, true, "copy.png"},
                      SaveCase{"UnreadableCapture", "bad", false, "snap", "png", false, false, ""},
                      SaveCase{"NameWithASlash", "slash", false, "x/y", "png", true, false, ""},
                      SaveCase{"NameUpOneFolder", "up", false, "..", "png", true, false, ""},
                      SaveCase{"TypeOutsideTheList", "gif", false, "snap", "gif", true, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Snapshots, ARelativeFolderIsRefused)
{
    // A readable capture, so that the folder alone causes the refusal: "home/u" has no leading
    // slash, and the second path is empty.
    captured(true);
    EXPECT_FALSE(model->saveCaptureImage("home/u", "snap", "png"));
    EXPECT_FALSE(model->saveCaptureImage("", "snap", "png"));
}

} // namespace
