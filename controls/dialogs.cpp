#include "controls/dialogs.h"

namespace kanameda {

bool Dialogs::confirm(const QString &text, const QString &title, Style style)
{
    const Answer answer = messageBox(text, style, title);
    return answer == Answer::Yes || answer == Answer::Ok;
}

} // namespace kanameda
