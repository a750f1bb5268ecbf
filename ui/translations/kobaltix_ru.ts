<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>ApplicationTitle</name>
    <message>
        <source>15 Puzzle Zintaru</source>
        <translation>Пятнашки Zintaru</translation>
    </message>
</context>
<context>
    <name>ExceptionBox</name>
    <message>
        <source>Cannot write to %1</source>
        <translation>Не удаётся записать %1</translation>
    </message>
</context>
<context>
    <name>GameCaption</name>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Game Over</source>
        <translation>Game Over</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>Time Limit</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Free Mode</source>
        <translation>Free Mode</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>New Record</source>
        <translation>New Record</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>help-en.htm</source>
        <extracomment>The file name of this language&apos;s help page in the game&apos;s help/ folder (help-en.htm if it has none).</extracomment>
        <translation>help-ru.htm</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>No program could open %1.
Please open it in a web browser.</source>
        <translation>Ни одна программа не смогла открыть %1.
Откройте в веб-браузере.</translation>
    </message>
    <message>
        <source>The page %1 cannot be found.</source>
        <translation>Страница %1 не найдена.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The game is already running.</source>
        <translation>Игра уже запущена.</translation>
    </message>
</context>
<context>
    <name>kobaltix::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Ver.%1</source>
        <translation>Ver.%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kobaltix::FolderDialog</name>
    <message>
        <source>Choose Folder</source>
        <translation>Выбор папки</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Папка с картинками</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Choose Picture Folder</source>
        <translation>Выберите папку с картинками</translation>
    </message>
</context>
<context>
    <name>kobaltix::HighScoreDialog</name>
    <message>
        <source>High Scores</source>
        <translation>Рекорды</translation>
    </message>
    <message>
        <source>Time Shock Mode Ranking</source>
        <translation>Time Shock Mode Ranking</translation>
    </message>
    <message>
        <source>Stage Mode Ranking</source>
        <translation>Stage Mode Ranking</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Free Mode Best Times</source>
        <translation>Free Mode Best Times</translation>
    </message>
</context>
<context>
    <name>kobaltix::MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Игра</translation>
    </message>
    <message>
        <source>Back to &amp;Title</source>
        <translation>В &amp;главное меню</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>Выбрать &amp;папку…</translation>
    </message>
    <message>
        <source>High Sco&amp;res</source>
        <translation>&amp;Рекорды</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Содержание</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>WAIT A MINUTES...</source>
        <translation>WAIT A MINUTES...</translation>
    </message>
    <message>
        <source>Stage Mode</source>
        <translation>Stage Mode</translation>
    </message>
    <message>
        <source>Time Shock Mode</source>
        <translation>Time Shock Mode</translation>
    </message>
    <message>
        <source>Free Mode</source>
        <translation>Free Mode</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>3×3</source>
        <translation>3×3</translation>
    </message>
    <message>
        <source>4×4</source>
        <translation>4×4</translation>
    </message>
    <message>
        <source>5×5</source>
        <translation>5×5</translation>
    </message>
    <message>
        <source>Set Picture Folder</source>
        <translation>Выбрать папку картинок</translation>
    </message>
    <message>
        <source>NameEntry</source>
        <translation>NameEntry</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No pictures in %1</source>
        <translation>Нет картинок в %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Обычный размер</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Полноэкранный режим</translation>
    </message>
</context>
</TS>
