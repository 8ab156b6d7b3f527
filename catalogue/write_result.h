#pragma once

#include <QString>

namespace kanameda {

// The outcome of anything that writes a user's file. Nothing reports Ok that did not happen.
struct WriteResult
{
    enum class Status
    {
        Ok,
        NoManagementFile, // an append found no f_index.htm to work on
        Unencodable,      // the text holds characters code page 932 cannot write; nothing was written
        AlreadyExists,    // a create found something under that name; it was left untouched
        NotADocument,     // a memo write aimed at a folder, a short file or a non-.JWC name
        IoError,          // a system call failed; the target keeps its old bytes
        ChangedOnDisk,    // the file no longer holds what the write rested on; nothing was written
    };

    Status status = Status::Ok;
    QString unencodable; // with Unencodable: the characters, each once
    QString detail;      // with IoError: what the system said

    bool ok() const { return status == Status::Ok; }

    static WriteResult success() { return {}; }
    static WriteResult failure(Status status, const QString &detail = {})
    {
        WriteResult r;
        r.status = status;
        r.detail = detail;
        return r;
    }
    static WriteResult cannotEncode(const QString &characters)
    {
        WriteResult r;
        r.status = Status::Unencodable;
        r.unencodable = characters;
        return r;
    }

    // A short Japanese message for a message box, naming what went wrong (empty when Ok).
    QString userMessage() const;
};

} // namespace kanameda
