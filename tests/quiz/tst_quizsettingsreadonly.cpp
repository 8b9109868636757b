// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz settings dialog of a copy whose folder cannot be written, as an
// installed copy is: the counts are kept in the user's own quiz.ini
// ($XDG_CONFIG_HOME/Numora), and no error shows. File modes must bind, so a run
// as root first becomes the user "nobody".
#include "quiz/countfield.h"
#include "quiz/quizsettingsdialog.h"
#include "quiz/settingsfixture.h"
#include "support/droproot.h"
#include "support/elements.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/testapplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
const QFile::Permissions writableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString total(const QWidget &dialog)
{
    return element<QStatusBar>(dialog, "StatusBar1")->currentMessage();
}

} // namespace

class TestQuizSettingsReadOnly : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QWidget> practice;
    QStringList &errors = testApplication().errors;

    QString programFolder() const { return dir->filePath(QStringLiteral("numora")); }
    QString programFile() const { return QDir(programFolder()).filePath(QStringLiteral("quiz.ini")); }
    QString configHome() const { return dir->filePath(QStringLiteral("config")); }
    QString userFile() const { return QDir(configHome()).filePath(QStringLiteral("Numora/quiz.ini")); }

    void withDialog(const std::function<void(QuizSettingsDialog &)> &inside)
    {
        withSettingsDialog(nullptr, programFolder(), practice.get(), inside);
    }

    // One step up in level 1 addition, as a user changes a count.
    static void stepUpFirstCount(QuizSettingsDialog &d)
    {
        QTest::mouseClick(field(d, 1)->upButton(), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        if (!fileModesBind()) {
            QSKIP(qPrintable(fileModesSkipReason()));
        }
        QCoreApplication::setApplicationName(QStringLiteral("Numora"));
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QDir().mkpath(configHome()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
        errors.clear();
        practice = std::make_unique<QWidget>();
        practice->show();
    }

    void cleanup()
    {
        practice.reset();
        QFile::setPermissions(programFolder(), writableFolder);
        QFile::setPermissions(configHome(), writableFolder);
        dir.reset();
    }

    // The INI layer writes a writable quiz.ini in place: the copy behaves as a
    // portable one, and nothing is made in the user's folder.
    void readOnlyFolderWithWritableQuizIni()
    {
        QFile ini(programFile());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Level1]\r\nAddition=5\r\n");
        ini.close();
        QVERIFY(QFile::setPermissions(programFolder(), readOnlyFolder));

        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(field(d, 1)->text(), QStringLiteral("5"));
            stepUpFirstCount(d);
        });
        QVERIFY(errors.isEmpty());
        QVERIFY(fileBytes(programFile()).startsWith("[Level1]\r\nAddition=6\r\nSubtraction=0\r\n"));
        QVERIFY(!QFileInfo::exists(QFileInfo(userFile()).absolutePath()));
    }

    // No quiz.ini and a folder that cannot take one: the counts go to the
    // user's quiz.ini and come back from it in the next run of the dialog.
    void readOnlyFolderWithoutQuizIni()
    {
        QVERIFY(QFile::setPermissions(programFolder(), readOnlyFolder));
        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(total(d), QStringLiteral("Total 40 Question(s)"));
            stepUpFirstCount(d);
            QCOMPARE(total(d), QStringLiteral("Total 41 Question(s)"));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(fileBytes(userFile()).startsWith("[Level1]\r\nAddition=1\r\nSubtraction=0\r\n"));
        QCOMPARE(QDir(programFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());

        withDialog([](QuizSettingsDialog &d) {
            QCOMPARE(field(d, 1)->text(), QStringLiteral("1"));
            QCOMPARE(total(d), QStringLiteral("Total 41 Question(s)"));
            stepUpFirstCount(d);
        });
        QVERIFY(errors.isEmpty());
        QVERIFY(fileBytes(userFile()).startsWith("[Level1]\r\nAddition=2\r\n"));
    }

    // Neither place can be written: the error names the user's file, once, and
    // the dialog still closes.
    void neitherPlaceCanBeWritten()
    {
        QVERIFY(QFile::setPermissions(programFolder(), readOnlyFolder));
        QVERIFY(QFile::setPermissions(configHome(), readOnlyFolder));
        QPointer<QuizSettingsDialog> seen;
        withDialog([&](QuizSettingsDialog &d) {
            seen = &d;
            stepUpFirstCount(d);
        });
        QTRY_VERIFY(!seen);
        QCOMPARE(errors, QStringList{QStringLiteral("Unable to write to ") + userFile()});
        QVERIFY(!QApplication::activeModalWidget());
    }
};

int main(int argc, char *argv[])
{
    return runUnprivileged<TestApplication, TestQuizSettingsReadOnly>(argc, argv);
}

#include "tst_quizsettingsreadonly.moc"
