#pragma once

#include <QString>

namespace kanameda {

// What an operation of the core came to: its status, the message that tells the user what did not
// happen (empty when it went through) and, where a system call failed, what the system said.
// Nothing reports Ok that did not happen. How a message is shown is the window's choice: an
// Incomplete one as a plain notice, any other with a stop icon.
struct Outcome
{
    enum class Status
    {
        Ok,
        Declined,         // the user answered No or Cancel; nothing was touched, nothing is to be told
        Incomplete,       // something is still to be filled in or chosen first; nothing was touched
        Refused,          // it cannot be done as asked; nothing was touched
        NoManagementFile, // no f_index.htm to work on
        Unencodable,      // the text holds characters code page 932 cannot write; nothing was written
        AlreadyExists,    // a create found something under that name; it was left untouched
        NotADocument,     // a memo write aimed at a folder, a short file or a non-.JWC name
        ChangedOnDisk,    // the file no longer holds what the operation rested on; nothing was written
        IoError,          // a system call failed; the target keeps its old bytes
        Unconfirmed,      // the change is made, but the system could not confirm it is on disk
    };

    Status status = Status::Ok;
    QString message;     // for the user
    QString detail;      // with IoError: what the system said
    QString unencodable; // with Unencodable: the characters, each once
    QString title;       // where the message goes under a title of its own
    QString details;     // what to read below the message (a preview), however long

    bool ok() const { return status == Status::Ok; }
    // Whether the operation went as far as the files: it was done, a system call failed, or a file
    // was found changed since it was read. What a page shows of them is then read again.
    bool reachedTheDisk() const
    {
        return status == Status::Ok || status == Status::IoError || status == Status::ChangedOnDisk ||
               status == Status::Unconfirmed;
    }

    static Outcome success() { return {}; }
    static Outcome declined() { return {Status::Declined, {}, {}, {}, {}, {}}; }
    // The status with its standard message.
    static Outcome failure(Status status, const QString &detail = {});
    static Outcome cannotEncode(const QString &characters);
    // A system call on `what` failed with errno `error`.
    static Outcome systemError(const QString &what, int error);
    static Outcome incomplete(const QString &message)
    {
        return {Status::Incomplete, message, {}, {}, {}, {}};
    }
    static Outcome refused(const QString &message) { return {Status::Refused, message, {}, {}, {}, {}}; }
    // An operation that did not happen, in the caller's words, with what the system said.
    static Outcome failed(const QString &message, const QString &detail = {})
    {
        return {Status::IoError, message, detail, {}, {}, {}};
    }

    // The same outcome in other words: a page says what it has stopped doing.
    Outcome toldAs(const QString &text) const
    {
        Outcome told = *this;
        told.message = text;
        return told;
    }

    // The same outcome with details to read below its message.
    Outcome withDetails(const QString &text) const
    {
        Outcome detailed = *this;
        detailed.details = text;
        return detailed;
    }

    // The same outcome under a title of its own.
    Outcome titled(const QString &text) const
    {
        Outcome titled = *this;
        titled.title = text;
        return titled;
    }

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

} // namespace kanameda
