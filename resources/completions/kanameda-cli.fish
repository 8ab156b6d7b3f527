# fish completion for kanameda-cli

set -l commands list tree search find register unregister correct check help
set -l output list tree search find check

complete -c kanameda-cli -f
complete -c kanameda-cli -s h -l help -d 説明を表示します
complete -c kanameda-cli -s V -l version -d 版を表示します

complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a list -d 管理ファイルの項目を出力します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a tree -d ツリーの節を出力します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a search -d ツリーの節を検索します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a find -d 語をすべて含む項目を出力します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a register -d フォルダかファイルを登録します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a unregister -d 項目を削除します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a correct -d 項目を修正します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a check -d 管理ファイルを点検します
complete -c kanameda-cli -n "not __fish_seen_subcommand_from $commands" -a help -d コマンドの説明を表示します
complete -c kanameda-cli -n "__fish_seen_subcommand_from help" -a "list tree search find register unregister correct check"

complete -c kanameda-cli -n "__fish_seen_subcommand_from $output" -a "(__fish_complete_directories)"
complete -c kanameda-cli -n "__fish_seen_subcommand_from $output" -l json -d "JSON の配列で出力します"
complete -c kanameda-cli -n "__fish_seen_subcommand_from $output" -l jsonl -d "1件1行の JSON で出力します"
complete -c kanameda-cli -n "__fish_seen_subcommand_from $output" -s 0 -l null -d "パスを NUL で終えて出力します"
complete -c kanameda-cli -n "__fish_seen_subcommand_from $output" -l null-input -d "標準入力のフォルダ名を NUL で区切って読みます"
complete -c kanameda-cli -n "__fish_seen_subcommand_from search find" -s e -l query -x -d 探す語
complete -c kanameda-cli -n "__fish_seen_subcommand_from find" -l fields -x -a "summary classification remarks target memo" -d 探す欄
complete -c kanameda-cli -n "__fish_seen_subcommand_from check" -l unlinked -d 網から辿れない管理ファイルも探します

complete -c kanameda-cli -n "__fish_seen_subcommand_from register unregister correct" -F
complete -c kanameda-cli -n "__fish_seen_subcommand_from register correct" -l summary -x -d 概要
complete -c kanameda-cli -n "__fish_seen_subcommand_from register correct" -l classification -x -d 分類
complete -c kanameda-cli -n "__fish_seen_subcommand_from register correct" -l remarks -x -d 備考
complete -c kanameda-cli -n "__fish_seen_subcommand_from register" -l new -d まだ登録していないものだけを登録します
complete -c kanameda-cli -n "__fish_seen_subcommand_from register" -l pattern -x -d 名前の型
