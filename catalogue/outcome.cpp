/*
 * Holds the fixed user messages for each Outcome status and the factories built on them. failure
 * takes its message from standardMessage and keeps the detail. cannotEncode puts the characters in
 * unencodable and leaves detail empty. systemError turns an errno into text and reports it as
 * IoError.
 */
#include "catalogue/outcome.h"

#include <cstring>

namespace kanameda {

namespace {

QString standardMessage(Outcome::Status status, const QString &detail)
{
    using Status = Outcome::Status;
    // Statuses whose message the caller supplies, or that tell the user nothing, get an empty
    // message. IoError and Unconfirmed put the detail on a line of its own after the fixed text.
    switch (status) {
    case Status::Ok:
    case Status::Declined:
    case Status::Incomplete:
    case Status::Refused:
        return {};
    case Status::NoManagementFile:
        return QStringLiteral("管理ファイルが存在しません。");
    case Status::Unencodable:
        return QStringLiteral("次の文字は保存できません：") + detail;
    case Status::AlreadyExists:
        return QStringLiteral("同じ名前のファイルまたはフォルダが既にあります。");
    case Status::NotADocument:
        return QStringLiteral("JWC文書ではないため、メモを書き込めません。");
    case Status::ChangedOnDisk:
        return QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                              "書き込みを中止して、一覧を読み込み直します。");
    case Status::IoError:
        return QStringLiteral("ファイルに書き込めませんでした。") + QLatin1Char('\n') + detail;
    case Status::Unconfirmed:
        return QStringLiteral(
                   "変更は書き込みましたが、ディスクに記録されたことをシステムが確かめられませんでした。") +
               QLatin1Char('\n') + detail;
    }
    return {};
}

} // namespace

Outcome Outcome::failure(Status status, const QString &detail)
{
    return {status, standardMessage(status, detail), detail, {}, {}, {}};
}

Outcome Outcome::cannotEncode(const QString &characters)
{
    return {Status::Unencodable, standardMessage(Status::Unencodable, characters), {}, characters, {}, {}};
}

Outcome Outcome::systemError(const QString &what, int error)
{
    // For example, the text of ENOSPC on "f_index.000" gives the detail "f_index.000: " followed
    // by the system's text for that error.
    return failure(Status::IoError,
                   what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace kanameda
