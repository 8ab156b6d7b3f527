/*
 * Gives each write status its Japanese message for the user: empty for Ok, the unencodable
 * characters appended for Unencodable, and the detail on a new line for IoError.
 */
#include "catalogue/write_result.h"

namespace kanameda {

QString WriteResult::userMessage() const
{
    switch (status) {
    case Status::Ok:
        return {};
    case Status::NoManagementFile:
        return QStringLiteral("管理ファイルが存在しません。");
    case Status::Unencodable:
        return QStringLiteral("次の文字は保存できません：") + unencodable;
    case Status::AlreadyExists:
        return QStringLiteral("同じ名前のファイルまたはフォルダが既にあります。");
    case Status::NotADocument:
        return QStringLiteral("JWC文書ではないため、メモを書き込めません。");
    case Status::ChangedOnDisk:
        return QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                              "書き込みを中止して、一覧を読み込み直します。");
    case Status::IoError:
        return QStringLiteral("ファイルに書き込めませんでした。") + QLatin1Char('\n') + detail;
    }
    // Reached only for a value outside the listed statuses.
    return {};
}

} // namespace kanameda
