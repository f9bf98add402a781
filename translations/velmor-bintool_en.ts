<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ChannelCells</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>不用 DiSEqC 开关；表格中存为 0</source>
        <translation>No DiSEqC switch; the sheet holds 0</translation>
    </message>
    <message>
        <source>DiSEqC 开关的第 %1 个端口；表格中存为 %1</source>
        <translation>Port %1 of the DiSEqC switch; the sheet holds %1</translation>
    </message>
</context>
<context>
    <name>ColumnTips</name>
    <message>
        <source>卫星名称，最多 14 字节（按列表的代码页计）</source>
        <translation>The satellite&apos;s name, at most 14 bytes in the list&apos;s code page</translation>
    </message>
    <message>
        <source>卫星的轨道位置，例如 19.2E 或 30.0W</source>
        <translation>The satellite&apos;s orbital position, for example 19.2E or 30.0W</translation>
    </message>
    <message>
        <source>高频头的第一本振频率（MHz）：单本振高频头只用这一个</source>
        <translation>The LNB&apos;s first local oscillator frequency (MHz): the only one a single LNB uses</translation>
    </message>
    <message>
        <source>高频头的第二本振频率（MHz）：双本振高频头在 22K 打开时使用</source>
        <translation>The LNB&apos;s second local oscillator frequency (MHz): a universal LNB uses it with 22K on</translation>
    </message>
    <message>
        <source>12V：接收机的 12V 开关输出，用于切换外接的开关</source>
        <translation>12V: the receiver&apos;s 12 V switch output, for an external switch</translation>
    </message>
    <message>
        <source>22K：接收机发出 22 kHz 音频信号，选择高频头的高本振或 22K 开关的另一路</source>
        <translation>22K: the receiver sends the 22 kHz tone, which selects the LNB&apos;s high band or the other input of a 22K switch</translation>
    </message>
    <message>
        <source>DiSEqC 1.0 开关的端口：无，或 LNB 1 至 LNB 4；表格中存为 0 至 4</source>
        <translation>The DiSEqC 1.0 switch port: none, or LNB 1 to LNB 4; the sheet holds 0 to 4</translation>
    </message>
    <message>
        <source>DiSEqC 1.2：用马达转动天线对准这颗卫星</source>
        <translation>DiSEqC 1.2: a motor turns the dish to this satellite</translation>
    </message>
    <message>
        <source>这颗卫星的节目数</source>
        <translation>The number of this satellite&apos;s programs</translation>
    </message>
    <message>
        <source>卫星在列表中的位置；输入一个数把它移到那里</source>
        <translation>The satellite&apos;s position in the list; type a number to move it there</translation>
    </message>
    <message>
        <source>节目名称，最多 12 字节（按列表的代码页计）</source>
        <translation>The program&apos;s name, at most 12 bytes in the list&apos;s code page</translation>
    </message>
    <message>
        <source>转发器的下行频率（MHz）</source>
        <translation>The transponder&apos;s downlink frequency (MHz)</translation>
    </message>
    <message>
        <source>转发器的符号率（kS/s）</source>
        <translation>The transponder&apos;s symbol rate (kS/s)</translation>
    </message>
    <message>
        <source>极化：H 水平，V 垂直</source>
        <translation>Polarisation: H horizontal, V vertical</translation>
    </message>
    <message>
        <source>视频流的 PID，0 至 8191</source>
        <translation>The PID of the video stream, 0 to 8191</translation>
    </message>
    <message>
        <source>音频流的 PID，0 至 8191</source>
        <translation>The PID of the audio stream, 0 to 8191</translation>
    </message>
    <message>
        <source>节目时钟参考（PCR）的 PID，0 至 8191</source>
        <translation>The PID of the program clock reference (PCR), 0 to 8191</translation>
    </message>
    <message>
        <source>加密标志：节目是加密播出的</source>
        <translation>Scrambled flag: the program is broadcast scrambled</translation>
    </message>
    <message>
        <source>接收机的节目列表不显示这个节目</source>
        <translation>The receiver&apos;s program list does not show this program</translation>
    </message>
    <message>
        <source>TrackMode：接收机的声道模式标志，0 或 1</source>
        <translation>TrackMode: the receiver&apos;s track mode flag, 0 or 1</translation>
    </message>
    <message>
        <source>节目在它的卫星中的位置；输入一个数把所选节目移到那里</source>
        <translation>The program&apos;s position in its satellite; type a number to move the selected programs there</translation>
    </message>
    <message>
        <source>节目所在卫星的第一本振频率（MHz），随节目记录保存</source>
        <translation>The first LNB frequency (MHz) of the program&apos;s satellite, kept in the program&apos;s record</translation>
    </message>
    <message>
        <source>节目所在卫星的 DiSEqC 1.0 端口：无，或 LNB 1 至 LNB 4；表格中存为 0 至 4</source>
        <translation>The DiSEqC 1.0 port of the program&apos;s satellite: none, or LNB 1 to LNB 4; the sheet holds 0 to 4</translation>
    </message>
    <message>
        <source>节目所在卫星的 22K 音频信号，随节目记录保存</source>
        <translation>The 22 kHz tone of the program&apos;s satellite, kept in the program&apos;s record</translation>
    </message>
    <message>
        <source>搜索在这颗卫星的节目中找到的个数</source>
        <translation>How many of this satellite&apos;s programs the search found</translation>
    </message>
</context>
<context>
    <name>Counts</name>
    <message numerus="yes">
        <source>%n 卫星</source>
        <translation>
            <numerusform>%n satellite</numerusform>
            <numerusform>%n satellites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 节目</source>
        <translation>
            <numerusform>%n program</numerusform>
            <numerusform>%n programs</numerusform>
        </translation>
    </message>
    <message>
        <source>（先满）</source>
        <translation> (binds first)</translation>
    </message>
    <message>
        <source>行 %1%2 · 记录 %3%4</source>
        <translation>rows %1%2 · records %3%4</translation>
    </message>
    <message>
        <source>已用 %1 行（导入的行数上限）%2</source>
        <translation>Rows: %1 (the import&apos;s row limit)%2</translation>
    </message>
    <message>
        <source>已用 %1 记录（%2 个记录位，导入留空 2 个）%3</source>
        <translation>Records: %1 (%2 slots, 2 of them kept free by the import)%3</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>936 简体中文</source>
        <translation>936 Chinese (S)</translation>
    </message>
    <message>
        <source>950 繁体中文</source>
        <translation>950 Chinese (T)</translation>
    </message>
    <message>
        <source>932 日文</source>
        <translation>932 Japanese</translation>
    </message>
    <message>
        <source>949 韩文</source>
        <translation>949 Korean</translation>
    </message>
    <message>
        <source>874 泰文</source>
        <translation>874 Thai</translation>
    </message>
    <message>
        <source>1250 中欧</source>
        <translation>1250 Central Eur.</translation>
    </message>
    <message>
        <source>1251 西里尔文</source>
        <translation>1251 Cyrillic</translation>
    </message>
    <message>
        <source>1252 西欧</source>
        <translation>1252 Western</translation>
    </message>
    <message>
        <source>1253 希腊文</source>
        <translation>1253 Greek</translation>
    </message>
    <message>
        <source>1254 土耳其文</source>
        <translation>1254 Turkish</translation>
    </message>
    <message>
        <source>1255 希伯来文</source>
        <translation>1255 Hebrew</translation>
    </message>
    <message>
        <source>1256 阿拉伯文</source>
        <translation>1256 Arabic</translation>
    </message>
    <message>
        <source>1257 波罗的海</source>
        <translation>1257 Baltic</translation>
    </message>
    <message>
        <source>1258 越南文</source>
        <translation>1258 Vietnamese</translation>
    </message>
    <message>
        <source>常规配置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Bin源文件:</source>
        <translation>Source bin:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>LOGO Bin:</source>
        <translation>Logo bin:</translation>
    </message>
    <message>
        <source>默认数据库 :</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>高级配置</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>默认配置</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>自定义配置</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>默认语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>默认TV方式 :</source>
        <translation>TV mode:</translation>
    </message>
    <message>
        <source>默认OSD透明度:</source>
        <translation>OSD transparency:</translation>
    </message>
    <message>
        <source>默认卷数据 :</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>生成Bin文件</source>
        <translation>Build bin file</translation>
    </message>
    <message>
        <source>Logo Bin文件大小:</source>
        <translation>Logo size:</translation>
    </message>
    <message>
        <source>默认数据库大小 Num:</source>
        <translation>Channel slots:</translation>
    </message>
    <message>
        <source>频道列表…</source>
        <translation>Channels…</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>字体 Bin:</source>
        <translation>Font bin:</translation>
    </message>
    <message>
        <source>字体Bin文件大小: </source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>自动调整Satellite/Program&apos;s 名字长度</source>
        <translation>Shorten long satellite/program names</translation>
    </message>
    <message>
        <source>VELMOR BIN合成工具</source>
        <translation>VELMOR BIN Composer</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>卫星接收机闪存映像合成</source>
        <translation>Receiver flash images</translation>
    </message>
    <message>
        <source>velmor-bintool 开发组</source>
        <translation>velmor-bintool developers</translation>
    </message>
    <message>
        <source>基于 Qt 6 构建</source>
        <translation>Built with Qt 6</translation>
    </message>
    <message>
        <source>问题与建议：请提交到项目的问题跟踪器</source>
        <translation>Problems and ideas: the project&apos;s issue tracker</translation>
    </message>
    <message>
        <source>本软件按原样提供，不附带任何担保。</source>
        <translation>This software comes with no warranty.</translation>
    </message>
    <message>
        <source>关于VELMOR BIN合成工具</source>
        <translation>About VELMOR BIN Composer</translation>
    </message>
    <message>
        <source>关于VELMOR BIN合成工具...</source>
        <translation>About VELMOR BIN Composer...</translation>
    </message>
    <message>
        <source>许可证：GNU GPL 第 3 版或更高版本</source>
        <translation>Licence: GNU GPL version 3 or later</translation>
    </message>
    <message>
        <source>从旧映像迁移…</source>
        <translation>Migrate from an older image…</translation>
    </message>
</context>
<context>
    <name>Enigma2Notes</name>
    <message>
        <source>节目组中不指向列表中任何服务的条目</source>
        <translation>bouquet entries naming no service of the list</translation>
    </message>
    <message>
        <source>节目组中的标记或流条目</source>
        <translation>bouquet entries that are markers or streams</translation>
    </message>
    <message>
        <source>不在卫星上的服务</source>
        <translation>services not on a satellite</translation>
    </message>
    <message>
        <source>其他类型的服务</source>
        <translation>services of other types</translation>
    </message>
    <message>
        <source>所在转发器不在列表中的服务</source>
        <translation>services on a transponder the list lacks</translation>
    </message>
    <message>
        <source>导入不接受其数值的服务</source>
        <translation>services whose values the import refuses</translation>
    </message>
    <message>
        <source>没有名称</source>
        <translation>it has no name</translation>
    </message>
    <message>
        <source>名称以“#”开头</source>
        <translation>its name starts with &quot;#&quot;</translation>
    </message>
    <message>
        <source>频率 %1 MHz 不在 3000 至 13450 之间</source>
        <translation>its frequency %1 MHz is outside 3000 to 13450</translation>
    </message>
    <message>
        <source>符号率 %1 不在 1 至 45000 之间</source>
        <translation>its symbol rate %1 is outside 1 to 45000</translation>
    </message>
    <message>
        <source>有 PID 大于 8191</source>
        <translation>a PID is above 8191</translation>
    </message>
    <message>
        <source>“%1”不是缓存值；已忽略</source>
        <translation>&quot;%1&quot; is no cached value; ignored</translation>
    </message>
    <message>
        <source>“%1”不是段落；已跳过</source>
        <translation>&quot;%1&quot; is no section; skipped</translation>
    </message>
    <message>
        <source>格式有误的转发器；已跳过</source>
        <translation>a malformed transponder; skipped</translation>
    </message>
    <message>
        <source>格式有误的服务；已跳过</source>
        <translation>a malformed service; skipped</translation>
    </message>
    <message>
        <source>既不是转发器也不是服务；已跳过</source>
        <translation>neither a transponder nor a service; skipped</translation>
    </message>
    <message>
        <source>不是服务引用</source>
        <translation>it is no service reference</translation>
    </message>
    <message>
        <source>它的 FROM BOUQUET 没有用双引号给出文件名</source>
        <translation>its FROM BOUQUET names no file in double quotes</translation>
    </message>
    <message>
        <source>没有给出文件名</source>
        <translation>it names no file</translation>
    </message>
    <message>
        <source>“%1”不是 userbouquet 文件</source>
        <translation>&quot;%1&quot; is no userbouquet file</translation>
    </message>
    <message>
        <source>Enigma2 来源：已导入 %1 个卫星和 %2 个节目</source>
        <translation>Enigma2 source: %1 satellites and %2 programs taken</translation>
    </message>
    <message>
        <source>；%1 个%2未导入</source>
        <translation>; %1 %2 left out</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>未导入（%1）：lamedb 第 %2 行，&quot;%3&quot;。</source>
        <translation>Left out (%1): lamedb line %2, &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>未导入（%1）：lamedb 第 %2 行，&quot;%3&quot;：%4。</source>
        <translation>Left out (%1): lamedb line %2, &quot;%3&quot;: %4.</translation>
    </message>
    <message>
        <source>没有 satellites.xml：卫星以其位置命名。</source>
        <translation>No satellites.xml: satellites are named by their position.</translation>
    </message>
    <message>
        <source>satellites.xml 太大；位置以数字显示。</source>
        <translation>satellites.xml is too large; positions are shown as numbers.</translation>
    </message>
    <message>
        <source>satellites.xml 不是可读的 XML；位置以数字显示。</source>
        <translation>satellites.xml is no readable XML; positions are shown as numbers.</translation>
    </message>
    <message>
        <source>lamedb 第 %1 行：%2。</source>
        <translation>lamedb line %1: %2.</translation>
    </message>
    <message>
        <source>lamedb：另有 %1 处格式有误的行或条目；已跳过。</source>
        <translation>lamedb: %1 more malformed lines or items; skipped.</translation>
    </message>
    <message>
        <source>%1 第 %2 行（“%3”）没有指向节目组：%4；已跳过。</source>
        <translation>%1 line %2 (&quot;%3&quot;) names no bouquet: %4; skipped.</translation>
    </message>
    <message>
        <source>%1 提到的 %2 不存在；已跳过。</source>
        <translation>%1 names %2, which is missing; skipped.</translation>
    </message>
    <message>
        <source>无法读取 Enigma2 服务列表：它的第一行不是 lamedb 文件头。</source>
        <translation>The Enigma2 service list cannot be read: it is no Enigma2 service list (its first line is not &quot;eDVB services /4/&quot; or &quot;eDVB services /5/&quot;).</translation>
    </message>
    <message>
        <source>按所选条件（%1）没有选中任何服务：来源中没有一个位于卫星上。</source>
        <translation>No services selected with %1: the source holds none of them on a satellite.</translation>
    </message>
    <message>
        <source>无选项</source>
        <translation>no option</translation>
    </message>
    <message>
        <source>来源中没有节目组“%1”：它一个也没有。</source>
        <translation>The source has no bouquet &quot;%1&quot;: it has none.</translation>
    </message>
    <message>
        <source>来源中没有节目组“%1”；它有 %2。</source>
        <translation>The source has no bouquet &quot;%1&quot;; it has %2.</translation>
    </message>
    <message>
        <source>节目组名称“%1”符合 %2 个节目组：%3；请给出要导入的那个的文件名。</source>
        <translation>The bouquet name &quot;%1&quot; fits %2 bouquets: %3; give the file name of the one to take.</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>bin文件 (*.bin)</source>
        <translation>Bin files (*.bin)</translation>
    </message>
    <message>
        <source>bin 文件 (*.bin)</source>
        <translation>Bin files (*.bin)</translation>
    </message>
    <message>
        <source>Logo 文件 (*.bin)</source>
        <translation>Logo files (*.bin)</translation>
    </message>
    <message>
        <source>字体 文件 (*.bin)</source>
        <translation>Font files (*.bin)</translation>
    </message>
    <message>
        <source>Excel文件 (*.xls)</source>
        <translation>Excel files (*.xls)</translation>
    </message>
    <message>
        <source>Excel文件 (*.xlsx)</source>
        <translation>Excel files (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument 表格 (*.ods)</source>
        <translation>OpenDocument spreadsheets (*.ods)</translation>
    </message>
    <message>
        <source>Enigma2 设置 (lamedb lamedb5 *.zip *.tar.gz)</source>
        <translation>Enigma2 settings (lamedb lamedb5 *.zip *.tar.gz)</translation>
    </message>
    <message>
        <source>旧映像 (*.bin)</source>
        <translation>Older images (*.bin)</translation>
    </message>
    <message>
        <source>频道列表 (*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz)</source>
        <translation>Channel lists (*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz)</translation>
    </message>
</context>
<context>
    <name>FileReasons</name>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>设备上没有剩余空间</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>符号链接的层数过多</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>它是文件夹，不是文件</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>它是文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>它不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>它是套接字或其他特殊文件，无法存放映像</source>
        <translation>it is a socket or another special file, which cannot hold an image</translation>
    </message>
    <message>
        <source>读取期间文件变短了</source>
        <translation>the file became shorter while it was read</translation>
    </message>
    <message>
        <source>它是符号链接；日志从不通过符号链接写入</source>
        <translation>it is a symbolic link; a log is never written through one</translation>
    </message>
</context>
<context>
    <name>ListCommand</name>
    <message>
        <source>卫星改名</source>
        <translation>Rename satellite</translation>
    </message>
    <message>
        <source>节目改名</source>
        <translation>Rename program</translation>
    </message>
    <message>
        <source>修改卫星参数</source>
        <translation>Change satellite</translation>
    </message>
    <message>
        <source>修改节目参数</source>
        <translation>Change program</translation>
    </message>
    <message>
        <source>删除节目</source>
        <translation>Delete programs</translation>
    </message>
    <message>
        <source>复制节目</source>
        <translation>Duplicate programs</translation>
    </message>
    <message>
        <source>移动节目</source>
        <translation>Move programs</translation>
    </message>
    <message>
        <source>上移节目</source>
        <translation>Move programs up</translation>
    </message>
    <message>
        <source>下移节目</source>
        <translation>Move programs down</translation>
    </message>
    <message>
        <source>节目排序</source>
        <translation>Sort programs</translation>
    </message>
    <message>
        <source>添加卫星</source>
        <translation>Add satellite</translation>
    </message>
    <message>
        <source>删除卫星</source>
        <translation>Delete satellites</translation>
    </message>
    <message>
        <source>移动卫星</source>
        <translation>Move satellite</translation>
    </message>
    <message>
        <source>修改所选节目</source>
        <translation>Change selected programs</translation>
    </message>
    <message>
        <source>修改所选卫星</source>
        <translation>Change selected satellites</translation>
    </message>
    <message>
        <source>粘贴卫星</source>
        <translation>Paste satellites</translation>
    </message>
    <message>
        <source>按参考列表排序</source>
        <translation>Order like a reference list</translation>
    </message>
    <message>
        <source>剪切节目</source>
        <translation>Cut programs</translation>
    </message>
    <message>
        <source>剪切卫星</source>
        <translation>Cut satellites</translation>
    </message>
</context>
<context>
    <name>ListWarnings</name>
    <message>
        <source>卫星 %1</source>
        <translation>Satellite %1</translation>
    </message>
    <message>
        <source>节目 %1</source>
        <translation>Program %1</translation>
    </message>
    <message>
        <source>频道数据库区域位于映像之外；无法读取任何记录。</source>
        <translation>The channel database region lies outside the image; no record can be read.</translation>
    </message>
    <message>
        <source>卫星数为 0，但节目记录是分组格式（没有卫星行的分组导入）；按分组记录读取。</source>
        <translation>The satellite count is 0 but the program records have the Grouped form (a Grouped import without satellite rows); they are read as Grouped records.</translation>
    </message>
    <message>
        <source>设置块记有 %1 个卫星，但区域只容得下 %2 个；读取了 %2 个。</source>
        <translation>The settings block counts %1 satellites, but the region has room for only %2; read %2.</translation>
    </message>
    <message>
        <source>设置块记有 %1 个节目，但区域只容得下 %2 个；读取了 %2 个。</source>
        <translation>The settings block counts %1 programs, but the region has room for only %2; read %2.</translation>
    </message>
    <message>
        <source>各卫星的节目数合计 %1 个，但设置块记有 %2 个节目。</source>
        <translation>The satellites&apos; group counts add up to %1 programs, but the settings block counts %2.</translation>
    </message>
    <message>
        <source>%1：名称不是有效的代码页 %2 文本；无法读取的字节显示为 �。</source>
        <translation>%1: the name is not valid code page %2; unreadable bytes show as �.</translation>
    </message>
    <message>
        <source>%1：记录为空（所有字节都是 255）。</source>
        <translation>%1: the record is empty (all bytes 0xFF).</translation>
    </message>
</context>
<context>
    <name>MessageDetails</name>
    <message>
        <source>已写入“%1”：%2 字节。</source>
        <translation>Written to “%1”: %2 bytes.</translation>
    </message>
    <message>
        <source>“%1”有 %2 字节；映像文件必须正好是 %3 或 %4 字节。</source>
        <translation>“%1” has %2 bytes; an image file has exactly %3 or %4.</translation>
    </message>
    <message>
        <source>没有载入任何映像。</source>
        <translation>No image is loaded.</translation>
    </message>
    <message>
        <source>已载入的映像“%1”没有改变。</source>
        <translation>The image loaded, “%1”, is unchanged.</translation>
    </message>
    <message>
        <source>“%1”是空文件。</source>
        <translation>“%1” is empty.</translation>
    </message>
    <message>
        <source>“%1”最后一个字节是 0x%2，不是标记“%3”。</source>
        <translation>The last byte of “%1” is 0x%2, not the tag “%3”.</translation>
    </message>
    <message numerus="yes">
        <source>已导入 %n 行（%1）。</source>
        <translation>
            <numerusform>%n row imported (%1).</numerusform>
            <numerusform>%n rows imported (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>数据库：%1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>列表超过 %1 行；导入最多接受 %1 行。</source>
        <translation>The list has more than %1 rows; an import takes at most %1.</translation>
    </message>
    <message numerus="yes">
        <source>列表有 %n 行，需要 %1 个记录；数据库区只能放 %2 个（%3 个记录位，留空 %4 个）。</source>
        <translation>
            <numerusform>The list has %n row and needs %1 records; the database region holds only %2 (%3 slots, %4 kept free).</numerusform>
            <numerusform>The list has %n rows and needs %1 records; the database region holds only %2 (%3 slots, %4 kept free).</numerusform>
        </translation>
    </message>
    <message>
        <source>频道数据库没有改变。</source>
        <translation>The channel database is unchanged.</translation>
    </message>
    <message>
        <source>%1没有改变。</source>
        <translation>The %1 region is unchanged.</translation>
    </message>
    <message>
        <source>%1：%2 字节</source>
        <translation>The %1 region: %2 bytes</translation>
    </message>
    <message>
        <source>放入的部分：%1 字节（不含标记字节）</source>
        <translation>Part placed: %1 bytes (without its tag byte)</translation>
    </message>
    <message>
        <source>还没有放入文件。</source>
        <translation>Nothing placed in it yet.</translation>
    </message>
    <message>
        <source>来自“%1”的部分有 %2 字节（含末尾的标记字节），%3只有 %4 字节。</source>
        <translation>The part from “%1” has %2 bytes (its tag byte included); the %3 region holds only %4.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Logo区</source>
        <translation>logo</translation>
    </message>
    <message>
        <source>字体区</source>
        <translation>font</translation>
    </message>
    <message>
        <source>频道数据库区</source>
        <translation>channel database</translation>
    </message>
    <message>
        <source>这个映像的尾部所指的%1不在映像之内。

请载入有效的映像文件后重试。</source>
        <translation>The %1 region named by this image&apos;s trailer does not lie inside the image.

Please load a valid flashmap bin file and try again.</translation>
    </message>
    <message>
        <source>无法读取“%1”：%2。</source>
        <translation>Cannot read &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>无法写入“%1”：%2。

什么也没有写入；请选择别的文件或文件夹后重试。</source>
        <translation>Cannot write &quot;%1&quot;: %2.

Nothing was written; choose another file or folder and try again.</translation>
    </message>
    <message>
        <source>无法创建错误日志“%1”：%2。

什么也没有导入；请为日志选择可写的文件夹后重试。</source>
        <translation>Cannot create the error log &quot;%1&quot;: %2.

Nothing was imported; choose a writable folder for the log and try again.</translation>
    </message>
    <message>
        <source>无法写入错误日志“%1”：%2。

什么也没有导入；请腾出空间或为日志选择别的文件夹后重试。</source>
        <translation>Cannot write the error log &quot;%1&quot;: %2.

Nothing was imported; free some space or choose another folder for the log and try again.</translation>
    </message>
    <message>
        <source>错误日志“%1”会覆盖表格本身。

什么也没有导入；请重命名表格或为日志选择别的位置后重试。</source>
        <translation>The error log &quot;%1&quot; would overwrite the workbook itself.

Nothing was imported; rename the workbook or choose another place for the log and try again.</translation>
    </message>
    <message>
        <source>卫星太多：表格有 %1 个卫星行，最多支持 100 个。</source>
        <translation>Too many satellites: the sheet has %1 satellite rows, at most 100 are supported.</translation>
    </message>
</context>
<context>
    <name>NameLoss</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>等</source>
        <translation>, …</translation>
    </message>
    <message>
        <source>选择代码页 %1 可以完整保存全部名称。</source>
        <translation>Code page %1 holds every name whole: choose it to keep them.</translation>
    </message>
    <message>
        <source>选择代码页 %1 可以读出全部名称。</source>
        <translation>Code page %1 reads every name.</translation>
    </message>
    <message>
        <source>%1 个代码页中没有一个能完整保存全部名称。</source>
        <translation>None of the %1 code pages holds every name whole.</translation>
    </message>
    <message>
        <source>请选择写入这些名称时所用的代码页。</source>
        <translation>Choose the code page the names were written in.</translation>
    </message>
    <message numerus="yes">
        <source>%n 个名称含有代码页 %1 无法表示的字符，这些字符存为“?”：%2。</source>
        <translation>
            <numerusform>%n name holds characters code page %1 cannot hold; they are stored as “?”: %2.</numerusform>
            <numerusform>%n names hold characters code page %1 cannot hold; they are stored as “?”: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个名称不是代码页 %1 的有效文字，无法读出的字节显示为“�”：%2。</source>
        <translation>
            <numerusform>%n name is not valid text in code page %1; unreadable bytes show as “�”: %2.</numerusform>
            <numerusform>%n names are not valid text in code page %1; unreadable bytes show as “�”: %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Refusals</name>
    <message>
        <source>%1 或 %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>没有变化。</source>
        <translation>Nothing changes.</translation>
    </message>
    <message>
        <source>没有第 %1 个卫星。</source>
        <translation>There is no satellite %1.</translation>
    </message>
    <message>
        <source>没有第 %1 个节目。</source>
        <translation>There is no program %1.</translation>
    </message>
    <message>
        <source>没有选中节目。</source>
        <translation>No program is selected.</translation>
    </message>
    <message>
        <source>没有要加入的节目。</source>
        <translation>No program is given.</translation>
    </message>
    <message>
        <source>这个映像的数据库没有卫星表。</source>
        <translation>This image&apos;s database has no satellite table.</translation>
    </message>
    <message>
        <source>这个映像的数据库有卫星表，节目不带卫星参数。</source>
        <translation>This image&apos;s database has a satellite table: programs carry no satellite values.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：含有代码页 %2 无法表示的字符</source>
        <translation>%1: characters code page %2 cannot hold</translation>
    </message>
    <message>
        <source>%1：在代码页 %3 中最多 %2 字节</source>
        <translation>%1: at most %2 bytes in code page %3</translation>
    </message>
    <message>
        <source>%1：空名称会结束表格</source>
        <translation>%1: an empty name ends the sheet</translation>
    </message>
    <message>
        <source>%1：以“#”开头的名称会成为卫星行</source>
        <translation>%1: a name starting with &quot;#&quot; makes a satellite row</translation>
    </message>
    <message>
        <source>表格将有 %1 个数据行；导入最多接受 %2 行。</source>
        <translation>The sheet would have %1 data rows; the import takes at most %2.</translation>
    </message>
    <message>
        <source>表格将有 %1 个卫星行；导入最多接受 %2 个。</source>
        <translation>The sheet would have %1 satellite rows; the import takes at most %2.</translation>
    </message>
    <message>
        <source>%1 条记录放不进数据库区的 %2 个记录位（导入须留空其中 2 个）。</source>
        <translation>%1 records do not fit the region&apos;s %2 slots, two of which the import keeps free.</translation>
    </message>
    <message>
        <source>不带卫星参数的节目必须排在其他所有节目之前。</source>
        <translation>Programs that carry no satellite values must stand in front of all others.</translation>
    </message>
    <message>
        <source>剪贴板中没有行。</source>
        <translation>The clipboard holds no rows.</translation>
    </message>
    <message>
        <source>剪贴板中有 %1 行；导入最多接受 %2 行。</source>
        <translation>The clipboard holds %1 rows; the import takes at most %2.</translation>
    </message>
    <message>
        <source>第 %1 行是卫星行；只能粘贴节目行。</source>
        <translation>Line %1 is a satellite row; only program rows can be pasted.</translation>
    </message>
    <message>
        <source>频道列表与已加载映像的数据库布局不同。</source>
        <translation>The channel list is not in the layout of the loaded image.</translation>
    </message>
    <message>
        <source>卫星 %1：%2</source>
        <translation>Satellite %1: %2</translation>
    </message>
    <message>
        <source>节目 %1：%2</source>
        <translation>Program %1: %2</translation>
    </message>
    <message>
        <source>没有留下的卫星可以接收这些节目。</source>
        <translation>No satellite is left to take the programs.</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>本振 %1 MHz，DiSEqC %2，22K %3</source>
        <translation>LNB %1 MHz, DiSEqC %2, 22K %3</translation>
    </message>
    <message>
        <source>开</source>
        <translation>on</translation>
    </message>
    <message>
        <source>关</source>
        <translation>off</translation>
    </message>
    <message>
        <source>这样移动，卫星参数为（%1）的节目前要新起一个卫星行，表格将有 %2 个数据行；导入最多接受 %3 行。在卫星参数相同的节目之间移动不需要新行。</source>
        <translation>This move needs a new satellite row in front of the programs with the satellite values (%1): the sheet would have %2 data rows; the import takes at most %3. Moves among programs with the same satellite values need no new row.</translation>
    </message>
    <message>
        <source>来源列表中选了 %1 行；列表最多 %2 行，什么也没有加入。</source>
        <translation>%1 rows are selected in the source list; the list holds at most %2 rows. Nothing was added.</translation>
    </message>
    <message numerus="yes">
        <source>从来源列表取的行中有 %n 个单元格不被接受，未加入任何卫星。</source>
        <translation>
            <numerusform>%n cell of the rows taken from the source list was not accepted; no satellite was added.</numerusform>
            <numerusform>%n cells of the rows taken from the source list were not accepted; no satellite was added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>从来源列表取的行中有 %n 个单元格不被接受，未加入任何节目。</source>
        <translation>
            <numerusform>%n cell of the rows taken from the source list was not accepted; no program was added.</numerusform>
            <numerusform>%n cells of the rows taken from the source list were not accepted; no program was added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>拖入的行中有 %n 个单元格不被接受，未插入任何卫星。</source>
        <translation>
            <numerusform>%n dragged cell was not accepted; no satellite was inserted.</numerusform>
            <numerusform>%n dragged cells were not accepted; no satellite was inserted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>拖入的行中有 %n 个单元格不被接受，未插入任何节目。</source>
        <translation>
            <numerusform>%n dragged cell was not accepted; no program was inserted.</numerusform>
            <numerusform>%n dragged cells were not accepted; no program was inserted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>粘贴的行中有 %n 个单元格不被接受，未插入任何卫星。</source>
        <translation>
            <numerusform>%n pasted cell was not accepted; no satellite was inserted.</numerusform>
            <numerusform>%n pasted cells were not accepted; no satellite was inserted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>粘贴的行中有 %n 个单元格不被接受，未插入任何节目。</source>
        <translation>
            <numerusform>%n pasted cell was not accepted; no program was inserted.</numerusform>
            <numerusform>%n pasted cells were not accepted; no program was inserted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RoundTrip</name>
    <message>
        <source>节目带有本振频率1 %1，导入不接受卫星行中的这个值</source>
        <translation>programs carry LocalFre1 %1, which the import refuses in a satellite row</translation>
    </message>
    <message>
        <source>节目带有 DiSEqC %1，导入不接受这个值</source>
        <translation>programs carry DiSEqC %1, which the import refuses</translation>
    </message>
    <message>
        <source>经度 %1 大于 3600</source>
        <translation>longitude %1 is above 3600</translation>
    </message>
    <message>
        <source>本振频率 %1 不是导入接受的值</source>
        <translation>LNB frequency %1 is not one the import takes</translation>
    </message>
    <message>
        <source>DiSEqC %1 大于 4</source>
        <translation>DiSEqC %1 is above 4</translation>
    </message>
    <message>
        <source>节目数 %1 会变成 %2</source>
        <translation>its group count %1 becomes %2</translation>
    </message>
    <message>
        <source>记录中有导入从不写入的位或字节</source>
        <translation>the record holds bits or bytes the import never writes</translation>
    </message>
    <message>
        <source>空名称会让导入在此结束</source>
        <translation>an empty name ends the sheet for the import</translation>
    </message>
    <message>
        <source>以“#”开头的名称会成为卫星行</source>
        <translation>a name starting with &quot;#&quot; makes it a satellite row</translation>
    </message>
    <message>
        <source>名称不是有效的代码页 %1 文本</source>
        <translation>the name is not valid code page %1</translation>
    </message>
    <message>
        <source>频率 %1 不在 3000 至 13450 之内</source>
        <translation>Fre %1 is outside 3000 to 13450</translation>
    </message>
    <message>
        <source>符号率 %1 不在 1 至 45000 之内</source>
        <translation>SymbolRate %1 is outside 1 to 45000</translation>
    </message>
    <message>
        <source>此映像按平铺格式加载，所以导入会写入平铺记录，而此映像存的是分组记录。</source>
        <translation>The image loads with the Flat layout, so an import writes Flat records where this image holds Grouped ones.</translation>
    </message>
    <message>
        <source>映像记有 %1 个卫星和 %2 个节目，表格中有 %3 个卫星和 %4 个节目。</source>
        <translation>The image counts %1 satellites and %2 programs, the sheet holds %3 satellites and %4 programs.</translation>
    </message>
    <message>
        <source>表格有 %1 个数据行；导入最多接受 1499 行。</source>
        <translation>The sheet has %1 data rows; the import takes at most 1499.</translation>
    </message>
    <message>
        <source>表格有 %1 个卫星行；导入最多接受 100 行。</source>
        <translation>The sheet has %1 satellite rows; the import takes at most 100.</translation>
    </message>
    <message>
        <source>%1 条记录留下的空位少于导入保留的两个。</source>
        <translation>The %1 records leave fewer than the two free slots the import keeps.</translation>
    </message>
    <message>
        <source>第 %1 行：%2。</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>SourceListReader</name>
    <message>
        <source>无法读取“%1”，什么也没有改变。</source>
        <translation>“%1” cannot be read; nothing was changed.</translation>
    </message>
    <message>
        <source>……另有 %1 行</source>
        <translation>… and %1 more lines</translation>
    </message>
</context>
<context>
    <name>WorkGuard</name>
    <message>
        <source>频道列表有未应用到映像的修改。是否应用？</source>
        <translation>The channel list has changes not applied to the image. Apply them?</translation>
    </message>
    <message>
        <source>频道列表有未应用到映像的修改。是否应用它们并生成Bin文件？</source>
        <translation>The channel list has changes not applied to the image. Apply them and build the bin file?</translation>
    </message>
    <message>
        <source>映像有尚未写入文件的修改。是否生成Bin文件？</source>
        <translation>The image has changes not yet written to a file. Build the bin file?</translation>
    </message>
    <message>
        <source>应用并生成</source>
        <translation>Apply and build</translation>
    </message>
    <message>
        <source>生成Bin文件</source>
        <translation>Build bin file</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>频道列表有未应用到映像的修改。生成的Bin文件是否包含它们？</source>
        <translation>The channel list has changes not applied to the image. Should the bin file hold them?</translation>
    </message>
    <message>
        <source>不含这些修改生成</source>
        <translation>Build without them</translation>
    </message>
    <message numerus="yes">
        <source>频道列表编辑器中有 %n 步修改尚未应用到映像。</source>
        <translation>
            <numerusform>The channel list editor has %n edit step not yet applied to the image.</numerusform>
            <numerusform>The channel list editor has %n edit steps not yet applied to the image.</numerusform>
        </translation>
    </message>
    <message>
        <source>频道列表编辑器中有尚未应用到映像的修改。</source>
        <translation>The channel list editor has edits not yet applied to the image.</translation>
    </message>
    <message>
        <source>映像中的频道列表有尚未写入任何文件的修改（应用的编辑、导入或迁移）。</source>
        <translation>The image&apos;s channel list has changes that no file holds yet (applied edits, an import or a migration).</translation>
    </message>
    <message>
        <source>新的列表会替换它，这些修改将会丢失。是否替换频道列表？</source>
        <translation>The new list replaces it, and these changes are lost. Replace the channel list?</translation>
    </message>
    <message>
        <source>替换列表</source>
        <translation>Replace list</translation>
    </message>
</context>
<context>
    <name>bintool::ui::CBinToolDlg</name>
    <message>
        <source>导入失败，数据库保持原样：</source>
        <translation>The import failed; the database is unchanged:</translation>
    </message>
    <message>
        <source>有单元格未被接受。无法为你打开这份列表；它在“%1”中。</source>
        <translation>Some cells were rejected. The list could not be opened for you; it is in “%1”.</translation>
    </message>
    <message>
        <source>无法判断“%1”是什么文件。请把映像 (.bin)、Logo 或字体文件、或者表格 (.xls、.xlsx、.ods、.csv) 拖到窗口上，或拖到它所属的那一行。</source>
        <translation>Cannot tell what “%1” is. Drop a flash image (.bin), a logo or font file, or a workbook (.xls, .xlsx, .ods, .csv) on the window, or drop it on the row it belongs to.</translation>
    </message>
    <message>
        <source>当前映像没有可以写入设置的设置块。

什么也没有改变。</source>
        <translation>The loaded image has no settings block that settings can be written to.

Nothing was changed.</translation>
    </message>
    <message>
        <source>菜单语言 %1 不是当前映像的语言之一（%2）。

什么也没有改变。</source>
        <translation>The menu language %1 is not one of the loaded image&apos;s languages (%2).

Nothing was changed.</translation>
    </message>
    <message>
        <source>频道列表</source>
        <translation>Channel list</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>已从“%1”迁移：%2。

用“生成Bin文件”写出新映像。</source>
        <translation>Migrated from “%1”: %2.

Write the new image with “Build bin file”.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>“%1”的频道数据库有以下问题：</source>
        <translation>The channel database of “%1” has these problems:</translation>
    </message>
</context>
<context>
    <name>bintool::ui::ChannelListWindow</name>
    <message>
        <source>新节目</source>
        <translation>New program</translation>
    </message>
    <message>
        <source>新卫星</source>
        <translation>New satellite</translation>
    </message>
    <message>
        <source>插入节目</source>
        <translation>Insert program</translation>
    </message>
    <message>
        <source>粘贴节目</source>
        <translation>Paste programs</translation>
    </message>
    <message>
        <source>没有同名的节目。</source>
        <translation>No programs share a name.</translation>
    </message>
    <message>
        <source>没有重复的节目。</source>
        <translation>No duplicate programs.</translation>
    </message>
    <message>
        <source>找到 %1 组重复节目，共 %2 个多余（已选中）。删除每组第一个以外的节目？</source>
        <translation>Found %1 group(s) of duplicate programs, %2 extra (selected). Delete all but the first of each group?</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>应用到映像</source>
        <translation>Apply to image</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>创建副本</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>节目排序</source>
        <translation>Sort programs</translation>
    </message>
    <message>
        <source>按名称</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>按频率</source>
        <translation>By frequency</translation>
    </message>
    <message>
        <source>按极化</source>
        <translation>By polarisation</translation>
    </message>
    <message>
        <source>查找重复节目</source>
        <translation>Find duplicate programs</translation>
    </message>
    <message>
        <source>查找同名节目</source>
        <translation>Find programs with the same name</translation>
    </message>
    <message>
        <source>频道列表 – %1[*]</source>
        <translation>Channel list – %1[*]</translation>
    </message>
    <message>
        <source>无法判断“%1”的格式：请把文件命名为 .xlsx、.ods 或 .csv。</source>
        <translation>Cannot tell the format of “%1”: name the file .xlsx, .ods or .csv.</translation>
    </message>
    <message>
        <source>无法把频道列表导出到“%1”：%2</source>
        <translation>Cannot export the channel list to “%1”: %2</translation>
    </message>
    <message>
        <source>频道列表已导出；再次导入它不会得到与此完全相同的记录：</source>
        <translation>The list was exported; importing it again will not give back exactly these records:</translation>
    </message>
    <message numerus="yes">
        <source>删除全部卫星后，没有卫星可以接收它们的 %n 个节目。是否连同节目一起删除？</source>
        <translation>
            <numerusform>With every satellite deleted, no satellite is left to take their %n program. Delete it as well?</numerusform>
            <numerusform>With every satellite deleted, no satellite is left to take their %n programs. Delete them as well?</numerusform>
        </translation>
    </message>
    <message>
        <source>删除所选卫星时，是否同时删除它们的节目？
选“否”则节目归入前一个卫星，第一个卫星的节目归入下一个卫星。</source>
        <translation>Delete the programs of the chosen satellites too?
With “No” the programs move to the satellite before; those of the first satellite move to the next.</translation>
    </message>
    <message numerus="yes">
        <source>%n 个节目已移入下一个卫星“%1”。</source>
        <translation>
            <numerusform>%n program moved into the next satellite, “%1”.</numerusform>
            <numerusform>%n programs moved into the next satellite, “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>筛选“%1”隐藏了所选的卫星“%2”：它和它的节目都不含这段文字。请选择其他卫星，或清除筛选。</source>
        <translation>The filter “%1” hides the chosen satellite “%2”: neither it nor its programs hold that text. Choose another satellite, or clear the filter.</translation>
    </message>
    <message>
        <source>这些节目排在第一个卫星之前，不属于任何卫星：接收机的菜单可能不会列出它们。把它们拖到一个卫星上即可归入该卫星。</source>
        <translation>These programs stand before the first satellite and belong to none: the receiver’s menus may not list them. Drag them onto a satellite to place them there.</translation>
    </message>
    <message>
        <source>名称最多 %1 字节（代码页 %2）</source>
        <translation>Name: at most %1 bytes in code page %2</translation>
    </message>
    <message>
        <source>按参考列表排序</source>
        <translation>Order like a reference list</translation>
    </message>
    <message>
        <source>%1 个节目已匹配（其中 %2 个仅按名称匹配，调谐参数不同），%3 个留在原处。</source>
        <translation>%1 programs matched (%2 of them by name alone, their tuning values differ), %3 left in place.</translation>
    </message>
    <message>
        <source>%1 颗卫星已匹配，%2 颗留在原处。</source>
        <translation>%1 satellites matched, %2 left in place.</translation>
    </message>
    <message>
        <source>按参考列表排序…</source>
        <translation>Order like a reference list…</translation>
    </message>
    <message>
        <source>打开来源列表</source>
        <translation>Open a source list</translation>
    </message>
    <message>
        <source>打开来源列表…</source>
        <translation>Open a source list…</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>“%1” %2 MHz</source>
        <translation>“%1” %2 MHz</translation>
    </message>
    <message>
        <source>……</source>
        <translation>…</translation>
    </message>
    <message numerus="yes">
        <source>%n 个节目的频率不在其卫星的本振能接收的范围内（与本振相差 %1 至 %2 MHz）：%3。</source>
        <translation>
            <numerusform>%n program’s frequency is out of its satellite’s LNB reach (%1 to %2 MHz from an LNB frequency): %3.</numerusform>
            <numerusform>%n programs’ frequencies are out of their satellite’s LNB reach (%1 to %2 MHz from an LNB frequency): %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>已写入内存中的映像：%1 · %2。用主窗口的“生成Bin文件”写出文件。</source>
        <translation>Written to the image in memory: %1 · %2. “Build bin file” in the main window writes the file.</translation>
    </message>
</context>
<context>
    <name>bintool::ui::Enigma2Dlg</name>
    <message>
        <source>只导入免费节目</source>
        <translation>Free programs only</translation>
    </message>
    <message>
        <source>导入 Enigma2 频道</source>
        <translation>Import Enigma2 channels</translation>
    </message>
    <message>
        <source>全部服务</source>
        <translation>All services</translation>
    </message>
    <message>
        <source>不选任何位置即导入全部位置</source>
        <translation>With no position ticked, every position is imported</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>电视</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>广播</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>未导入的服务及原因</source>
        <translation>Services left out, and why</translation>
    </message>
    <message>
        <source>节目组:</source>
        <translation>Bouquet:</translation>
    </message>
    <message>
        <source>卫星位置:</source>
        <translation>Positions:</translation>
    </message>
    <message>
        <source>节目类型:</source>
        <translation>Service type:</translation>
    </message>
</context>
<context>
    <name>bintool::ui::FlashMapWidget</name>
    <message>
        <source>代码区</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>设置块（标记与设置）</source>
        <translation>Settings block (marker and settings)</translation>
    </message>
    <message>
        <source>数据库区</source>
        <translation>Channel database</translation>
    </message>
    <message>
        <source>字体区</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Logo区</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>尾部信息</source>
        <translation>Trailer</translation>
    </message>
    <message>
        <source>其他字节</source>
        <translation>Other bytes</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>数据库</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>End</translation>
    </message>
    <message>
        <source>为空</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>终点在起点之前</source>
        <translation>ends before it starts</translation>
    </message>
    <message>
        <source>超出映像</source>
        <translation>lies outside the image</translation>
    </message>
    <message>
        <source>与其他区域重叠</source>
        <translation>overlaps another region</translation>
    </message>
    <message>
        <source>未加载映像</source>
        <translation>No image loaded</translation>
    </message>
    <message>
        <source>%1
偏移 %2，%3 字节</source>
        <translation>%1
offset %2, %3 bytes</translation>
    </message>
    <message>
        <source>已用 %1 / %2 字节</source>
        <translation>%1 / %2 bytes used</translation>
    </message>
    <message>
        <source>未画出：%1，%2（偏移 %3，%4 字节）</source>
        <translation>Not drawn: %1, %2 (offset %3, %4 bytes)</translation>
    </message>
</context>
<context>
    <name>bintool::ui::MigrateDlg</name>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>%1：这个区域不在映像之内</source>
        <translation>%1: the region lies outside the image</translation>
    </message>
    <message>
        <source>%1：区域是空的</source>
        <translation>%1: the region is empty</translation>
    </message>
    <message>
        <source>%1（%2 字节）</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>TV方式 %1</source>
        <translation>TV mode %1</translation>
    </message>
    <message>
        <source>OSD透明度 %1</source>
        <translation>OSD transparency %1</translation>
    </message>
    <message>
        <source>音量 %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>菜单语言 %1</source>
        <translation>menu language %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>从旧映像迁移</source>
        <translation>Migrate from an older image</translation>
    </message>
    <message>
        <source>从“%1”中取出勾选的部分，放进当前映像：</source>
        <translation>Take the checked parts of “%1” into the loaded image:</translation>
    </message>
    <message>
        <source>频道列表（%1）</source>
        <translation>Channel list (%1)</translation>
    </message>
    <message>
        <source>频道列表：数据库是空的</source>
        <translation>Channel list: the database is empty</translation>
    </message>
    <message>
        <source>设置（%1）</source>
        <translation>Settings (%1)</translation>
    </message>
    <message>
        <source>设置：这个映像没有设置块</source>
        <translation>Settings: the image has no settings block</translation>
    </message>
    <message>
        <source>勾选的部分一起迁移：有一部分不被接受时，什么也不改变。迁移后请用“生成Bin文件”写出新映像。</source>
        <translation>The checked parts move together: if one of them is refused, nothing changes. Then write the new image with “Build bin file”.</translation>
    </message>
    <message>
        <source>迁移</source>
        <translation>Migrate</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>当前映像的这个区域不在映像之内</source>
        <translation>this region of the loaded image lies outside it</translation>
    </message>
    <message>
        <source>当前映像的区域只有 %1 字节，放不下（连同标记字节要 %2 字节）</source>
        <translation>the loaded image’s region has only %1 bytes; it does not fit (with its tag byte it needs %2)</translation>
    </message>
    <message>
        <source>当前映像没有可以写入设置的设置块</source>
        <translation>the loaded image has no settings block to take them</translation>
    </message>
    <message>
        <source>菜单语言 %1 不是当前映像的语言之一（%2）</source>
        <translation>menu language %1 is not one of the loaded image’s languages (%2)</translation>
    </message>
    <message numerus="yes">
        <source>导入不接受其中 %n 个单元格</source>
        <translation>
            <numerusform>the import refuses %n of its cells</numerusform>
            <numerusform>the import refuses %n of its cells</numerusform>
        </translation>
    </message>
    <message>
        <source>当前映像的数据库放不下（%1）</source>
        <translation>the loaded image’s database cannot hold it (%1)</translation>
    </message>
</context>
<context>
    <name>bintool::ui::PositionMoves</name>
    <message>
        <source>移到…</source>
        <translation>Move to…</translation>
    </message>
    <message>
        <source>移到顶部</source>
        <translation>Move to top</translation>
    </message>
    <message>
        <source>移到底部</source>
        <translation>Move to bottom</translation>
    </message>
    <message>
        <source>上移一页</source>
        <translation>Move up a page</translation>
    </message>
    <message>
        <source>下移一页</source>
        <translation>Move down a page</translation>
    </message>
    <message>
        <source>№：1 至 %1</source>
        <translation>№: 1 to %1</translation>
    </message>
</context>
<context>
    <name>bintool::ui::ProgramModel</name>
    <message>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>频率 (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
    <message>
        <source>符号率 (kS/s)</source>
        <translation>Symbol rate (kS/s)</translation>
    </message>
    <message>
        <source>极化</source>
        <translation>Polarisation</translation>
    </message>
    <message>
        <source>视频PID</source>
        <translation>Video PID</translation>
    </message>
    <message>
        <source>音频PID</source>
        <translation>Audio PID</translation>
    </message>
    <message>
        <source>PCR PID</source>
        <translation>PCR PID</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Scrambled</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>本振 (MHz)</source>
        <translation>LNB (MHz)</translation>
    </message>
    <message>
        <source>DiSEqC</source>
        <translation>DiSEqC</translation>
    </message>
    <message>
        <source>22K</source>
        <translation>22K</translation>
    </message>
    <message>
        <source>声道模式</source>
        <translation>TrackMode</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
</context>
<context>
    <name>bintool::ui::RejectedCellsDlg</name>
    <message>
        <source>打开 Error.log</source>
        <translation>Open Error.log</translation>
    </message>
    <message>
        <source>未接受的单元格</source>
        <translation>Rejected cells</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>单元格</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>要求</source>
        <translation>Expected</translation>
    </message>
    <message numerus="yes">
        <source>“%1”中有 %n 个单元格未被接受，未导入任何内容。请改正后重新导入。</source>
        <translation>
            <numerusform>%n cell of “%1” was not accepted; nothing was imported. Correct it and import again.</numerusform>
            <numerusform>%n cells of “%1” were not accepted; nothing was imported. Correct them and import again.</numerusform>
        </translation>
    </message>
    <message>
        <source>这份列表也保存在“%1”中。</source>
        <translation> The list is also in “%1”.</translation>
    </message>
    <message numerus="yes">
        <source>剪贴板中有 %n 个单元格未被接受，未粘贴任何节目。请在剪贴板的来源中改正这些行，再复制并粘贴一次。</source>
        <translation>
            <numerusform>%n cell of the clipboard was not accepted; no program was pasted. Correct the rows where they were copied from, then copy and paste them again.</numerusform>
            <numerusform>%n cells of the clipboard were not accepted; no program was pasted. Correct the rows where they were copied from, then copy and paste them again.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1–%2 的整数</source>
        <translation>a whole number %1–%2</translation>
    </message>
    <message>
        <source>卫星名称，连同“#”最多 14 字节</source>
        <translation>a satellite name of at most 14 bytes, &quot;#&quot; included</translation>
    </message>
    <message>
        <source>5150、5750、9750、10600、10750、11300 之一</source>
        <translation>one of 5150, 5750, 9750, 10600, 10750, 11300</translation>
    </message>
    <message>
        <source>节目名称，最多 12 字节</source>
        <translation>a program name of at most 12 bytes</translation>
    </message>
    <message>
        <source>含 H 或 V 的文字</source>
        <translation>a text holding H or V</translation>
    </message>
    <message>
        <source>0 或 1</source>
        <translation>0 or 1</translation>
    </message>
    <message numerus="yes">
        <source>从来源列表“%1”取的行中有 %n 个单元格未被接受，什么也没有加入。行号是所取的行的顺序。</source>
        <translation>
            <numerusform>%n cell of the rows taken from the source list “%1” was not accepted; nothing was added. Row numbers count the rows taken.</numerusform>
            <numerusform>%n cells of the rows taken from the source list “%1” were not accepted; nothing was added. Row numbers count the rows taken.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>bintool::ui::SatelliteModel</name>
    <message>
        <source>卫星</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>本振1 (MHz)</source>
        <translation>LNB 1 (MHz)</translation>
    </message>
    <message>
        <source>本振2 (MHz)</source>
        <translation>LNB 2 (MHz)</translation>
    </message>
    <message>
        <source>12V</source>
        <translation>12V</translation>
    </message>
    <message>
        <source>22K</source>
        <translation>22K</translation>
    </message>
    <message>
        <source>DiSEqC</source>
        <translation>DiSEqC</translation>
    </message>
    <message>
        <source>DiSEqC1.2</source>
        <translation>DiSEqC 1.2</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>卫星位置：例如 19.2E、30.0W 或 3300</source>
        <translation>Satellite position: for example 19.2E, 30.0W or 3300</translation>
    </message>
    <message>
        <source>（第一个卫星之前）</source>
        <translation>(before the first satellite)</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>匹配</source>
        <translation>Matches</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SearchBar</name>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>下一个匹配</source>
        <translation>Next match</translation>
    </message>
    <message>
        <source>上一个匹配</source>
        <translation>Previous match</translation>
    </message>
    <message>
        <source>所有匹配的节目…</source>
        <translation>All matching programs…</translation>
    </message>
    <message>
        <source>查找：名称、频率（3760 H）、符号率、PID:512、加密、隐藏</source>
        <translation>Find: name, frequency (3760 H), symbol rate, PID:512, scrambled, hidden</translation>
    </message>
    <message>
        <source>第 %1 / %2 个</source>
        <translation>%1 of %2</translation>
    </message>
    <message numerus="yes">
        <source>%n 个匹配</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>bintool::ui::SearchResultsDlg</name>
    <message>
        <source>所有匹配“%1”的节目（%2 个）</source>
        <translation>All programs matching “%1” (%2)</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SelectionEdits</name>
    <message>
        <source>“%1”（№ %2）：%3</source>
        <translation>“%1” (№ %2): %3</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SettingsPanel</name>
    <message>
        <source>频道名字和软件版本的代码页</source>
        <translation>Code page of the channel names and the software version</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SourceListWindow</name>
    <message>
        <source>加入列表</source>
        <translation>Add to the list</translation>
    </message>
    <message>
        <source>来源列表 – %1</source>
        <translation>Source list – %1</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>作为新卫星加入</source>
        <translation>Add as new satellites</translation>
    </message>
    <message>
        <source>查找：名称、频率（3760 H）、符号率、PID:512、加密、隐藏</source>
        <translation>Find: name, frequency (3760 H), symbol rate, PID:512, scrambled, hidden</translation>
    </message>
    <message>
        <source>所选节目加入列表中显示的卫星，排在所选节目之后</source>
        <translation>Adds the selected programs to the satellite the list shows, behind its selected programs</translation>
    </message>
    <message>
        <source>所选卫星连同节目加入列表，排在所选卫星之后</source>
        <translation>Adds the selected satellites with their programs to the list, behind its chosen satellite</translation>
    </message>
    <message>
        <source>也可以把卫星或节目拖到列表的卫星表或节目表中。</source>
        <translation>Satellites and programs can also be dragged onto the list&apos;s satellite or program table.</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SourceProgramModel</name>
    <message>
        <source>已在列表中</source>
        <translation>in the list</translation>
    </message>
    <message>
        <source>卫星</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>频率 (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
    <message>
        <source>符号率 (kS/s)</source>
        <translation>Symbol rate (kS/s)</translation>
    </message>
    <message>
        <source>极化</source>
        <translation>Polarisation</translation>
    </message>
    <message>
        <source>列表中</source>
        <translation>In the list</translation>
    </message>
</context>
<context>
    <name>bintool::ui::SourceSatelliteModel</name>
    <message>
        <source>列表中没有这个卫星</source>
        <translation>The list has no such satellite</translation>
    </message>
    <message>
        <source>卫星</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>列表中缺少</source>
        <translation>Missing from the list</translation>
    </message>
    <message>
        <source>匹配</source>
        <translation>Matches</translation>
    </message>
</context>
</TS>
