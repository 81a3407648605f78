// The reminders driven through their real screen: notes made through the "Novo Lembrete" prompt (cancel and
// a typed "Cancelado" write nothing, emptied values stay empty), shown as cards, deleted after the question,
// read aloud, and the read-only mode.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "ministries/Unt_Lembretes.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/CardList.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One scripted answer to the prompt. Default values keep the proposed user and date and leave the
// priority as offered.
struct Resposta
{
    bool cancelar = false;
    QString titulo, para, prioridade, descricao;
    // False replaces the proposed user with `para`, even when `para` is empty.
    bool manterPara = true;
    // Setting the date to the editor's minimum is what the emptied-values test expects to save as
    // a NULL notice date.
    bool limparData = false;
};

// Answers the "Novo Lembrete" prompt, noting the initial texts it showed.
void responder(ScriptedDialogs &d, const Resposta &r, QStringList *iniciais = nullptr)
{
    // The lambda runs for every dialog shown while this script is set. It copies `r` and the
    // `iniciais` pointer, so the list must outlive the click.
    d.onExec = [=](QDialog *dlg) {
        // The proposed title, user and date are read before any field is changed.
        if (iniciais) {
            *iniciais << dlg->windowTitle() << dlg->findChild<QLineEdit *>(QStringLiteral("linha_1"))->text()
                      << dlg->findChild<QDateEdit *>(QStringLiteral("linha_3"))->date().toString(Qt::ISODate);
        }
        // A cancel returns Rejected with every field untouched.
        if (r.cancelar)
            return int(QDialog::Rejected);
        // The title is always overwritten, so an empty title is really typed empty.
        dlg->findChild<QLineEdit *>(QStringLiteral("linha_0"))->setText(r.titulo);
        if (!r.manterPara)
            dlg->findChild<QLineEdit *>(QStringLiteral("linha_1"))->setText(r.para);
        // An empty priority leaves the combo as offered; the second note shows this saves as NULL.
        if (!r.prioridade.isEmpty()) {
            auto *c = dlg->findChild<QComboBox *>(QStringLiteral("linha_2"));
            c->setCurrentIndex(c->findData(r.prioridade));
        }
        if (r.limparData) {
            auto *e = dlg->findChild<QDateEdit *>(QStringLiteral("linha_3"));
            e->setDate(e->minimumDate());
        }
        dlg->findChild<QPlainTextEdit *>(QStringLiteral("linha_4"))->setPlainText(r.descricao);
        // The prompt's own button is clicked before Accepted is reported.
        dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    };
}

} // namespace

// The installation is built once for the whole case and only LEMBRETE rows are deleted per test,
// so note codes keep rising across tests.
class TestLembretes : public ScreenTest
{
    Q_OBJECT

    int count() { return contar(QStringLiteral("LEMBRETE")); }

private Q_SLOTS:
    // The fixed clock makes "today" in the prompt and the saved notice date always 2025-08-04.
    void initTestCase() { install(QStringLiteral("00000"), QDateTime(QDate(2025, 8, 4), QTime(8, 30))); }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        church->execute(QStringLiteral("DELETE FROM LEMBRETE"));
        errors.clear();
    }
    // Any error report collected during a test fails it and lists the reports.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    // Declared first, so its note is the first ever made and gets code 000001.
    void newNoteFromThePrompt()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Lembretes>();
        QStringList iniciais;
        responder(dialogs, {false, QStringLiteral("Ligar para o pastor"), {}, QStringLiteral("Alta"), QStringLiteral("Sobre o retiro")},
                  &iniciais);
        t->button(QStringLiteral("Btn_Incluir"))->click();
        // The user chosen at login is proposed, with today's date.
        QCOMPARE(iniciais, (QStringList{"Novo Lembrete", "ADMINISTRADOR", "2025-08-04"}));
        QCOMPARE(church->scalar(QStringLiteral("SELECT CDLEMBRETE || '/' || TITULO || '/' || LEMBR_PARA || '/' || PRIORIDADE "
                                               "|| '/' || DT_AVISO || '/' || DESC_LEMBR FROM LEMBRETE")).toString(),
                 QStringLiteral("000001/Ligar para o pastor/ADMINISTRADOR/Alta/2025-08-04/Sobre o retiro"));
        QCOMPARE(t->GRD_LEMBRETE->model()->rowCount(), 1);
        QVERIFY(t->GRD_LEMBRETE->itemText(0).contains(QStringLiteral("Ligar para o pastor")));

        responder(dialogs, {false, QStringLiteral("Segundo"), {}, {}, {}});
        t->button(QStringLiteral("Btn_Incluir"))->click();
        // The second note has no priority chosen and stores NULL, shown as '-'.
        QCOMPARE(church->scalar(QStringLiteral("SELECT COALESCE(PRIORIDADE, '-') FROM LEMBRETE WHERE CDLEMBRETE = '000002'")).toString(),
                 QStringLiteral("-"));
        QCOMPARE(t->GRD_LEMBRETE->model()->rowCount(), 2);
    }

    void cancelAndTypedCanceladoWriteNothing_data()
    {
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("cancel") << true << QString();
        QTest::newRow("typed Cancelado") << false << QStringLiteral("Cancelado");
    }
    // Both paths leave no row and take the dataset out of editing.
    void cancelAndTypedCanceladoWriteNothing()
    {
        QFETCH(bool, cancelar);
        QFETCH(QString, titulo);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Lembretes>();
        responder(dialogs, {cancelar, titulo, {}, QStringLiteral("Baixa"), QStringLiteral("texto")});
        t->button(QStringLiteral("Btn_Incluir"))->click();
        QCOMPARE(count(), 0);
        QVERIFY(!t->mainDataset()->isEditing());
    }

    void emptiedValuesLeaveOnlyTheCode()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Lembretes>();
        Resposta r;
        r.manterPara = false;
        r.limparData = true;
        responder(dialogs, r);
        t->button(QStringLiteral("Btn_Incluir"))->click();
        QCOMPARE(count(), 1);
        // Codes are never handed out twice, so this one follows the earlier tests' notes.
        QVERIFY(!church->scalar(QStringLiteral("SELECT CDLEMBRETE FROM LEMBRETE")).toString().isEmpty());
        QCOMPARE(church->scalar(QStringLiteral("SELECT COALESCE(TITULO, '-') || '/' || COALESCE(LEMBR_PARA, '-') || "
                                               "'/' || COALESCE(PRIORIDADE, '-') || '/' || COALESCE(CAST(DT_AVISO AS VARCHAR(10)), '-') "
                                               "|| '/' || COALESCE(DESC_LEMBR, '-') FROM LEMBRETE")).toString(),
                 QStringLiteral("-/-/-/-/-"));
    }

    void deleteAsksAndReadAloud()
    {
        church->execute(QStringLiteral("INSERT INTO LEMBRETE (CDLEMBRETE, TITULO, LEMBR_PARA, PRIORIDADE, DT_AVISO, DESC_LEMBR) "
                                       "VALUES ('000004', 'Chaves', 'Marta', 'Urgente', '2025-08-10', 'Devolver as chaves do templo')"));
        // Collects the texts handed to speech, so the test can read what would have been spoken.
        RecordingSpeechEngine speech;
        ScriptedDialogs dialogs;
        {
            auto t = abrir<TFrm_Lembretes>();
            t->button(QStringLiteral("Btn_Ouvir"))->click();
            const QString falado = speech.texts().join(' ');
            QVERIFY2(falado.contains(QStringLiteral("Lembrete para")) && falado.contains(QStringLiteral("Marta")), qPrintable(falado));
            QVERIFY(falado.contains(QStringLiteral("Devolver as chaves do templo")));
            QVERIFY(!falado.contains(QStringLiteral("10/08/2025"))); // the notice date is not read

            // A No answer keeps the row; the following Yes deletes it.
            dialogs.answers = {DialogLayer::No};
            t->button(QStringLiteral("Btn_Apagar"))->click();
            QCOMPARE(dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar esse Lembrete ???"));
            QCOMPARE(count(), 1);
            dialogs.answers = {DialogLayer::Yes};
            t->button(QStringLiteral("Btn_Apagar"))->click();
            QCOMPARE(count(), 0);

            dialogs.requests.clear();
            // On an empty list, delete raises exactly one box.
            t->button(QStringLiteral("Btn_Apagar"))->click();
            QCOMPARE(dialogs.requests.size(), 1);
            QCOMPARE(dialogs.requests[0].text, QStringLiteral("Não há Lembrete selecionado para apagar !!!"));
            // An empty list is read aloud silently.
            speech.log.clear();
            t->button(QStringLiteral("Btn_Ouvir"))->click();
            // Reading an empty list raises no box and speaks nothing.
            QCOMPARE(dialogs.requests.size(), 1);
            QVERIFY(speech.texts().isEmpty());
        }
    }

    void cardKeysAndReadOnlyMode()
    {
        church->execute(QStringLiteral("INSERT INTO LEMBRETE (CDLEMBRETE, TITULO) VALUES ('000001', 'Um')"));
        ScriptedDialogs dialogs;
        // Mode 1 is the read-only screen: only listen and exit are shown.
        auto t = abrir<TFrm_Lembretes>(1);
        QCOMPARE(botoesVisiveis(*t), (QStringList{"Btn_Ouvir", "Btn_Sair"}));
        // Calling the include handler directly still opens no prompt.
        t->Btn_IncluirClick();
        QVERIFY(dialogs.requests.isEmpty());

        t->GRD_LEMBRETE->setFocus();
        // None of these keys, plain or with Ctrl, may close the window, delete the card or open a
        // prompt.
        for (auto mods : {Qt::NoModifier, Qt::ControlModifier})
            for (int key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Tab, Qt::Key_Escape})
                QTest::keyClick(t->GRD_LEMBRETE, Qt::Key(key), mods);
        QVERIFY(t->isVisible());
        QCOMPARE(count(), 1);
        QVERIFY(dialogs.requests.isEmpty());
    }
};

QTEST_MAIN(TestLembretes)
#include "TestLembretes.moc"
