<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>ApplicationTitle</name>
    <message>
        <source>15 Puzzle Zintaru</source>
        <translation>Jogo do 15 Zintaru</translation>
    </message>
</context>
<context>
    <name>ExceptionBox</name>
    <message>
        <source>Cannot write to %1</source>
        <translation>Não foi possível gravar em %1</translation>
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
        <translation>help-pt_BR.htm</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>No program could open %1.
Please open it in a web browser.</source>
        <translation>Nenhum programa conseguiu abrir %1.
Abra-o em um navegador da web.</translation>
    </message>
    <message>
        <source>The page %1 cannot be found.</source>
        <translation>A página %1 não foi encontrada.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The game is already running.</source>
        <translation>O jogo já está em execução.</translation>
    </message>
</context>
<context>
    <name>kobaltix::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Ver.%1</source>
        <translation>Ver.%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>kobaltix::FolderDialog</name>
    <message>
        <source>Choose Folder</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Pasta de imagens</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Choose Picture Folder</source>
        <translation>Escolher a pasta de imagens</translation>
    </message>
</context>
<context>
    <name>kobaltix::HighScoreDialog</name>
    <message>
        <source>High Scores</source>
        <translation>Recordes</translation>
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
        <translation>Fechar</translation>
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
        <translation>&amp;Jogo</translation>
    </message>
    <message>
        <source>Back to &amp;Title</source>
        <translation>Voltar à &amp;tela inicial</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>Escolher &amp;pasta…</translation>
    </message>
    <message>
        <source>High Sco&amp;res</source>
        <translation>&amp;Recordes</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ajuda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Conteúdo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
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
        <translation>Escolher pasta de imagens</translation>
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
        <translation>Nenhuma imagem em %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>E&amp;xibir</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Ampliar</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Reduzir</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Tamanho real</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>Tela &amp;cheia</translation>
    </message>
</context>
</TS>
