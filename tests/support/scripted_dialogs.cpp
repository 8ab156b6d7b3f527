/*
 * Stands in for the program's message and input boxes in tests. expectMessage and expectInput
 * queue the boxes a test expects, in order, each with its answer. messageBox and inputBox take the
 * next queued entry and compare it with the box asked for, failing the test on a mismatch, or on a
 * box nobody queued unless m_tolerant is set. Every box asked for is logged in m_shown. verifyDone
 * fails on entries left unused and empties the queue; the destructor calls it, so a forgotten
 * check still fails.
 */
#include "support/scripted_dialogs.h"

#include "support/test_failure.h"

namespace kanameda {

// QTest calls this to print a Style when a QCOMPARE fails, and frees the qstrdup copy itself.
char *toString(const Dialogs::Style &style)
{
    return qstrdup(test::styleName(style).toUtf8().constData());
}

} // namespace kanameda

namespace kanameda::test {

namespace {

QString nameOf(Dialogs::Buttons buttons)
{
    // Ok falls through to the final return, so a value outside the enumerators is also named Ok.
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        break;
    case Dialogs::Buttons::OkCancel:
        return QStringLiteral("OkCancel");
    case Dialogs::Buttons::YesNo:
        return QStringLiteral("YesNo");
    }
    return QStringLiteral("Ok");
}

QString nameOf(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::None:
        break;
    case Dialogs::Icon::Stop:
        return QStringLiteral("Stop");
    case Dialogs::Icon::Question:
        return QStringLiteral("Question");
    case Dialogs::Icon::Exclamation:
        return QStringLiteral("Exclamation");
    }
    return QStringLiteral("None");
}

QString describe(bool isInput, const QString &text, Dialogs::Style style, const QString &title)
{
    if (isInput)
        return QStringLiteral("input box \"%1\" (title \"%2\")").arg(text, title);
    return QStringLiteral("message box \"%1\" style %2 (title \"%3\")").arg(text, styleName(style), title);
}

// What an unexpected box answers: the choice that changes nothing.
Dialogs::Answer safestAnswer(Dialogs::Style style)
{
    switch (style.buttons) {
    case Dialogs::Buttons::Ok:
        break;
    case Dialogs::Buttons::OkCancel:
        return Dialogs::Answer::Cancel;
    case Dialogs::Buttons::YesNo:
        return Dialogs::Answer::No;
    }
    return Dialogs::Answer::Ok;
}

} // namespace

QString styleName(Dialogs::Style style)
{
    // For example, OkCancel with a Stop icon and the second button as default reads
    // OkCancel/Stop/Second.
    return nameOf(style.buttons) + u'/' + nameOf(style.icon) + u'/' +
           (style.defaultButton == Dialogs::Default::First ? QStringLiteral("First")
                                                           : QStringLiteral("Second"));
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (!m_expected.isEmpty())
        verifyDone();
}

ScriptedDialogs &ScriptedDialogs::expectMessage(const QString &text, Style style, Answer answer,
                                                std::optional<QString> title)
{
    Expected e;
    e.text = text;
    e.style = style;
    e.answer = answer;
    e.title = std::move(title);
    m_expected.append(e);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(const QString &prompt, const QString &answer,
                                              std::optional<QString> title)
{
    Expected e;
    e.isInput = true;
    e.text = prompt;
    e.inputAnswer = answer;
    e.title = std::move(title);
    m_expected.append(e);
    return *this;
}

Dialogs::Answer ScriptedDialogs::messageBox(const QString &text, Style style, const QString &title)
{
    // The box is logged before any check, so mismatched and unexpected boxes also appear in the
    // list of boxes shown.
    m_shown.append({false, text, style, title, {}});
    const QString shown = describe(false, text, style, title);
    if (m_expected.isEmpty()) {
        if (!m_tolerant)
            failTest(QStringLiteral("Unexpected ") + shown);
        return safestAnswer(style);
    }
    const Expected next = m_expected.takeFirst();
    // An entry queued without a title matches any title, and describe prints its title as *.
    if (next.isInput || next.text != text || next.style != style || (next.title && *next.title != title)) {
        failTest(QStringLiteral("Expected ") +
                 describe(next.isInput, next.text, next.style, next.title.value_or(QStringLiteral("*"))) +
                 QStringLiteral(", but got ") + shown);
        return safestAnswer(style);
    }
    return next.answer;
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // Input boxes have no style, so Style::Ok fills that part of the record.
    m_shown.append({true, prompt, Style::Ok, title, defaultText});
    const QString shown = describe(true, prompt, Style::Ok, title);
    if (m_expected.isEmpty()) {
        if (!m_tolerant)
            failTest(QStringLiteral("Unexpected ") + shown);
        // An unexpected input box answers with an empty text.
        return {};
    }
    const Expected next = m_expected.takeFirst();
    if (!next.isInput || next.text != prompt || (next.title && *next.title != title)) {
        failTest(QStringLiteral("Expected ") +
                 describe(next.isInput, next.text, next.style, next.title.value_or(QStringLiteral("*"))) +
                 QStringLiteral(", but got ") + shown);
        return {};
    }
    return next.inputAnswer;
}

bool ScriptedDialogs::verifyDone()
{
    if (m_expected.isEmpty())
        return true;
    QStringList left;
    for (const Expected &e : std::as_const(m_expected))
        left.append(describe(e.isInput, e.text, e.style, e.title.value_or(QStringLiteral("*"))));
    // The queue is cleared before failing, so the destructor's own call does not report the same
    // boxes a second time.
    m_expected.clear();
    failTest(QStringLiteral("Boxes expected but never shown: ") + left.join(QStringLiteral("; ")));
    return false;
}

void ScriptedDialogs::clear()
{
    m_expected.clear();
    m_shown.clear();
}

} // namespace kanameda::test
