// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/childrenwindow.h"

#include "app/errorbox.h"
#include "base/readfile.h"
#include "base/savefile.h"
#include "progress/progressstore.h"
#include "widgets/accessibility.h"
#include "widgets/announcer.h"
#include "widgets/look.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <functional>

namespace {

// A child's record is a few megabytes at most; a larger file is none.
constexpr qint64 MaxRecordSize = 256 * 1024 * 1024;

// A name button's width: a long name is cut short on it, and read whole by a
// screen reader and in its tooltip.
constexpr int NameMinWidth = 150;
constexpr int NameMaxWidth = 210;

// Asks for a child among the children, for a new name, or both; OK hands them
// to `take`, which says why they were not taken, or nothing when they were:
// the dialog then closes, else it stays open and shows and says why.
class ChildDialog : public QDialog
{
public:
    ChildDialog(const QString &caption, const QList<ChildInfo> &children, qint64 chosen, bool askName,
                QWidget *parent)
        : QDialog(parent), m_children(children)
    {
        setObjectName(QStringLiteral("ChildDialog"));
        setWindowTitle(caption);
        auto *form = new QFormLayout;
        if (!children.isEmpty()) {
            m_choice = new QComboBox(this);
            m_choice->setObjectName(QStringLiteral("ChildChoice"));
            for (const ChildInfo &child : children)
                m_choice->addItem(child.name, child.id);
            m_choice->setCurrentIndex(std::max(0, m_choice->findData(chosen)));
            //: Who Is Practising's dialogs: the label of the list of the children; "&" marks the access key, unlike OK's and Cancel's.
            auto *label = new QLabel(ChildrenWindow::tr("C&hild:"), this);
            label->setBuddy(m_choice);
            //: The list of the children's name for a screen reader.
            m_choice->setAccessibleName(ChildrenWindow::tr("Child"));
            form->addRow(label, m_choice);
        }
        if (askName) {
            m_name = new QLineEdit(this);
            m_name->setObjectName(QStringLiteral("NameField"));
            m_name->setMaxLength(200);
            m_name->setMinimumWidth(260);
            //: Who Is Practising's dialogs: the label of the field for a child's name.
            auto *label = new QLabel(ChildrenWindow::tr("&Name:"), this);
            label->setBuddy(m_name);
            //: The name field's name for a screen reader.
            m_name->setAccessibleName(ChildrenWindow::tr("Name"));
            form->addRow(label, m_name);
            if (m_choice) {
                // Renaming starts from the name the child has.
                auto showName = [this] { m_name->setText(m_choice->currentText()); };
                connect(m_choice, &QComboBox::currentIndexChanged, this, showName);
                showName();
            }
        }
        m_problem = new QLabel(this);
        m_problem->setObjectName(QStringLiteral("NameProblem"));
        m_problem->setWordWrap(true);
        m_problem->hide();
        m_announcer = new Announcer(this);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(m_problem);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    qint64 child() const { return m_choice ? m_choice->currentData().toLongLong() : 0; }
    QString childName() const { return m_choice ? m_choice->currentText() : QString(); }
    QString name() const { return m_name ? m_name->text() : QString(); }

    std::function<QString()> take;

    void accept() override
    {
        const QString why = take ? take() : QString();
        if (why.isEmpty()) {
            QDialog::accept();
            return;
        }
        m_problem->setText(why);
        m_problem->show();
        m_announcer->announce(why);
        if (m_name) {
            m_name->setFocus();
            m_name->selectAll();
        }
    }

private:
    QList<ChildInfo> m_children;
    QComboBox *m_choice = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_problem = nullptr;
    Announcer *m_announcer = nullptr;
};

// A name as a part of a file name: the characters no file name may hold
// become "_".
QString fileNameOf(const QString &name)
{
    QString file = name;
    for (QChar &c : file)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return file;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

ChildrenWindow::ChildrenWindow(ProgressStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("WhoIsPractising"));
    setAttribute(Qt::WA_DeleteOnClose);
    //: Who Is Practising's caption.
    setWindowTitle(tr("Who Is Practising?"));
    createElements();
    showChildren();
}

void ChildrenWindow::createElements()
{
    //: Who Is Practising, when no child is named yet.
    m_noChildren = new QLabel(tr("No child is named yet, so Numora keeps one record for everyone. "
                                 "Add a child to keep each child's progress apart."),
                              this);
    m_noChildren->setObjectName(QStringLiteral("NoChildren"));
    m_noChildren->setWordWrap(true);

    m_names = new QWidget;
    m_nameGrid = new QGridLayout(m_names);
    m_nameGrid->setContentsMargins(0, 0, 0, 0);
    m_namesArea = new QScrollArea(this);
    m_namesArea->setObjectName(QStringLiteral("Names"));
    m_namesArea->setWidget(m_names);
    m_namesArea->setWidgetResizable(true);
    m_namesArea->setFrameShape(QFrame::NoFrame);
    m_namesArea->setFocusPolicy(Qt::NoFocus);
    m_namesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto button = [this](const QString &text, const char *name, void (ChildrenWindow::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, guarded(this, handler));
        return b;
    };
    //: Who Is Practising's button; "&" marks the access key; "..." because it asks for the name.
    m_addButton = button(tr("&Add a Child..."), "AddChild", &ChildrenWindow::addChild);
    //: Who Is Practising's button; "&" marks the access key; "..." because it asks for the child and the name.
    m_renameButton = button(tr("&Rename..."), "RenameChild", &ChildrenWindow::renameChild);
    //: Who Is Practising's button; "&" marks the access key; "..." because it asks first.
    m_removeButton = button(tr("Re&move..."), "RemoveChild", &ChildrenWindow::removeChild);
    //: Who Is Practising's button: one child's record into a file; "&" marks the access key.
    m_exportButton = button(tr("&Export Child..."), "ExportChild", &ChildrenWindow::exportChild);
    //: Who Is Practising's button: a child's record from a file; "&" marks the access key.
    m_importButton = button(tr("&Import Child..."), "ImportChild", &ChildrenWindow::importChild);
    auto *closeBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_closeButton = closeBox->button(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    connect(closeBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_status->hide();
    m_announcer = new Announcer(this);

    auto *names = new QHBoxLayout;
    names->addWidget(m_addButton);
    names->addWidget(m_renameButton);
    names->addWidget(m_removeButton);
    names->addStretch(1);
    auto *records = new QHBoxLayout;
    records->addWidget(m_exportButton);
    records->addWidget(m_importButton);
    records->addStretch(1);
    records->addWidget(closeBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_noChildren);
    layout->addWidget(m_namesArea, 1);
    layout->addLayout(names);
    layout->addLayout(records);
    layout->addWidget(m_status);
}

// The names as buttons, the one practising pressed, in rows; then the
// commands, in the order of the Tab key.
void ChildrenWindow::showChildren()
{
    qDeleteAll(m_nameButtons);
    m_nameButtons.clear();
    QList<ChildInfo> children;
    const bool read = m_store.children(children);
    for (const ChildInfo &child : std::as_const(children)) {
        // The child practising has a tick before the name, and is said to be
        // practising to a screen reader, which reads the name alone as the
        // button's name.
        const bool practising = child.id == m_store.child();
        auto *name = new QPushButton(m_names);
        name->setObjectName(QStringLiteral("ChildName"));
        name->setFont(formFont(16, true));
        const QString text = practising ? QStringLiteral("\u2713 ") + child.name : child.name;
        const int room = NameMaxWidth - (name->sizeHint().width() - name->fontMetrics().horizontalAdvance(QString()));
        name->setText(name->fontMetrics().elidedText(text, Qt::ElideRight, room));
        if (name->text() != text)
            name->setToolTip(child.name);
        name->setMinimumSize(std::min(NameMaxWidth, std::max(NameMinWidth, name->sizeHint().width())), 44);
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        name->setAccessibleName(child.name);
        //: A name button's description for a screen reader, on the child practising now.
        name->setAccessibleDescription(practising ? tr("Practising now") : QString());
        name->installEventFilter(this);
        connect(name, &QPushButton::clicked, this,
                guarded([this, id = child.id] { pickChild(id); }));
        const int index = int(m_nameButtons.size());
        m_nameGrid->addWidget(name, index / NamesPerRow, index % NamesPerRow);
        name->show();   // at once, so that it can take the focus
        m_nameButtons << name;
    }
    m_noChildren->setVisible(read && children.isEmpty());
    m_namesArea->setVisible(!children.isEmpty());
    // A few rows show at once; more scroll.
    const int rows = std::min(4, int((children.size() + NamesPerRow - 1) / NamesPerRow));
    m_namesArea->setMinimumHeight(rows > 0 ? rows * 44 + (rows - 1) * m_nameGrid->verticalSpacing() : 0);
    m_names->adjustSize();
    // As wide as the names' rows, so that no name is hidden to the side.
    const int scrollBar = children.size() > 4 * NamesPerRow ? m_namesArea->verticalScrollBar()->sizeHint().width() : 0;
    m_namesArea->setMinimumWidth(m_names->minimumSizeHint().width() + scrollBar);

    const bool writable = read && m_store.isWritable();
    m_addButton->setEnabled(writable);
    m_importButton->setEnabled(writable);
    m_renameButton->setEnabled(writable && !children.isEmpty());
    m_removeButton->setEnabled(writable && !children.isEmpty());
    m_exportButton->setEnabled(read && !children.isEmpty());
    if (!read) {
        //: Who Is Practising's status line; %1 says why, in one or two whole sentences.
        say(tr("The children cannot be read. %1").arg(m_store.errorString()));
    }

    QWidget *previous = nullptr;
    for (QWidget *next : std::initializer_list<QWidget *>{m_addButton, m_renameButton, m_removeButton,
                                                          m_exportButton, m_importButton, m_closeButton}) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    previous = nullptr;
    for (QPushButton *name : std::as_const(m_nameButtons)) {
        if (previous)
            setTabOrder(previous, name);
        previous = name;
    }
    if (previous)
        setTabOrder(previous, m_addButton);
    QWidget *first = m_nameButtons.isEmpty() ? static_cast<QWidget *>(m_addButton) : m_nameButtons.constFirst();
    for (int i = 0; i < children.size(); ++i)
        if (children[i].id == m_store.child())
            first = m_nameButtons[i];
    first->setFocus();
}

// The arrow keys move among the names, as they stand in their rows.
bool ChildrenWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int index = int(m_nameButtons.indexOf(static_cast<QPushButton *>(watched)));
        int step = 0;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
            step = -NamesPerRow;
            break;
        case Qt::Key_Down:
            step = NamesPerRow;
            break;
        default:
            break;
        }
        if (index >= 0 && step != 0) {
            const int next = index + step;
            if (next >= 0 && next < m_nameButtons.size()) {
                m_nameButtons[next]->setFocus(Qt::TabFocusReason);
                m_namesArea->ensureWidgetVisible(m_nameButtons[next]);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChildrenWindow::say(const QString &text)
{
    m_status->setText(text);
    m_status->show();
    m_announcer->announce(text);
}

void ChildrenWindow::pickChild(qint64 id)
{
    if (!m_store.setChild(id)) {
        //: The error box when a child could not be chosen; %1 says why, in one or two whole sentences.
        showErrorBox(tr("The child cannot be chosen. %1").arg(m_store.errorString()));
        showChildren();
        return;
    }
    // The practice window's top band shows the name, and says it.
    accept();
}

// The child a command is for: the only one, or the one chosen in a dialog,
// the child practising first. 0 when none was chosen.
qint64 ChildrenWindow::askForChild(const QString &caption, const QList<ChildInfo> &children)
{
    if (children.size() == 1)
        return children.constFirst().id;
    ChildDialog dialog(caption, children, m_store.child(), false, this);
    return dialog.exec() == QDialog::Accepted ? dialog.child() : 0;
}

void ChildrenWindow::addChild()
{
    //: The caption of the dialog that asks for a new child's name.
    ChildDialog dialog(tr("Add a Child"), {}, 0, true, this);
    QString added;
    dialog.take = [&] {
        if (m_store.addChild(dialog.name()) < 0)
            return m_store.errorString();
        added = cleanChildName(dialog.name());
        return QString();
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    showChildren();
    for (QPushButton *name : std::as_const(m_nameButtons))
        if (name->accessibleName() == added)
            name->setFocus();
    //: Who Is Practising's status line, also spoken; %1 is the new child's name.
    say(tr("%1 was added.").arg(added));
}

void ChildrenWindow::renameChild()
{
    QList<ChildInfo> children;
    if (!m_store.children(children) || children.isEmpty())
        return;
    //: The caption of the dialog that renames a child.
    ChildDialog dialog(tr("Rename a Child"), children, m_store.child(), true, this);
    QString before, after;
    dialog.take = [&] {
        if (!m_store.renameChild(dialog.child(), dialog.name()))
            return m_store.errorString();
        before = dialog.childName();
        after = cleanChildName(dialog.name());
        return QString();
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    showChildren();
    //: Who Is Practising's status line, also spoken; %1 is the old name, %2 the new one.
    say(tr("%1 is now called %2.").arg(before, after));
}

void ChildrenWindow::removeChild()
{
    QList<ChildInfo> children;
    if (!m_store.children(children) || children.isEmpty())
        return;
    //: The caption of the dialog that asks which child to remove, and of the question after it.
    const QString caption = tr("Remove a Child");
    const qint64 id = askForChild(caption, children);
    QString name;
    for (const ChildInfo &child : std::as_const(children))
        if (child.id == id)
            name = child.name;
    if (name.isEmpty())
        return;
    const int answers = m_store.answerCount(id);
    QMessageBox box(QMessageBox::Question, caption,
                    //: The question before a child is removed; %1 is the name, %n the answers kept of the child.
                    tr("Remove %1 and the %n answers kept of their practice? This cannot be undone.", nullptr, answers)
                        .arg(name),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    //: The name a screen reader speaks for the message box's question-mark icon.
    nameMessageBoxIcon(box, tr("Question mark"));
    if (box.exec() != QMessageBox::Yes)
        return;
    if (!m_store.removeChild(id)) {
        //: The error box when a child could not be removed; %1 says why, in one or two whole sentences.
        showErrorBox(tr("The child cannot be removed. %1").arg(m_store.errorString()));
        return;
    }
    showChildren();
    //: Who Is Practising's status line, also spoken; %1 is the name.
    say(tr("%1 was removed.").arg(name));
}

void ChildrenWindow::exportChild()
{
    QList<ChildInfo> children;
    if (!m_store.children(children) || children.isEmpty())
        return;
    //: The caption of the dialog that asks which child's record to export, and of its file dialog.
    const QString caption = tr("Export Child");
    const qint64 id = askForChild(caption, children);
    QString name;
    for (const ChildInfo &child : std::as_const(children))
        if (child.id == id)
            name = child.name;
    if (name.isEmpty())
        return;
    QFileDialog dialog(this, caption);
    dialog.setObjectName(QStringLiteral("ExportChildDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    //: The file type of a child's record; keep "(*.numora-child)".
    dialog.setNameFilter(tr("Child's records (*.numora-child)"));
    dialog.setDefaultSuffix(ProgressStore::childRecordSuffix());
    dialog.setDirectory(documentsFolder());
    dialog.selectFile(fileNameOf(name) + QLatin1Char('.') + ProgressStore::childRecordSuffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    QByteArray record;
    if (!m_store.childRecord(id, record)) {
        //: The error box when a child's record could not be made; %1 says why, in one or two whole sentences.
        showErrorBox(tr("The record cannot be exported. %1").arg(m_store.errorString()));
        return;
    }
    // Only a file whose every byte reached the disk counts as exported.
    const SaveResult saved = saveFile(fileName, record);
    if (!saved.ok) {
        //: A failed export: %1 says which file could not be written, %2 the system's reason.
        showErrorBox(tr("%1: %2").arg(saved.error, saved.detail));
        return;
    }
    //: Who Is Practising's status line after the export, also spoken; %1 is the file.
    say(tr("Exported to %1.").arg(QDir::toNativeSeparators(fileName)));
}

void ChildrenWindow::importChild()
{
    //: The caption of the file dialog that reads a child's record.
    QFileDialog dialog(this, tr("Import Child"));
    dialog.setObjectName(QStringLiteral("ImportChildDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(tr("Child's records (*.numora-child)"));
    dialog.setDirectory(documentsFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const FileContent file = readFile(dialog.selectedFiles().constFirst(), MaxRecordSize);
    ChildImport done;
    QString why;
    if (file.status == FileStatus::Unreadable || file.status == FileStatus::Missing)
        //: Why a child's record could not be imported: the file cannot be opened.
        why = tr("The file cannot be read.");
    else if (file.status != FileStatus::Read)
        //: Why a file could not be imported: it is not a file that Export Child... wrote.
        why = tr("This file is not a child's record from Numora.");
    else if (!m_store.importChild(file.bytes, done))
        why = m_store.errorString();
    if (!why.isEmpty()) {
        //: The error box when a child's record could not be imported; %1 says why, in one or two whole sentences.
        showErrorBox(tr("The record cannot be imported. %1").arg(why));
        return;
    }
    showChildren();
    if (done.added)
        //: Who Is Practising's status line after an import, also spoken: %1 is the name, %n the answers.
        say(tr("%1 was added, with %n answers.", nullptr, done.answers).arg(done.child.name));
    else
        //: Who Is Practising's status line after an import into a child kept here: %1 is the name, %n the new answers.
        say(tr("%n new answers were added to %1.", nullptr, done.answers).arg(done.child.name));
}
