#pragma once

#include "controls/dialogs.h"

#include <QList>
#include <QString>

#include <optional>

namespace kanameda {

// How Qt Test names a style in a failed comparison: buttons/icon/default ("YesNo/Question/Second").
char *toString(const Dialogs::Style &style);

} // namespace kanameda

namespace kanameda::test {

// A style as a failure names it: buttons/icon/default ("YesNo/Question/Second").
QString styleName(Dialogs::Style style);

// A Dialogs that plays a script: each box shown must be the next one expected, or the test fails.
// Records every box shown. Leftover expectations fail the test when verified or destroyed.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        bool isInput = false;
        QString text; // message text or input prompt
        Style style = Style::Ok;
        QString title;
        QString defaultText; // what an input box offered
    };

    ~ScriptedDialogs() override;

    // Expects a message box with exactly this text and style, answered with answer. A title, when
    // given, is checked too.
    ScriptedDialogs &expectMessage(const QString &text, Style style, Answer answer = Answer::Ok,
                                   std::optional<QString> title = std::nullopt);
    // Expects an input box with exactly this prompt, answered with answer (empty: cancelled).
    ScriptedDialogs &expectInput(const QString &prompt, const QString &answer,
                                 std::optional<QString> title = std::nullopt);

    Answer messageBox(const QString &text, Style style, const QString &title = {}) override;
    QString inputBox(const QString &prompt, const QString &title = {},
                     const QString &defaultText = {}) override;

    // Boxes nobody scripted no longer fail the test: they are recorded and answered with the choice
    // that changes nothing (OK, No or Cancel; an empty text). For tests of the window itself, where
    // what the pages ask when loaded is beside the point. Expected boxes are still checked.
    ScriptedDialogs &tolerateUnscripted()
    {
        m_tolerant = true;
        return *this;
    }

    const QList<Shown> &shown() const { return m_shown; }
    // True when every expected box was shown; otherwise fails the running test.
    bool verifyDone();
    bool hasPending() const { return !m_expected.isEmpty(); }
    void clear();

private:
    struct Expected
    {
        bool isInput = false;
        QString text;
        Style style = Style::Ok;
        std::optional<QString> title;
        Answer answer = Answer::Ok;
        QString inputAnswer;
    };
    QList<Expected> m_expected;
    QList<Shown> m_shown;
    bool m_tolerant = false;
};

} // namespace kanameda::test
