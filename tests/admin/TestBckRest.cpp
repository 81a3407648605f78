// Backup and restore of the church database: the result is checked, the last good backup survives a failed
// run, a restore is proved good before it replaces the live database, and every row comes back.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "admin/Cls_BckRest.h"
#include "admin/Unt_BckRest.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

class TestBckRest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogs;
    int encerrou = 0;

    Connection &igreja() { return *inst->conexao().Conexao; }
    QString fbk() const { return QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORA.fbk"; }
    QString fbkOld() const { return QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORAOLD.fbk"; }

    QByteArray foto() const
    {
        QByteArray b;
        for (int i = 0; i < 70000; ++i)
            b.append(char((i * 31 + 7) & 0xFF));
        return b;
    }

    void povoar()
    {
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'João da Silva')");
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000002', 'Maria Conceição')");
        igreja().execute("INSERT INTO FOTOSMEMBRO (CDFTMEMBRO, CDMEMBRO, TITULO, FOTO) VALUES ('000001', '000001', "
                         "'Batismo', :F)", {{"F", foto()}});
        igreja().execute("INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, IDENTDOC, DESCRICAO, NOBANCO, DOCUMENTO) VALUES "
                         "('000001', '000001', 'Nota fiscal', 'Conta de luz de março', 'S', :D)",
                         {{"D", QByteArray("%PDF-1.4 documento\0binário", 26)}});
    }

    // Every user table of the church database, each as its rows in key order.
    QMap<QString, QList<QVariantList>> conteudo()
    {
        QMap<QString, QList<QVariantList>> tudo;
        Dataset tabelas(&igreja());
        tabelas.setSql("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                       "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
        tabelas.open();
        QStringList nomes;
        for (tabelas.first(); !tabelas.eof(); tabelas.next())
            nomes << tabelas.value(0).toString();
        for (const QString &t : nomes) {
            Dataset q(&igreja());
            q.setSql("SELECT * FROM " + t + " ORDER BY 1");
            q.open();
            QList<QVariantList> linhas;
            for (q.first(); !q.eof(); q.next()) {
                QVariantList l;
                for (int i = 0; i < q.fieldCount(); ++i)
                    l << q.value(i);
                linhas << l;
            }
            tudo.insert(t, linhas);
        }
        return tudo;
    }

    std::unique_ptr<TFrm_BckRest> tela(int tipo)
    {
        auto t = std::make_unique<TFrm_BckRest>(&inst->conexao());
        t->Tipo = tipo;
        t->ArqBanco = inst->churchFile();
        t->ArqFbK = fbk();
        t->encerrar = [this] { ++encerrou; };
        return t;
    }

private slots:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogs = std::make_unique<ScriptedDialogs>();
        encerrou = 0;
        inst->conexao();
    }
    void cleanup()
    {
        dialogs.reset();
        inst.reset();
    }

    void backupRestauraCadaTabela()
    {
        povoar();
        const auto antes = conteudo();
        QVERIFY(antes.size() > 100);
        QCOMPARE(antes.value("FOTOSMEMBRO").size(), 1);

        auto b = tela(0);
        QVERIFY(b->Executar());
        QVERIFY(QFileInfo(fbk()).size() > 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Cópia Realizada com Sucesso."));
        QCOMPARE(encerrou, 1);

        // What is lost after the backup comes back with the restore.
        igreja().execute("DELETE FROM FOTOSMEMBRO");
        igreja().execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Trocado'");
        igreja().execute("DELETE FROM DOCSCTSPAG");

        auto r = tela(1);
        r->show();
        QTRY_VERIFY(r->Btn_Restaurar->isVisible());
        QCOMPARE(encerrou, 1); // nothing runs before "Restaurar"
        QTest::mouseClick(r->Btn_Restaurar, Qt::LeftButton);
        QCOMPARE(dialogs->requests.last().caption, QString("Restauração de dados Realizada com Sucesso."));
        QCOMPARE(encerrou, 2);
        QVERIFY(QFileInfo::exists(TBckRest::nomeAnterior(inst->churchFile())));
        QVERIFY(!QFileInfo::exists(inst->churchFile() + ".restaurando"));

        const auto depois = conteudo(); // the connection opens again on the swapped-in file
        QCOMPARE(depois.keys(), antes.keys());
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(igreja().scalar("SELECT FOTO FROM FOTOSMEMBRO").toByteArray(), foto());

        // A second press in the same window does nothing.
        const int pedidos = dialogs->requests.size();
        r->Btn_RestaurarClick();
        QCOMPARE(dialogs->requests.size(), pedidos);
    }

    void rotacaoDeGeracoes()
    {
        TBckRest bck(&inst->conexao());
        bck.Backup(inst->churchFile(), fbk());
        QVERIFY(!QFile::exists(fbkOld()));
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Segunda')");
        const QByteArray primeira = [&] { QFile f(fbk()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        bck.Backup(inst->churchFile(), fbk());
        QVERIFY(QFile::exists(fbkOld()));
        QFile old(fbkOld());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), primeira);
    }

    void falhaNaoDestroiUltimaCopia()
    {
        TBckRest bck(&inst->conexao());
        bck.Backup(inst->churchFile(), fbk());
        bck.Backup(inst->churchFile(), fbk());
        const qint64 tamanho = QFileInfo(fbk()).size();
        const qint64 tamanhoOld = QFileInfo(fbkOld()).size();

        // A target the engine cannot write: the failure is reported, never success, and both generations stay.
        auto b = tela(0);
        b->ArqFbK = inst->folder() + "nao-existe/ZAMBRELINORA.fbk";
        QVERIFY(!b->Executar());
        QCOMPARE(encerrou, 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção, Contate o Suporte"));
        QVERIFY(dialogs->requests.last().text.startsWith("Erro em Realizar o Processo:\n"));
        QCOMPARE(QFileInfo(fbk()).size(), tamanho);
        QCOMPARE(QFileInfo(fbkOld()).size(), tamanhoOld);
    }

    void restauracaoInvalidaMantemBancoVivo()
    {
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Fica')");
        QFile lixo(fbk());
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
        lixo.close();

        auto r = tela(1);
        QVERIFY(!r->Executar());
        QCOMPARE(encerrou, 0);
        QCOMPARE(dialogs->requests.last().caption, QString("Atenção, Contate o Suporte"));
        QVERIFY(!QFileInfo::exists(inst->churchFile() + ".restaurando"));
        QVERIFY(!QFileInfo::exists(TBckRest::nomeAnterior(inst->churchFile())));
        QCOMPARE(igreja().scalar("SELECT FSMEMBRO FROM CADMEMBRO").toString(), QString("Fica"));
    }

    void restaurarSemCopiaRecusa()
    {
        QVERIFY(!criarBckRest(nullptr, &inst->conexao(), inst->databaseFolder(), "001", 1));
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].text, QString("Não foi possivel localizar o arquivo."));
        QCOMPARE(dialogs->requests[0].caption, QString("Contate o Suporte"));
        std::unique_ptr<TFrm_BckRest> b(criarBckRest(nullptr, &inst->conexao(), inst->databaseFolder(), "001", 0));
        QCOMPARE(b->windowTitle(), QString("Cópia de Segurança"));
        QCOMPARE(b->ArqBanco, inst->churchFile());
        QCOMPARE(b->ArqFbK, QFileInfo(inst->churchFile()).path() + "/ZAMBRELINORA.fbk");
    }
};

QTEST_MAIN(TestBckRest)
#include "TestBckRest.moc"
