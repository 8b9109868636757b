// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quizpreviewdialog.h"

#include "app/errorbox.h"
#include "base/savefile.h"
#include "print/printjob.h"
#include "quiz/answerkey.h"
#include "quiz/quizversions.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

QuizPreviewDialog::QuizPreviewDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm4"));
    // Closing the preview frees it, with its text.
    setAttribute(Qt::WA_DeleteOnClose);
    //: The preview's caption, in a small tool-window title bar.
    setWindowTitle(tr("Print Preview ( You can modify )"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The buttons' font; the editor has its own.
    setFont(formFont(11));
    createElements();
    createSheetControls();
    createClassControls();
    readChoices();
    placeButtons();
}

void QuizPreviewDialog::createElements()
{
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Memo1"));
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setTabChangesFocus(true);
    m_editor->setFont(formFont(13));
    //: The editor's name for a screen reader.
    m_editor->setAccessibleName(tr("Quiz text"));
    //: The editor's scroll bar, named for a screen reader.
    m_editor->verticalScrollBar()->setAccessibleName(tr("Scroll the quiz text"));

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Panel1"));
    m_buttonBar->setFixedHeight(31);
    auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, m_buttonBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_fontButton = button(tr("Change Font"), "BitBtn1");
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_copyButton = button(tr("Copy to Clipboard"), "BitBtn2");
    //: Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.
    m_printButton = button(tr("Print"), "BitBtn3");
    connect(m_fontButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::chooseFont));
    connect(m_copyButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::copyAll));
    connect(m_printButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::print));

    // The editor takes every change of the window's size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_buttonBar);

    setTabOrder(m_editor, m_fontButton);
    setTabOrder(m_fontButton, m_copyButton);
    setTabOrder(m_copyButton, m_printButton);
    m_editor->setFocus();
    m_announcer = new Announcer(this);
}

// The teacher's sheet below the buttons: three choices, off until the user
// turns them on, and Save as PDF. Tab reaches them after Print.
void QuizPreviewDialog::createSheetControls()
{
    m_sheetBar = new QWidget(this);
    m_sheetBar->setObjectName(QStringLiteral("SheetBar"));
    auto box = [this](const QString &caption, const char *name) {
        auto *b = new QCheckBox(caption, m_sheetBar);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QCheckBox::toggled, this, guarded(this, &QuizPreviewDialog::saveChoices));
        return b;
    };
    //: Preview check box: the first printed page begins with a line for the pupil's name, class, date and score.
    m_headingBox = box(tr("Name and date heading"), "HeadingBox");
    //: Preview check box: a question line is never printed at the foot of a page without its options.
    m_keepWholeBox = box(tr("Keep each question on one page"), "KeepWholeBox");
    //: Preview check box: the answer key is printed on a page of its own after the quiz.
    m_answerKeyBox = box(tr("Answer key on the last page"), "AnswerKeyBox");
    //: Preview button below the check boxes; opens a file dialog. The window grows for a longer text.
    m_savePdfButton = new QPushButton(tr("Save as PDF..."), m_sheetBar);
    m_savePdfButton->setObjectName(QStringLiteral("SavePdfButton"));
    m_savePdfButton->setAutoDefault(false);
    connect(m_savePdfButton, &QPushButton::clicked, this, guarded(this, &QuizPreviewDialog::saveAsPdf));

    layout()->addWidget(m_sheetBar);
    setTabOrder(m_printButton, m_headingBox);
    setTabOrder(m_headingBox, m_keepWholeBox);
    setTabOrder(m_keepWholeBox, m_answerKeyBox);
    setTabOrder(m_answerKeyBox, m_savePdfButton);
    m_sheetWidth = placeSheetControls();
}

// The choices one under another, as high as the style draws them, and Save as
// PDF under them at the left, 95 pixels wide or as wide as its text needs.
// Returns the width they need.
int QuizPreviewDialog::placeSheetControls()
{
    constexpr int Left = 4, BoxLeft = 8, Top = 4, Width = 95, Height = 25;
    int top = Top;
    int needed = 0;
    for (QCheckBox *box : {m_headingBox, m_keepWholeBox, m_answerKeyBox}) {
        const QSize hint = box->sizeHint();
        box->setGeometry(BoxLeft, top, hint.width(), hint.height());
        top += hint.height() + 2;
        needed = std::max(needed, BoxLeft + hint.width() + Left);
    }
    top += Top - 2;
    const int width = std::max(Width, captionWidth(m_savePdfButton));
    m_savePdfButton->setGeometry(Left, top, width, Height);
    m_sheetBar->setFixedHeight(top + Height + Top);
    return std::max(needed, Left + width + Left);
}

// The class set below the sheet, reached by Tab after Save as PDF: pupil
// copies and versions, the layout for children, a title and an instruction,
// page numbers; then the line that says what Save as PDF did.
void QuizPreviewDialog::createClassControls()
{
    m_classBar = new QWidget(this);
    m_classBar->setObjectName(QStringLiteral("ClassBar"));
    const auto save = guarded(this, &QuizPreviewDialog::saveChoices);
    auto label = [this](const QString &caption, const char *name) {
        auto *l = new QLabel(caption, m_classBar);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto spin = [&](QLabel *named, int maximum, const char *name) {
        auto *field = new QSpinBox(m_classBar);
        field->setObjectName(QString::fromLatin1(name));
        field->setRange(1, maximum);
        field->setAccessibleName(named->text());
        // The field's text takes the focus for it, and is named the same.
        if (auto *text = field->findChild<QLineEdit *>())
            text->setAccessibleName(named->text());
        named->setBuddy(field);
        connect(field, &QSpinBox::valueChanged, this, save);
        return field;
    };
    auto box = [&](const QString &caption, const char *name) {
        auto *b = new QCheckBox(caption, m_classBar);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QCheckBox::toggled, this, save);
        return b;
    };
    auto edit = [&](QLabel *named, const QString &example, const char *name) {
        auto *field = new QLineEdit(m_classBar);
        field->setObjectName(QString::fromLatin1(name));
        field->setPlaceholderText(example);
        field->setAccessibleName(named->text());
        field->setMaxLength(200);
        named->setBuddy(field);
        connect(field, &QLineEdit::textChanged, this, save);
        return field;
    };
    //: Preview label before a count: how many pupil copies Print and Save as PDF give (1 to 60).
    m_copiesLabel = label(tr("Copies for the class"), "ClassCopiesLabel");
    m_copiesField = spin(m_copiesLabel, 60, "ClassCopies");
    //: Preview label before a count: how many versions (A to D) of the quiz the pupil copies cycle through.
    m_versionsLabel = label(tr("Versions"), "VersionsLabel");
    m_versionsField = spin(m_versionsLabel, MaxQuizVersions, "Versions");
    //: Preview check box: the sheet is set for children (larger type, two columns, room to write).
    m_childrenBox = box(tr("Layout for children"), "ChildrenLayoutBox");
    //: Preview label before a one-line field: the title printed at the top of each pupil copy.
    m_titleLabel = label(tr("Title"), "SheetTitleLabel");
    //: An example in the empty Title field.
    m_titleField = edit(m_titleLabel, tr("Times tables, week 3"), "SheetTitle");
    //: Preview label before a one-line field: the instruction printed under the title.
    m_instructionLabel = label(tr("Instruction"), "InstructionLabel");
    //: An example in the empty Instruction field.
    m_instructionField = edit(m_instructionLabel, tr("Circle the right answer."), "Instruction");
    //: Preview check box: every printed page ends with "Page 2 of 3".
    m_pageNumbersBox = box(tr("Page numbers"), "PageNumbersBox");
    m_status = label(QString(), "SheetStatus");

    auto *grid = new QGridLayout(m_classBar);
    grid->setContentsMargins(8, 2, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    auto *counts = new QHBoxLayout;
    counts->setSpacing(6);
    counts->addWidget(m_copiesLabel);
    counts->addWidget(m_copiesField);
    counts->addSpacing(6);
    counts->addWidget(m_versionsLabel);
    counts->addWidget(m_versionsField);
    counts->addStretch(1);
    grid->addLayout(counts, 0, 0, 1, 2);
    grid->addWidget(m_childrenBox, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_titleLabel, 2, 0);
    grid->addWidget(m_titleField, 2, 1);
    grid->addWidget(m_instructionLabel, 3, 0);
    grid->addWidget(m_instructionField, 3, 1);
    grid->addWidget(m_pageNumbersBox, 4, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_status, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The status line shows a path of any length: it takes the width it is
    // given, and the whole path is its tool tip.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_status->setText(QStringLiteral("X"));
    m_status->setMinimumHeight(m_status->sizeHint().height());
    m_status->clear();

    layout()->addWidget(m_classBar);
    setTabOrder(m_savePdfButton, m_copiesField);
    setTabOrder(m_copiesField, m_versionsField);
    setTabOrder(m_versionsField, m_childrenBox);
    setTabOrder(m_childrenBox, m_titleField);
    setTabOrder(m_titleField, m_instructionField);
    setTabOrder(m_instructionField, m_pageNumbersBox);
    m_classWidth = placeClassControls();
}

// The class set's bar as high as its rows need; returns the width they need,
// with the fields at least 120 pixels wide.
int QuizPreviewDialog::placeClassControls()
{
    auto *grid = static_cast<QGridLayout *>(m_classBar->layout());
    grid->activate();
    m_classBar->setFixedHeight(m_classBar->sizeHint().height());
    // Like the bars above it, it does not keep the window from being made
    // narrower than its controls.
    m_classBar->setMinimumWidth(1);
    const int labels = std::max(m_titleLabel->sizeHint().width(), m_instructionLabel->sizeHint().width());
    const QMargins margins = grid->contentsMargins();
    const int fields = margins.left() + labels + grid->horizontalSpacing() + 120 + margins.right();
    return std::max(m_classBar->minimumSizeHint().width(), fields);
}

void QuizPreviewDialog::showStatus(const QString &text)
{
    m_status->setToolTip(text);
    m_status->setText(m_status->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(0, m_status->width())));
    if (!text.isEmpty())
        m_announcer->announce(text);
}

QString QuizPreviewDialog::choicesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preview.ini");
}

namespace {

const QString HeadingKey = QStringLiteral("Sheet/Heading");
const QString KeepWholeKey = QStringLiteral("Sheet/KeepQuestionsWhole");
const QString AnswerKeyKey = QStringLiteral("Sheet/AnswerKey");
const QString CopiesKey = QStringLiteral("Sheet/Copies");
const QString VersionsKey = QStringLiteral("Sheet/Versions");
const QString ForChildrenKey = QStringLiteral("Sheet/LayoutForChildren");
const QString TitleKey = QStringLiteral("Sheet/Title");
const QString InstructionKey = QStringLiteral("Sheet/Instruction");
const QString PageNumbersKey = QStringLiteral("Sheet/PageNumbers");

} // namespace

// The choices as the user left them; all off, one copy of one version, the
// first time.
void QuizPreviewDialog::readChoices()
{
    const QSettings settings(choicesFile(), QSettings::IniFormat);
    const std::pair<QCheckBox *, QString> choices[] = {
        {m_headingBox, HeadingKey}, {m_keepWholeBox, KeepWholeKey}, {m_answerKeyBox, AnswerKeyKey},
        {m_childrenBox, ForChildrenKey}, {m_pageNumbersBox, PageNumbersKey}};
    for (const auto &[box, key] : choices) {
        const QSignalBlocker quiet(box);
        box->setChecked(settings.value(key, false).toBool());
    }
    const std::pair<QSpinBox *, QString> counts[] = {{m_copiesField, CopiesKey}, {m_versionsField, VersionsKey}};
    for (const auto &[field, key] : counts) {
        const QSignalBlocker quiet(field);
        field->setValue(settings.value(key, 1).toInt());   // the field keeps a value outside its range within it
    }
    const std::pair<QLineEdit *, QString> texts[] = {{m_titleField, TitleKey}, {m_instructionField, InstructionKey}};
    for (const auto &[field, key] : texts) {
        const QSignalBlocker quiet(field);
        field->setText(settings.value(key).toString().left(field->maxLength()));
    }
}

// Every change is kept at once; a file that cannot be written is said.
void QuizPreviewDialog::saveChoices()
{
    QSettings settings(choicesFile(), QSettings::IniFormat);
    settings.setValue(HeadingKey, m_headingBox->isChecked());
    settings.setValue(KeepWholeKey, m_keepWholeBox->isChecked());
    settings.setValue(AnswerKeyKey, m_answerKeyBox->isChecked());
    settings.setValue(CopiesKey, m_copiesField->value());
    settings.setValue(VersionsKey, m_versionsField->value());
    settings.setValue(ForChildrenKey, m_childrenBox->isChecked());
    settings.setValue(TitleKey, m_titleField->text());
    settings.setValue(InstructionKey, m_instructionField->text());
    settings.setValue(PageNumbersKey, m_pageNumbersBox->isChecked());
    settings.sync();
    if (settings.status() != QSettings::NoError)
        showErrorBox(saveFailure(QDir::toNativeSeparators(choicesFile()), {}).error);
}

// The buttons side by side at the bar's left, 95 pixels wide or as wide as a
// longer text needs, with the designer's gaps. When they need more than the
// designer's width, the window starts as wide as they are and cannot be made
// narrower; otherwise it starts at the designer's size and may shrink, as
// designed.
void QuizPreviewDialog::placeButtons()
{
    constexpr int Left = 4, Top = 4, Gap = 6, Width = 95, Height = 25;
    constexpr QSize ClientSize(305, 348);
    int left = Left;
    for (QPushButton *button : {m_fontButton, m_copyButton, m_printButton}) {
        const int width = std::max(Width, captionWidth(button));
        button->setGeometry(left, Top, width, Height);
        left += width + Gap;
    }
    const int needed = std::max({left - Gap + Left, m_sheetWidth, m_classWidth});
    if (needed > ClientSize.width())
        setMinimumWidth(needed);
    resize(std::max(ClientSize.width(), needed), ClientSize.height() + m_sheetBar->height() + m_classBar->height());
}

QString QuizPreviewDialog::quizText() const
{
    return m_editor->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void QuizPreviewDialog::setQuizText(const QString &text)
{
    m_editor->setPlainText(text);
}

void QuizPreviewDialog::chooseFont()
{
    // The dialog finds the font's style by its name. Without one it takes Qt's
    // own name for the weight and slant, in the program's language ("Обычный"),
    // which the face's styles ("Regular") may not match: it would then open on
    // the face's first style, bold italic, and OK would change the quiz. The
    // face's own name for the style it uses avoids that.
    QFont offered = m_editor->font();
    if (offered.styleName().isEmpty())
        offered.setStyleName(QFontInfo(offered).styleName());
    QFontDialog dialog(offered, this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted) {
        m_editor->setFont(dialog.selectedFont());
        m_fontChosen = true;
    }
}

void QuizPreviewDialog::copyAll()
{
    m_editor->selectAll();
    QGuiApplication::clipboard()->setText(quizText());
    //: Said by a screen reader after Copy to Clipboard.
    m_announcer->announce(tr("Copied"));
}

// Any failure of Print, from the dialog to the end of the job, is reported the
// same way; the preview keeps its text, font and selection. A job that waits in
// a paused queue is said, so that nobody waits at the printer for it.
void QuizPreviewDialog::print()
{
    PrintResult result = PrintResult::OutputFailed;
    try {
        result = printThroughDialog();
    } catch (...) {
        // An error nobody expects is reported as any other failure of Print.
    }
    if (result == PrintResult::Printed) {
        //: Said by a screen reader once the print system has taken the quiz.
        m_announcer->announce(tr("Sent to the printer"));
    } else if (printFailed(result)) {
        //: The error box when printing fails in any way.
        showErrorBox(tr("Printer not found!"));
    } else if (result == PrintResult::WaitsInPausedQueue) {
        //: After Print, when the print queue is paused (stopped); %1 is the queue's name.
        QMessageBox::information(this, QStringLiteral("Numora"),
                                 tr("The quiz waits in the print queue \"%1\", which is paused.")
                                     .arg(programPrinter().printerName()));
    }
}

PrintResult QuizPreviewDialog::printThroughDialog()
{
    if (printJobRunning())
        return PrintResult::JobRunning;
    if (m_pdfFile.isEmpty() && !printerAvailable())
        return PrintResult::NoPrinter;

    QPrinter &printer = programPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    offerNoPageRange(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return PrintResult::Cancelled;
    // The file overrides the dialog's choice.
    if (!m_pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
    }
    return printDisplayLines(printer);
}

PrintResult QuizPreviewDialog::printDisplayLines(QPrinter &printer)
{
    // Taken before the job starts: events handled while it runs cannot change what prints.
    return printSheet(printer, classSheet(), sheetFont(), m_editor->logicalDpiY(),
                      m_editor->palette().color(QPalette::Text));
}

SheetPages QuizPreviewDialog::sheetPages() const
{
    if (!m_headingBox->isChecked() && !m_keepWholeBox->isChecked() && !m_answerKeyBox->isChecked())
        return {};
    QStringList stored;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        stored << block.text();
    return sheetPagesOf(stored, wrappedBlocks(), answerKey(stored));
}

// What the sheet's choices add to a text: its stored lines, their display
// lines and its key.
SheetPages QuizPreviewDialog::sheetPagesOf(const QStringList &stored, const QList<QStringList> &blocks,
                                           const QList<AnswerKeyEntry> &key) const
{
    SheetPages sheet;
    if (m_headingBox->isChecked()) {
        //: The first line of the first printed page, when the heading is chosen; %1 is the number of questions.
        //: Keep the underscores: the pupil writes on them.
        sheet.heading = tr("Name: ______________  Class: ______  Date: ____________  Score: ____ / %1")
                            .arg(key.size());
    }
    if (m_keepWholeBox->isChecked()) {
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            for (qsizetype j = 0; j < blocks[i].size(); ++j)
                sheet.keepWithNext << isQuestionLine(stored[i]);
        }
    }
    if (m_answerKeyBox->isChecked()) {
        sheet.keyPage = true;
        //: The first line of the answer key's page.
        sheet.keyTitle = tr("Answer key");
        for (const AnswerKeyEntry &entry : key)
            sheet.keyEntries << keyEntryText(entry);
    }
    return sheet;
}

namespace {

// The pieces of a text as the layout for children sets them: each question
// with its four options, and every other line that is not empty.
QList<SheetItem> itemsOf(const QStringList &stored)
{
    QList<SheetItem> items;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QString line = stored[i].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList options =
            isQuestionLine(line) && i + 1 < stored.size() ? optionTexts(stored[i + 1]) : QStringList();
        if (options.isEmpty()) {
            items.append({line, {}});
            continue;
        }
        SheetItem item{line, {}};
        for (qsizetype o = 0; o < options.size(); ++o)
            item.options << QStringLiteral("%1) %2").arg(QChar(char16_t(u'a' + o))).arg(options[o]);
        items << item;
        ++i;
    }
    return items;
}

} // namespace

ClassSheet QuizPreviewDialog::classSheet() const
{
    ClassSheet set;
    QStringList stored;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        stored << block.text();
    set.copies = m_copiesField->value();
    // The versions the copies use: one copy gives version A alone.
    const int versionCount = std::min(m_versionsField->value(), set.copies);
    const QList<QuizVersion> versions = versionCount > 1 ? quizVersions(stored, versionCount)
                                                         : QList<QuizVersion>{{stored, answerKey(stored)}};
    set.keyPage = m_answerKeyBox->isChecked();
    set.forChildren = m_childrenBox->isChecked();
    set.pageNumbers = m_pageNumbersBox->isChecked();
    //: At the foot of every printed page, with page numbers chosen: %1 is the page, %2 the pages of the copy.
    set.pageNumberText = tr("Page %1 of %2");
    //: At the top of a pupil copy's pages after the first, with page numbers chosen. Keep the underscores.
    set.pageTopLine = tr("Name: ______________");
    const qsizetype questions = versions.first().key.size();
    if (set.forChildren && m_headingBox->isChecked()) {
        //: The name line of the layout for children: each label is followed by a line to write on.
        set.nameFields << SheetField{tr("Name:"), 0, {}, 60} << SheetField{tr("Class:"), 0, {}, 25}
                       << SheetField{tr("Date:"), 0, {}, 35}
                       << SheetField{tr("Score:"), 0, QStringLiteral("/ %1").arg(questions), 15};
    }
    const QString title = m_titleField->text().trimmed();
    const QString instruction = m_instructionField->text().trimmed();
    for (qsizetype v = 0; v < versions.size(); ++v) {
        const QuizVersion &version = versions[v];
        const QList<QStringList> blocks = v == 0 ? wrappedBlocks() : wrapLikeEditor(version.lines);
        const SheetPages pages = sheetPagesOf(version.lines, blocks, version.key);
        SheetText text;
        if (!title.isEmpty())
            text.topLines << title;
        if (!instruction.isEmpty())
            text.topLines << instruction;
        //: Under the title of a pupil copy when the class set has more than one version; %1 is A, B, C or D.
        if (versions.size() > 1)
            text.topLines << tr("Version %1").arg(versionLetter(int(v)));
        text.heading = pages.heading;
        for (const QStringList &block : blocks)
            text.lines << block;
        if (!text.lines.isEmpty() && text.lines.last().isEmpty())
            text.lines.removeLast();
        text.keepWithNext = pages.keepWithNext;
        if (set.forChildren)
            text.items = itemsOf(version.lines);
        //: The title of one version's answers on the key's page; %1 is A, B, C or D.
        text.keyTitle = versions.size() > 1 ? tr("Answer key: Version %1").arg(versionLetter(int(v)))
                                            : tr("Answer key");
        for (const AnswerKeyEntry &entry : version.key)
            text.keyEntries << keyEntryText(entry);
        set.versions << text;
    }
    return set;
}

QFont QuizPreviewDialog::sheetFont() const
{
    QFont font = m_editor->font();
    if (m_childrenBox->isChecked() && !m_fontChosen)
        font.setPointSize(14);
    return font;
}

// Each stored line through a text layout of the editor's font, text options
// and line width, as the editor's own layout breaks its blocks.
QList<QStringList> QuizPreviewDialog::wrapLikeEditor(const QStringList &stored) const
{
    updateEditorLayout();
    QTextDocument *document = m_editor->document();
    auto *documentLayout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    QTextBlock first = document->begin();
    if (documentLayout)
        documentLayout->ensureBlockLayout(first);
    const QTextLayout *firstLayout = first.layout();
    const qreal width = firstLayout && firstLayout->lineCount() > 0 ? firstLayout->lineAt(0).width() : 0;
    QList<QStringList> blocks;
    for (const QString &line : stored) {
        QTextLayout layout(line, document->defaultFont());
        layout.setTextOption(document->defaultTextOption());
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
            textLine.setLeadingIncluded(true);
            textLine.setLineWidth(width > 0 ? width : qreal(INT_MAX));
            lines << line.mid(textLine.textStart(), textLine.textLength());
        }
        layout.endLayout();
        blocks << lines;
    }
    return blocks;
}

PrintResult QuizPreviewDialog::savePdf(const QString &fileName)
{
    return printPdf(fileName, classSheet(), sheetFont(), m_editor->logicalDpiY(),
                    m_editor->palette().color(QPalette::Text), localePaperSize(QLocale()));
}

// Save as PDF: the file dialog opens on the day's name in the documents
// folder; a file that cannot be written is said, and nothing is claimed.
void QuizPreviewDialog::saveAsPdf()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = QStringLiteral("numora-quiz-%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    //: The caption of the file dialog of Save as PDF.
    QFileDialog dialog(this, tr("Save as PDF"));
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    //: The file type in the file dialog of Save as PDF; keep "(*.pdf)".
    dialog.setNameFilter(tr("PDF files (*.pdf)"));
    dialog.setDirectory(folder);
    dialog.selectFile(QDir(folder).filePath(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (printFailed(savePdf(fileName))) {
        showStatus(QString());
        showErrorBox(saveFailure(QDir::toNativeSeparators(fileName), {}).error);
        return;
    }
    //: In the preview's status line and said by a screen reader once Save as PDF has written the file; %1 is its path.
    showStatus(tr("Saved to %1").arg(QDir::toNativeSeparators(fileName)));
}

void QuizPreviewDialog::setPdfFile(const QString &fileName)
{
    m_pdfFile = fileName;
}

QStringList QuizPreviewDialog::displayLines() const
{
    QStringList lines;
    for (const QStringList &block : wrappedBlocks())
        lines << block;
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The display lines of every stored line, in order.
QList<QStringList> QuizPreviewDialog::wrappedBlocks() const
{
    updateEditorLayout();
    QTextDocument *document = m_editor->document();
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    QList<QStringList> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QString stored = block.text();
        const QTextLayout *wrapped = block.layout();
        QStringList lines;
        for (int i = 0; i < wrapped->lineCount(); ++i) {
            const QTextLine line = wrapped->lineAt(i);
            lines << stored.mid(line.textStart(), line.textLength());
        }
        blocks << lines;
    }
    return blocks;
}

// A hidden window, or one resized a moment ago, may not have passed its size on
// to the editor yet; do it now, so the lines are wrapped at the editor's width.
void QuizPreviewDialog::updateEditorLayout() const
{
    ensurePolished();
    layout()->activate();
    for (QWidget *widget : {static_cast<QWidget *>(m_editor), m_editor->viewport()}) {
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent resize(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resize);
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

void QuizPreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreAtFirstShow(this);
}

void QuizPreviewDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the preview from the editor, the buttons or the window itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Return and keypad Enter press the button with the focus; the editor keeps
    // them for itself, as line breaks. A held key presses once.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if (enter && button && isAncestorOf(button) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
