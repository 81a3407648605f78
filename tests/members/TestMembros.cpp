// The member register driven through its real buttons: the member with its address and the user's
// defaults, the delete cascade, the tax number, the postal code and the address copy, the contacts copy,
// the sub-record tabs (courses, death notes), the photo tab with the face-picture crop, the list views,
// read-only mode, reading aloud, exports, prints, and face pictures read only for the rows on screen.
#include "CepServer.h"
#include "ScreenTest.h"
#include "core/ApeErro.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/PostalCodeLookup.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_Relatorios.h"
#include "members/Unt_Membros.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/Callout.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace {

// Encodes a solid-colour image as PNG bytes, used both as a photo file on disk and as a face
// picture in the database.
QByteArray png(QColor colour, QSize size = {30, 30})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Per-test setup: extra SQL rows to run, the user's default state, the access level passed to the
// screen, and the photo setting stored in the user's member parameters.
struct Options
{
    QStringList rows;
    QString uf = QStringLiteral("SP");
    int acesso = 0;
    int guardFoto = 0;
};

class Membros
{
public:
    // The order matters here. The parameter rows, the login, the export factory and the dialog
    // script must all be in place before TFrm_Membros is created, because FormCreate reads the
    // user's defaults and the voice settings.
    explicit Membros(const Options &o = {})
    {
        TConexao &c = inst.conexao();
        church = c.Conexao;
        // Deleting before inserting keeps exactly one parameter row per table for the test user,
        // whatever the installation already held.
        church->execute("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = '00007'");
        church->execute("DELETE FROM PARAMMEMBRO WHERE CDUSUARIO = '00007'");
        // A voice speed of 5 is stored so that a test can show the screen keeps the speech
        // object's own rate instead of this value.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00007', 1, 5)");
        church->execute("INSERT INTO PARAMMEMBRO (CDUSUARIO, UFMEMBRO, SEXO, RACA, ESTAGIO, QUITCURSO, GUARD_FOTO) "
                        "VALUES ('00007', :UF, 'Feminino', '   ', 'Sim', 'Não', :G)",
                        {{"UF", o.uf}, {"G", o.guardFoto}});
        for (const QString &sql : o.rows)
            church->execute(sql);
        RecordScreen::setLogin({&c, QStringLiteral("00007"), QStringLiteral("001"), {}, {}});
        // Exports are recorded as title|base name|link caption|grid name. A fixed-size empty frame
        // is returned in place of a real export window.
        RecordScreen::setExportFactory([this](const ExportRequest &r) {
            exports.append(r.title + '|' + r.baseName + '|' + r.linkCaption + '|' + r.grid->objectName());
            auto *frame = new QWidget;
            frame->setFixedSize(100, 100);
            return frame;
        });
        // Input dialogs take the next queued postal code and are rejected once the queue is empty.
        // Report dialogs record their page count and document and are then closed. A dialog named
        // "F" has its title recorded and its bt_0 button clicked.
        dialogs.onExec = [this](QDialog *dlg) {
            if (auto *box = qobject_cast<QInputDialog *>(dlg)) {
                if (ceps.isEmpty())
                    return int(QDialog::Rejected);
                box->setTextValue(ceps.takeFirst());
                return int(QDialog::Accepted);
            }
            if (auto *rel = qobject_cast<TFrm_Relatorios *>(dlg)) {
                reports.append(QString::number(rel->Visao->pageCount()));
                lastReport = rel->Visao->document();
                return int(QDialog::Rejected);
            }
            if (dlg->objectName() == QLatin1String("F")) {
                prompts.append(dlg->windowTitle());
                if (auto *b = dlg->findChild<QPushButton *>(QStringLiteral("bt_0")))
                    b->click();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        };
        screen = std::make_unique<TFrm_Membros>();
        screen->FormCreate();
        screen->Acesso = o.acesso;
        showActive(screen.get(), QSize(1000, 760));
    }
    // The screen is destroyed before the export factory is removed, since its teardown may still
    // reach RecordScreen. IdMembro is cleared so that the next test loads every member.
    ~Membros()
    {
        screen.reset();
        RecordScreen::setExportFactory(nullptr);
        IdMembro.clear();
    }

    QPushButton *btn(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    void click(const QString &name) { clickEnabled(btn(name), name); }
    // Finds an editor by object name among all descendants and returns nullptr when none matches.
    RecordEditor *ed(const QString &name) const
    {
        for (RecordEditor *e : screen->findChildren<RecordEditor *>())
            if (e->objectName() == name)
                return e;
        return nullptr;
    }
    void type(const QString &editor, const QString &row, const QString &text) { ed(editor)->setCellText(row, text); }
    QVariant db(const QString &sql, const QVariantMap &p = {}) { return church->scalar(sql, p); }
    int count(const QString &sql) { return db(sql).toInt(); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out.append(r.text);
        return out;
    }
    Dataset *membros() const { return screen->mainDataset(); }

    // The clock is declared first, so it already exists when the installation and the screen read
    // the current day.
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 0))};
    TestInstallation inst;
    ScriptedDialogs dialogs;
    RecordingSpeechEngine speech;
    Connection *church = nullptr;
    QStringList errors, exports, reports, prompts, ceps;
    ReportDocument lastReport;
    // Declared after errors, so the collector is built with a reference to an already constructed
    // list.
    ErrorCollector collector{errors};
    std::unique_ptr<TFrm_Membros> screen;
};

// The department value is in the stored encoded form, so the editor can show the decoded text.
const QString Ana = QStringLiteral(
    "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, TELEFONE, EMAIL1, DT_CADASTRO, DT_NASCIMENTO, TBR_MISSI, "
    "DEPARTAMENTO, BATIZADO, DT_BATIZMO) VALUES ('000001', 'Ana Souza', 'Ativo', 'Alta', '1932345678', 'ana@igreja.org', "
    "'2020-01-10', '1960-05-20', 'Sim', ';6:Pastor6:Músico', 'Sim', '1980-02-02')");
const QString Bruno = QStringLiteral(
    "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000002', 'Bruno Lima', 'Afastado')");
const QString EnderecoAna = QStringLiteral(
    "INSERT INTO ENDMEMBRO (CDENDMEMBRO, CDMEMBRO, F_ENDERECO, F_NUMERO, F_BAIRRO, F_CIDADE, F_ESTADO, F_CEP, F_COMPLEMENTO) "
    "VALUES ('000001', '000001', 'Rua das Flores', '12', 'Centro', 'Campinas', 'SP', '13010000', 'Casa 2')");


} // namespace

class TestMembros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithItsTabsGridsAndEditors()
    {
        Membros m({{Ana, Bruno, EnderecoAna}});
        // Checks the tab and page captions, the grid columns, the header widths and the categories
        // that start collapsed.
        TFrm_Membros &s = *m.screen;
        QCOMPARE(s.windowTitle(), QString("Membros"));
        QStringList tabs;
        for (int i = 0; i < s.pages()->count(); ++i)
            tabs << s.pages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Membros", "Fotos", "Patrimônios e Bens", "Cursos", "Contatos Feitos", "Notas de Falecimento"}));
        QStringList pages;
        for (int i = 0; i < s.editPages()->count(); ++i)
            pages << s.editPages()->tabText(i);
        QCOMPARE(pages, (QStringList{"Principal e Contatos", "Dados Familiar e Social", "Dados de Saúde, Documentos", "Endereços"}));
        QCOMPARE(s.editPages()->objectName(), QString("Pgc_EdicaoMembro"));
        QCOMPARE(s.grid()->objectName(), QString("GRD_MEMBRO"));
        QStringList columns;
        for (const ListColumn &c : s.grid()->columns())
            columns << c.name;
        QCOMPARE(columns, (QStringList{"Col_FTROSTO", "Col_FSMEMBRO", "Col_RZMEMBRO", "Col_STS_MEM", "Col_FREQREUN", "Col_BATIZADO",
                                       "Col_TELEFONE", "Col_DT_CADASTRO", "Col_DT_NASCIMENTO", "Col_SEXO"}));
        QCOMPARE(m.ed("VGR_MEMBRO")->headerWidth(), 100);
        QCOMPARE(m.ed("VGR_CURSO")->headerWidth(), 160);
        QCOMPARE(m.ed("VGR_FALECI")->headerWidth(), 180);
        QVERIFY(m.ed("VGR_MEMBRO")->isCategoryCollapsed("Ctr_Contatos"));
        QVERIFY(m.ed("VGR_Endereco")->isCategoryCollapsed("Ctr_Cobranca"));
        QCOMPARE(m.ed("VGR_Endereco")->dataset(), s.Membro()->Qry_Geral1());
        // The address follows the member; the department cell shows the ticked items.
        QCOMPARE(m.ed("VGR_Endereco")->cellText("Edr_F_ENDERECO"), QString("Rua das Flores"));
        QCOMPARE(m.ed("VGR_MEMBRO")->cellText("Edr_DEPARTAMENTO"), QString("Pastor-Músico"));
        // Moving to the second member, who has no address row, empties the address editor. That
        // member's department cell shows the "none selected" text.
        m.membros()->next();
        QCOMPARE(m.ed("VGR_Endereco")->cellText("Edr_F_ENDERECO"), QString());
        QCOMPARE(m.ed("VGR_MEMBRO")->cellText("Edr_DEPARTAMENTO"), QString("Nenhum Selecionado"));
        // The voice number comes from VOZUSAR in the user's parameters.
        QCOMPARE(s.voiceNumber(), 1);
        QVERIFY(s.Voz()->SpVoice->rate() != 5); // the screen keeps the speech object's own rate
        QVERIFY(m.errors.isEmpty());
    }

    void insertTakesCodesTodayAndTheUsersDefaults_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("estado");
        QTest::newRow("state default SP") << "SP" << "SP";
        // A state default of only blanks is stored as empty text in all three address states.
        QTest::newRow("blank state default") << "  " << "";
    }
    void insertTakesCodesTodayAndTheUsersDefaults()
    {
        QFETCH(QString, uf);
        QFETCH(QString, estado);
        Options o;
        o.rows = {Ana, EnderecoAna};
        o.uf = uf;
        Membros m(o);
        m.click("Btn_Incluir");
        Dataset *mem = m.membros();
        Dataset *end = m.screen->Membro()->Qry_Geral1();
        QCOMPARE(mem->state(), Dataset::State::Insert);
        QCOMPARE(end->state(), Dataset::State::Insert);
        // The new code is the next one after the highest existing code: one member exists, so the
        // code is '000002'. The address row takes the same code for both of its keys.
        QCOMPARE(mem->fieldByName("CDMEMBRO").asString(), QString("000002"));
        QCOMPARE(end->fieldByName("CDENDMEMBRO").asString(), QString("000002"));
        QCOMPARE(end->fieldByName("CDMEMBRO").asString(), QString("000002"));
        QCOMPARE(mem->fieldByName("STS_MEM").asString(), QString("Ativo"));
        QCOMPARE(mem->fieldByName("DT_CADASTRO").asDate(), QDate(2026, 3, 14));
        QCOMPARE(mem->fieldByName("SEXO").asString(), QString("Feminino"));
        QVERIFY(mem->fieldByName("RACA").isNull()); // a default of blanks copies nothing
        for (const char *c : {"F_ESTADO", "E_ESTADO", "C_ESTADO"})
            QCOMPARE(end->fieldByName(QLatin1String(c)).asString(), estado);
        QCOMPARE(m.screen->statusLabel()->text(), QString("Inserindo Membro"));
        // The postal-code button only counts while the address page is showing, so either it is
        // visible or another page is current.
        QVERIFY(m.btn("Btn_Cep")->isVisible() || m.screen->editPages()->currentIndex() != 3);

        m.type("VGR_MEMBRO", "Edr_FSMEMBRO", "Carla Dias");
        m.type("VGR_Endereco", "Edr_F_CIDADE", "Sumaré");
        m.click("Btn_Gravar");
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('\n')));
        QCOMPARE(m.db("SELECT FSMEMBRO FROM CADMEMBRO WHERE CDMEMBRO = '000002'").toString(), QString("Carla Dias"));
        QCOMPARE(m.db("SELECT F_CIDADE FROM ENDMEMBRO WHERE CDMEMBRO = '000002'").toString(), QString("Sumaré"));
        // After saving, the status label returns from inserting to consulting.
        QCOMPARE(m.screen->statusLabel()->text(), QString("Consultando Membro"));
    }

    // A member's some sixty rows get half the window while one is edited, not a third under an idle list.
    void theEditorTakesHalfTheWindow()
    {
        Membros m({{Ana}});
        m.click("Btn_Incluir");
        const int janela = m.screen->height();
        QVERIFY(m.screen->editPanel()->height() >= janela / 2);
        QVERIFY2(m.ed("VGR_MEMBRO")->height() >= janela / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(m.ed("VGR_MEMBRO")->height()).arg(janela)));
    }

    // The second member has no address row. Starting an edit therefore puts the address dataset
    // into insert, with both of its codes taken from the member.
    void editingAMemberWithoutAddressGivesItOne()
    {
        Membros m({{Ana, Bruno, EnderecoAna}});
        QVERIFY(m.membros()->locate("CDMEMBRO", "000002"));
        m.click("Btn_Alterar");
        Dataset *end = m.screen->Membro()->Qry_Geral1();
        QCOMPARE(end->state(), Dataset::State::Insert);
        QCOMPARE(end->fieldByName("CDENDMEMBRO").asString(), QString("000002"));
        QCOMPARE(end->fieldByName("CDMEMBRO").asString(), QString("000002"));
        m.type("VGR_Endereco", "Edr_F_ENDERECO", "Av. Brasil");
        m.click("Btn_Gravar");
        QCOMPARE(m.count("SELECT COUNT(*) FROM ENDMEMBRO WHERE CDMEMBRO = '000002' AND F_ENDERECO = 'Av. Brasil'"), 1);
    }

    void deleteTakesTheChildRowsButKeepsDeathNotesAndFiles()
    {
        QTemporaryDir dir;
        // A real photo file is created, so the test can prove that deleting the member leaves the
        // file on disk.
        const QString foto = dir.filePath("FtMem000001.png");
        QFile f(foto);
        f.open(QIODevice::WriteOnly);
        f.write(png(Qt::red));
        f.close();
        Membros m({{Ana, Bruno, EnderecoAna,
                    "INSERT INTO FOTOSMEMBRO (CDFTMEMBRO, CDMEMBRO, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', '"
                        + dir.path() + "/', 'FtMem000001', '.png')",
                    "INSERT INTO PATRIMEMBRO (CDPATRIMEMBRO, CDMEMBRO, PATRI_BEM) VALUES ('000001', '000001', 'Casa')",
                    "INSERT INTO CURSOMEMBRO (CDCURSOMEMBRO, CDMEMBRO, NOMECURSO) VALUES ('000001', '000001', 'Teologia')",
                    "INSERT INTO CONTATMEMBRO (CDCONTATMEM, CDMEMBRO, ASSUNTO) VALUES ('000001', '000001', 'Visita')",
                    "INSERT INTO NFMEMBRO (CDNFMEMBRO, CDMEMBRO, MEMBROF) VALUES ('000001', '000001', 'Ana Souza')"}});
        // The confirmation question is answered Yes. Its text is then checked to be the only
        // message shown.
        m.dialogs.answers = {DialogLayer::Yes};
        m.click("Btn_Apagar");
        QCOMPARE(m.messages(), QStringList{"Deseja realmente apagar o Membro selecionado ???"});
        QVERIFY(m.errors.isEmpty());
        // Every child table loses the member's rows, while the death note and the other member
        // remain.
        for (const char *t : {"ENDMEMBRO", "FOTOSMEMBRO", "PATRIMEMBRO", "CURSOMEMBRO", "CONTATMEMBRO"})
            QCOMPARE(m.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDMEMBRO = '000001'").arg(QLatin1String(t))), 0);
        QCOMPARE(m.count("SELECT COUNT(*) FROM CADMEMBRO"), 1);
        QCOMPARE(m.count("SELECT COUNT(*) FROM NFMEMBRO"), 1);
        QVERIFY(QFileInfo::exists(foto));
    }

    void taxNumberIsCheckedAndStoredInItsForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letters only") << "sem número" << "" << false;
        QTest::newRow("valid CPF") << "52998224725" << "529.982.247-25" << false;
        QTest::newRow("valid CNPJ") << "11222333000181" << "11.222.333/0001-81" << false;
        // The field is first set to a formatted CPF. A refused number reports an error and leaves
        // that earlier value in place.
        QTest::newRow("neither") << "12345678900" << "111.444.777-35" << true;
    }
    void taxNumberIsCheckedAndStoredInItsForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        Membros m({{Ana}});
        m.click("Btn_Alterar");
        // Setting the stored value before typing shows which inputs replace it and which keep it.
        m.membros()->setValue("CNPJ_CNPF", QStringLiteral("111.444.777-35"));
        m.type("VGR_DocSaud", "Edr_CNPJCNPF", typed);
        QCOMPARE(m.errors, refused ? QStringList{"Este CPF/CGC não é válido"} : QStringList{});
        QCOMPARE(m.membros()->fieldByName("CNPJ_CNPF").asString(), stored);
        if (!refused)
            QCOMPARE(m.ed("VGR_DocSaud")->cellText("Edr_CNPJCNPF"), stored);
    }

    void postalCodeFillsTheMainAddress()
    {
        // The local server answers the postal-code lookup, so no outside service is reached.
        LocalCepServer server;
        Membros m({{Ana, EnderecoAna}});
        QVERIFY(m.btn("Btn_Cep")->isHidden()); // only while editing
        m.click("Btn_Alterar");
        // Page index 3 is the address page, the only page where the postal-code button shows.
        m.screen->editPages()->setCurrentIndex(3);
        QVERIFY(m.btn("Btn_Cep")->isVisible());
        // The house number is typed before the lookup, to show that the lookup fills the street
        // and the postal code but keeps the number.
        m.type("VGR_Endereco", "Edr_F_NUMERO", "500");
        // The postal code is taken from the queued answer to the input dialog opened by the
        // lookup.
        m.ceps = {"13010001"};
        m.screen->cep()->PmnBNetClick();
        Dataset *end = m.screen->Membro()->Qry_Geral1();
        QCOMPARE(end->fieldByName("F_ENDERECO").asString(), QString("Rua Barão de Jaguara"));
        QCOMPARE(end->fieldByName("F_CEP").asString(), QString("13010001"));
        QCOMPARE(end->fieldByName("F_NUMERO").asString(), QString("500"));
        QCOMPARE(m.screen->NumeroCep(), QString("13010001"));
        m.click("Btn_Gravar");
        QCOMPARE(m.db("SELECT F_ENDERECO || ' ' || F_NUMERO FROM ENDMEMBRO WHERE CDMEMBRO = '000001'").toString(),
                 QString("Rua Barão de Jaguara 500"));
    }

    void addressCopyNeedsTheMainPostalCode()
    {
        Membros m({{Ana, Bruno, EnderecoAna}});
        QVERIFY(m.membros()->locate("CDMEMBRO", "000002"));
        m.click("Btn_Alterar");
        // The second member has no main postal code or street, so the copy is refused with a
        // message and nothing changes.
        m.screen->Replicar(1);
        QCOMPARE(m.messages(), QStringList{"O CEP/Endereço principal tem que estarem preenchidos !!!"});
        m.click("Btn_Cancelar");
        m.membros()->first();
        m.click("Btn_Alterar");
        // Kind 2 copies the first member's main address into the billing columns. The saved row
        // then shows street, postal code and complement.
        m.screen->Replicar(2);
        m.click("Btn_Gravar");
        QCOMPARE(m.db("SELECT C_ENDERECO || '/' || C_CEP || '/' || C_COMPLEMENTO FROM ENDMEMBRO WHERE CDMEMBRO = '000001'").toString(),
                 QString("Rua das Flores/13010000/Casa 2"));
    }

    void contactsCopyWritesANewContactEachTime()
    {
        Membros m({{Ana, EnderecoAna}});
        // Opening the current member in the editor is what makes the contacts copy available.
        m.screen->GRVDblClick();
        m.click("Btn_Contato");
        m.click("Btn_Contato");
        // Each click inserts another contact. Two clicks give two identical CONTATO rows, not an
        // update of the first.
        QCOMPARE(m.messages(), (QStringList{"Contatos do Membro inserido com sucesso !!!", "Contatos do Membro inserido com sucesso !!!"}));
        QCOMPARE(m.dialogs.requests.first().caption, QString(" Zambrelinora"));
        QCOMPARE(m.count("SELECT COUNT(*) FROM CONTATO WHERE NOME = 'Ana Souza' AND MEMBRO = 'Sim' AND CIDADE = 'Campinas'"), 2);
        // The phone type is written as preferred and the e-mail type as not preferred, both taken
        // from the member's own phone and e-mail columns.
        QCOMPARE(m.db("SELECT LIST(TIPO || ':' || PREFERENCIAL || ':' || DESCRICAO, ';') FROM "
                      "(SELECT * FROM TIPOCONTATO WHERE CDCONTATO = '000001' ORDER BY CDTPCONTATO)").toString(),
                 QString("Telefone:Sim:1932345678;E-Mail:Não:ana@igreja.org"));
    }

    void courseTakesTheMemberAndTheDefaults()
    {
        Membros m({{Ana}});
        // The courses tab must be current before its insert button acts on its own dataset.
        SubRecordEditor *curso = m.screen->Curso();
        m.screen->pages()->setCurrentIndex(curso->tabIndex());
        m.click("Btn_IncCurso");
        Dataset *ds = curso->dataset();
        QCOMPARE(ds->fieldByName("CDMEMBRO").asString(), QString("000001"));
        // ESTAGIO and QUITADO come from the user's ESTAGIO and QUITCURSO defaults written by the
        // fixture.
        QCOMPARE(ds->fieldByName("ESTAGIO").asString(), QString("Sim"));
        QCOMPARE(ds->fieldByName("QUITADO").asString(), QString("Não"));
        QCOMPARE(curso->statusLabel()->text(), QString("Inserindo Cursos Feito"));
        // The main insert button is disabled while a course row is being edited.
        QVERIFY(!m.btn("Btn_Incluir")->isEnabled());
        m.type("VGR_CURSO", "Edr_NOMECURSO", "Teologia");
        m.click("Btn_GrvCurso");
        QCOMPARE(m.count("SELECT COUNT(*) FROM CURSOMEMBRO WHERE CDMEMBRO = '000001' AND NOMECURSO = 'Teologia'"), 1);
        curso->GRVDblClick();
        QCOMPARE(curso->statusLabel()->text(), QString("Consultando Curso"));
    }

    void deathNoteCopiesTheChosenMember()
    {
        Membros m({{Ana, Bruno}});
        SubRecordEditor *nota = m.screen->Faleci();
        m.screen->pages()->setCurrentIndex(nota->tabIndex());
        // Saving with no member chosen is refused, and the row stays in insert so the user can
        // finish it.
        m.click("Btn_IncFaleci");
        m.click("Btn_GrvFaleci");
        QCOMPARE(m.messages(), QStringList{"É obrigatório informar o Membro !!!"});
        QCOMPARE(nota->dataset()->state(), Dataset::State::Insert);
        // Choosing a member by its "code - name" text copies that member's data into the note.
        m.type("VGR_FALECI", "Edr_CDMEMBROF", "000001 - Ana Souza");
        Dataset *ds = nota->dataset();
        QCOMPARE(ds->fieldByName("MEMBROF").asString(), QString("Ana Souza"));
        QCOMPARE(ds->fieldByName("FDT_NASC").asDate(), QDate(1960, 5, 20));
        // The member was born in a later month than the clock's month, so the age is one less than
        // the difference in years, which gives 65.
        QCOMPARE(ds->fieldByName("FIDADE").asInteger(), 65);
        // The time as a member is the CalculaIdade text between the register date and the clock's
        // day.
        QCOMPARE(ds->fieldByName("FTMP_MEM").asString(), CalculaIdade(QDateTime(QDate(2020, 1, 10), QTime()), QDateTime(QDate(2026, 3, 14), QTime())));
        QCOMPARE(ds->fieldByName("FFRE_QREUN").asString(), QString("Alta"));
        QCOMPARE(ds->fieldByName("FTBR_MISSI").asString(), QString("Sim"));
        QCOMPARE(ds->fieldByName("FDT_FALESC").asDate(), QDate(2026, 3, 14));
        m.click("Btn_GrvFaleci");
        QCOMPARE(m.count("SELECT COUNT(*) FROM NFMEMBRO WHERE CDMEMBRO = '000001' AND MEMBROF = 'Ana Souza'"), 1);
        // The note keeps its copy when the member changes.
        m.church->execute("UPDATE CADMEMBRO SET FSMEMBRO = 'Ana S. Lima' WHERE CDMEMBRO = '000001'");
        QCOMPARE(m.db("SELECT MEMBROF FROM NFMEMBRO").toString(), QString("Ana Souza"));
        m.click("Btn_OuvFaleci");
        QVERIFY(m.speech.texts().contains("Ana Souza"));
    }

    void memberPhotoIsStoredUntitledAndItsDeleteKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString origem = dir.filePath("ana.png");
        QFile f(origem);
        f.open(QIODevice::WriteOnly);
        f.write(png(Qt::green, {200, 160}));
        f.close();
        Membros m({{Ana}});
        PhotoTab *fotos = m.screen->fotos();
        m.screen->pages()->setCurrentIndex(fotos->tabIndex());
        // The file dialog returns the prepared image. The title prompt, dialog "F", is then closed
        // with bt_0, which leaves the title empty.
        m.dialogs.fileAnswers = {origem};
        m.click("Btn_IncFoto");
        QCOMPARE(m.prompts, QStringList{"Identificação da Foto"});
        QVERIFY(m.messages().isEmpty()); // a cancelled title is no question here
        // The photo is copied into the photo folder as FtMem, the member code and the original
        // extension.
        const QString arquivo = m.screen->PastaFoto() + "FtMem000001.png";
        QVERIFY(QFileInfo::exists(arquivo));
        QCOMPARE(m.count("SELECT COUNT(*) FROM FOTOSMEMBRO WHERE TITULO IS NULL AND CDMEMBRO = '000001'"), 1);
        QVERIFY(!fotos->picture().isNull());

        // The face picture: the frame over the photo, its 82 x 94 pixels stored for the member list.
        m.click("Btn_FtGrade");
        // The face-picture frame is shown over the photo. Clicking it stores the crop and hides
        // the frame again.
        QVERIFY(m.screen->FtGrade());
        QVERIFY(m.screen->Img_Rosto->isVisible());
        m.screen->ImagemParaGradeClick();
        QVERIFY(!m.screen->FtGrade());
        QVERIFY(m.screen->Img_Rosto->isHidden());
        QImage rosto;
        QVERIFY(rosto.loadFromData(m.db("SELECT FTROSTO FROM CADMEMBRO WHERE CDMEMBRO = '000001'").toByteArray()));
        QCOMPARE(rosto.size(), QSize(82, 94));
        // The photo is a solid colour, so any point of the crop must have that colour.
        QCOMPARE(rosto.pixelColor(40, 40), QColor(Qt::green));
        QCOMPARE(m.screen->Membro()->FotoRosto("000001").size(), QSize(82, 94));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(82, 94));

        m.dialogs.answers = {DialogLayer::Yes};
        m.click("Btn_ApgFoto");
        QCOMPARE(m.messages(), QStringList{"Deseja realmente apagar a Foto selecionada ???"});
        QCOMPARE(m.count("SELECT COUNT(*) FROM FOTOSMEMBRO"), 0);
        // Deleting the photo row keeps the copied file on disk.
        QVERIFY(QFileInfo::exists(arquivo));
    }

    void slideNeedsMemberPhotos()
    {
        Membros m({{Ana}});
        // The single member has no photos, so the slide show refuses with a message.
        m.click("Btn_Slide");
        QCOMPARE(m.messages(), QStringList{"Não há fotos de membros para exibir slide !!!"});
    }

    void cardViewGoesBackToTheTableForIncluir()
    {
        Membros m({{Ana, Bruno}});
        m.click("Btn_MudarGrade");
        QVERIFY(m.screen->PopVerGrade->isOpen());
        // The second radio button picks the card view and closes the popup.
        m.screen->findChild<QRadioButton *>("Rdg_VerGrade_1")->click();
        QVERIFY(!m.screen->PopVerGrade->isOpen());
        QCOMPARE(m.screen->visao(), TFrm_Membros::VisaoGrade::Cartao);
        QVERIFY(m.screen->GRV_MEMBROCARD->isVisible());
        QVERIFY(m.screen->grid()->isHidden());
        QVERIFY(m.screen->GRV_MEMBROCARD->itemText(0).contains("Status: Ativo"));
        // The card view moves the list like the table does.
        m.screen->GRV_MEMBROCARD->setCurrentIndex(m.screen->GRV_MEMBROCARD->model()->index(1, 0));
        QCOMPARE(m.screen->currentKey(), QString("000002"));
        // Inserting switches back to the table view.
        m.click("Btn_Incluir");
        QCOMPARE(m.screen->visao(), TFrm_Membros::VisaoGrade::Normal);
        QVERIFY(m.screen->grid()->isVisible());
        m.click("Btn_Cancelar");
    }

    void readOnlyModeKeepsReadingAndClosing()
    {
        Options o;
        o.rows = {Ana};
        // Access level 1 hides every button that changes data and keeps only the close,
        // read-aloud, view and exit buttons.
        o.acesso = 1;
        Membros m(o);
        QStringList shown;
        for (QPushButton *b : m.screen->findChildren<QPushButton *>())
            if (!b->isHidden())
                shown << b->objectName();
        shown.sort();
        QCOMPARE(shown, (QStringList{"Btn_FchEdcContFto", "Btn_FchEdcCurso", "Btn_FchEdcFaleci", "Btn_FchEdcPBem", "Btn_FechaEdicao",
                                     "Btn_MudarGrade", "Btn_OuvContFto", "Btn_OuvCurso", "Btn_OuvFaleci", "Btn_OuvPBem", "Btn_Ouvir",
                                     "Btn_Sair"}));
        m.screen->GRVDblClick();
        QVERIFY(!m.ed("VGR_MEMBRO")->isCellWritable("Edr_FSMEMBRO"));
        m.click("Btn_Ouvir");
        // Reading aloud speaks label and value pairs for name, status, meeting frequency and
        // phone.
        QCOMPARE(m.speech.texts(), (QStringList{"Membro", "Ana Souza", "Estatus", "Ativo", "Frequência nas Reuniões", "Alta",
                                                "Telefone", "1932345678"}));
    }

    // No member rows exist. Reading aloud and inserting a goods row both stop with the same
    // message, and nothing reaches the speech engine.
    void readAloudNeedsAMember()
    {
        Membros m;
        m.screen->GRVDblClick();
        m.click("Btn_Ouvir");
        m.screen->pages()->setCurrentIndex(m.screen->PBem()->tabIndex());
        m.click("Btn_IncPBem");
        QCOMPARE(m.messages(), (QStringList{"Não há membro cadastrado para esta operação !!!", "Não há membro cadastrado para esta operação !!!"}));
        QVERIFY(m.speech.log.isEmpty());
    }

    void exportsOfTheMemberAndDeathNoteGrids()
    {
        Membros m({{Ana}});
        m.click("Btn_Exportar");
        m.screen->pages()->setCurrentIndex(m.screen->Faleci()->tabIndex());
        // The death-note grid is still empty, so its export is refused with a message and records
        // nothing.
        m.click("Btn_ExpNotFaleci");
        QCOMPARE(m.messages(), QStringList{"Não há Registros para esta operação !!!"});
        m.church->execute("INSERT INTO NFMEMBRO (CDNFMEMBRO, CDMEMBRO, MEMBROF) VALUES ('000001', '000001', 'Ana Souza')");
        // The screen only sees the new note after its dataset is refreshed.
        m.screen->Faleci()->dataset()->refresh();
        m.click("Btn_ExpNotFaleci");
        // Each base name ends in a blank.
        QCOMPARE(m.exports, (QStringList{"Exportar Grade de Membros|GradeMembro |Grade de Membros|GRD_MEMBRO",
                                         "Exportar Grade de Falecimentos|GradeFalecimento |Grade de Falecimentos|GRD_FALECI"}));
    }

    void printsShowTheMemberReports()
    {
        Membros m({{Ana, Bruno}});
        m.click("Btn_Imprimir");
        // The report calls are made after a find text is set. Each of the three opens a report
        // dialog with at least one page.
        m.screen->grid()->setFindText("Bruno");
        m.screen->MembroAtivoClick();
        m.screen->Btn_CertBatismoClick();
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('\n')));
        QCOMPARE(m.reports.size(), 3);
        for (const QString &pages : m.reports)
            QVERIFY(pages.toInt() >= 1);
        QVERIFY(!m.screen->grid()->isFiltered()); // the single-member card leaves the list unfiltered
    }

    void cardsOfTheListPrintItsRowsAndReadEachFaceWhenDrawn()
    {
        Membros m({{Ana, Bruno}});
        // Only the second member gets a face picture, so the report shows one face and one empty
        // picture.
        m.church->execute("UPDATE CADMEMBRO SET FTROSTO = :F WHERE CDMEMBRO = '000002'", {{"F", png(Qt::blue, {82, 94})}});
        // The find text decides which rows the cards report prints. The lastReport document holds
        // the most recent report.
        auto cards = [&](const QString &find) {
            m.screen->grid()->setFindText(find);
            m.screen->MembrosAtivosGradeClick();
            QStringList texts;
            for (int p = 0; p < m.lastReport.pageCount(); ++p)
                texts += m.lastReport.pageTexts(p);
            return texts;
        };
        const QStringList bruno = cards("Bruno");
        QVERIFY(bruno.contains("Bruno Lima") && !bruno.contains("Ana Souza"));
        const QStringList todos = cards(QString());
        QVERIFY(todos.contains("Bruno Lima") && todos.contains("Ana Souza"));
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('\n')));
        QStringList faces;
        // The face is not stored on the page item. It is read when image() is called, so the
        // member without a face reads as 0x0.
        for (const PageItem &i : m.lastReport.pages[0].items)
            if (i.name == QLatin1String("Foto")) {
                QVERIFY(i.picture.isNull()); // the page holds no face...
                faces << QStringLiteral("%1x%2").arg(i.image().width()).arg(i.image().height()); // ...it reads it
            }
        faces.sort();
        QCOMPARE(faces, (QStringList{"0x0", "82x94"}));
    }

    void closingIsRefusedWhileAChildRowIsEditedAndClearsTheId()
    {
        // Set before the screen opens, so only that member is loaded.
        IdMembro = QStringLiteral("000001");
        Membros m({{Ana, Bruno}});
        QCOMPARE(m.membros()->recordCount(), 1);
        m.screen->pages()->setCurrentIndex(m.screen->ContFto()->tabIndex());
        m.click("Btn_IncContFto");
        // Closing and changing tab are both refused while a contact row is being inserted.
        m.screen->close();
        QVERIFY(m.screen->isVisible());
        m.screen->pages()->setCurrentIndex(0);
        QCOMPARE(m.screen->pages()->currentIndex(), m.screen->ContFto()->tabIndex());
        m.click("Btn_CancContFto");
        // Once the edit is cancelled, leaving closes the screen and clears IdMembro.
        m.click("Btn_Sair");
        QVERIFY(!m.screen->isVisible());
        QVERIFY(IdMembro.isEmpty());
    }

    void facePicturesAreReadOnlyForTheRowsOnScreen()
    {
        QStringList rows;
        for (int i = 1; i <= 120; ++i)
            rows << QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('%1', 'Membro %1', 'Ativo')")
                        .arg(i, 6, 10, QLatin1Char('0'));
        // 120 members are far more than the grid shows at once.
        Membros m({rows});
        m.church->execute("UPDATE CADMEMBRO SET FTROSTO = :F", {{"F", png(Qt::blue, {82, 94})}});
        // Forgetting the cached faces makes the read counter count only what this repaint loads.
        m.screen->Membro()->EsquecerFotosRosto();
        const int before = m.screen->Membro()->fotosRostoLidas();
        QTableView *view = m.screen->grid()->view();
        view->viewport()->repaint();
        const int visible = view->rowAt(view->viewport()->height() - 1) - view->rowAt(0) + 1;
        const int read = m.screen->Membro()->fotosRostoLidas() - before;
        // One more than the visible rows is allowed for a row only partly in view.
        QVERIFY2(read > 0 && read <= visible + 1, qPrintable(QStringLiteral("%1 read, %2 on screen").arg(read).arg(visible)));
        QCOMPARE(m.screen->Membro()->FotoRosto("000001").size(), QSize(82, 94));
        // Scrolling to the end reads the rows that come into view, not the ones passed over.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->viewport()->repaint();
        const int afterScroll = m.screen->Membro()->fotosRostoLidas() - before;
        QVERIFY2(afterScroll <= read + visible + 1, qPrintable(QString::number(afterScroll)));
        QVERIFY(m.membros()->fetchedCount() > afterScroll);
    }
};

QTEST_MAIN(TestMembros)
#include "TestMembros.moc"
