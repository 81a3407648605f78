// The service-to-event link over its seven kinds, driven through the service screen: the names it reads and
// writes against the church schema, the guards and their order, the lookup grid, the copy with its counters,
// the kind's first event from the prompt, the rights on the kind's screen, and a copy that fails halfway.
#include "ScreenTest.h"
#include "core/AbreTela.h"
#include "core/Funcoes.h"
#include "core/Unt_BuscaTabela.h"
#include "events/Descricoes.h"
#include "events/VinculoServico.h"
#include "platform/ui/ListGrid.h"
#include "services/Unt_Cultos.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Twelve bytes stored as the first photo's picture, so the copied picture can be compared byte for
// byte. The explicit length takes every byte as written.
const QByteArray Foto("\x89PNG\r\n\x1a\nfoto", 12);

// Lists a kind's tables: the event table first, then its six copy tables. init deletes all of
// them. totalCopias skips the first with mid(1), so a newly created event never counts as a copy.
QStringList tabelasDe(const ServiceLink &v)
{
    return {v.event.table, v.services.table, v.opportunities.table, v.sermons.table, v.testimonies.table, v.photos.table, v.videos.table};
}

} // namespace

// Each test builds its rows, opens the service screen and links through the menu or the campaign
// button. ScriptedDialogs answers questions from its answers list and routes the lookup grid and
// the first-event prompt to execLookup and execPrompt. init resets every field below before each
// test.
class TestVinculo : public ScreenTest
{
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TFrm_Cultos> tela;
    // What the lookup grid is to do: the event to pick (empty: cancel), and a "no" to its question first.
    QString escolha;
    // When escolha is set, the grid's Ok is first clicked with a "No" answer and then with "Yes".
    bool primeiroNao = false;
    QStringList grades; // what each lookup grid showed: its title, captions and the statement it listed
    // The first-event prompt: the rows it offered, and what to type before confirming (empty: confirm as is).
    QList<QStringList> prompts;
    // When set, runs on the prompt after its rows are recorded and before it is confirmed, to
    // change what gets stored.
    std::function<void(QDialog *)> preenche;
    // Makes execPrompt leave through bt_0 and report Rejected instead of confirming through bt_1.
    bool cancelaPrompt = false;

    // Inserts one free service (OUTROMOVIMENTO 'N', QTD_MEMBROS NULL) with one opportunity, the
    // given numbers of sermons and testimonies, two photos and one video. It is dated 2025-03-09
    // only when comData is set. Child keys are the code's last two characters plus 1000 + i, so
    // service "000001" gets sermons "011000" and "011001", and services whose codes end
    // differently never collide.
    void culto(const char *codigo, int pregacoes, int testemunhos, bool comData = false)
    {
        church->execute(QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, DURACAO, QTD_GERAL, QTD_MEMBROS, "
                                       "OBSERVACAO, MEMBROS_PART, OUTROS_PART, MUS_COR, MUS_HINOS, OUTROMOVIMENTO) "
                                       "VALUES (:C, :N, :D, '2h', 40, NULL, 'obs', :M, 'outros', 'coral', 'hinos', 'N')"),
                        {{"C", codigo},
                         {"N", QStringLiteral("Culto ") + codigo},
                         {"D", comData ? QVariant(QDate(2025, 3, 9)) : QVariant()},
                         {"M", QStringLiteral("membros de ") + codigo}});
        // The single child rows (opportunity, first photo, video) reuse the service code as their
        // own key.
        const QString c = QString::fromLatin1(codigo);
        church->execute("INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR, MEMBRO) VALUES (:K, :C, 'Ana', 'Sim')",
                        {{"K", c}, {"C", c}});
        for (int i = 0; i < pregacoes; ++i)
            church->execute("INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO, PREGADORES) VALUES (:K, :C, :N, NULL)",
                            {{"K", c.right(2) + QString::number(1000 + i)}, {"C", c}, {"N", QStringLiteral("Pregação %1").arg(i)}});
        for (int i = 0; i < testemunhos; ++i)
            church->execute("INSERT INTO TESTCULTO (CDTESTCULTO, CDCULTO, IDENTIFICACAO) VALUES (:K, :C, 'Cura')",
                            {{"K", c.right(2) + QString::number(1000 + i)}, {"C", c}});
        // The first photo carries Foto as its picture. The second, keyed with suffix 9999, has
        // only a path and no picture, to check that a missing picture stays missing in the copy.
        church->execute("INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, IDENTIFICA, CAMINHO, EXTENSAO, FOTO) VALUES (:K, :C, 'FtCulto1', '/f/', '.png', :F)",
                        {{"K", c}, {"C", c}, {"F", Foto}});
        church->execute("INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, IDENTIFICA, CAMINHO, EXTENSAO) VALUES (:K, :C, 'FtCulto2', '/f/', '.jpg')",
                        {{"K", c.right(2) + "9999"}, {"C", c}});
        church->execute("INSERT INTO VIDEOSCULTO (CDVDCULTO, CDCULTO, IDENTIFICA, CAMINHO, EXTENSAO) VALUES (:K, :C, 'VdCulto1', '/v/', '.mp4')",
                        {{"K", c}, {"C", c}});
    }
    // Inserts an event of the link's kind named 'Evento', with optional extra columns bound from
    // valores; the key is bound as C. For extra "QTD_CULTOS, QTD_PREG, QTD_TESTE" the columns gain
    // ", QTD_CULTOS, QTD_PREG, QTD_TESTE" and the values ", :QTD_CULTOS, :QTD_PREG, :QTD_TESTE",
    // because each ", " also gets a colon after it.
    void evento(const ServiceLink &v, const char *codigo, const QString &extra = {}, const QVariantMap &valores = {})
    {
        QVariantMap p = valores;
        p.insert("C", codigo);
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (:C, 'Evento'%5)")
                            .arg(v.event.table, v.event.key, v.nameColumn, extra.isEmpty() ? QString() : ", " + extra,
                                 extra.isEmpty() ? QString() : ", :" + QString(extra).replace(", ", ", :")),
                        p);
    }
    // Builds a new screen on each call. guardsComeInOrderAndWriteNothing resets the screen,
    // inserts rows, and then opens a new one.
    void abreTela()
    {
        tela = std::make_unique<TFrm_Cultos>();
        tela->FormCreate();
        showActive(tela.get(), QSize(1200, 760));
    }
    // The kind's entry, as a user picks it: its item of the menu, or the campaign's own button.
    void vincula(const ServiceLink &v)
    {
        // The campaign has no menu item; its link starts from Btn_IncCampanha, which must be
        // enabled.
        if (v.ownButton) {
            clickEnabled(tela->button("Btn_IncCampanha"), "Btn_IncCampanha");
            return;
        }
        // Items are matched by their visible text against the link's entry. No match fails the
        // running test.
        for (QAction *a : tela->Pmn_IncCulto->actions())
            if (a->text() == v.entry) {
                a->trigger();
                return;
            }
        QFAIL(qPrintable("no menu item " + v.entry));
    }
    // Texts of every dialog shown, in order, since the ScriptedDialogs was made or its requests
    // were last cleared.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &r : dialogs->requests)
            out << r.text;
        return out;
    }
    QString ultimo() const { return dialogs->requests.isEmpty() ? QString() : dialogs->requests.last().text; }
    int linhas(const QString &table, const QString &where = {}) { return contar(where.isEmpty() ? table : table + " WHERE " + where); }
    // Counts rows in the kind's six copy tables plus CULTOMOV, but not in the event table. After
    // one full link of culto("000001", 2, 1) this is 1 + 1 + 2 + 1 + 2 + 1 + 1 = 9.
    int totalCopias(const ServiceLink &v)
    {
        int n = 0;
        for (const QString &t : tabelasDe(v).mid(1))
            n += contar(t);
        return n + contar("CULTOMOV");
    }

    // Plays the user in the lookup grid. It records the grid's title, column captions and listed
    // statement, then cancels when escolha is empty or missing from the listed rows. Otherwise it
    // focuses the first column, which the grid's Ok requires, and clicks Ok with the scripted
    // answer to the confirmation question.
    int execLookup(TFrm_BuscaTabela *b)
    {
        QStringList captions;
        for (const ListColumn &c : b->GRD_MASTER->columns())
            captions << c.caption;
        // SqlTexto holds the statement the grid listed. init clears it, so each record names only
        // this test's statement.
        grades << b->TituloTela + '|' + captions.join(',') + '|' + SqlTexto;
        if (escolha.isEmpty())
            return QDialog::Rejected;
        Dataset *ds = b->BuscaTabela->Qry_Geral();
        // The event is located by the first listed field.
        if (!ds->locate(ds->field(0).name(), escolha))
            return QDialog::Rejected;
        b->GRD_MASTER->setFocusedColumn(0);
        // Both Ok clicks ask the same question, so lookupGridChoices finds its text twice.
        if (primeiroNao) {
            dialogs->answers = {DialogLayer::No};
            b->Btn_OkClick();
            if (b->result() == QDialog::Accepted)
                return b->result(); // the "no" should have kept it open
        }
        dialogs->answers = {DialogLayer::Yes};
        b->Btn_OkClick();
        return b->result();
    }
    // Plays the user in the first-event prompt. It reads rows linha_0, linha_1 and on until one is
    // missing, recording each as "tooltip=value": dates as ISO text, and a combo box as its item
    // count rather than its choice. It then cancels with bt_0, or runs preenche and confirms with
    // bt_1. The returned code is fixed and does not come from the dialog.
    int execPrompt(QDialog *d)
    {
        QStringList rows;
        for (int i = 0; i < TDialogoCapacidade; ++i) {
            QWidget *w = d->findChild<QWidget *>(QStringLiteral("linha_%1").arg(i));
            if (!w)
                break;
            QString valor;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                valor = e->text();
            else if (auto *dt = qobject_cast<QDateEdit *>(w))
                valor = dt->date().toString(Qt::ISODate);
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                valor = m->toPlainText();
            else if (auto *c = qobject_cast<QComboBox *>(w))
                valor = QString::number(c->count());
            rows << w->toolTip() + '=' + valor;
        }
        prompts << rows;
        if (cancelaPrompt) {
            QTest::mouseClick(d->findChild<QPushButton *>("bt_0"), Qt::LeftButton);
            return QDialog::Rejected;
        }
        if (preenche)
            preenche(d);
        QTest::mouseClick(d->findChild<QPushButton *>("bt_1"), Qt::LeftButton);
        return QDialog::Accepted;
    }
    // Upper bound on the prompt rows read, above the 10 or 11 rows firstEventFromThePrompt
    // expects.
    static constexpr int TDialogoCapacidade = 20;

private Q_SLOTS:
    // Installs the church database logged in as "00000" at a fixed moment. The first-event prompt
    // offers its date, 2025-06-02, and the new event stores it.
    void initTestCase()
    {
        install(QStringLiteral("00000"), QDateTime(QDate(2025, 6, 2), QTime(9, 0)));
        // FALHA_TESTE, the exception and the four triggers last the whole run. init empties
        // FALHA_TESTE, so a failure is armed only by a test that inserts a table name into it.
        church->execute("CREATE TABLE FALHA_TESTE (TABELA VARCHAR(31))");
        church->executeScriptStatement("CREATE EXCEPTION E_FALHA_VINCULO 'falha forçada'");
        // The forced failure: an insert into a sermons copy table or a retreat fails while FALHA_TESTE names it.
        for (const char *t : {"PREGRETI", "PREGVIGI", "RETIRO", "CULTOMOV"})
            church->executeScriptStatement(QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 BEFORE INSERT AS BEGIN "
                                                          "IF (EXISTS(SELECT 1 FROM FALHA_TESTE WHERE TABELA = '%1')) THEN "
                                                          "EXCEPTION E_FALHA_VINCULO; END")
                                               .arg(QLatin1String(t)));
    }
    void cleanupTestCase() { uninstall(); }
    // Restores a known state before each test. It empties the service tables, every kind's tables
    // and the issued codes, and drops access rows before logging in as "00000" again. It also
    // clears every kind's navigation id, the recorded grids, prompts, errors and statement, and
    // the scripted answers.
    void init()
    {
        church->execute("DELETE FROM FALHA_TESTE");
        QStringList tabelas{"CULTOS", "OPORCULTO", "PREGCULTO", "TESTCULTO", "FOTOSCULTO", "VIDEOSCULTO", "CULTOMOV", "CODIGOS_EMITIDOS"};
        for (const ServiceLink &v : VinculosServico())
            tabelas += tabelasDe(v);
        for (const QString &t : tabelas)
            church->execute("DELETE FROM " + t);
        // Drops the rows linkNeedsFullAccessToTheKind adds for user "00007".
        inst->conexao().ConexaoCFG->execute("DELETE FROM USUARIOACESS");
        loginAs(*inst, QStringLiteral("00000"));
        for (const ServiceLink &v : VinculosServico())
            v.navigationId->clear();
        SqlTexto.clear();
        errors.clear();
        grades.clear();
        prompts.clear();
        escolha.clear();
        primeiroNao = false;
        preenche = nullptr;
        cancelaPrompt = false;
        dialogs = std::make_unique<ScriptedDialogs>();
        // A lookup grid goes to execLookup, a dialog named "F" is the first-event prompt for
        // execPrompt, and any other dialog is rejected.
        dialogs->onExec = [this](QDialog *d) {
            if (auto *b = qobject_cast<TFrm_BuscaTabela *>(d))
                return execLookup(b);
            if (d->objectName() == QLatin1String("F"))
                return execPrompt(d);
            return int(QDialog::Rejected);
        };
    }
    // The screen goes before the dialogs it may still open. Any error a test did not expect and
    // clear fails it here.
    void cleanup()
    {
        tela.reset();
        dialogs.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // One row per kind, named after its menu entry and carrying its index in VinculosServico.
    void namesExistInTheSchema_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < VinculosServico().size(); ++i)
            QTest::newRow(qPrintable(VinculosServico()[i].entry)) << i;
    }
    // Checks that every table and column the link reads or writes exists in the church schema.
    // Each copy table must have exactly its own key as primary key, and the kind's include type
    // must resolve to the link's navigation id.
    void namesExistInTheSchema()
    {
        QFETCH(int, indice);
        const ServiceLink &v = VinculosServico()[indice];
        auto coluna = [this](const QString &table, const QString &column) {
            const TableInfo &t = church->tableInfo(table);
            QVERIFY2(t.exists, qPrintable(table));
            QVERIFY2(t.columns.contains(column), qPrintable(table + '.' + column));
        };
        coluna(v.event.table, v.event.key);
        coluna(v.event.table, v.nameColumn);
        coluna(v.event.table, v.dateColumn);
        for (const char *c : {"MEMBROS_PART", "OUTROS_PART", "MUS_COR", "MUS_HINOS", "QTD_CULTOS", "QTD_PREG", "QTD_TESTE"})
            coluna(v.event.table, QString::fromLatin1(c));
        for (const FirstEventRow &r : v.first.rows)
            coluna(v.event.table, r.column);
        // Each copy table also carries the event key and CDCULTO, tying a copied row to both the
        // event and the service it came from.
        for (const EventTable *t : {&v.services, &v.opportunities, &v.sermons, &v.testimonies, &v.photos, &v.videos}) {
            coluna(t->table, t->key);
            coluna(t->table, v.event.key);
            coluna(t->table, QStringLiteral("CDCULTO"));
            QCOMPARE(church->tableInfo(t->table).primaryKey, QStringList{t->key});
        }
        QVERIFY(TFrm_BuscaTabela::tipoInclusao(v.includeIn));
        // Compared as pointers, so both must refer to one shared id, not to equal copies.
        QCOMPARE(TFrm_BuscaTabela::tipoInclusao(v.includeIn)->id, v.navigationId);
    }

    // Every description that takes services names the same tables as the link writes into its kind.
    void descriptionsNameTheLinksTables()
    {
        // Counts the descriptions that point to a link, so the test cannot pass by finding none.
        int comVinculo = 0;
        for (const EventKind *k : DescricoesEvento()) {
            const ServiceLink *v = k->servicesTab.link;
            if (!v)
                continue;
            ++comVinculo;
            QCOMPARE(v->accessCode, k->accessCode);
            // The camp screen reads no id; the link's is only the lookup grid's answer.
            if (k->navigationId)
                QCOMPARE(v->navigationId, k->navigationId);
            // Pairs each link table with the description's table, compared by name and key. Photos
            // and videos sit under media in the description.
            const QList<std::pair<const EventTable *, const EventTable *>> pares{
                {&v->event, &k->event},       {&v->services, &k->services}, {&v->opportunities, &k->opportunities},
                {&v->sermons, &k->sermons},   {&v->testimonies, &k->testimonies}, {&v->photos, &k->media.photos},
                {&v->videos, &k->media.videos}};
            for (const auto &[a, b] : pares) {
                QCOMPARE(a->table, b->table);
                QCOMPARE(a->key, b->key);
            }
        }
        QVERIFY(comVinculo >= 1);
    }

    void menuOffersEveryKindButTheCampaign()
    {
        abreTela();
        QStringList itens;
        for (QAction *a : tela->Pmn_IncCulto->actions())
            itens << a->text();
        // The campaign is absent because it links from its own button. The other six kinds appear
        // in this order.
        QCOMPARE(itens, (QStringList{"Vigilias", "Enc. Casal", "Enc. Jovem", "Retiro", "Acampamento", "Visitas"}));
    }

    void guardsComeInOrderAndWriteNothing()
    {
        // With no service at all, the link stops with a single message. Then the service is marked
        // as already moved and tied to retreat 000007, and both a retreat and a vigil are refused
        // before any grid opens.
        const ServiceLink &retiro = VinculoServico(ServiceLinkKind::Retreat), &vigilia = VinculoServico(ServiceLinkKind::Vigil);
        abreTela();
        vincula(retiro);
        QCOMPARE(textos(), QStringList{"Não há Culto cadastrado para esta operação !!!"});
        tela.reset();

        culto("000001", 1, 0);
        evento(retiro, "000007");
        evento(vigilia, "000003");
        // OUTROMOVIMENTO 'S' marks the service as already given to another event; CLTRETI and
        // CULTOMOV hold where it went.
        church->execute("UPDATE CULTOS SET OUTROMOVIMENTO = 'S'");
        church->execute("INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000001', '000007', '000001')");
        church->execute("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000001', '000007', 'Retiro de código')");
        abreTela();
        dialogs->requests.clear();
        // Had a grid opened, this would link vigil 000003; grades staying empty shows that none
        // did.
        escolha = "000003";
        vincula(retiro);
        // For its own kind, the refusal names the event code from CLTRETI.
        QCOMPARE(ultimo(), QStringLiteral("Esse Culto e todas as suas informações já estão cadastrados, \rno Retiro de Código = 000007"));
        vincula(vigilia);
        // For another kind, the text after the carriage return comes from CULTOMOV: its MOVIMENTO
        // and then the code.
        QCOMPARE(ultimo().section('\r', 1), QStringLiteral("Retiro de código 000007"));
        QCOMPARE(dialogs->requests.size(), 2);
        QVERIFY(grades.isEmpty());
        // 1 + 0 + 0: only the row inserted above, nothing from either attempt.
        QCOMPARE(linhas("CLTRETI") + linhas("CLTVIGI") + linhas("PREGVIGI"), 1);
        QCOMPARE(linhas("CULTOMOV"), 1);
    }

    void linkCopiesTheServiceIntoTheEvent_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < VinculosServico().size(); ++i)
            QTest::newRow(qPrintable(VinculosServico()[i].entry)) << i;
    }
    // For each kind, links service 000001 (two sermons, one testimony, no date) and then 000002
    // (three sermons, dated) into event 000005, whose counters start at 0, NULL and -2. It then
    // checks every copy table, the service's mark, CULTOMOV and the event's counters.
    void linkCopiesTheServiceIntoTheEvent()
    {
        QFETCH(int, indice);
        const ServiceLink &v = VinculosServico()[indice];
        culto("000001", 2, 1);
        culto("000002", 3, 0, true);
        evento(v, "000004");
        evento(v, "000005", "QTD_CULTOS, QTD_PREG, QTD_TESTE", {{"QTD_CULTOS", 0}, {"QTD_PREG", QVariant()}, {"QTD_TESTE", -2}});
        abreTela();
        // The list comes in the order the rows lie in the table, and the rows deleted before leave room that
        // either service may take.
        QVERIFY(tela->mainDataset()->locate("CDCULTO", "000001"));
        const QString evento = QStringLiteral("000005");
        escolha = evento;
        vincula(v);
        // The chosen event is copied without its code staying in the kind's navigation id.
        QVERIFY(v.navigationId->isEmpty());
        QCOMPARE(grades.size(), 1);
        // Title, then "Código" with the kind's name and date captions, then the kind's lookup
        // statement, each part separated by '|'.
        QCOMPARE(grades[0], v.lookupTitle + "|Código," + v.nameCaption + ',' + v.dateCaption + '|' + v.lookupSql());
        QCOMPARE(ultimo(), QStringLiteral("Todas as informações foram cadastradas com Sucesso !!!"));

        const QString chave = v.event.key, tabela = v.event.table;
        auto doEvento = [&](const QString &t) { return QStringLiteral("%1 WHERE %2 = '000005' AND CDCULTO = '000001'").arg(t, chave); };
        // Each count filters by event 000005 and service 000001 and matches what culto made: 2
        // sermons and 2 photos.
        QCOMPARE(contar(doEvento(v.services.table)), 1);
        QCOMPARE(contar(doEvento(v.opportunities.table)), 1);
        QCOMPARE(contar(doEvento(v.sermons.table)), 2);
        QCOMPARE(contar(doEvento(v.testimonies.table)), 1);
        QCOMPARE(contar(doEvento(v.photos.table)), 2);
        QCOMPARE(contar(doEvento(v.videos.table)), 1);
        QCOMPARE(totalCopias(v), 1 + 1 + 2 + 1 + 2 + 1 + 1);
        // The photo rows name the service's files and keep its picture; a service without a date has none here.
        QCOMPARE(texto(QStringLiteral("SELECT LIST(CAMINHO || IDENTIFICA || EXTENSAO) FROM (SELECT * FROM %1 ORDER BY IDENTIFICA)").arg(v.photos.table)),
                 QStringLiteral("/f/FtCulto1.png,/f/FtCulto2.jpg"));
        // The picture is read back through a Dataset so it can be compared as bytes.
        Dataset foto(church);
        foto.setSql(QStringLiteral("SELECT FOTO FROM %1 WHERE IDENTIFICA = 'FtCulto1'").arg(v.photos.table));
        foto.open();
        QCOMPARE(foto.value("FOTO").toByteArray(), Foto);
        // A photo kept only as a file has no picture in the event either, not an empty one.
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(OCTET_LENGTH(FOTO), -1) FROM %1 WHERE IDENTIFICA = 'FtCulto2'").arg(v.photos.table)),
                 QStringLiteral("-1"));
        // The service had no date and a NULL QTD_MEMBROS, so its copy has a NULL DTA_CULTO and 0
        // in QTD_MEMBRO, with QTD_GERAL 40 as given.
        QVERIFY(texto(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTA_CULTO IS NULL AND QTD_MEMBRO = 0 AND QTD_GERAL = 40").arg(v.services.table)) == "1");
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(PREGADORES, 'nulo') FROM %1 WHERE IDENTIFICACAO = 'Pregação 0'").arg(v.sermons.table)),
                 QString());
        // The service is marked as moved both in the table and in the screen's open dataset.
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS WHERE CDCULTO = '000001'"), QStringLiteral("S"));
        QCOMPARE(tela->mainDataset()->value("OUTROMOVIMENTO").toString(), QStringLiteral("S"));
        // One CULTOMOV row: the service, the chosen event and the kind's movement text.
        QCOMPARE(texto("SELECT CDCULTO || '|' || CDMOVIMENTO || '|' || MOVIMENTO FROM CULTOMOV"), "000001|000005|" + v.movement);
        auto contadores = [&] {
            return texto(QStringLiteral("SELECT QTD_CULTOS || ',' || QTD_PREG || ',' || QTD_TESTE FROM %1 WHERE %2 = '000005'").arg(tabela, chave));
        };
        // From 0, NULL and -2 the counters end at 1,2,1: one service, two sermons, one testimony.
        // Neither the NULL nor the -2 carries into the sum.
        QCOMPARE(contadores(), QStringLiteral("1,2,1"));

        // A second service into the same event: the counters add up, the texts are the last service's.
        QVERIFY(tela->mainDataset()->locate("CDCULTO", "000002"));
        grades.clear();
        vincula(v);
        QCOMPARE(grades.size(), 1);
        // The second service adds 1 service, 3 sermons and 0 testimonies: 1+1, 2+3 and 1+0 give
        // 2,5,1.
        QCOMPARE(contadores(), QStringLiteral("2,5,1"));
        QCOMPARE(texto(QStringLiteral("SELECT MEMBROS_PART || '|' || OUTROS_PART || '|' || MUS_COR || '|' || MUS_HINOS FROM %1 WHERE %2 = '000005'")
                           .arg(tabela, chave)),
                 QStringLiteral("membros de 000002|outros|coral|hinos"));
        // Service 000002 had a date, so its copy keeps 2025-03-09.
        QCOMPARE(texto(QStringLiteral("SELECT DTA_CULTO FROM %1 WHERE CDCULTO = '000002'").arg(v.services.table)), QStringLiteral("2025-03-09"));
        // Event 000004 was listed but not chosen, and it receives nothing.
        QCOMPARE(contar(QStringLiteral("%1 WHERE %2 = '000004'").arg(v.services.table, chave)), 0);
        QVERIFY(v.navigationId->isEmpty());
    }

    // Links a retreat through the grid with a "No" before the "Yes". It then clears that link and
    // cancels the grid.
    void lookupGridChoices()
    {
        const ServiceLink &v = VinculoServico(ServiceLinkKind::Retreat);
        culto("000001", 1, 1);
        evento(v, "000002");
        abreTela();
        // A "no" to the grid's question keeps it open on the same rows; the "yes" after it links.
        escolha = "000002";
        primeiroNao = true;
        vincula(v);
        QCOMPARE(grades.size(), 1);
        QCOMPARE(linhas("CLTRETI"), 1);
        // The question comes at each Ok click, so it appears twice, with the chosen code in
        // parentheses.
        QVERIFY(textos().filter("Deseja Realmente Cadastrar o Culto e \rtodas as suas informações, no Retiro selecionado (000002) ?").size() == 2);

        // Cancel copies nothing, even right after a link that chose an event of the same kind.
        church->execute("DELETE FROM CLTRETI");
        church->execute("DELETE FROM CULTOMOV");
        church->execute("UPDATE CULTOS SET OUTROMOVIMENTO = 'N'");
        tela->mainDataset()->refresh();
        escolha.clear();
        // With the grid cancelled, this id must neither direct a copy nor remain set.
        IdRetiro = QStringLiteral("000002"); // an answer left by anyone else directs nothing
        const int antes = totalCopias(v);
        vincula(v);
        // A second grid opened and was cancelled.
        QCOMPARE(grades.size(), 2);
        QCOMPARE(totalCopias(v), antes);
        QVERIFY(IdRetiro.isEmpty());
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("N"));
    }

    // The grid's Ok is clicked with focus on the second column. The grid must stay open with a
    // warning, and the link must copy nothing.
    void lookupGridWantsTheFirstColumn()
    {
        const ServiceLink &v = VinculoServico(ServiceLinkKind::Visit);
        culto("000001", 0, 0);
        evento(v, "000002");
        abreTela();
        int resultado = -1;
        // Replaces the handler for this test only; it rejects every dialog itself, so resultado
        // holds just what Btn_OkClick left.
        dialogs->onExec = [&resultado](QDialog *d) {
            if (auto *b = qobject_cast<TFrm_BuscaTabela *>(d)) {
                b->GRD_MASTER->setFocusedColumn(1);
                b->Btn_OkClick();
                resultado = b->result();
            }
            return int(QDialog::Rejected);
        };
        vincula(v);
        QCOMPARE(resultado, int(QDialog::Rejected));
        QCOMPARE(ultimo(), QStringLiteral("Atenção, Clique na 1º Coluna para seleciona-lá,\re depois confirme clicando no botão Ok."));
        QCOMPARE(totalCopias(v), 0);
    }

    void firstEventFromThePrompt_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < VinculosServico().size(); ++i)
            QTest::newRow(qPrintable(VinculosServico()[i].entry)) << i;
    }
    // No event of the kind exists yet, so the "Yes" to the kind's question opens the prompt
    // instead of a grid. The stored event takes the values of the rows confirmed as offered.
    void firstEventFromThePrompt()
    {
        QFETCH(int, indice);
        const ServiceLink &v = VinculosServico()[indice];
        culto("000001", 2, 1);
        abreTela();
        dialogs->answers = {DialogLayer::Yes};
        vincula(v);
        QVERIFY(grades.isEmpty());
        QCOMPARE(prompts.size(), 1);
        const QStringList &rows = prompts[0];
        // Vigils and visits (horas) offer 12 and 1 in the two rows after the date; the other kinds
        // offer 30 and 7.
        const bool horas = v.kind == ServiceLinkKind::Vigil || v.kind == ServiceLinkKind::Visit;
        // A visit's prompt has one row fewer: 10 against 11.
        QCOMPARE(rows.size(), v.kind == ServiceLinkKind::Visit ? 10 : 11);
        QCOMPARE(rows.filter("=2025-06-02").size(), 1);
        // The index of the single row holding the clock's date, 2025-06-02, plus one: the first of
        // the two rows that follow it.
        const int dias = rows.indexOf(QRegularExpression(".*=2025-06-02")) + 1;
        QCOMPARE(rows[dias].section('=', 1), horas ? QStringLiteral("12") : QStringLiteral("30"));
        QCOMPARE(rows[dias + 1].section('=', 1), horas ? QStringLiteral("1") : QStringLiteral("7"));
        // The note row ends the prompt: the kind's text before, a carriage return, the service
        // code 000001, and the text after. Line feeds become carriage returns before comparing.
        const QString nota = v.first.noteBefore + "\r000001" + v.first.noteAfter;
        QCOMPARE(rows.last().section('=', 1).replace('\n', '\r'), nota);
        // The question, the kind's creation message after the event and its copy are stored, and the closing one.
        QCOMPARE(dialogs->requests[0].text, v.first.question);
        QCOMPARE(dialogs->requests[0].caption, v.first.questionCaption);
        QCOMPARE(textos().mid(1), (QStringList{v.first.created, "Todas as informações foram cadastradas com Sucesso !!!"}));

        const QString contadores = QStringLiteral("QTD_CULTOS || ',' || QTD_PREG || ',' || QTD_TESTE");
        // The first event takes code 000001 and an empty name. QTD_CULTOS is 2 for vigils and
        // visits and 8 otherwise; QTD_PREG 2 and QTD_TESTE 1 come from this service.
        QCOMPARE(texto(QStringLiteral("SELECT %1 || '|' || %2 || '|' || %3 FROM %4").arg(v.event.key, v.nameColumn, contadores, v.event.table)),
                 QStringLiteral("000001||%1,2,1").arg(horas ? 2 : 8));
        QCOMPARE(texto(QStringLiteral("SELECT %1 FROM %2").arg(v.dateColumn, v.event.table)), QStringLiteral("2025-06-02"));
        // The note row's text is stored as the event's OBSERVACAO.
        QCOMPARE(texto(QStringLiteral("SELECT OBSERVACAO FROM %1").arg(v.event.table)).replace('\n', '\r'), nota);
        QCOMPARE(contar(QStringLiteral("%1 WHERE %2 = '000001'").arg(v.services.table, v.event.key)), 1);
        QVERIFY(v.navigationId->isEmpty());
    }

    // A retreat's first event: the name is typed, the date set to 1752-09-14, the linha_5 row
    // cleared and the linha_7 combo set to its first item. The date and QTD_DIAS are then stored
    // as NULL, and ANUNCIADO as an empty, non-NULL text.
    void firstEventWithEmptiedRowsStoresNull()
    {
        const ServiceLink &v = VinculoServico(ServiceLinkKind::Retreat);
        culto("000001", 0, 0);
        abreTela();
        preenche = [](QDialog *d) {
            d->findChild<QLineEdit *>("linha_0")->setText("Retiro de Inverno");
            d->findChild<QDateEdit *>("linha_4")->setDate(QDate(1752, 9, 14));
            d->findChild<QLineEdit *>("linha_5")->clear();
            d->findChild<QComboBox *>("linha_7")->setCurrentIndex(0);
        };
        dialogs->answers = {DialogLayer::Yes};
        vincula(v);
        QCOMPARE(texto("SELECT IDENTIFICACAO || '|' || COALESCE(DATA_INI, 'nula') || '|' || COALESCE(QTD_DIAS, 'nula') || '|' || QTD_CULTOS "
                       "|| '|' || AGENDADO || '|' || COALESCE(ANUNCIADO, 'nulo') FROM RETIRO"),
                 QStringLiteral("Retiro de Inverno|nula|nula|8|Sim|"));
    }

    // A "No" to the question opens no prompt. A "Yes" followed by cancelling the prompt writes
    // nothing either, and the two questions are the only dialogs shown.
    void declinedFirstEventWritesNothing()
    {
        const ServiceLink &v = VinculoServico(ServiceLinkKind::Camp);
        culto("000001", 1, 1);
        abreTela();
        dialogs->answers = {DialogLayer::No};
        vincula(v);
        QVERIFY(prompts.isEmpty());
        dialogs->answers = {DialogLayer::Yes};
        cancelaPrompt = true;
        vincula(v);
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(dialogs->requests.size(), 2);
        QCOMPARE(contar("ACAMP") + totalCopias(v), 0);
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("N"));
    }

    // All or nothing: a copy that fails halfway leaves no copy, no new event and the service free.
    void failedCopyLeavesNothing_data()
    {
        // Each row gives the kind, the table whose insert the trigger makes fail, and whether the
        // event must first be created from the prompt.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("primeiro");
        QTest::newRow("retreat, existing event") << int(ServiceLinkKind::Retreat) << "PREGRETI" << false;
        QTest::newRow("retreat, first event") << int(ServiceLinkKind::Retreat) << "PREGRETI" << true;
        // RETIRO makes the event's own insert fail, before any copy.
        QTest::newRow("retreat, first event refused") << int(ServiceLinkKind::Retreat) << "RETIRO" << true;
        // CULTOMOV makes the link fail at its movement row, and the service's mark must still read
        // N afterwards.
        QTest::newRow("retreat, after the service's mark") << int(ServiceLinkKind::Retreat) << "CULTOMOV" << false;
        QTest::newRow("vigil, first event") << int(ServiceLinkKind::Vigil) << "PREGVIGI" << true;
    }
    // Arms the failure and links. Expects exactly one error with the exception's message, no
    // success or creation text, no copy, the event table as before, and the service still free in
    // both the table and the screen, which is not left editing. Then disarms and links again.
    void failedCopyLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, falha);
        QFETCH(bool, primeiro);
        const ServiceLink &v = VinculoServico(ServiceLinkKind(kind));
        culto("000001", 2, 1);
        if (!primeiro)
            evento(v, "000001");
        church->execute("INSERT INTO FALHA_TESTE (TABELA) VALUES (:T)", {{"T", falha}});
        abreTela();
        escolha = "000001";
        dialogs->answers = {DialogLayer::Yes};
        vincula(v);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("falha forçada"), qPrintable(errors[0]));
        // Clearing the expected error keeps cleanup from failing the test.
        errors.clear();
        QVERIFY(!textos().contains("Todas as informações foram cadastradas com Sucesso !!!"));
        QVERIFY(!textos().contains(v.first.created));
        QCOMPARE(totalCopias(v), 0);
        QCOMPARE(contar(v.event.table), primeiro ? 0 : 1);
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("N"));
        QCOMPARE(tela->mainDataset()->value("OUTROMOVIMENTO").toString(), QStringLiteral("N"));
        QVERIFY(!tela->mainDataset()->isEditing());

        // Once the cause is gone the same service links.
        church->execute("DELETE FROM FALHA_TESTE");
        // On the retry, with an existing event the grid picks 000001 again; without one, the
        // prompt is confirmed as offered.
        dialogs->answers = {DialogLayer::Yes};
        vincula(v);
        QCOMPARE(contar(v.services.table), 1);
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("S"));
    }

    // Writing another kind's tables takes full access to that kind's screen.
    void linkNeedsFullAccessToTheKind_data()
    {
        QTest::addColumn<QString>("acesso");
        QTest::addColumn<bool>("permitido");
        QTest::addColumn<bool>("existe"); // else the link would offer the kind's first event
        QTest::newRow("full") << "0" << true << true;
        QTest::newRow("read-only") << "1" << false << true;
        QTest::newRow("none") << "2" << false << true;
        QTest::newRow("no row") << "" << false << true;
        QTest::newRow("read-only, first event") << "1" << false << false;
    }
    // User 00007 has full access to '202' in every row. Access to '203' varies by row and is
    // missing in "no row". Only full access to '203' lets the campaign link.
    void linkNeedsFullAccessToTheKind()
    {
        QFETCH(QString, acesso);
        QFETCH(bool, permitido);
        QFETCH(bool, existe);
        const ServiceLink &v = VinculoServico(ServiceLinkKind::Campaign);
        culto("000001", 1, 0);
        if (existe)
            evento(v, "000001");
        Connection *cfg = inst->conexao().ConexaoCFG;
        // Written through the configuration connection; init deletes these rows before the next
        // test.
        cfg->execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00007', '202', '0')");
        if (!acesso.isEmpty())
            cfg->execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00007', '203', :A)", {{"A", acesso}});
        loginAs(*inst, QStringLiteral("00007"));
        abreTela();
        escolha = "000001";
        vincula(v);
        if (permitido) {
            QCOMPARE(contar("CLTCAMP"), 1);
            return;
        }
        // A refusal is the only dialog: no grid, no prompt, no question, and nothing written.
        QCOMPARE(ultimo(), AbreTela::textoRecusa());
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(grades.isEmpty());
        QVERIFY(prompts.isEmpty());
        QCOMPARE(contar(v.event.table), existe ? 1 : 0);
        QCOMPARE(totalCopias(v), 0);
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("N"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with each _data slot
// feeding rows to its test.
QTEST_MAIN(TestVinculo)
#include "TestVinculo.moc"
