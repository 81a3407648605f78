// Visits, social missions and evangelism outings driven through their real screens: the event frame with
// tabs left out. Each behaviour is one table with a row per kind: the tabs, the messages on an empty list,
// the user's defaults, the delete with what the event owns (all or nothing), read-only mode, the key filter,
// the reason lists of the mission, the visit's hours typed as text, the printed list, the slide check, the
// payable title, the account pick and the visit's tab "Cultos".
#include "ScreenTest.h"
#include "core/ApeErro.h"
#include "core/Funcoes.h"
#include "core/Unt_Relatorios.h"
#include "core/Cls_Voz.h"
#include "events/DescricaoEvangelismo.h"
#include "events/DescricaoMissao.h"
#include "events/DescricaoVisita.h"
#include "events/Unt_Evangelismo.h"
#include "events/Unt_MisSocial.h"
#include "events/AbaCultos.h"
#include "events/Unt_Visita.h"
#include "finance/MoneyTabs.h"
#include "core/PhotoTab.h"
#include "core/SubRecordEditor.h"
#include "core/VideoTab.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/speech/Voice.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"

#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Every table emptied before each test, so each test starts with no rows. It also holds the
// services, their links to retreats, accounts payable, retreat photos and the user settings that
// some tests fill or count. Any table a test writes that is not listed here keeps its rows into
// the next test.
const char *Tabelas[] = {"VISITA", "INFOVISITA", "LOCVISITA", "CLTVISITA", "OPORVISITA", "PREGVISITA", "TESTVISITA",
                         "FOTOSVISITA", "VIDEOSVISITA", "DESPVISITA", "PARAVISITAS", "MISSAOSOCIAL", "INFOMISSAOSOCIAL",
                         "LOCMISSOCIAL", "DESPMISSOCIAL", "FOTOSMISSOCIAL", "VIDEOSMISSOCIAL", "PARAMISSOCIAL",
                         "EVANGELISMO", "FOTOSEVANGELISMO", "VIDEOSEVANGELISMO", "PARAEVANGELISMO", "CADPARAMETRO",
                         "CULTOS", "CULTOMOV", "CLTRETI", "CTSPAG", "FOTOSRETI"};

// Maps a kind name to its description. Any name other than "visita" or "missao" falls through to
// evangelism, so a mistyped kind in a data row silently tests evangelism.
const EventKind &descricao(const QString &tipo)
{
    if (tipo == QLatin1String("visita"))
        return DescricaoVisita();
    if (tipo == QLatin1String("missao"))
        return DescricaoMissao();
    return DescricaoEvangelismo();
}

// Collects the text of every message ScriptedDialogs recorded, in the order shown, so a test can
// compare the whole sequence of messages at once.
QStringList pedidos(const ScriptedDialogs &d)
{
    QStringList out;
    for (const auto &r : d.requests)
        out << r.text;
    return out;
}

} // namespace

class TestEventosReduzidos : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;

    // Opens the screen of the kind with the same fallback to evangelism as descricao. acesso is
    // handed to abrir unchanged; readOnlySets passes 1 to get the read-only screen.
    std::unique_ptr<TFrm_Evento> abrirTipo(const QString &tipo, int acesso = 0)
    {
        if (tipo == QLatin1String("visita"))
            return abrir<TFrm_Visita>(acesso);
        if (tipo == QLatin1String("missao"))
            return abrir<TFrm_MisSocial>(acesso);
        return abrir<TFrm_Evangelismo>(acesso);
    }
    // The event row of the kind with a name.
    void evento(const QString &tipo, const char *codigo, const char *nome)
    {
        // Evangelism keeps its name in a column called EVANGELISMO, while the other kinds use
        // IDENTIFICACAO. printShowsTheList makes the same choice by table name when it reads names
        // back.
        const EventKind &k = descricao(tipo);
        const QString campo = tipo == QLatin1String("evangelismo") ? QStringLiteral("EVANGELISMO") : QStringLiteral("IDENTIFICACAO");
        // Only the key and the name are written, so every other column of the event table must
        // accept NULL or have a default.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:C, :N)").arg(k.event.table, k.event.key, campo),
                        {{"C", QString::fromLatin1(codigo)}, {"N", QString::fromUtf8(nome)}});
    }
    // One row of each table the event owns, for events 000001 and 000002.
    void filhos(const QString &tipo, const QStringList &tabelas)
    {
        // The counter n runs across all tables rather than restarting per table. For two tables,
        // the first gets child keys 000001 and 000002 and the second gets 000003 and 000004.
        const EventKind &k = descricao(tipo);
        int n = 0;
        for (const QString &t : tabelas) {
            // Reads the table's first column from the Firebird system catalogue and uses it as the
            // child's own key. This relies on the key being declared first in every listed table.
            const QString chave = texto(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                       "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_POSITION = 0").arg(t));
            // Two children per table, one for each owner. Event 000002 may not exist in a test,
            // for example failedDeleteKeepsEverything, which then leaves its children without an
            // event.
            for (const char *dono : {"000001", "000002"})
                church->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:K, :D)").arg(t, chave, k.event.key),
                                {{"K", QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'))}, {"D", QString::fromLatin1(dono)}});
        }
    }
    // Builds one SELECT that joins the given columns with '|' and shows NULL as "-". For cols "A
    // B" with A = 'Sim' and B NULL, the result is "Sim|-". cols is split on single spaces. table
    // may be a comma list of aliased tables; each table then holds a single row, so the cross join
    // still yields one row.
    QString linhaDe(const QString &table, const QString &cols)
    {
        QStringList parts;
        for (const QString &c : cols.split(' '))
            parts << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '-')").arg(c);
        return texto(QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(" || '|' || ")), table));
    }

private Q_SLOTS:
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }
    // Besides emptying the tables, this resets the remembered codes of the three kinds, the
    // collected errors and the spoken texts, so nothing carries over from the previous test.
    void init()
    {
        for (const char *t : Tabelas)
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        IdVisita.clear();
        IdMisSocial.clear();
        IdEvangelismo.clear();
        errors.clear();
        speech.clear();
    }
    // Any error that reached the handler and was not cleared by the test fails it. Tests that
    // expect an error check it and then clear the list.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    // A row gives the window title, the tabs of the view, the pages of the edit panel, and whether
    // the screen has a CEP button.
    void tabsLeftOut_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("abas");
        QTest::addColumn<QStringList>("paginas");
        QTest::addColumn<bool>("cep");
        QTest::newRow("visit: all but income") << "visita" << "Visitas"
                                               << QStringList{"Visitas", "Cultos", "Participantes", "Fotos", "Videos", "Despesa"}
                                               << QStringList{"Visita", "Outras Informações", "Local"} << true;
        QTest::newRow("mission: no services, participants or income")
            << "missao" << "Missões Sociais" << QStringList{"Missões", "Fotos", "Videos", "Despesa"}
            << QStringList{"Missão", "Outras Informações", "Local"} << true;
        QTest::newRow("evangelism: one record, photos and videos")
            << "evangelismo" << "Evangelismo" << QStringList{"Evangelismo", "Fotos", "Videos"} << QStringList{"Evangelismo"}
            << false;
    }
    void tabsLeftOut()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, abas);
        QFETCH(QStringList, paginas);
        QFETCH(bool, cep);
        evento(tipo, "000001", "Primeiro");
        // Created before the screen opens, so any message raised while it opens is scripted and
        // recorded too.
        ScriptedDialogs dialogs;
        auto t = abrirTipo(tipo);
        QCOMPARE(t->windowTitle(), titulo);
        QStringList vistas, edicao;
        for (int i = 0; i < t->pages()->count(); ++i)
            vistas << t->pages()->tabText(i);
        for (int i = 0; i < t->editPages()->count(); ++i)
            edicao << t->editPages()->tabText(i);
        QCOMPARE(vistas, abas);
        QCOMPARE(edicao, paginas);
        QCOMPARE(t->Btn_Cep != nullptr, cep);
        QVERIFY(t->Btn_SelMembros);
        // Every tab opens on the current event, and an edit saved goes through with what the kind has.
        for (int i = 1; i < t->pages()->count(); ++i)
            t->pages()->setCurrentIndex(i);
        t->pages()->setCurrentIndex(0);
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        // While editing, the status label reads "Editando " followed by the kind's noun.
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Editando ") + descricao(tipo).noun);
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QVERIFY(!t->Alterando());
        const EventKind &k = descricao(tipo);
        // Only the information and place tables that the kind has are checked. Saving the edit
        // must leave exactly one row in each of them for the single event.
        for (const EventTable *c : {&k.information, &k.place})
            if (c->exists())
                QCOMPARE(contar(c->table), 1);
    }

    void messagesOnAnEmptyList_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("mensagens");
        // No event exists in this test. The visit lists seven messages: alter, delete, listen,
        // photo, video, expense change and title. It has nothing for print.
        QTest::newRow("visit: the print stays silent")
            << "visita"
            << QStringList{"Não há Visita selecionado para alteração !!!", "Não há Visita selecionado para apagar !!!",
                           "Não há Visita cadastrado para esta operação !!!", "Não há Visita cadastrado para esta operação !!!",
                           "Não há Visita cadastrado para esta operação !!!", "Não há Visita cadastrado para esta operação !!!",
                           "Não há Visita cadastrado para esta operação !!!"};
        // The mission has eight messages, because its print also complains, followed by the photo,
        // video, expense and title messages.
        QTest::newRow("mission") << "missao"
                                 << QStringList{"Não há Missão social selecionada para alteração !!!",
                                                "Não há Missão social selecionada para Apagar !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!",
                                                "Não há Missão Social cadastrada para esta operação !!!"};
        // Evangelism has six messages: alter, delete, listen, print, photo and video. It has no
        // expense tab, so it gets no expense or title message.
        QTest::newRow("evangelism") << "evangelismo"
                                    << QStringList{"Não há Evangelismo selecionado para alteração !!!",
                                                   "Não há Evangelismo selecionado para Apagar !!!",
                                                   "Não há Evangelismo cadastrada para esta operação !!!",
                                                   "Não há Evangelismo cadastrada para esta operação !!!",
                                                   "Não há Evangelismo cadastrada para esta operação !!!",
                                                   "Não há Evangelismo cadastrada para esta operação !!!"};
    }
    void messagesOnAnEmptyList()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, mensagens);
        ScriptedDialogs dialogs;
        int previews = 0;
        // Counts any dialog actually opened, such as a preview or a picker. Each is rejected, and
        // the test expects the count to stay at zero.
        dialogs.onExec = [&](QDialog *) {
            ++previews;
            return int(QDialog::Rejected);
        };
        auto t = abrirTipo(tipo);
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
        // The listen action is called directly rather than through a button. With no event,
        // nothing may be handed to the speech recorder.
        t->Btn_OuvirClick();
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir");
        // Adding a photo or a video, and the expense tab's change and title, need an event too.
        t->pages()->setCurrentIndex(t->Fotos()->tabIndex());
        t->Fotos()->Btn_IncFotoClick();
        t->pages()->setCurrentIndex(t->Videos()->tabIndex());
        t->Videos()->Btn_IncVideosClick();
        // Only kinds with money tabs reach the expense change and the title button. Evangelism
        // skips this block, which matches its shorter list of messages.
        if (MoneyTabs *m = t->Dinheiro()) {
            t->pages()->setCurrentIndex(m->expense()->tabIndex());
            m->expense()->Btn_AltClick();
            m->titleButton()->click();
        }
        QCOMPARE(pedidos(dialogs), mensagens);
        QCOMPARE(previews, 0);
        QVERIFY(speech.texts().isEmpty());
    }

    void defaultsReachANewRecord_data()
    {
        QTest::addColumn<QString>("tipo");
        // A null QString, not an empty one, marks the case where the user has no defaults row at
        // all.
        QTest::addColumn<QString>("sets"); // the defaults row; null: the user has none
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("visit: renamed columns and the two of the list")
            << "visita" << "OUTRAS_VIST = 'Sim', ORACAO_VIST = 'Sim', LOC_REALIZADO = 'Casa', PALESTRAS = 'Sim', "
                           "PAT_ESPECIAL = 'Sim', BRINDES = 'Sim', INFRA_ESTRA = 'Boa'"
            << "VISITA" << "OUTRAS_VIST ORACAO_VIST LOCAL_VISITA PALESTRAS PAT_ESPECIAL" << "Sim|Sim|Casa|-|-";
        QTest::newRow("visit: information and place")
            << "visita" << "BRINDES = 'Sim', INFRA_ESTRA = 'Boa', ESTADO = 'BA', OUTRAS_VIST = ' '"
            << "INFOVISITA I, LOCVISITA L, VISITA V" << "I.BRIN_PREM L.INFRA_ESTR L.ESTADO V.OUTRAS_VIST" << "Sim|Boa|BA|-";
        QTest::newRow("visit: blanks are not copied")
            << "visita" << "OUTRAS_VIST = '   ', ORACAO_VIST = ''" << "VISITA" << "OUTRAS_VIST ORACAO_VIST" << "-|-";
        QTest::newRow("mission: information and place, not the mission")
            << "missao" << "UNIFORME = 'Sim', VISIT_VGS = 'Não', ESTADO = 'PE', AGENDADO = '  '"
            << "INFOMISSAOSOCIAL I, LOCMISSOCIAL L" << "I.UNIFORME I.VISIT_VGS I.AGENDADO L.ESTADO" << "Sim|Não|-|PE";
        QTest::newRow("evangelism: once the user's row exists")
            << "evangelismo" << "PORTA_PORTA = 'Sim', PLANFETAGEM = 'Não', UNIFORMIZADO = ' '" << "EVANGELISMO"
            << "PORTA_PORTA PLANFETAGEM UNIFORMIZADO AGENDADO" << "Sim|Não|-|-";
        QTest::newRow("evangelism: no row, nothing") << "evangelismo" << QString() << "EVANGELISMO"
                                                     << "PORTA_PORTA PLANFETAGEM UNIFORMIZADO" << "-|-|-";
    }
    void defaultsReachANewRecord()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, sets);
        QFETCH(QString, tabela);
        QFETCH(QString, colunas);
        QFETCH(QString, esperado);
        // The user's settings name a voice and a rate; they count only beside the kind's defaults row.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00000', '1', '4')");
        const QString padroes = descricao(tipo).defaultsTable;
        if (!sets.isNull()) {
            // The insert creates the user's row, and the UPDATE without WHERE then fills it. This
            // is safe because init emptied the defaults table, so that row is the only one.
            church->execute(QStringLiteral("INSERT INTO %1 (CDUSUARIO) VALUES ('00000')").arg(padroes));
            church->execute(QStringLiteral("UPDATE %1 SET %2").arg(padroes, sets));
        }
        ScriptedDialogs dialogs;
        auto t = abrirTipo(tipo);
        QCOMPARE(t->voiceNumber(), sets.isNull() ? 0 : 1);
        QCOMPARE(t->Voz()->SpVoice->rate(), sets.isNull() ? 0 : 4);
        // Including and saving creates the only row of the event tables, which linhaDe reads back.
        // In the first visit row, LOC_REALIZADO lands in LOCAL_VISITA, while PALESTRAS and
        // PAT_ESPECIAL stay NULL. Blank or empty defaults are not copied either.
        clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(linhaDe(tabela, colunas), esperado);
    }

    void deleteTakesWhatTheEventOwns_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("tabelas");
        // The child tables listed for each kind must all lose event 000001's rows and keep
        // 000002's.
        QTest::newRow("visit") << "visita"
                               << QStringList{"INFOVISITA", "LOCVISITA", "OPORVISITA", "PREGVISITA", "TESTVISITA",
                                              "DESPVISITA", "FOTOSVISITA", "VIDEOSVISITA"};
        QTest::newRow("mission") << "missao"
                                 << QStringList{"INFOMISSAOSOCIAL", "LOCMISSOCIAL", "DESPMISSOCIAL", "FOTOSMISSOCIAL",
                                                "VIDEOSMISSOCIAL"};
        QTest::newRow("evangelism") << "evangelismo" << QStringList{"FOTOSEVANGELISMO", "VIDEOSEVANGELISMO"};
    }
    void deleteTakesWhatTheEventOwns()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, tabelas);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Vai embora");
        evento(tipo, "000002", "Fica");
        filhos(tipo, tabelas);
        // The payable title stays in accounts payable.
        church->execute(QStringLiteral("INSERT INTO CTSPAG (CDCONTA, %1) VALUES ('000001', '000001')")
                            .arg(k.financeLink.isEmpty() ? QStringLiteral("CDEVANGELISMO") : k.financeLink));
        ScriptedDialogs dialogs;
        auto t = abrirTipo(tipo);
        // Moves to event 000001 first, because the delete acts on the current row of the main
        // list.
        QVERIFY(t->mainDataset()->locate(k.event.key, "000001"));
        // The single Yes answers the delete confirmation, whose text and caption are checked
        // afterwards. An empty caption in the description means the screen uses " Atenção", with
        // its leading space.
        dialogs.answers = {DialogLayer::Yes};
        clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
        QCOMPARE(dialogs.requests.last().text, k.messages.deleteQuestion);
        QCOMPARE(dialogs.requests.last().caption,
                 k.messages.deleteCaption.isEmpty() ? QStringLiteral(" Atenção") : k.messages.deleteCaption);
        // Firebird's LIST joins the remaining keys with commas, so a result of "000002" means
        // exactly one row is left, and it is the event that was kept.
        QCOMPARE(texto(QStringLiteral("SELECT LIST(%1) FROM %2").arg(k.event.key, k.event.table)), QStringLiteral("000002"));
        for (const QString &tabela : tabelas)
            QCOMPARE(texto(QStringLiteral("SELECT LIST(%1) FROM %2").arg(k.event.key, tabela)), QStringLiteral("000002"));
        QCOMPARE(contar("CTSPAG"), 1);
    }

    // A refusal at the last table of the delete puts back every row deleted before it.
    void failedDeleteKeepsEverything_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("tabelas");
        QTest::addColumn<QString>("mensagem");
        // Each row names tables to fill, with the last one refusing deletes, and the start of the
        // error text. The expected text ends with a carriage return before the database message.
        QTest::newRow("visit") << "visita" << QStringList{"INFOVISITA", "FOTOSVISITA", "VIDEOSVISITA"} << "Erro ao Apagar Visita:\r";
        QTest::newRow("mission") << "missao" << QStringList{"INFOMISSAOSOCIAL", "DESPMISSOCIAL", "VIDEOSMISSOCIAL"}
                                 << "Erro ao Apagar Missão Social:\r";
        QTest::newRow("evangelism") << "evangelismo" << QStringList{"FOTOSEVANGELISMO", "VIDEOSEVANGELISMO"}
                                    << "Erro ao Apagar Evangelismo:\r";
    }
    void failedDeleteKeepsEverything()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, tabelas);
        QFETCH(QString, mensagem);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Protegido");
        filhos(tipo, tabelas);
        // Creates an exception and a BEFORE DELETE trigger that raises it on the kind's last child
        // table, so the delete fails only after the earlier tables have been touched.
        church->executeScriptStatement("CREATE EXCEPTION RECUSA_VIDEO 'recusado'");
        church->executeScriptStatement(
            QStringLiteral("CREATE TRIGGER RECUSA_VIDEOS FOR %1 BEFORE DELETE AS BEGIN EXCEPTION RECUSA_VIDEO; END").arg(tabelas.last()));
        ScriptedDialogs dialogs;
        {
            // The inner scope destroys the screen before the trigger and exception are dropped.
            // init does not drop them, so they must go here or later tests would hit them.
            auto t = abrirTipo(tipo);
            dialogs.answers = {DialogLayer::Yes};
            clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
            // Exactly one error must reach the handler, and it is cleared so cleanup does not fail
            // the test.
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].startsWith(mensagem), qPrintable(errors[0]));
            errors.clear();
        }
        church->executeScriptStatement("DROP TRIGGER RECUSA_VIDEOS");
        church->executeScriptStatement("DROP EXCEPTION RECUSA_VIDEO");
        // The event is still present, and each child table still has both of its rows: the one of
        // event 000001 and the one of the absent event 000002.
        QCOMPARE(contar(k.event.table), 1);
        for (const QString &tabela : tabelas)
            QCOMPARE(contar(tabela), 2);
    }

    // A service linked to this visit and to another event stays taken and keeps the other event's row.
    void visitDeleteFreesOnlyItsOwnServices()
    {
        evento("visita", "000001", "Visita ao hospital");
        evento("visita", "000002", "Outra visita");
        // Four services, all marked as used by another movement. 000010 is linked only to visit
        // 000001. 000011 is also linked to a retreat, and 000012 also to visit 000002. 000013 is
        // linked to nothing. Each CULTOMOV row is told apart by MOVIMENTO, so visit and retreat
        // rows with the same movement code are distinct.
        for (const char *sql : {
                 "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000010', 'Só desta visita', 'S')",
                 "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000011', 'Também num retiro', 'S')",
                 "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000012', 'Também noutra visita', 'S')",
                 "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000013', 'De ninguém mais', 'S')",
                 "INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO) VALUES ('000001', '000001', '000010')",
                 "INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO) VALUES ('000002', '000001', '000011')",
                 "INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO) VALUES ('000003', '000001', '000012')",
                 "INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO) VALUES ('000004', '000002', '000012')",
                 "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000001', '000001', '000011')",
                 "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000010', '000001', 'Visita de código')",
                 "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000011', '000001', 'Visita de código')",
                 "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000011', '000001', 'Retiro de código')",
                 "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000012', '000001', 'Visita de código')",
                 "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000012', '000002', 'Visita de código')"})
            church->execute(QString::fromUtf8(sql));
        ScriptedDialogs dialogs;
        auto t = abrirTipo("visita");
        QVERIFY(t->mainDataset()->locate("CDVISITA", "000001"));
        dialogs.answers = {DialogLayer::Yes};
        clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
        // After the delete, only 000010 is freed ('N'). 000011 and 000012 stay taken because of
        // the retreat and the other visit, and 000013 is untouched.
        QCOMPARE(texto("SELECT LIST(CDCULTO || OUTROMOVIMENTO) FROM (SELECT CDCULTO, OUTROMOVIMENTO FROM CULTOS ORDER BY CDCULTO)"),
                 QStringLiteral("000010N,000011S,000012S,000013S"));
        // Visit 000001's movement rows are gone. The retreat's row for 000011 and visit 000002's
        // row for 000012 remain.
        QCOMPARE(texto("SELECT LIST(CDCULTO || ':' || CDMOVIMENTO || ':' || MOVIMENTO, ' ') FROM "
                       "(SELECT * FROM CULTOMOV ORDER BY CDCULTO, CDMOVIMENTO)"),
                 QStringLiteral("000011:000001:Retiro de código 000012:000002:Visita de código"));
        QCOMPARE(texto("SELECT LIST(CDVISITA) FROM CLTVISITA"), QStringLiteral("000002"));
        QCOMPARE(contar("CLTRETI"), 1);
    }

    // A tab's rows come in code order, whatever order the engine stored them in (a row written after a delete
    // takes the deleted one's place).
    void tabRowsComeInCodeOrder()
    {
        const EventKind &k = descricao("visita");
        evento("visita", "000001", "Com fotos");
        // Rows are inserted as 000002, 000003, 000001, so storage order differs from code order.
        for (const char *c : {"000002", "000003", "000001"})
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, IDENTIFICA, EXTENSAO) VALUES ('%4', '000001', 'X', '.png')")
                                .arg(k.media.photos.table, k.media.photos.key, k.event.key, QLatin1String(c)));
        auto t = abrirTipo("visita");
        t->pages()->setCurrentIndex(t->Fotos()->tabIndex());
        // The photo dataset is read only after its tab is made current, which is when the tab
        // loads for the current event.
        Dataset *ds = t->tabDataset(EventTab::Photos);
        QStringList lidas;
        for (ds->first(); !ds->eof(); ds->next())
            lidas << ds->fieldByName(k.media.photos.key).asString();
        QCOMPARE(lidas, (QStringList{"000001", "000002", "000003"}));
    }

    // The slide show's check counts the photos of every event of the kind, never another kind's.
    void slideChecks_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("icone");
        // Lists the messages shown after the count dialog is cancelled. Only the mission complains
        // that no number was given.
        QTest::addColumn<QStringList>("cancelada"); // what a cancelled count shows
        const QStringList semNumero{"Impossivel montar o slide sem informar o número de fotos !!!"};
        QTest::newRow("visit, a warning") << "visita" << "Não há fotos de Visitas para exibir slide !!!" << int(DialogLayer::Icon::Warning)
                                          << QStringList{};
        QTest::newRow("mission, information") << "missao" << "Não há fotos de Missões para exibir slide !!!"
                                              << int(DialogLayer::Icon::Information) << semNumero;
        QTest::newRow("evangelism, information") << "evangelismo" << "Não há fotos de Evangelismo para exibir slide !!!"
                                                 << int(DialogLayer::Icon::Information) << QStringList{};
    }
    void slideChecks()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, aviso);
        QFETCH(int, icone);
        QFETCH(QStringList, cancelada);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Com a foto");
        evento(tipo, "000002", "Sem foto");
        // A retreat photo, belonging to another kind with the same event code. It must not count
        // toward this kind's slide show.
        church->execute("INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'FtReti000001', '.png')");
        ScriptedDialogs dialogs;
        QStringList contagens;
        // Records the title of each dialog opened and rejects it. contagens spans both screens of
        // the test, so it must still be empty after the first one.
        dialogs.onExec = [&](QDialog *d) {
            contagens << d->windowTitle();
            return int(QDialog::Rejected);
        };
        {
            auto t = abrirTipo(tipo);
            // Neither event has a photo of its own kind yet, so the screen warns, with the icon of
            // the row, and asks no count.
            clickEnabled(t->button("Btn_Slide"), "Btn_Slide");
            QCOMPARE(pedidos(dialogs), QStringList{aviso});
            QCOMPARE(int(dialogs.requests.first().icon), icone);
            QVERIFY(contagens.isEmpty());
        }
        // A photo of another event of the kind is enough: the count is asked.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', 'X', '.png')")
                            .arg(k.media.photos.table, k.media.photos.key, k.event.key));
        // Clears the first screen's messages so the comparison below sees only the second
        // screen's. The first screen was already destroyed by the closing brace.
        dialogs.requests.clear();
        auto t = abrirTipo(tipo);
        // The current event, 000002, has no photo. The count is still asked, because the check
        // covers every event of the kind.
        QVERIFY(t->mainDataset()->locate(k.event.key, "000002"));
        clickEnabled(t->button("Btn_Slide"), "Btn_Slide");
        QCOMPARE(contagens, QStringList{"Exibir Slide"});
        QCOMPARE(pedidos(dialogs), cancelada);
    }

    // The title from an expense saved earlier: the last question of each kind, the refusal of a second one
    // (naming no code), and the columns written; "-" is a column the insert leaves NULL.
    void payableTitle_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("abrir");
        QTest::addColumn<QStringList>("colunas");
        // Each entry reads NAME=value. Nothing after '=' means empty text, and "-" means NULL.
        // OBS_GERAL is expected as "AB", the expense's OBS_GERAL 'A' followed by its DESC_DESPESAS
        // 'B'.
        QTest::newRow("visit") << "visita" << "Deseja Abrir Contas a Pagar para Alterar ?"
                               << QStringList{"CDVISITA=000001", "CDMISSAOSOC=-", "CDRETIRO=-", "OBS_GERAL=AB", "EMISSOR=",
                                              "CONTRATO=", "NFFATURA=", "IDENTTITULO=Cestas", "DT_GERACAO=-", "DT_VENC=2026-04-01"};
        // The mission copies more columns than the visit. DT_BAIXA and the discount columns stay
        // NULL even though the expense has a DT_BAIXA.
        QTest::newRow("mission") << "missao" << "Deseja Abrir Contas a Pagar para Alteração ?"
                                 << QStringList{"CDMISSAOSOC=000001", "CDVISITA=-", "CDRETIRO=-", "CDIGREJA=001",
                                                "IDENTTITULO=Cestas", "STS_TITULO=Aberto", "OBS_GERAL=AB", "EMISSOR=",
                                                "CONTRATO=", "NFFATURA=", "CODBARRA=-", "MOTIVO_JUROS=Atraso",
                                                "VL_ORIGINAL=100.0000", "VL_JUROS=5.0000", "VL_PAGAR=105.0000",
                                                "VLR_OUTDESP=2.0000", "DT_VENC=2026-04-01", "DT_GERACAO=-", "DT_PAGTO=-",
                                                "DT_BAIXA=-", "DT_CAIXA=-", "DT_PREVBAIXA=-", "VL_DESCONTO=-",
                                                "VL_ABATIMENTO=-", "MOTIVO_DESCONTO=-", "BANCO=001", "CONTA_COR=555"};
    }
    void payableTitle()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, abrir);
        QFETCH(QStringList, colunas);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Ação no bairro");
        // One expense of event 000001, with every column the title may take filled in.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDIGREJA, IDENTDESP, STS_DESP, OBS_GERAL, DESC_DESPESAS, EMISSOR, "
                                       "CONTRATO, NFFATURA, MOTIVO_JUROS, VL_ORIGINAL, VL_JUROS, VL_PAGAR, VLR_OUTDESP, DT_VENC, "
                                       "DT_BAIXA, BANCO, CONTA_COR) VALUES ('000001', '000001', '001', 'Cestas', 'Aberto', 'A', 'B', "
                                       "'Mercado', 'C-1', 'NF-9', 'Atraso', 100, 5, 105, 2, '2026-04-01', '2026-04-02', '001', '555')")
                            .arg(k.expense.table, k.expense.key, k.event.key));
        ScriptedDialogs dialogs;
        auto t = abrirTipo(tipo);
        MoneyTabs *m = t->Dinheiro();
        QVERIFY(m);
        t->pages()->setCurrentIndex(m->expense()->tabIndex());
        // The answers are Yes to include the expense, Ok to the message naming the new title, and
        // No to opening accounts payable, so no further screen opens.
        dialogs.answers = {DialogLayer::Yes, DialogLayer::Ok, DialogLayer::No};
        m->titleButton()->click();
        // The new title's code is read from the table. init emptied it, so this is the only row.
        const QString code = texto("SELECT CDCONTA FROM CTSPAG");
        QCOMPARE(pedidos(dialogs), (QStringList{"Deseja realmente Incluir essa Despesa em Contas a Pagar ???",
                                               QStringLiteral("Foi gerado um Titulo em Contas a Pagar para essa Despesa !!!\r"
                                                              "Titulo de Código: ") + code,
                                               abrir}));
        QStringList nomes, esperados;
        // Splits each entry at its first '='. "EMISSOR=" gives the name EMISSOR and an expected
        // empty value, and "CDVISITA=000001" gives CDVISITA and 000001.
        for (const QString &c : colunas) {
            nomes << c.section('=', 0, 0);
            esperados << c.section('=', 1);
        }
        // Empty texts read as "" and NULLs as "-".
        QStringList partes;
        for (const QString &c : nomes)
            partes << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '-')").arg(c);
        QCOMPARE(texto(QStringLiteral("SELECT %1 FROM CTSPAG").arg(partes.join(QStringLiteral(" || '|' || ")))).split('|'), esperados);

        // A second click must refuse at once with a single message and write no second title.
        dialogs.requests.clear();
        m->titleButton()->click();
        QCOMPARE(pedidos(dialogs), QStringList{"Já existe um Titulo em Contas a Pagar para essa Despesa !!!"});
        QCOMPARE(contar("CTSPAG"), 1);
    }

    // A cancelled account pick leaves the account as it was, whatever an earlier pick elsewhere left behind.
    void missionAccountPickStartsEmpty()
    {
        evento("missao", "000001", "Ação no bairro");
        ScriptedDialogs dialogs;
        int buscas = 0;
        dialogs.onExec = [&](QDialog *) {
            ++buscas;
            return int(QDialog::Rejected);
        };
        auto t = abrir<TFrm_MisSocial>();
        SubRecordEditor *desp = t->Dinheiro()->expense();
        t->pages()->setCurrentIndex(desp->tabIndex());
        clickEnabled(desp->button(QStringLiteral("Btn_Alt")), "Btn_Alt");
        // The bank is set so the pick of the account has a bank to work from.
        desp->dataset()->setValue("BANCO", QStringLiteral("001"));
        // The global code left by a pick elsewhere. After the cancelled pick, the account must not
        // take it.
        IdCampo = QStringLiteral("999");
        QAction *botao = nullptr;
        // Finds the field's search action by object-name prefix. If more than one matches, the
        // last one found is used.
        for (QAction *a : t->findChildren<QAction *>())
            if (a->objectName().startsWith(QLatin1String("Btn_Edr_CONTA_COR")))
                botao = a;
        QVERIFY(botao);
        botao->trigger();
        // Exactly one search dialog opened, and it was rejected.
        QCOMPARE(buscas, 1);
        QCOMPARE(desp->dataset()->value("CONTA_COR").toString(), QString());
        // Cancels the edit, so the test leaves the dataset as it was before editing.
        desp->dataset()->cancel();
    }

    // The visit's tab "Cultos" lists its own copies and opens the family's windows 1 to 4 over them; it has
    // no programme window.
    void visitServicesTab_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("altura");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("valor");
        // Formats the date with the default locale's short format, matching how the screen's label
        // shows it.
        const QString data = QLocale().toString(QDate(2025, 3, 9), QLocale::ShortFormat); // the program sets pt_BR as the default
        // A row gives the button, the expected dialog caption and height, a control's object name,
        // and the text that control must show.
        QTest::newRow("1 sermon") << "Btn_InfPreg" << "Informações da Pregação" << 706 << "Mmo_PREGADORES" << "Pr. João";
        QTest::newRow("2 opportunity") << "Btn_InfOpor" << "Informações da Oportunidade" << 488 << "Mmo_OBSOPO" << "longo";
        QTest::newRow("3 testimony") << "Btn_InfTest" << "Informações do Testemunho" << 488 << "Mmo_DESC_TESTEMUNHO" << "cura";
        QTest::newRow("4 service date") << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_DTA_CULTO" << data;
        QTest::newRow("4 service count") << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_QTD_GERAL" << "47";
    }
    void visitServicesTab()
    {
        QFETCH(QString, botao);
        QFETCH(QString, caption);
        QFETCH(int, altura);
        QFETCH(QString, controle);
        QFETCH(QString, valor);
        evento("visita", "000001", "Visita ao asilo");
        evento("visita", "000002", "Outra visita");
        // Both visits have a copy of service 000009. Visit 000001's copy carries a sermon, an
        // opportunity and a testimony, so the tab must list only its own row, 'Culto no asilo'.
        for (const char *sql :
             {"INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO, IDENTIFICACAO, DTA_CULTO, QTD_GERAL) VALUES ('000001', '000001', '000009', 'Culto no asilo', '2025-03-09', 47)",
              "INSERT INTO CLTVISITA (CDCLTVISITA, CDVISITA, CDCULTO, IDENTIFICACAO) VALUES ('000002', '000002', '000009', 'Culto da outra')",
              "INSERT INTO PREGVISITA (CDPREGVISITA, CDVISITA, CDCULTO, IDENTIFICACAO, PREGADORES) VALUES ('000001', '000001', '000009', 'Pregação', 'Pr. João')",
              "INSERT INTO OPORVISITA (CDOPORVISITA, CDVISITA, CDCULTO, ORADOR, OBSOPO) VALUES ('000001', '000001', '000009', 'Orador', 'longo')",
              "INSERT INTO TESTVISITA (CDTESTVISITA, CDVISITA, CDCULTO, IDENTIFICACAO, DESC_TESTEMUNHO) VALUES ('000001', '000001', '000009', 'Testemunho', 'cura')"})
            church->execute(QString::fromUtf8(sql));
        ScriptedDialogs dialogs;
        QList<QMap<QString, QString>> janelas;
        // Captures the caption, height, and every label and plain-text control of the opened
        // dialog, keyed by object name, then rejects it.
        dialogs.onExec = [&](QDialog *d) {
            QMap<QString, QString> j{{"caption", d->windowTitle()}, {"height", QString::number(d->height())}};
            for (QLabel *l : d->findChildren<QLabel *>())
                j.insert(l->objectName(), l->text());
            for (QPlainTextEdit *m : d->findChildren<QPlainTextEdit *>())
                j.insert(m->objectName(), m->toPlainText());
            janelas.append(j);
            return int(QDialog::Rejected);
        };
        auto t = abrirTipo("visita");
        QVERIFY(!t->button("Btn_InfoProgAtiv"));
        QVERIFY(t->mainDataset()->locate("CDVISITA", "000001"));
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        AbaCultos *a = t->cultos();
        QVERIFY(a);
        QCOMPARE(a->GRD_CULTO->rowCount(), 1);
        QCOMPARE(a->GRD_CULTO->displayText(0, 1), QStringLiteral("Culto no asilo"));
        clickEnabled(t->button(botao), botao);
        QCOMPARE(janelas.size(), 1);
        QCOMPARE(janelas[0].value("caption"), caption);
        QCOMPARE(janelas[0].value("height").toInt(), altura);
        QCOMPARE(janelas[0].value(controle), valor);
        // Asking for the programme window must open nothing, so the count of windows stays at one.
        a->Informacao(AbaCultos::Programacao);
        QCOMPARE(janelas.size(), 1);
    }

    void readOnlySets_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("mantidos");
        // The row gives the size of the kind's list of buttons kept in read-only mode. The visit's
        // information buttons count in that list but are hidden on the screen.
        QTest::newRow("visit, the information buttons hidden") << "visita" << 16;
        QTest::newRow("mission, exactly six") << "missao" << 6;
        QTest::newRow("evangelism, exactly four") << "evangelismo" << 4;
    }
    void readOnlySets()
    {
        QFETCH(QString, tipo);
        QFETCH(int, mantidos);
        evento(tipo, "000001", "Somente leitura");
        ScriptedDialogs dialogs;
        // An access value of 1 opens the screen read-only.
        auto t = abrirTipo(tipo, 1);
        const QStringList kept = descricao(tipo).keptInReadOnly;
        QCOMPARE(kept.size(), mantidos);
        QStringList shown;
        // Keeps only the kept names that exist as push buttons on this screen. Sorted, they must
        // equal exactly the visible buttons, with nothing else shown.
        for (const QString &b : kept)
            if (t->findChild<QPushButton *>(b))
                shown << b;
        shown.sort();
        QCOMPARE(botoesVisiveis(*t), shown);
        // Even after a double click on the grid, the first edit row must not become writable.
        t->GRVDblClick();
        QVERIFY(!t->editor(0)->isCellWritable(descricao(tipo).firstEditRow));
    }

    void keysSwallowed_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("swallowed");
        for (const char *tipo : {"visita", "missao", "evangelismo"}) {
            // Ctrl+Insert, Ctrl+Delete and Escape must be swallowed by the filters. Tab must pass
            // through.
            QTest::addRow("%s Ctrl+Insert", tipo) << tipo << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true;
            QTest::addRow("%s Ctrl+Delete", tipo) << tipo << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
            QTest::addRow("%s Escape", tipo) << tipo << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
            QTest::addRow("%s Tab", tipo) << tipo << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        }
    }
    void keysSwallowed()
    {
        QFETCH(QString, tipo);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, swallowed);
        ScriptedDialogs dialogs;
        auto t = abrirTipo(tipo);
        // Both the grid's filter and the editor's filter get the same key event aimed at the
        // grid's view. eventFilter is called directly through the QObject interface, so no widget
        // needs focus.
        for (KeyFilter *f : {t->grid()->keyFilter(), t->editor(0)->keyFilter()}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
            QCOMPARE(static_cast<QObject *>(f)->eventFilter(t->grid()->view(), &press), swallowed);
        }
    }

    void reasonLists_data()
    {
        QTest::addColumn<int>("mot");
        // A null table means the reason number is outside 1 to 7.
        QTest::addColumn<QString>("tabela"); // empty: the slot keeps what it held
        const char *tabelas[] = {"MOTIVO_ABATO", "MOTIVO_ADIAM", "MOTIVO_CANC", "MOTIVO_DESC",
                                 "MOTIVO_ESTOR", "MOTIVO_JROS", "MOTIVO_RETEN"};
        // Reason numbers 1 to 7 each load one reason table.
        for (int i = 0; i < 7; ++i)
            QTest::addRow("%d", i + 1) << i + 1 << QString::fromLatin1(tabelas[i]);
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("8") << 8 << QString();
    }
    void reasonLists()
    {
        QFETCH(int, mot);
        QFETCH(QString, tabela);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_MisSocial>();
        TMisSocial *m = t->Missao();
        // Fills the scratch dataset with a single 'antes' row from RDB$DATABASE. This shows
        // whether a load replaced it or left it.
        m->Rascunho()->close();
        m->Rascunho()->setSql(QStringLiteral("SELECT 'antes' AS MOTIVO FROM RDB$DATABASE"));
        m->Rascunho()->open();
        // The load reports success even for 0 and 8, which leave the 'antes' row in place.
        QVERIFY(m->CarregaMovitos(mot));
        if (tabela.isEmpty()) {
            QCOMPARE(m->Rascunho()->value(0).toString(), QStringLiteral("antes"));
            return;
        }
        // Compares the row count with the table's count, then compares the sorted contents with
        // Firebird's LIST of the table in MOTIVO order. Sorting both sides means the dataset's
        // order is not tested.
        QCOMPARE(m->Rascunho()->recordCount(), texto(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt());
        QStringList lidos;
        for (m->Rascunho()->first(); !m->Rascunho()->eof(); m->Rascunho()->next())
            lidos << m->Rascunho()->value(0).toString();
        lidos.sort();
        QCOMPARE(lidos.join('|'), texto(QStringLiteral("SELECT LIST(MOTIVO, '|') FROM (SELECT MOTIVO FROM %1 ORDER BY MOTIVO)").arg(tabela)));
    }

    void interestReasonsReadAtOpening()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_MisSocial>();
        // The interest reasons are read when the screen opens. A reason inserted later is not seen
        // by the open screen, but a screen opened afterwards has exactly one more.
        const QStringList antes = t->motivosJuros();
        church->execute("INSERT INTO MOTIVO_JROS (MOTIVO) VALUES ('Atraso do repasse')");
        QCOMPARE(t->motivosJuros(), antes);
        auto outra = abrir<TFrm_MisSocial>();
        QVERIFY(outra->motivosJuros().contains(QStringLiteral("Atraso do repasse")));
        QCOMPARE(outra->motivosJuros().size(), antes.size() + 1);
        // MOTIVO_JROS is not emptied by init, so the added reason is removed here to keep later
        // tests unchanged.
        church->execute("DELETE FROM MOTIVO_JROS WHERE MOTIVO = 'Atraso do repasse'");
    }

    void visitHoursTypedAsText_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::addColumn<QString>("gravado");
        QTest::newRow("whole hours") << "Edr_TOTAL_HORA" << "2" << QString() << "2";
        QTest::newRow("hours and minutes in the whole hours")
            << "Edr_TOTAL_HORA" << "1:30" << "O campo \"Total de Horas\" aceita somente números inteiros: \"1:30\" não é válido."
            << "-";
        QTest::newRow("more hours than the column holds")
            << "Edr_TOTAL_HORA" << "99999999999"
            << "O campo \"Total de Horas\" aceita somente números inteiros até 2147483647: \"99999999999\" é grande demais." << "-";
        // A time column cast to text shows seconds and ten-thousandths, so "09:30" reads back as
        // 09:30:00.0000.
        QTest::newRow("a start time") << "Edr_HOR_INI" << "09:30" << QString() << "09:30:00.0000";
        QTest::newRow("not a time") << "Edr_HOR_FIM" << "nove" << "Hora Invalida !" << "-";
    }
    void visitHoursTypedAsText()
    {
        QFETCH(QString, linha);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        evento("visita", "000001", "Visita à família");
        ScriptedDialogs dialogs;
        auto t = abrirTipo("visita");
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        RecordEditor *ed = t->editor(0);
        QVERIFY(ed->isCellWritable(linha));
        ed->setCellText(linha, digitado);
        if (!mensagem.isEmpty()) {
            // The refusal reaches the error handler as the cell is left and again at Gravar; the screen stays
            // in editing with nothing saved.
            t->Btn_GravarClick();
            QCOMPARE(errors.size(), 2);
            // ApeErro::mensagem takes the text part of the collected error, which must equal the
            // expected refusal word for word.
            QCOMPARE(ApeErro::mensagem(errors[0]).texto, mensagem);
            QCOMPARE(errors[1], errors[0]);
            errors.clear();
            QVERIFY(t->Alterando());
            // Emptying the cell lets the save succeed, leaving the column NULL, which reads back
            // as "-".
            ed->setCellText(linha, QString());
        }
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        // Drops the "Edr_" prefix to get the column name, so "Edr_TOTAL_HORA" becomes TOTAL_HORA.
        const QString campo = linha.mid(4);
        QCOMPARE(linhaDe("VISITA", campo), gravado);
    }

    void printShowsTheList_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("memo");
        QTest::newRow("visit") << "visita" << "Relatório de Visitas Sintético" << "OBSERVACAO";
        QTest::newRow("mission") << "missao" << "Relatório de Missões Sociais Sintético" << "OBSERVACAO";
        QTest::newRow("evangelism") << "evangelismo" << "Relatório de Evangelismo Sintético" << "OBSERVACAO";
    }
    void printShowsTheList()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, memo);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Primeira saída");
        evento(tipo, "000002", "Segunda saída");
        // Twelve repetitions plus "Fim." make a text long enough to need several lines in the
        // report.
        const QString longo = QStringLiteral("Texto longo que não cabe numa linha só. ").repeated(12) + QStringLiteral("Fim.");
        church->execute(QStringLiteral("UPDATE %1 SET %2 = :O WHERE %3 = '000001'").arg(k.event.table, memo, k.event.key),
                        {{"O", longo}});
        ScriptedDialogs dialogs;
        QList<ReportDocument> docs;
        // Keeps the document of each report screen opened. Any other dialog is rejected without
        // being recorded.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                docs << r->Visao->document();
            return int(QDialog::Rejected);
        };
        auto t = abrirTipo(tipo);
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir");
        QCOMPARE(docs.size(), 1);
        const QStringList textos = allTexts(docs[0]);
        // The first text of the document is the report's title.
        QCOMPARE(textos.value(0), titulo);
        QStringList nomes;
        // Names end in " saída", so this picks out the event names in report order. That order
        // must equal the order of the screen's main list.
        for (const QString &s : textos)
            if (s.endsWith(QStringLiteral(" saída")))
                nomes << s;
        QStringList daTela;
        Dataset *lista = t->mainDataset();
        for (lista->first(); !lista->eof(); lista->next())
            daTela << lista->value(k.event.table == QLatin1String("EVANGELISMO") ? "EVANGELISMO" : "IDENTIFICACAO").toString();
        QCOMPARE(nomes, daTela);
        // The long text pushes the next event below its end.
        const ReportDocumentPage &p = docs[0].pages.at(0);
        // The sentinels stay in place when an item is missing. fimObs > 0 proves the long text was
        // found. If it was split into several items, the last one found sets its end.
        double fimObs = 0, topoSegundo = 1e9, topoPrimeiro = 1e9;
        for (const auto &item : p.items) {
            if (item.text.startsWith(QStringLiteral("Texto longo")))
                fimObs = item.rect.bottom();
            if (item.text == QStringLiteral("Segunda saída"))
                topoSegundo = item.rect.top();
            if (item.text == QStringLiteral("Primeira saída"))
                topoPrimeiro = item.rect.top();
        }
        QVERIFY(fimObs > 0);
        // The layout is checked only when the first event is printed above the second. In that
        // case the second must start below the end of the long text.
        if (topoPrimeiro < topoSegundo)
            QVERIFY2(topoSegundo > fimObs, "the next event starts below the whole text");
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TestEventosReduzidos)
#include "TestEventosReduzidos.moc"
