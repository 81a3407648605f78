// Databases made by an earlier version: what they lack of the schema script is created at the next open, the
// result matches a database made by this version, a failure or a kill midway leaves the rest for the next
// open, and an old installation's retreat income saves once upgraded.
#include "ScreenTest.h"
#include "core/AtualizaBanco.h"
#include "core/Instalacao.h"
#include "core/SubRecordEditor.h"
#include "events/Unt_Retiro.h"
#include "finance/MoneyTabs.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Script.h"
#include "platform/os/Paths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

namespace {

QString script(const QString &banco) { return banco == QLatin1String("config") ? Instalacao::scriptConfiguracao() : Instalacao::scriptIgreja(); }

// What an installation of the first release lacks (its tables added since), and an index and a column
// taken away to stand for objects added to existing tables.
QStringList comoAntigo(const QString &banco)
{
    if (banco == QLatin1String("config"))
        return {"DROP TABLE CODIGOS_EMITIDOS", "DROP INDEX IX_ACIGREJA_USUARIO", "ALTER TABLE CADIGREJA DROP SLOGAN"};
    return {"DROP TABLE TRAVA_EVENTO", "DROP TABLE CODIGOS_EMITIDOS", "DROP INDEX IX_CADMEMBRO_FSMEMBRO",
            "ALTER TABLE CONTATO DROP COMPLEMENTO"};
}

void envelhecer(Connection &c, const QString &banco)
{
    for (const QString &s : comoAntigo(banco))
        c.executeScriptStatement(s);
    c.forgetTableInfo();
}

// Every user table, column (type, width, nullability, default, collation) and index (segments, kind), sorted:
// two databases with the same picture have the same schema whatever order their objects were made in.
QStringList retrato(Connection &c)
{
    QStringList out;
    Dataset q(&c);
    q.setSql(
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || F.RDB$FIELD_TYPE || '/' || "
        "COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) || '/' || "
        "COALESCE(F.RDB$FIELD_SCALE, 0) || '/' || COALESCE(RF.RDB$NULL_FLAG, 0) || '/' || COALESCE(RF.RDB$COLLATION_ID, -1) || '/' || "
        "IIF(RF.RDB$DEFAULT_SOURCE IS NULL, '', 'D') AS L "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
        "UNION ALL "
        "SELECT 'INDEX ' || TRIM(I.RDB$INDEX_NAME) || ' ON ' || TRIM(I.RDB$RELATION_NAME) || ' ' || "
        "COALESCE(I.RDB$UNIQUE_FLAG, 0) || '/' || COALESCE(I.RDB$INDEX_TYPE, 0) || ' ' || "
        "COALESCE((SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME), '') "
        "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND I.RDB$INDEX_NAME NOT STARTING WITH 'RDB$'");
    q.open();
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName("L").asString();
    out.sort();
    return out;
}

// Child mode: upgrades the database and is killed inside the transaction of step `passo` (from 1).
int childMain(const QString &arquivo, const QString &banco, int passo)
{
    Connection c;
    c.setDatabase(arquivo);
    c.open();
    int n = 0;
    AtualizaBanco::setAntesDeConfirmar([&](const QString &) {
        if (++n == passo)
            std::raise(SIGKILL);
    });
    AtualizaBanco::atualizar(c, script(banco));
    return 0;
}

} // namespace

class TestAtualizaBanco : public ScreenTest
{
    Q_OBJECT
    QHash<QString, QStringList> novo; // the picture of a database this version makes
    QTemporaryDir modelos;             // one database of each kind made by this version, closed

    QString modelo(const QString &banco) const { return modelos.path() + '/' + banco + ".fdb"; }
    // A private copy of a database this version makes, with what the first release lacked taken away.
    QString velho(const QTemporaryDir &dir, const QString &banco)
    {
        const QString arquivo = dir.path() + "/velho.fdb";
        if (!QFile::copy(modelo(banco), arquivo))
            throw Error("copy failed");
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Connection c;
        c.setDatabase(arquivo);
        c.open();
        envelhecer(c, banco);
        return arquivo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString banco : {"config", "church"}) {
            Connection c;
            c.createDatabase(modelo(banco));
            Script(&c).run(script(banco));
            novo[banco] = retrato(c);
            // A new database has nothing to do.
            QCOMPARE(AtualizaBanco::atualizar(c, script(banco)), QStringList());
        }
    }
    void init() { AtualizaBanco::setAntesDeConfirmar(nullptr); }

    void oldDatabaseGetsWhatItLacks_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QStringList>("passos");
        QTest::newRow("config") << "config"
                                << QStringList{"coluna CADIGREJA.SLOGAN", "índice IX_ACIGREJA_USUARIO", "tabela CODIGOS_EMITIDOS"};
        QTest::newRow("church") << "church"
                                << QStringList{"índice IX_CADMEMBRO_FSMEMBRO", "coluna CONTATO.COMPLEMENTO",
                                               "tabela CODIGOS_EMITIDOS", "tabela TRAVA_EVENTO"};
    }
    void oldDatabaseGetsWhatItLacks()
    {
        QFETCH(QString, banco);
        QFETCH(QStringList, passos);
        QTemporaryDir dir;
        Connection c;
        c.setDatabase(velho(dir, banco));
        c.open();
        QVERIFY(retrato(c) != novo[banco]);

        QCOMPARE(AtualizaBanco::atualizar(c, script(banco)), passos);
        QCOMPARE(retrato(c), novo[banco]);
        QVERIFY(AtualizaBanco::pendentes(c, script(banco)).isEmpty());
        QVERIFY(c.tableInfo("CODIGOS_EMITIDOS").exists);
        // Reopened, it stays done.
        c.close();
        c.open();
        QCOMPARE(AtualizaBanco::atualizar(c, script(banco)), QStringList());
    }

    void failedStepLeavesTheRestForTheNextOpen()
    {
        QTemporaryDir dir;
        Connection c;
        c.setDatabase(velho(dir, "church"));
        c.open();
        c.execute("INSERT INTO CONTATO (CDCONTATO, NOME) VALUES ('000001', 'Ana')");
        AtualizaBanco::setAntesDeConfirmar([](const QString &passo) {
            if (passo == QLatin1String("tabela CODIGOS_EMITIDOS"))
                throw Error("disco cheio");
        });
        try {
            AtualizaBanco::atualizar(c, script("church"));
            QFAIL("the failed step was reported as done");
        } catch (const Error &e) {
            QVERIFY2(e.text().contains("tabela CODIGOS_EMITIDOS") && e.text().contains("disco cheio"), qPrintable(e.text()));
        }
        // The steps before it stay, the failed one left nothing, and the database is in use as before.
        QVERIFY(c.tableInfo("CONTATO").columns.contains("COMPLEMENTO"));
        QVERIFY(!c.tableInfo("CODIGOS_EMITIDOS").exists);
        QVERIFY(!c.tableInfo("TRAVA_EVENTO").exists);
        c.execute("UPDATE CONTATO SET COMPLEMENTO = 'fundos' WHERE CDCONTATO = '000001'");
        QCOMPARE(c.scalar("SELECT NOME || ' ' || COMPLEMENTO FROM CONTATO").toString(), QString("Ana fundos"));

        AtualizaBanco::setAntesDeConfirmar(nullptr);
        QCOMPARE(AtualizaBanco::atualizar(c, script("church")), (QStringList{"tabela CODIGOS_EMITIDOS", "tabela TRAVA_EVENTO"}));
        QCOMPARE(retrato(c), novo["church"]);
    }

    void killedMidwayIsFinishedByTheNextOpen_data()
    {
        QTest::addColumn<int>("passo");
        QTest::newRow("first step") << 1;
        QTest::newRow("a table") << 3;
        QTest::newRow("last step") << 4;
    }
    void killedMidwayIsFinishedByTheNextOpen()
    {
        QFETCH(int, passo);
        QTemporaryDir dir;
        const QString arquivo = velho(dir, "church");
        QStringList todos;
        {
            Connection c;
            c.setDatabase(arquivo);
            c.open();
            for (const auto &p : AtualizaBanco::pendentes(c, script("church")))
                todos << p.nome;
        }
        QCOMPARE(todos.size(), 4);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", arquivo, "church", QString::number(passo)});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Connection c;
        c.setDatabase(arquivo);
        c.open();
        QStringList restam;
        for (const auto &p : AtualizaBanco::pendentes(c, script("church")))
            restam << p.nome;
        QCOMPARE(restam, todos.mid(passo - 1));
        QCOMPARE(AtualizaBanco::atualizar(c, script("church")), todos.mid(passo - 1));
        QCOMPARE(retrato(c), novo["church"]);
        c.close();
        const QString gfix = QStandardPaths::findExecutable("gfix");
        if (gfix.isEmpty())
            QSKIP("gfix not installed");
        QProcess check;
        check.start(gfix, {"-v", "-full", "-user", "SYSDBA", arquivo});
        QVERIFY(check.waitForFinished(120000));
        const QByteArray out = check.readAllStandardOutput() + check.readAllStandardError();
        // A process killed while the engine writes may leave warnings (a pointer page not marked full), which
        // the engine mends as it goes; any error count is damage.
        const QString report = QString::fromUtf8(out);
        const bool errors = report.contains(QRegularExpression(QStringLiteral("Number of [^\\n:]*errors")));
        const bool onlyWarnings = !errors && report.contains(QStringLiteral("warnings"));
        QVERIFY2(!errors && (check.exitCode() == 0 || onlyWarnings), out.constData());
    }

    // An installation of the first release: its retreat income cannot be saved until the upgrade has run,
    // and then saves with its rows in the registers.
    void oldInstallationsIncomeSavesOnceUpgraded()
    {
        install(QStringLiteral("00000"), QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        seedBanks(church);
        church->executeScriptStatement("DROP TABLE TRAVA_EVENTO");
        church->forgetTableInfo();
        church->execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM) "
                        "VALUES ('000001', 'Retiro de Carnaval', '2026-02-14', '2026-02-17')");
        const auto salvar = [this] {
            ScriptedDialogs dialogs;
            auto t = abrir<TFrm_Retiro>(0, QSize(1366, 740));
            SubRecordEditor *lucro = t->Dinheiro()->income();
            t->pages()->setCurrentIndex(lucro->tabIndex());
            clickEnabled(lucro->button("Btn_Alt"), "Btn_Alt");
            lucro->dataset()->setValue("VL_DIZIMO", QVariant::fromValue(*Decimal::parse("10")));
            clickEnabled(lucro->button("Btn_Grv"), "Btn_Grv");
        };
        salvar();
        QVERIFY(!errors.isEmpty()); // the lock table is missing
        QCOMPARE(contar("LUCRORETIRO"), 0);
        QCOMPARE(contar("DIZIMO"), 0);
        errors.clear();

        QVERIFY(AtualizaBanco::atualizarNaEntrada(*church, Instalacao::scriptIgreja()));
        salvar();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(contar("LUCRORETIRO"), 1);
        QCOMPARE(church->scalar("SELECT VL_DIZIMO FROM DIZIMO WHERE CDRETIRO = '000001'").value<Decimal>().toString(), QString("10"));
        uninstall();
    }
};

int main(int argc, char **argv)
{
    Paths::prepareEngineLockFolder();
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]).toInt());
    }
    QApplication app(argc, argv);
    TestAtualizaBanco t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestAtualizaBanco.moc"
