// The production message and input boxes: buttons, icon, default button and title for every style
// value the pages use, and the answers they give.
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
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

} // namespace

void DialogsTest::styleGivesButtonsIconAndDefault_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QMessageBox::StandardButton>("escapeButton");

    QTest::newRow("0 OK") << 0 << Buttons{QMessageBox::Ok} << QMessageBox::NoIcon << QMessageBox::Ok
                          << QMessageBox::Ok;
    QTest::newRow("16 OK stop") << 16 << Buttons{QMessageBox::Ok} << QMessageBox::Critical << QMessageBox::Ok
                                << QMessageBox::Ok;
    QTest::newRow("36 Yes/No question, Yes") << 36 << Buttons{QMessageBox::Yes, QMessageBox::No}
                                             << QMessageBox::Question << QMessageBox::Yes << QMessageBox::No;
    QTest::newRow("273 OK/Cancel stop, Cancel")
        << 273 << Buttons{QMessageBox::Ok, QMessageBox::Cancel} << QMessageBox::Critical
        << QMessageBox::Cancel << QMessageBox::Cancel;
    QTest::newRow("292 Yes/No question, No") << 292 << Buttons{QMessageBox::Yes, QMessageBox::No}
                                             << QMessageBox::Question << QMessageBox::No << QMessageBox::No;
    QTest::newRow("308 Yes/No exclamation, No") << 308 << Buttons{QMessageBox::Yes, QMessageBox::No}
                                                << QMessageBox::Warning << QMessageBox::No << QMessageBox::No;
}

void DialogsTest::styleGivesButtonsIconAndDefault()
{
    QFETCH(int, style);
    QFETCH(Buttons, buttons);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QMessageBox::StandardButton, escapeButton);

    const auto box = makeMessageBox(QStringLiteral("本文"), Dialogs::Style(style), QStringLiteral("題"));
    Buttons shown;
    for (QAbstractButton *b : box->buttons())
        shown.append(box->standardButton(b));
    std::sort(shown.begin(), shown.end());
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(shown, buttons);
    QCOMPARE(box->icon(), icon);
    QVERIFY(box->defaultButton());
    QCOMPARE(box->standardButton(box->defaultButton()), defaultButton);
    QVERIFY(box->escapeButton());
    QCOMPARE(box->standardButton(box->escapeButton()), escapeButton);
    QCOMPARE(box->text(), QStringLiteral("本文"));
    QCOMPARE(box->windowTitle(), QStringLiteral("題"));
    QVERIFY(box->isModal() || box->windowModality() != Qt::NonModal);
}

void DialogsTest::pressedButtonGivesAnswer_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << QMessageBox::Ok << 1;
    QTest::newRow("Cancel") << QMessageBox::Cancel << 2;
    QTest::newRow("Yes") << QMessageBox::Yes << 6;
    QTest::newRow("No") << QMessageBox::No << 7;
}

void DialogsTest::pressedButtonGivesAnswer()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(int, answer);
    QCOMPARE(int(answerForButton(button)), answer);
}

void DialogsTest::titleDefaultsToShortName()
{
    QCOMPARE(makeMessageBox(QStringLiteral("x"), Dialogs::Style(0), {})->windowTitle(),
             QStringLiteral("kanameda"));
    QCOMPARE(makeInputBox(QStringLiteral("x"), {}, {})->windowTitle(), QStringLiteral("kanameda"));
    QCOMPARE(makeInputBox(QStringLiteral("x"), QStringLiteral("メモ変更"), {})->windowTitle(),
             QStringLiteral("メモ変更"));
}

void DialogsTest::twoLineMessageKeepsItsLineFeed()
{
    const QString text = QStringLiteral("一行目\n二行目");
    const auto box = makeMessageBox(text, Dialogs::Style(16), {});
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText);
}

void DialogsTest::inputBoxStartsWithDefaultText()
{
    const auto box = makeInputBox(QStringLiteral("概要を入力"), {}, QStringLiteral("既定"));
    QCOMPARE(box->labelText(), QStringLiteral("概要を入力"));
    QCOMPARE(box->textValue(), QStringLiteral("既定"));
    QCOMPARE(box->inputMode(), QInputDialog::TextInput);
}

void DialogsTest::japaneseButtonTexts()
{
    QTranslator translator;
    if (!installJapaneseTranslations(translator))
        QSKIP("Qt's Japanese translation (qt6-translations-l10n) is not installed");
    const auto box = makeMessageBox(QStringLiteral("x"), Dialogs::Style(292), {});
    QVERIFY(box->button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
    QVERIFY(box->button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")));
    const auto cancel = makeMessageBox(QStringLiteral("x"), Dialogs::Style(273), {});
    QVERIFY(cancel->button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
    QCoreApplication::removeTranslator(&translator);
}

void DialogsTest::shownBoxAnswersWithPressedButton_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("0 OK") << 0 << QMessageBox::Ok << 1;
    QTest::newRow("273 Cancel") << 273 << QMessageBox::Cancel << 2;
    QTest::newRow("273 OK") << 273 << QMessageBox::Ok << 1;
    QTest::newRow("292 Yes") << 292 << QMessageBox::Yes << 6;
    QTest::newRow("308 No") << 308 << QMessageBox::No << 7;
    // Escape stands for the button that changes nothing.
    QTest::newRow("36 Escape") << 36 << QMessageBox::NoButton << 7;
}

void DialogsTest::shownBoxAnswersWithPressedButton()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(int, answer);

    QString shownTitle;
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shownTitle = box->windowTitle();
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
    QtDialogs dialogs;
    QCOMPARE(int(dialogs.messageBox(QStringLiteral("本文"), Dialogs::Style(style))), answer);
    QCOMPARE(shownTitle, QStringLiteral("kanameda"));
}

void DialogsTest::inputBoxGivesTypedTextOrEmptyOnCancel()
{
    QtDialogs dialogs;
    whenModalShown([](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        box->setTextValue(QStringLiteral("設計図"));
        box->accept();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("概要"), {}, QStringLiteral("既定")), QStringLiteral("設計図"));

    whenModalShown([](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        QCOMPARE(box->textValue(), QStringLiteral("既定"));
        box->reject();
    });
    QCOMPARE(dialogs.inputBox(QStringLiteral("概要"), {}, QStringLiteral("既定")), QString());
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"

void DialogsTest::detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("292 Yes") << 292 << QMessageBox::Yes << 6;
    QTest::newRow("292 No") << 292 << QMessageBox::No << 7;
    QTest::newRow("292 Escape") << 292 << QMessageBox::NoButton << 7;
    QTest::newRow("0 OK") << 0 << QMessageBox::Ok << 1;
}

void DialogsTest::detailsBoxShowsDetailsApartAndAnswersLikeAMessageBox()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(int, answer);

    const QString details = QStringLiteral("/a/f_index.htm から削除する項目：\n【/a/gone.txt】gone");
    whenModalShown([&](QWidget *modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("データ削除"));
        QCOMPARE(modal->findChild<QLabel *>(QStringLiteral("text"))->text(), QStringLiteral("本文"));
        QCOMPARE(modal->findChild<QPlainTextEdit *>(QStringLiteral("details"))->toPlainText(), details);
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        // The default is the button that changes nothing: No for 292.
        const QPushButton *defaultButton = nullptr;
        for (QAbstractButton *b : buttons->buttons()) {
            if (auto *push = qobject_cast<QPushButton *>(b); push && push->isDefault())
                defaultButton = push;
        }
        QCOMPARE(defaultButton, buttons->button(style == 292 ? QDialogButtonBox::No : QDialogButtonBox::Ok));
        if (press == QMessageBox::NoButton)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            buttons->button(QDialogButtonBox::StandardButton(press))->click();
    });
    QtDialogs dialogs;
    QCOMPARE(int(dialogs.messageBoxWithDetails(QStringLiteral("本文"), details, Dialogs::Style(style),
                                               QStringLiteral("データ削除"))),
             answer);
}
