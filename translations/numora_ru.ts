<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/help/aboutdialog.cpp" line="+89"/>
        <source>About Numora</source>
        <extracomment>The about box&apos;s caption.</extracomment>
        <translation>О программе Numora</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Numora</source>
        <extracomment>The about box&apos;s picture, named for a screen reader: the program&apos;s name.</extracomment>
        <translation>Numora</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Numora version %1</source>
        <extracomment>The about box, the program&apos;s name and version, beside its icon; %1 is the version, such as 1.2.</extracomment>
        <translation>Numora, версия %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Made by the Numora team</source>
        <extracomment>The about box, the maker line under the version.</extracomment>
        <translation>Создано командой Numora</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Numora home page %1</source>
        <comment>the about box&apos;s link; %1 is the address as shown</comment>
        <extracomment>The link&apos;s name for a screen reader; %1 is the address as the link shows it.</extracomment>
        <translation>Сайт Numora %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Numora is free software under the GNU General Public License, version 3 or later.</source>
        <extracomment>The about box&apos;s distribution notice, wrapped at 219 pixels; the box grows downwards for more lines.</extracomment>
        <translation>Numora — свободная программа, распространяемая на условиях GNU General Public License версии 3 или более поздней.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;OK</source>
        <extracomment>The about box&apos;s button, 90 pixels wide with a check mark; &quot;&amp;&quot; marks the access key.</extracomment>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>Comment Page</source>
        <extracomment>The comment question&apos;s caption.</extracomment>
        <translation>Отзыв</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do you want to connect to %1 now?</source>
        <extracomment>The comment question; %1 is the comment page&apos;s address without &quot;https://&quot;, such as numora.example.org/comment.php.</extracomment>
        <translation>Хочешь открыть %1 сейчас?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Question mark</source>
        <extracomment>The name a screen reader speaks for the message box&apos;s question-mark icon.</extracomment>
        <translation>Вопросительный знак</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <location filename="../src/app/errorbox.cpp" line="+15"/>
        <location filename="../src/app/language.cpp" line="+44"/>
        <source>Unexpected error</source>
        <extracomment>The error box&apos;s text for an error that carries no message of its own.</extracomment>
        <translation>Непредвиденная ошибка</translation>
    </message>
</context>
<context>
    <name>ChildName</name>
    <message>
        <location filename="../src/progress/childname.cpp" line="+43"/>
        <source>Please type a name.</source>
        <extracomment>Why a child&apos;s name was not taken: nothing but spaces was typed.</extracomment>
        <translation>Пожалуйста, введи имя.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A name has at most %1 characters.</source>
        <extracomment>Why a child&apos;s name was not taken; %1 is the longest a name may be (40).</extracomment>
        <translation>В имени не больше %1 символов.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>There is already a child called %1.</source>
        <extracomment>Why a child&apos;s name was not taken: another child has it, whatever the case of its letters; %1 is the name.</extracomment>
        <translation>Ребёнок с именем %1 уже есть.</translation>
    </message>
</context>
<context>
    <name>ChildrenWindow</name>
    <message>
        <location filename="../src/progress/childrenwindow.cpp" line="+61"/>
        <source>C&amp;hild:</source>
        <extracomment>Who Is Practising&apos;s dialogs: the label of the list of the children; &quot;&amp;&quot; marks the access key, unlike OK&apos;s and Cancel&apos;s.</extracomment>
        <translation>&amp;Ребёнок:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Child</source>
        <extracomment>The list of the children&apos;s name for a screen reader.</extracomment>
        <translation>Ребёнок</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Name:</source>
        <extracomment>Who Is Practising&apos;s dialogs: the label of the field for a child&apos;s name.</extracomment>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name</source>
        <extracomment>The name field&apos;s name for a screen reader.</extracomment>
        <translation>Имя</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Who Is Practising?</source>
        <extracomment>Who Is Practising&apos;s caption.</extracomment>
        <translation>Кто занимается?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No child is named yet, so Numora keeps one record for everyone. Add a child to keep each child&apos;s progress apart.</source>
        <extracomment>Who Is Practising, when no child is named yet.</extracomment>
        <translation>Пока ни у одного ребёнка нет имени, поэтому Numora ведёт один общий учёт. Добавь ребёнка, чтобы у каждого были свои успехи.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&amp;Add a Child...</source>
        <extracomment>Who Is Practising&apos;s button; &quot;&amp;&quot; marks the access key; &quot;...&quot; because it asks for the name.</extracomment>
        <translation>&amp;Добавить ребёнка...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Rename...</source>
        <extracomment>Who Is Practising&apos;s button; &quot;&amp;&quot; marks the access key; &quot;...&quot; because it asks for the child and the name.</extracomment>
        <translation>&amp;Переименовать...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re&amp;move...</source>
        <extracomment>Who Is Practising&apos;s button; &quot;&amp;&quot; marks the access key; &quot;...&quot; because it asks first.</extracomment>
        <translation>&amp;Удалить...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Export Child...</source>
        <extracomment>Who Is Practising&apos;s button: one child&apos;s record into a file; &quot;&amp;&quot; marks the access key.</extracomment>
        <translation>&amp;Экспорт ребёнка...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Import Child...</source>
        <extracomment>Who Is Practising&apos;s button: a child&apos;s record from a file; &quot;&amp;&quot; marks the access key.</extracomment>
        <translation>&amp;Импорт ребёнка...</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Practising now</source>
        <extracomment>A name button&apos;s description for a screen reader, on the child practising now.</extracomment>
        <translation>Сейчас занимается</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The children cannot be read. %1</source>
        <extracomment>Who Is Practising&apos;s status line; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся прочитать список детей. %1</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>The child cannot be chosen. %1</source>
        <extracomment>The error box when a child could not be chosen; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся выбрать ребёнка. %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Add a Child</source>
        <extracomment>The caption of the dialog that asks for a new child&apos;s name.</extracomment>
        <translation>Добавить ребёнка</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 was added.</source>
        <extracomment>Who Is Practising&apos;s status line, also spoken; %1 is the new child&apos;s name.</extracomment>
        <translation>Ребёнок %1 добавлен.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Rename a Child</source>
        <extracomment>The caption of the dialog that renames a child.</extracomment>
        <translation>Переименовать ребёнка</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is now called %2.</source>
        <extracomment>Who Is Practising&apos;s status line, also spoken; %1 is the old name, %2 the new one.</extracomment>
        <translation>Теперь %1 зовут %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Remove a Child</source>
        <extracomment>The caption of the dialog that asks which child to remove, and of the question after it.</extracomment>
        <translation>Удалить ребёнка</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>Remove %1 and the %n answers kept of their practice? This cannot be undone.</source>
        <extracomment>The question before a child is removed; %1 is the name, %n the answers kept of the child.</extracomment>
        <translation>
            <numerusform>Удалить ребёнка %1 и %n сохранённый ответ? Это нельзя отменить.</numerusform>
            <numerusform>Удалить ребёнка %1 и %n сохранённых ответа? Это нельзя отменить.</numerusform>
            <numerusform>Удалить ребёнка %1 и %n сохранённых ответов? Это нельзя отменить.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Question mark</source>
        <extracomment>The name a screen reader speaks for the message box&apos;s question-mark icon.</extracomment>
        <translation>Вопросительный знак</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The child cannot be removed. %1</source>
        <extracomment>The error box when a child could not be removed; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся удалить ребёнка. %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 was removed.</source>
        <extracomment>Who Is Practising&apos;s status line, also spoken; %1 is the name.</extracomment>
        <translation>Ребёнок %1 удалён.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Export Child</source>
        <extracomment>The caption of the dialog that asks which child&apos;s record to export, and of its file dialog.</extracomment>
        <translation>Экспорт ребёнка</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+31"/>
        <source>Child&apos;s records (*.numora-child)</source>
        <extracomment>The file type of a child&apos;s record; keep &quot;(*.numora-child)&quot;.</extracomment>
        <translation>Записи ребёнка (*.numora-child)</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>The record cannot be exported. %1</source>
        <extracomment>The error box when a child&apos;s record could not be made; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся экспортировать запись. %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <extracomment>A failed export: %1 says which file could not be written, %2 the system&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exported to %1.</source>
        <extracomment>Who Is Practising&apos;s status line after the export, also spoken; %1 is the file.</extracomment>
        <translation>Экспортировано в %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import Child</source>
        <extracomment>The caption of the file dialog that reads a child&apos;s record.</extracomment>
        <translation>Импорт ребёнка</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The file cannot be read.</source>
        <extracomment>Why a child&apos;s record could not be imported: the file cannot be opened.</extracomment>
        <translation>Файл не удаётся прочитать.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This file is not a child&apos;s record from Numora.</source>
        <extracomment>Why a file could not be imported: it is not a file that Export Child... wrote.</extracomment>
        <translation>Этот файл не является записью ребёнка из Numora.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record cannot be imported. %1</source>
        <extracomment>The error box when a child&apos;s record could not be imported; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся импортировать запись. %1</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1 was added, with %n answers.</source>
        <extracomment>Who Is Practising&apos;s status line after an import, also spoken: %1 is the name, %n the answers.</extracomment>
        <translation>
            <numerusform>Ребёнок %1 добавлен вместе с %n ответом.</numerusform>
            <numerusform>Ребёнок %1 добавлен вместе с %n ответами.</numerusform>
            <numerusform>Ребёнок %1 добавлен вместе с %n ответами.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n new answers were added to %1.</source>
        <extracomment>Who Is Practising&apos;s status line after an import into a child kept here: %1 is the name, %n the new answers.</extracomment>
        <translation>
            <numerusform>К записям %1 добавлен %n новый ответ.</numerusform>
            <numerusform>К записям %1 добавлено %n новых ответа.</numerusform>
            <numerusform>К записям %1 добавлено %n новых ответов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CountField</name>
    <message>
        <location filename="../src/quiz/countfield.cpp" line="+37"/>
        <source>Increase</source>
        <extracomment>A count field&apos;s up arrow, named for a screen reader.</extracomment>
        <translation>Увеличить</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decrease</source>
        <extracomment>A count field&apos;s down arrow, named for a screen reader.</extracomment>
        <translation>Уменьшить</translation>
    </message>
</context>
<context>
    <name>FactGrids</name>
    <message>
        <location filename="../src/progress/factgrids.cpp" line="+55"/>
        <source>Facts</source>
        <extracomment>The facts&apos; tabs&apos; name for a screen reader: one tab per operation.</extracomment>
        <translation>Таблицы</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Addition (+)</source>
        <extracomment>A tab of the facts&apos; grids in My Progress; the words of the kinds&apos; table.</extracomment>
        <translation>Сложение (+)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Subtraction (-)</source>
        <extracomment>A tab of the facts&apos; grids in My Progress; the words of the kinds&apos; table.</extracomment>
        <translation>Вычитание (-)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiplication (x)</source>
        <extracomment>A tab of the facts&apos; grids in My Progress; the words of the kinds&apos; table.</extracomment>
        <translation>Умножение (x)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Division (:)</source>
        <extracomment>A tab of the facts&apos; grids in My Progress; the words of the kinds&apos; table.</extracomment>
        <translation>Деление (:)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Facts of %1</source>
        <extracomment>A facts&apos; grid&apos;s name for a screen reader; %1 is the operation, as on its tab.</extracomment>
        <translation>Таблица: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rows are the first number a, columns the second b: row 7, column 8 is %1.</source>
        <extracomment>Above a facts&apos; grid: how to read it; %1 is the fact in row 7, column 8, such as &quot;7 x 8&quot; or &quot;15 - 8&quot;.</extracomment>
        <translation>Строки — первое число a, столбцы — второе число b: строка 7, столбец 8 — это %1.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Not yet seen: blank. Learning: a dot. Known: a tick. Fluent: a star.</source>
        <extracomment>The legend of the facts&apos; grids as a screen reader reads it.</extracomment>
        <translation>Ещё не встречался: пусто. Изучается: точка. Известен: галочка. Наизусть: звёздочка.</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n seconds</source>
        <extracomment>A choice of the time to be fluent: %n seconds (3, 6 or 10).</extracomment>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунды</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time to be fluent</source>
        <extracomment>The fluency time choice&apos;s name for a screen reader.</extracomment>
        <translation>Время для ответа наизусть</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Time to be fluent:</source>
        <extracomment>The label of the fluency time choice, under the facts&apos; grids: a right answer within this time counts towards fluency; &quot;&amp;&quot; marks the access key, unlike those of My Progress&apos;s other labels and buttons.</extracomment>
        <translation>&amp;Наизусть — не дольше:</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>not yet seen</source>
        <extracomment>A fact&apos;s state: the child has not answered it yet.</extracomment>
        <translation>ещё не встречался</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>learning</source>
        <extracomment>A fact&apos;s state: answered, but not yet right at the first try in 2 of its last 3 answers.</extracomment>
        <translation>изучается</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>known</source>
        <extracomment>A fact&apos;s state: right at the first try in 2 of its last 3 answers.</extracomment>
        <translation>известен</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>fluent</source>
        <extracomment>A fact&apos;s state: known, and each of those right answers given within the child&apos;s fluency time.</extracomment>
        <translation>наизусть</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: %2</source>
        <comment>a fact not yet seen</comment>
        <extracomment>A cell of a facts&apos; grid as a screen reader reads it: %1 is the fact in words (&quot;7 times 8&quot;), %2 its state.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2, last answer %3 seconds</source>
        <extracomment>A cell of a facts&apos; grid as a screen reader reads it: %1 is the fact in words (&quot;7 times 8&quot;), %2 its state, %3 the seconds the latest answer took (&quot;4.2&quot;).</extracomment>
        <translation>%1: %2, последний ответ за %3 с</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Fluent: %1 of %n facts. Known: %2.</source>
        <extracomment>Under a facts&apos; grid: %1 fluent facts of %n (81); %2 known facts, counting the fluent ones too.</extracomment>
        <translation>
            <numerusform>Наизусть: %1 из %n примера. Известно: %2.</numerusform>
            <numerusform>Наизусть: %1 из %n примеров. Известно: %2.</numerusform>
            <numerusform>Наизусть: %1 из %n примеров. Известно: %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <location filename="../src/app/module.cpp" line="+26"/>
        <location line="+18"/>
        <source>%1 is missing</source>
        <extracomment>Why a module beside the program cannot be used; %1 is its file&apos;s full path.</extracomment>
        <translation>Файл %1 отсутствует</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>%1 is not a regular file</source>
        <extracomment>Why a module beside the program cannot be used: a folder, a FIFO or a device has its name. %1 is its full path.</extracomment>
        <translation>%1 не является обычным файлом</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1 is not the module this program needs</source>
        <extracomment>Why a module beside the program cannot be used: the file is a plugin, but not the one expected. %1 is its full path.</extracomment>
        <translation>%1 — не тот модуль, который нужен этой программе</translation>
    </message>
</context>
<context>
    <name>Numora</name>
    <message>
        <location filename="../src/numora.cpp" line="+24"/>
        <source>An arithmetic trainer for school children.</source>
        <extracomment>What numora --help says the program is.</extracomment>
        <translation>Тренажёр устного счёта для школьников.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Start with this child practising; a child of this name is added if there is none yet.</source>
        <extracomment>numora --help: the option --child NAME.</extracomment>
        <translation>Начать с этим ребёнком; если ребёнка с таким именем ещё нет, он будет добавлен.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>NAME</source>
        <extracomment>numora --help: the value of --child, in capitals as a placeholder.</extracomment>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>numora: --child: %1</source>
        <extracomment>numora --child with a name that cannot be a child&apos;s; %1 says why, in a whole sentence.</extracomment>
        <translation>numora: --child: %1</translation>
    </message>
</context>
<context>
    <name>PracticeWindow</name>
    <message>
        <location filename="../src/mainwindow/practicewindow.cpp" line="+239"/>
        <source>Welcome</source>
        <extracomment>The welcome page&apos;s name for a screen reader.</extracomment>
        <translation>Добро пожаловать</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&amp;Next &gt;</source>
        <extracomment>The Next button, 81 pixels wide in a bold 16-pixel font; &quot;&amp;&quot; marks the access key.</extracomment>
        <translation>&amp;Дальше &gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Next</source>
        <extracomment>The Next button&apos;s name for a screen reader: its caption without &quot;&amp;&quot; and &quot;&gt;&quot;.</extracomment>
        <translation>Дальше</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>&amp;Practice</source>
        <extracomment>Menu bar; &quot;&amp;&quot; marks the access key, unique among Practice, Quiz and Help.</extracomment>
        <translation>&amp;Упражнения</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Addition (+)</source>
        <extracomment>Practice menu; the access keys of the four operations, &quot;My &amp;Progress...&quot; and &quot;Info About &amp;Levels...&quot; differ.</extracomment>
        <translation>&amp;Сложение (+)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Subtraction (-)</source>
        <extracomment>Practice menu; the access keys of the four operations, &quot;My &amp;Progress...&quot; and &quot;Info About &amp;Levels...&quot; differ.</extracomment>
        <translation>&amp;Вычитание (-)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Multiplication (x)</source>
        <extracomment>Practice menu; the access keys of the four operations, &quot;My &amp;Progress...&quot; and &quot;Info About &amp;Levels...&quot; differ.</extracomment>
        <translation>&amp;Умножение (x)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Division (:)</source>
        <extracomment>Practice menu; the access keys of the four operations, &quot;My &amp;Progress...&quot; and &quot;Info About &amp;Levels...&quot; differ.</extracomment>
        <translation>&amp;Деление (:)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Who Is Practising...</source>
        <extracomment>Practice menu, after My Progress; &quot;&amp;&quot; marks the access key, unique in the menu; &quot;...&quot; because it opens a window.</extracomment>
        <translation>&amp;Кто занимается?...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Info About &amp;Levels...</source>
        <extracomment>Practice menu; its access key differs from those of the four operations, &quot;My &amp;Progress...&quot; and &quot;&amp;Who Is Practising...&quot;.</extracomment>
        <translation>&amp;Об уровнях...</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Level &amp;%1</source>
        <extracomment>An operation&apos;s submenu; %1 is the level, 1, 2 or 3, and its digit is the access key.</extracomment>
        <translation>Уровень &amp;%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Quiz</source>
        <extracomment>Menu bar; &quot;&amp;&quot; marks the access key, unique among Practice, Quiz and Help.</extracomment>
        <translation>&amp;Тест</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Generate Quiz to Print...</source>
        <extracomment>Quiz menu; &quot;...&quot; because it opens a window.</extracomment>
        <translation>Составить тест для печати...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Help</source>
        <extracomment>Menu bar; &quot;&amp;&quot; marks the access key, unique among Practice, Quiz and Help.</extracomment>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send Your Comment...</source>
        <extracomment>Help menu; &quot;...&quot; because it asks before opening the comment page.</extracomment>
        <translation>Отправить отзыв...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;About Numora...</source>
        <extracomment>Help menu; &quot;&amp;&quot; marks the access key; &quot;...&quot; because it opens the about box.</extracomment>
        <translation>&amp;О программе Numora...</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>%1 %2</source>
        <comment>answer button&apos;s description: the verdict, then the question or the completed equation</comment>
        <extracomment>What a screen reader says with the answer button that was pressed: %1 is the verdict, %2 the question or the completed equation in words.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Correct!</source>
        <extracomment>The feedback line after a right answer, in large letters; a screen reader hears it before the equation.</extracomment>
        <translation>Верно!</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Wrong!</source>
        <extracomment>The feedback line after a wrong answer, in large letters; a screen reader hears it before the question.</extracomment>
        <translation>Неверно!</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Level 1: Generates problems with a 1-digit number and another 1-digit number.</source>
        <extracomment>The levels box, first of three paragraphs.</extracomment>
        <translation>Уровень 1: примеры с однозначным числом и ещё одним однозначным числом.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Level 2: Generates problems with a 2-digit number and another 1-digit number.</source>
        <extracomment>The levels box, second of three paragraphs.</extracomment>
        <translation>Уровень 2: примеры с двузначным числом и однозначным числом.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Level 3: Generates problems with a 2-digit number and another 2-digit number.</source>
        <extracomment>The levels box, third of three paragraphs.</extracomment>
        <translation>Уровень 3: примеры с двузначным числом и ещё одним двузначным числом.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Information About Levels</source>
        <extracomment>The levels box&apos;s caption.</extracomment>
        <translation>Об уровнях</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Question mark</source>
        <extracomment>The name a screen reader speaks for the message box&apos;s question-mark icon.</extracomment>
        <translation>Вопросительный знак</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>My Progress cannot be opened: %1</source>
        <extracomment>The error box when My Progress is missing or damaged beside the program; %1 is the system&apos;s reason.</extracomment>
        <translation>Не удаётся открыть «Мои успехи»: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Who Is Practising cannot be opened: %1</source>
        <extracomment>The error box when Who Is Practising is missing or damaged beside the program; %1 is the system&apos;s reason.</extracomment>
        <translation>Не удаётся открыть «Кто занимается?»: %1</translation>
    </message>
    <message>
        <location line="-363"/>
        <source>My &amp;Progress...</source>
        <extracomment>Practice menu, after the operations; &quot;...&quot; because it opens a window; &quot;&amp;&quot; marks the access key, which differs from those of the operations and &quot;Info About &amp;Levels...&quot;.</extracomment>
        <translation>&amp;Мои успехи...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>My &amp;Facts</source>
        <extracomment>Practice menu, last: the submenu of practice of the facts learnt by heart; its access key differs from the others in the menu.</extracomment>
        <translation>Мои &amp;таблицы</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>%1 is now fluent!</source>
        <extracomment>The feedback line once a fact has become fluent in My Facts (answered right at the first try, quickly, in 2 of its last 3 answers); %1 is the fact, such as &quot;7 x 8&quot;, or as a screen reader says it, &quot;7 times 8&quot;.</extracomment>
        <translation>%1 — теперь наизусть!</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <location filename="../src/print/printjob.cpp" line="+232"/>
        <source>Numora quiz</source>
        <extracomment>The print job&apos;s title in the print queues; a PDF printer names its file after it.</extracomment>
        <translation>Тест Numora</translation>
    </message>
</context>
<context>
    <name>ProgressStore</name>
    <message>
        <location filename="../src/progress/progressstore.cpp" line="+360"/>
        <source>Qt&apos;s SQLite driver is missing.</source>
        <extracomment>Why the progress cannot be kept: Qt&apos;s SQLite plugin is not installed. A whole sentence.</extracomment>
        <translation>Нет драйвера SQLite для Qt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>It is not a regular file.</source>
        <extracomment>Why the progress cannot be kept: a folder or another odd file stands in the file&apos;s place.</extracomment>
        <translation>Это не обычный файл.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The folder cannot be made.</source>
        <extracomment>Why the progress cannot be kept: the folder of the file cannot be made (a file has its name, say).</extracomment>
        <translation>Не удаётся создать папку.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The folder cannot be written.</source>
        <extracomment>Why the progress cannot be kept: the user may not write in the file&apos;s folder.</extracomment>
        <translation>В папку нельзя записывать.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file cannot be written.</source>
        <extracomment>Why the progress cannot be kept: the user may not write the file.</extracomment>
        <translation>В файл нельзя записывать.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file cannot be read.</source>
        <extracomment>Why the progress cannot be read: the user may not read the file.</extracomment>
        <translation>Файл не удаётся прочитать.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The disk is full.</source>
        <extracomment>Why the progress cannot be kept: no room is left on the disk.</extracomment>
        <translation>Диск заполнен.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The disk could not be read.</source>
        <extracomment>Why the progress cannot be read: the disk reported an error while reading.</extracomment>
        <translation>Не удалось прочитать диск.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The disk could not be written.</source>
        <extracomment>Why the progress cannot be kept: the disk reported an error while writing.</extracomment>
        <translation>Не удалось записать на диск.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Another copy of Numora kept the file busy.</source>
        <extracomment>Why the progress cannot be kept this time: another copy of the program held the file for long.</extracomment>
        <translation>Файл был занят другой копией Numora.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The file has a version that Numora does not know.</source>
        <extracomment>Why the progress cannot be kept: the file&apos;s version number is one no version of the program writes.</extracomment>
        <translation>У файла версия, которую Numora не знает.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file is damaged.</source>
        <extracomment>Why the progress cannot be read: the file is damaged (and could not be set aside, or was set aside just now).</extracomment>
        <translation>Файл повреждён.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A new file could not be started.</source>
        <extracomment>Why the progress cannot be kept: a damaged file was moved aside, but the new one is no better.</extracomment>
        <translation>Не удалось создать новый файл.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>That child is no longer on this computer.</source>
        <extracomment>Why a child could not be chosen, renamed or removed: another copy of the program removed it meanwhile.</extracomment>
        <translation>Этого ребёнка больше нет на этом компьютере.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This file is not a child&apos;s record from Numora.</source>
        <extracomment>Why a file could not be imported: it is not a file that Export Child... wrote.</extracomment>
        <translation>Этот файл не является записью ребёнка из Numora.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This record was made by a newer version of Numora.</source>
        <extracomment>Why a child&apos;s record could not be imported: a later version of the program wrote it.</extracomment>
        <translation>Эта запись сделана более новой версией Numora.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file could not be used.</source>
        <extracomment>Why the progress cannot be kept, when nothing more precise is known; the log holds the details.</extracomment>
        <translation>Файл не удалось использовать.</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>The file was made by a newer version of Numora.</source>
        <extracomment>Why the progress cannot be kept: a later version of the program made the file.</extracomment>
        <translation>Файл создан более новой версией Numora.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <location filename="../src/progress/progresswindow.cpp" line="+80"/>
        <location line="+482"/>
        <source>My Progress</source>
        <extracomment>My Progress window&apos;s caption.</extracomment>
        <translation>Мои успехи</translation>
    </message>
    <message>
        <location line="-466"/>
        <source>Progress by kind of problem</source>
        <extracomment>The table&apos;s name for a screen reader.</extracomment>
        <translation>Успехи по видам примеров</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Operation</source>
        <extracomment>A column of the kinds&apos; table: the operation, as in the quiz dialog.</extracomment>
        <translation>Действие</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level</source>
        <extracomment>A column of the kinds&apos; table: the level, 1 to 3.</extracomment>
        <translation>Уровень</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Done</source>
        <extracomment>A column of the kinds&apos; table: how many problems of the kind were done.</extracomment>
        <translation>Решено</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right first time (last %1)</source>
        <extracomment>A column of the kinds&apos; table: the percentage right at the first try, over the latest %1 problems of the kind.</extracomment>
        <translation>Верно с первого раза (последние %1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Grade</source>
        <extracomment>A column of the kinds&apos; table: a word for how the kind stands, with its colour.</extracomment>
        <translation>Оценка</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+12"/>
        <source>Last 30 days</source>
        <extracomment>The chart&apos;s title.
----------
The chart&apos;s name for a screen reader, which meets it as a table of the days; its summary is its description.</extracomment>
        <translation>Последние 30 дней</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export CSV...</source>
        <extracomment>My Progress window&apos;s button; &quot;...&quot; because it asks for a file.</extracomment>
        <translation>Экспорт в CSV...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Forget My Progress...</source>
        <extracomment>My Progress window&apos;s button; &quot;...&quot; because it asks first.</extracomment>
        <translation>Забыть мои успехи...</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+16"/>
        <source>Child</source>
        <extracomment>The child choice&apos;s name for a screen reader: whose progress the window shows.
----------
A column of the overview of all children: the child&apos;s name.</extracomment>
        <translation>Ребёнок</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Progress of every child</source>
        <extracomment>The overview&apos;s name for a screen reader.</extracomment>
        <translation>Успехи каждого ребёнка</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This week</source>
        <extracomment>A column of the overview of all children: problems done since the week began.</extracomment>
        <translation>На этой неделе</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last %1 days</source>
        <extracomment>A column of the overview of all children: problems done in the last %1 days.</extracomment>
        <translation>Последние %1 дней</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right first time (last %1 days)</source>
        <extracomment>A column of the overview of all children: the percentage right at the first try in the last %1 days.</extracomment>
        <translation>Верно с первого раза (последние %1 дней)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kinds mastered</source>
        <extracomment>A column of the overview of all children: how many of the twelve kinds are mastered.</extracomment>
        <translation>Освоено видов</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last practised</source>
        <extracomment>A column of the overview of all children: the day the child last practised.</extracomment>
        <translation>Последнее занятие</translation>
    </message>
    <message>
        <location line="+70"/>
        <location line="+231"/>
        <source>Your progress cannot be read. %1</source>
        <extracomment>My Progress window&apos;s status line; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся прочитать твои успехи. %1</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>%1%</source>
        <extracomment>A percentage; %1 is the number. Write it as the language does (&quot;85 %&quot;, &quot;%85&quot;).</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Addition (+)</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s rows.</extracomment>
        <translation>Сложение (+)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Subtraction (-)</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s rows.</extracomment>
        <translation>Вычитание (-)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiplication (x)</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s rows.</extracomment>
        <translation>Умножение (x)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Division (:)</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s rows.</extracomment>
        <translation>Деление (:)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Level 1</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s columns.</extracomment>
        <translation>Уровень 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level 2</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s columns.</extracomment>
        <translation>Уровень 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level 3</source>
        <extracomment>A row of the kinds&apos; table; the words of the quiz dialog&apos;s columns.</extracomment>
        <translation>Уровень 3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Not started</source>
        <extracomment>A grade in the kinds&apos; table: no problem of the kind done yet.</extracomment>
        <translation>Ещё не начато</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep practising</source>
        <extracomment>A grade in the kinds&apos; table: under 70% right first time.</extracomment>
        <translation>Тренируйся ещё</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Good</source>
        <extracomment>A grade in the kinds&apos; table: 70% or more right first time.</extracomment>
        <translation>Хорошо</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mastered</source>
        <extracomment>A grade in the kinds&apos; table: at least 10 problems, 90% or more right first time.</extracomment>
        <translation>Освоено</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+78"/>
        <source>Problems</source>
        <extracomment>The chart&apos;s bars: problems done per day.
----------
A column of the chart as a screen reader meets it: the problems done that day.</extracomment>
        <translation>Примеры</translation>
    </message>
    <message>
        <location line="-73"/>
        <location line="+75"/>
        <source>Right first time (%)</source>
        <extracomment>The chart&apos;s line: the percentage right at the first try per day.
----------
A column of the chart as a screen reader meets it: the percentage right at the first try.</extracomment>
        <translation>Верно с первого раза (%)</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>No problems were done in the last 30 days.</source>
        <extracomment>The chart&apos;s summary, shown under it and read with it by a screen reader.</extracomment>
        <translation>За последние 30 дней примеров не было.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Problems in the last 30 days: %1. Days with practice: %2. Right first time: %3.</source>
        <extracomment>The chart&apos;s summary, shown under it and read with it by a screen reader; %3 is a percentage.</extracomment>
        <translation>Примеров за последние 30 дней: %1. Дней с занятиями: %2. Верно с первого раза: %3.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Day</source>
        <extracomment>A column of the chart as a screen reader meets it, as a table: the date.</extracomment>
        <translation>День</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Export CSV</source>
        <extracomment>The export&apos;s file dialog caption.</extracomment>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CSV files (*.csv)</source>
        <extracomment>The export&apos;s file type; keep &quot;(*.csv)&quot;.</extracomment>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1: %2</source>
        <extracomment>A failed export: %1 says which file could not be written, %2 the system&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exported to %1.</source>
        <extracomment>My Progress window&apos;s status line after the export, also spoken; %1 is the file.</extracomment>
        <translation>Сохранено в %1.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Forget My Progress</source>
        <extracomment>The question&apos;s caption.</extracomment>
        <translation>Забыть мои успехи</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Delete every answer that Numora has kept of your practice? This cannot be undone.</source>
        <extracomment>The question before every answer is deleted.</extracomment>
        <translation>Удалить все ответы, которые Numora сохранила о твоих занятиях? Это нельзя отменить.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>All children</source>
        <extracomment>The child choice&apos;s item for the overview of every child.</extracomment>
        <translation>Все дети</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>My Progress: %1</source>
        <extracomment>My Progress window&apos;s caption with the child shown, or &quot;All children&quot;; %1 is the name.</extracomment>
        <translation>Мои успехи: %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 of %2</source>
        <extracomment>The kinds mastered of a child, in the overview: %1 of %2 (12).</extracomment>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Never</source>
        <extracomment>The overview&apos;s &quot;Last practised&quot; of a child who never practised.</extracomment>
        <translation>Никогда</translation>
    </message>
    <message>
        <location line="-85"/>
        <source>Question mark</source>
        <extracomment>The name a screen reader speaks for the message box&apos;s question-mark icon.</extracomment>
        <translation>Вопросительный знак</translation>
    </message>
    <message>
        <location line="-344"/>
        <source>C&amp;hild:</source>
        <extracomment>The label of the child choice at the top of My Progress; &quot;&amp;&quot; marks the access key, unlike Close&apos;s.</extracomment>
        <translation>&amp;Ребёнок:</translation>
    </message>
    <message>
        <location line="+359"/>
        <source>Delete every answer of every child? This cannot be undone.</source>
        <extracomment>The first question before every child&apos;s answers are deleted.</extracomment>
        <translation>Удалить все ответы всех детей? Это нельзя отменить.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Are you sure? Every answer of every child will be deleted. The children&apos;s names stay.</source>
        <extracomment>The second question before every child&apos;s answers are deleted.</extracomment>
        <translation>Точно? Все ответы всех детей будут удалены. Имена детей останутся.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete every answer that Numora has kept of %1&apos;s practice? This cannot be undone.</source>
        <extracomment>The question before a child&apos;s answers are deleted; %1 is the child&apos;s name.</extracomment>
        <translation>Удалить все ответы, которые Numora сохранила для %1? Это нельзя отменить.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Your progress could not be forgotten. %1</source>
        <extracomment>The error box when forgetting failed; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Не удалось забыть твои успехи. %1</translation>
    </message>
    <message>
        <location line="-257"/>
        <source>The time to be fluent could not be kept. %1</source>
        <extracomment>The error box when the fluency time could not be kept; %1 says why, in one or two whole sentences.</extracomment>
        <translation>Время для ответа наизусть не удалось сохранить. %1</translation>
    </message>
</context>
<context>
    <name>QuizPreviewDialog</name>
    <message>
        <location filename="../src/quiz/quizpreviewdialog.cpp" line="+48"/>
        <source>Print Preview ( You can modify )</source>
        <extracomment>The preview&apos;s caption, in a small tool-window title bar.</extracomment>
        <translation>Просмотр (можно изменять)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Quiz text</source>
        <extracomment>The editor&apos;s name for a screen reader.</extracomment>
        <translation>Текст теста</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scroll the quiz text</source>
        <extracomment>The editor&apos;s scroll bar, named for a screen reader.</extracomment>
        <translation>Прокрутка текста теста</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Change Font</source>
        <extracomment>Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.</extracomment>
        <translation>Шрифт</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy to Clipboard</source>
        <extracomment>Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.</extracomment>
        <translation>Копировать</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Print</source>
        <extracomment>Preview button, 95 pixels wide; the buttons grow for longer texts, and so does the window.</extracomment>
        <translation>Печать</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Name and date heading</source>
        <extracomment>Preview check box: the first printed page begins with a line for the pupil&apos;s name, class, date and score.</extracomment>
        <translation>Заголовок с именем и датой</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keep each question on one page</source>
        <extracomment>Preview check box: a question line is never printed at the foot of a page without its options.</extracomment>
        <translation>Не разрывать пример между страницами</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Answer key on the last page</source>
        <extracomment>Preview check box: the answer key is printed on a page of its own after the quiz.</extracomment>
        <translation>Ответы на последней странице</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save as PDF...</source>
        <extracomment>Preview button below the check boxes; opens a file dialog. The window grows for a longer text.</extracomment>
        <translation>Сохранить в PDF...</translation>
    </message>
    <message>
        <location line="+273"/>
        <source>Copied</source>
        <extracomment>Said by a screen reader after Copy to Clipboard.</extracomment>
        <translation>Скопировано</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Sent to the printer</source>
        <extracomment>Said by a screen reader once the print system has taken the quiz.</extracomment>
        <translation>Отправлено на принтер</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Printer not found!</source>
        <extracomment>The error box when printing fails in any way.</extracomment>
        <translation>Принтер не найден!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The quiz waits in the print queue &quot;%1&quot;, which is paused.</source>
        <extracomment>After Print, when the print queue is paused (stopped); %1 is the queue&apos;s name.</extracomment>
        <translation>Тест ждёт в очереди печати «%1», которая приостановлена.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Name: ______________  Class: ______  Date: ____________  Score: ____ / %1</source>
        <extracomment>The first line of the first printed page, when the heading is chosen; %1 is the number of questions. Keep the underscores: the pupil writes on them.</extracomment>
        <translation>Имя: ______________  Класс: ______  Дата: ____________  Баллы: ____ / %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+84"/>
        <source>Answer key</source>
        <extracomment>The first line of the answer key&apos;s page.</extracomment>
        <translation>Ответы</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Save as PDF</source>
        <extracomment>The caption of the file dialog of Save as PDF.</extracomment>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>PDF files (*.pdf)</source>
        <extracomment>The file type in the file dialog of Save as PDF; keep &quot;(*.pdf)&quot;.</extracomment>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="-436"/>
        <source>Copies for the class</source>
        <extracomment>Preview label before a count: how many pupil copies Print and Save as PDF give (1 to 60).</extracomment>
        <translation>Копий для класса</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Versions</source>
        <extracomment>Preview label before a count: how many versions (A to D) of the quiz the pupil copies cycle through.</extracomment>
        <translation>Варианты</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Layout for children</source>
        <extracomment>Preview check box: the sheet is set for children (larger type, two columns, room to write).</extracomment>
        <translation>Макет для детей</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Title</source>
        <extracomment>Preview label before a one-line field: the title printed at the top of each pupil copy.</extracomment>
        <translation>Заголовок</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Times tables, week 3</source>
        <extracomment>An example in the empty Title field.</extracomment>
        <translation>Таблица умножения, неделя 3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Instruction</source>
        <extracomment>Preview label before a one-line field: the instruction printed under the title.</extracomment>
        <translation>Задание</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Circle the right answer.</source>
        <extracomment>An example in the empty Instruction field.</extracomment>
        <translation>Обведи правильный ответ.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page numbers</source>
        <extracomment>Preview check box: every printed page ends with &quot;Page 2 of 3&quot;.</extracomment>
        <translation>Номера страниц</translation>
    </message>
    <message>
        <location line="+319"/>
        <source>Page %1 of %2</source>
        <extracomment>At the foot of every printed page, with page numbers chosen: %1 is the page, %2 the pages of the copy.</extracomment>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Name: ______________</source>
        <extracomment>At the top of a pupil copy&apos;s pages after the first, with page numbers chosen. Keep the underscores.</extracomment>
        <translation>Имя: ______________</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Name:</source>
        <extracomment>The name line of the layout for children: each label is followed by a line to write on.</extracomment>
        <translation>Имя:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Class:</source>
        <translation>Класс:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Score:</source>
        <translation>Баллы:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Version %1</source>
        <extracomment>Under the title of a pupil copy when the class set has more than one version; %1 is A, B, C or D.</extracomment>
        <translation>Вариант %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Answer key: Version %1</source>
        <extracomment>The title of one version&apos;s answers on the key&apos;s page; %1 is A, B, C or D.</extracomment>
        <translation>Ответы: вариант %1</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Saved to %1</source>
        <extracomment>In the preview&apos;s status line and said by a screen reader once Save as PDF has written the file; %1 is its path.</extracomment>
        <translation>Сохранено в %1</translation>
    </message>
</context>
<context>
    <name>QuizProgressPanel</name>
    <message>
        <location filename="../src/quiz/quizprogresspanel.cpp" line="+46"/>
        <source>Making the quiz</source>
        <extracomment>The progress panel&apos;s name, which a screen reader says and a window list shows.</extracomment>
        <translation>Составляется тест</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Generating Random Quiz Questions...</source>
        <extracomment>The progress panel&apos;s caption, in a 13-pixel font across a 416-pixel panel.</extracomment>
        <translation>Составляются случайные примеры...</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Questions generated</source>
        <extracomment>The progress bar&apos;s name for a screen reader.</extracomment>
        <translation>Составлено примеров</translation>
    </message>
    <message numerus="yes">
        <location line="+31"/>
        <source>%1 of %n questions</source>
        <extracomment>The progress bar&apos;s text, which a screen reader says too: %1 questions made so far of the %n the quiz holds; the plural follows %n.</extracomment>
        <translation>
            <numerusform>%1 из %n примера</numerusform>
            <numerusform>%1 из %n примеров</numerusform>
            <numerusform>%1 из %n примеров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+37"/>
        <source>Making a quiz of %n questions</source>
        <extracomment>Said by a screen reader when the quiz starts to be made; %n is the number of questions.</extracomment>
        <translation>
            <numerusform>Составляется тест из %n примера</numerusform>
            <numerusform>Составляется тест из %n примеров</numerusform>
            <numerusform>Составляется тест из %n примеров</numerusform>
        </translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The quiz is ready</source>
        <extracomment>Said by a screen reader when the quiz has been made, before its preview opens.</extracomment>
        <translation>Тест готов</translation>
    </message>
</context>
<context>
    <name>QuizSettingsDialog</name>
    <message>
        <location filename="../src/quiz/quizsettingsdialog.cpp" line="+47"/>
        <source>Enter Question Pieces</source>
        <extracomment>The quiz dialog&apos;s caption.</extracomment>
        <translation>Количество примеров</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Addition (+)</source>
        <extracomment>Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.</extracomment>
        <translation>Сложение (+)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Subtraction (-)</source>
        <extracomment>Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.</extracomment>
        <translation>Вычитание (-)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiplication (x)</source>
        <extracomment>Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.</extracomment>
        <translation>Умножение (x)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Division (:)</source>
        <extracomment>Quiz dialog, the heading of a row of count fields; 94 pixels wide in English, the grid moves right for a longer one.</extracomment>
        <translation>Деление (:)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level 1</source>
        <extracomment>Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.</extracomment>
        <translation>Уровень 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level 2</source>
        <extracomment>Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.</extracomment>
        <translation>Уровень 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level 3</source>
        <extracomment>Quiz dialog, the heading of a column of count fields; up to 54 pixels, the columns spread for a longer one.</extracomment>
        <translation>Уровень 3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Generate Quiz to Print Now!</source>
        <extracomment>Quiz dialog, the button that makes the quiz; 153 pixels wide, it grows to the left for a longer text.</extracomment>
        <translation>Составить тест!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Addition</source>
        <extracomment>An operation in a count field&apos;s name for a screen reader (&quot;Level 1 Addition&quot;).</extracomment>
        <translation>Сложение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Subtraction</source>
        <extracomment>An operation in a count field&apos;s name for a screen reader (&quot;Level 1 Subtraction&quot;).</extracomment>
        <translation>Вычитание</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiplication</source>
        <extracomment>An operation in a count field&apos;s name for a screen reader (&quot;Level 1 Multiplication&quot;).</extracomment>
        <translation>Умножение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Division</source>
        <extracomment>An operation in a count field&apos;s name for a screen reader (&quot;Level 1 Division&quot;).</extracomment>
        <translation>Деление</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Level %1 %2</source>
        <comment>count field: the level&apos;s number, then the operation</comment>
        <extracomment>A count field&apos;s name for a screen reader, the column before the row: %1 is the level (1 to 3), %2 the operation.</extracomment>
        <translation>Уровень %1, %2</translation>
    </message>
    <message numerus="yes">
        <location line="+20"/>
        <source>Total %n questions</source>
        <extracomment>The quiz&apos;s total as a screen reader says it, with the number&apos;s plural form: %n is 0 to 1188.</extracomment>
        <translation>
            <numerusform>Всего %n пример</numerusform>
            <numerusform>Всего %n примера</numerusform>
            <numerusform>Всего %n примеров</numerusform>
        </translation>
    </message>
    <message>
        <location line="+81"/>
        <source>The quiz counts were not read: %1 is larger than 1 MiB.</source>
        <extracomment>The error box when quiz.ini is too large to be read as the dialog opens; %1 is the file&apos;s full path.</extracomment>
        <translation>Количество примеров не прочитано: %1 больше 1 МиБ.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>Total %n Question(s)</source>
        <extracomment>Quiz dialog, the status bar; %n is the number of questions, 0 to 1188, and the noun takes its plural form.</extracomment>
        <translation>
            <numerusform>Всего %n пример</numerusform>
            <numerusform>Всего %n примера</numerusform>
            <numerusform>Всего %n примеров</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <location filename="../src/base/savefile.cpp" line="+165"/>
        <source>Unable to write to %1</source>
        <extracomment>The error box when a file cannot be saved (quiz.ini); %1 is the file&apos;s full path.</extracomment>
        <translation>Не удаётся записать в %1</translation>
    </message>
</context>
<context>
    <name>ScoreLine</name>
    <message>
        <location filename="../src/mainwindow/scoreline.cpp" line="+74"/>
        <source>%1 · %2</source>
        <comment>the child&apos;s name and the score</comment>
        <extracomment>The child&apos;s name beside the score in the top band: %1 is the name, %2 the score (&quot;Anna · Right first time: 7 / 9&quot;).</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Right first time: %1 / %2</source>
        <extracomment>The run&apos;s score at the top right of the practice window: %1 problems right at the first try, of %2 answered.</extracomment>
        <translation>Верно с первого раза: %1 / %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right first time: %1 of %2</source>
        <extracomment>The score as a screen reader speaks it: %1 right at the first try, of %2 answered.</extracomment>
        <translation>Верно с первого раза: %1 из %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 is practising</source>
        <extracomment>Said to a screen reader when another child practises; %1 is the name.</extracomment>
        <translation>%1 занимается</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1, %2</source>
        <comment>the child&apos;s name and the score, spoken</comment>
        <extracomment>The child&apos;s name and the score as a screen reader speaks them: %1 is the name, %2 the score.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>New progress file started</source>
        <extracomment>A short notice at the top left of the practice window, in small letters.</extracomment>
        <translation>Начат новый файл успехов</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your progress file was damaged. It was kept as %1, and a new one was started.</source>
        <extracomment>The notice&apos;s whole story, spoken once and shown as its tooltip; %1 is the damaged file&apos;s new name.</extracomment>
        <translation>Файл твоих успехов был повреждён. Он сохранён как %1, начат новый.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Progress not saved</source>
        <extracomment>A short notice at the top left of the practice window, in small letters.</extracomment>
        <translation>Успехи не сохраняются</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your progress cannot be saved in %1. %2 You can go on practising.</source>
        <extracomment>The notice&apos;s whole story, spoken once and shown as its tooltip; %1 is the file, %2 why, in one or two whole sentences.</extracomment>
        <translation>Не удаётся сохранить твои успехи в %1. %2 Можно заниматься дальше.</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>Addition</source>
        <extracomment>The operation in the title of My Facts in the top band (&quot;My Facts: Addition&quot;).</extracomment>
        <translation>Сложение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Subtraction</source>
        <extracomment>The operation in the title of My Facts in the top band (&quot;My Facts: Subtraction&quot;).</extracomment>
        <translation>Вычитание</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Multiplication</source>
        <extracomment>The operation in the title of My Facts in the top band (&quot;My Facts: Multiplication&quot;).</extracomment>
        <translation>Умножение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Division</source>
        <extracomment>The operation in the title of My Facts in the top band (&quot;My Facts: Division&quot;).</extracomment>
        <translation>Деление</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>My Facts: %1</source>
        <extracomment>The top band&apos;s title while My Facts runs, at the left; %1 is the operation (&quot;My Facts: Multiplication&quot;).</extracomment>
        <translation>Мои таблицы: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fluent facts: %1 of %2</source>
        <extracomment>The count of fluent facts in the top band while My Facts runs: %1 of %2 (81) facts of the operation.</extracomment>
        <translation>Наизусть: %1 из %2</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <location filename="../src/practice/spokenwords.cpp" line="+15"/>
        <source>%1 plus %2</source>
        <extracomment>A problem as a screen reader says it: %1 plus %2, in words, without the sign &quot;+&quot;.</extracomment>
        <translation>%1 плюс %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 minus %2</source>
        <extracomment>A problem as a screen reader says it: %1 minus %2, in words, without the sign &quot;-&quot;.</extracomment>
        <translation>%1 минус %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 times %2</source>
        <extracomment>A problem as a screen reader says it: %1 times %2, in words, without the sign &quot;x&quot;.</extracomment>
        <translation>%1 умножить на %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 divided by %2</source>
        <extracomment>A problem as a screen reader says it: %1 divided by %2, in words, without the sign &quot;:&quot;.</extracomment>
        <translation>%1 разделить на %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>What is %1?</source>
        <extracomment>The question as a screen reader says it: %1 is the problem in words, such as &quot;9 times 2&quot;.</extracomment>
        <translation>Сколько будет %1?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 equals %2</source>
        <extracomment>The completed equation as a screen reader says it: %1 is the problem in words, %2 the result.</extracomment>
        <translation>%1 равно %2</translation>
    </message>
</context>
</TS>
