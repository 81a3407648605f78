// The vigil, camp and campaign registers driven through their real screens, a row per kind: what a new
// event is saved with, the user's defaults, the refusals and their messages, read-only mode, the keys the
// grids swallow, the edit state across a modal window and a refused save, the hours typed as text, the
// event a screen is opened on, and what the screen and the main window print.
#include "ScreenTest.h"
#include "core/Funcoes.h"
#include "core/Unt_Relatorios.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoVigilia.h"
#include "events/Unt_Acampamento.h"
#include "events/Unt_Campanha.h"
#include "events/Unt_DtmAcampamento.h"
#include "events/Unt_DtmCampanha.h"
#include "events/Unt_Vigilia.h"
#include "members/Unt_SelecaoMembros.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

// The three event kinds a data row picks; each case that takes a kind runs once per row with that
// value.
enum class Tipo { Vigilia, Acampamento, Campanha };

// Maps a kind to its EventKind, which holds every table, key, caption and message the cases check,
// so one case body serves all three screens. The campaign falls out of the switch so that every
// path returns a value.
const EventKind &descricao(Tipo t)
{
    switch (t) {
    case Tipo::Vigilia: return DescricaoVigilia();
    case Tipo::Acampamento: return DescricaoAcampamento();
    case Tipo::Campanha: break;
    }
    return DescricaoCampanha();
}

// Collects the text of each dialog the screen raised, in the order they were raised, so a case can
// compare the whole run of warnings at once.
QStringList textos(const ScriptedDialogs &d)
{
    QStringList out;
    for (const auto &r : d.requests)
        out << r.text;
    return out;
}

} // namespace

// Registers Tipo with the meta-type system; QTest::addColumn<Tipo> and QFETCH need this to carry
// the kind through the data table.
Q_DECLARE_METATYPE(Tipo)

class TestEventos : public ScreenTest
{
    Q_OBJECT
    RecordingSpeechEngine speech;

    // Opens the real screen of the given kind and returns it through its common base, so the cases
    // reach all three screens the same way. The access level defaults to 0; the cases that pass 1
    // expect the read-only screen.
    std::unique_ptr<TFrm_Evento> abrir(Tipo t, int acesso = 0)
    {
        switch (t) {
        case Tipo::Vigilia: return ScreenTest::abrir<TFrm_Vigilia>(acesso);
        case Tipo::Acampamento: return ScreenTest::abrir<TFrm_Acampamento>(acesso);
        case Tipo::Campanha: break;
        }
        return ScreenTest::abrir<TFrm_Campanha>(acesso);
    }
    // Writes an event row straight into the kind's table, bypassing the screen, so a case starts
    // with rows already present. A vigil has one DATA column, while the camp and the campaign bind
    // the same :D to both DATA_INI and DATA_FIM. For example, a camp gives "(key, IDENTIFICACAO,
    // DATA_INI, DATA_FIM, OBSERVACAO) VALUES (:C, :N, :D, :D, :O)". The name and observation are
    // read as UTF-8 so that accented text reaches the database intact.
    void evento(Tipo t, const char *codigo, const char *nome, const char *data = "2025-01-01", const char *obs = "")
    {
        const EventKind &k = descricao(t);
        const bool umDia = t == Tipo::Vigilia;
        church->execute(QStringLiteral("INSERT INTO %1 (%2, IDENTIFICACAO, %3, OBSERVACAO) VALUES (:C, :N, %4, :O)")
                            .arg(k.event.table, k.event.key, umDia ? QStringLiteral("DATA") : QStringLiteral("DATA_INI, DATA_FIM"),
                                 umDia ? QStringLiteral(":D") : QStringLiteral(":D, :D")),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}, {"D", data}, {"O", QString::fromUtf8(obs)}});
    }
    // Reads the named columns as one string, each cast to VARCHAR(40), with NULL shown as '-' and
    // the values joined by '|'. For example, "LOC_REALIZADO AGENDADO HBAT_ESPRITO" over Sitio, Sim
    // and NULL reads "Sitio|Sim|-". The names are split on single spaces. The expected strings
    // assume the table holds only the event the case created.
    QString linha(const QString &table, const QString &cols)
    {
        QStringList parts;
        for (const QString &c : cols.split(' '))
            parts << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '-')").arg(c);
        return texto(QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(" || '|' || ")), table));
    }
    // Adds the Tipo column and one row per kind, for the cases that run unchanged on vigil, camp
    // and campaign.
    static void todos(const char *name = "tipo")
    {
        QTest::addColumn<Tipo>(name);
        QTest::newRow("vigil") << Tipo::Vigilia;
        QTest::newRow("camp") << Tipo::Acampamento;
        QTest::newRow("campaign") << Tipo::Campanha;
    }
    static void ativa(QWidget *w)
    {
        // What the window system sends when a modal window over the screen closes.
        QEvent e(QEvent::WindowActivate);
        // sendEvent delivers the event synchronously, so the screen's activation handling has
        // finished before the next check runs.
        QApplication::sendEvent(w, &e);
    }

private Q_SLOTS:
    // Prepares the shared test environment once, before the first case.
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }
    // Runs before each case. It empties every table of every kind and the shared tables, so each
    // case starts with no rows. The cases that expect the first new code to be 000001 depend on
    // this.
    void init()
    {
        // A refusal left by a failed case goes first, so that it cannot block the cleaning below.
        if (church->scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'RECUSA_FOTOS'").toInt() > 0)
            church->executeScriptStatement("DROP TRIGGER RECUSA_FOTOS");
        // The trigger is dropped before the exception it raises, since the exception cannot go
        // while the trigger still uses it.
        if (church->scalar("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'RECUSA_FOTO'").toInt() > 0)
            church->executeScriptStatement("DROP EXCEPTION RECUSA_FOTO");
        // The defaults table is emptied as well, so a defaults row left by one case cannot leak
        // into the next new event.
        for (Tipo t : {Tipo::Vigilia, Tipo::Acampamento, Tipo::Campanha}) {
            const EventKind &k = descricao(t);
            for (const QString &table : {k.event.table, k.information.table, k.place.table, k.defaultsTable,
                                         k.services.table, k.media.photos.table, k.expense.table})
                church->execute(QStringLiteral("DELETE FROM %1").arg(table));
        }
        for (const char *t : {"CADPARAMETRO", "CADMEMBRO", "CULTOMOV", "CULTOS"})
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Clears the ids a screen can be opened on, so one case's id does not narrow the list in
        // the next. The camp's two ids are cleared by the case that sets them.
        IdVigilia.clear();
        IdCampanha.clear();
        // Any error reported during a case lands here, and cleanup fails the case if any remain.
        // Cases that expect an error therefore check it and then clear it.
        errors.clear();
        speech.clear();
    }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newEventIsSavedWithItsCompanions_data() { todos(); }
    // Saves a new event through the screen, filling only its name and the place's city. It expects
    // the event, its information row and its place row to all be created with code 000001 and to
    // point at event 000001. No dialog may be raised along the way.
    void newEventIsSavedWithItsCompanions()
    {
        QFETCH(Tipo, tipo);
        const EventKind &k = descricao(tipo);
        ScriptedDialogs dialogs;
        {
            auto t = abrir(tipo);
            QCOMPARE(t->windowTitle(), k.caption);
            // The vigil's first tab carries its own plural label; the camp's and the campaign's
            // carry the screen caption.
            QCOMPARE(t->pages()->tabText(0), tipo == Tipo::Vigilia ? QStringLiteral("Vigílias") : k.caption);
            // The campaign has neither a delete button nor a member picker; the other two kinds
            // have both.
            QCOMPARE(t->button("Btn_Apagar") != nullptr, tipo != Tipo::Campanha);
            QCOMPARE(t->Btn_SelMembros != nullptr, tipo != Tipo::Campanha);
            QVERIFY(t->Btn_Cep);
            clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
            QCOMPARE(t->statusLabel()->text(), QStringLiteral("Inserindo ") + k.noun);
            QVERIFY(t->editor(0)->cellWidget(k.firstEditRow)->hasFocus());
            // The key cell cannot be typed into; the screen supplies the code, and the save writes
            // it as 000001.
            QVERIFY(!t->editor(0)->isCellWritable(QStringLiteral("Edr_") + k.event.key));
            t->editor(0)->setCellText(k.firstEditRow, QStringLiteral("Primeiro evento"));
            // Editor 2 edits the place, so the city goes into the place table, as the query below
            // confirms.
            t->editor(2)->setCellText(QStringLiteral("Edr_CIDADE"), QStringLiteral("Atibaia"));
            clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
            QVERIFY(!t->Alterando());
        }
        QCOMPARE(texto(QStringLiteral("SELECT %1 || IDENTIFICACAO FROM %2").arg(k.event.key, k.event.table)),
                 QStringLiteral("000001Primeiro evento"));
        // The information row's own key and the event key it refers to are both 000001, giving
        // "000001000001".
        QCOMPARE(texto(QStringLiteral("SELECT %1 || %2 FROM %3").arg(k.information.key, k.event.key, k.information.table)),
                 QStringLiteral("000001000001"));
        QCOMPARE(texto(QStringLiteral("SELECT %1 || %2 || CIDADE FROM %3").arg(k.place.key, k.event.key, k.place.table)),
                 QStringLiteral("000001000001Atibaia"));
        QVERIFY(dialogs.requests.isEmpty());
    }

    // The settings keep two of the vigil's and camp's defaults under other names; the campaign keeps them
    // under the event's own names and copies its two counts always. Blanks are never copied.
    void defaultsOfANewEvent_data()
    {
        // Each expected column is a '|'-joined row in the format of linha; the comment beside it
        // lists the order of the columns.
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("evento");  // LOC_REALIZADO AGENDADO HBAT_ESPRITO [QTD_DIAS QTD_CULTOS]
        QTest::addColumn<QString>("informa"); // BRIN_PREM DECORADO TRADUTOR
        QTest::addColumn<QString>("local");   // INFRA_ESTR ESTADO RAMP_DEFIC
        // The settings name two fields differently from the event: BRINDES lands in BRIN_PREM and
        // INFRA_ESTRA in INFRA_ESTR. DECORADO holds only spaces, so it reads '-' in the expected
        // information row "Sim|-|Não".
        const QString renomeados = QStringLiteral("LOC_REALIZADO = 'Sitio', AGENDADO = 'Sim', BRINDES = 'Sim', "
                                                  "INFRA_ESTRA = 'Regular', ESTADO = 'MG', DECORADO = '  ', TRADUTOR = 'Não'");
        QTest::newRow("vigil") << Tipo::Vigilia << renomeados << "Sitio|Sim|-" << "Sim|-|Não" << "Regular|MG|-";
        QTest::newRow("camp") << Tipo::Acampamento << renomeados << "Sitio|Sim|-" << "Sim|-|Não" << "Regular|MG|-";
        // HBAT_ESPRITO is a single space and so stays NULL. QTD_CULTOS is never set, yet it reads
        // 0 because the counts are copied in every case.
        QTest::newRow("campaign") << Tipo::Campanha
                                  << "LOC_REALIZADO = 'Sitio', BRIN_PREM = 'Sim', INFRA_ESTR = 'Boa', QTD_DIAS = 3, "
                                     "HBAT_ESPRITO = ' ', RAMP_DEFIC = 'Não'"
                                  << "Sitio|-|-|3|0" << "Sim|-|-" << "Boa|-|Não";
        // With no settings row at all, the text fields stay NULL while both counts still read 0.
        QTest::newRow("campaign without a defaults row") << Tipo::Campanha << QString() << "-|-|-|0|0" << "-|-|-" << "-|-|-";
    }
    void defaultsOfANewEvent()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, sets);
        QFETCH(QString, evento);
        QFETCH(QString, informa);
        QFETCH(QString, local);
        const EventKind &k = descricao(tipo);
        // Inserts a settings row and the kind's defaults row under the same user code, '00000',
        // and only then applies the row's assignments to that defaults row.
        if (!sets.isEmpty()) {
            church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR) VALUES ('00000', '0')"));
            church->execute(QStringLiteral("INSERT INTO %1 (CDUSUARIO) VALUES ('00000')").arg(k.defaultsTable));
            church->execute(QStringLiteral("UPDATE %1 SET %2").arg(k.defaultsTable, sets));
        }
        ScriptedDialogs dialogs;
        auto t = abrir(tipo);
        // Creates and saves a new event without typing anything, so every value checked below
        // comes from the defaults.
        clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        const QString contagens = tipo == Tipo::Campanha ? QStringLiteral(" QTD_DIAS QTD_CULTOS") : QString();
        QCOMPARE(linha(k.event.table, QStringLiteral("LOC_REALIZADO AGENDADO HBAT_ESPRITO") + contagens), evento);
        QCOMPARE(linha(k.information.table, QStringLiteral("BRIN_PREM DECORADO TRADUTOR")), informa);
        QCOMPARE(linha(k.place.table, QStringLiteral("INFRA_ESTR ESTADO RAMP_DEFIC")), local);
    }

    void refusalsOnAnEmptyList_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("vigil") << Tipo::Vigilia
                               << QStringList{"Não há Vigília selecionada para alteração !!!",
                                              "Não há Vigília selecionada para apagar !!!",
                                              "Não há Vigília cadastrado para esta operação !!!",
                                              "Não há Registros para esta operação !!!"};
        QTest::newRow("camp") << Tipo::Acampamento
                              << QStringList{"Não há Acampamento selecionado para alteração !!!",
                                             "Não há Acampamento selecionado para apagar !!!",
                                             "Não há Acampamento cadastrado para esta operação !!!",
                                             "Não há Registros para esta operação !!!"};
        // No delete at all: not even its warning.
        QTest::newRow("campaign") << Tipo::Campanha
                                  << QStringList{"Não há Campanha selecionada para alteração !!!",
                                                 "Não há Campanha cadastrada para esta operação !!!",
                                                 "Não há Registros para esta operação !!!"};
    }
    // Every warning must appear in the order the buttons were pressed: change, delete, listen,
    // export. Print must add no warning. The vigil's run, for example, yields four texts, the last
    // one from export.
    void refusalsOnAnEmptyList()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QStringList, mensagens);
        ScriptedDialogs dialogs;
        int previews = 0;
        // Counts every modal window that is run and rejects it. Zero afterwards shows that
        // printing an empty list opened no preview.
        dialogs.onExec = [&previews](QDialog *) {
            ++previews;
            return int(QDialog::Rejected);
        };
        auto t = abrir(tipo);
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        // Called directly rather than through a button, because the campaign has no button; for
        // the campaign this call must raise nothing.
        t->Btn_ApagarClick();
        t->Btn_OuvirClick();
        clickEnabled(t->button("Btn_Exportar"), "Btn_Exportar");
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir"); // an empty list prints nothing, silently
        QCOMPARE(textos(dialogs), mensagens);
        QCOMPARE(previews, 0);
        // Listening on an empty list must speak nothing, not even the warning.
        QVERIFY(speech.texts().isEmpty());
    }

    // A vigil or camp goes with every row it owns and frees its service; a refusal midway keeps it all.
    void deleteTakesWhatTheEventOwns_data()
    {
        QTest::addColumn<Tipo>("tipo");
        // The movement text stored on the worship's movement row for this kind.
        QTest::addColumn<QString>("movimento");
        QTest::addColumn<bool>("recusa");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("erro");
        const QString vigilia = QStringLiteral("Deseja realmente apagar a Vigília selecionada ???");
        const QString acampamento = QStringLiteral("Deseja realmente apagar o Acampamento selecionado ???");
        QTest::newRow("vigil") << Tipo::Vigilia << "Vigilia de código" << false << vigilia << "";
        QTest::newRow("camp") << Tipo::Acampamento << "Acampamento de código" << false << acampamento << "";
        QTest::newRow("vigil, a photo refuses to go") << Tipo::Vigilia << "Vigilia de código" << true << vigilia
                                                      << "Erro ao Apagar Vigília:";
        QTest::newRow("camp, a photo refuses to go") << Tipo::Acampamento << "Acampamento de código" << true << acampamento
                                                     << "Erro ao Apagar Acampamento:";
    }
    // Event 000001 owns an information row, a place, a service on worship 000010, a photo and an
    // expense. Event 000002 owns only a place, which must survive. Worship 000010 starts marked
    // OUTROMOVIMENTO 'S', with a movement row for the event.
    void deleteTakesWhatTheEventOwns()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, movimento);
        QFETCH(bool, recusa);
        QFETCH(QString, pergunta);
        QFETCH(QString, erro);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Com culto");
        evento(tipo, "000002", "Outro");
        const QVariantMap p{{"M", movimento}};
        for (const QString &sql :
             {QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(k.information.table, k.information.key, k.event.key),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(k.place.table, k.place.key, k.event.key),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000002', '000002')").arg(k.place.table, k.place.key, k.event.key),
              QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO) VALUES ('000001', '000001', '000010')").arg(k.services.table, k.services.key, k.event.key),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(k.media.photos.table, k.media.photos.key, k.event.key),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(k.expense.table, k.expense.key, k.event.key),
              QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000010', 'Culto A', 'S')"),
              QStringLiteral("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000010', '000001', :M)")})
            church->execute(sql, sql.contains(":M") ? p : QVariantMap{});
        // Makes any delete from the photos table raise an exception, so the event's delete fails
        // after some of its rows are already gone.
        if (recusa) {
            church->executeScriptStatement("CREATE EXCEPTION RECUSA_FOTO 'recusado'");
            church->executeScriptStatement(
                QStringLiteral("CREATE TRIGGER RECUSA_FOTOS FOR %1 BEFORE DELETE AS BEGIN EXCEPTION RECUSA_FOTO; END").arg(k.media.photos.table));
        }
        {
            ScriptedDialogs dialogs;
            // Answers Yes to the confirmation, so the delete goes ahead.
            dialogs.answers = {DialogLayer::Yes};
            auto t = abrir(tipo);
            // Moves to event 000001, the one with rows, so the delete does not land on 000002.
            QVERIFY(t->mainDataset()->locate(k.event.key, "000001"));
            clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
            QCOMPARE(textos(dialogs).value(0), pergunta);
        }
        // Returns the column's values sorted and joined by commas, or '-' when there are none; for
        // example, both events read "000001,000002".
        const auto lista = [this](const QString &table, const QString &col) {
            return texto(QStringLiteral("SELECT COALESCE(LIST(%1, ','), '-') FROM (SELECT %1 FROM %2 ORDER BY %1)").arg(col, table));
        };
        if (recusa) {
            // Exactly one error, beginning with the kind's message followed by a carriage return.
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].startsWith(erro + QStringLiteral("\r")), qPrintable(errors[0]));
            errors.clear();
            // All or nothing: what went before the refusal is back.
            QCOMPARE(lista(k.event.table, k.event.key), QStringLiteral("000001,000002"));
            QCOMPARE(lista(k.information.table, k.event.key), QStringLiteral("000001"));
            QCOMPARE(lista("CULTOMOV", "CDMOVIMENTO"), QStringLiteral("000001"));
            QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("S"));
        } else {
            // Only event 000002 and its place remain.
            QCOMPARE(lista(k.event.table, k.event.key), QStringLiteral("000002"));
            QCOMPARE(lista(k.place.table, k.event.key), QStringLiteral("000002"));
            for (const QString &table : {k.information.table, k.services.table, k.media.photos.table, k.expense.table, QStringLiteral("CULTOMOV")})
                QCOMPARE(contar(table), 0);
            // The freed worship goes back to OUTROMOVIMENTO 'N'.
            QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("N"));
        }
    }

    // A campaign has no delete path. There is no button, the direct handler does nothing, and the
    // grid swallows the Delete key, so no dialog is raised and the row stays.
    void campaignCannotBeDeleted()
    {
        evento(Tipo::Campanha, "000001", "Campanha do Agasalho");
        ScriptedDialogs dialogs;
        auto t = abrir(Tipo::Campanha);
        QVERIFY(!t->button("Btn_Apagar"));
        t->Btn_ApagarClick();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // Calls the grid's key filter directly with its view as the watched object. A true result
        // means the key was consumed and reached nothing else.
        QVERIFY(static_cast<QObject *>(t->grid()->keyFilter())->eventFilter(t->grid()->view(), &del));
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(contar("CAMPANHA"), 1);
    }

    void readOnlyKeepsItsButtons_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<int>("mantidos");
        QTest::newRow("vigil") << Tipo::Vigilia << 18;
        QTest::newRow("camp") << Tipo::Acampamento << 18;
        QTest::newRow("campaign, with its four information buttons") << Tipo::Campanha << 22;
    }
    // Opens the screen read-only (access 1). Only the kept names that exist as buttons on this
    // screen are expected to be visible.
    void readOnlyKeepsItsButtons()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, mantidos);
        evento(tipo, "000001", "Somente leitura");
        ScriptedDialogs dialogs;
        auto t = abrir(tipo, 1);
        const QStringList kept = descricao(tipo).keptInReadOnly;
        // The campaign keeps 22 names, four more than the vigil and the camp.
        QCOMPARE(kept.size(), mantidos);
        QCOMPARE(kept.contains(QStringLiteral("Btn_InfCult")), tipo == Tipo::Campanha);
        QStringList shown;
        for (const QString &b : kept)
            if (t->findChild<QPushButton *>(b))
                shown << b;
        shown.sort();
        QCOMPARE(botoesVisiveis(*t), shown);
        // Listen is always kept; the objective's listen button shows on the camp and the campaign
        // but not on the vigil.
        QVERIFY(shown.contains("Btn_Ouvir") && shown.contains("Btn_OuvObjCamp") == (tipo != Tipo::Vigilia));
        // The information buttons of the Cultos tab stay on a read-only campaign only.
        QCOMPARE(shown.contains("Btn_InfCult") && shown.contains("Btn_InfTest"), tipo == Tipo::Campanha);
        // Btn_InfCult exists on every kind, so on the vigil and the camp it is present but hidden
        // in read-only mode.
        QVERIFY(t->findChild<QPushButton *>("Btn_InfCult"));
        // A double-click on the list must not open the first row for writing while read-only.
        t->GRVDblClick();
        QVERIFY(!t->editor(0)->isCellWritable(descricao(tipo).firstEditRow));
        clickEnabled(t->button("Btn_Ouvir"), "Btn_Ouvir");
        // The event's name is the second text spoken.
        QCOMPARE(speech.texts().value(1), QStringLiteral("Somente leitura"));
    }

    void gridKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("swallowed");
        // Delete, Ctrl+Delete, Insert and Escape are consumed; Tab and plain letters pass through.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    void gridKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, swallowed);
        ScriptedDialogs dialogs;
        // Each screen is checked for its list grid and for all three record editors, with the same
        // key and expected result.
        for (Tipo tipo : {Tipo::Vigilia, Tipo::Acampamento, Tipo::Campanha}) {
            auto t = abrir(tipo);
            for (KeyFilter *f : {t->grid()->keyFilter(), t->editor(0)->keyFilter(), t->editor(1)->keyFilter(),
                                 t->editor(2)->keyFilter()}) {
                // A fresh event for each filter, so an accept flag set by one filter cannot carry
                // over to the next.
                QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
                QCOMPARE(static_cast<QObject *>(f)->eventFilter(t->grid()->view(), &press), swallowed);
            }
        }
    }

    // A window opened over the screen during an edit (the member picker, the account picker) hands the
    // activation back when it closes; the edit's buttons stay, and so does an edit left by a refused save.
    void editSurvivesAModalWindowAndARefusedSave_data() { todos(); }
    // The member picker marks every member and is accepted; any other window is simply accepted.
    // The campaign has no picker and skips those steps. A save refused because "SPX" is too long
    // for ESTADO must leave the screen editing, with the typed name kept. Once the value is
    // corrected, the save goes through and the screen leaves edit mode.
    void editSurvivesAModalWindowAndARefusedSave()
    {
        QFETCH(Tipo, tipo);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Em edição");
        church->execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')");
        ScriptedDialogs dialogs;
        dialogs.onExec = [](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_SelecaoMembros *>(d))
                p->MarcarTodos(true);
            return int(QDialog::Accepted);
        };
        auto t = abrir(tipo);
        // The edit state: save and cancel shown and enabled; include, change and exit disabled.
        const auto emEdicao = [&t] {
            for (const char *b : {"Btn_Gravar", "Btn_Cancelar"})
                QVERIFY2(t->button(b)->isVisible() && t->button(b)->isEnabled(), b);
            for (const char *b : {"Btn_Incluir", "Btn_Alterar", "Btn_Sair"})
                QVERIFY2(!t->button(b)->isEnabled(), b);
        };
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        if (t->Btn_SelMembros)
            t->Btn_SelMembros->click();
        ativa(t.get());
        emEdicao();
        if (t->Btn_SelMembros)
            QVERIFY(t->mainDataset()->value("MEMBROS_PART").toString().contains(QStringLiteral("000001 Ana Souza")));

        t->editor(0)->setCellText(k.firstEditRow, QStringLiteral("Nome corrigido"));
        t->editor(2)->setCellText(QStringLiteral("Edr_ESTADO"), QString());
        t->Evento()->Local()->setValue("ESTADO", QStringLiteral("SPX")); // the column holds two
        t->Btn_GravarClick();
        // The refused save reports exactly one error, which is cleared so that cleanup passes.
        QCOMPARE(errors.size(), 1);
        errors.clear();
        ativa(t.get());
        emEdicao();
        t->Btn_AlterarClick(); // resumes the pending edit, keeping what was typed
        QVERIFY(t->Alterando());
        QCOMPARE(t->mainDataset()->value("IDENTIFICACAO").toString(), QStringLiteral("Nome corrigido"));
        t->Evento()->Local()->setValue("ESTADO", QStringLiteral("SP"));
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(texto(QStringLiteral("SELECT IDENTIFICACAO FROM %1").arg(k.event.table)), QStringLiteral("Nome corrigido"));
        QCOMPARE(texto(QStringLiteral("SELECT ESTADO FROM %1").arg(k.place.table)), QStringLiteral("SP"));
        ativa(t.get());
        // After a saved edit, reactivation restores the normal buttons and hides save.
        QVERIFY(t->button("Btn_Incluir")->isEnabled() && !t->button("Btn_Gravar")->isVisible());
    }

    // The members picked end their lines with CR LF, as the list already held; neither the picker's lines
    // nor the earlier ones lose their CR when the user passes through the row and saves.
    void participantsKeepTheirLineBreaks_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("vigil") << Tipo::Vigilia;
        QTest::newRow("camp") << Tipo::Acampamento;
    }
    // The field starts as "Pastor João\r\n". The picker adds "000001 Ana Souza\r\n", and focus
    // enters and then leaves the participants row before the save. The saved text must keep both
    // CR LF pairs.
    void participantsKeepTheirLineBreaks()
    {
        QFETCH(Tipo, tipo);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Com participantes");
        church->execute(QStringLiteral("UPDATE %1 SET MEMBROS_PART = :T").arg(k.event.table), {{"T", QStringLiteral("Pastor João\r\n")}});
        church->execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')");
        ScriptedDialogs dialogs;
        dialogs.onExec = [](QDialog *d) {
            if (auto *p = qobject_cast<TFrm_SelecaoMembros *>(d))
                p->MarcarTodos(true);
            return int(QDialog::Accepted);
        };
        auto t = abrir(tipo);
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        t->Btn_SelMembros->click();
        RecordEditor *e = t->editor(0);
        // Moving focus into the participants cell and then out of it is the passage through the
        // row that must not strip the CR.
        e->cellWidget(QStringLiteral("Edr_MEMBROS_PART"))->setFocus();
        e->cellWidget(k.firstEditRow)->setFocus();
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(texto(QStringLiteral("SELECT MEMBROS_PART FROM %1").arg(k.event.table)),
                 QStringLiteral("Pastor João\r\n000001 Ana Souza\r\n"));
    }

    // "Total de Horas" is a plain text row over a whole number.
    void totalHoursTakesWholeHours_data() { todos(); }
    // "3h" is refused with an error; the field value stays NULL while the cell keeps "3h" and the
    // edit continues. " 12 " is then accepted with its spaces ignored, and 12 is saved.
    void totalHoursTakesWholeHours()
    {
        QFETCH(Tipo, tipo);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Horas");
        ScriptedDialogs dialogs;
        auto t = abrir(tipo);
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        RecordEditor *ed = t->editor(0);
        ed->setCellText(QStringLiteral("Edr_TOTAL_HORA"), QStringLiteral("3h"));
        QCOMPARE(errors, QStringList{"O campo \"Total de Horas\" aceita somente números inteiros: \"3h\" não é válido."});
        errors.clear();
        QVERIFY(t->mainDataset()->value("TOTAL_HORA").isNull());
        QCOMPARE(ed->cellText(QStringLiteral("Edr_TOTAL_HORA")), QStringLiteral("3h")); // left to be corrected
        QVERIFY(t->Alterando());
        ed->setCellText(QStringLiteral("Edr_TOTAL_HORA"), QStringLiteral(" 12 "));
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(texto(QStringLiteral("SELECT TOTAL_HORA FROM %1").arg(k.event.table)), QStringLiteral("12"));
    }

    // The quick viewer and the testimony browser open a vigil or campaign on one event by its id; the camp
    // always lists them all. The id is bound as a value, and it is spent once the screen has it.
    void openedOnOneEvent_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("linhas");
        // The id is compared as a bound value, so "0' OR '1'='1" matches no row and a trailing
        // quote matches nothing either, instead of widening the list.
        QTest::newRow("vigil") << Tipo::Vigilia << "000002" << 1;
        QTest::newRow("vigil, a quote in the id") << Tipo::Vigilia << "0' OR '1'='1" << 0;
        QTest::newRow("campaign") << Tipo::Campanha << "000002" << 1;
        QTest::newRow("campaign, a quote in the id") << Tipo::Campanha << "000002'" << 0;
        QTest::newRow("camp, whatever the ids hold") << Tipo::Acampamento << "000002" << 2;
    }
    // Opens read-only with the ids set, and checks how many rows the list holds. With one row, the
    // current key must be the requested 000002.
    void openedOnOneEvent()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, id);
        QFETCH(int, linhas);
        evento(tipo, "000001", "Primeiro");
        evento(tipo, "000002", "Segundo");
        // All four ids are set at once, so each kind finds the id under whichever of these names
        // its screen reads.
        IdVigilia = IdCampanha = IdAcampamento = IdAcampa = id;
        ScriptedDialogs dialogs;
        {
            auto t = abrir(tipo, 1);
            QCOMPARE(t->mainDataset()->recordCount(), linhas);
            if (linhas == 1)
                QCOMPARE(t->currentKey(), QStringLiteral("000002"));
            t->close();
        }
        // For the vigil and the campaign, the screen empties the id once it has used it; the camp
        // is left out because it ignores the id.
        if (tipo != Tipo::Acampamento)
            QVERIFY(descricao(tipo).navigationId->isEmpty());
        IdAcampamento.clear();
        IdAcampa.clear();
        // Opened again from the main window: every event.
        auto t = abrir(tipo);
        QCOMPARE(t->mainDataset()->recordCount(), 2);
    }

    // The screen prints the rows its list's filter leaves, in the list's order; the main window prints
    // every camp and campaign, latest end first.
    void printsWhatTheListHolds_data() { todos(); }
    // Three events dated 2023, 2025 and 2024. The screen's own print must list the two rows the
    // filter leaves, in the list's order, with the kind's title first and the observation printed.
    // The main window's print lists all three by latest date: Novo (2025), Filtrado (2024), Antigo
    // (2023).
    void printsWhatTheListHolds()
    {
        QFETCH(Tipo, tipo);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Evento Antigo", "2023-05-01");
        evento(tipo, "000002", "Evento Novo", "2025-05-01", "Uma observação");
        evento(tipo, "000003", "Evento Filtrado", "2024-05-01");
        ScriptedDialogs dialogs;
        QList<ReportDocument> docs;
        // Captures the document of every report preview and then rejects the window, so nothing
        // reaches a printer.
        dialogs.onExec = [&docs](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                docs << r->Visao->document();
            return int(QDialog::Rejected);
        };
        auto t = abrir(tipo);
        Dataset *lista = t->mainDataset();
        // Hides every row whose name contains "Filtrado", reading the row buffer directly.
        lista->setFilter([](const Dataset &ds, int row) {
            return !ds.bufferValue(row, ds.fieldIndex("IDENTIFICACAO")).toString().contains("Filtrado");
        });
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir");
        QCOMPARE(docs.size(), 1);
        // Keeps only the printed texts that are event names, which all begin with "Evento ".
        const auto nomes = [](const ReportDocument &doc) {
            QStringList out;
            for (const QString &s : allTexts(doc))
                if (s.startsWith(QStringLiteral("Evento ")))
                    out << s;
            return out;
        };
        QStringList daTela;
        // Walks the filtered list in its own order; the count of 2 shows the filter is in effect.
        for (lista->first(); !lista->eof(); lista->next())
            daTela << lista->value("IDENTIFICACAO").toString();
        QCOMPARE(daTela.size(), 2);
        QCOMPARE(nomes(docs[0]), daTela);
        QCOMPARE(allTexts(docs[0]).value(0), k.report.title);
        QVERIFY(allTexts(docs[0]).contains(QStringLiteral("Uma observação")));
        if (tipo == Tipo::Vigilia)
            return; // the main window has no vigil report

        if (tipo == Tipo::Acampamento)
            ImprimirRelAcampamentos(t.get());
        else
            ImprimirRelCampanhas(t.get());
        QCOMPARE(docs.size(), 2);
        QCOMPARE(nomes(docs[1]), (QStringList{"Evento Novo", "Evento Filtrado", "Evento Antigo"}));
        QCOMPARE(allTexts(docs[1]).value(0),
                 tipo == Tipo::Campanha ? QStringLiteral("Relatório de Campanhas") : k.report.title);
        // The end date is printed as day/month/year, so the stored 2025-05-01 reads "01/05/2025".
        QVERIFY(allTexts(docs[1]).contains(QStringLiteral("01/05/2025")));
    }

    // The vigil's programme window shows its programme and its one activities text; the camp's its programme
    // and two activities; the campaign has no programme window. The vigil's opportunities say who was a guest.
    void cultosTabOfEachKind_data()
    {
        // altura is the expected height of the programme window, with 0 meaning the screen has no
        // programme button. textos are its memo texts from top to bottom. oportunidades are the
        // column captions of the opportunities grid.
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<int>("altura");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("oportunidades");
        const QStringList quatro{"Orador", "É Membro", "Palavra da Oportunidade", "Tempo da Oportunidade"};
        QTest::newRow("vigil") << Tipo::Vigilia << 506 << QStringList{"louvor às 22h", "oração"}
                               << QStringList{"Orador", "É Membro", "É Convidado", "Palavra da Oportunidade", "Tempo da Oportunidade"};
        QTest::newRow("camp") << Tipo::Acampamento << 706 << QStringList{"louvor às 22h", "trilha", "fogueira"} << quatro;
        QTest::newRow("campaign") << Tipo::Campanha << 0 << QStringList{} << quatro;
    }
    void cultosTabOfEachKind()
    {
        QFETCH(Tipo, tipo);
        QFETCH(int, altura);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, oportunidades);
        const EventKind &k = descricao(tipo);
        evento(tipo, "000001", "Com programação");
        const bool vigilia = tipo == Tipo::Vigilia;
        // The vigil stores one activities text; the camp stores a leisure text and an
        // other-activities text in the same information row.
        if (tipo != Tipo::Campanha) {
            church->execute(QStringLiteral("UPDATE %1 SET PROGRAMACAO = 'louvor às 22h'").arg(k.event.table));
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('000001', '000001', %5)")
                            .arg(k.information.table, k.information.key, k.event.key,
                                 vigilia ? QStringLiteral("ATIVIDADES") : QStringLiteral("ATIV_LAZER, OUTRAS_ATIV"),
                                 vigilia ? QStringLiteral("'oração'") : QStringLiteral("'trilha', 'fogueira'")));
        }
        ScriptedDialogs dialogs;
        QList<QDialog *> janelas;
        QStringList lidos;
        int alturaVista = 0;
        // Records each window, its height and the text of every plain-text memo, then rejects it.
        dialogs.onExec = [&](QDialog *d) {
            janelas << d;
            alturaVista = d->height();
            QList<QPlainTextEdit *> memos = d->findChildren<QPlainTextEdit *>();
            // Sorted by vertical position, so the texts are compared in on-screen order from top
            // to bottom rather than in creation order.
            std::sort(memos.begin(), memos.end(), [](QPlainTextEdit *a, QPlainTextEdit *b) { return a->y() < b->y(); });
            for (QPlainTextEdit *m : memos)
                lidos << m->toPlainText();
            return int(QDialog::Rejected);
        };
        auto t = abrir(tipo);
        QCOMPARE(t->button("Btn_InfoProgAtiv") != nullptr, altura > 0);
        if (altura > 0) {
            clickEnabled(t->button("Btn_InfoProgAtiv"), "Btn_InfoProgAtiv");
            QCOMPARE(janelas.size(), 1);
            QCOMPARE(alturaVista, altura);
            QCOMPARE(lidos, textos);
        }
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        ListGrid *grade = t->tab(EventTab::Services)->findChild<ListGrid *>(QStringLiteral("GRD_OPORTU"));
        QVERIFY(grade);
        QStringList titulos;
        // The vigil's grid carries an extra "É Convidado" column between "É Membro" and the spoken
        // word.
        for (int c = 0; c < grade->columnCount(); ++c)
            titulos << grade->columns().at(c).caption;
        QCOMPARE(titulos, oportunidades);
    }

    void emptyTablePrintsTitleAndFooterFromTheMainWindow_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("camp") << Tipo::Acampamento;
        QTest::newRow("campaign") << Tipo::Campanha;
    }
    // Prints from the main window with an empty table and a bare widget as owner, so no event
    // screen is involved. The document must hold only the kind's title and the page footer "1",
    // "de", "1".
    void emptyTablePrintsTitleAndFooterFromTheMainWindow()
    {
        QFETCH(Tipo, tipo);
        ScriptedDialogs dialogs;
        QList<ReportDocument> docs;
        dialogs.onExec = [&docs](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                docs << r->Visao->document();
            return int(QDialog::Rejected);
        };
        QWidget dono;
        if (tipo == Tipo::Acampamento)
            ImprimirRelAcampamentos(&dono);
        else
            ImprimirRelCampanhas(&dono);
        QCOMPARE(docs.size(), 1);
        QCOMPARE(allTexts(docs[0]), (QStringList{tipo == Tipo::Campanha ? QStringLiteral("Relatório de Campanhas")
                                                                         : QStringLiteral("Relatório de Acampamento Sintético"),
                                                  "1", "de", "1"}));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEventos)
#include "TestEventos.moc"
