// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in every language, with the translations the build made: each
// control's text fits it (for a word-wrapped label, the height it needs at its
// width; for a check box, its indicator and caption), no two controls of one parent cover each other's text, every control
// lies inside its window, and the window is never smaller than in English,
// where it keeps the designer's size. Also: the welcome page and Qt's own
// dialogs in the language, and access keys that differ within each menu and
// window. The progress in the practice window and My Progress are checked at
// every screen scale too: a second run sets QT_SCALE_FACTOR.
#include "app/application.h"
#include "app/errorbox.h"
#include "app/language.h"
#include "help/aboutdialog.h"
#include "mainwindow/practicewindow.h"
#include "practice/facts.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "progress/childrenwindow.h"
#include "progress/progressstore.h"
#include "progress/progresswindow.h"
#include "quiz/quizgenerator.h"
#include "quiz/quizpreviewdialog.h"
#include "quiz/quizprogresspanel.h"
#include "quiz/quizsettingsdialog.h"
#include "rtf/rtfreader.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/modal.h"
#include "widgets/look.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// English first, as the empty language: it must pass with the designer's
// geometry. Then the translated ones, as the build lists them ("de fr ...").
const QStringList Languages = QStringList{QString()} + QStringLiteral(NUMORA_LANGUAGES).split(QLatin1Char(' '));

// Turns the empty English entry into "en" for row names, so every data tag begins with a language
// code and checkLayout can pick out English rows by their "en " prefix.
QString languageName(const QString &language)
{
    return language.isEmpty() ? QStringLiteral("en") : language;
}

// Falls back to the class name when no object name is set, and adds the geometry in the parent's
// coordinates, as in "Button1 (10,20 75x23)".
QString describe(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName();
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// The rectangle a label's text takes inside the label, in the label's coordinates.
QRect labelTextRect(const QLabel *label)
{
    // The label's margin is taken on top of its contents rectangle, so the text's room lies inside
    // both the frame and the margin.
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    QSize text;
    // Word-wrapped text needs the full height for its width less what the frame and margins add.
    // For example, a label 100 high whose room is 90 high, with heightForWidth giving 60, gets a
    // text height of 50. Otherwise one line is measured with mnemonic handling, so the "&" takes
    // no width.
    if (label->wordWrap())
        text = QSize(room.width(), label->heightForWidth(label->width()) - (label->height() - room.height()));
    else
        text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    // The text size is capped at the room, and placed by the label's alignment and layout
    // direction, so right-to-left languages mirror it.
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text.boundedTo(room.size()), room);
}

// What a widget shows, in its parent's coordinates; empty when it shows nothing
// that another control could cover.
QRect ink(const QWidget *w)
{
    // A picture label covers its whole rectangle. An empty label covers nothing, so it can never
    // be reported as overlapping.
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->pixmap().isNull())
            return w->geometry();
        if (label->text().isEmpty())
            return {};
        // labelTextRect gives label coordinates, so the label's position moves the rectangle into
        // its parent's coordinates, like the other branches.
        return labelTextRect(label).translated(w->pos());
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        // Where the text goes: inside the frame and the text margins (a count
        // field's arrows stand in its right margin).
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        // Frame width is taken only when the field draws a frame. The result is where typed text
        // can appear, not the whole field.
        return edit->contentsRect()
            .marginsRemoved(edit->textMargins())
            .adjusted(frame, frame, -frame, -frame)
            .translated(w->pos());
    }
    // Only its two-pixel etched line counts, so other controls may lie over the rest of its
    // rectangle.
    if (const auto *bevel = dynamic_cast<const Bevel *>(w)) {
        // The two etched rows along its top or bottom edge.
        const int row = bevel->edge() == Bevel::Top ? 0 : w->height() - 2;
        return QRect(0, row, w->width(), 2).translated(w->pos());
    }
    // Any other widget counts as covering its whole rectangle.
    return w->geometry();
}

// Why the widget's text does not fit it; empty when it fits.
QString textMisfit(const QWidget *w)
{
    // Empty text and picture labels never misfit. Wrapped labels are checked only on height,
    // because their width is set by the layout and the text wraps to it.
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed <= label->height() ? QString() : QStringLiteral("needs %1 pixels of height").arg(needed);
        }
        // A one-line label must fit its size hint in both width and height.
        const QSize hint = label->sizeHint();
        return hint.width() <= label->width() && hint.height() <= label->height()
            ? QString()
            : QStringLiteral("needs %1x%2 for '%3'").arg(hint.width()).arg(hint.height()).arg(label->text());
    }
    // The check box's size hint already holds the indicator, the gap and the caption, so comparing
    // it to the box's size is enough.
    if (const auto *box = qobject_cast<const QCheckBox *>(w)) {
        // The indicator, the gap and the caption, as the style sizes them.
        const QSize hint = box->sizeHint();
        return hint.width() <= box->width() && hint.height() <= box->height()
            ? QString()
            : QStringLiteral("caption '%1' needs %2x%3").arg(box->text()).arg(hint.width()).arg(hint.height());
    }
    // A button with no caption, such as an icon-only one, has nothing to misfit.
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        if (button->text().isEmpty())
            return {};
        // The caption, with its icon, inside the rectangle the style draws it in.
        QStyleOptionButton option;
        // The option is built like the style's own, and the auto-default feature is added, because
        // some styles leave room for the default frame and shrink the contents rectangle.
        option.initFrom(button);
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // With an icon, its width plus a 4-pixel gap is added, and the taller of text and icon
        // sets the height.
        QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            caption = QSize(caption.width() + button->iconSize().width() + 4,
                            std::max(caption.height(), button->iconSize().height()));
        return caption.width() <= room.width() && caption.height() <= room.height()
            ? QString()
            : QStringLiteral("caption '%1' needs %2x%3, has %4x%5")
                  .arg(button->text())
                  .arg(caption.width())
                  .arg(caption.height())
                  .arg(room.width())
                  .arg(room.height());
    }
    // Only the current message is measured. Permanent widgets in the bar are checked as ordinary
    // children.
    if (const auto *bar = qobject_cast<const QStatusBar *>(w)) {
        // The status bar draws its message from 6 pixels in to 12 before its end.
        const int needed = bar->fontMetrics().horizontalAdvance(bar->currentMessage()) + 18;
        return needed <= bar->width() ? QString() : QStringLiteral("message needs %1 pixels").arg(needed);
    }
    // The menu bar's size hint is the width all its menu titles need on one row.
    if (const auto *menuBar = qobject_cast<const QMenuBar *>(w)) {
        const int needed = menuBar->sizeHint().width();
        return needed <= menuBar->width() ? QString() : QStringLiteral("menus need %1 pixels").arg(needed);
    }
    if (const auto *progress = qobject_cast<const QProgressBar *>(w)) {
        // The bar's text with 8 pixels of slack, so a percentage or a "x of y" text is not
        // clipped.
        const int needed = progress->fontMetrics().horizontalAdvance(progress->text()) + 8;
        return needed <= progress->width() ? QString()
                                           : QStringLiteral("'%1' needs %2 pixels").arg(progress->text()).arg(needed);
    }
    // A page that can scroll may hold more than it shows, so only pages whose vertical scroll bar
    // is switched off are checked.
    if (const auto *page = qobject_cast<const QTextEdit *>(w)) {
        // A page without scroll bars must show all of its text.
        if (page->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return {};
        // The document's height and ideal width are compared with the viewport, so the frame and
        // any margins are already left out.
        const QSizeF text = page->document()->size();
        const QSize room = page->viewport()->size();
        return text.height() <= room.height() && page->document()->idealWidth() <= room.width()
            ? QString()
            : QStringLiteral("the page needs %1x%2, shows %3x%4")
                  .arg(page->document()->idealWidth())
                  .arg(text.height())
                  .arg(room.width())
                  .arg(room.height());
    }
    // Widgets of other kinds never misfit.
    return {};
}

// Everything that is wrong with the window's layout as it is shown now.
QStringList layoutProblems(QWidget *window)
{
    // Gathers every problem rather than stopping at the first, so one failure message lists all of
    // them.
    QStringList problems;
    // Every widget whose direct children will be checked against each other, starting with the
    // window itself.
    QList<QWidget *> parents{window};
    // findChildren searches all descendants. Separate windows, such as dialogs parented to this
    // one, are left out, and so are hidden widgets, including those inside a hidden parent.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        parents << w;
        // The widget's rectangle in window coordinates. Anything that sticks out, even by one
        // pixel, is reported.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inWindow))
            problems << describe(w) + QStringLiteral(" reaches outside the window");
        const QString misfit = textMisfit(w);
        if (!misfit.isEmpty())
            problems << describe(w) + QLatin1Char(' ') + misfit;
    }
    // Siblings, and a parent's own text with its children.
    for (QWidget *parent : parents) {
        // Each entry pairs a widget with what it shows, in the current parent's coordinates.
        QList<QPair<QWidget *, QRect>> shown;
        // A label's own text is compared with its children too. ink gives it in the label's
        // parent's coordinates, so its position is taken away to match the children.
        if (qobject_cast<QLabel *>(parent) && !ink(parent).isEmpty())
            shown.append({parent, ink(parent).translated(-parent->pos())});
        // Only direct children are compared here. Deeper descendants are compared inside their own
        // parent's turn of the loop.
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && w->isVisibleTo(window) && !ink(w).isEmpty())
                shown.append({w, ink(w)});
        }
        // Every pair is compared once. Two inks that only touch at an edge do not intersect, so
        // side by side controls pass.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i].second.intersects(shown[j].second))
                    problems << describe(shown[i].first) + QStringLiteral(" and ") + describe(shown[j].first)
                                    + QStringLiteral(" overlap");
    }
    // An empty list means the layout passed.
    return problems;
}

// The access key of a caption: the letter after a single "&", lower case.
QChar accessKey(const QString &text)
{
    // A doubled "&" is a literal ampersand, so it is removed before looking for the marker. For
    // example, "Save && &Quit" gives 'q', and "&&&x" gives 'x'.
    const QString t = QString(text).replace(QLatin1String("&&"), QString());
    const qsizetype at = t.indexOf(QLatin1Char('&'));
    // A trailing "&" or a caption without one gives a null key, which callers treat as having no
    // access key.
    return at >= 0 && at + 1 < t.size() ? t[at + 1].toLower() : QChar();
}

// The captions that share an access key.
QStringList sharedKeys(const QStringList &captions)
{
    // Maps each key to the last caption seen with it.
    QHash<QChar, QString> seen;
    QStringList shared;
    // Captions without a key are skipped. When three captions share a key, two pairs are reported,
    // "A / B" and "B / C", because each repeat replaces the remembered caption.
    for (const QString &caption : captions) {
        const QChar key = accessKey(caption);
        if (key.isNull())
            continue;
        if (seen.contains(key))
            shared << seen[key] + QStringLiteral(" / ") + caption;
        seen.insert(key, caption);
    }
    return shared;
}

// Separators give empty text here, which has no access key and so never counts as shared.
QStringList captionsOf(const QList<QAction *> &actions)
{
    QStringList captions;
    for (const QAction *action : actions)
        captions << action->text();
    return captions;
}

// Takes every visible button under the window, check boxes and radio buttons included, since they
// share the window's access keys.
QStringList buttonCaptions(const QWidget *window)
{
    QStringList captions;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window))
            captions << button->text();
    return captions;
}

} // namespace

// The private slots are QtTest's test functions, each run once per row of its "_data" function.
// Every test first switches the application's language with useLanguage on the temporary folder
// that initTestCase filled.
class TestTranslatedWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;   // the program's folder: the translations and the welcome pages
    // The width kept free in the title bar for the window's icon and the window manager's buttons.
    // A 434-pixel window leaves 314 pixels for the caption.
    static constexpr int TitleBarButtons = 120;
    FakeClock clock{0, 1};   // moves on at every reading
    // The random source for the practice sessions that the tests build themselves.
    RandomSource random;

    // The practice window on the fake clock, with its data files in the folder.
    PracticeEnvironment environment() { return {&clock, folder.path(), nullptr, folder.path(), Contrast::Designed, QStringLiteral(NUMORA_BUILD_DIR), {}}; }

    // Shows a window and runs `check` on it once it is on screen; null for a
    // window that is shown modally by `open`.
    using Check = std::function<void(QWidget *)>;

    // `designed` is the designer's size. An invalid size skips the size check, for windows whose
    // size depends on their contents.
    void checkLayout(QWidget *window, const QSize &designed)
    {
        // The layout problems come first, so a failing row reports them before the caption and
        // size checks.
        const QStringList problems = layoutProblems(window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
        // A translated caption fits the title bar, in a bold face a little larger
        // than the window's, beside the window's icon and the buttons a window
        // manager puts there, which take about 120 pixels. (The English captions
        // are the designer's.)
        const int title = QFontMetrics(formFont(12, true)).horizontalAdvance(window->windowTitle());
        // English is told apart by the data tag, which languageName makes start with "en ".
        const bool english = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("en ");
        QVERIFY2(english || title <= window->width() - TitleBarButtons,
                 qPrintable(QStringLiteral("the caption \"%1\" takes %2 of %3 pixels")
                                .arg(window->windowTitle())
                                .arg(title)
                                .arg(window->width() - TitleBarButtons)));
        // Windows without a designed size stop here, after the caption check.
        if (!designed.isValid())
            return;
        // English must keep the designer's size exactly. Translations may only make a window wider
        // or taller, never smaller.
        const QSize size = window->size();
        if (QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("en "))
            QCOMPARE(size, designed);
        else
            QVERIFY2(size.width() >= designed.width() && size.height() >= designed.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    // Answers the modal message box that `open` brings up with a layout check.
    void checkMessageBox(const std::function<void()> &open)
    {
        // Shows whether the handler ran at all. Without it, a message box that never appeared
        // would go unnoticed.
        bool checked = false;
        // The handler is registered before `open` runs, because `open` blocks in the message box's
        // modal loop until the handler closes it.
        ModalAnswerer box = answerModal<QMessageBox>([&](QMessageBox *shown) {
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            checkLayout(shown, QSize());
            const QStringList shared = sharedKeys(buttonCaptions(shown));
            QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
            checked = true;
            // Rejects the box so the modal loop ends and `open` returns.
            shown->reject();
        });
        open();
        // The answerer reports its own failure, such as a failed check inside the handler.
        QVERIFY2(box.ok(), qPrintable(box.failure()));
        QVERIFY(checked);
    }

    static void showAndWait(QWidget *window)
    {
        window->show();
        // The window is exposed before anything is measured, so the layout has run and geometries
        // are final.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void initTestCase()
    {
        // Copies the built translations and the welcome pages into the temporary folder, which
        // stands as the program's folder for every test.
        const QDir build(QStringLiteral(NUMORA_BUILD_DIR));
        for (const QString &name : build.entryList({"numora_*.qm", "start*.rtf"}, QDir::Files))
            QVERIFY(QFile::copy(build.filePath(name), folder.filePath(name)));
        // Every translated language must have its .qm file. The English entry is left out because
        // it has no file.
        for (const QString &language : Languages.mid(1))
            QVERIFY2(QFile::exists(folder.filePath(QStringLiteral("numora_%1.qm").arg(language))),
                     qPrintable(QStringLiteral("numora_%1.qm was not built").arg(language)));
    }

    void cleanupTestCase()
    {
        // Restores English with no translation folder, so a translated language does not stay in
        // use once the tests end.
        useLanguage(*qApp, QString(), QString());
    }

    void windows_data()
    {
        // Each window is checked in each language. The tags read like "de quiz dialog".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        const QStringList windows{"practice at start", "practice with a problem", "practice after a wrong answer",
                                  "practice after a right answer", "quiz dialog", "progress panel", "preview",
                                  "about box", "levels box", "comment question", "error box"};
        for (const QString &language : Languages)
            for (const QString &window : windows)
                QTest::newRow(qPrintable(languageName(language) + QLatin1Char(' ') + window)) << language << window;
    }

    void windows()
    {
        QFETCH(QString, language);
        QFETCH(QString, window);
        // Installs the row's language. The check below fails the row if the translation did not
        // load.
        useLanguage(*qApp, language, folder.path());
        const QString practice = QCoreApplication::translate("PracticeWindow", "&Practice");
        // English must leave the "&Practice" caption unchanged, and every other language must
        // change it. A translation that happens to equal the English caption would fail here.
        QVERIFY2(language.isEmpty() == (practice == QLatin1String("&Practice")), "the translation is not in use");

        // All four practice rows use the same window. Only the answer given, if any, differs.
        if (window.startsWith(QLatin1String("practice"))) {
            PracticeWindow form(environment());
            showAndWait(&form);
            if (window != QLatin1String("practice at start")) {
                // A level is chosen before answering, so the four answer buttons hold its choices.
                element<QAction>(form, "Level33")->trigger();   // the longest questions and answers
                auto *session = form.findChild<PracticeSession *>();
                QVERIFY(session);
                // The right answer's text, compared with each button's caption to find a right or
                // a wrong one to click.
                const QString right = session->resultText();
                // Buttons 1 to 4 are searched in order, and the first one matching the row's
                // wanted answer is clicked. The "practice with a problem" row clicks none.
                for (int i = 1; i <= 4; ++i) {
                    auto *button = element<QPushButton>(form, QStringLiteral("Button%1").arg(i));
                    const bool isRight = button->text() == right;
                    if ((window == QLatin1String("practice after a wrong answer") && !isRight)
                        || (window == QLatin1String("practice after a right answer") && isRight)) {
                        button->click();
                        break;
                    }
                }
                // After a right answer, the Next button must show. After a wrong one, Label2 must
                // hold a message.
                if (window == QLatin1String("practice after a right answer"))
                    QVERIFY(element<QPushButton>(form, "Button5")->isVisible());
                if (window == QLatin1String("practice after a wrong answer"))
                    QVERIFY(!element<QLabel>(form, "Label2")->text().isEmpty());
            }
            // The designed height is given without the menu bar, whose height follows the font and
            // the screen scale, so the bar's actual height is added.
            checkLayout(&form, QSize(434, 242 + form.menuBar()->height()));
        } else if (window == QLatin1String("quiz dialog")) {
            // Delete-on-close is switched off, so closing the dialog never deletes it while the
            // unique_ptr still owns it.
            auto dialog = std::make_unique<QuizSettingsDialog>(folder.path());
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            showAndWait(dialog.get());
            checkLayout(dialog.get(), QSize(266, 197));
        } else if (window == QLatin1String("progress panel")) {
            // The bar at the end of the largest quiz, with its longest text.
            PracticeSession session(clock, random);
            // Every count at its 99 maximum, the largest quiz the dialog allows, so the panel's
            // text is at its longest.
            QuizGenerator::Counts counts;
            counts.fill(99);
            QuizGenerator generator(session, counts);
            // The panel is made without a parent and checked as a window of its own once generate
            // has run the generator to its end.
            auto *panel = new QuizProgressPanel;
            panel->generate(generator);
            QVERIFY(generator.finished());
            checkLayout(panel, QSize(416, 95));
            // Called only after the layout check, so the check sees the bar at its final state.
            panel->finish();
        } else if (window == QLatin1String("preview")) {
            // A stack object with delete-on-close off, so closing it never deletes it a second
            // time.
            QuizPreviewDialog preview;
            preview.setAttribute(Qt::WA_DeleteOnClose, false);
            // A single problem with its four choices, as the quiz generator writes them, with CR
            // LF line ends.
            preview.setQuizText(QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
            showAndWait(&preview);
            // The designer's 305 x 348, the teacher's sheet below the buttons,
            // and the class set below it.
            checkLayout(&preview, QSize(305, 446 + element<QWidget>(preview, "ClassBar")->height()));
            // The sheet's five options must all exist, whatever the language.
            QCOMPARE(preview.findChildren<QCheckBox *>().size(), 5);
        } else if (window == QLatin1String("about box")) {
            AboutDialog box;
            box.setAttribute(Qt::WA_DeleteOnClose, false);
            showAndWait(&box);
            checkLayout(&box, QSize(281, 145));
            // The about box's buttons must not share an access key.
            const QStringList shared = sharedKeys(buttonCaptions(&box));
            QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
        } else if (window == QLatin1String("levels box")) {
            // The levels box is a message box opened from the practice window's menu, so it is
            // checked through checkMessageBox.
            PracticeWindow form(environment());
            showAndWait(&form);
            checkMessageBox([&] { element<QAction>(form, "InfoAboutLevels1")->trigger(); });
        } else if (window == QLatin1String("comment question")) {
            PracticeWindow form(environment());
            showAndWait(&form);
            // offerCommentPage brings up a question as a message box. checkMessageBox checks it
            // and rejects it.
            checkMessageBox([&] { offerCommentPage(&form); });
        } else if (window == QLatin1String("error box")) {
            // Builds the message the program shows when it cannot save, with a long real path, so
            // the box has to fit a long line.
            checkMessageBox(
                [] { showErrorBox(QCoreApplication::translate("SaveFile", "Unable to write to %1")
                                      .arg(QDir::homePath() + QStringLiteral("/.config/Numora/quiz.ini"))); });
        } else {
            // A row names a window no branch handles.
            QFAIL("no such window");
        }
    }

    void progressWindows_data()
    {
        // Rows are made the same way as for windows(), with their own list of windows.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        const QStringList windows{"practice with the score", "practice with the notice of a file not saved",
                                  "practice with the notice of a damaged file", "my progress", "my progress, empty",
                                  "forget question", "practice with a child's name", "who is practising",
                                  "add a child", "remove question", "my progress of all children",
                                  "my facts with a child's name"};
        for (const QString &language : Languages)
            for (const QString &window : windows)
                QTest::newRow(qPrintable(languageName(language) + QLatin1Char(' ') + window)) << language << window;
    }

    // The score and the notices in the practice window's top band, and My
    // Progress with every cell filled, in every language; run again at other
    // screen scales.
    void progressWindows()
    {
        QFETCH(QString, language);
        QFETCH(QString, window);
        // Each row gets an empty progress folder of its own, so no score or child carries over
        // between rows.
        useLanguage(*qApp, language, folder.path());
        QTemporaryDir progress;
        QVERIFY(progress.isValid());

        if (window.startsWith(QLatin1String("practice"))) {
            // The practice window keeps its progress in the temporary folder.
            PracticeEnvironment where = environment();
            where.progressFolder = progress.path();
            // Every row that mentions a child gets a long name, so the top band must shorten it.
            if (window.contains(QLatin1String("child")))
                where.child = QStringLiteral("Maximilian-Alexander von Hohenberg");
            // A plain file is created where the progress folder should be, so the folder cannot be
            // made at that path and the window has to show its notice.
            if (window.contains(QLatin1String("not saved"))) {
                where.progressFolder = progress.filePath(QStringLiteral("in-the-way"));
                QFile blocker(where.progressFolder);
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            } else if (window.contains(QLatin1String("damaged"))) {
                // A progress database holding plain text, so opening it fails and the damaged-file
                // notice shows.
                QFile damaged(progress.filePath(QStringLiteral("progress.sqlite")));
                QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("not a database") > 0);
            }
            PracticeWindow form(where);
            showAndWait(&form);
            // The longest questions; 10 right answers of 11, then one wrong: two digits each.
            auto *session = form.findChild<PracticeSession *>();
            // The first answer, "-1", is wrong. The next eleven are right. With one more wrong
            // answer below, this gives 11 right of 13, the "11 / 13" checked below.
            for (int i = 0; i < 12; ++i) {
                element<QAction>(form, "Level33")->trigger();
                session->checkAnswer(i == 0 ? QStringLiteral("-1") : session->resultText());
            }
            element<QAction>(form, "Level33")->trigger();
            session->checkAnswer(QStringLiteral("-1"));
            auto *score = element<QLabel>(form, "Score");
            QVERIFY(score->isVisible());
            QVERIFY2(score->text().contains(QLatin1String("11 / 13")), qPrintable(score->text()));
            // The notice shows only in the rows that ask for one.
            QCOMPARE(element<QLabel>(form, "ProgressNotice")->isVisible(), window.contains(QLatin1String("notice")));
            if (!where.child.isEmpty()) {
                // The name, cut short where it must be, and the whole score, in the band.
                QVERIFY2(score->text().startsWith(QLatin1String("Max")), qPrintable(score->text()));
                // The score keeps its full width and starts inside the band, so the name is
                // shortened before the score would be.
                QVERIFY(score->x() >= 0 && score->width() >= score->sizeHint().width());
            }
            checkLayout(&form, QSize(434, 242 + form.menuBar()->height()));
        } else if (window.startsWith(QLatin1String("my facts"))) {
            // My Facts of multiplication with a long name in the band: 7 x 8,
            // missed lately, comes first and becomes fluent, the longest verdict.
            PracticeEnvironment where = environment();
            where.progressFolder = progress.path();
            where.child = QStringLiteral("Maximilian-Alexander von Hohenberg");
            {
                // A clock that stays put until advanced. It spaces the three answers one second
                // apart.
                FakeClock earlier(0, 0);
                // The store is closed at the end of this block, before the practice window opens
                // the same folder.
                ProgressStore store(progress.path(), earlier);
                store.chooseChild(where.child, true);
                const Fact sevenEights(Operation::Multiplication, 7, 8);
                // The fact was missed, then known, then missed again.
                for (const bool right : {false, true, false}) {
                    AnswerRecord record{earlier.millisecondsSinceEpoch(), sevenEights.kind(), sevenEights.questionText(),
                                        true, right, 1, 1.0};
                    QVERIFY(store.add(record) > 0);
                    earlier.advance(1000);
                }
            }
            PracticeWindow form(where);
            showAndWait(&form);
            // My Facts of multiplication asks this fact first. Answering it right gives the
            // verdict whose length the layout must take.
            element<QAction>(form, "MyFactsMultiplication1")->trigger();
            auto *session = form.findChild<PracticeSession *>();
            QCOMPARE(session->question(), QStringLiteral("7 x 8 = ?"));
            session->checkAnswer(session->resultText());
            auto *verdict = element<QLabel>(form, "Label2");
            QVERIFY2(verdict->text().contains(QLatin1String("7 x 8")), qPrintable(verdict->text()));
            auto *title = element<QLabel>(form, "FactsTitle");
            auto *score = element<QLabel>(form, "Score");
            QVERIFY(title->isVisible() && score->isVisible());
            QVERIFY2(score->text().contains(QLatin1String("81")), qPrintable(score->text()));
            // The title must end left of where the score begins.
            QVERIFY2(title->geometry().right() < score->geometry().left(),
                     qPrintable(title->text() + QLatin1String(" | ") + score->text()));
            // The verdict, however long, beside Next and not under it.
            const int verdictWidth = verdict->fontMetrics().horizontalAdvance(verdict->text());
            const QWidget *next = element<QWidget>(form, "Button5");
            // The verdict is centred in the 434-pixel window, so its right end is at half of 434
            // plus its width. A 200-pixel verdict ends at 317, which must lie left of Next.
            QVERIFY2((434 + verdictWidth) / 2 < next->x(), qPrintable(verdict->text()));
            checkLayout(&form, QSize(434, 242 + form.menuBar()->height()));
        } else if (window == QLatin1String("who is practising") || window == QLatin1String("add a child")
                   || window == QLatin1String("remove question")) {
            // Eight children are added in one store, including a name that fills the longest
            // length allowed, and one recorded answer.
            FakeClock today(0, 0);
            ProgressStore store(progress.path(), today);
            // Names of other scripts and lengths, the longest a name may be among them.
            for (const char *name : {"Anna", "Светлана", "Ayşe", "Ελένη", "Ben", "Maximilian-Alexander von Hohenberg",
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", "Zoë"})
                QVERIFY(store.addChild(QString::fromUtf8(name)) > 0);
            AnswerRecord record{today.millisecondsSinceEpoch(), ProblemKind::fromCode(1), QStringLiteral("1 + 1 = ?"),
                                true, true, 1, 1.0};
            QVERIFY(store.add(record) > 0);
            // Made without a parent. The QPointer guards the final delete in case the window has
            // deleted itself on close, because deleting a null pointer does nothing.
            auto *children = new ChildrenWindow(store);
            const QPointer<QDialog> alive(children);
            showAndWait(children);
            if (window == QLatin1String("who is practising")) {
                checkLayout(children, QSize());
                const QStringList shared = sharedKeys(buttonCaptions(children));
                QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
            } else if (window == QLatin1String("add a child")) {
                bool checked = false;
                ModalAnswerer dialog = answerModal<QDialog>([&](QDialog *shown) {
                    QVERIFY(QTest::qWaitForWindowExposed(shown));
                    // A name refused, its reason shown.
                    element<QLineEdit>(*shown, "NameField")->setText(QStringLiteral("anna"));
                    shown->accept();
                    QVERIFY(element<QLabel>(*shown, "NameProblem")->isVisible());
                    // The layout is checked with the refusal visible, so the reason label must fit
                    // beside the field.
                    checkLayout(shown, QSize());
                    const QStringList shared = sharedKeys(buttonCaptions(shown));
                    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
                    checked = true;
                    shown->reject();
                });
                element<QPushButton>(*children, "AddChild")->click();
                QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
                QVERIFY(checked);
            } else {
                // Accepts the dialog named ChildDialog that the remove button may bring up to
                // choose a child. Other dialogs are left to checkMessageBox, which checks the
                // confirmation message box.
                ModalAnswerer chosen = answerModal<QDialog>([](QDialog *shown) {
                    if (shown->objectName() == QLatin1String("ChildDialog"))
                        shown->accept();
                });
                checkMessageBox([&] { element<QPushButton>(*children, "RemoveChild")->click(); });
                QVERIFY2(chosen.ok(), qPrintable(chosen.failure()));
            }
            delete alive.data();
        } else if (window == QLatin1String("my progress of all children")) {
            // A fixed local noon, turned to UTC, so the dates shown are the same on every machine.
            FakeClock today(0, 0);
            today.setDateTime(QDateTime(QDate(2024, 5, 6), QTime(12, 0), Qt::LocalTime).toUTC());
            ProgressStore store(progress.path(), today);
            for (const char *name : {"Anna", "Светлана", "Maximilian-Alexander von Hohenberg"}) {
                QVERIFY(store.setChild(store.addChild(QString::fromUtf8(name))));
                // 1200 answers per child, ten minutes apart, covering about eight days and cycling
                // through every kind. Every third answer is wrong, so each child has 800 right.
                for (int i = 0; i < 1200; ++i) {
                    AnswerRecord record{today.millisecondsSinceEpoch() - qint64(i) * 600 * 1000,
                                        ProblemKind::fromCode(1 + i % KindCount), QStringLiteral("99 x 99 = ?"),
                                        true, i % 3 != 0, 1, 1.0};
                    QVERIFY(store.add(record) > 0);
                }
            }
            auto *progressWindow = new ProgressWindow(store, today);
            const QPointer<ProgressWindow> alive(progressWindow);
            showAndWait(progressWindow);
            auto *choice = element<QComboBox>(*progressWindow, "ChildChoice");
            // setCurrentIndex alone does not emit activated, so the signal is sent by hand for the
            // window to switch to the all-children table.
            choice->setCurrentIndex(choice->count() - 1);
            emit choice->activated(choice->count() - 1);
            QVERIFY(element<QWidget>(*progressWindow, "ChildrenTable")->isVisible());
            // The window is sized by its contents, so only the layout and the caption are checked.
            checkLayout(progressWindow, QSize());
            const QStringList shared = sharedKeys(buttonCaptions(progressWindow));
            QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
            delete alive.data();
        } else {
            FakeClock today(0, 0);
            today.setDateTime(QDateTime(QDate(2024, 5, 6), QTime(12, 0), Qt::LocalTime).toUTC());
            ProgressStore store(progress.path(), today);
            // "my progress, empty" skips this block and opens a store with no answers.
            if (window == QLatin1String("my progress") || window == QLatin1String("forget question")) {
                // Every kind with a grade of its own, and four-digit counts.
                for (const ProblemKind kind : ProblemKind::all()) {
                    AnswerRecord record;
                    record.kind = kind;
                    record.question = QStringLiteral("99 x 99 = ?");
                    record.solved = true;
                    record.tries = 1;
                    // Kind 1 gets 1200 answers, for four-digit counts. The others get three per
                    // code number, an hour apart.
                    const int count = kind.code() == 1 ? 1200 : 3 * kind.code();
                    for (int i = 0; i < count; ++i) {
                        record.answeredAt = today.millisecondsSinceEpoch() - qint64(i) * 3600 * 1000;
                        // The share of right first tries follows the code. Code 1 is right when i
                        // % 4 is 0, so a quarter of the time. Code 2 gives a half, and a code that
                        // divides by 4 gives none.
                        record.firstTryRight = i % 4 < kind.code() % 4;
                        QVERIFY(store.add(record) >= 0);
                    }
                }
                // Facts in every state: fluent, known, learning, not yet seen.
                for (const auto &[question, right, seconds, times] :
                     {std::tuple{"7 x 8 = ?", true, 1.5, 3}, {"6 x 9 = ?", true, 5.0, 2}, {"3 x 4 = ?", false, 12.5, 1},
                      {"13 - 5 = ?", true, 2.0, 1}}) {
                    const Fact fact = Fact::ofQuestion(QString::fromLatin1(question));
                    for (int i = 0; i < times; ++i) {
                        // A fact's answers are one second apart, all just before the fixed time.
                        AnswerRecord answer{today.millisecondsSinceEpoch() - i * 1000, fact.kind(),
                                            QString::fromLatin1(question), true, right, 1, seconds};
                        QVERIFY(store.add(answer) >= 0);
                    }
                }
            }
            auto *progressWindow = new ProgressWindow(store, today);
            const QPointer<ProgressWindow> alive(progressWindow);
            showAndWait(progressWindow);
            if (window == QLatin1String("forget question")) {
                // Forgetting asks first in a message box, which checkMessageBox checks and
                // rejects, so nothing is forgotten.
                checkMessageBox([&] { element<QPushButton>(*progressWindow, "ForgetProgress")->click(); });
            } else {
                checkLayout(progressWindow, QSize());
                const QStringList shared = sharedKeys(buttonCaptions(progressWindow));
                QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
            }
            delete alive.data();
        }
    }

    void sheetWindows_data()
    {
        QTest::addColumn<QString>("language");
        // One row per language, since the sheet preview has one state to check.
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(languageName(language) + QStringLiteral(" preview with the class set")))
                << language;
    }

    // The preview with every choice of the sheet and the class set filled in
    // and the status of a saved PDF, in every language; run again at other
    // screen scales.
    void sheetWindows()
    {
        QFETCH(QString, language);
        useLanguage(*qApp, language, folder.path());
        QTemporaryDir config;
        // Any settings the preview reads or writes go to an empty temporary folder, on systems
        // that follow this variable, so earlier runs do not change its fields.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QuizPreviewDialog preview;
        preview.setAttribute(Qt::WA_DeleteOnClose, false);
        preview.setQuizText(QStringLiteral("1-) 7 + 2 = ?\r\na)9  b)12  c)5  d)14"));
        showAndWait(&preview);
        // Every option is ticked, so every caption and the class set it shows are visible at once.
        for (QCheckBox *box : preview.findChildren<QCheckBox *>())
            box->setChecked(true);
        // Two-digit values, the widest these fields are asked to show here.
        element<QSpinBox>(preview, "ClassCopies")->setValue(60);
        element<QSpinBox>(preview, "Versions")->setValue(4);
        auto *title = element<QLineEdit>(preview, "SheetTitle");
        QVERIFY(!title->placeholderText().isEmpty());
        // The fields are filled with their own translated hints, so the longest expected text is
        // in them.
        title->setText(title->placeholderText());
        auto *instruction = element<QLineEdit>(preview, "Instruction");
        instruction->setText(instruction->placeholderText());
        // What Save as PDF shows once it has saved, elided to the line's width.
        const QString file = QDir::homePath() + QStringLiteral("/Documents/numora-quiz-2024-05-06.pdf");
        auto *status = element<QLabel>(preview, "SheetStatus");
        // Sets the status as it would look after a save, elided in the middle to the label's
        // width, so it fills the line.
        status->setText(status->fontMetrics().elidedText(
            QCoreApplication::translate("QuizPreviewDialog", "Saved to %1").arg(file), Qt::ElideMiddle, status->width()));
        checkLayout(&preview, QSize(305, 446 + element<QWidget>(preview, "ClassBar")->height()));
        for (const char *name : {"ClassCopies", "Versions", "SheetTitle", "Instruction"}) {
            auto *field = element<QWidget>(preview, name);
            // Each field must be at least as wide as it needs and must have an accessible name, in
            // every language.
            QVERIFY2(field->width() >= field->minimumSizeHint().width(), name);
            QVERIFY2(!field->accessibleName().isEmpty(), name);
        }
        // Put back so later tests see the usual settings location.
        qunsetenv("XDG_CONFIG_HOME");
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Languages)
            QTest::newRow(qPrintable(languageName(language))) << language;
    }

    // No two items of a menu share an access key, nor the menu bar's menus and
    // the practice window's Next button, which Alt reaches alike. Each of them
    // has one, and so has every item of the Practice menu.
    void accessKeys()
    {
        QFETCH(QString, language);
        useLanguage(*qApp, language, folder.path());
        PracticeWindow form(environment());
        // The menu bar's titles and Next share one set of Alt keys in this window.
        QStringList windowKeys = captionsOf(form.menuBar()->actions());
        windowKeys << element<QPushButton>(form, "Button5")->text();
        // Four captions in all, so the menu bar must have three menus besides Next.
        QCOMPARE(windowKeys.size(), 4);
        QStringList keyed = windowKeys;
        // The Practice menu's items need keys too. Separators have no caption and are left out.
        for (const QAction *item : element<QMenu>(form, "Practice1")->actions())
            if (!item->isSeparator())
                keyed << item->text();
        for (const QString &caption : keyed)
            QVERIFY2(!accessKey(caption).isNull(), qPrintable(caption + " has no access key"));
        // Keys are compared within the window's own set and within each menu, submenus included,
        // since items of different menus may share a key.
        QStringList shared = sharedKeys(windowKeys);
        for (const QMenu *menu : form.findChildren<QMenu *>())
            shared << sharedKeys(captionsOf(menu->actions()));
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1String(", "))));
    }

    void welcomePage_data()
    {
        // The same rows as accessKeys, one per language.
        accessKeys_data();
    }

    // The welcome page in the language, where there is one; English otherwise.
    void welcomePage()
    {
        QFETCH(QString, language);
        useLanguage(*qApp, language, folder.path());
        // The English page has no language in its name. Every other language needs its own page in
        // the folder.
        const QString file = language.isEmpty() ? QStringLiteral("start.rtf")
                                                : QStringLiteral("start.%1.rtf").arg(language);
        QFile page(folder.filePath(file));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(file));
        QTextDocument expected;
        // The page as the program's RTF reader turns it into a document, compared as plain text,
        // so formatting is not part of the check.
        readRtf(page.readAll(), expected);
        QVERIFY(!expected.toPlainText().isEmpty());

        PracticeWindow form(environment());
        // Shown without waiting, since only the editor's text is compared.
        form.show();
        QCOMPARE(element<QTextEdit>(form, "RichEdit1")->toPlainText(), expected.toPlainText());
    }

    void fontDialogOffersTheEditorFont_data()
    {
        accessKeys_data();
    }

    // Change Font opens on the editor's font in every language: OK without a
    // change leaves the quiz as it was, not bold or italic.
    void fontDialogOffersTheEditorFont()
    {
        QFETCH(QString, language);
        useLanguage(*qApp, language, folder.path());
        QuizPreviewDialog preview;
        preview.setAttribute(Qt::WA_DeleteOnClose, false);
        showAndWait(&preview);
        // The quiz editor, whose font the font dialog must start from.
        auto *editor = preview.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(editor);
        const QFont before = editor->font();
        QFont offered;
        // Records the font the dialog opens with, then accepts without a change.
        ModalAnswerer dialog = answerModal<QFontDialog>([&](QFontDialog *shown) {
            offered = shown->currentFont();
            shown->accept();
        });
        // This button opens the font dialog as a modal, which the handler above answers.
        element<QPushButton>(preview, "BitBtn1")->click();
        QVERIFY2(dialog.ok(), qPrintable(dialog.failure()));
        QCOMPARE(offered.family(), before.family());
        QCOMPARE(offered.bold(), before.bold());
        QCOMPARE(offered.italic(), before.italic());
        QCOMPARE(editor->font().bold(), before.bold());
        QCOMPARE(editor->font().italic(), before.italic());
        // The pixel size is compared as the font resolves on screen, so a size given in points and
        // the same size given in pixels still match.
        QCOMPARE(QFontInfo(editor->font()).pixelSize(), QFontInfo(before).pixelSize());
    }

    // Each row gives a language, a question count and the exact total that count must show.
    void quizTotalInPlural_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        // Row tags read like "de 40", with "en" for the empty English language.
        auto row = [](const char *language, int count, const char *total) {
            QTest::addRow("%s %d", *language ? language : "en", count)
                << QString::fromLatin1(language) << count << QString::fromUtf8(total);
        };
        // English keeps its one text for every count.
        row("", 0, "Total 0 Question(s)");
        row("", 1, "Total 1 Question(s)");
        row("", 40, "Total 40 Question(s)");
        // Each translated language has counts that pick its different plural forms, including
        // counts whose last one or two digits change the form.
        row("de", 0, "Insgesamt 0 Aufgaben");
        row("de", 1, "Insgesamt 1 Aufgabe");
        row("de", 40, "Insgesamt 40 Aufgaben");
        row("fr", 0, "0 calcul en tout");
        row("fr", 1, "1 calcul en tout");
        row("fr", 2, "2 calculs en tout");
        row("es", 1, "Total: 1 operación");
        row("es", 40, "Total: 40 operaciones");
        row("tr", 1, "Toplam 1 soru");
        row("tr", 40, "Toplam 40 soru");
        row("ru", 1, "Всего 1 пример");
        row("ru", 3, "Всего 3 примера");
        row("ru", 11, "Всего 11 примеров");
        row("ru", 21, "Всего 21 пример");
        row("ru", 112, "Всего 112 примеров");
        row("ru", 344, "Всего 344 примера");
        row("ru", 981, "Всего 981 пример");
    }

    // The quiz dialog's total, as its status bar shows it, in the language's plural.
    void quizTotalInPlural()
    {
        // Installs the row's language before the dialog reads the counts, so the total is built in
        // that language.
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, total);
        useLanguage(*qApp, language, folder.path());
        // The count spread over the twelve fields, up to 99 in each.
        QTemporaryDir countsFolder;
        QFile ini(countsFolder.filePath(QStringLiteral("quiz.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        int left = count;
        // Three levels of four fields, each filled up to 99. For 112, Addition of level 1 gets 99,
        // Subtraction gets 13, and every other field gets 0. Counts above 1188 would not all fit.
        for (int level = 1; level <= 3; ++level) {
            ini.write("[Level" + QByteArray::number(level) + "]\r\n");
            for (const char *key : {"Addition", "Subtraction", "Multiplication", "Division"}) {
                const int here = std::min(left, 99);
                ini.write(QByteArray(key) + '=' + QByteArray::number(here) + "\r\n");
                left -= here;
            }
        }
        ini.close();
        // The dialog is built and not shown, since its status bar already holds the total.
        QuizSettingsDialog dialog(countsFolder.path());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(element<QStatusBar>(dialog, "StatusBar1")->currentMessage(), total);
    }

    void qtDialogs_data()
    {
        QTest::addColumn<QString>("language");
        // English is left out, as Qt's own texts are English already.
        for (const QString &language : Languages.mid(1))
            QTest::newRow(qPrintable(language)) << language;
    }

    // Qt's own dialogs and buttons speak the language where the system has Qt's translations.
    void qtDialogs()
    {
        QFETCH(QString, language);
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // The row is skipped when Qt's own translation for the language is not installed on the
        // system.
        if (!QFile::exists(QDir(qtFolder).filePath(QStringLiteral("qt_%1.qm").arg(language))))
            QSKIP("Qt's translations are not installed (Debian: qt6-translations-l10n)");
        useLanguage(*qApp, language, folder.path());
        QFontDialog fonts;
        // Qt's own dialog, not the platform's, so its title comes from Qt's translation.
        fonts.setOption(QFontDialog::DontUseNativeDialog);
        QVERIFY2(fonts.windowTitle() != QLatin1String("Select Font"), qPrintable(fonts.windowTitle()));
        // The Yes button's caption must differ from Qt's English caption.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(box.button(QMessageBox::Yes)->text() != QLatin1String("&Yes"),
                 qPrintable(box.button(QMessageBox::Yes)->text()));
    }
};

int main(int argc, char **argv)
{
    // The program's own application object: its font, its error box.
    Application app(argc, argv);
    // The program's application object must exist before any widget is made in the tests.
    TestTranslatedWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translatedwindows.moc"
