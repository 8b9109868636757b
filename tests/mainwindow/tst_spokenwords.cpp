// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, in every language, with the catalogues the build
// made: each operation in words (never "x" or ":"), the verdict with the
// question, and the counts with the language's own plural forms.
#include "app/language.h"
#include "sound/cuesink.h"
#include "mainwindow/practicewindow.h"
#include "practice/problems.h"
#include "practice/session.h"
#include "support/elements.h"
#include "support/fakeclock.h"
#include "support/testapplication.h"
#include "widgets/announcer.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Milliseconds since midnight for the FakeClock: 12 h 34 min is 754 min, times 60 plus 56 is 45296
// s, times 1000 plus 789 is 45296789 ms. The window picks its problems from the clock, so a fixed
// time gives the same questions on every run.
constexpr quint32 Noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;   // 12:34:56.789

// The build folder, which is where initTestCase looks for the numora_<language>.qm catalogues and
// where useLanguage is told to load them from.
QString catalogues()
{
    return QStringLiteral(NUMORA_BUILD_DIR);
}

// The accessible Description of a widget, which is the text a screen reader reads after the
// widget's name.
QString descriptionOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// Plays no cue.
struct Silence : CueSink {
    // Ignores every cue name, so the window can be built without any sound output.
    void play(const QString &) override {}
};

} // namespace

// Qt Test calls each private slot once for each row that its _data slot adds, with cleanup after
// each row.
class TestSpokenWords : public QObject
{
    Q_OBJECT

private slots:
    // Fails at the start and names the language whose catalogue is missing, so a missing file is
    // not mistaken for a wrong translation later on. English needs no catalogue, so it is not in
    // this list.
    void initTestCase()
    {
        for (const char *language : {"de", "fr", "es", "tr", "ru"})
            QVERIFY2(QFile::exists(QStringLiteral("%1/numora_%2.qm").arg(catalogues(), QLatin1String(language))),
                     language);
    }

    // Switches back to the empty language, which is the one the English rows use, so a language
    // from one row never carries over into the next.
    void cleanup()
    {
        useLanguage(*qApp, QString(), QString());
    }

    // At noon the Level items ask 5 + 3, 5 - 3, 53 x 3 and 48 : 12.
    void problemsInWords_data()
    {
        // One row per language and operation: the language code, the Level action to trigger, and
        // the spoken question and equation.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("equation");
        // Each language lists its four pairs in the same order as levels and operations, question
        // first and equation second. The empty code is English, and the French questions have a
        // no-break space before the question mark.
        const struct {
            const char *language;
            const char *rows[4][2];
        } table[] = {
            {"", {{"What is 5 plus 3?", "5 plus 3 equals 8"},
                  {"What is 5 minus 3?", "5 minus 3 equals 2"},
                  {"What is 53 times 3?", "53 times 3 equals 159"},
                  {"What is 48 divided by 12?", "48 divided by 12 equals 4"}}},
            {"de", {{"Wie viel ist 5 plus 3?", "5 plus 3 ist gleich 8"},
                    {"Wie viel ist 5 minus 3?", "5 minus 3 ist gleich 2"},
                    {"Wie viel ist 53 mal 3?", "53 mal 3 ist gleich 159"},
                    {"Wie viel ist 48 geteilt durch 12?", "48 geteilt durch 12 ist gleich 4"}}},
            {"fr", {{"Combien font 5 plus 3\u00a0?", "5 plus 3 égale 8"},
                    {"Combien font 5 moins 3\u00a0?", "5 moins 3 égale 2"},
                    {"Combien font 53 fois 3\u00a0?", "53 fois 3 égale 159"},
                    {"Combien font 48 divisé par 12\u00a0?", "48 divisé par 12 égale 4"}}},
            {"es", {{"¿Cuánto es 5 más 3?", "5 más 3 es igual a 8"},
                    {"¿Cuánto es 5 menos 3?", "5 menos 3 es igual a 2"},
                    {"¿Cuánto es 53 por 3?", "53 por 3 es igual a 159"},
                    {"¿Cuánto es 48 dividido entre 12?", "48 dividido entre 12 es igual a 4"}}},
            {"tr", {{"5 artı 3 kaç eder?", "5 artı 3 eşittir 8"},
                    {"5 eksi 3 kaç eder?", "5 eksi 3 eşittir 2"},
                    {"53 çarpı 3 kaç eder?", "53 çarpı 3 eşittir 159"},
                    {"48 bölü 12 kaç eder?", "48 bölü 12 eşittir 4"}}},
            {"ru", {{"Сколько будет 5 плюс 3?", "5 плюс 3 равно 8"},
                    {"Сколько будет 5 минус 3?", "5 минус 3 равно 2"},
                    {"Сколько будет 53 умножить на 3?", "53 умножить на 3 равно 159"},
                    {"Сколько будет 48 разделить на 12?", "48 разделить на 12 равно 4"}}},
        };
        // These are paired by index with operations and with the rows of each language, so Level23
        // goes with multiplication and with "53 times 3".
        const char *levels[4] = {"Level11", "Level12", "Level23", "Level34"};
        const char *operations[4] = {"addition", "subtraction", "multiplication", "division"};
        for (const auto &language : table) {
            for (int op = 0; op < 4; ++op) {
                // The English row has an empty code, so its tag uses "en" instead, which gives
                // tags such as "en division" and "ru addition".
                const QString name = QLatin1String(*language.language ? language.language : "en");
                QTest::addRow("%s %s", qPrintable(name), operations[op])
                    << QString::fromLatin1(language.language) << QString::fromLatin1(levels[op])
                    << QString::fromUtf8(language.rows[op][0]) << QString::fromUtf8(language.rows[op][1]);
            }
        }
    }

    void problemsInWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, level);
        QFETCH(QString, question);
        QFETCH(QString, equation);
        // The row only counts if useLanguage reports the requested language back, which shows that
        // the catalogue was really switched in.
        QCOMPARE(useLanguage(*qApp, language, catalogues()), language);
        FakeClock clock(Noon);
        Silence silence;
        const QTemporaryDir progressFolder;   // the answers are kept there, not in the user's folder
        // Puts together the fake clock, the silent cue sink and a throwaway progress folder,
        // leaving the other settings empty.
        PracticeWindow window(PracticeEnvironment{&clock, QString(), &silence, progressFolder.path(), Contrast::Designed, QString(), {}});
        // Triggering the Level action poses that level's problem, which is what fills the question
        // label and the answer buttons.
        element<QAction>(window, level)->trigger();
        auto *questionLine = element<QLabel>(window, "Label1");
        // The name a screen reader speaks for the question line has to be the worded question, not
        // the symbols.
        QCOMPARE(QAccessible::queryAccessibleInterface(questionLine)->text(QAccessible::Name), question);
        auto *first = element<QPushButton>(window, "Button1");
        // An answer button repeats the question as its description, so someone who tabs straight
        // to the answers still hears what is being asked.
        QCOMPARE(descriptionOf(first), question);

        // A wrong answer and then the right one, as a screen reader hears them.
        auto *announcer = window.findChild<Announcer *>();
        // The session's result text is the right answer as it appears on a button. It is used here
        // to tell the right button from the wrong ones.
        const QString right = window.findChild<PracticeSession *>()->resultText();
        QPushButton *wrongButton = nullptr, *rightButton = nullptr;
        // Button1 to Button4 are sorted by their text. If more than one button is wrong,
        // wrongButton ends up holding the last wrong one.
        for (int i = 1; i <= 4; ++i) {
            auto *b = element<QPushButton>(window, QStringLiteral("Button%1").arg(i));
            (b->text() == right ? rightButton : wrongButton) = b;
        }
        QVERIFY(wrongButton && rightButton);
        wrongButton->click();
        // The verdict is looked up through the same context and source text as the window uses, so
        // this check holds in every language. In English it reads, for example, "Wrong! What is 5
        // plus 3?".
        const QString wrong = QCoreApplication::translate("PracticeWindow", "Wrong!");
        QCOMPARE(announcer->lastText(), wrong + QLatin1Char(' ') + question);
        rightButton->click();
        // Once the answer is right, the question line turns into the equation and the announcer
        // speaks, for example, "Correct! 5 plus 3 equals 8".
        QCOMPARE(QAccessible::queryAccessibleInterface(questionLine)->text(QAccessible::Name), equation);
        QCOMPARE(announcer->lastText(), QCoreApplication::translate("PracticeWindow", "Correct!") + QLatin1Char(' ')
                                            + equation);
        // The buttons' descriptions follow the question line, so after the right answer they also
        // read the equation.
        QCOMPARE(descriptionOf(wrongButton), equation);
        // The signs keep their surrounding spaces, so a word that happens to contain x still
        // passes while a spoken " x " or " : " fails. The failure message shows the whole
        // announcement.
        for (const char *sign : {" x ", " : ", " + ", " - ", "(", ")"})
            QVERIFY2(!announcer->lastText().contains(QLatin1String(sign)), qPrintable(announcer->lastText()));
    }

    // The counts a screen reader hears take the language's own plural: German,
    // Spanish and English one and many, French the singular for 0 and 1,
    // Turkish one form, Russian three.
    void countsInPlural_data()
    {
        // Each row gives a translation context, a source text containing %n, the count, and the
        // exact text expected for that count.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("spoken");
        const char *total = "Total %n questions";
        const char *making = "Making a quiz of %n questions";
        // The row tag joins the language (with "en" for the empty code), the source text and the
        // count, for example "ru Total %n questions 21".
        auto row = [](const char *language, const char *context, const char *source, int n, const char *spoken) {
            QTest::addRow("%s %s %d", *language ? language : "en", source, n)
                << QString::fromLatin1(language) << QString::fromLatin1(context) << QString::fromLatin1(source) << n
                << QString::fromUtf8(spoken);
        };
        // Without a catalogue the source text is used unchanged, with %n replaced by the count.
        row("", "QuizSettingsDialog", total, 41, "Total 41 questions");
        row("de", "QuizSettingsDialog", total, 1, "Insgesamt 1 Aufgabe");
        row("de", "QuizSettingsDialog", total, 41, "Insgesamt 41 Aufgaben");
        // French puts 0 in the singular, so 0 and 1 share "calcul" and only 2 takes "calculs".
        row("fr", "QuizSettingsDialog", total, 0, "0 calcul en tout");
        row("fr", "QuizSettingsDialog", total, 1, "1 calcul en tout");
        row("fr", "QuizSettingsDialog", total, 2, "2 calculs en tout");
        row("es", "QuizSettingsDialog", total, 1, "Total: 1 operación");
        row("es", "QuizSettingsDialog", total, 41, "Total: 41 operaciones");
        row("tr", "QuizSettingsDialog", total, 1, "Toplam 1 soru");
        // Turkish has one form, so 1 and 41 both read "soru".
        row("tr", "QuizSettingsDialog", total, 41, "Toplam 41 soru");
        // The Russian rows cover all three forms: 1, 41 and 981 end in 1; 3 and 44 end in 2 to 4;
        // 11 falls in the teens and takes the third form.
        row("ru", "QuizSettingsDialog", total, 1, "Всего 1 пример");
        row("ru", "QuizSettingsDialog", total, 3, "Всего 3 примера");
        row("ru", "QuizSettingsDialog", total, 11, "Всего 11 примеров");
        row("ru", "QuizSettingsDialog", total, 41, "Всего 41 пример");
        row("ru", "QuizSettingsDialog", total, 44, "Всего 44 примера");
        row("ru", "QuizSettingsDialog", total, 981, "Всего 981 пример");
        // The progress panel's text is checked in its own context, since each context has its own
        // catalogue entry.
        row("", "QuizProgressPanel", making, 981, "Making a quiz of 981 questions");
        row("de", "QuizProgressPanel", making, 1, "Ein Quiz mit 1 Aufgabe wird erstellt");
        row("fr", "QuizProgressPanel", making, 981, "Création d’un quiz de 981 calculs");
        row("es", "QuizProgressPanel", making, 40, "Creando una ficha de 40 operaciones");
        row("tr", "QuizProgressPanel", making, 40, "40 soruluk test hazırlanıyor");
        // In this phrase 22 and 25 share a form while 21 takes another, so the catalogue has to
        // carry the right word for each plural class.
        row("ru", "QuizProgressPanel", making, 22, "Составляется тест из 22 примеров");
        row("ru", "QuizProgressPanel", making, 21, "Составляется тест из 21 примера");
        row("ru", "QuizProgressPanel", making, 25, "Составляется тест из 25 примеров");
    }

    void countsInPlural()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, n);
        QFETCH(QString, spoken);
        QCOMPARE(useLanguage(*qApp, language, catalogues()), language);
        // Passing n makes translate pick the plural form of the current language and put n in
        // place of %n. The context and source text have to match the catalogue entry exactly.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, n), spoken);
    }
};

NUMORA_TEST_MAIN(TestSpokenWords)
#include "tst_spokenwords.moc"
