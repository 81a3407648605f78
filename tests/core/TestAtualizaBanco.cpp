// Databases made by an earlier version: what they lack of the schema script is created at the next open, the
// result matches a database made by this version, a failure or a kill midway leaves the rest for the next
// open, and an old installation's retreat income saves once upgraded.
#include "ScreenTest.h"
#include "core/AtualizaBanco.h"
#include "core/Funcoes.h"
#include "core/Instalacao.h"
#include "core/SubRecordEditor.h"
#include "events/Unt_Retiro.h"
#include "finance/MoneyTabs.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"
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

// Child mode: one login's upgrade of the database, which strace kills at a chosen page write.
int entrarMain(const QString &arquivo, const QString &banco)
{
    Connection c;
    c.setDatabase(arquivo);
    c.open();
    try {
        AtualizaBanco::atualizar(c, script(banco));
    } catch (const std::exception &) {
        return 1;
    }
    return 0;
}

// The page writes of one login's upgrade of `arquivo`, counted on a copy of it the way the kill is aimed.
int escritasDaEntrada(const QString &arquivo, const QString &banco)
{
    QTemporaryDir dir;
    const QString copia = dir.path() + "/copia.fdb";
    if (!QFile::copy(arquivo, copia))
        qFatal("copy failed");
    return countCalls("pwrite64", QCoreApplication::applicationFilePath(), {"--entrar", copia, banco}).busiest;
}

// One login's upgrade killed at its n-th page write; false when it ended before.
bool entrarMorto(const QString &arquivo, const QString &banco, int n)
{
    return killedAtCall("pwrite64", n, QCoreApplication::applicationFilePath(), {"--entrar", arquivo, banco});
}

// The relation numbers that pages are registered for with no table of that number: what a table creation
// cut short leaves behind.
int paginasSemTabela(Connection &c)
{
    return c.scalar("SELECT COUNT(DISTINCT P.RDB$RELATION_ID) FROM RDB$PAGES P WHERE NOT EXISTS "
                    "(SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_ID = P.RDB$RELATION_ID)")
        .toInt();
}

// Reads every stored table once, as the next days of use would. A killed transaction leaves dead row versions
// whose index entries are already gone; the engine frees such versions when a reader meets them, and until then a
// full validation reports them as "missing entries". A live row without its index entry is still reported.
void lerTudo(const QString &arquivo)
{
    Connection c;
    c.setDatabase(arquivo);
    c.open();
    const QString tabelas = c.scalar("SELECT LIST(TRIM(RDB$RELATION_NAME), '|') FROM RDB$RELATIONS "
                                     "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0")
                                .toString();
    for (QString t : tabelas.split('|', Qt::SkipEmptyParts))
        c.scalar("SELECT COUNT(*) FROM \"" + t.replace('"', QStringLiteral("\"\"")) + '"');
    c.close();
}

// A full validation of the closed database: empty when it found no error (warnings, such as pages a kill
// left unused, are not damage), else its report.
QString validacao(const QString &arquivo)
{
    const QString gfix = QStandardPaths::findExecutable("gfix");
    if (gfix.isEmpty())
        qFatal("gfix is not installed (tools/install-deps installs it)");
    QProcess check;
    check.start(gfix, {"-v", "-full", "-user", "SYSDBA", arquivo});
    if (!check.waitForFinished(120000))
        qFatal("gfix did not end");
    const QString report = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    const bool errors = report.contains(QRegularExpression(QStringLiteral("Number of [^\\n:]*errors")));
    const bool onlyWarnings = !errors && report.contains(QStringLiteral("warnings"));
    return !errors && (check.exitCode() == 0 || onlyWarnings) ? QString() : report;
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

    // The income of retreat 000001 saved on its screen as a user does: the save locks the event's row in
    // TRAVA_EVENTO and takes the register's codes from CODIGOS_EMITIDOS.
    void salvarLucroDoRetiro()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>(0, QSize(1366, 740));
        SubRecordEditor *lucro = t->Dinheiro()->income();
        t->pages()->setCurrentIndex(lucro->tabIndex());
        clickEnabled(lucro->button("Btn_Alt"), "Btn_Alt");
        lucro->dataset()->setValue("VL_DIZIMO", QVariant::fromValue(*Decimal::parse("10")));
        clickEnabled(lucro->button("Btn_Grv"), "Btn_Grv");
    }

    // Three logins' upgrades of `arquivo`; after them it must hold every table and column, no pages or checks
    // of a table that is not there, validate clean, and take a save that needs the new tables.
    void tresEntradasTerminam(const QString &arquivo, const QString &banco, const QString &ponto)
    {
        QStringList avisos;
        {
            ScriptedDialogs dialogs;
            for (int i = 0; i < 3; ++i) {
                Connection c;
                c.setDatabase(arquivo);
                c.open();
                AtualizaBanco::atualizarNaEntrada(c, script(banco));
            }
            for (const auto &r : dialogs.requests)
                avisos << r.text;
        }
        const QString onde = ponto + '\n' + avisos.join('\n');
        {
            Connection c;
            c.setDatabase(arquivo);
            c.open();
            QVERIFY2(AtualizaBanco::pendentes(c, script(banco)).isEmpty(), qPrintable(onde));
            QVERIFY2(retrato(c) == novo[banco], qPrintable(onde));
            QVERIFY2(paginasSemTabela(c) == 0, qPrintable(onde));
            // Nor a not-null check whose constraint is gone: the engine would keep it for good.
            QVERIFY2(c.scalar("SELECT COUNT(*) FROM RDB$CHECK_CONSTRAINTS C WHERE NOT EXISTS (SELECT 1 FROM "
                              "RDB$RELATION_CONSTRAINTS K WHERE K.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME)")
                             .toInt() == 0,
                     qPrintable(onde));
        }
        lerTudo(arquivo);
        const QString falhas = validacao(arquivo);
        QVERIFY2(falhas.isEmpty(), qPrintable(onde + '\n' + falhas));

        if (banco == QLatin1String("church")) {
            church->open();
            church->forgetTableInfo();
            salvarLucroDoRetiro();
            QVERIFY2(errors.isEmpty(), qPrintable(onde + '\n' + errors.join('\n')));
            QVERIFY2(contar("LUCRORETIRO") == 1, qPrintable(onde));
            church->close();
        } else {
            // A new church's code comes from the issued-codes table.
            Connection *cfg = inst->conexao().ConexaoCFG;
            cfg->open();
            cfg->forgetTableInfo();
            Dataset q(cfg);
            QString codigo;
            {
                Transaction t(*cfg);
                codigo = fCodDefault(&q, "CDIGREJA", "CADIGREJA");
                cfg->execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES (:C, 'Igreja Nova')", {{"C", codigo}});
                t.commit();
            }
            QVERIFY2(cfg->scalar("SELECT FSIGREJA FROM CADIGREJA WHERE CDIGREJA = :C", {{"C", codigo}}).toString() ==
                         QLatin1String("Igreja Nova"),
                     qPrintable(onde));
            cfg->close();
        }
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
        const auto salvar = [this] { salvarLucroDoRetiro(); };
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

    // An older installation whose first login after the update is killed at a page write of its upgrade,
    // or whose next login is killed again while it clears what the first left: the third login after it
    // at the latest leaves the database whole and in use.
    void killedAtAnyWriteIsFinishedWithinThreeLogins_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<bool>("cortarDeNovo");
        QTest::newRow("config") << "config" << false;
        QTest::newRow("church") << "church" << false;
        QTest::newRow("church, cut again") << "church" << true;
    }
    void killedAtAnyWriteIsFinishedWithinThreeLogins()
    {
        QFETCH(QString, banco);
        QFETCH(bool, cortarDeNovo);
        install(QStringLiteral("00000"), QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        seedBanks(church);
        church->execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM) "
                        "VALUES ('000001', 'Retiro de Carnaval', '2026-02-14', '2026-02-17')");
        Connection &alvo = banco == QLatin1String("config") ? *inst->conexao().ConexaoCFG : *church;
        const QString arquivo = alvo.database();
        inst->conexao().ConexaoCFG->close();
        church->close();

        QTemporaryDir dir;
        const QString antigo = dir.path() + "/antigo.fdb", cortado = dir.path() + "/cortado.fdb";
        QVERIFY(QFile::copy(arquivo, antigo));
        {
            Connection c;
            c.setDatabase(antigo);
            c.open();
            envelhecer(c, banco);
        }
        const auto repor = [&](const QString &de) {
            QFile::remove(arquivo);
            if (!QFile::copy(de, arquivo))
                qFatal("copy failed");
            QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };

        const int total = escritasDaEntrada(antigo, banco);
        QVERIFY(total > 10);
        int mortos = 0;
        for (const int n : killSweepPoints(total, cortarDeNovo ? 12 : 10)) {
            repor(antigo);
            if (!entrarMorto(arquivo, banco, n))
                continue;
            ++mortos;
            const QString ponto = QString("killed at page write %1 of %2").arg(n).arg(total);
            if (!cortarDeNovo) {
                tresEntradasTerminam(arquivo, banco, ponto);
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            // The second login, cut in its turn, where the first left a table's pages behind.
            {
                Connection c;
                c.setDatabase(arquivo);
                c.open();
                if (paginasSemTabela(c) == 0)
                    continue;
            }
            QFile::remove(cortado);
            QVERIFY(QFile::copy(arquivo, cortado));
            const int segunda = escritasDaEntrada(cortado, banco);
            for (const int m : killSweepPoints(segunda, 8)) {
                repor(cortado);
                if (!entrarMorto(arquivo, banco, m))
                    continue;
                tresEntradasTerminam(arquivo, banco, ponto + QString(", then at write %1 of %2 of the next login").arg(m).arg(segunda));
                if (QTest::currentTestFailed())
                    return;
            }
            break;
        }
        QVERIFY(mortos > 0);
        church->open();
        inst->conexao().ConexaoCFG->open();
        uninstall();
    }
};

int main(int argc, char **argv)
{
    Paths::prepareEngineLockFolder();
    if (argc == 4 && qstrcmp(argv[1], "--entrar") == 0) {
        QCoreApplication app(argc, argv);
        return entrarMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]).toInt());
    }
    QApplication app(argc, argv);
    TestAtualizaBanco t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestAtualizaBanco.moc"
