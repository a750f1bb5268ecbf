<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>ApplicationTitle</name>
    <message>
        <source>15 Puzzle Zintaru</source>
        <translation>Piętnastka Zintaru</translation>
    </message>
</context>
<context>
    <name>ExceptionBox</name>
    <message>
        <source>Cannot write to %1</source>
        <translation>Nie można zapisać %1</translation>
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
        <translation>help-pl.htm</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>No program could open %1.
Please open it in a web browser.</source>
        <translation>Żaden program nie mógł otworzyć %1.
Otwórz w przeglądarce internetowej.</translation>
    </message>
    <message>
        <source>The page %1 cannot be found.</source>
        <translation>Nie można znaleźć strony %1.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The game is already running.</source>
        <translation>Gra jest już uruchomiona.</translation>
    </message>
</context>
<context>
    <name>kobaltix::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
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
        <translation>Wybór katalogu</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Katalog z obrazami</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Choose Picture Folder</source>
        <translation>Wybierz katalog z obrazami</translation>
    </message>
</context>
<context>
    <name>kobaltix::HighScoreDialog</name>
    <message>
        <source>High Scores</source>
        <translation>Najlepsze wyniki</translation>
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
        <translation>&amp;Gra</translation>
    </message>
    <message>
        <source>Back to &amp;Title</source>
        <translation>&amp;Powrót do ekranu tytułowego</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>Wybierz &amp;katalog…</translation>
    </message>
    <message>
        <source>High Sco&amp;res</source>
        <translation>&amp;Najlepsze wyniki</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomoc</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Spis treści</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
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
        <translation>Wybierz katalog z obrazami</translation>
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
        <translation>Brak obrazów w %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Po&amp;większ</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Po&amp;mniejsz</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Rzeczywisty rozmiar</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>Pełny &amp;ekran</translation>
    </message>
</context>
</TS>
