#pragma once

class QTranslator;

namespace kanameda {

// Loads Qt's own Japanese texts into translator and installs it, so the standard buttons of the
// message and input boxes read "はい", "いいえ", "キャンセル". Returns false when Qt's Japanese
// translation is not installed; the boxes then keep Qt's English texts.
bool installJapaneseTranslations(QTranslator &translator);

} // namespace kanameda
