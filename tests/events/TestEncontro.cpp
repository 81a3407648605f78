// Couples' and youth encounters through the event frame, one table row per kind: a new encounter's date
// and the user's defaults, the status label, the messages and the delete question, the navigation id,
// read-only mode, the list's keys and the printed list.
#include "ScreenTest.h"
#include "TelaDoTipo.h"
#include "core/Funcoes.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "events/DescricaoEncontro.h"
#include "events/Unt_Evento.h"
#include "events/VinculoServico.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace {

// Runs each check once per encounter kind. Every data function adds a tipo column holding an index
// into Tipos, tipo() fetches that index inside the test, and t() builds the kind's table and
// column names by appending the kind's suffix to a prefix. Each test seeds rows through church,
// opens the kind's screen through abrir, then drives buttons or calls slots directly. It compares
// the dialog requests, spoken texts, recorded errors or rows read back. init() empties the
// navigation ids and every table the tests touch, and cleanup() fails a row that left errors
// behind.
struct Tipo
{
    // Returns the kind's EventKind, from which the tests read the caption, the services link's
    // movement and the read-only button list.
    const EventKind &(*descricao)();
    const char *sufixo;    // CASAL, JOVEM
    const char *parametro; // PARAMCASAIS
    const char *singular;  // Casal
    // Points at the global navigation id that the kind's screen reads; tests write through it
    // before opening and check it after closing.
    QString *id;           // IdEnCasal
};
// Index 0 is couples and 1 is youth; the data functions put these indexes in the tipo column, and
// their loops run i over both rows.
const Tipo Tipos[] = {{DescricaoEncontroCasais, "CASAL", "PARAMCASAIS", "Casal", &IdEnCasal},
                      {DescricaoEncontroJovens, "JOVEM", "PARAMJOVENS", "Jovem", &IdEncJovem}};

// Joins prefix and suffix, so for couples "ENC" gives "ENCCASAL", and for youth "CDENC" gives
// "CDENCJOVEM".
QString t(const Tipo &k, const char *prefixo) { return QLatin1String(prefixo) + QLatin1String(k.sufixo); }

// Keeps the text of each dialog request in the order they came, so a test can check every message
// shown with one list comparison.
QStringList pedidos(const ScriptedDialogs &d)
{
    QStringList out;
    for (const auto &r : d.requests)
        out << r.text;
    return out;
}

} // namespace

class TestEncontro : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;

    // Must be the first column of every data function, because tipo() fetches it by this name.
    void addKinds()
    {
        QTest::addColumn<int>("tipo");
    }
    // QFETCH reads the current data row, so this works only inside a test function whose data
    // function called addKinds.
    static const Tipo &tipo()
    {
        QFETCH(int, tipo);
        return Tipos[tipo];
    }
    // Acesso is set before the window is shown; the read-only and navigation tests pass 1. The
    // caller owns the screen, and some tests scope the pointer in a block so the screen is gone
    // before later checks.
    std::unique_ptr<TFrm_Evento> abrir(const Tipo &k, int acesso = 0)
    {
        auto tela = abreTipo(k.descricao());
        tela->Acesso = acesso;
        showActive(tela.get(), QSize(1000, 760));
        return tela;
    }
    // The theme is always 'Tema'. A null inicio or cultos leaves DATA_INI or QTD_CULTOS null,
    // which the print test needs for its row without dates.
    void encontro(const Tipo &k, const char *codigo, const char *nome, const QVariant &inicio = QVariant(),
                  const QVariant &cultos = QVariant())
    {
        church->execute(QStringLiteral("INSERT INTO %1 (%2, ENCONTRO, TEMA_ENC, DATA_INI, QTD_CULTOS) VALUES (:C, :N, 'Tema', :D, :Q)")
                            .arg(t(k, "ENC"), t(k, "CDENC")),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}, {"D", inicio}, {"Q", cultos}});
    }

private Q_SLOTS:
    // The fixed clock of 18 April 2026 is why a new encounter's expected DATA_INI is 2026-04-18,
    // and user 00000 is the one whose parameter rows the defaults test writes.
    void initTestCase() { install(QStringLiteral("00000"), QDateTime(QDate(2026, 4, 18), QTime(10, 0))); }
    void cleanupTestCase() { uninstall(); }
    // Each row starts from empty tables and empty ids; a row that set an id, such as the
    // navigation test, would otherwise narrow the next row's list.
    void init()
    {
        for (QString *id : {&IdEnCasal, &IdEncJovem, &IdCulto, &IdCampo, &SqlTexto})
            id->clear();
        // Eleven child and detail tables per kind, 22 deletions in all, so each test's counts see
        // only its own rows.
        for (const Tipo &k : Tipos)
            for (const char *p : {"ENC", "INFO", "LOC", "CLT", "OPOR", "PREG", "TEST", "FOTOS", "VIDEOS", "LUCROENC", "DESPENC"})
                church->execute(QStringLiteral("DELETE FROM %1").arg(t(k, p)));
        for (const char *table : {"PARAMCASAIS", "PARAMJOVENS", "CADPARAMETRO", "CULTOS", "CULTOMOV"})
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        errors.clear();
        speech.clear();
    }
    // Any error recorded during a row and not cleared fails it; the refused-delete rows clear the
    // one error they expect.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    // The user's defaults reach the three records, two of them from columns of other names; blanks stay
    // out; the start date is today and no count is written.
    void newEncounterTakesTodayAndTheDefaults_data()
    {
        // The expected columns are pipe-joined values with '-' for null, the format that linha
        // produces.
        addKinds();
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("encontro");
        QTest::addColumn<QString>("informa");
        QTest::addColumn<QString>("local");
        for (int i = 0; i < 2; ++i) {
            const char *nome = Tipos[i].sufixo;
            // BRINDES lands in BRIN_PREM and INFRA_ESTRU in INFRA_ESTR. The columns not set, such
            // as QTD_DIAS, QTD_CULTOS, TRADUTOR and SANI_ADPTO, stay '-'.
            QTest::addRow("%s values and renames", nome)
                << i
                << "AGENDADO = 'Sim', LOC_REALIZADO = 'Sitio', SEMINARIO = 'Sim', PALESTRAS = 'Não', PAT_ESPECIAL = 'Sim', "
                   "BRINDES = 'Sim', COMES_BEBES = 'Não', DECORADO = 'Sim', INFRA_ESTRU = 'Boa', ESTADO = 'MG', "
                   "RAMP_DEFIC = 'Sim'"
                << "2026-04-18|Sim|Sitio|Sim|Não|Sim|-|-" << "Sim|Não|Sim|-" << "Boa|MG|Sim|-";
            // Empty and whitespace-only defaults must leave every column null except the start
            // date.
            QTest::addRow("%s blanks are not copied", nome)
                << i << "AGENDADO = '  ', SEMINARIO = '', BRINDES = ' ', INFRA_ESTRU = '   ', ESTADO = ''"
                << "2026-04-18|-|-|-|-|-|-|-" << "-|-|-|-" << "-|-|-|-";
        }
    }
    void newEncounterTakesTodayAndTheDefaults()
    {
        const Tipo &k = tipo();
        QFETCH(QString, sets);
        QFETCH(QString, encontro);
        QFETCH(QString, informa);
        QFETCH(QString, local);
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR) VALUES ('00000', '0')"));
        // The kind's parameter row is inserted bare and then filled by an UPDATE built from the
        // row's SET list. The UPDATE has no WHERE, so it relies on this being the table's only
        // row.
        church->execute(QStringLiteral("INSERT INTO %1 (CDUSUARIO) VALUES ('00000')").arg(QLatin1String(k.parametro)));
        church->execute(QStringLiteral("UPDATE %1 SET ").arg(QLatin1String(k.parametro)) + sets);
        ScriptedDialogs dialogs;
        auto tela = abrir(k);
        QCOMPARE(tela->windowTitle(), k.descricao().caption);
        QCOMPARE(tela->pages()->tabText(0), QStringLiteral("Encontros"));
        // The label moves from "Inserindo" while adding to "Consultando" after saving.
        clickEnabled(tela->button("Btn_Incluir"), "Btn_Incluir");
        QCOMPARE(tela->statusLabel()->text(), QStringLiteral("Inserindo ") + QLatin1String(k.singular));
        // Only the name is typed, so every other value checked below must come from the defaults
        // or the date.
        tela->Evento()->Evento()->setValue("ENCONTRO", QStringLiteral("Primeiro"));
        clickEnabled(tela->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(tela->statusLabel()->text(), QStringLiteral("Consultando ") + QLatin1String(k.singular));
        // A double click names the whole kind.
        tela->GRVDblClick();
        QCOMPARE(tela->statusLabel()->text(), QStringLiteral("Consultando Encontro de ") + QLatin1String(k.singular));
        // Builds one SELECT that casts each named column to text, turns null into '-' and joins
        // the columns with '|'. For "A B" it gives COALESCE(CAST(A AS VARCHAR(40)), '-') || '|' ||
        // COALESCE(CAST(B AS VARCHAR(40)), '-').
        const auto linha = [this](const QString &table, const char *cols) {
            QStringList parts;
            for (const QString &c : QString::fromLatin1(cols).split(' '))
                parts << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '-')").arg(c);
            return texto(QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(" || '|' || ")), table));
        };
        QCOMPARE(linha(t(k, "ENC"), "DATA_INI AGENDADO LOC_REALIZADO SEMINARIO PALESTRAS PAT_ESPECIAL QTD_DIAS QTD_CULTOS"), encontro);
        QCOMPARE(linha(t(k, "INFO"), "BRIN_PREM COMES_BEBES DECORADO TRADUTOR"), informa);
        QCOMPARE(linha(t(k, "LOC"), "INFRA_ESTR ESTADO RAMP_DEFIC SANI_ADPTO"), local);
        // Saving with defaults must not raise any dialog.
        QVERIFY(dialogs.requests.isEmpty());
    }

    void emptyListAnswersWithItsMessages_data()
    {
        addKinds();
        QTest::newRow("couples") << 0;
        QTest::newRow("youth") << 1;
    }
    void emptyListAnswersWithItsMessages()
    {
        const Tipo &k = tipo();
        ScriptedDialogs dialogs;
        int previews = 0;
        // Counts every modal dialog executed and rejects it; a count of zero shows that printing
        // the empty list opened no preview.
        dialogs.onExec = [&previews](QDialog *) {
            ++previews;
            return int(QDialog::Rejected);
        };
        auto tela = abrir(k);
        clickEnabled(tela->button("Btn_Alterar"), "Btn_Alterar");
        clickEnabled(tela->button("Btn_Apagar"), "Btn_Apagar");
        // Both reading actions are called as slots and each gives the same "cadastrado" message.
        tela->Btn_OuvirClick();
        tela->OuvirParticipantes(4);
        clickEnabled(tela->button("Btn_Exportar"), "Btn_Exportar");
        clickEnabled(tela->button("Btn_Imprimir"), "Btn_Imprimir"); // an empty list prints nothing
        // Five messages, in click order: alter, delete, the two readings, and export. Printing
        // adds none.
        QCOMPARE(pedidos(dialogs), (QStringList{"Não há Encontro selecionado para alteração !!!",
                                                "Não há Encontro selecionado para apagar !!!",
                                                "Não há Encontro cadastrado para esta operação !!!",
                                                "Não há Encontro cadastrado para esta operação !!!",
                                                "Não há Registros para esta operação !!!"}));
        QCOMPARE(previews, 0);
        QVERIFY(speech.texts().isEmpty());
    }

    // The question names the kind and warns of what goes with the encounter; the encounter takes its rows
    // and frees its services, or, when a statement is refused, nothing is lost.
    void deleteAsksThenTakesWhatTheEncounterOwns_data()
    {
        addKinds();
        QTest::addColumn<bool>("recusa");
        for (int i = 0; i < 2; ++i) {
            QTest::addRow("%s", Tipos[i].sufixo) << i << false;
            QTest::addRow("%s refused", Tipos[i].sufixo) << i << true;
        }
    }
    void deleteAsksThenTakesWhatTheEncounterOwns()
    {
        const Tipo &k = tipo();
        QFETCH(bool, recusa);
        // A second encounter with its own LOC row must survive the deletion of the first.
        encontro(k, "000001", "Com cultos");
        encontro(k, "000002", "Outro");
        const QString cd = t(k, "CDENC");
        // Encounter 000001 owns an INFO, LOC, CLT, FOTOS and LUCROENC row, plus a CULTOMOV link to
        // culto 000010. Culto 000011 has no link. Only the CULTOMOV statement has :M, bound to the
        // movement of the kind's services link.
        for (const QString &sql :
             {QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(t(k, "INFO"), t(k, "CDINFO"), cd),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(t(k, "LOC"), t(k, "CDLOC"), cd),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000002', '000002')").arg(t(k, "LOC"), t(k, "CDLOC"), cd),
              QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000010', 'Culto A', 'S')"),
              QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000011', 'Culto B', 'S')"),
              QStringLiteral("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000010', '000001', :M)"),
              QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO) VALUES ('000001', '000001', '000010')").arg(t(k, "CLT"), t(k, "CDCLT"), cd),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(t(k, "FOTOS"), t(k, "CDFT"), cd),
              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('000001', '000001')").arg(t(k, "LUCROENC"), t(k, "CDLUCROENC"), cd)})
            church->execute(sql, sql.contains(QStringLiteral(":M")) ? QVariantMap{{"M", k.descricao().servicesTab.link->movement}}
                                                                    : QVariantMap{});
        // A BEFORE DELETE trigger on the FOTOS table raises an exception, so one statement of the
        // deletion fails partway through.
        if (recusa) {
            church->executeScriptStatement("CREATE EXCEPTION RECUSA_FOTO 'recusado'");
            church->executeScriptStatement(
                QStringLiteral("CREATE TRIGGER RECUSA_FOTOS FOR %1 BEFORE DELETE AS BEGIN EXCEPTION RECUSA_FOTO; END").arg(t(k, "FOTOS")));
        }
        ScriptedDialogs dialogs;
        {
            auto tela = abrir(k);
            QVERIFY(tela->mainDataset()->locate(cd, "000001"));
            // Answering No must leave both encounters; the caption and text of that first question
            // are checked here.
            dialogs.answers = {DialogLayer::No};
            clickEnabled(tela->button("Btn_Apagar"), "Btn_Apagar");
            QCOMPARE(contar(t(k, "ENC")), 2);
            QCOMPARE(dialogs.requests.value(0).caption,
                     QStringLiteral(" Atenção Apagar o Encontro de %1 selecionado").arg(QLatin1String(k.singular)));
            QCOMPARE(dialogs.requests.value(0).text,
                     QStringLiteral("Deseja realmente apagar o Encontro de %1 selecionado ???\rIsso irá apgar o Encontro junto "
                                    "com todas as suas informações!")
                         .arg(QLatin1String(k.singular)));
            dialogs.answers = {DialogLayer::Yes};
            clickEnabled(tela->button("Btn_Apagar"), "Btn_Apagar");
            if (recusa) {
                // A refused deletion must log exactly one error with this prefix; it is cleared
                // here so cleanup passes.
                QCOMPARE(errors.size(), 1);
                QVERIFY2(errors[0].startsWith(QStringLiteral("Erro ao Apagar Encontro:\r")), qPrintable(errors[0]));
                errors.clear();
            }
        }
        if (recusa) {
            church->executeScriptStatement(QStringLiteral("DROP TRIGGER RECUSA_FOTOS"));
            church->executeScriptStatement("DROP EXCEPTION RECUSA_FOTO");
            // After the refusal, the encounter, its INFO and CLT rows and both cultos' 'S' flags
            // are all still present.
            QCOMPARE(contar(t(k, "ENC")), 2);
            QCOMPARE(contar(t(k, "INFO")), 1);
            QCOMPARE(contar(t(k, "CLT")), 1);
            QCOMPARE(texto("SELECT LIST(OUTROMOVIMENTO) FROM (SELECT OUTROMOVIMENTO FROM CULTOS ORDER BY CDCULTO)"),
                     QStringLiteral("S,S"));
            return;
        }
        // After success only 000002 remains in ENC and LOC, and the owned tables and the CULTOMOV
        // link are empty. Culto 000010 flips to N while 000011 keeps S, read in CDCULTO order as
        // "N,S".
        QCOMPARE(texto(QStringLiteral("SELECT LIST(%1) FROM %2").arg(cd, t(k, "ENC"))), QStringLiteral("000002"));
        QCOMPARE(texto(QStringLiteral("SELECT LIST(%1) FROM %2").arg(cd, t(k, "LOC"))), QStringLiteral("000002"));
        for (const char *p : {"INFO", "CLT", "FOTOS", "LUCROENC"})
            QCOMPARE(contar(t(k, p)), 0);
        QCOMPARE(contar("CULTOMOV"), 0);
        QCOMPARE(texto("SELECT LIST(OUTROMOVIMENTO) FROM (SELECT OUTROMOVIMENTO FROM CULTOS ORDER BY CDCULTO)"),
                 QStringLiteral("N,S"));
    }

    // Empty: every encounter; set: that one; unknown: none, and the actions say there is none. Closing
    // clears the id, so the main window's next opening lists all, but leaves the service's id alone.
    void navigationIdOpensOneEncounter_data()
    {
        // lista is the sorted codes joined by commas; empty means the screen lists nothing.
        addKinds();
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lista");
        for (int i = 0; i < 2; ++i) {
            QTest::addRow("%s empty", Tipos[i].sufixo) << i << QString() << "000001,000002";
            QTest::addRow("%s one", Tipos[i].sufixo) << i << "000002" << "000002";
            // An id with a quote and OR must match no row and must record no error, which cleanup
            // checks.
            QTest::addRow("%s unknown with a quote", Tipos[i].sufixo) << i << "0' OR " << "";
            // Forty zeros and a 2 make 41 characters, longer than the six-digit keys; this must
            // also match nothing without an error.
            QTest::addRow("%s longer than any key", Tipos[i].sufixo) << i << QString(40, QLatin1Char('0')) + "2" << "";
        }
    }
    void navigationIdOpensOneEncounter()
    {
        const Tipo &k = tipo();
        QFETCH(QString, id);
        QFETCH(QString, lista);
        encontro(k, "000001", "Primeiro");
        encontro(k, "000002", "Segundo");
        *k.id = id;
        // Set so the test can check that closing the encounter screen leaves this id alone.
        IdCulto = QStringLiteral("000005");
        ScriptedDialogs dialogs;
        {
            auto tela = abrir(k, 1);
            QStringList codigos;
            Dataset *ds = tela->mainDataset();
            // Walks the whole dataset and sorts the codes, so the screen's row order does not
            // matter here.
            for (ds->first(); !ds->eof(); ds->next())
                codigos << ds->value(t(k, "CDENC")).toString();
            codigos.sort();
            QCOMPARE(codigos.join(','), lista);
            // With nothing listed, reading aloud must answer with the "cadastrado" message.
            if (lista.isEmpty()) {
                tela->Btn_OuvirClick();
                QCOMPARE(pedidos(dialogs), QStringList{"Não há Encontro cadastrado para esta operação !!!"});
            }
            // Closed explicitly, because the id checks below depend on what closing does.
            tela->close();
        }
        QVERIFY(k.id->isEmpty());
        QCOMPARE(IdCulto, QStringLiteral("000005"));
        // With the id cleared, a fresh opening lists both encounters.
        auto tela = abrir(k);
        QCOMPARE(tela->mainDataset()->recordCount(), 2);
    }

    // Each encounter is its own class over its own data object, with the edit panel's and the place page's
    // buttons named as the encounter screens name them.
    void screenIsTheKindsOwn_data()
    {
        addKinds();
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("global");
        QTest::newRow("couples") << 0 << "TFrm_EncCasal" << "Frm_EncCasal";
        QTest::newRow("youth") << 1 << "TFrm_EncJovem" << "Frm_EncJovem";
    }
    void screenIsTheKindsOwn()
    {
        const Tipo &k = tipo();
        QFETCH(QString, classe);
        QFETCH(QString, global);
        ScriptedDialogs dialogs;
        auto tela = abrir(k);
        QCOMPARE(QString::fromLatin1(tela->metaObject()->className()), classe);
        QCOMPARE(tela->objectName(), global);
        // qobject_cast picks the couples screen; any other screen is cast to the youth class, and
        // the data object must have the matching dynamic type.
        if (auto *c = qobject_cast<TFrm_EncCasal *>(tela.get()))
            QVERIFY(dynamic_cast<TCasal *>(c->Casal()));
        else
            QVERIFY(dynamic_cast<TJovem *>(qobject_cast<TFrm_EncJovem *>(tela.get())->Jovem()));
        // The three renamed buttons must exist, their plain names must not, and the Btn_Cep member
        // must refer to the renamed one.
        for (const char *b : {"Btn_OuvEncontro", "Btn_FchEdcEncontro", "Btn_CepEncontro"})
            QVERIFY2(tela->findChild<QPushButton *>(QLatin1String(b)), b);
        for (const char *b : {"Btn_Ouvir", "Btn_FechaEdicao", "Btn_Cep"})
            QVERIFY2(!tela->findChild<QPushButton *>(QLatin1String(b)), b);
        QCOMPARE(tela->Btn_Cep->objectName(), QStringLiteral("Btn_CepEncontro"));
    }

    void readOnlyModeKeepsTheReadingAndInformationButtons_data()
    {
        addKinds();
        QTest::newRow("couples") << 0;
        QTest::newRow("youth") << 1;
    }
    void readOnlyModeKeepsTheReadingAndInformationButtons()
    {
        const Tipo &k = tipo();
        encontro(k, "000001", "Encontro");
        ScriptedDialogs dialogs;
        auto tela = abrir(k, 1);
        // The 22 names are the buttons allowed in read-only mode. Only those the screen actually
        // has are kept, sorted, and compared with botoesVisiveis, so any other visible button
        // fails the test.
        const QStringList kept = k.descricao().keptInReadOnly;
        QCOMPARE(kept.size(), 22);
        QStringList shown;
        for (const QString &b : kept)
            if (tela->findChild<QPushButton *>(b))
                shown << b;
        shown.sort();
        QCOMPARE(botoesVisiveis(*tela), shown);
        for (const char *b : {"Btn_OuvEncontro", "Btn_FchEdcEncontro", "Btn_Sair", "Btn_OuvObjEnc", "Btn_OuvObsEnc"})
            QVERIFY2(shown.contains(QLatin1String(b)), b);
        // Even after a double click opens the record, the name cell stays closed to writing.
        tela->GRVDblClick();
        QVERIFY(!tela->editor(0)->isCellWritable(QStringLiteral("Edr_ENCONTRO")));
    }

    // The list and the three editors swallow Tab too, and every Delete.
    void listKeys_data()
    {
        addKinds();
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("swallowed");
        for (int i = 0; i < 2; ++i) {
            QTest::addRow("%s Delete", Tipos[i].sufixo) << i << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
            QTest::addRow("%s Ctrl+Delete", Tipos[i].sufixo) << i << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
            QTest::addRow("%s Insert", Tipos[i].sufixo) << i << int(Qt::Key_Insert) << int(Qt::NoModifier) << true;
            QTest::addRow("%s Tab", Tipos[i].sufixo) << i << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
            QTest::addRow("%s Escape", Tipos[i].sufixo) << i << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
            QTest::addRow("%s letter", Tipos[i].sufixo) << i << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        }
    }
    void listKeys()
    {
        const Tipo &k = tipo();
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, swallowed);
        ScriptedDialogs dialogs;
        auto tela = abrir(k);
        // Each of the four filters is called directly with the grid's view as the watched object;
        // a true return means the key is swallowed, and only the letter passes through.
        for (KeyFilter *f : {tela->grid()->keyFilter(), tela->editor(0)->keyFilter(), tela->editor(1)->keyFilter(),
                             tela->editor(2)->keyFilter()}) {
            // A fresh event is built for each filter so one filter's handling cannot change what
            // the next one sees.
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
            QCOMPARE(static_cast<QObject *>(f)->eventFilter(tela->grid()->view(), &press), swallowed);
        }
    }

    void readingAloudAndExport_data()
    {
        addKinds();
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("grade");
        // The expected file names end with a space, and the comparison is exact.
        QTest::newRow("couples") << 0 << "GradeEncontroCasais " << "Grade de Casais";
        QTest::newRow("youth") << 1 << "GradeEncontroJovens " << "Grade de Jovens";
    }
    void readingAloudAndExport()
    {
        const Tipo &k = tipo();
        QFETCH(QString, arquivo);
        QFETCH(QString, grade);
        // The date 2 May 2026 is expected spoken as 02/05/2026, after the "Início" label.
        encontro(k, "000001", "Encontro de Outono", QDate(2026, 5, 2));
        church->execute(QStringLiteral("UPDATE %1 SET QTD_PARTIC = 40, OBJETIVO = 'Renovar'").arg(t(k, "ENC")));
        ScriptedDialogs dialogs;
        auto tela = abrir(k);
        tela->Btn_OuvirClick();
        QCOMPARE(speech.texts(), (QStringList{"Encontro", "Encontro de Outono", "Início", "02/05/2026",
                                              "Quantidade de Pessoas", "40"}));
        speech.clear();
        // The objective "Renovar" is expected among the queued texts, which are checked apart from
        // the texts already spoken.
        tela->OuvirParticipantes(4);
        QCOMPARE(speech.queuedTexts(), QStringList{"Renovar"});
        clickEnabled(tela->button("Btn_Exportar"), "Btn_Exportar");
        auto *frame = qobject_cast<TFrma_Exporta *>(tela->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Grade de Encontros"));
        QCOMPARE(frame->ExpFileNameDlg, arquivo);
        QCOMPARE(frame->LinkPDF.documentCaption, grade);
    }

    // One line per row that the grid's filter leaves, in the list's order, empty cells for what the row
    // lacks, the column captions and "N de M" on every page.
    void printListsTheFilteredRows_data()
    {
        addKinds();
        QTest::addColumn<QString>("titulo");
        QTest::newRow("couples") << 0 << "Relatório de Encontro de Casais Sintético";
        QTest::newRow("youth") << 1 << "Relatório de Encontro de Jovens Sintético";
    }
    void printListsTheFilteredRows()
    {
        const Tipo &k = tipo();
        QFETCH(QString, titulo);
        // The rows are 000001 with a date and 4 cultos, 000002 with nulls, 000003 hidden by the
        // filter, and 57 filler rows from 000004 to 000060 to force more than one page.
        encontro(k, "000001", "Encontro Completo", QDate(2026, 3, 7), 4);
        encontro(k, "000002", "Encontro sem Datas");
        encontro(k, "000003", "Encontro Filtrado", QDate(2026, 1, 1), 1);
        // arg(i, 6, 10, '0') pads to six digits, so 4 becomes "000004".
        for (int i = 4; i <= 60; ++i)
            encontro(k, qPrintable(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))), "Encontro em Série");
        ScriptedDialogs dialogs;
        QList<ReportDocument> docs;
        // Captures the report's document from the report dialog, then rejects it so the preview
        // closes.
        dialogs.onExec = [&docs](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                docs << r->Visao->document();
            return int(QDialog::Rejected);
        };
        auto tela = abrir(k);
        Dataset *lista = tela->mainDataset();
        // Hides every row whose name contains "Filtrado"; the printed list must follow the same
        // filter.
        lista->setFilter([](const Dataset &ds, int row) {
            return !ds.bufferValue(row, ds.fieldIndex("ENCONTRO")).toString().contains("Filtrado");
        });
        clickEnabled(tela->button("Btn_Imprimir"), "Btn_Imprimir");
        QCOMPARE(docs.size(), 1);
        const ReportDocument &doc = docs[0];
        // At least two pages, so the footer and the title rule are checked on more than one page.
        QVERIFY(doc.pages.size() >= 2);
        QStringList daTela;
        for (lista->first(); !lista->eof(); lista->next())
            daTela << lista->value("ENCONTRO").toString();
        QStringList impressos;
        // Row names all start with "Encontro " plus a space, which leaves out the bare "Encontro"
        // caption; the printed names must match the grid's walk in the same order.
        for (const QString &s : allTexts(doc))
            if (s.startsWith(QStringLiteral("Encontro ")))
                impressos << s;
        QCOMPARE(impressos, daTela);
        // 60 rows minus the one filtered out give 59.
        QCOMPARE(daTela.size(), 59);
        for (int p = 0; p < doc.pages.size(); ++p) {
            QStringList textos;
            for (const auto &item : doc.pages.at(p).items)
                textos << item.text;
            for (const char *s : {"Encontro", "Tema", "Inicio", "Fim", "Tot. Cultos", "de"})
                QVERIFY2(textos.contains(QString::fromUtf8(s)), s);
            // The footer reads "page de count": the number just left of "de", the count just right of it.
            const auto &itens = doc.pages.at(p).items;
            // The footer reads "page de count", with the page number just left of "de" and the
            // page count just right of it.
            const auto de = std::find_if(itens.begin(), itens.end(), [](const auto &i) { return i.text == QLatin1String("de"); });
            QVERIFY(de != itens.end());
            QString antes, depois;
            // 1e9 means no neighbour has been found yet; each side keeps the nearest item on that
            // side of "de".
            double folgaAntes = 1e9, folgaDepois = 1e9;
            for (const auto &item : itens) {
                // Only non-empty items on the same baseline as "de", within 0.5, can be its
                // neighbours.
                if (qAbs(item.rect.top() - de->rect.top()) > 0.5 || item.text.isEmpty())
                    continue;
                // Item edges may touch "de" within 0.01. On page 2 of 3, "2" is the nearest item
                // to the left and "3" the nearest to the right.
                if (item.rect.right() <= de->rect.left() + 0.01 && de->rect.left() - item.rect.right() < folgaAntes) {
                    folgaAntes = de->rect.left() - item.rect.right();
                    antes = item.text;
                }
                if (item.rect.left() >= de->rect.right() - 0.01 && item.rect.left() - de->rect.right() < folgaDepois) {
                    folgaDepois = item.rect.left() - de->rect.right();
                    depois = item.text;
                }
            }
            QCOMPARE(antes, QString::number(p + 1));
            QCOMPARE(depois, QString::number(doc.pages.size()));
            // The title must appear on the first page only.
            QCOMPARE(textos.contains(titulo), p == 0);
        }
        // The row without dates or count: its line holds its name and theme alone.
        const auto &primeira = doc.pages.at(0).items;
        // A top of -1 means the row was not found on the first page.
        double topo = -1;
        for (const auto &item : primeira)
            if (item.text == QStringLiteral("Encontro sem Datas"))
                topo = item.rect.top();
        QVERIFY(topo >= 0);
        QStringList naLinha;
        for (const auto &item : primeira)
            if (qAbs(item.rect.top() - topo) < 0.5 && !item.text.isEmpty())
                naLinha << item.text;
        // The nulls print as empty cells, which are skipped, so only the name and the theme remain
        // on that line.
        QCOMPARE(naLinha, (QStringList{"Encontro sem Datas", "Tema"}));
        QStringList completa;
        // The complete row's date and culto count must each appear on the first page exactly once.
        for (const auto &item : primeira)
            if (item.text == QStringLiteral("07/03/2026") || item.text == QStringLiteral("4"))
                completa << item.text;
        QCOMPARE(completa, (QStringList{"07/03/2026", "4"}));
    }
};

// QTEST_MAIN builds the program's main function, and the moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestEncontro)
#include "TestEncontro.moc"
