// Maintenance scripts: the cipher round-trips, each statement of a script is committed as it completes (a
// failure names the statement and keeps what ran before it), and only the administrator runs scripts.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "admin/Cls_Script.h"
#include "admin/Unt_Script.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each test gets a new installation and dialog recorder from init, and cleanup drops them
// afterwards, so no script run or loaded file carries over into the next test.
class TestScript : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // igreja reaches the database a script runs on while Rdb_Banco is checked; cfg reaches the one
    // chosen by Rdb_Configuracao. Both belong to the installation's conexao() and are only
    // borrowed here.
    Connection &igreja() { return *inst->conexao().Conexao; }
    Connection &cfg() { return *inst->conexao().ConexaoCFG; }

    // Writes the SQL through Encripta into the installation's folder and returns the full path.
    // Tests queue that path as the answer to the window's file dialog. The file is written as it
    // would be shipped, so loading it goes through Desencripta. Whether open() succeeded is not
    // checked.
    QString gravar(const QString &nome, const QByteArray &sql)
    {
        const QString arquivo = inst->folder() + nome;
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(Encripta(sql));
        return arquivo;
    }

    // Row count of CADMEMBRO. Tests use it to see whether an INSERT in a script ran, for example 2
    // after the two-statement script and 0 when the user is refused.
    int membros() { return igreja().scalar("SELECT COUNT(*) FROM CADMEMBRO").toInt(); }

private slots:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        inst->conexao();
    }
    void cleanup()
    {
        // Released in the reverse order of init, the dialog recorder before the installation it
        // was created after.
        dialogs.reset();
        inst.reset();
    }

    void cifraIdaEVolta_data()
    {
        // The rows cover the empty input, a Latin-1 statement ending in CRLF, 300 equal bytes,
        // each byte value 0 to 255 once, and text with blanks at both ends, which a trimming
        // loader could lose if they showed in the cipher text.
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("sql") << QByteArray("UPDATE CADMEMBRO SET FSMEMBRO = 'Jo\xe3o' WHERE CDMEMBRO = '000001';\r\n");
        QTest::newRow("repetidos") << QByteArray(300, 'a');
        QByteArray todos;
        for (int i = 0; i < 256; ++i)
            todos.append(char(i));
        QTest::newRow("todos os bytes") << todos;
        QTest::newRow("brancos nas pontas") << QByteArray("\n\n  SELECT 1 FROM RDB$DATABASE;  \n");
    }
    void cifraIdaEVolta()
    {
        QFETCH(QByteArray, texto);
        const QByteArray cifrado = Encripta(texto);
        // Printable lines, so trimming and joining lines as the window loads them keeps it intact.
        QCOMPARE(cifrado.trimmed(), cifrado);
        // Only inputs longer than 8 bytes are checked for their start showing through. For the
        // 300-byte row, the eight bytes "aaaaaaaa" must not appear anywhere in the cipher text.
        if (texto.size() > 8)
            QVERIFY(!cifrado.contains(texto.left(8)));
        QCOMPARE(Desencripta(cifrado), texto);
    }

    void executaNoBancoEscolhido()
    {
        // The user code "00000" is allowed to run scripts; somenteAdministrador shows that "00001"
        // is refused.
        TFrm_Script tela(&inst->conexao(), "00000");
        // The first database is the default target, so a script loaded and run with no other
        // choice goes to igreja().
        QVERIFY(tela.Rdb_Banco->isChecked());
        // The answer is queued before the click, so the file dialog opened by Btn_Carregar takes
        // this path without showing anything.
        dialogs->fileAnswers << gravar("a.MTO", "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Jo\xe3o');\n"
                                                "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000002', 'Ana');\n");
        QTest::mouseClick(tela.Btn_Carregar, Qt::LeftButton);
        QTest::mouseClick(tela.Btn_Executar, Qt::LeftButton);
        // The success message must be the last dialog, which means both INSERTs ran without an
        // error being shown after it.
        QCOMPARE(dialogs->requests.last().text, QString("Manutenção Realizada Com Sucesso."));
        QCOMPARE(membros(), 2);
        QCOMPARE(igreja().scalar("SELECT FSMEMBRO FROM CADMEMBRO WHERE CDMEMBRO = '000001'").toString(), QString("João"));
        // Run once per load.
        const int pedidos = dialogs->requests.size();
        // A second run with nothing loaded must add no dialog: running clears the loaded text, so
        // the same file cannot be applied twice by accident.
        QTest::mouseClick(tela.Btn_Executar, Qt::LeftButton);
        QCOMPARE(dialogs->requests.size(), pedidos);
        QVERIFY(tela.textoCarregado().isEmpty());

        // The configuration database by the radio group.
        dialogs->fileAnswers << gravar("b.MTO", "INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA, VERSAO) VALUES ('009', 'Nova', '2.0.0.0');");
        // The slots are called directly here; the clicks above showed that the buttons are wired
        // to them.
        tela.Btn_CarregarClick();
        // The radio button is changed after loading and before running, so the target database is
        // read when Executar runs, not when the file is loaded.
        tela.Rdb_Configuracao->setChecked(true);
        tela.Btn_ExecutarClick();
        QCOMPARE(cfg().scalar("SELECT VERSAO FROM CADIGREJA WHERE CDIGREJA = '009'").toString(), QString("2.0.0.0"));
    }

    void falhaNoMeioGuardaOQueJaRodou()
    {
        TFrm_Script tela(&inst->conexao(), "00000");
        // The script has five statements and the fourth names a table that does not exist. The
        // first three must stay in effect and the fifth must never run.
        dialogs->fileAnswers << gravar("c.MTO", "CREATE TABLE MANUTENCAO (X INTEGER);\n"
                                                "INSERT INTO MANUTENCAO (X) VALUES (7);\n"
                                                "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Um');\n"
                                                "INSERT INTO TABELA_QUE_NAO_EXISTE (X) VALUES (1);\n"
                                                "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000003', 'Tres');\n");
        tela.Btn_CarregarClick();
        // Loading alone executes nothing: the table the script creates is still absent.
        QVERIFY(!igreja().tableInfo("MANUTENCAO").exists);
        tela.Btn_ExecutarClick();
        const auto &erro = dialogs->requests.last();
        QCOMPARE(erro.caption, QString("Erro, Contate o Suporte"));
        QCOMPARE(erro.icon, DialogLayer::Icon::Error);
        QVERIFY(erro.text.startsWith("Erro ao Realizar Manutenção.\nContate o Suporte.\n"));
        // Statements are counted from 1 in the order they appear, so the failing INSERT is
        // reported as command 4, followed by its own text.
        QVERIFY2(erro.text.contains("Erro no comando 4 do script: INSERT INTO TABELA_QUE_NAO_EXISTE"), qPrintable(erro.text));
        // The table made before the failure stays with its row, seen by this connection and by a new one; the
        // script stops at the failing statement.
        QVERIFY(igreja().tableInfo("MANUTENCAO").exists);
        QCOMPARE(igreja().scalar("SELECT X FROM MANUTENCAO").toInt(), 7);
        // LIST returns only "000001": the member from statement 3 was kept and the one from
        // statement 5 was never inserted.
        QCOMPARE(igreja().scalar("SELECT LIST(CDMEMBRO) FROM CADMEMBRO").toString(), QString("000001"));
        // A second connection opened on the same database and account also sees the row, so the
        // earlier statements were committed and not just visible inside the test connection's
        // transaction.
        Connection outra;
        outra.setDatabase(igreja().database());
        outra.setAccount(igreja().account());
        QCOMPARE(outra.scalar("SELECT COUNT(*) FROM MANUTENCAO").toInt(), 1);
        outra.close();
        // The load stays, so the script can be run again.
        QVERIFY(!tela.textoCarregado().isEmpty());
    }

    void somenteAdministrador()
    {
        // A user code other than "00000" gets the warning, and the loaded script is not applied.
        TFrm_Script tela(&inst->conexao(), "00001");
        dialogs->fileAnswers << gravar("d.MTO", "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Um');");
        tela.Btn_CarregarClick();
        tela.Btn_ExecutarClick();
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção"));
        QVERIFY(dialogs->requests.last().text.startsWith("Somente o Administrador"));
        QCOMPARE(membros(), 0);
    }

    void arquivoInvalido_data()
    {
        // The extension check is case-sensitive: ".mto" in lower case is refused exactly like
        // ".sql".
        QTest::addColumn<QString>("nome");
        QTest::newRow("minúsculas") << "e.mto";
        QTest::newRow("outra extensão") << "e.sql";
    }
    void arquivoInvalido()
    {
        QFETCH(QString, nome);
        TFrm_Script tela(&inst->conexao(), "00000");
        dialogs->fileAnswers << gravar(nome, "DELETE FROM CADMEMBRO;");
        tela.Btn_CarregarClick();
        // The refusal is the only dialog, and the loaded text stays empty.
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].text, QString("Este não é um arquivo de manutenção válido."));
        QVERIFY(tela.textoCarregado().isEmpty());
        // Nothing loaded: "Executar" does nothing.
        tela.Btn_ExecutarClick();
        // Still one request: with nothing loaded, Executar neither warns nor runs anything.
        QCOMPARE(dialogs->requests.size(), 1);
    }
};

QTEST_MAIN(TestScript)
#include "TestScript.moc"
