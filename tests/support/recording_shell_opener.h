#pragma once

#include "controls/shell_opener.h"

#include <QList>
#include <QString>

namespace kanameda::test {

// Records each open request instead of starting a program.
class RecordingShellOpener : public ShellOpener
{
public:
    struct Request
    {
        QString path;
        QString workingFolder;
        friend bool operator==(const Request &, const Request &) = default;
    };

    void open(const QString &path, const QString &workingFolder) override
    {
        requests.append({path, workingFolder});
    }

    QList<Request> requests;
};

} // namespace kanameda::test
