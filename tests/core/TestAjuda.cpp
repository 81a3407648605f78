/*
 * Checks the help pop-ups and help windows. TAjuda gives fixed titles and texts by id, and
 * executar turns its title and text into an AlertWindow that the test inspects for placement,
 * display time, buttons and closing. Two help windows are also checked: TFrm_ImagenAjuda for its
 * tabs, hidden texts and skin, and TFrm_Ajuda for reading aloud and changing the font. The pop-ups
 * outlive the TAjuda that made them, so cleanup deletes every open alert to keep one test's
 * windows out of the next.
 */
#include "Fixture.h"
#include "core/Cls_Ajuda.h"
#include "core/Prj_Skin.h"
#include "core/Unt_Ajuda.h"
#include "core/Unt__ImagenAjuda.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/AlertWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {
// Fixed texts separate lines with carriage return (char 13), never '\n', so the split is on char
// 13 alone.
QStringList linhasDe(const QString &texto) { return texto.split(QChar(13)); }

// The last call of the ouvir-dados handler: its three arguments, plus how many calls there have
// been.
struct Clique
{
    QObject *sender = nullptr;
    AlertWindow *alerta = nullptr;
    int indice = -1;
    int vezes = 0;
};
} // namespace

class TestAjuda : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Pop-ups are not owned by TAjuda and stay open after it is destroyed, so they are deleted
        // here one by one.
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
    }

    void fixedTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("users: a line of hyphens") << 2 << "Ajuda Sobre Usúarios" << 65 << 20 << QString(118, '-');
        QTest::newRow("users: doubled blank kept") << 2 << "Ajuda Sobre Usúarios" << 65 << 9 << "Apagar: Apaga  o Usuário Selecionado";
        // A blank line is stored as a single space, not as an empty string.
        QTest::newRow("users: blank line") << 2 << "Ajuda Sobre Usúarios" << 65 << 64 << " ";
        QTest::newRow("users: last line") << 2 << "Ajuda Sobre Usúarios" << 65 << 65 << "O Resto é a Mesma Funcionalidade da Aba de Acessos.";
        // The backup runs inside the program: the text tells what the user sees, and that the end message is the result.
        QTest::newRow("backup: no other window") << 3 << "Backup (Copia de Segurança)." << 9 << 1
                                                << "Atenção, esse processo é feito pelo próprio programa; nenhuma outra tela será aberta.";
        QTest::newRow("restore: same warning") << 4 << "Restaurar os dados de uma Copia de Segurança." << 9 << 6 << " ";
        QTest::newRow("restore: the message is the result")
            << 4 << "Restaurar os dados de uma Copia de Segurança." << 9 << 7
            << "O resultado é a mensagem que aparece no fim: \"Processo Realizado com Sucesso!\" quer dizer que tudo deu certo, "
               "e então o sistema será fechado, para que o processo seja concluído.";
    }
    void fixedTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, titulo);
        QFETCH(int, linhas);
        QFETCH(int, linha);
        QFETCH(QString, texto);
        QCOMPARE(TAjuda::tituloFixo(id), titulo);
        const QStringList l = linhasDe(TAjuda::textoFixo(id));
        QCOMPARE(l.size(), linhas);
        // The line number in the data is 1-based, hence the minus one.
        QCOMPARE(l.at(linha - 1), texto);
        QVERIFY(!TAjuda::textoFixo(id).contains('\n'));
    }

    void callersTextShowsBottomRightForSevenSeconds()
    {
        TAjuda ajuda;
        ajuda.setTituloAjuda(QStringLiteral("Avisos do Sistema"));
        // Caller text uses char 13 between its lines; the label below shows the same break as
        // '\n'.
        ajuda.setTextoAjuda(QStringLiteral("O(s) Membro(s) Faz(em) Aniversario Hoje.") + QChar(13) + QStringLiteral("000001 - Ana Souza"));
        // Id 0 keeps the caller's title and text, and DxAjuda returns the pop-up that executar
        // just made.
        AlertWindow *alerta = ajuda.executar(0);
        QCOMPARE(ajuda.DxAjuda(), alerta);
        QVERIFY(alerta->isVisible());
        QCOMPARE(alerta->caption(), QStringLiteral("Avisos do Sistema"));
        QCOMPARE(alerta->findChild<QLabel *>("text")->text(), QStringLiteral("O(s) Membro(s) Faz(em) Aniversario Hoje.\n000001 - Ana Souza"));
        const QRect tela = QApplication::primaryScreen()->availableGeometry();
        QCOMPARE(alerta->width(), 400);
        // Both gaps under 10 pixels place the 400-pixel-wide pop-up in the bottom-right corner of
        // the primary screen's available area.
        QVERIFY(tela.right() - alerta->geometry().right() < 10);
        QVERIFY(tela.bottom() - alerta->geometry().bottom() < 10);
        // Just after showing, the countdown lies in (6000, 7000], meaning a display time of seven
        // seconds.
        QVERIFY2(alerta->remainingTime() > 6000 && alerta->remainingTime() <= 7000, qPrintable(QString::number(alerta->remainingTime())));
        QCOMPARE(alerta->button(0)->toolTip(), QStringLiteral("Ouvir Dados"));
        QCOMPARE(alerta->button(0)->size(), QSize(24, 24));
    }

    void identifier_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("titulo");
        // A known id replaces the caller's title with its fixed one; unknown id 9 keeps the
        // caller's title.
        QTest::newRow("fixed text overwrites the caller's") << 4 << "Restaurar os dados de uma Copia de Segurança.";
        QTest::newRow("unknown identifier keeps the caller's") << 9 << "Meu título";
    }
    void identifier()
    {
        QFETCH(int, id);
        QFETCH(QString, titulo);
        TAjuda ajuda;
        ajuda.setTituloAjuda(QStringLiteral("Meu título"));
        ajuda.setTextoAjuda(QStringLiteral("Meu texto"));
        AlertWindow *alerta = ajuda.executar(id);
        QCOMPARE(ajuda.TituloAjuda(), titulo);
        QCOMPARE(alerta->caption(), titulo);
    }

    void emptyTextShowsTheTitleAlone()
    {
        TAjuda ajuda;
        ajuda.setTituloAjuda(QStringLiteral("Avisos do Sistema"));
        AlertWindow *alerta = ajuda.executar(0);
        QVERIFY(alerta->isVisible());
        // With no text the text label is hidden and only the caption shows.
        QVERIFY(!alerta->findChild<QLabel *>("text")->isVisibleTo(alerta));
        QVERIFY(alerta->findChild<QLabel *>("caption")->isVisibleTo(alerta));
    }

    void ouvirDadosReachesTheCallersHandler()
    {
        TAjuda ajuda;
        Clique clique;
        ajuda.setOuvirDados([&clique](QObject *s, AlertWindow *a, int i) {
            // Each call overwrites the record and counts one more call, so vezes 1 means the click
            // reached the handler exactly once.
            clique = {s, a, i, clique.vezes + 1};
        });
        ajuda.setTituloAjuda(QStringLiteral("Avisos do Sistema"));
        AlertWindow *primeiro = ajuda.executar(0);
        ajuda.setTituloAjuda(QStringLiteral("Outro"));
        // A second pop-up with another title; clicking the first still reports the first pop-up
        // and its own caption.
        AlertWindow *segundo = ajuda.executar(0);
        QTest::mouseClick(primeiro->button(0), Qt::LeftButton);
        QCOMPARE(clique.vezes, 1);
        QCOMPARE(clique.alerta, primeiro);
        QCOMPARE(clique.indice, 0);
        QCOMPARE(clique.alerta->caption(), QStringLiteral("Avisos do Sistema")); // each keeps its own text
        // A newer pop-up is placed above the older one rather than on top of it.
        QVERIFY(segundo->geometry().bottom() < primeiro->geometry().top()); // stacked, not covering
    }

    void buttonWithoutHandlerOrObjectDoesNothing()
    {
        auto ajuda = std::make_unique<TAjuda>();
        AlertWindow *alerta = ajuda->executar(3);
        // A click with no handler set has no effect the test can see.
        QTest::mouseClick(alerta->button(0), Qt::LeftButton);
        int vezes = 0;
        ajuda->setOuvirDados([&vezes](QObject *, AlertWindow *, int) { ++vezes; });
        // The handler is set and its TAjuda destroyed before the click, so the handler must not
        // run even though the pop-up is still shown.
        ajuda.reset();
        QVERIFY(alerta->isVisible()); // the pop-up outlives its object
        QTest::mouseClick(alerta->button(0), Qt::LeftButton);
        QCOMPARE(vezes, 0);
    }

    void pointerAndPinHoldTheDisplayTime()
    {
        TAjuda ajuda;
        AlertWindow *alerta = ajuda.executar(2);
        QEvent sai(QEvent::Leave);
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(alerta, &entra);
        // While the pointer is inside, the countdown stops (-1); on leaving it starts again.
        QCOMPARE(alerta->remainingTime(), -1);
        QApplication::sendEvent(alerta, &sai);
        QVERIFY(alerta->remainingTime() > 0);
        // Pinning also stops the countdown, and a second click unpins and starts it again.
        alerta->pinButton()->click();
        QCOMPARE(alerta->remainingTime(), -1);
        alerta->pinButton()->click();
        QVERIFY(alerta->remainingTime() > 0);
    }

    void rightClickOrCloseButtonCloseAtOnce()
    {
        TAjuda ajuda;
        QPointer<AlertWindow> primeiro = ajuda.executar(1);
        QPointer<AlertWindow> segundo = ajuda.executar(1);
        // A right click anywhere on the first pop-up and a left click on the second's close button
        // each close their pop-up.
        QTest::mouseClick(primeiro, Qt::RightButton, {}, QPoint(20, 40));
        QTest::mouseClick(segundo->closeButton(), Qt::LeftButton);
        // QTRY_VERIFY keeps processing events until both QPointers are null, that is, until both
        // windows are gone.
        QTRY_VERIFY(primeiro.isNull() && segundo.isNull());
        QVERIFY(!ajuda.DxAjuda());
    }

    void hidesItselfAfterItsDisplayTime()
    {
        AlertWindow::Look look;
        // Short times keep the wait brief; after showing and then hiding, the window is gone
        // without any user action.
        look.displayTime = 30;
        look.hideTime = 30;
        QPointer<AlertWindow> alerta = new AlertWindow(QStringLiteral("Aviso"), QStringLiteral("texto"), {}, look);
        alerta->popUp();
        QTRY_VERIFY(alerta.isNull());
    }

    void pictureHelpSwapsTextAndPicture()
    {
        // Built with a skin name; the last assertion checks that this name alone sets the window's
        // palette.
        TFrm_ImagenAjuda janela(QStringLiteral("MySkin_Coffee"), QStringLiteral("N"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Ajuda ( Onde Estiver Texto, Role o Mouse para Ler todo Conteudo )"));
        QStringList abas;
        for (int i = 0; i < janela.Pgc_Ajuda->count(); ++i)
            abas << janela.Pgc_Ajuda->tabText(i);
        QCOMPARE(abas, (QStringList{"Suporte", "Funcão dos Botões", "Grade de Membros", "Aplicando Filtros",
                                    "Visualização de Foto Statos", "Visualização de Cartões", "Parâmetros", "Usuários",
                                    "Contas a Pagar", "Contas a Pagar Cubo"}));
        // All four text areas start hidden, and each button toggles its own text.
        for (QTextEdit *m : {janela.Mmo_Parametros, janela.Mmo_Usuarios, janela.Mmo_CtsPagar, janela.Mmo_Cubo})
            QVERIFY2(m->isHidden(), qPrintable(m->objectName()));
        QCOMPARE(janela.Btn_Parametros->toolTip(), QStringLiteral("Exibir/Esconder Informações"));
        janela.Btn_Parametros->click();
        QVERIFY(!janela.Mmo_Parametros->isHidden());
        janela.Btn_Parametros->click();
        QVERIFY(janela.Mmo_Parametros->isHidden());
        janela.Btn_Cubo->click();
        QVERIFY(!janela.Mmo_Cubo->isHidden());
        // Nothing on the payable tab brings its text up.
        QVERIFY(janela.Pgc_Ajuda->widget(8)->findChildren<QToolButton *>().isEmpty());
        // The separate skin rule: the name alone applies it.
        QCOMPARE(janela.palette().color(QPalette::Window), SkinPaleta(QStringLiteral("MySkin_Coffee")).color(QPalette::Window));
    }

    void textHelpReadsAloudAndChangesTheFont()
    {
        RecordingSpeechEngine voz;
        ScriptedDialogs dialogos;
        // Only the font dialog is answered, with Courier New 22; any other dialog is rejected.
        dialogos.onExec = [](QDialog *d) {
            auto *fonte = qobject_cast<QFontDialog *>(d);
            if (!fonte)
                return int(QDialog::Rejected);
            fonte->setCurrentFont(QFont(QStringLiteral("Courier New"), 22));
            return int(QDialog::Accepted);
        };
        TFrm_Ajuda janela(1);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Ajuda do Sistema"));
        janela.Btn_Ouvir->click();
        // A single queued entry holding the whole plain text of the help, read with voice 1.
        QCOMPARE(voz.queuedTexts(), QStringList{janela.Rch_Ajuda->toPlainText()});
        QCOMPARE(voz.queue.at(0).voice, 1);

        QTextCursor cursor = janela.Rch_Ajuda->textCursor();
        cursor.setPosition(0);
        // The first five characters are selected, so the new font applies to them alone: position
        // 3 has size 22 and position 40 keeps its old size.
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        janela.Rch_Ajuda->setTextCursor(cursor);
        janela.Btn_Fonte->click();
        QTextCursor lido(janela.Rch_Ajuda->document());
        lido.setPosition(3);
        QCOMPARE(lido.charFormat().font().pointSize(), 22);
        lido.setPosition(40);
        QVERIFY(lido.charFormat().font().pointSize() != 22);

        janela.show();
        // Closing empties the speech queue and leaves the window with no voice.
        janela.Btn_Sair->click();
        QVERIFY(voz.queue.isEmpty()); // closing ends the reading
        QVERIFY(!janela.Voz());
    }
};

QTEST_MAIN(TestAjuda)
#include "TestAjuda.moc"
