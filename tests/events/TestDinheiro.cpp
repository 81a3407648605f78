// The money tabs of the event and service screens driven through their buttons: the income record with its
// total, note and sync into the four registers (kept, repaired, never half-written), each kind's amounts and
// sync map, the expense record with its totals, and the payable title with its guards, its row in CTSPAG and
// the opening of accounts payable; and, through a Firebird server, two PCs saving the same event's money at once.
#include "ScreenTest.h"
#include "core/AbreTela.h"
#include "core/Funcoes.h"
#include "core/Instalacao.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_BuscaTabela.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVigilia.h"
#include "events/Unt_Retiro.h"
#include "finance/EscolhaBanco.h"
#include "finance/MoneyTabs.h"
#include "finance/Unt_CtsPagar.h"
#include "platform/Error.h"
#include "platform/db/Script.h"
#include "platform/db/Transaction.h"
#include "platform/ui/RecordEditor.h"
#include "services/DinheiroCulto.h"
#include "services/Unt_Cultos.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Carriage return, the only line break the stored notes use.
const QChar CR(13);

// The stored value as text: amounts in their plain form ("0.3"), dates as ISO dates.
QString comoTexto(const QVariant &v)
{
    // Decimals go through their own toString, which drops trailing zeros: 0.30 reads back as
    // "0.3".
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Turns a literal amount such as "0.10" into the Decimal variant the datasets hold.
QVariant dinheiro(const char *v) { return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(v))); }

// Tables emptied before each test. Each kind's own event, income, expense and defaults tables are
// emptied too, in init.
const char *Limpar[] = {"RETIRO", "LUCRORETIRO", "DESPRETIRO", "CULTOS", "LUCROCULTO", "DESPCULTO", "DIZIMO", "OFERTA",
                        "ARRECADACAO", "DOACAO", "CTSPAG", "CODIGOS_EMITIDOS", "PARARETIROS", "CADPARAMETRO", "TRAVA_EVENTO"};
// The four registers the income save keeps in step, in the order used throughout the checks.
const char *Registros[] = {"DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO"};

// The event kinds by the names of the test rows.
const EventKind &kindOf(const QString &qual)
{
    // Any name not in this list, "retiro" included, falls back to the retreat's description.
    static const QList<std::pair<QString, const EventKind &(*)()>> kinds = {
        {QStringLiteral("vigilia"), DescricaoVigilia},      {QStringLiteral("acampamento"), DescricaoAcampamento},
        {QStringLiteral("campanha"), DescricaoCampanha},    {QStringLiteral("casal"), DescricaoEncontroCasais},
        {QStringLiteral("jovem"), DescricaoEncontroJovens}};
    for (const auto &[nome, k] : kinds)
        if (nome == qual)
            return k();
    return DescricaoRetiro();
}
// Every kind, so init can clear each kind's own tables.
const char *Tipos[] = {"retiro", "vigilia", "acampamento", "campanha", "casal", "jovem"};
// Encounters are told apart by their event table's prefix. Their name column is ENCONTRO where the
// other kinds use IDENTIFICACAO.
bool encontro(const EventKind &k) { return k.event.table.startsWith(QLatin1String("ENC")); }

} // namespace

class TestDinheiro : public ScreenTest
{
    Q_OBJECT

    void retiro(const char *codigo, const char *nome = "Retiro de Carnaval")
    {
        // A retreat with fixed dates; most tests use code 000001 and the default name, which the
        // registers then carry as their identification.
        church->execute(QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM) VALUES (:C, :N, '2026-02-14', '2026-02-17')"),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}});
    }
    void culto(const char *codigo, const char *nome = "Culto de Domingo")
    {
        church->execute(QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES (:C, :N, '2026-03-08', 'N')"),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}});
    }
    // An event of any kind, and its screen: the event frame over the kind's description.
    void evento(const EventKind &k, const char *codigo, const char *nome = "Evento de Carnaval")
    {
        // The table, key and name column come from the kind, so one insert serves every kind.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:C, :N)")
                            .arg(k.event.table, k.event.key, encontro(k) ? QStringLiteral("ENCONTRO") : QStringLiteral("IDENTIFICACAO")),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}});
    }
    std::unique_ptr<TFrm_Evento> abrirEvento(const EventKind &k)
    {
        // The frame is built over the kind's description and a TEvento on the logged-in
        // connection. Access level 0 is full access, as the levels tested in
        // payableOpensWithTheUsersLevel show.
        auto t = std::make_unique<TFrm_Evento>(k, std::make_unique<TEvento>(RecordScreen::login().Conexao, k));
        t->Acesso = 0;
        showActive(t.get(), QSize(1366, 740));
        return t;
    }
    std::unique_ptr<TFrm_Cultos> abrirCultos(int acesso = 0)
    {
        auto t = std::make_unique<TFrm_Cultos>();
        // FormCreate runs before the access level is set and the window is shown.
        t->FormCreate();
        t->Acesso = acesso;
        showActive(t.get(), QSize(1366, 740));
        return t;
    }
    // The tab shown, as a click on it does, and its button pressed.
    static void aba(RecordScreen &t, SubRecordEditor *e) { t.pages()->setCurrentIndex(e->tabIndex()); }
    static void clicar(SubRecordEditor *e, const char *prefixo)
    {
        // The button is found by its name prefix, and the same name is passed on with it.
        clickEnabled(e->button(QString::fromLatin1(prefixo)), QString::fromLatin1(prefixo));
    }
    QString registro(const char *tabela, const char *coluna, const char *elo = "CDRETIRO", const char *codigo = "000001")
    {
        // Reads one column of the row linked to the given code and returns it in the text form of
        // comoTexto. By default this is retreat 000001's row.
        return comoTexto(church->scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :C").arg(QLatin1String(coluna), QLatin1String(tabela), QLatin1String(elo)),
            {{"C", codigo}}));
    }
    int linhas(const char *tabela, const char *elo = "CDRETIRO", const char *codigo = "000001")
    {
        // Counts only the rows linked to the given code, so rows of another event in the same
        // table are not counted.
        return church->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(QLatin1String(tabela), QLatin1String(elo)),
                              {{"C", codigo}})
            .toInt();
    }
    QString guardado(const char *sql) { return comoTexto(church->scalar(QString::fromLatin1(sql))); }
    // The texts of every dialog shown, in order, so a test can compare the whole sequence of
    // messages.
    static QStringList textos(const ScriptedDialogs &d)
    {
        QStringList out;
        for (const auto &r : d.requests)
            out << r.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As the program's catalogue makes the screen of a code.
        AbreTela::instalar([](QWidget *owner, const QString &codigo, int acesso) -> QDialog * {
            if (codigo != QLatin1String("404"))
                return nullptr;
            auto *t = new TFrm_CtsPagar(owner);
            t->Acesso = acesso;
            return t;
        });
        // The installation's clock is fixed at 2026-03-10 09:30; every DT_ENTRADA, DT_ULTMOV and
        // DT_GERACAO expected below is that day.
        install(QStringLiteral("00000"), QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        seedBanks(church);
    }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        try {
            // The trigger exists only after failedSyncWritesNothingAndTheNextSaveRepairs. In every
            // other test the drop fails, and that failure is ignored.
            church->executeScriptStatement("DROP TRIGGER FALHA_ARRECADACAO");
        } catch (const Error &) {
        }
        // Rows from earlier tests are removed so that counts such as contar("DIZIMO") == 1 hold in
        // each test.
        for (const char *t : Limpar)
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char *qual : Tipos) {
            const EventKind &k = kindOf(QString::fromLatin1(qual));
            for (const QString &t : {k.event.table, k.income.table, k.expense.table, k.defaultsTable})
                church->execute(QStringLiteral("DELETE FROM %1").arg(t));
        }
        // Access grants live in the configuration database. Clearing them, and logging in again as
        // 00000, undoes what payableOpensWithTheUsersLevel sets up for user 00007.
        inst->conexao().ConexaoCFG->execute("DELETE FROM USUARIOACESS");
        loginAs(*inst, QStringLiteral("00000"));
        IdRetiro.clear();
        IdTitulo.clear();
        errors.clear();
    }
    // Every error message a test raised must have been cleared by that test. Tests that expect
    // errors clear them after checking.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void retreatIncomeIsTotalledNotedAndSynced()
    {
        retiro("000001");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>(0, QSize(1366, 740));
        // The income editor of the retreat screen's money tabs; its dataset is the LUCRORETIRO
        // record being edited.
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        Dataset *ds = lucro->dataset();
        // With no income record yet, the change button starts an insert. The event's code, the
        // church and today's date are filled in for the new record.
        clicar(lucro, "Btn_Alt");
        QCOMPARE(lucro->statusLabel()->text(), QStringLiteral("Inserindo Lucro"));
        QCOMPARE(ds->value("CDRETIRO").toString(), QStringLiteral("000001"));
        QCOMPARE(ds->value("CDIGREJA").toString(), QStringLiteral("001"));
        QCOMPARE(ds->value("DT_ENTRADA").toDate(), QDate(2026, 3, 10));
        // No other tab while the record is being edited.
        t->pages()->setCurrentIndex(0);
        // The page stays on the income tab because the switch is refused while editing.
        QCOMPARE(t->pages()->currentIndex(), lucro->tabIndex());
        // Only tithe, offering and entrance make up the total: 10 + 20 + 5 = 35. The 100 of other
        // values and the 1000 of expected income stay out.
        for (auto [f, v] : {std::pair{"VL_DIZIMO", "10"}, {"VL_OFERTA", "20"}, {"VL_ENTRADA", "5"}, {"VL_OUTROS", "100"}, {"VL_PREVENT", "1000"}})
            ds->setValue(QString::fromLatin1(f), dinheiro(v));
        ds->setValue("PES_DIZIMO", QStringLiteral("Ana, Beto"));
        ds->setValue("DT_DEPOSITO", QVariant());
        clicar(lucro, "Btn_Grv");
        // Each save appends this block to the note: CR, space, CR, then "Valor Total: " and the
        // total in words.
        const QString bloco = QString(CR) + ' ' + CR + "Valor Total: ";
        QCOMPARE(guardado("SELECT VL_TOTAL FROM LUCRORETIRO"), QStringLiteral("35"));
        QCOMPARE(texto("SELECT OBS_GERAIS FROM LUCRORETIRO"), bloco + fExtenso(*Decimal::parse("35")));

        // The first save inserts the retreat's row in each register.
        const struct { const char *tabela, *valor, *texto, *pessoas; } regs[] = {
            {"DIZIMO", "10", "Dizimo Referente a Retiro: 000001", "Ana, Beto"},
            {"OFERTA", "20", "Oferta Referente a Retiro: 000001", ""},
            {"ARRECADACAO", "0", "Arrecadação Referente a Retiro: 000001", ""},
            {"DOACAO", "0", "Doação Referente a Retiro: 000001", ""}};
        // Register columns by position, matching regs: amount, people and identification.
        const QString valor[] = {"VL_DIZIMO", "VL_OFERTA", "VL_ARRECADA", "VL_DOACAO"};
        const QString pessoas[] = {"PES_DIZIMO", "PES_OFERTA", "PES_ARRECADA", "PES_DOACAO"};
        const QString ident[] = {"IDENTDIZIMO", "IDENTOFERTA", "IDENTARRECADA", "IDENTDOACAO"};
        // Fund-raising and donation are written even though nothing was typed, with 0 as amount;
        // only the tithe carries people, from PES_DIZIMO.
        for (int i = 0; i < 4; ++i) {
            const char *tab = regs[i].tabela;
            QCOMPARE(contar(QString::fromLatin1(tab)), 1);
            QCOMPARE(registro(tab, valor[i].toLatin1()), QString::fromLatin1(regs[i].valor));
            QCOMPARE(registro(tab, "TP_PGTO"), QStringLiteral("Dinheiro"));
            QCOMPARE(registro(tab, "CDIGREJA"), QStringLiteral("001"));
            QCOMPARE(registro(tab, "OBS_GERAL"), QString::fromUtf8(regs[i].texto));
            QCOMPARE(registro(tab, ident[i].toLatin1()), QStringLiteral("Retiro de Carnaval"));
            QCOMPARE(registro(tab, pessoas[i].toLatin1()), QString::fromUtf8(regs[i].pessoas));
            QCOMPARE(registro(tab, "DT_ULTMOV"), QStringLiteral("2026-03-10"));
            QCOMPARE(registro(tab, "DT_ENTRADA"), QStringLiteral("2026-03-10"));
            QVERIFY(church->scalar(QStringLiteral("SELECT DT_DEPOSITO FROM %1").arg(QLatin1String(tab))).isNull());
            // No other event kind's link column is set on a retreat's register rows.
            QVERIFY(church->scalar(QStringLiteral("SELECT COALESCE(CDCULTO, CDVIGILIA, CDACAMP, CDCAMPANHA, CDENCCASAL, CDENCJOVEM) FROM %1")
                                       .arg(QLatin1String(tab)))
                        .isNull());
        }

        // What the treasurer changed in a register stays; the amounts follow the record. A row deleted in its
        // register comes back.
        church->execute("UPDATE DIZIMO SET TP_PGTO = 'Cheque', OBS_GERAL = 'conferido', CDIGREJA = '009', DT_ULTMOV = '2026-01-01'");
        church->execute("DELETE FROM DOACAO");
        // The existing record is now edited rather than a new one inserted.
        clicar(lucro, "Btn_Alt");
        QCOMPARE(lucro->statusLabel()->text(), QStringLiteral("Editando Lucro"));
        ds->setValue("VL_DIZIMO", dinheiro("0.10"));
        ds->setValue("VL_OFERTA", dinheiro("0.20"));
        ds->setValue("VL_ENTRADA", QVariant());
        // With entrance emptied, the total becomes 0.10 + 0.20 = 0.30, stored as 0.3. The note
        // keeps the first block and gains a second one with 0.30 in words.
        clicar(lucro, "Btn_Grv");
        QCOMPARE(guardado("SELECT VL_TOTAL FROM LUCRORETIRO"), QStringLiteral("0.3"));
        QCOMPARE(texto("SELECT OBS_GERAIS FROM LUCRORETIRO"),
                 bloco + fExtenso(*Decimal::parse("35")) + bloco + fExtenso(*Decimal::parse("0.30")));
        // The donation row deleted above is inserted again, so every register has exactly one row.
        for (const char *tab : Registros)
            QCOMPARE(contar(QString::fromLatin1(tab)), 1);
        QCOMPARE(registro("DIZIMO", "VL_DIZIMO"), QStringLiteral("0.1"));
        QCOMPARE(registro("DIZIMO", "TP_PGTO"), QStringLiteral("Cheque"));
        QCOMPARE(registro("DIZIMO", "OBS_GERAL"), QStringLiteral("conferido"));
        QCOMPARE(registro("DIZIMO", "CDIGREJA"), QStringLiteral("009"));
        // The amount and the date of last change follow the record; the payment type, note and
        // church set in the register are kept.
        QCOMPARE(registro("DIZIMO", "DT_ULTMOV"), QStringLiteral("2026-03-10"));
        QCOMPARE(registro("DOACAO", "OBS_GERAL"), QStringLiteral("Doação Referente a Retiro: 000001"));
        // The edit updated the one income record instead of adding a second.
        QCOMPARE(contar("LUCRORETIRO"), 1);
        // The note's breaks are lone carriage returns, shown as breaks.
        QCOMPARE(texto("SELECT OBS_GERAIS FROM LUCRORETIRO").count('\n'), 0);
    }

    void cancelWritesNothing_data()
    {
        // A retreat through its own description and an encounter through the generic event frame.
        QTest::addColumn<QString>("qual");
        QTest::newRow("retreat") << "retiro";
        QTest::newRow("couples' encounter") << "casal";
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, qual);
        const EventKind &k = kindOf(qual);
        evento(k, "000001");
        ScriptedDialogs dialogs;
        auto t = abrirEvento(k);
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        clicar(lucro, "Btn_Alt");
        lucro->dataset()->setValue("VL_DIZIMO", dinheiro("10"));
        clicar(lucro, "Btn_Canc");
        // After cancelling, nothing reached the income table or any register.
        QCOMPARE(contar(k.income.table), 0);
        for (const char *tab : Registros)
            QCOMPARE(contar(QString::fromLatin1(tab)), 0);
        // Tabs may be changed again.
        t->pages()->setCurrentIndex(0);
        QCOMPARE(t->pages()->currentIndex(), 0);
    }

    // What each kind adds to its total, and the tithe row its sync writes: the vigil, camp and campaign keep
    // the retreat's map (a reference phrase, the note in OBS_DIZIMO, the date of last change); the
    // encounters put the note in OBS_GERAL and write no date of last change.
    void incomeOfEachKind_data()
    {
        // Each row types 50 into one column. The expected total shows whether that column counts:
        // 50 if it does, 0 if it stays out.
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("referencia"); // the tithe row's OBS_GERAL; empty on the encounters' map
        QTest::newRow("vigil, other values stay out") << "vigilia" << "VL_OUTROS" << "0" << "Dizimo Referente a Vigilia: 000001";
        QTest::newRow("vigil, entrance") << "vigilia" << "VL_ENTRADA" << "50" << "Dizimo Referente a Vigilia: 000001";
        QTest::newRow("camp, entrance") << "acampamento" << "VL_INSC_INGR" << "50" << "Dizimo Referente a Acampamento: 000001";
        QTest::newRow("camp, other values stay out") << "acampamento" << "VL_OUTROS" << "0" << "Dizimo Referente a Acampamento: 000001";
        QTest::newRow("campaign, other values") << "campanha" << "VL_ENTRADA" << "50" << "Dizimo Referente a Campanha: 000001";
        // The couples' expected income stays out of the total, as the retreat's VL_PREVENT does.
        QTest::newRow("couples, expected income") << "casal" << "VL_PREVENT" << "0" << "";
        QTest::newRow("couples, other values") << "casal" << "VL_ENTRADA" << "50" << "";
        QTest::newRow("youth, other values") << "jovem" << "VL_ENTRADA" << "50" << "";
    }
    void incomeOfEachKind()
    {
        QFETCH(QString, qual);
        QFETCH(QString, coluna);
        QFETCH(QString, total);
        QFETCH(QString, referencia);
        const EventKind &k = kindOf(qual);
        evento(k, "000001");
        ScriptedDialogs dialogs;
        auto t = abrirEvento(k);
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        clicar(lucro, "Btn_Alt");
        Dataset *ds = lucro->dataset();
        QCOMPARE(ds->value(k.event.key).toString(), QStringLiteral("000001"));
        ds->setValue(coluna, dinheiro("50"));
        ds->setValue("DESC_VLDIZIMO", QStringLiteral("nota do dízimo"));
        clicar(lucro, "Btn_Grv");
        // The tithe itself was left untouched, so the synced tithe row carries 0 as amount.
        QCOMPARE(comoTexto(church->scalar(QStringLiteral("SELECT VL_TOTAL FROM %1").arg(k.income.table))), total);
        const auto dizimo = [&](const char *col) {
            return church->scalar(QStringLiteral("SELECT %1 FROM DIZIMO WHERE %2 = '000001'").arg(QLatin1String(col), k.financeLink));
        };
        QCOMPARE(contar("DIZIMO"), 1);
        QCOMPARE(dizimo("IDENTDIZIMO").toString(), QStringLiteral("Evento de Carnaval"));
        QCOMPARE(comoTexto(dizimo("VL_DIZIMO")), QStringLiteral("0"));
        // An empty reference picks the encounters' map: the tithe note goes to OBS_GERAL, with no
        // OBS_DIZIMO and no date of last change.
        if (referencia.isEmpty()) {
            QCOMPARE(dizimo("OBS_GERAL").toString(), QStringLiteral("nota do dízimo"));
            QVERIFY(dizimo("OBS_DIZIMO").isNull());
            QVERIFY(dizimo("DT_ULTMOV").isNull());
        } else {
            QCOMPARE(dizimo("OBS_GERAL").toString(), referencia);
            QCOMPARE(dizimo("OBS_DIZIMO").toString(), QStringLiteral("nota do dízimo"));
            QCOMPARE(dizimo("DT_ULTMOV").toDate(), QDate(2026, 3, 10));
        }
        // The row is linked only by the kind's own finance link, never by the retreat's column.
        QVERIFY(church->scalar("SELECT CDRETIRO FROM DIZIMO").isNull());
    }

    // The encounters' sync over two saves, register by register: the donation's general note stays as first
    // written while the fund-raising's follows the record; a row deleted in its register comes back under a
    // new key; an empty deposit date stays NULL.
    void encounterSyncOverTwoSaves_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("couples") << "casal";
        QTest::newRow("youth") << "jovem";
    }
    void encounterSyncOverTwoSaves()
    {
        QFETCH(QString, qual);
        const EventKind &k = kindOf(qual);
        evento(k, "000001", "Encontro de Outono");
        ScriptedDialogs dialogs;
        auto t = abrirEvento(k);
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        Dataset *ds = lucro->dataset();
        // One save: start editing (an insert the first time, an edit the second), type the four
        // amounts and four notes with the given suffix, save, and return the income note.
        const auto salvar = [&](const char *sufixo, const char *doacao) {
            clicar(lucro, "Btn_Alt");
            for (auto [f, v] : {std::pair{"VL_DIZIMO", "10"}, {"VL_OFERTA", "20"}, {"VL_ARRECADA", "30"}})
                ds->setValue(QString::fromLatin1(f), dinheiro(v));
            ds->setValue("VL_DOACAO", dinheiro(doacao));
            for (auto [f, v] : {std::pair{"DESC_VLDIZIMO", "d"}, {"DESC_VLOFERTA", "o"}, {"DESC_VLARRECADA", "a"}, {"DESC_VLDOACAO", "x"}})
                ds->setValue(QString::fromLatin1(f), QString::fromLatin1(v) + QLatin1String(sufixo));
            clicar(lucro, "Btn_Grv");
            return texto(QStringLiteral("SELECT OBS_GERAIS FROM %1").arg(k.income.table));
        };
        const QString primeira = salvar("1", "40");
        // The offering's key before its row is deleted, to show that the second save inserts it
        // under a new key.
        const QString chaveOferta = texto("SELECT CDOFERTA FROM OFERTA");
        church->execute("DELETE FROM OFERTA");
        const QString segunda = salvar("2", "41");
        // The second save appends its block to the first note instead of replacing it.
        QVERIFY(segunda.startsWith(primeira) && segunda != primeira);
        QCOMPARE(contar(k.income.table), 1);

        const struct
        {
            const char *tabela, *ident, *valor, *quantia, *obs;
            QString geral;
            bool ultimoMovimento;
        } regs[] = {{"DIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "10", "OBS_DIZIMO", "d2", false},
                    {"OFERTA", "IDENTOFERTA", "VL_OFERTA", "20", "OBS_OFERTA", "o2", false},
                    {"ARRECADACAO", "IDENTARRECADA", "VL_ARRECADA", "30", "OBS_ARRECADA", segunda, true},
                    {"DOACAO", "IDENTDOACAO", "VL_DOACAO", "41", "OBS_DOACAO", primeira, true}};
        // Every register still has one row: the offering was inserted again and the others
        // updated, and the donation's amount follows the record to 41.
        for (const auto &r : regs) {
            const auto valor = [&](const char *col) {
                return church->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '000001'")
                                          .arg(QLatin1String(col), QLatin1String(r.tabela), k.financeLink));
            };
            QCOMPARE(contar(QString::fromLatin1(r.tabela)), 1);
            QCOMPARE(valor(r.ident).toString(), QStringLiteral("Encontro de Outono"));
            QCOMPARE(comoTexto(valor(r.valor)), QString::fromLatin1(r.quantia));
            QCOMPARE(valor("OBS_GERAL").toString(), r.geral);
            QCOMPARE(valor("TP_PGTO").toString(), QStringLiteral("Dinheiro"));
            QCOMPARE(valor("CDIGREJA").toString(), QStringLiteral("001"));
            QVERIFY(valor("DT_DEPOSITO").isNull());
            QCOMPARE(valor("DT_ULTMOV").isNull(), !r.ultimoMovimento);
            // The fund-raising and donation notes have their own columns; tithes and offerings have none.
            const QString nota = QString::fromLatin1(r.obs) == QLatin1String("OBS_ARRECADA") ? QStringLiteral("a2")
                               : QString::fromLatin1(r.obs) == QLatin1String("OBS_DOACAO") ? QStringLiteral("x2")
                                                                                           : QString();
            QCOMPARE(valor(r.obs).toString(), nota);
            // A null QString makes this require NULL, not merely empty, in the tithe and offering
            // notes; toString alone cannot tell NULL from an empty string.
            QCOMPARE(valor(r.obs).isNull(), nota.isNull());
        }
        const QString novaChave = texto("SELECT CDOFERTA FROM OFERTA");
        // The reinserted offering has a key and it differs from the one deleted.
        QVERIFY2(!novaChave.isEmpty() && novaChave != chaveOferta, qPrintable(novaChave));
    }

    // The register's trigger stands for any failure of the sync midway (a value that does not fit).
    void failedSyncWritesNothingAndTheNextSaveRepairs()
    {
        retiro("000001");
        church->executeScriptStatement("CREATE OR ALTER EXCEPTION FALHA_TESTE 'Valor grande demais para o campo'");
        // Any fund-raising amount above 1000 raises the exception, so the save fails at the third
        // register after the first two were written.
        church->executeScriptStatement("CREATE TRIGGER FALHA_ARRECADACAO FOR ARRECADACAO BEFORE INSERT OR UPDATE AS "
                                       "BEGIN IF (NEW.VL_ARRECADA > 1000) THEN EXCEPTION FALHA_TESTE; END");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        Dataset *ds = lucro->dataset();
        clicar(lucro, "Btn_Alt");
        ds->setValue("VL_DIZIMO", dinheiro("10"));
        ds->setValue("VL_ARRECADA", dinheiro("5000"));
        // A plain click: the error is expected, and it is collected into errors rather than
        // failing the test.
        lucro->button("Btn_Grv")->click();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Valor grande demais"), qPrintable(errors.first()));
        // Cleared so that cleanup does not fail the test on the expected error.
        errors.clear();
        // Nothing of the save is stored: not the record, not the registers before the failing one.
        QCOMPARE(contar("LUCRORETIRO"), 0);
        for (const char *tab : Registros)
            QCOMPARE(contar(QString::fromLatin1(tab)), 0);
        // The record stays in edit with what was typed, so the user can correct it.
        QVERIFY(ds->isEditing());
        QCOMPARE(ds->value("VL_DIZIMO").value<Decimal>(), *Decimal::parse("10"));
        // The next save, with a value that fits, stores everything with one note.
        ds->setValue("VL_ARRECADA", dinheiro("50"));
        clicar(lucro, "Btn_Grv");
        // One block only: the failed save left nothing in the note.
        QCOMPARE(texto("SELECT OBS_GERAIS FROM LUCRORETIRO").count("Valor Total: "), 1);
        for (const char *tab : Registros)
            QCOMPARE(contar(QString::fromLatin1(tab)), 1);
        QCOMPARE(registro("ARRECADACAO", "VL_ARRECADA"), QStringLiteral("50"));
    }

    void serviceIncomeCountsItsOtherAmounts()
    {
        culto("000001");
        // A retreat with the same code exists so that a service's sync can be seen not to link to
        // it.
        retiro("000001");
        ScriptedDialogs dialogs;
        auto t = abrirCultos();
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        // A double click on the grid opens the record for viewing; the change button then starts
        // the insert. The two status texts are spelled differently ("Dizimo" and "Dízimo"), as the
        // comparisons show.
        lucro->GRVDblClick();
        QCOMPARE(lucro->statusLabel()->text(), QStringLiteral("Consultando Lucro / Oferta / Dizimo"));
        clicar(lucro, "Btn_Alt");
        QCOMPARE(lucro->statusLabel()->text(), QStringLiteral("Inserindo Lucro / Oferta / Dízimo"));
        Dataset *ds = lucro->dataset();
        QCOMPARE(ds->value("CDCULTO").toString(), QStringLiteral("000001"));
        ds->setValue("VL_DIZIMO", dinheiro("10"));
        ds->setValue("VL_ENTRADA", dinheiro("5"));
        ds->setValue("VL_PREVENT", dinheiro("70"));
        clicar(lucro, "Btn_Grv");
        // 10 + 5 = 15; the service's expected income of 70 stays out of the total.
        QCOMPARE(guardado("SELECT VL_TOTAL FROM LUCROCULTO"), QStringLiteral("15"));
        QCOMPARE(registro("DIZIMO", "OBS_GERAL", "CDCULTO"), QStringLiteral("Dizimo Referente ao Culto: 000001"));
        QCOMPARE(registro("OFERTA", "IDENTOFERTA", "CDCULTO"), QStringLiteral("Culto de Domingo"));
        QVERIFY(church->scalar("SELECT CDRETIRO FROM DIZIMO").isNull());
        QCOMPARE(contar("DIZIMO"), 1);
    }

    // A refused amount is reported and stays to be corrected; what the user typed in the other rows, before the
    // message and after it, stays typed, and the save goes through once the amount is mended.
    void aRefusedAmountKeepsTheOtherTypedValues_data()
    {
        QTest::addColumn<bool>("porEnter"); // the refused cell is left by Enter, or by a click into the next
        QTest::newRow("a click into the next row") << false;
        QTest::newRow("Enter") << true;
    }
    void aRefusedAmountKeepsTheOtherTypedValues()
    {
        QFETCH(bool, porEnter);
        culto("000001");
        ScriptedDialogs dialogs;
        auto t = abrirCultos();
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        clicar(lucro, "Btn_Alt");
        RecordEditor *ed = lucro->editor();
        // Moves to the row and clicks into its line edit near the left edge, at mid-height.
        // Processing events lets the change of focus, and any check of the cell being left, happen
        // before typing starts.
        const auto celula = [&](const char *campo) {
            auto *e = qobject_cast<QLineEdit *>(ed->cellWidget(QStringLiteral("Edr_") + QLatin1String(campo)));
            ed->focusRow(QStringLiteral("Edr_") + QLatin1String(campo));
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, e->height() / 2));
            QCoreApplication::processEvents();
            return e;
        };
        QTest::keyClicks(celula("VL_PREVENT"), "70");
        // Text that is not an amount, refused once the cell is left.
        QTest::keyClicks(celula("VL_DIZIMO"), "abc");
        if (porEnter) {
            // Enter reports the refusal at once and keeps the focus in the refused cell.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(errors.size(), 1);
            QCOMPARE(QApplication::focusWidget(), ed->cellWidget(QStringLiteral("Edr_VL_DIZIMO")));
        }
        // Without Enter, this click into the next row is what leaves the refused cell and raises
        // the first error.
        QTest::keyClicks(celula("VL_OFERTA"), "10");
        QTest::keyClicks(celula("VL_DOACAO"), "5");
        QTest::keyClicks(celula("VL_ARRECADA"), "2");
        clicar(lucro, "Btn_Grv");
        QCOMPARE(errors.size(), 2); // as the cell was left, and again at the save it stops
        QVERIFY2(errors[0].contains(QStringLiteral("\"abc\"")), qPrintable(errors[0]));
        QCOMPARE(errors[1], errors[0]);
        errors.clear();
        // Accepted amounts are shown in the locale's form with a decimal comma, and the refused
        // text stays as typed.
        for (const auto &[campo, texto] : {std::pair{"VL_PREVENT", "70,00"}, {"VL_DIZIMO", "abc"}, {"VL_OFERTA", "10,00"},
                                           {"VL_DOACAO", "5,00"}, {"VL_ARRECADA", "2,00"}})
            QCOMPARE(ed->cellText(QStringLiteral("Edr_") + QLatin1String(campo)), QString::fromLatin1(texto));
        QLineEdit *dizimo = celula("VL_DIZIMO");
        dizimo->selectAll();
        QTest::keyClicks(dizimo, "20");
        clicar(lucro, "Btn_Grv");
        // The mended tithe is 20, so the total is 20 + 10 + 5 + 2 = 37. The expected income, kept
        // at 70, stays out of the total.
        QCOMPARE(guardado("SELECT VL_TOTAL FROM LUCROCULTO"), QStringLiteral("37"));
        QCOMPARE(guardado("SELECT VL_PREVENT FROM LUCROCULTO"), QStringLiteral("70"));
    }

    // An amount refused on the expense's "Valores" page while "Despesa" is shown: Gravar brings the page with the
    // refused cell to the front and focuses it, what was typed on either page stays, and the mended save keeps all.
    void aRefusedAmountOnAnotherPageIsShownAtSave_data()
    {
        QTest::addColumn<bool>("servico");
        QTest::newRow("service") << true;
        QTest::newRow("retreat") << false;
    }
    void aRefusedAmountOnAnotherPageIsShownAtSave()
    {
        QFETCH(bool, servico);
        ScriptedDialogs dialogs;
        std::unique_ptr<RecordScreen> t;
        MoneyTabs *m = nullptr;
        if (servico) {
            culto("000001");
            auto c = abrirCultos();
            m = c->Dinheiro();
            t = std::move(c);
        } else {
            retiro("000001");
            auto r = abrir<TFrm_Retiro>(0, QSize(1366, 740));
            m = r->Dinheiro();
            t = std::move(r);
        }
        SubRecordEditor *desp = m->expense();
        aba(*t, desp);
        clicar(desp, "Btn_Alt");
        // Page 0 is "Despesa" and page 1 is "Valores".
        QTabWidget *paginas = desp->editPages();
        // Brings the page forward first, so that the cell can be clicked.
        const auto celula = [&](int pagina, const char *campo) {
            paginas->setCurrentIndex(pagina);
            auto *e = qobject_cast<QLineEdit *>(desp->editor(pagina)->cellWidget(QStringLiteral("Edr_") + QLatin1String(campo)));
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, e->height() / 2));
            return e;
        };
        QTest::keyClicks(celula(1, "VL_ORIGINAL"), "abc");
        QTest::keyClicks(celula(1, "VL_JUROS"), "7");
        // Clicking into the interest cell left the refused cell, which raised the one error so
        // far.
        QCOMPARE(errors.size(), 1);
        QTest::keyClicks(celula(0, "IDENTDESP"), "Som");
        // The save is made while the "Despesa" page is shown.
        clicar(desp, "Btn_Grv");
        QCOMPARE(paginas->currentIndex(), 1);
        QLineEdit *original = qobject_cast<QLineEdit *>(desp->editor(1)->cellWidget(QStringLiteral("Edr_VL_ORIGINAL")));
        QCOMPARE(QApplication::focusWidget(), original);
        QVERIFY(original->isVisible());
        QCOMPARE(errors.size(), 2); // as the cell was left, and again at the save it stops
        QCOMPARE(errors[1], errors[0]);
        errors.clear();
        QCOMPARE(desp->editor(1)->cellText(QStringLiteral("Edr_VL_JUROS")), QStringLiteral("7,00"));
        QCOMPARE(desp->editor(0)->cellText(QStringLiteral("Edr_IDENTDESP")), QStringLiteral("Som"));
        original->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "100");
        clicar(desp, "Btn_Grv");
        const QString tabela = servico ? QStringLiteral("DESPCULTO") : QStringLiteral("DESPRETIRO");
        // 100 original plus 7 interest, with no reductions, gives 107 to pay.
        QCOMPARE(comoTexto(church->scalar("SELECT VL_PAGAR FROM " + tabela)), QStringLiteral("107"));
        QCOMPARE(comoTexto(church->scalar("SELECT IDENTDESP FROM " + tabela)), QStringLiteral("Som"));
    }

    void withoutAnEventNothingStarts_data()
    {
        QTest::addColumn<bool>("servico");
        QTest::newRow("retreat") << false;
        QTest::newRow("service") << true;
    }
    void withoutAnEventNothingStarts()
    {
        QFETCH(bool, servico);
        ScriptedDialogs dialogs;
        std::unique_ptr<RecordScreen> t;
        MoneyTabs *m = nullptr;
        if (servico) {
            auto c = abrirCultos();
            m = c->Dinheiro();
            t = std::move(c);
        } else {
            auto r = abrir<TFrm_Retiro>();
            m = r->Dinheiro();
            t = std::move(r);
        }
        // No event row was inserted, so every button meets this message.
        const QString msg = servico ? QStringLiteral("Não há Culto cadastrado para esta operação !!!")
                                    : QStringLiteral("Não há Retiro cadastrado para esta operação !!!");
        aba(*t, m->income());
        clicar(m->income(), "Btn_Alt");
        aba(*t, m->expense());
        clicar(m->expense(), "Btn_Alt");
        m->titleButton()->click();
        // One message each from income, expense and the title button, in that order.
        QCOMPARE(textos(dialogs), (QStringList{msg, msg, msg}));
        // None of the three left the screen in edit, and nothing was written.
        QVERIFY(!t->Alterando());
        QCOMPARE(contar("LUCRORETIRO") + contar("LUCROCULTO") + contar("DESPRETIRO") + contar("DESPCULTO"), 0);
    }

    void expenseTotalsAndNewRow_data()
    {
        QTest::addColumn<QString>("qual");
        // Each entry is column=value. It is split at the first '=', and the value is parsed as an
        // amount.
        QTest::addColumn<QStringList>("valores"); // column=value
        QTest::addColumn<QString>("negativos");
        QTest::addColumn<QString>("positivos");
        QTest::addColumn<QString>("pagar");
        // Costs are 100 + 20 + 5 + 1 + 4 = 130 and reductions are 10 + 30 = 40, so 90 is left to
        // pay.
        QTest::newRow("costs and reductions")
            << "retiro" << QStringList{"VL_ORIGINAL=100", "VL_DEC=20", "VL_EQUIP=5", "VL_JUROS=1", "VLR_OUTDESP=4", "VL_DESCONTO=10", "VLR_PATROC=30"}
            << "130" << "40" << "90";
        // Reductions larger than the costs give a negative amount to pay: 10 - 30.5 = -20.5.
        QTest::newRow("reductions above the costs") << "retiro" << QStringList{"VL_ORIGINAL=10", "VLR_DOAC=25.5", "VL_ABATIMENTO=5"}
                                                    << "10" << "30.5" << "-20.5";
        QTest::newRow("nothing typed") << "retiro" << QStringList{} << "0" << "0" << "0";
        const QStringList evento{"VL_ORIGINAL=100", "VL_JUROS=5", "VL_DEC=10", "VL_DESCONTO=10", "VLR_DOAC=20"};
        // 100 + 5 + 10 = 115 against 10 + 20 = 30, leaving 85.
        QTest::newRow("vigil") << "vigilia" << evento << "115" << "30" << "85";
        QTest::newRow("camp") << "acampamento" << evento << "115" << "30" << "85";
        QTest::newRow("campaign") << "campanha" << evento << "115" << "30" << "85";
        // 1000 + 10 + 50 = 1060 against 20 + 100 = 120, leaving 940; amounts typed with two
        // decimals are stored in plain form.
        const QStringList encontro{"VL_ORIGINAL=1000.00", "VL_JUROS=10.00", "VL_DEC=50.00", "VL_DESCONTO=20.00", "VLR_PATROC=100.00"};
        QTest::newRow("couples' encounter") << "casal" << encontro << "1060" << "120" << "940";
        QTest::newRow("youth encounter") << "jovem" << encontro << "1060" << "120" << "940";
    }
    void expenseTotalsAndNewRow()
    {
        QFETCH(QString, qual);
        QFETCH(QStringList, valores);
        QFETCH(QString, negativos);
        QFETCH(QString, positivos);
        QFETCH(QString, pagar);
        const EventKind &k = kindOf(qual);
        evento(k, "000001");
        // A settings row for the user, and the kind's defaults row with PARCELADO, a blank
        // HOUVE_PATROC and HOUVE_DOAC.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR) VALUES ('00000', '0')");
        church->execute(QStringLiteral("INSERT INTO %1 (CDUSUARIO, PARCELADO, HOUVE_PATROC, HOUVE_DOAC) VALUES ('00000', 'Sim', '   ', 'Não')")
                            .arg(k.defaultsTable));
        ScriptedDialogs dialogs;
        auto t = abrirEvento(k);
        SubRecordEditor *desp = t->Dinheiro()->expense();
        aba(*t, desp);
        clicar(desp, "Btn_Alt");
        Dataset *ds = desp->dataset();
        // The status, payment type, settled flag and generation date are not in the inserted
        // defaults row, yet they are filled in.
        QCOMPARE(ds->value("STS_DESP").toString(), QStringLiteral("Aberto"));
        QCOMPARE(ds->value("TP_PGTO").toString(), QStringLiteral("Dinheiro"));
        QCOMPARE(ds->value("QUITADO").toString(), QStringLiteral("Não"));
        QCOMPARE(ds->value("DT_GERACAO").toDate(), QDate(2026, 3, 10));
        QCOMPARE(ds->value("PARCELADO").toString(), QStringLiteral("Sim"));
        QVERIFY(ds->value("HOUVE_PATROC").isNull()); // blanks are no default
        QCOMPARE(ds->value("HOUVE_DOAC").toString(), QStringLiteral("Não"));
        QCOMPARE(ds->value(k.event.key).toString(), QStringLiteral("000001"));
        for (const QString &v : valores)
            ds->setValue(v.section('=', 0, 0), dinheiro(v.section('=', 1).toLatin1()));
        ds->setValue("OBS_GERAL", QStringLiteral("Aluguel"));
        clicar(desp, "Btn_Grv");
        const auto guardadoEm = [&](const char *coluna) {
            return comoTexto(church->scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(coluna), k.expense.table)));
        };
        QCOMPARE(guardadoEm("VL_NEGATIVOS"), negativos);
        QCOMPARE(guardadoEm("VL_POSITIVOS"), positivos);
        QCOMPARE(guardadoEm("VL_PAGAR"), pagar);
        auto palavras = [](const QString &v) { return fExtenso(*Decimal::parse(v)); };
        // After the typed note come CR, space and CR, then three lines separated by CR: negatives,
        // positives and the amount to pay, each in words.
        QCOMPARE(guardadoEm("OBS_GERAL"),
                 QStringLiteral("Aluguel") + CR + ' ' + CR + "Valores Negativos: " + palavras(negativos) + CR + "Valores Positivos: " +
                     palavras(positivos) + CR + "Valor a Pagar: " + palavras(pagar));
        // Every non-zero amount to pay must spell out to some words, the negative one included.
        QVERIFY(!palavras(pagar).isEmpty() || pagar == "0");
    }

    void payableTitle()
    {
        retiro("000001");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        MoneyTabs *m = t->Dinheiro();
        SubRecordEditor *desp = m->expense();
        aba(*t, desp);
        // Without a saved expense the title button only reports that there is none.
        m->titleButton()->click();
        QCOMPARE(textos(dialogs), QStringList{"Sem Despesa para Gerar Titulo a Pagar !!!"});
        clicar(desp, "Btn_Alt");
        Dataset *ds = desp->dataset();
        // No title from a record being edited.
        QVERIFY(!m->titleButton()->isEnabled());
        ds->setValue("IDENTDESP", QStringLiteral("Aluguel do sítio"));
        ds->setValue("VL_ORIGINAL", dinheiro("100"));
        ds->setValue("VL_DEC", dinheiro("20"));
        ds->setValue("VLR_PATROC", dinheiro("30"));
        ds->setValue("OBS_GERAL", QStringLiteral("ab"));
        ds->setValue("DESC_DESPESAS", QStringLiteral("cd"));
        ds->setValue("EMISSOR", QStringLiteral("Sítio Bom"));
        ds->setValue("DT_VENC", QDate(2026, 4, 1));
        // Saved expense: 100 + 20 in costs against 30 sponsored leaves 90.
        clicar(desp, "Btn_Grv");

        dialogs.requests.clear();
        // Yes confirms the title, Ok closes the notice, and No declines to open accounts payable,
        // so no screen is opened.
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::No};
        m->titleButton()->click();
        const QString code = texto("SELECT CDCONTA FROM CTSPAG");
        QVERIFY(!code.isEmpty());
        QCOMPARE(textos(dialogs), (QStringList{"Deseja realmente Incluir essa Despesa em Contas a Pagar ???",
                                              QStringLiteral("Foi gerado um Titulo em Contas a Pagar para essa Despesa !!!") + CR +
                                                  "Titulo de Código: " + code,
                                              "Deseja Abrir Contas a Pagar para Alterar ?"}));
        const QVariantMap row = [&] {
            Dataset q(church);
            q.setSql("SELECT * FROM CTSPAG");
            q.open();
            return q.currentValues();
        }();
        const QString obs = texto("SELECT OBS_GERAL FROM DESPRETIRO");
        // The title takes its identification, amounts and due date from the expense. EMISSOR,
        // CONTRATO, CODBARRA and NFFATURA are stored as empty text, and OBS_GERAL is the expense's
        // note with the description appended.
        const QList<std::pair<const char *, QVariant>> esperado = {
            {"CDRETIRO", "000001"}, {"CDIGREJA", "001"}, {"IDENTTITULO", QStringLiteral("Aluguel do sítio")}, {"STS_TITULO", "Aberto"},
            {"EMISSOR", ""}, {"CONTRATO", ""}, {"CODBARRA", ""}, {"NFFATURA", ""}, {"TP_PGTO", "Dinheiro"},
            {"OBS_GERAL", obs + "cd"}, {"VL_PAGAR", dinheiro("90")}, {"VL_ORIGINAL", dinheiro("100")}, {"VL_DESCONTO", dinheiro("0")},
            {"VLR_PATROC", dinheiro("30")}, {"DT_GERACAO", QDate(2026, 3, 10)}, {"DT_VENC", QDate(2026, 4, 1)}, {"QUITADO", QStringLiteral("Não")}};
        for (const auto &[col, v] : esperado)
            QVERIFY2(row.value(QString::fromLatin1(col)) == v,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(col), row.value(QString::fromLatin1(col)).toString())));
        // The expense's note starts with the typed text followed by its totals block.
        QVERIFY(obs.startsWith("ab" + QString(CR)));
        for (const char *col : {"DT_PAGTO", "DT_CAIXA", "DT_DEPOSITO", "DT_BAIXA", "DT_PREVBAIXA", "DT_CANCE", "DT_ADIAM", "DT_ESTOR",
                                "DT_RETEN", "CDCULTO", "CDVIGILIA"})
            QVERIFY2(row.value(QString::fromLatin1(col)).isNull(), col);
        QVERIFY(IdTitulo.isEmpty());

        // One title per retreat, whatever became of it.
        church->execute("UPDATE CTSPAG SET STS_TITULO = 'Pago'");
        dialogs.requests.clear();
        m->titleButton()->click();
        QCOMPARE(textos(dialogs), QStringList{"Já existe um Titulo em Contas a Pagar para essa Despesa !!!"});
        QCOMPARE(contar("CTSPAG"), 1);

        // A retreat's title does not block the title of the service with the same code.
        culto("000001");
        // A service expense inserted directly, with the same code as the retreat's.
        church->execute("INSERT INTO DESPCULTO (CDDESPCULTO, CDCULTO, CDIGREJA, IDENTDESP, STS_DESP, VL_PAGAR) "
                        "VALUES ('000001', '000001', '001', 'Som', 'Aberto', 12)");
        auto c = abrirCultos();
        aba(*c, c->Dinheiro()->expense());
        dialogs.requests.clear();
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::No};
        c->Dinheiro()->titleButton()->click();
        QCOMPARE(contar("CTSPAG"), 2);
        QCOMPARE(registro("CTSPAG", "IDENTTITULO", "CDCULTO"), QStringLiteral("Som"));
        // The service's title is linked by CDCULTO alone.
        QVERIFY(church->scalar("SELECT CDRETIRO FROM CTSPAG WHERE CDCULTO = '000001'").isNull());
    }

    // Each kind's title from an expense saved elsewhere: its last question, the existing title named by its
    // code on the encounters, the notes and the description joined as they stand, the empty dates NULL.
    void titleOfEachKind_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("abrir");
        QTest::addColumn<bool>("nomeia"); // the refusal names the existing title
        // Only the vigil asks its last question with "a Despesa" added.
        QTest::newRow("vigil") << "vigilia" << "Deseja Abrir Contas a Pagar para Alterar a Despesa ?" << false;
        QTest::newRow("camp") << "acampamento" << "Deseja Abrir Contas a Pagar para Alterar ?" << false;
        QTest::newRow("campaign") << "campanha" << "Deseja Abrir Contas a Pagar para Alterar ?" << false;
        QTest::newRow("couples' encounter") << "casal" << "Deseja Abrir Contas a Pagar para Alterar ?" << true;
        QTest::newRow("youth encounter") << "jovem" << "Deseja Abrir Contas a Pagar para Alterar ?" << true;
    }
    void titleOfEachKind()
    {
        QFETCH(QString, qual);
        QFETCH(QString, abrir);
        QFETCH(bool, nomeia);
        const EventKind &k = kindOf(qual);
        evento(k, "000001");
        // An expense saved outside the screen, with notes "ab" and "cd", an issuer and 12 to pay,
        // but no dates.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDIGREJA, IDENTDESP, STS_DESP, OBS_GERAL, DESC_DESPESAS, EMISSOR, VL_PAGAR) "
                                       "VALUES ('000001', '000001', '001', 'Som', 'Aberto', 'ab', 'cd', 'Loja do Som', 12)")
                            .arg(k.expense.table, k.expense.key, k.event.key));
        ScriptedDialogs dialogs;
        auto t = abrirEvento(k);
        MoneyTabs *m = t->Dinheiro();
        aba(*t, m->expense());
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::No};
        m->titleButton()->click();
        const QString code = texto("SELECT CDCONTA FROM CTSPAG");
        QVERIFY(!code.isEmpty());
        QCOMPARE(textos(dialogs), (QStringList{"Deseja realmente Incluir essa Despesa em Contas a Pagar ???",
                                              QStringLiteral("Foi gerado um Titulo em Contas a Pagar para essa Despesa !!!") + CR +
                                                  "Titulo de Código: " + code,
                                              abrir}));
        const auto titulo = [&](const QString &col) { return church->scalar(QStringLiteral("SELECT %1 FROM CTSPAG").arg(col)); };
        QCOMPARE(titulo(k.financeLink).toString(), QStringLiteral("000001"));
        // Note and description joined with nothing between them, since this expense's note has no
        // totals block.
        QCOMPARE(titulo("OBS_GERAL").toString(), QStringLiteral("abcd"));
        QCOMPARE(titulo("IDENTTITULO").toString(), QStringLiteral("Som"));
        QCOMPARE(titulo("EMISSOR").toString(), QString());
        QCOMPARE(comoTexto(titulo("VL_PAGAR")), QStringLiteral("12"));
        // The expense had no dates, so the title's generation and due dates are NULL as well,
        // unlike a title from an expense saved on the screen.
        for (const char *col : {"DT_GERACAO", "DT_VENC", "DT_PAGTO", "DT_CAIXA", "CDRETIRO"})
            QVERIFY2(titulo(QString::fromLatin1(col)).isNull(), col);

        // Pressed again: the same code named (on the encounters), nothing inserted.
        dialogs.requests.clear();
        m->titleButton()->click();
        const QString existe = QStringLiteral("Já existe um Titulo em Contas a Pagar para essa Despesa !!!");
        // The encounters append a CR and the existing title's code to the refusal.
        QCOMPARE(textos(dialogs), QStringList{nomeia ? existe + CR + "Titulo de Código: " + code : existe});
        QCOMPARE(contar("CTSPAG"), 1);
    }

    void payableOpensWithTheUsersLevel_data()
    {
        // Levels as the user's grant on screen 404: 0 full, 1 read-only, 2 none.
        QTest::addColumn<int>("nivel");
        QTest::newRow("full") << 0;
        QTest::newRow("read-only") << 1;
        QTest::newRow("none") << 2;
    }
    void payableOpensWithTheUsersLevel()
    {
        QFETCH(int, nivel);
        // A grant for user 00007 in the configuration database, then a login as that user, so the
        // payables screen opens at this level.
        inst->conexao().ConexaoCFG->execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00007', '404', :N)",
                                            {{"N", QString::number(nivel)}});
        loginAs(*inst, QStringLiteral("00007"));
        retiro("000001");
        church->execute("INSERT INTO DESPRETIRO (CDDESPRETIRO, CDRETIRO, CDIGREJA, IDENTDESP, STS_DESP, VL_PAGAR) "
                        "VALUES ('000001', '000001', '001', 'Som', 'Aberto', 12)");
        // Another title unrelated to the retreat, to show that the payables screen lists only the
        // new one.
        church->execute("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO) VALUES ('000077', 'Outro', 'Aberto')");
        ScriptedDialogs dialogs;
        int acesso = -1;
        QStringList titulos;
        // The payables screen is not run. Its access level and listed codes are recorded, and it
        // returns as rejected.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *cp = qobject_cast<TFrm_CtsPagar *>(d)) {
                acesso = cp->Acesso;
                Dataset *q = cp->mainDataset();
                for (q->first(); !q->eof(); q->next())
                    titulos << q->value("CDCONTA").toString();
            }
            return int(QDialog::Rejected);
        };
        // The last Yes asks to open accounts payable after the title is made.
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::Yes};
        auto t = abrir<TFrm_Retiro>();
        aba(*t, t->Dinheiro()->expense());
        t->Dinheiro()->titleButton()->click();
        // The title is stored whatever the user may open.
        QCOMPARE(contar("CTSPAG"), 2);
        const QString code = texto("SELECT CDCONTA FROM CTSPAG WHERE CDRETIRO = '000001'");
        // With no access the screen never runs, and the last message is the no-access notice.
        if (nivel == 2) {
            QCOMPARE(acesso, -1);
            QCOMPARE(dialogs.requests.last().text, QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
        } else {
            QCOMPARE(acesso, nivel);
            // The screen opened at the user's level and listed only the new title, not 000077.
            QCOMPARE(titulos, QStringList{code});
        }
        QVERIFY(IdTitulo.isEmpty());
    }

    // A retreat deleted while its register rows and title stayed: its code is not given again.
    void deletedNewestRetreatsCodeIsNotReused()
    {
        retiro("000001");
        // Each register gets a row of retreat 000002 with its own key column, although RETIRO
        // holds only 000001.
        for (const char *tab : Registros)
            church->execute(QStringLiteral("INSERT INTO %1 (%2, CDRETIRO) VALUES ('000900', '000002')")
                                .arg(QLatin1String(tab), QLatin1String(tab == QLatin1String("DIZIMO")        ? "CDDIZIMO"
                                                                      : tab == QLatin1String("OFERTA")       ? "CDOFERTA"
                                                                      : tab == QLatin1String("ARRECADACAO") ? "CDARRECADA"
                                                                                                             : "CDDOACAO")));
        church->execute("INSERT INTO CTSPAG (CDCONTA, CDRETIRO, STS_TITULO) VALUES ('000900', '000002', 'Aberto')");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
        t->mainDataset()->setValue("IDENTIFICACAO", QStringLiteral("Retiro novo"));
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        // Code 000002 is skipped because rows of it remain in the registers and in CTSPAG.
        QCOMPARE(t->currentKey(), QStringLiteral("000003"));
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        clicar(lucro, "Btn_Alt");
        clicar(lucro, "Btn_Grv");
        // The new retreat's sync adds its own rows and leaves those of 000002 in place.
        for (const char *tab : Registros) {
            QCOMPARE(linhas(tab, "CDRETIRO", "000003"), 1);
            QCOMPARE(linhas(tab, "CDRETIRO", "000002"), 1);
        }
        SubRecordEditor *desp = t->Dinheiro()->expense();
        aba(*t, desp);
        clicar(desp, "Btn_Alt");
        clicar(desp, "Btn_Grv");
        dialogs.requests.clear();
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::No};
        t->Dinheiro()->titleButton()->click();
        // The title is made for the new retreat as well, beside the one left by 000002.
        QCOMPARE(linhas("CTSPAG", "CDRETIRO", "000003"), 1);
    }

    void accountPickerTakesTheBanksAccounts()
    {
        retiro("000001");
        ScriptedDialogs dialogs;
        QStringList listadas;
        // Only the table search is handled. It collects every listed account, goes back to the
        // first row, presses OK, and returns the dialog's result; any other dialog is rejected.
        dialogs.onExec = [&](QDialog *d) {
            auto *busca = qobject_cast<TFrm_BuscaTabela *>(d);
            if (!busca)
                return int(QDialog::Rejected);
            Dataset *q = busca->BuscaTabela->Qry_Geral();
            for (q->first(); !q->eof(); q->next())
                listadas << q->fieldByName(QStringLiteral("CONTA_COR")).asString();
            q->first();
            QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
            return d->result();
        };
        auto t = abrir<TFrm_Retiro>();
        SubRecordEditor *lucro = t->Dinheiro()->income();
        aba(*t, lucro);
        clicar(lucro, "Btn_Alt");
        Dataset *ds = lucro->dataset();
        // A bank name with an apostrophe; only its accounts must be listed.
        ds->setValue("BANCO", QStringLiteral("D'Or"));
        QAction *botao = lucro->editor()->findChild<QAction *>(QStringLiteral("Btn_Edr_CONTA_CORLUC"));
        QVERIFY(botao);
        botao->trigger();
        QCOMPARE(listadas, QStringList{"555"});
        // The picked account is filled into the record being edited.
        QCOMPARE(ds->value("CONTA_COR").toString(), QStringLiteral("555"));
        clicar(lucro, "Btn_Grv");
        // The save carries the bank and account into the register rows.
        QCOMPARE(registro("DIZIMO", "CONTA_COR"), QStringLiteral("555"));
        QCOMPARE(registro("OFERTA", "BANCO"), QStringLiteral("D'Or"));
    }

    // Two PCs saving the same retreat's income at once, through a Firebird server: the second waits for the
    // first and then updates the rows the first inserted.
    void twoPcsSavingTheSameIncome()
    {
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        // The test needs a real server and is skipped when no password is set.
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        QTemporaryDir pasta;
        // 0x7777 sets every read, write and execute flag for owner, user, group and others.
        QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7777)); // the server runs as its own user
        // The database lives on the server at host/port, in the temporary folder.
        const QString banco = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':' + pasta.path() + "/igreja.fdb";
        DatabaseAccount conta;
        conta.password = senha;
        // Two connections stand for the two PCs; both use the same account.
        Connection a, b;
        a.setAccount(conta);
        b.setAccount(conta);
        a.createDatabase(banco);
        // The tables the save touches, as the church's schema makes them.
        const QStringList tabelas{"RETIRO", "LUCRORETIRO", "DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO", "CODIGOS_EMITIDOS", "TRAVA_EVENTO"};
        // Only the CREATE TABLE statements and CREATE INDEX statements for these tables are run.
        // The " (" after the name keeps a longer table name that starts with the same letters from
        // matching.
        for (const QString &st : Script::split(Instalacao::scriptIgreja()))
            for (const QString &t : tabelas)
                if (st.startsWith("CREATE TABLE " + t + " (") || (st.startsWith("CREATE INDEX") && st.contains(" ON " + t + " (")))
                    a.executeScriptStatement(st);
        // The second connection opens only after the schema exists.
        b.setDatabase(banco);
        b.open();
        a.execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000001', 'Retiro')");
        // An income record with a tithe of 10 and no register rows yet, so whichever save runs
        // first inserts them.
        a.execute("INSERT INTO LUCRORETIRO (CDLUCRORETIRO, CDRETIRO, CDIGREJA, VL_DIZIMO) VALUES ('000001', '000001', '001', 10)");
        const MoneySection &s = DescricaoRetiro().money;
        // A copy of the retreat's money section, with the event table and link set for the sync.
        MoneySection sec = s;
        sec.eventTable = "RETIRO";
        sec.financeLink = "CDRETIRO";
        // One save as the screen makes it: a transaction, the event locked, the income record
        // read, and an event whose name lookup gives "Retiro" for any column. The optional hook
        // runs after the lock and before the sync, and the commit ends the lock.
        auto salvar = [&sec](Connection &c, const std::function<void()> &antesDeGravar) {
            Transaction tra(c);
            MoneyTabs::lockEvent(c, sec.eventTable, "000001");
            Dataset lucro(&c);
            lucro.setSql("SELECT * FROM LUCRORETIRO");
            lucro.open();
            MoneyTabs::Event e{"000001", [](const QString &) { return QVariant(QStringLiteral("Retiro")); }};
            if (antesDeGravar)
                antesDeGravar();
            MoneyTabs::UpdateLucros(sec, c, lucro, e);
            tra.commit();
        };
        // A holds the lock while B starts its own save; B must wait and then see A's rows.
        std::atomic<bool> bTerminou = false;
        bool bEsperou = false;
        QString erroA, erroB;
        std::thread tb;
        try {
            // While A holds the lock, B starts its save on another thread. After half a second B
            // is still expected to be running, blocked on the lock; A then syncs and commits,
            // which lets B go on.
            salvar(a, [&] {
                tb = std::thread([&] {
                    try {
                        salvar(b, {});
                    } catch (const std::exception &e) {
                        erroB = QString::fromUtf8(e.what());
                    }
                    bTerminou = true;
                });
                QThread::msleep(500);
                bEsperou = !bTerminou;
            });
        } catch (const std::exception &e) {
            erroA = QString::fromUtf8(e.what());
        }
        // Joined even when A threw; a std::thread destroyed while still joinable ends the program.
        if (tb.joinable())
            tb.join();
        QVERIFY2(erroA.isEmpty(), qPrintable(erroA));
        QVERIFY(bEsperou);
        QVERIFY2(erroB.isEmpty(), qPrintable(erroB));
        // One row per register: B updated the rows A inserted instead of adding its own.
        for (const char *tab : Registros)
            QCOMPARE(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDRETIRO = '000001'").arg(QLatin1String(tab))).toInt(), 1);
        // The second connection is closed before the database is dropped.
        b.close();
        a.dropDatabase();
    }
};

// A full QApplication, since the screens are shown as widgets.
QTEST_MAIN(TestDinheiro)
#include "TestDinheiro.moc"
