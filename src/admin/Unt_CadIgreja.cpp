/*
 * The church registry and the gate in front of it. TFrm_AcesIgreja checks a user name and password
 * against the ACIGREJA table in the configuration database. On success it opens a modal
 * TFrm_CadIgreja on its own TConexao, which is opened on that same database. The registry edits
 * CADIGREJA with its companions FUNDACAO and JUDIGREJA, plus two sub-record tabs: property and
 * goods (PATRIBEM) and the access users (ACIGREJA). TpOperacao records whether an insert or an
 * edit is under way. When a new church is saved, its database and folders are created before the
 * row is stored, and they are removed again if the save fails. Deleting a church renames its local
 * folder.
 */
#include "admin/Unt_CadIgreja.h"

#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/Instalacao.h"
#include "core/PostalCodeLookup.h"
#include "core/SharedLists.h"
#include "core/SubRecordEditor.h"
#include "admin/PedidoSenha.h"
#include "admin/Unt_Login.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Services.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QString CR = QStringLiteral("\r");

// Takes the row by value and returns a read-only copy, so it can be used inline inside an
// initializer list.
EditorRow somenteLeitura(EditorRow r)
{
    r.readOnly = true;
    return r;
}

// Builds an address category of nine rows, each field name prefixed. For example, prefix "E_"
// yields fields E_ENDERECO through E_TELEFONE. Only the UF row is a combo over the shared list of
// states.
QList<EditorItem> endereco(const QString &prefixo, const QString &categoria, const QString &caption)
{
    const char *const campos[][2] = {{"ENDERECO", "Endereço"}, {"NUMERO", "Numero"},   {"COMPLEMENTO", "Complemento"},
                                     {"BAIRRO", "Bairro"},     {"CIDADE", "Cidade"},   {"ESTADO", "UF"},
                                     {"CEP", "CEP"},           {"CONTATO", "Contato"}, {"TELEFONE", "Telefone"}};
    QList<EditorItem> itens{EditorItem::category(categoria, caption)};
    for (const auto &c : campos) {
        const QString campo = prefixo + QString::fromUtf8(c[0]);
        if (qstrcmp(c[0], "ESTADO") == 0)
            itens.append(EditorRow(QString::fromUtf8(c[1]), campo, EditorKind::Combo, FixedList{SharedLists::Estados, {}}));
        else
            itens.append(EditorRow(QString::fromUtf8(c[1]), campo));
    }
    return itens;
}

using SharedLists::comImagens;

} // namespace

// These lists are the choices for the patrimony combos and supply the default values for a new
// patrimony row. PropBem.first() gives "Igreja" and EstadoBem.first() gives "Novo".
const QStringList TFrm_CadIgreja::PropBem = {QStringLiteral("Igreja"),  QStringLiteral("Fundadores"),  QStringLiteral("Lideres"),
                                             QStringLiteral("Membros"), QStringLiteral("Instituição"), QStringLiteral("Outros")};
const QStringList TFrm_CadIgreja::EstadoBem = {QStringLiteral("Novo"),       QStringLiteral("Antigo"),        QStringLiteral("Reformado"),
                                               QStringLiteral("Em Reforma"), QStringLiteral("Em Construção"), QStringLiteral("Outros")};
const QStringList TFrm_CadIgreja::LogicoSNO = {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Outros")};

TFrm_CadIgreja::TFrm_CadIgreja(Connection *configuracao, QWidget *parent) : RecordScreen(parent)
{
    setObjectName(QStringLiteral("Frm_CadIgreja"));
    // The constructor throws if the configuration database is missing or closed, so no registry
    // window exists without one.
    if (!configuracao || !configuracao->isOpen())
        throw Error(QStringLiteral("Erro de Conexão:") + CR + QStringLiteral("O banco de configuração não está aberto."));
    // Everything in the registry is derived from the configuration database file. m_pasta is the
    // folder that holds it, always ending in '/'. For a local path "/dados/cfg.fdb", m_pasta
    // becomes "/dados/".
    const QString arquivo = configuracao->database();
    // A folder on a server stays as the server names it: it is no folder of this computer.
    m_pasta = isServerLocation(arquivo) ? arquivo.left(arquivo.lastIndexOf(QLatin1Char('/')) + 1)
                                        : QFileInfo(arquivo).absolutePath() + QLatin1Char('/');
    // The registry opens before any church: both sets of its own connection object work on the
    // configuration database, where every table of the registry lives.
    // Owned by a child object, so it outlives the record screen's datasets, released in its destructor.
    struct Dono : QObject
    {
        std::unique_ptr<TConexao> conexao = std::make_unique<TConexao>();
    };
    // Dono becomes a child of this screen. Qt deletes it when this screen is deleted, and the
    // connection goes with it.
    auto *dono = new Dono;
    dono->setParent(this);
    m_conexao = dono->conexao.get();
    // Both connection objects are pointed at the same configuration file and opened at once,
    // before FormCreate builds any dataset on them.
    m_conexao->Conexao->setDatabase(arquivo);
    m_conexao->Conexao->open();
    m_conexao->ConexaoCFG->setDatabase(arquivo);
    m_conexao->ConexaoCFG->open();
}

TFrm_CadIgreja::~TFrm_CadIgreja() = default;

// Called from FormCreate after m_igreja is set, because every dataset pointer here comes from it.
RecordScreenSpec TFrm_CadIgreja::descricaoTela()
{
    RecordScreenSpec s;
    s.caption = QStringLiteral("Igreja");
    s.table = QStringLiteral("CADIGREJA");
    s.key = QStringLiteral("CDIGREJA");
    s.noun = QStringLiteral("Igreja");
    s.gridName = QStringLiteral("MASTER");
    s.navigatorName = QStringLiteral("Setas");
    s.main = m_igreja->Qry_GeralCFG();
    // The companions are FUNDACAO and JUDIGREJA, each linked to the church through CDIGREJA and
    // edited on its own page below.
    s.companions = {{m_igreja->Qry_ConsultaCFG(), QStringLiteral("JUDIGREJA"), QStringLiteral("CDJUDIGREJA"), QStringLiteral("CDIGREJA")},
                    {m_igreja->Qry_Pesquisa1CFG(), QStringLiteral("FUNDACAO"), QStringLiteral("CDFUNDACAO"), QStringLiteral("CDIGREJA")}};
    s.editableDatasets = {m_igreja->Qry_PesquisaCFG(), m_igreja->Qry_Pesquisa2CFG()};
    s.msgNoRowToChange = QStringLiteral("Não há Igreja selecionada para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Igreja selecionada para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente  apagar a igreja selecionada ???");
    s.msgRecordCheck = s.msgNoRowToChange;
    // No per-user defaults here, and no church is open: the defaults query reads nothing.
    s.defaultsSql = QStringLiteral("SELECT CAST(NULL AS VARCHAR(10)) AS VOZUSAR, CAST(NULL AS INTEGER) AS VELOCVOZ "
                                   "FROM RDB$DATABASE WHERE CAST(:CDUSUARIO AS VARCHAR(5)) IS NULL AND 1 = 0");
    s.applyRate = false;

    ListColumn logo(QStringLiteral("LogoTipo/LogoMarca"), QStringLiteral("LOGOTIPO"), ValueType::Picture, 110, ColumnEditor::Picture);
    logo.filterable = false;
    // The logo column shows the picture, and filterable is turned off for it.
    s.columns = {logo,
                 {QStringLiteral("Razão Social"), QStringLiteral("RZIGREJA"), ValueType::String, 300},
                 {QStringLiteral("Fantasia"), QStringLiteral("FSIGREJA"), ValueType::String, 200},
                 {QStringLiteral("Slogan"), QStringLiteral("SLOGAN"), ValueType::String, 180},
                 {QStringLiteral("Telefone"), QStringLiteral("TELEFONE"), ValueType::String, 120}};

    RecordEditorPage igreja;
    igreja.caption = QStringLiteral("Igreja");
    igreja.headerWidth = 120;
    igreja.items = {EditorItem::category(QStringLiteral("Ctr_Igreja"), QStringLiteral("Igreja")),
                    somenteLeitura(EditorRow(QStringLiteral("Código"), QStringLiteral("CDIGREJA"))),
                    EditorRow(QStringLiteral("Razão Social"), QStringLiteral("RZIGREJA")),
                    EditorRow(QStringLiteral("Fantasia"), QStringLiteral("FSIGREJA")),
                    EditorRow(QStringLiteral("Slogan"), QStringLiteral("SLOGAN")),
                    EditorRow(QStringLiteral("Congregação"), QStringLiteral("CONGREGACAO")),
                    EditorRow(QStringLiteral("Lideres, Dirigentes"), QStringLiteral("LIDER_DIR"), EditorKind::Memo),
                    EditorRow(QStringLiteral("Telefone"), QStringLiteral("TELEFONE")),
                    EditorRow(QStringLiteral("Fax"), QStringLiteral("FAX")),
                    EditorRow(QStringLiteral("E-Mails"), QStringLiteral("EMAILS"), EditorKind::Memo),
                    EditorRow(QStringLiteral("Sites"), QStringLiteral("SITES"), EditorKind::Memo),
                    EditorRow(QStringLiteral("Redes Sociais"), QStringLiteral("RED_SOC"), EditorKind::Memo),
                    EditorRow(QStringLiteral("Qtd. Aproximada de Membros"), QStringLiteral("QTD_MEMBRO"), EditorKind::Integer),
                    EditorRow(QStringLiteral("Observações Gerais"), QStringLiteral("OBS_GERAL"), EditorKind::Memo)};
    auto pagina = [](const QString &caption, int largura, QList<EditorItem> itens, Dataset *ds = nullptr) {
        RecordEditorPage p;
        p.caption = caption;
        p.headerWidth = largura;
        p.items = std::move(itens);
        p.dataset = ds;
        return p;
    };
    const auto memo = [](const char *caption, const char *campo) {
        return EditorItem(EditorRow(QString::fromUtf8(caption), QString::fromUtf8(campo), EditorKind::Memo));
    };
    const auto texto = [](const char *caption, const char *campo) {
        return EditorItem(EditorRow(QString::fromUtf8(caption), QString::fromUtf8(campo)));
    };
    QList<EditorItem> fundacao{EditorItem::category(QStringLiteral("Ctr_Fundacao"), QStringLiteral("Fundação")),
                               memo("Fundadores", "FUNDADORES"),
                               EditorItem(EditorRow(QStringLiteral("Data da Fundação"), QStringLiteral("DT_FUND"), EditorKind::Date)),
                               memo("Local da Fundação", "LOCAL_FUND"), memo("Sede", "SEDE"), memo("Subsidiarias", "SUBSIDIARIAS"),
                               texto("Pessoas Chaves", "PES_CHV"), memo("Visão", "VISAO"), memo("Valores", "VALORES"),
                               memo("Missão", "MISSAO"), memo("Países em que atua", "PAIS_ATUA"),
                               memo("Áreas de Atuação", "AREA_SERV"), memo("Observação", "OBSERVACA")};
    QList<EditorItem> juridico{EditorItem::category(QStringLiteral("Ctr_Juridico"), QStringLiteral("Jurídico")),
                               texto("CNPJ", "CNPJ"), texto("Inscrição Estadual", "IE"), texto("Inscrição Municipal", "IM"),
                               texto("Registro no INSS", "REG_INSS"), texto("IPTU", "IPTU"),
                               memo("Representantes Legais", "REPRE_LEGAL"), memo("Secretários", "SECRETARIO"),
                               memo("Representantes Contábeis", "REPRE_CONT"), memo("Documentos Gerais", "DOC_GERAIS")};
    // The page order fixes the page numbers used by addEditorButton in FormCreate: 1 is the main
    // address, 2 the delivery address, 3 the billing address.
    s.editorPages = {igreja,
                     pagina(QStringLiteral("Endereço"), 170, endereco(QStringLiteral("F_"), QStringLiteral("Ctr_Endereco"), QStringLiteral("Endereço"))),
                     pagina(QStringLiteral("Endereço de Entrega"), 170,
                            endereco(QStringLiteral("E_"), QStringLiteral("Ctr_Entrega"), QStringLiteral("Endereço de Entrega"))),
                     pagina(QStringLiteral("Endereço de Cobrança"), 170,
                            endereco(QStringLiteral("C_"), QStringLiteral("Ctr_Cobranca"), QStringLiteral("Endereço de Cobrança"))),
                     pagina(QStringLiteral("Fundação"), 200, fundacao, m_igreja->Qry_Pesquisa1CFG()),
                     pagina(QStringLiteral("Juridico"), 220, juridico, m_igreja->Qry_ConsultaCFG())};
    s.firstEditRow = QStringLiteral("Edr_RZIGREJA");
    s.keyFilter = KeyFilter::Variant::A;
    // The three tables listed here point to a church through CDIGREJA; they are handed to the
    // record screen as its cascade list.
    s.cascade = {{QStringLiteral("FUNDACAO"), QStringLiteral("CDIGREJA"), {}},
                 {QStringLiteral("JUDIGREJA"), QStringLiteral("CDIGREJA"), {}},
                 {QStringLiteral("PATRIBEM"), QStringLiteral("CDIGREJA"), {}}};
    return s;
}

// Must run after construction and before the window is shown. It loads every dataset, then hands
// ownership of the TIgreja to RecordScreen. m_igreja stays a raw pointer into that object.
void TFrm_CadIgreja::FormCreate()
{
    auto igreja = std::make_unique<TIgreja>(m_conexao);
    m_igreja = igreja.get();
    m_igreja->CarregaIgreja();
    m_igreja->CarregaFundacao();
    m_igreja->CarregaJuridico();
    m_igreja->CarregaPatribem();
    m_igreja->CarregaAcTela();
    RecordScreen::FormCreate(std::move(igreja), descricaoTela());

    addButton(QStringLiteral("Btn_FotoLogo"), QStringLiteral("Foto Logo"),
              QStringLiteral("Logotipo / Logomarca: Fichas e Carterinhas"), ButtonTag::VisibleEditing, [this] { Btn_FotoLogoClick(); });
    // Page 2 is the delivery address and page 3 the billing address. Each gets a button that
    // copies the main address into its own prefix.
    addEditorButton(2, QStringLiteral("Btn_ReplicarEntrega"), QStringLiteral("Replicar do endereço"), QString(), ButtonTag::VisibleEditing,
                    [this] { Btn_ReplicarClick(QStringLiteral("E_")); });
    addEditorButton(3, QStringLiteral("Btn_ReplicarCobranca"), QStringLiteral("Replicar do endereço"), QString(), ButtonTag::VisibleEditing,
                    [this] { Btn_ReplicarClick(QStringLiteral("C_")); });

    SubRecordSpec p;
    p.suffix = QStringLiteral("PatriBem");
    p.tabName = QStringLiteral("Tab_PatriBem");
    p.tabCaption = QStringLiteral("Patrimônio e Bens");
    p.dataset = m_igreja->Qry_PesquisaCFG();
    p.table = QStringLiteral("PATRIBEM");
    p.key = QStringLiteral("CDPATRIBEM");
    p.link = QStringLiteral("CDIGREJA");
    p.nounOpen = QStringLiteral("Patrimônio, Bens");
    p.nounState = QStringLiteral("Patrimônio e bens");
    p.msgNoRowToChange = QStringLiteral("Não há Patrimônio/Bens, selecionado para alteração !!!");
    p.msgNoRowToDelete = QStringLiteral("Não há Patrimônio/Bens, selecionado para apagar !!!");
    p.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o patrimônio selecionado ???");
    // Runs when the tab is shown. It reopens the PATRIBEM query for the church currently selected
    // in the main grid, so the tab lists only that church's goods.
    p.onShow = [this] {
        Dataset *q = m_igreja->Qry_PesquisaCFG();
        q->close();
        q->setSql(QStringLiteral("SELECT * FROM PATRIBEM WHERE CDIGREJA = :CDIGREJA ORDER BY CDPATRIBEM"));
        q->setParam(QStringLiteral("CDIGREJA"), currentKey());
        q->open();
    };
    // Each function is called when a new patrimony row is made. The date is therefore today's date
    // at that moment, not the date the screen was opened.
    p.fixedValues = {{QStringLiteral("PROPRIETARIO"), [] { return QVariant(PropBem.first()); }},
                     {QStringLiteral("DT_AQUISI"), [] { return QVariant(Clock::today()); }},
                     {QStringLiteral("ESTADO"), [] { return QVariant(EstadoBem.first()); }},
                     {QStringLiteral("QUITADO"), [] { return QVariant(QStringLiteral("Sim")); }},
                     {QStringLiteral("POSSUI_DOC"), [] { return QVariant(QStringLiteral("Sim")); }},
                     {QStringLiteral("REC_DOA"), [] { return QVariant(QStringLiteral("Não")); }}};
    p.firstRow = QStringLiteral("Edr_PATRI_BEM");
    p.columns = {{QStringLiteral("Patrimônio, Bens"), QStringLiteral("PATRI_BEM"), ValueType::String, 320},
                 {QStringLiteral("Propietário"), QStringLiteral("PROPRIETARIO"), ValueType::String, 160, ColumnEditor::ImageCombo, comImagens(PropBem, 0)},
                 {QStringLiteral("Data de Aquisição"), QStringLiteral("DT_AQUISI"), ValueType::Date, 180}};
    RecordEditorPage bem;
    bem.caption = QStringLiteral("Patrimônio e Bens");
    bem.headerWidth = 140;
    bem.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                 EditorRow(QStringLiteral("Patrimônio, Bem"), QStringLiteral("PATRI_BEM")),
                 EditorRow(QStringLiteral("Proprietário"), QStringLiteral("PROPRIETARIO"), EditorKind::ImageCombo, comImagens(PropBem, 0)),
                 EditorRow(QStringLiteral("Data de Aquisição"), QStringLiteral("DT_AQUISI"), EditorKind::Date),
                 EditorRow(QStringLiteral("Estado"), QStringLiteral("ESTADO"), EditorKind::ImageCombo, comImagens(EstadoBem, 6)),
                 EditorRow(QStringLiteral("Valor Estimado"), QStringLiteral("VLR_ESTIMADO"), EditorKind::Currency),
                 EditorRow(QStringLiteral("Quitado"), QStringLiteral("QUITADO"), EditorKind::ImageCombo, comImagens(LogicoSNO, 12)),
                 EditorRow(QStringLiteral("Possui Documentação"), QStringLiteral("POSSUI_DOC"), EditorKind::ImageCombo, comImagens(LogicoSNO, 12)),
                 EditorRow(QStringLiteral("Recebido de Doação"), QStringLiteral("REC_DOA"), EditorKind::ImageCombo, comImagens(LogicoSNO, 12)),
                 EditorRow(QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"), EditorKind::Memo)};
    p.pages = {bem};
    m_patrimonio = new SubRecordEditor(this, p);

    montarAcessos();

    // The church's main address from the postal-code service, asked straight away (no pop-up menu here).
    m_cep = new PostalCodeLookup(this, PostalCodeTarget::prefixed([this] { return mainDataset(); }, QStringLiteral("F_")));
    // Page 1 is the main address. Any error from the lookup is reported through ErrorReport
    // instead of escaping the click.
    addEditorButton(1, QStringLiteral("Btn_Cep"), QStringLiteral("Buscar pelo cep"), QStringLiteral("Buscar pelo cep"), ButtonTag::VisibleEditing,
                    [this] { ErrorReport::guarded([this] { m_cep->PmnBNetClick(); }); });
}

void TFrm_CadIgreja::montarAcessos()
{
    Dataset *ds = m_igreja->Qry_Pesquisa2CFG();
    SubRecordSpec a;
    a.suffix = QStringLiteral("AcIgreja");
    a.tabName = QStringLiteral("Tab_AcIgreja");
    a.tabCaption = QStringLiteral("Acesso a Tela");
    a.dataset = ds;
    a.table = QStringLiteral("ACIGREJA");
    a.key = QStringLiteral("CDACIGREJA");
    // The tab is not reloaded when it is shown, and recordCheck always answers false. The list
    // therefore stays the same whichever church is selected.
    a.reloadOnShow = false; // the access users belong to the installation, not to a church
    a.recordCheck = [] { return false; };
    a.nounOpen = QStringLiteral("Permissão de acesso a tela");
    a.nounState = QStringLiteral("Permissão de Acesso a Tela");
    a.msgNoRowToChange = QStringLiteral("Não há usuário selecionadO para alteração !!!");
    a.msgNoRowToDelete = QStringLiteral("Não há usuário selecionado para apagar !!!");
    a.msgDeleteQuestion = QStringLiteral("Deseja realmente  apagar o usuário selecionado ???");
    a.firstRow = QStringLiteral("Edr_USUARIO");
    a.required = {{QStringLiteral("USUARIO"), QStringLiteral("Informe o Nome do Usuário para poder gravar !!!")}};
    // A user row can be saved only with a SENHA value, and that value is set only through the
    // Senha button.
    a.validate = [ds] {
        return ds->fieldByName(QStringLiteral("SENHA")).asString().isEmpty() ? QStringLiteral("Informe a Senha para poder gravar !!!")
                                                                            : QString();
    };
    a.columns = {{QStringLiteral("Usuário"), QStringLiteral("USUARIO"), ValueType::String, 350}};
    RecordEditorPage usuario;
    usuario.caption = QStringLiteral("Usuário");
    usuario.headerWidth = 60;
    usuario.items = {EditorItem::category(QStringLiteral("Ctr_Usuario"), QStringLiteral("Usuário")),
                     EditorRow(QStringLiteral("Usuário"), QStringLiteral("USUARIO"))};
    a.pages = {usuario};
    m_acessos = new SubRecordEditor(this, a);

    // The last access user stays: without one nobody could open the registry again.
    QPushButton *apagar = m_acessos->button(QStringLiteral("Btn_Apg"));
    // The sub-editor's own delete handler is disconnected from the button, and the check below is
    // run first.
    disconnect(apagar, &QPushButton::clicked, m_acessos, nullptr);
    connect(apagar, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ApgAcIgrejaClick(); }); });

    QPushButton *senha = m_acessos->addButton(QStringLiteral("Btn_SenhaAcIgreja"), QStringLiteral("Senha"), QStringLiteral("Senha do usuário"),
                                              ButtonTag::VisibleEditing, QStyle::SP_CustomBase, [this] { Btn_SenhaAcIgrejaClick(); },
                                              m_acessos->button(QStringLiteral("Btn_Grv"))->objectName());
    senha->setEnabled(false);
    // The Senha button is enabled only while the access dataset is being inserted or edited. It
    // follows every change of the dataset's state.
    connect(ds, &Dataset::stateChanged, senha, [ds, senha] { senha->setEnabled(ds->isEditing()); });
}

void TFrm_CadIgreja::Btn_ApgAcIgrejaClick()
{
    Dataset *ds = m_igreja->Qry_Pesquisa2CFG();
    // When the dataset is inactive the check is skipped, and the sub-editor's own delete then
    // handles the empty case.
    if (ds->isActive() && ds->recordCount() == 1) {
        Dialogs::information(QStringLiteral(" Atenção"),
                             QStringLiteral("Impossivel Apagar, pelo menos um usuário tem que estar cadastrado."));
        return;
    }
    m_acessos->Btn_ApgClick();
}

void TFrm_CadIgreja::Btn_SenhaAcIgrejaClick()
{
    Dataset *ds = m_igreja->Qry_Pesquisa2CFG();
    if (!ds->isEditing())
        return;
    // An insert asks for a new password only. An edit first checks the typed current password
    // against the SENHA stored in the row.
    const auto senha = pedirSenha(m_conexao->ConexaoCFG, ds->state() == Dataset::State::Insert,
                                  ds->fieldByName(QStringLiteral("SENHA")).asString());
    if (!senha)
        return;
    // SENHA and CONFSENHA both get the same hash, so they always match after the prompt.
    ds->setValue(QStringLiteral("SENHA"), senha->hash);
    ds->setValue(QStringLiteral("CONFSENHA"), senha->hash);
    ds->setValue(QStringLiteral("DICASENHA"), senha->dica);
}

void TFrm_CadIgreja::Btn_IncluirClick()
{
    RecordScreen::Btn_IncluirClick();
    // TpOperacao is set only if the base class really entered insert mode; a refused insert leaves
    // the old value.
    if (mainDataset()->state() == Dataset::State::Insert)
        TpOperacao = 1;
}

void TFrm_CadIgreja::garantirCompanheiros(const QString &cdIgreja)
{
    // A church registered without its companions (the first start makes only the church row) gains them
    // here, with codes from the configuration database.
    Connection *c = mainDataset()->connection();
    const QList<QPair<QString, QString>> companheiros = {{QStringLiteral("FUNDACAO"), QStringLiteral("CDFUNDACAO")},
                                                         {QStringLiteral("JUDIGREJA"), QStringLiteral("CDJUDIGREJA")}};
    bool criou = false;
    for (const auto &[tabela, chave] : companheiros) {
        // Companion tables are counted one at a time, and only a table with no row for this church
        // gets one. A repeated call therefore adds nothing.
        const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDIGREJA = :CDIGREJA").arg(tabela),
                                     {{QStringLiteral("CDIGREJA"), cdIgreja}});
        if (n.toInt() > 0)
            continue;
        Dataset codigos(c);
        // The new code comes from fCodDefault on a dataset over the configuration connection,
        // taken from CDFUNDACAO or CDJUDIGREJA of the table concerned.
        const QString codigo = fCodDefault(&codigos, chave, tabela);
        c->execute(QStringLiteral("INSERT INTO %1 (%2, CDIGREJA) VALUES (:CODIGO, :CDIGREJA)").arg(tabela, chave),
                   {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("CDIGREJA"), cdIgreja}});
        criou = true;
    }
    // The screen is refreshed only when at least one row was inserted, so the new companion rows
    // show up in their pages.
    if (criou)
        DsDataChange();
}

void TFrm_CadIgreja::Btn_AlterarClick()
{
    // If the companion check fails, the error is reported and editing does not start. A grid with
    // no selected church skips the check and goes straight to the base class.
    if (!currentKey().isEmpty() && !ErrorReport::guarded([this] { garantirCompanheiros(currentKey()); }))
        return;
    RecordScreen::Btn_AlterarClick();
    if (mainDataset()->state() == Dataset::State::Edit)
        TpOperacao = 2;
}

void TFrm_CadIgreja::Btn_GravarClick()
{
    Dataset *ds = mainDataset();
    // Files are made only for a real insert started through Btn_IncluirClick: TpOperacao 1
    // together with the dataset in insert state.
    const bool inserindo = TpOperacao == 1 && ds->state() == Dataset::State::Insert;
    const QString codigo = ds->fieldByName(QStringLiteral("CDIGREJA")).asString();
    // The database file and folder are derived from the code the new row already holds. For a
    // server folder nothing local is made, checked or removed.
    const QString arquivo = Instalacao::arquivoIgreja(m_pasta, codigo);
    const QString pasta = Instalacao::pastaIgreja(m_pasta, codigo);
    // On a server the church folder is the server's: this computer makes its own folders of the church where
    // they are first needed.
    const bool local = !isServerLocation(m_pasta);
    bool pastaExistia = false;
    if (inserindo) {
        // A church is listed only once its database exists; a database already in its folder belongs to a
        // church and is never replaced (the server refuses to create over one).
        if (local && QFileInfo::exists(arquivo)) {
            Dialogs::error(Atencao, QStringLiteral("A pasta ") + QDir::toNativeSeparators(pasta) +
                                        QStringLiteral(" já contém um banco de dados de igreja, que não será substituído.") + CR +
                                        QStringLiteral("A igreja não foi cadastrada. Mova ou renomeie essa pasta e tente novamente."));
            return;
        }
        // pastaExistia is remembered so that cleanup removes only a folder this save created. A
        // folder the user already had is never removed.
        pastaExistia = local && QFileInfo(pasta).isDir();
        try {
            BusyCursor busy;
            // The church folder must exist before its database is created there. The subfolders
            // are made last, so a failure before them leaves fewer files to clean up.
            if (local)
                Paths::makePrivateFolder(pasta);
            Instalacao::criarBanco(arquivo, Instalacao::scriptIgreja());
            if (local)
                for (const char *sub : {"Fotos", "Videos", "DocsTit"})
                    Paths::makePrivateFolder(pasta + QLatin1String(sub));
        } catch (const std::exception &e) {
            // Error is caught through std::exception, so its own text is used when the cast
            // succeeds; any other exception reports what().
            const auto *err = dynamic_cast<const Error *>(&e);
            if (local) {
                QFile::remove(arquivo);
                if (!pastaExistia)
                    QDir(pasta).removeRecursively();
            }
            Dialogs::error(Atencao, QStringLiteral("Erro ao criar o banco de dados da igreja:") + CR +
                                        (err ? err->text() : QString::fromUtf8(e.what())) + CR +
                                        QStringLiteral("A igreja não foi cadastrada."));
            return;
        }
    }
    // The base save decides success. If the dataset is still editing afterwards, the row was not
    // stored.
    RecordScreen::Btn_GravarClick();
    if (ds->isEditing()) {
        // Not stored: the database made for it goes too, so a retry starts clean.
        if (inserindo && local) {
            QFile::remove(arquivo);
            if (!pastaExistia)
                QDir(pasta).removeRecursively();
        }
        return;
    }
    // Only a stored row clears TpOperacao; a failed save keeps it, so the next save attempt is
    // still treated as an insert.
    TpOperacao = 0;
}

void TFrm_CadIgreja::Btn_CancelarClick()
{
    RecordScreen::Btn_CancelarClick();
    TpOperacao = 0;
}

void TFrm_CadIgreja::Btn_ApagarClick()
{
    // At least one church must always remain, so deleting the last one is refused.
    if (mainDataset()->recordCount() == 1) {
        Dialogs::warning(Atencao, QStringLiteral("Impossível Apagar, pelo menos uma Igreja tem que estar cadastrada."));
        return;
    }
    const QString codigo = currentKey();
    const int antes = mainDataset()->recordCount();
    RecordScreen::Btn_ApagarClick();
    // Comparing the row count before and after detects a declined confirmation or a failed delete,
    // and in either case no files are touched.
    if (codigo.isEmpty() || mainDataset()->recordCount() == antes)
        return;
    // The church's files on this computer stay, under a name the login no longer opens.
    QString pasta = Instalacao::pastaLocalIgreja(m_pasta, codigo);
    // Trailing slashes are removed so that "Old" is appended to the folder's own name. For example
    // ".../P/" becomes ".../P" and is renamed ".../POld".
    while (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    // A church with no local folder is skipped silently. A failed rename only warns, because the
    // row is already deleted.
    if (QFileInfo(pasta).isDir() && !QDir().rename(pasta, pasta + QStringLiteral("Old")))
        Dialogs::warning(Atencao, QStringLiteral("A igreja foi apagada, mas a pasta ") + QDir::toNativeSeparators(pasta) +
                                      QStringLiteral(" não pôde ser renomeada para ") +
                                      QDir::toNativeSeparators(pasta + QStringLiteral("Old")) + QStringLiteral("."));
}

void TFrm_CadIgreja::Btn_FotoLogoClick()
{
    Dataset *ds = mainDataset();
    if (!ds->isEditing())
        return;
    const QString codigo = ds->fieldByName(QStringLiteral("CDIGREJA")).asString();
    // The logo belongs to the church being edited, so it goes to that church's own photo folder.
    const QString fotos = Instalacao::pastaLocalIgreja(m_pasta, codigo) + QStringLiteral("Fotos/");
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Busque a Foto para Incluir"),
                                                                 QFileInfo(fotos).isDir() ? fotos : QString(),
                                                                 QStringLiteral("Bitmaps (*.bmp)"));
    if (arquivo.isEmpty())
        return;
    ErrorReport::guarded([&] {
        QFile origem(arquivo);
        if (!origem.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
        // The bytes are read before the copy. LOGOTIPO is set only after the copy has succeeded,
        // so a failure leaves the field unchanged.
        const QByteArray bytes = origem.readAll();
        Paths::makePrivateFolder(fotos);
        const QString suffix = QFileInfo(arquivo).suffix();
        // The copy is named after the church code and keeps the original suffix. For example, code
        // 00001 and "logo.bmp" give "FtIgreja00001.bmp".
        const QString destino = fotos + QStringLiteral("FtIgreja") + codigo + (suffix.isEmpty() ? QString() : '.' + suffix);
        // The old copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(destino);
        if (!QFile::copy(arquivo, destino))
            throw Error(QStringLiteral("Não foi possível copiar o logotipo para ") + destino);
        ds->setValue(QStringLiteral("LOGOTIPO"), bytes);
    });
}

void TFrm_CadIgreja::Btn_ReplicarClick(const QString &prefixo)
{
    Dataset *ds = mainDataset();
    if (!ds->isEditing())
        return;
    // Pending edits are committed from every editor first, so an address still being typed in the
    // F_ fields is copied with its latest value.
    for (RecordEditor *e : editors())
        e->commit();
    // Only the seven address fields are copied. Contato and Telefone of the target address are
    // kept as they were.
    for (const char *campo : {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO", "CEP"})
        ds->setValue(prefixo + QLatin1String(campo), ds->value(QStringLiteral("F_") + QLatin1String(campo)));
}

// Calls the hook supplied by the gate, which the login screen uses to refresh its list of
// churches.
void TFrm_CadIgreja::onClose()
{
    if (aoFecharRegistro)
        aoFecharRegistro();
}

// ---- gate ------------------------------------------------------------------------------------------------

TFrm_AcesIgreja::TFrm_AcesIgreja(Connection *configuracao, QWidget *parent) : QDialog(parent), m_cfg(configuracao)
{
    setObjectName(QStringLiteral("Frm_AcesIgreja"));
    setWindowTitle(QStringLiteral("Igreja"));
    // Without WindowCloseButtonHint the title bar has no close button. Fechar is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 0, 0);
    Edt_Usuario = new QLineEdit(this);
    Edt_Usuario->setObjectName(QStringLiteral("Edt_Usuario"));
    lay->addWidget(Edt_Usuario, 0, 1, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Senha:"), this), 1, 0);
    Edt_Senha = new QLineEdit(this);
    Edt_Senha->setObjectName(QStringLiteral("Edt_Senha"));
    Edt_Senha->setEchoMode(QLineEdit::Password);
    Edt_Senha->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(Edt_Senha, 1, 1, 1, 2);
    Btn_Acessar = new QPushButton(QStringLiteral("Acessar"), this);
    Btn_Acessar->setObjectName(QStringLiteral("Btn_Acessar"));
    Btn_Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Btn_Fechar->setObjectName(QStringLiteral("Btn_Fechar"));
    // Neither button is auto-default, so Enter in the user field does not click a button. Enter in
    // the password field is connected to Acessar below.
    Btn_Acessar->setAutoDefault(false);
    Btn_Fechar->setAutoDefault(false);
    lay->addWidget(Btn_Acessar, 2, 1);
    lay->addWidget(Btn_Fechar, 2, 2);
    // The password field's own context menu is replaced by this one-item menu showing the hint, so
    // there is no copy or paste menu on it.
    Pop_Dica = new QMenu(this);
    QAction *dica = Pop_Dica->addAction(QStringLiteral("Dica da Senha"));
    dica->setObjectName(QStringLiteral("DicaSenha"));
    connect(dica, &QAction::triggered, this, &TFrm_AcesIgreja::DicaSenhaClick);
    connect(Edt_Senha, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Pop_Dica->popup(Edt_Senha->mapToGlobal(pos)); });
    connect(Edt_Senha, &QLineEdit::returnPressed, this, &TFrm_AcesIgreja::Btn_AcessarClick);
    connect(Btn_Acessar, &QPushButton::clicked, this, &TFrm_AcesIgreja::Btn_AcessarClick);
    connect(Btn_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_AcesIgreja::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 is swallowed, so the window cannot be closed from the keyboard.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)
        return;
    QDialog::keyPressEvent(event);
}

void TFrm_AcesIgreja::Btn_AcessarClick()
{
    bool permitido = false;
    // If the query fails, the error is reported and permitido stays false, so the refusal below is
    // also shown.
    ErrorReport::guarded([&] {
        Dataset q(m_cfg);
        q.setSql(QStringLiteral("SELECT SENHA FROM ACIGREJA WHERE USUARIO = :USUARIO"));
        q.setParam(QStringLiteral("USUARIO"), Edt_Usuario->text());
        q.open();
        // Passwords are salted hashes: each row of that name is checked against the typed password.
        for (q.first(); !q.eof() && !permitido; q.next())
            permitido = fSenhaConfere(Edt_Senha->text(), q.fieldByName(QStringLiteral("SENHA")).asString());
    });
    if (!permitido) {
        Dialogs::information(QStringLiteral("Contate o administrador ou suporte"),
                             QStringLiteral("Usuário Não Permitido!") + CR +
                                 QStringLiteral("Verifique os Dados Informados, Contate o Administrador."));
        return;
    }
    ErrorReport::guarded([this] {
        // The registry is created on the stack as a modal child, so it is destroyed when exec
        // returns. The close hook is copied into it before FormCreate runs.
        TFrm_CadIgreja tela(m_cfg, this);
        tela.aoFecharRegistro = aoFecharRegistro;
        tela.FormCreate();
        DialogLayer::instance().exec(&tela);
    });
    // Both fields are cleared whether the registry opened or failed, so the next user starts from
    // empty fields with focus on Fechar.
    Edt_Usuario->clear();
    Edt_Senha->clear();
    Btn_Fechar->setFocus();
}

void TFrm_AcesIgreja::DicaSenhaClick()
{
    QString dica;
    ErrorReport::guarded([&] {
        Dataset q(m_cfg);
        q.setSql(QStringLiteral("SELECT DICASENHA FROM ACIGREJA WHERE USUARIO = :USUARIO"));
        q.setParam(QStringLiteral("USUARIO"), Edt_Usuario->text());
        q.open();
        // With several rows for the same name, only the first row's hint is shown. An unknown name
        // shows the message with an empty hint.
        if (!q.isEmpty())
            dica = q.fieldByName(QStringLiteral("DICASENHA")).asString();
    });
    Dialogs::information(QStringLiteral("Dica de Senha"), QStringLiteral("A dica de senha é:") + CR + dica);
}

// Does nothing when the login has no connection, because the gate needs its configuration
// connection.
void abrirCadIgreja(TFrm_Login &login)
{
    if (!login.Conexao)
        return;
    TFrm_AcesIgreja gate(login.Conexao->ConexaoCFG, &login);
    TFrm_Login *janela = &login;
    // The hook refreshes the login's church list whenever the registry closes, so added or deleted
    // churches appear there.
    gate.aoFecharRegistro = [janela] { janela->AtualizarIgrejas(); };
    DialogLayer::instance().exec(&gate);
}
