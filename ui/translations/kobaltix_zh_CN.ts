<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ApplicationTitle</name>
    <message>
        <source>15 Puzzle Zintaru</source>
        <translation>15 滑块拼图 Zintaru</translation>
    </message>
</context>
<context>
    <name>ExceptionBox</name>
    <message>
        <source>Cannot write to %1</source>
        <translation>无法写入 %1</translation>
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
        <translation>help-zh_CN.htm</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>No program could open %1.
Please open it in a web browser.</source>
        <translation>没有程序能打开 %1。
请在网页浏览器中打开。</translation>
    </message>
    <message>
        <source>The page %1 cannot be found.</source>
        <translation>找不到页面 %1。</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>The game is already running.</source>
        <translation>游戏已在运行。</translation>
    </message>
</context>
<context>
    <name>kobaltix::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Ver.%1</source>
        <translation>Ver.%1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>kobaltix::FolderDialog</name>
    <message>
        <source>Choose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>图片文件夹</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Choose Picture Folder</source>
        <translation>选择图片文件夹</translation>
    </message>
</context>
<context>
    <name>kobaltix::HighScoreDialog</name>
    <message>
        <source>High Scores</source>
        <translation>高分榜</translation>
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
        <translation>关闭</translation>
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
        <translation>游戏(&amp;G)</translation>
    </message>
    <message>
        <source>Back to &amp;Title</source>
        <translation>返回标题画面(&amp;T)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>选择文件夹(&amp;C)…</translation>
    </message>
    <message>
        <source>High Sco&amp;res</source>
        <translation>高分榜(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>目录(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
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
        <translation>设置图片文件夹</translation>
    </message>
    <message>
        <source>NameEntry</source>
        <translation>NameEntry</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>No pictures in %1</source>
        <translation>%1 中没有图片</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>实际大小(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>全屏(&amp;F)</translation>
    </message>
</context>
</TS>
