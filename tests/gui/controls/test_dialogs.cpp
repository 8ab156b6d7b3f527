// The production message and input boxes: buttons, icon, default button and title for every style
// the pages use, and the answers they give.
#include "app/translations.h"
#include "controls/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace kanameda;

using Buttons = QList<QMessageBox::StandardButton>;
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class DialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void styleGivesButtonsIconAndDefault_data();
    void styleGivesButtonsIconAndDefault();
    void pressedButtonGivesAnswer_data();
    void pressedButtonGivesAnswer();
    void titleDefaultsToShortName();
    void twoLineMessageKeepsItsLineFeed();
    void inputBoxStartsWithDefaultText();
    void japaneseButtonTexts();
    void shownBoxAnswersWithPressedButton_data();
    void shownBoxAnswersWithPressedButton();
    void inputBoxGivesTypedTextOrEmptyOnCancel();
    void detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox_data();
    void detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox();
};

namespace {

// Runs action on the modal box as soon as it is shown, so exec() returns.
void whenModalShown(std::function<void(QWidget *)> action)
{
    // The timer has no parent. It is started before the dialog call so that the event loop inside
    // exec() can run it. It polls every 5 ms because exec() blocks the test until the box closes.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // The lambda holds copies of timer and action. Any locals that action captures by reference
    // stay alive, because the dialog call does not return until action closes the box.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            // The timer is stopped before action runs so a slow action cannot be entered again on
            // the next tick. Deletion is deferred because the timer is still emitting the timeout
            // that runs this slot.
            timer->deleteLater();
            // A failed QVERIFY or QCOMPARE inside action returns from action only, so the steps
            // after it, such as closing the box, do not run.
            action(modal);
        }
    });
    timer->start();
}

} // namespace

void DialogsTest::styleGivesButtonsIconAndDefault_data()
{
    QTest::addColumn<Dialogs::Style>("style");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QMessageBox::StandardButton>("escapeButton");

    // Each row gives a style's buttons as a set, its icon, the default button Enter presses, and
    // the button Escape stands for. For example, OkCancelStop defaults to Cancel, so Enter alone
    // does not go ahead.
    QTest::newRow("Ok") << Dialogs::Style::Ok << Buttons{QMessageBox::Ok} << QMessageBox::NoIcon
                        << QMessageBox::Ok << QMessageBox::Ok;
    QTest::newRow("OkStop") << Dialogs::Style::OkStop << Buttons{QMessageBox::Ok} << QMessageBox::Critical
                            << QMessageBox::Ok << QMessageBox::Ok;
    QTest::newRow("YesNoQuestion") << Dialogs::Style::YesNoQuestion
                                   << Buttons{QMessageBox::Yes, QMessageBox::No} << QMessageBox::Question
                                   << QMessageBox::Yes << QMessageBox::No;
    QTest::newRow("OkCancelStop") << Dialogs::Style::OkCancelStop
                                  << Buttons{QMessageBox::Ok, QMessageBox::Cancel} << QMessageBox::Critical
                                  << QMessageBox::Cancel << QMessageBox::Cancel;
    // This row differs from YesNoQuestion only in its default, No instead of Yes; both give No on
    // Escape.
    QTest::newRow("YesNoQuestionNo") << Dialogs::Style::YesNoQuestionNo
                                     << Buttons{QMessageBox::Yes, QMessageBox::No} << QMessageBox::Question
                                     << QMessageBox::No << QMessageBox::No;
    QTest::newRow("YesNoExclamationNo")
        << Dialogs::Style::YesNoExclamationNo << Buttons{QMessageBox::Yes, QMessageBox::No}
        << QMessageBox::Warning << QMessageBox::No << QMessageBox::No;
}

void DialogsTest::styleGivesButtonsIconAndDefault()
{
    QFETCH(Dialogs::Style, style);
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QMessageBox::StandardButton, escapeButton);
    // Both lists are sorted so the comparison ignores button order, which can vary with the
    // platform's button layout.
    std::sort(buttons.begin(), buttons.end());

    // The box is built but never shown, so its settings are read without an event loop.
    const auto box = makeMessageBox(QStringLiteral("本文"), style, QStringLiteral("題"));
    Buttons shown;
    for (QAbstractButton *b : box->buttons())
        shown.append(box->standardButton(b));
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, buttons);
    QCOMPARE(box->icon(), icon);
    // Presence is checked first so a missing default button fails here, not in the comparison
    // below.
    QVERIFY(box->defaultButton());
    QCOMPARE(box->standardButton(box->defaultButton()), defaultButton);
    QVERIFY(box->escapeButton());
    QCOMPARE(box->standardButton(box->escapeButton()), escapeButton);
    QCOMPARE(box->text(), QStringLiteral("本文"));
    QCOMPARE(box->windowTitle(), QStringLiteral("題"));
    // Either a modal flag or any window modality other than NonModal is accepted.
    QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);

    // The box with details below the text has the same buttons, default, icon and escape.
    const auto details =
        makeDetailsBox(QStringLiteral("本文"), QStringLiteral("詳細"), style, QStringLiteral("題"));
    // The details box's buttons are read from its QDialogButtonBox child rather than through
    // QMessageBox accessors.
    auto *buttonBox = details->findChild<QDialogButtonBox *>();
    QVERIFY(buttonBox);
    Buttons detailsShown;
    const QPushButton *detailsDefault = nullptr;
    for (QAbstractButton *b : buttonBox->buttons()) {
        // QMessageBox and QDialogButtonBox standard button enums share their values, so the casts
        // here and on the default button convert directly.
        detailsShown.append(QMessageBox::StandardButton(buttonBox->standardButton(b)));
        // The default is taken as the push button with isDefault set. If none has it,
        // detailsDefault stays null and the comparison below fails.
        if (auto *push = qobject_cast<QPushButton *>(b); push && push->isDefault())
            detailsDefault = push;
    }
    std::sort(detailsShown.begin(), detailsShown.end());
    QCOMPARE(detailsShown, buttons);
    QCOMPARE(detailsDefault, buttonBox->button(QDialogButtonBox::StandardButton(defaultButton)));
    // For the details box only the presence of an icon is checked: some label must show a pixmap.
    // Which icon it is goes unchecked.
    bool hasPicture = false;
    for (const QLabel *label : details->findChildren<QLabel *>())
        hasPicture = hasPicture || !label->pixmap().isNull();
    // Only the Ok row expects no picture; every other row has an icon.
    QCOMPARE(hasPicture, icon != QMessageBox::NoIcon);
    QCOMPARE(details->windowTitle(), QStringLiteral("題"));
    // Rejecting is what Escape does, and the result must be the escape button's enum value, e.g.
    // QMessageBox::No for YesNoQuestion.
    details->reject();
    QCOMPARE(details->result(), int(escapeButton));
}

void DialogsTest::pressedButtonGivesAnswer_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::newRow("OK") << QMessageBox::Ok << Dialogs::Answer::Ok;
    QTest::newRow("Cancel") << QMessageBox::Cancel << Dialogs::Answer::Cancel;
    QTest::newRow("Yes") << QMessageBox::Yes << Dialogs::Answer::Yes;
    QTest::newRow("No") << QMessageBox::No << Dialogs::Answer::No;
}

void DialogsTest::pressedButtonGivesAnswer()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(Dialogs::Answer, answer);
    // Each of the four buttons maps to its own answer.
    QCOMPARE(answerForButton(button), answer);
}

void DialogsTest::titleDefaultsToShortName()
{
    // An empty title falls back to "kanameda" for both message and input boxes, and a given title
    // is kept as is.
    QCOMPARE(makeMessageBox(QStringLiteral("x"), Dialogs::Style::Ok, {})->windowTitle(),
             QStringLiteral("kanameda"));
    QCOMPARE(makeInputBox(QStringLiteral("x"), {}, {})->windowTitle(), QStringLiteral("kanameda"));
    QCOMPARE(makeInputBox(QStringLiteral("x"), QStringLiteral("メモ変更"), {})->windowTitle(),
             QStringLiteral("メモ変更"));
}

void DialogsTest::twoLineMessageKeepsItsLineFeed()
{
    const QString text = QStringLiteral("一行目\n二行目");
    const auto box = makeMessageBox(text, Dialogs::Style::OkStop, {});
    QCOMPARE(box->text(), text);
    // Plain-text format keeps the line feed as a line break and stops the text being read as rich
    // text.
    QCOMPARE(box->textFormat(), Qt::PlainText);
}

void DialogsTest::inputBoxStartsWithDefaultText()
{
    // The arguments are the prompt, an empty title and the text the field starts with.
    const auto box = makeInputBox(QStringLiteral("概要を入力"), {}, QStringLiteral("既定"));
    QCOMPARE(box->labelText(), QStringLiteral("概要を入力"));
    QCOMPARE(box->textValue(), QStringLiteral("既定"));
    QCOMPARE(box->inputMode(), QInputDialog::TextInput);
}

void DialogsTest::japaneseButtonTexts()
{
    QTranslator translator;
    // The test is skipped, not failed, when the Japanese translation cannot be installed.
    if (!installJapaneseTranslations(translator))
        QSKIP("Qt's Japanese translation (qt6-translations-l10n) is not installed");
    const auto box = makeMessageBox(QStringLiteral("x"), Dialogs::Style::YesNoQuestionNo, {});
    // startsWith lets the translated text carry anything after the word, such as an accelerator
    // mark.
    QVERIFY(box->button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
    QVERIFY(box->button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")));
    const auto cancel = makeMessageBox(QStringLiteral("x"), Dialogs::Style::OkCancelStop, {});
    QVERIFY(cancel->button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
    // The translator is removed so later tests see untranslated button texts again.
    QCoreApplication::removeTranslator(&translator);
}

void DialogsTest::shownBoxAnswersWithPressedButton_data()
{
    QTest::addColumn<Dialogs::Style>("style");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Dialogs::Answer>("answer");
    // Each row shows a real box of the style through QtDialogs and presses one of its buttons.
    // NoButton means pressing Escape instead.
    QTest::newRow("Ok: OK") << Dialogs::Style::Ok << QMessageBox::Ok << Dialogs::Answer::Ok;
    QTest::newRow("OkCancelStop: Cancel")
        << Dialogs::Style::OkCancelStop << QMessageBox::Cancel << Dialogs::Answer::Cancel;
    QTest::newRow("OkCancelStop: OK")
        << Dialogs::Style::OkCancelStop << QMessageBox::Ok << Dialogs::Answer::Ok;
    QTest::newRow("YesNoQuestionNo: Yes")
        << Dialogs::Style::YesNoQuestionNo << QMessageBox::Yes << Dialogs::Answer::Yes;
    QTest::newRow("YesNoExclamationNo: No")
        << Dialogs::Style::YesNoExclamationNo << QMessageBox::No << Dialogs::Answer::No;
    // Escape stands for the button that changes nothing.
    QTest::newRow("YesNoQuestion: Escape")
        << Dialogs::Style::YesNoQuestion << QMessageBox::NoButton << Dialogs::Answer::No;
}

void DialogsTest::shownBoxAnswersWithPressedButton()
{
    QFETCH(Dialogs::Style, style);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Dialogs::Answer, answer);

    QString shownTitle;
    // The action is registered before messageBox so the timer is already running when exec()
    // enters its loop.
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shownTitle = box->windowTitle();
        // Rows only press buttons the style has, since button(press) gives no button otherwise.
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
    QtDialogs dialogs;
    // messageBox gets no title here, so the shown title must be the "kanameda" fallback.
    QCOMPARE(dialogs.messageBox(QStringLiteral("本文"), style), answer);
    QCOMPARE(shownTitle, QStringLiteral("kanameda"));
}

void DialogsTest::inputBoxGivesTypedTextOrEmptyOnCancel()
{
    QtDialogs dialogs;
    whenModalShown([](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        box->setTextValue(QStringLiteral("設計図"));
        // Accepting after replacing the text makes inputBox return the typed text, not the
        // default.
        box->accept();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("概要"), {}, QStringLiteral("既定")), QStringLiteral("設計図"));

    whenModalShown([](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        // The default text must already be in the field when the box first appears.
        QCOMPARE(box->textValue(), QStringLiteral("既定"));
        box->reject();
    });
    // Cancelling gives an empty string even though the field held the non-empty default.
    QCOMPARE(dialogs.inputBox(QStringLiteral("概要"), {}, QStringLiteral("既定")), QString());
}

// QTEST_MAIN creates the application the widgets need and runs every private slot, including the
// one defined below it. The moc include is needed because the Q_OBJECT class is declared in this
// file.
QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"

void DialogsTest::detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox_data()
{
    QTest::addColumn<Dialogs::Style>("style");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::newRow("YesNoQuestionNo: Yes")
        << Dialogs::Style::YesNoQuestionNo << QMessageBox::Yes << Dialogs::Answer::Yes;
    QTest::newRow("YesNoQuestionNo: No")
        << Dialogs::Style::YesNoQuestionNo << QMessageBox::No << Dialogs::Answer::No;
    QTest::newRow("YesNoQuestionNo: Escape")
        << Dialogs::Style::YesNoQuestionNo << QMessageBox::NoButton << Dialogs::Answer::No;
    // Escape on OkCancelStop answers Cancel, that style's escape button.
    QTest::newRow("OkCancelStop: Escape")
        << Dialogs::Style::OkCancelStop << QMessageBox::NoButton << Dialogs::Answer::Cancel;
    QTest::newRow("Ok: OK") << Dialogs::Style::Ok << QMessageBox::Ok << Dialogs::Answer::Ok;
}

void DialogsTest::detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox()
{
    QFETCH(Dialogs::Style, style);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Dialogs::Answer, answer);

    // The details hold a line feed and full-width brackets, and must come back unchanged from the
    // plain-text field.
    const QString details = QStringLiteral("/a/f_index.htm から削除する項目：\n【/a/gone.txt】gone");
    whenModalShown([&](QWidget *modal) {
        // The title passed to messageBoxWithDetails must be the one shown.
        QCOMPARE(modal->windowTitle(), QStringLiteral("データ削除"));
        // The text label and the details field are found by the object names "text" and "details",
        // so renaming either in the dialog breaks these lookups.
        QCOMPARE(modal->findChild<QLabel *>(QStringLiteral("text"))->text(), QStringLiteral("本文"));
        QCOMPARE(modal->findChild<QPlainTextEdit *>(QStringLiteral("details"))->toPlainText(), details);
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        if (press == QMessageBox::NoButton)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            buttons->button(QDialogButtonBox::StandardButton(press))->click();
    });
    QtDialogs dialogs;
    QCOMPARE(
        dialogs.messageBoxWithDetails(QStringLiteral("本文"), details, style, QStringLiteral("データ削除")),
        answer);
}
