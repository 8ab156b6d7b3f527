#include "cli/command_definitions.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

QString completionFile(const char *name)
{
    QFile file(QStringLiteral(KANAMEDA_COMPLETIONS_DIR "/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Each shell's completion offers every command and every option the program knows: a command or
// option added to the program and forgotten there fails here.
TEST(Completions, EveryShellOffersEveryCommandAndOption)
{
    for (const char *name : {"kanameda-cli.bash", "_kanameda-cli", "kanameda-cli.fish"}) {
        SCOPED_TRACE(name);
        const QString text = completionFile(name);
        ASSERT_FALSE(text.isEmpty());
        for (const cli::CommandDefinition &command : cli::commandDefinitions()) {
            EXPECT_TRUE(text.contains(QRegularExpression("\\b" + command.name + "\\b")))
                << command.name.toStdString();
            for (const QString &option : command.flags + command.valueOptions) {
                // fish names a long option without its dashes (-l json).
                const QString bare = option.sliced(2);
                EXPECT_TRUE(text.contains(option) || text.contains("-l " + bare)) << option.toStdString();
            }
        }
    }
}

} // namespace
} // namespace kanameda::test
