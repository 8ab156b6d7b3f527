/*
 * Holds the table of commands that parsing, dispatch and help all read, and builds the Japanese
 * help texts from it. makeDefinitions fills the table once, through commandDefinitions, and
 * findCommand hands out pointers into that one static list, which Invocation and UsageError keep.
 * Shared pieces, such as the output options and the folder-input notes, are pasted into several
 * descriptions so each command's help states them alike. programHelp lists every command's
 * synopsis and summary in table order, while commandHelp prints one command's synopsis and
 * description followed by the common -h and -V lines.
 */
#include "cli/command_definitions.h"

namespace kanameda::cli {

namespace {

// Appended by commandHelp after every description, so the descriptions do not list -h or -V
// themselves.
const QString commonOptions = QStringLiteral("  -h, --help     この説明を表示します。\n"
                                             "  -V, --version  版を表示します。\n");
// The three output forms; parseArguments lets only one of them through on a command line.
const QString outputOptions =
    QStringLiteral("  --json         JSON の配列で出力します（すべてを読み終えてから閉じます）。\n"
                   "  --jsonl        1件を1行の JSON オブジェクトで、読んだそばから出力します。\n"
                   "  -0, --null     パスだけを、それぞれ NUL で終えて出力します（xargs -0 向け）。\n");
// Describes several FOLDER operands and "-" as standard input; pasted into the help of list, tree,
// search, find and check.
const QString folderInput =
    QStringLiteral("FOLDER はいくつでも書けます。順に読み、出力は一続きです（--json では一つの配列）。\n"
                   "FOLDER が - なら、標準入力から1行に1つ（--null-input では NUL で区切って）\n"
                   "フォルダ名を読みます。\n");
// --null-input is among outputFlags, so every command that takes the output formats also takes it.
const QString inputOption =
    QStringLiteral("  --null-input   標準入力のフォルダ名を NUL で区切って読みます。\n");
// Returns a fresh list each time, so check can append --unlinked to its own copy.
QStringList outputFlags()
{
    return {QStringLiteral("--json"), QStringLiteral("--jsonl"), QStringLiteral("--null"),
            QStringLiteral("--null-input")};
}

// The field notes shared by tree and search, whose records have the same four fields.
const QString treeFields =
    QStringLiteral("欄は キー、親のキー、表示文字、パス の順です。\n"
                   "  キー      根は FOLDER のパス、フォルダの節は AA、AB… の2文字、文書の節は空です。\n"
                   "  親のキー  根では空です。\n"
                   "  表示文字  根は FOLDER のパス、ほかの節は 概要(パス) です。\n"
                   "  パス      根は FOLDER のパス、ほかの節はリンクのパスです。ドライブを含まず、\n"
                   "            FOLDER のあるドライブ（ボリュームのルート）の上のパスです。\n"
                   "--json では {\"key\":…,\"parent\":…,\"text\":…,\"path\":…} の配列です。\n");

// Each brace follows CommandDefinition's member order: name, operands, flags, value options,
// synopsis, summary, description, and last the repeat flag. Where that trailing true is left out
// (search, register, correct) the default false makes parseArguments demand exactly as many
// operands as listed, unless --query is given. The order here is the order of the program's help.
QList<CommandDefinition> makeDefinitions()
{
    // register takes its bulk form through the --new flag: both forms have two operands, so FOLDER
    // TARGET and FOLDER SOURCE share one operand list, and command_line sends --new to
    // registerNew. Its synopsis spans two lines, the second starting with eight spaces and the
    // program name, which programHelp rewrites. search names FOLDER and TEXT as operands and
    // --query as a value option; with -e given, parseArguments treats every operand as a folder.
    return {
        {QStringLiteral("list"),
         {QStringLiteral("FOLDER…")},
         outputFlags(),
         {},
         QStringLiteral("list FOLDER… [--json | --jsonl | -0] [--null-input]"),
         QStringLiteral("FOLDER の管理ファイルの項目（リンク先・概要・分類・備考）を出力します。"),
         QStringLiteral("FOLDER の管理ファイル f_index.htm の項目を、ファイルの順に1件1行で出力します。\n"
                        "欄は リンク先、概要、分類、備考 の順です。--json では\n"
                        "{\"target\":…,\"summary\":…,\"classification\":…,\"remarks\":…} の配列です。\n"
                        "\n"
                        "項目はゆるやかな読み方で読みます（補助画面の項目修正と同じです）。リンク行ごとに\n"
                        "1件、分類の行や備考の行が欠けた項目も飛ばさずにファイルの順にすべて読み、\n"
                        "欠けた欄は空になります。-0 ではリンク先を出力します。\n") +
             folderInput + QStringLiteral("\nオプション：\n") + outputOptions + inputOption,
         true},
        {QStringLiteral("tree"),
         {QStringLiteral("FOLDER…")},
         outputFlags(),
         {},
         QStringLiteral("tree FOLDER… [--json | --jsonl | -0] [--null-input]"),
         QStringLiteral("FOLDER から作るツリーの節（キー・親のキー・表示文字・パス）を出力します。"),
         QStringLiteral("ツリー画面と同じように、FOLDER の管理ファイルからフォルダのリンクを幅優先に\n"
                        "辿ってツリーを作り、その節を作られた順に1節1行で出力します。\n") +
             treeFields + folderInput + QStringLiteral("\nオプション：\n") + outputOptions + inputOption,
         true},
        {QStringLiteral("search"),
         {QStringLiteral("FOLDER"), QStringLiteral("TEXT")},
         outputFlags(),
         {QStringLiteral("--query")},
         QStringLiteral("search FOLDER TEXT | -e TEXT FOLDER… [--json | --jsonl | -0] [--null-input]"),
         QStringLiteral("そのツリーの節のうち、表示文字に TEXT を含むものを出力します。"),
         QStringLiteral("tree と同じツリーを作り、表示文字に TEXT を含む節だけを作られた順に出力します。\n"
                        "ツリー画面の検索と同じく、大文字と小文字、全角と半角を区別して比べます。\n"
                        "空の TEXT はすべての節に合います。見つからなければ何も出力せず（--json では\n"
                        "空の配列）、終了ステータスは 1 です。\n") +
             treeFields + QStringLiteral("-e TEXT で TEXT を与えると、引数はすべて FOLDER です。") +
             folderInput + QStringLiteral("\nオプション：\n  -e, --query TEXT  探す文字列\n") +
             outputOptions + inputOption},
        {QStringLiteral("find"),
         {QStringLiteral("FOLDER"), QStringLiteral("WORDS…")},
         outputFlags(),
         {QStringLiteral("--fields"), QStringLiteral("--query")},
         QStringLiteral(
             "find FOLDER WORDS… | -e WORDS FOLDER… [--fields summary,classification,remarks,target,memo]"
             " [--json | --jsonl | -0] [--null-input]"),
         QStringLiteral("FOLDER から辿れるすべての項目のうち、欄に語をすべて含むものを出力します。"),
         QStringLiteral(
             "検索画面と同じように、ツリー画面と同じ管理ファイルを同じ順に読み、その項目（ゆるやかな\n"
             "読み方）のうち、選んだ欄のどこかに WORDS の語をすべて含むものを、読んだ順に1件1行で\n"
             "出力します。語は空白（全角の空白も）で区切ります。\n"
             "比べる前に、全角と半角（NFKC）、大文字と小文字、ひらがなとカタカナ、〜と～、ーと－と−の\n"
             "違いをなくします（ﾌｧｲﾙ でも ファイル が、かな でも カナ が見つかります）。\n"
             "欄は 管理ファイル、リンク先、概要、分類、備考 の順です。管理ファイルとリンク先は\n"
             "ドライブを含まず、FOLDER のあるドライブ（ボリュームのルート）の上のパスです。\n"
             "--json では {\"file\":…,\"target\":…,\"summary\":…,\"classification\":…,\"remarks\":…}\n"
             "の配列です。見つからなければ何も出力せず（--json では空の配列）、終了ステータスは 1 です。\n"
             "-0 ではリンク先を出力します。項目は読んだそばから出力します。\n"
             "-e WORDS で語を与えると、引数はすべて FOLDER です。") +
             folderInput +
             QStringLiteral(
                 "\n"
                 "オプション：\n"
                 "  -e, --query WORDS  探す語（空白で区切ります）\n"
                 "  --fields 欄,…  "
                 "探す欄をコンマで区切って選びます。summary（概要）、classification（分類）、\n"
                 "                remarks（備考）、target（リンク先）、memo（リンク先の .JWC 文書のメモ）。\n"
                 "                ないときはすべての欄です。\n") +
             outputOptions + inputOption,
         true},
        {QStringLiteral("register"),
         {QStringLiteral("FOLDER"), QStringLiteral("TARGET")},
         {QStringLiteral("--new")},
         {QStringLiteral("--summary"), QStringLiteral("--classification"), QStringLiteral("--remarks"),
          QStringLiteral("--pattern")},
         QStringLiteral("register FOLDER TARGET [--summary 概要] [--classification 分類] [--remarks 備考]\n"
                        "        kanameda-cli register --new FOLDER SOURCE [--pattern GLOB]"),
         QStringLiteral("フォルダかファイル TARGET を FOLDER の管理ファイルに1件登録します。"),
         QStringLiteral(
             "登録画面の個別登録と同じように、TARGET を FOLDER の管理ファイルの最後に1件登録し、\n"
             "同じバイトを書きます。\n"
             "  フォルダ  リンク先はそのフォルダの管理ファイルです。ファイルを含むのに管理ファイルの\n"
             "            ないフォルダは登録できません。\n"
             "  ファイル  リンク先はそのファイルです。名前が JWC で終わる文書は、概要と備考が空なら\n"
             "            登録画面と同じように文書のメモで埋めます。\n"
             "FOLDER には管理ファイルが要ります。概要は必須です。管理ファイルに書けない文字があれば\n"
             "登録しません。問い合わせはしません。断るときは理由を標準エラーに書いて終了ステータス 2\n"
             "で終わり、管理ファイルは変わりません。書き込みは作業用の写し f_index.000 を経て\n"
             "管理ファイルを置き換えます。\n"
             "\n"
             "オプション：\n"
             "  --summary 概要         項目の概要（必須）\n"
             "  --classification 分類  項目の分類\n"
             "  --remarks 備考         項目の備考\n"
             "  （--summary=概要 のようにも書けます。）\n"
             "\n"
             "--new では、登録画面の一括登録と同じように、フォルダ SOURCE のファイルのうち GLOB に合い、\n"
             "FOLDER の管理ファイルにまだ登録していないものだけを、名前の順に FOLDER の管理ファイルの\n"
             "最後に登録します。概要と備考は名前（.JWC 文書はそのメモ）、分類は名前の最後の3文字と\n"
             "「ファイル」です。管理ファイルに書けない文字を含むファイルは登録せず、標準エラーに\n"
             "名前を書きます。\n"
             "  --new            まだ登録していないファイルだけを一括登録します。\n"
             "  --pattern GLOB   一括登録するファイルの名前の型（* と ?、大文字と小文字を区別しません）。\n"
             "                   ないときは *.* （すべてのファイル）です。\n")},
        {QStringLiteral("unregister"),
         {QStringLiteral("FOLDER"), QStringLiteral("TARGET…")},
         {},
         {},
         QStringLiteral("unregister FOLDER TARGET…"),
         QStringLiteral("FOLDER の管理ファイルから、TARGET にリンクする項目をすべて削除します。"),
         QStringLiteral(
             "削除画面と同じように、FOLDER の管理ファイルから、リンク先が TARGET のいずれかである\n"
             "項目をすべて削除し、残りの項目のバイトはそのまま書きます。項目が残らなければ管理\n"
             "ファイルは空になります。TARGET は登録したファイルかフォルダのパスです（管理ファイルに\n"
             "書かれたとおりのリンク先でもかまいません）。もうないファイルでも削除できます。\n"
             "合う項目がなければ何も書かず、終了ステータスは 1 です。問い合わせはしません。\n"),
         true},
        {QStringLiteral("correct"),
         {QStringLiteral("FOLDER"), QStringLiteral("TARGET")},
         {},
         {QStringLiteral("--summary"), QStringLiteral("--classification"), QStringLiteral("--remarks")},
         QStringLiteral("correct FOLDER TARGET [--summary 概要] [--classification 分類] [--remarks 備考]"),
         QStringLiteral("FOLDER の管理ファイルの、TARGET にリンクする項目を修正します。"),
         QStringLiteral(
             "補助画面の項目修正と同じように、FOLDER の管理ファイルのうちリンク先が TARGET の項目の\n"
             "概要・分類・備考のうち与えたものを書き換え、ほかの項目のバイトはそのまま書きます。\n"
             "TARGET は register と同じくパスか、書かれたとおりのリンク先です。合う項目がなければ\n"
             "終了ステータスは 1、二つ以上あれば何も書かずに 2 です。概要は空にできません。\n"
             "管理ファイルに書けない文字があれば修正しません。\n"
             "\n"
             "オプション：\n"
             "  --summary 概要         新しい概要\n"
             "  --classification 分類  新しい分類（空にもできます）\n"
             "  --remarks 備考         新しい備考（空にもできます）\n")},
        {QStringLiteral("check"),
         {QStringLiteral("FOLDER…")},
         outputFlags() << QStringLiteral("--unlinked"),
         {},
         QStringLiteral("check FOLDER… [--json | --jsonl | -0] [--null-input] [--unlinked]"),
         QStringLiteral("FOLDER から辿れる管理ファイルを点検し、ディスクと合わないところを出力します。"),
         QStringLiteral("点検画面と同じように、ツリー画面と同じ管理ファイルの網を FOLDER から辿り、\n"
                        "ディスクと合わなくなったところを見つかった順に1件1行で出力します。何も書きません。\n"
                        "欄は 種類、管理ファイル、項目、対象 の順です。種類は次のとおりです。\n"
                        "  missing-target    項目のファイル、またはフォルダの管理ファイルがない\n"
                        "  missing-index     項目のフォルダはあるが、管理ファイルがない\n"
                        "  unreadable-index  管理ファイルを読めない（項目の欄はその理由）\n"
                        "  broken-block      項目の7行のまとまりが崩れている\n"
                        "  duplicate         同じ管理ファイルの上の項目と同じリンク先\n"
                        "  unregistered      管理ファイルのあるフォルダのファイルやフォルダで、\n"
                        "                    その管理ファイルのどの項目にもないもの（項目の欄は空）\n"
                        "  unlinked-index    FOLDER の下にあって網から辿れない管理ファイル（--unlinked\n"
                        "                    のときだけ。項目の欄は空）\n"
                        "管理ファイルは問題の見つかった管理ファイル、項目はその項目の【リンク先】概要、\n"
                        "対象は問題のパスで、どちらもドライブを含めたパスです。ドライブのないリンク先は\n"
                        "FOLDER のあるドライブ（ボリュームのルート）の上で探します。\n"
                        "--json では {\"kind\":…,\"file\":…,\"entry\":…,\"target\":…} の配列です。\n"
                        "問題が見つかれば終了ステータスは 1、なければ 0 です。-0 では対象を出力します。\n") +
             folderInput + QStringLiteral("\nオプション：\n") + outputOptions + inputOption +
             QStringLiteral("  --unlinked     網から辿れない管理ファイルも探します。\n"),
         true},
    };
}

} // namespace

// A function-local static, built on the first call and once only; the pointers findCommand returns
// point into it and stay valid for the rest of the program.
const QList<CommandDefinition> &commandDefinitions()
{
    static const QList<CommandDefinition> definitions = makeDefinitions();
    return definitions;
}

// Linear search with exact, case-sensitive comparison: "List" or "lis" find nothing and give
// nullptr, which parseArguments reports as an unknown command.
const CommandDefinition *findCommand(const QString &name)
{
    for (const CommandDefinition &definition : commandDefinitions()) {
        if (definition.name == name)
            return &definition;
    }
    return nullptr;
}

QString programHelp()
{
    QString help =
        QStringLiteral("使い方：kanameda-cli コマンド [オプション] 引数…\n"
                       "        kanameda-cli help [コマンド] | --help [コマンド] | --version\n"
                       "\n"
                       "カナメダの目録（管理するフォルダごとの管理ファイル f_index.htm）を、画面を\n"
                       "開かずに一覧し、ツリーにして検索し、項目を探し、登録し、点検します。\n"
                       "\n"
                       "コマンド：\n");
    // QString(...) copies the synopsis, so replace leaves the table untouched. The rewrite fits a
    // two-line synopsis to the list: register's "\n        kanameda-cli register --new…" becomes
    // "\n  register --new…", lined up under the first line's two-space indent; each summary
    // follows on its own line indented six spaces.
    for (const CommandDefinition &command : commandDefinitions())
        help += QStringLiteral("  ") +
                QString(command.synopsis)
                    .replace(QStringLiteral("\n        kanameda-cli "), QStringLiteral("\n  ")) +
                QStringLiteral("\n      ") + command.summary + QStringLiteral("\n");
    help += QStringLiteral(
        "\n"
        "オプション：\n"
        "  -h, --help     説明を表示します。コマンドの後に付けると、そのコマンドの説明です。\n"
        "  -V, --version  版を表示します。\n"
        "\n"
        "出力：\n"
        "  標準出力に UTF-8 で、1行に1件、欄をタブで区切って書きます。欄の中のタブ、改行、\n"
        "  復帰、バックスラッシュは \\t、\\n、\\r、\\\\ と書きます。--json を付けると JSON の\n"
        "  配列、--jsonl では1件1行の JSON オブジェクト、-0（--null）ではパスだけを NUL で終えて\n"
        "  書きます。find は管理ファイルを一つ読むごとに、その項目を書き出します。\n"
        "  文字として読めないバイト（コード932 として読めないバイトなど）は、欄では \\xNN\n"
        "  （NN はバイトの16進2桁）、-0 ではそのバイトのまま書きます。JSON の文字列では U+FFFD\n"
        "  （\uFFFD）で示し、そのオブジェクトの最後に「欄の名前_bytes」（例えば path_bytes）として\n"
        "  欄のバイト（文字は UTF-8、読めないバイトはそのまま）を base64 で添えます。どれもファイル\n"
        "  に書き戻すことはありません。メッセージは標準エラーに書きます。\n"
        "\n"
        "終了ステータス：\n"
        "  0  完了した、または見つかったとき。\n"
        "  1  検索で見つからなかった、または点検で問題が見つかったとき。\n"
        "  2  誤りのとき：使い方の誤り、フォルダや管理ファイルがない・読めない、登録を断った、\n"
        "     書き込めなかった（標準出力も）。FOLDER がいくつかあれば、どれかで誤りなら 2、\n"
        "     そうでなくどれかで見つかれば 0 です。\n"
        "\n"
        "コマンドの説明は kanameda-cli help コマンド、または kanameda-cli コマンド --help で\n"
        "表示します。\n");
    return help;
}

// The description is followed directly by commonOptions, so descriptions that end with an options
// block get -h and -V appended to that block.
QString commandHelp(const CommandDefinition &command)
{
    return QStringLiteral("使い方：kanameda-cli ") + command.synopsis + QStringLiteral("\n\n") +
           command.description + commonOptions;
}

QString versionText()
{
    // KANAMEDA_VERSION must expand to a string literal, as QStringLiteral accepts nothing else.
    return programName + QStringLiteral(" ") + QStringLiteral(KANAMEDA_VERSION) + QStringLiteral("\n");
}

} // namespace kanameda::cli
