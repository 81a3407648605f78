/*
 * Maintains the registry of users on the configuration database. The record screen edits
 * CADUSUARIO rows, and two added pages edit each user's screen rights (USUARIOACESS) and the
 * permission groups with their own rights (GRUPOS, GRUPOACESS). FormCreate must run first: it
 * loads the user object's datasets, hands descricaoTela's spec to the base screen, adds the
 * password and help buttons and the two pages, and connects dataset signals to GrupoDataChange and
 * direitoEmEdicao. TpOperacao and CodInclusao carry the insert-or-change state from
 * Btn_IncluirClick or Btn_AlterarClick until a save that goes through or a cancel clears them. A
 * new user or group gets one rights row per DireitoTela handed to FormCreate, and a failure there
 * surfaces as FalhaAcessos to the click that started it.
 */
#include "admin/Unt_CadUsuario.h"
#include "admin/PedidoSenha.h"
#include "core/Cls_Ajuda.h"

#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Funcoes.h"
#include "core/SharedLists.h"
#include "core/UnitOfWork.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
// Code of the administrator user: it cannot be changed, deleted or given a group's rights, its
// rights grid is disabled, and only a login with this code may open the database settings.
const QString Administrador = QStringLiteral("00000");
// Code of the administrator group: its rights grid is disabled and it cannot be deleted.
const QString GrupoAdministrador = QStringLiteral("01");
// Separates the screen's own message from the cause inside a FalhaAcessos text.
const QString CR = QStringLiteral("\r");

// The access levels, stored as their codes; a level never set reads as read-only.
const FixedList Niveis{{QStringLiteral("Controle Total"), QStringLiteral("Somente Leitura"), QStringLiteral("Sem Acesso")},
                       {0, 1, 2},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
                       1};

// The rows of the church database that belong to a user, deleted with the user (the church opened at login).
const QStringList TabelasDoUsuario = {
    QStringLiteral("CADPARAMETRO"),  QStringLiteral("PARAMMEMBRO"),  QStringLiteral("PARAMAVISOS"),
    QStringLiteral("PARAMCASAIS"),   QStringLiteral("PARAMJOVENS"),  QStringLiteral("PARAEVANGELISMO"),
    QStringLiteral("PARAACAMP"),     QStringLiteral("PARARETIROS"),  QStringLiteral("PARAREUNI"),
    QStringLiteral("PARACAMPHAS"),   QStringLiteral("PARAVIGILIAS"), QStringLiteral("PARAMCULTOS"),
    QStringLiteral("PARAVISITAS"),   QStringLiteral("PARAMAGENDA"),  QStringLiteral("PARAGASTO"),
    QStringLiteral("PARAMISSOCIAL"), QStringLiteral("PARAMCTSPAGA"), QStringLiteral("PARAMEVANG")};

// A rights batch that failed, with the screen's own words before the cause.
class FalhaAcessos : public Error
{
public:
    using Error::Error;
};

} // namespace

// Starting level of a right given to a new user or group: a screen code beginning with '6' starts
// at "2" (Sem Acesso), any other code, the empty one included, at "1" (Somente Leitura); e.g.
// "601" gives "2" and "105" gives "1".
QString TFrm_CadUsuario::acessoInicial(const QString &codTela)
{
    return codTela.startsWith(QLatin1Char('6')) ? QStringLiteral("2") : QStringLiteral("1");
}

// Three marks, one per access level, shown by both rights grids through setImages.
TFrm_CadUsuario::TFrm_CadUsuario(QWidget *parent) : RecordScreen(parent), m_niveis(ImageList::marks(3))
{
    setObjectName(QStringLiteral("Frm_CadUsuario"));
}

TFrm_CadUsuario::~TFrm_CadUsuario() = default;

// Builds the description the base screen works from: main and editable datasets, messages,
// validation, grid columns, the single editor page, the save hook and the delete cascade.
RecordScreenSpec TFrm_CadUsuario::descricaoTela()
{
    RecordScreenSpec s;
    s.caption = QStringLiteral(" .: Cadastro de Usuários :.");
    s.table = QStringLiteral("CADUSUARIO");
    s.key = QStringLiteral("CDUSUARIO");
    s.noun = QStringLiteral("Usuário");
    s.gridName = QStringLiteral("MASTER");
    s.navigatorName = QStringLiteral("Setas");
    s.main = m_usuario->Qry_GeralCFG();
    s.editableDatasets = {m_usuario->Qry_ConsultaCFG(), m_usuario->Qry_PesquisaCFG(), m_usuario->Qry_Pesquisa1CFG()};
    s.msgNoRowToChange = QStringLiteral("Não há usuário selecionada para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há usuário selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente  apagar o usuário selecionado ???");
    s.msgRecordCheck = s.msgNoRowToChange;
    // Returns the message when SENHA is empty or NOMEENTRADA is blank, and an empty string
    // otherwise; SENHA is not trimmed because it holds the hash written by Btn_SenhaClick, while
    // the login name counts only visible characters.
    s.validate = [this] {
        Dataset *ds = mainDataset();
        if (ds->fieldByName(QStringLiteral("SENHA")).asString().isEmpty() ||
            ds->fieldByName(QStringLiteral("NOMEENTRADA")).asString().trimmed().isEmpty())
            return QStringLiteral("Senha e Nome de Entrada tem que ser informados !!!");
        return QString();
    };
    s.columns = {{QStringLiteral("Código"), QStringLiteral("CDUSUARIO"), ValueType::String, 100},
                 {QStringLiteral("Nome"), QStringLiteral("NOME"), ValueType::String, 250},
                 {QStringLiteral("Nome de Entrada"), QStringLiteral("NOMEENTRADA"), ValueType::String, 150},
                 {QStringLiteral("Data Cadastro"), QStringLiteral("DTCADASTRO"), ValueType::DateTime, 120},
                 {QStringLiteral("E-Mail"), QStringLiteral("EMAIL"), ValueType::String, 280}};
    // The code and the registration date are filled by Btn_IncluirClick, so the editor only shows
    // them.
    EditorRow codigo(QStringLiteral("Código"), QStringLiteral("CDUSUARIO"));
    codigo.readOnly = true;
    EditorRow cadastro(QStringLiteral("Data de Cadastro"), QStringLiteral("DTCADASTRO"), EditorKind::Date);
    cadastro.readOnly = true;
    RecordEditorPage p;
    p.caption = QStringLiteral("Usuário");
    p.headerWidth = 120;
    p.items = {EditorItem::category(QStringLiteral("Ctr_Usuario"), QStringLiteral("Usuário")),
               codigo,
               EditorRow(QStringLiteral("Nome"), QStringLiteral("NOME")),
               EditorRow(QStringLiteral("Nome de Entrada"), QStringLiteral("NOMEENTRADA")),
               EditorRow(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")),
               EditorRow(QStringLiteral("Número"), QStringLiteral("NUMERO")),
               EditorRow(QStringLiteral("Bairro"), QStringLiteral("BAIRRO")),
               EditorRow(QStringLiteral("Cidade"), QStringLiteral("CIDADE")),
               EditorRow(QStringLiteral("UF"), QStringLiteral("ESTADO"), EditorKind::Combo, FixedList{SharedLists::Estados, {}}),
               EditorRow(QStringLiteral("Cep"), QStringLiteral("CEP")),
               EditorRow(QStringLiteral("Telefone"), QStringLiteral("TELEFONE")),
               EditorRow(QStringLiteral("E-Mail"), QStringLiteral("EMAIL")),
               EditorRow(QStringLiteral("Possui Cargo"), QStringLiteral("POSSCARGO"), EditorKind::Combo, FixedList{SharedLists::LogicoSN, {}}),
               EditorRow(QStringLiteral("Descrição do Cargo"), QStringLiteral("DESCCARGO"), EditorKind::Memo),
               EditorRow(QStringLiteral("Tempo de Membro"), QStringLiteral("TEMPMEMBRO")),
               EditorRow(QStringLiteral("Pertence a Grupo"), QStringLiteral("PERTENGRP"), EditorKind::Combo, FixedList{SharedLists::LogicoSN, {}}),
               cadastro,
               EditorRow(QStringLiteral("Cadastrado Por"), QStringLiteral("CADPOR"))};
    s.editorPages = {p};
    s.firstEditRow = QStringLiteral("Edr_NOME");
    s.keyFilter = KeyFilter::Variant::A;
    s.keptInReadOnly = {QStringLiteral("Btn_FechaEdicao")};

    // A new user and its rights are stored together or not at all.
    s.saveWithMainRow = [this] {
        // TpOperacao reads "INSERIR" only between Btn_IncluirClick and the save or cancel that
        // clears it, and CodInclusao is the code chosen there; a change of an existing user stores
        // no rights here.
        if (TpOperacao == QLatin1String("INSERIR"))
            passarAcessos(QStringLiteral("USUARIOACESS"), QStringLiteral("CDUSUARIO"), CodInclusao,
                          QStringLiteral("Erro em passar os Acessos, Contate o Suporte"));
    };

    // The user's rights here; the per-user defaults in the church database opened at login.
    s.cascade = {{QStringLiteral("USUARIOACESS"), QStringLiteral("CDUSUARIO"), {}},
                 {QString(), QString(), [this](Connection &, const QString &codigo) {
                      // A second guard behind the one in Btn_ApagarClick: throwing here refuses
                      // the delete before any church row is touched.
                      if (codigo == Administrador)
                          throw Error(QStringLiteral("Usuário Administrador não pode ser apagado!!!"));
                      // The church connection is reached through the user object's TConexao; with
                      // no TConexao or a closed church database the per-user rows are left alone
                      // and the delete of the user goes on.
                      Connection *igreja = m_usuario->conexao() ? m_usuario->conexao()->Conexao : nullptr;
                      if (!igreja || !igreja->isOpen())
                          return;
                      // One DELETE per table, each bound to the user's code; the table name is
                      // spliced in with arg because it cannot be a bound parameter.
                      for (const QString &t : TabelasDoUsuario)
                          igreja->execute(QStringLiteral("DELETE FROM %1 WHERE CDUSUARIO = :CDUSUARIO").arg(t),
                                          {{QStringLiteral("CDUSUARIO"), codigo}});
                  }}};
    return s;
}

// Takes the rights a new user or group receives, keeps a raw pointer to the user object before the
// unique_ptr moves to the base screen, and loads users, groups and both rights sets before
// descricaoTela hands those datasets over.
void TFrm_CadUsuario::FormCreate(std::unique_ptr<TUsuario> usuario, QList<DireitoTela> direitos)
{
    m_direitos = std::move(direitos);
    m_usuario = usuario.get();
    m_usuario->CarregaUsuarios();
    m_usuario->CarregaGrupos();
    m_usuario->CarregaAcessos();
    m_usuario->CarregaGruAces();
    RecordScreen::FormCreate(std::move(usuario), descricaoTela());

    // Passwords are set only through "&Senha", while a user is being inserted or changed.
    addEditorButton(0, QStringLiteral("Btn_Senha"), QStringLiteral("&Senha"), QStringLiteral("Senha do usuário"), ButtonTag::VisibleEditing,
                    [this] { Btn_SenhaClick(); });
    // The help picture: the users' fixed help text in the notification pop-up.
    addButton(QStringLiteral("Btn_Ajuda"), QString(), QStringLiteral("Ajuda Sobre Usúarios"), ButtonTag::EnabledBrowsing, [this] {
        // The help object is built on the first click and reused on later ones.
        if (!m_ajuda)
            m_ajuda = std::make_unique<TAjuda>();
        m_ajuda->executar(2);
    });
    // The page indexes are kept so onTabChanged can tell which page became visible.
    m_abaPermissoes = addPage(montarPermissoes(), QStringLiteral("Tab_Permissoes"), QStringLiteral("Permissões do Usuário"));
    m_abaGrupos = addPage(montarGrupos(), QStringLiteral("Tab_Grupos"), QStringLiteral("Grupos de Permissões"));

    // Moving to another group refreshes the group label, grid and Delete button; errors there are
    // reported instead of leaving the signal.
    connect(m_usuario->Qry_PesquisaCFG(), &Dataset::currentChanged, this, [this] { ErrorReport::guarded([this] { GrupoDataChange(); }); });
    // Either rights dataset entering or leaving edit re-decides the editing flag and the buttons
    // in direitoEmEdicao.
    connect(m_usuario->Qry_ConsultaCFG(), &Dataset::stateChanged, this, &TFrm_CadUsuario::direitoEmEdicao);
    connect(m_usuario->Qry_Pesquisa1CFG(), &Dataset::stateChanged, this, &TFrm_CadUsuario::direitoEmEdicao);
    // Called once so the group page matches the first group before any move happens.
    GrupoDataChange();
}

// Builds the page of the current user's rights: a label naming the user, a grid over
// Qry_ConsultaCFG whose ACESSO cell is edited through colunaNivel, and the Repassar Acessos
// button.
QWidget *TFrm_CadUsuario::montarPermissoes()
{
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    LblPerUsuario = new QLabel(page);
    LblPerUsuario->setObjectName(QStringLiteral("LblPerUsuario"));
    lay->addWidget(LblPerUsuario);
    GRD_PERMISSAO = new ListGrid(page);
    GRD_PERMISSAO->setObjectName(QStringLiteral("GRD_PERMISSAO"));
    GRD_PERMISSAO->setViewName(QStringLiteral("GRV_PERMISSAO"));
    GRD_PERMISSAO->setImages(&m_niveis);
    GRD_PERMISSAO->setKeyFilter(KeyFilter::Variant::A);
    GRD_PERMISSAO->beginUpdate();
    GRD_PERMISSAO->addColumn({QStringLiteral("Tela"), QStringLiteral("NOMETELA"), ValueType::String, 400});
    GRD_PERMISSAO->addColumn(colunaNivel());
    GRD_PERMISSAO->endUpdate();
    GRD_PERMISSAO->setDataset(m_usuario->Qry_ConsultaCFG());
    // The grid follows the read-only mode as it stands when the page is built.
    GRD_PERMISSAO->setReadOnly(isReadOnlyMode());
    lay->addWidget(GRD_PERMISSAO, 1);
    auto *barra = new QHBoxLayout;
    Btn_RepassarAcessos = new QPushButton(QStringLiteral("Repassar Acessos"), page);
    Btn_RepassarAcessos->setObjectName(QStringLiteral("Btn_RepassarAcessos"));
    Btn_RepassarAcessos->setToolTip(QStringLiteral("Repassar as Permissões de um Grupo já existente"));
    ButtonTag::set(Btn_RepassarAcessos, ButtonTag::EnabledBrowsing);
    barra->addWidget(Btn_RepassarAcessos);
    barra->addStretch();
    lay->addLayout(barra);
    connect(Btn_RepassarAcessos, &QPushButton::clicked, this, [this] { Btn_RepassarAcessosClick(); });
    return page;
}

// Builds the group page: the fixed text explaining the levels, the hidden database-settings check
// boxes, the group label, a grid over Qry_Pesquisa1CFG with the current group's rights, and the
// buttons to move between groups, add or delete one and open the settings.
QWidget *TFrm_CadUsuario::montarGrupos()
{
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    auto *info = new QTextEdit(page);
    info->setObjectName(QStringLiteral("Rch_InfoAcesso"));
    info->setReadOnly(true);
    info->setMaximumHeight(120);
    info->setHtml(QStringLiteral(
        "<p align=center><b>Como funciona as Permissões do Sistema (Telas).</b></p>"
        "<p align=center>Controle Total: permite todas as operações da tela.<br>"
        "Somente Leitura: abre a tela, mas não permite incluir, alterar, apagar nem outra operação, "
        "inclusive imprimir.<br>Sem Acesso: a tela não abre, assim informações financeiras e outras "
        "informações importantes podem ser restringidas.</p>"));
    lay->addWidget(info);

    Chk_GSistema = new QGroupBox(QStringLiteral("Configurações do Banco de Dados"), page);
    Chk_GSistema->setObjectName(QStringLiteral("Chk_GSistema"));
    auto *chk = new QHBoxLayout(Chk_GSistema);
    // The boxes are kept in Chk_Itens so Btn_CancConfigBdClick can clear them.
    for (const char *t : {"Manutenção no Banco de Dados", "Copia de Segurança", "Restaurar Copia de Segurança"}) {
        auto *c = new QCheckBox(QString::fromUtf8(t), Chk_GSistema);
        Chk_Itens.append(c);
        chk->addWidget(c);
    }
    // Stays hidden until Btn_AltConfigBdClick shows it to the administrator.
    Chk_GSistema->hide();
    lay->addWidget(Chk_GSistema);

    Lbl_InfoGrupo = new QLabel(page);
    Lbl_InfoGrupo->setObjectName(QStringLiteral("Lbl_InfoGrupo"));
    lay->addWidget(Lbl_InfoGrupo);
    GRD_GRUPO = new ListGrid(page);
    GRD_GRUPO->setObjectName(QStringLiteral("GRD_GRUPO"));
    GRD_GRUPO->setViewName(QStringLiteral("GRV_GRUPO"));
    GRD_GRUPO->setImages(&m_niveis);
    GRD_GRUPO->setKeyFilter(KeyFilter::Variant::A);
    GRD_GRUPO->beginUpdate();
    GRD_GRUPO->addColumn({QStringLiteral("Tela"), QStringLiteral("NOMETELA"), ValueType::String, 400});
    GRD_GRUPO->addColumn(colunaNivel());
    GRD_GRUPO->endUpdate();
    GRD_GRUPO->setDataset(m_usuario->Qry_Pesquisa1CFG());
    GRD_GRUPO->setReadOnly(isReadOnlyMode());
    lay->addWidget(GRD_GRUPO, 1);

    auto *barra = new QHBoxLayout;
    // Creates one bar button, tags it for the base screen's browsing and editing rules, adds it to
    // the bar and connects its click to the given member function.
    auto botao = [&](QPushButton *&b, const QString &nome, const QString &texto, int tag, void (TFrm_CadUsuario::*slot)()) {
        b = new QPushButton(texto, page);
        b->setObjectName(nome);
        ButtonTag::set(b, tag);
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
    };
    Btn_GrupoAnterior = new QPushButton(QStringLiteral("<"), page);
    Btn_GrupoAnterior->setObjectName(QStringLiteral("Btn_GrupoAnterior"));
    Btn_GrupoAnterior->setToolTip(QStringLiteral("Grupo Anterior"));
    Btn_GrupoProximo = new QPushButton(QStringLiteral(">"), page);
    Btn_GrupoProximo->setObjectName(QStringLiteral("Btn_GrupoProximo"));
    Btn_GrupoProximo->setToolTip(QStringLiteral("Próximo Grupo"));
    barra->addWidget(Btn_GrupoAnterior);
    barra->addWidget(Btn_GrupoProximo);
    // The arrows only move the groups dataset; the currentChanged connection made in FormCreate
    // then runs GrupoDataChange.
    connect(Btn_GrupoAnterior, &QPushButton::clicked, this, [this] { m_usuario->Qry_PesquisaCFG()->prior(); });
    connect(Btn_GrupoProximo, &QPushButton::clicked, this, [this] { m_usuario->Qry_PesquisaCFG()->next(); });
    botao(Btn_IncGrupo, QStringLiteral("Btn_IncGrupo"), QStringLiteral("Incluir Grupo"), ButtonTag::EnabledBrowsing, &TFrm_CadUsuario::Btn_IncGrupoClick);
    botao(Btn_DelGrupo, QStringLiteral("Btn_DelGrupo"), QStringLiteral("Apagar Grupo"), ButtonTag::EnabledBrowsing, &TFrm_CadUsuario::Btn_DelGrupoClick);
    botao(Btn_AltConfigBd, QStringLiteral("Btn_AltConfigBd"), QStringLiteral(" Configurações do Banco de Dados "), ButtonTag::EnabledBrowsing,
          &TFrm_CadUsuario::Btn_AltConfigBdClick);
    botao(Btn_GrvConfigBd, QStringLiteral("Btn_GrvConfigBd"), QStringLiteral("Gravar Alterações de Banco de Dados"), ButtonTag::VisibleEditing,
          &TFrm_CadUsuario::Btn_GrvConfigBdClick);
    botao(Btn_CancConfigBd, QStringLiteral("Btn_CancConfigBd"), QStringLiteral("Cancelar"), ButtonTag::VisibleEditing,
          &TFrm_CadUsuario::Btn_CancConfigBdClick);
    barra->addStretch();
    lay->addLayout(barra);
    return page;
}

// Text stored as a new group's CRIADOR: the logged-in user's code, two spaces and that user's
// login name, e.g. code "00003" with login "SECRETARIA" gives "00003  SECRETARIA"; when the lookup
// finds no row or fails, only the code and the two spaces remain.
QString TFrm_CadUsuario::criador() const
{
    const QString cod = login().CodUsuario;
    QString nome;
    ErrorReport::guarded([&] {
        // A separate query on the main dataset's connection, so the user list's current row does
        // not move.
        Dataset q(m_usuario->Qry_GeralCFG()->connection());
        q.setSql(QStringLiteral("SELECT NOMEENTRADA FROM CADUSUARIO WHERE CDUSUARIO = :CDUSUARIO"));
        q.setParam(QStringLiteral("CDUSUARIO"), cod);
        q.open();
        if (!q.isEmpty())
            nome = q.fieldByName(QStringLiteral("NOMEENTRADA")).asString();
    });
    return cod + QStringLiteral("  ") + nome;
}

// ---- users -----------------------------------------------------------------------------------------------

void TFrm_CadUsuario::Btn_IncluirClick()
{
    // Nothing happens in read-only mode or when the screen has no include button.
    if (isReadOnlyMode())
        return;
    QPushButton *incluir = button(QStringLiteral("Btn_Incluir"));
    if (!incluir)
        return;
    // Focus is moved to the button first; if the window is active and the focus did not land
    // there, the click stops before anything changes.
    incluir->setFocus(Qt::OtherFocusReason);
    if (isActiveWindow() && !incluir->hasFocus())
        return;
    ErrorReport::guarded([this] {
        Dataset *ds = mainDataset();
        // The code comes from the configuration database, where the users live.
        Dataset codigos(ds->connection());
        // The code is taken before any state changes, so a failure here leaves the screen exactly
        // as it was.
        const QString codigo = fCodDefault(&codigos, QStringLiteral("CDUSUARIO"), QStringLiteral("CADUSUARIO"));
        // From here the buttons are locked and the editors put in edit mode; the catch below
        // undoes these same steps if the append or a field value fails, then rethrows to the
        // guard.
        fControlButtons(this, false);
        GRVDblClick();
        for (RecordEditor *e : editors())
            e->setEditing(true);
        try {
            ds->append();
            ds->setValue(QStringLiteral("CDUSUARIO"), codigo);
            ds->setValue(QStringLiteral("DTCADASTRO"), Clock::today());
        } catch (...) {
            ds->cancel();
            fControlButtons(this, true);
            for (RecordEditor *e : editors())
                e->setEditing(false);
            throw;
        }
        // Set only after the row exists, so a failed append never leaves "INSERIR" behind for
        // saveWithMainRow.
        CodInclusao = codigo;
        TpOperacao = QStringLiteral("INSERIR");
        grid()->setEnabled(false);
        setAlterando(true);
        if (RecordEditor *e = editor(0))
            e->focusRow(QStringLiteral("Edr_NOME"));
    });
}

void TFrm_CadUsuario::Btn_AlterarClick()
{
    if (isReadOnlyMode())
        return;
    // The administrator row is refused before the base screen opens an edit.
    if (currentKey() == Administrador) {
        Dialogs::warning(Atencao, QStringLiteral("Usuário Administrador não pode ser alterado !!!"));
        return;
    }
    RecordScreen::Btn_AlterarClick();
    // TpOperacao becomes "ALTERAR" only when the base screen really opened the edit; a refused
    // change leaves it as it was.
    if (mainDataset()->isEditing())
        TpOperacao = QStringLiteral("ALTERAR");
}

// Saves through the base screen's edit cycle; after a refusal or any error TpOperacao and
// CodInclusao are kept, so saving again still inserts the new user's rights.
void TFrm_CadUsuario::Btn_GravarClick()
{
    if (!mainDataset())
        return;
    try {
        if (!editCycle()->save())
            return; // refused: the edit stays open
    } catch (const FalhaAcessos &e) {
        // Nothing was stored: the user is still being inserted, to be saved again or cancelled.
        Dialogs::error(QStringLiteral("Atenção, Contate o Suporte"), e.text());
        return;
    } catch (const std::exception &e) {
        ErrorReport::report(e);
        return;
    }
    // Cleared only after a save that went through, so the next save of a changed row cannot run
    // passarAcessos.
    TpOperacao.clear();
    CodInclusao.clear();
    DsDataChange();
}

void TFrm_CadUsuario::Btn_CancelarClick()
{
    // Clears the insert state after the base cancel, so a later save cannot reuse the code of the
    // cancelled insert.
    RecordScreen::Btn_CancelarClick();
    TpOperacao.clear();
    CodInclusao.clear();
}

void TFrm_CadUsuario::Btn_ApagarClick()
{
    if (isReadOnlyMode())
        return;
    // The administrator is refused before the base screen asks for confirmation; the cascade
    // repeats this check.
    if (currentKey() == Administrador) {
        Dialogs::warning(Atencao, QStringLiteral("Usuário Administrador não pode ser apagado !!!"));
        return;
    }
    RecordScreen::Btn_ApagarClick();
}

void TFrm_CadUsuario::Btn_SenhaClick()
{
    // A password is asked only while the row is in edit, which the editor button's VisibleEditing
    // tag also implies.
    Dataset *ds = mainDataset();
    if (!ds->isEditing())
        return;
    // pedirSenha gets the configuration connection when the user object has a TConexao, else the
    // main dataset's, plus whether this is a new user and the hash already in SENHA.
    const auto senha = pedirSenha(m_usuario->conexao() ? m_usuario->conexao()->ConexaoCFG : ds->connection(),
                                  TpOperacao == QLatin1String("INSERIR"), ds->fieldByName(QStringLiteral("SENHA")).asString());
    // A cancelled prompt leaves SENHA and DICASENHA untouched.
    if (!senha)
        return;
    ErrorReport::guarded([&] {
        BusyCursor busy;
        // Only the hash and the hint go into the open row; they reach the database with the next
        // Gravar.
        ds->setValue(QStringLiteral("SENHA"), senha->hash);
        ds->setValue(QStringLiteral("DICASENHA"), senha->dica);
    });
}

// Inserts one row per DireitoTela given to FormCreate for the user or group codigo, with each
// level from acessoInicial; with no rights it inserts nothing. It runs inside the caller's save or
// unit of work, and any failure is rethrown as FalhaAcessos carrying the caller's message, a
// carriage return, then the cause.
void TFrm_CadUsuario::passarAcessos(const QString &tabela, const QString &coluna, const QString &codigo, const QString &erro)
{
    Connection *c = mainDataset()->connection();
    try {
        // Table and key column are spliced in with arg and the values bound; for a group the
        // statement starts INSERT INTO GRUPOACESS (CDGRUPO, CODTELA, ...).
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, CODTELA, NOMETELA, ACESSO, DIREITO) "
                                           "VALUES (:CODIGO, :CODTELA, :NOMETELA, :ACESSO, :DIREITO)").arg(tabela, coluna);
        for (const DireitoTela &d : std::as_const(m_direitos))
            c->execute(sql, {{QStringLiteral("CODIGO"), codigo},
                             {QStringLiteral("CODTELA"), d.codTela},
                             {QStringLiteral("NOMETELA"), d.nomeTela},
                             {QStringLiteral("ACESSO"), acessoInicial(d.codTela)},
                             {QStringLiteral("DIREITO"), d.direito}});
    } catch (const std::exception &e) {
        // An Error contributes its own text; any other std::exception contributes what().
        const auto *err = dynamic_cast<const Error *>(&e);
        throw FalhaAcessos(erro + CR + (err ? err->text() : QString::fromUtf8(e.what())));
    }
}

// Follows the current user: reopens that user's rights, disables the rights grid and Repassar for
// the administrator, and names the user on the permissions label.
void TFrm_CadUsuario::onRowChanged()
{
    m_usuario->abrirAcessosUsuario(currentKey());
    const bool admin = currentKey() == Administrador;
    if (GRD_PERMISSAO) {
        GRD_PERMISSAO->setEnabled(!admin);
        // Tested through GRD_PERMISSAO because both are created together in montarPermissoes, and
        // this may run before that page exists.
        Btn_RepassarAcessos->setEnabled(!admin && !isReadOnlyMode());
    }
    if (LblPerUsuario)
        LblPerUsuario->setText(QStringLiteral("Permissões do Usuario: ") + currentKey() + ' ' +
                               mainDataset()->fieldByName(QStringLiteral("NOME")).asString());
}

// Refreshes only the page that became visible; other tab indexes do nothing here.
void TFrm_CadUsuario::onTabChanged(int index)
{
    if (index == m_abaPermissoes)
        onRowChanged();
    else if (index == m_abaGrupos)
        GrupoDataChange();
}

// Column shared by both rights grids: ACESSO is edited as an image combo over Niveis, so the grid
// shows a level's name and mark while the row keeps its code "0", "1" or "2".
ListColumn TFrm_CadUsuario::colunaNivel()
{
    ListColumn c(QStringLiteral("Acesso"), QStringLiteral("ACESSO"), ValueType::String, 450, ColumnEditor::ImageCombo, Niveis);
    c.editable = true;
    return c;
}

// A right being changed keeps its page and its owner: what would move to another user or group, or replace the
// rights, waits for "Gravar" or "Cancelar".
void TFrm_CadUsuario::direitoEmEdicao()
{
    const bool usuario = m_usuario->Qry_ConsultaCFG()->isEditing();
    const bool grupo = m_usuario->Qry_Pesquisa1CFG()->isEditing();
    // Only the right's own edit sets and clears the flag: a user being changed holds it too.
    if (m_direitoEditando != (usuario || grupo)) {
        m_direitoEditando = usuario || grupo;
        setAlterando(m_direitoEditando);
    }
    if (!Btn_RepassarAcessos || !Btn_IncGrupo)
        return;
    // While a user right is open, Repassar stays off so the rights cannot be replaced under the
    // edit; it is also off for the administrator and in read-only mode.
    Btn_RepassarAcessos->setEnabled(!usuario && currentKey() != Administrador && !isReadOnlyMode());
    Dataset *g = m_usuario->Qry_PesquisaCFG();
    const QString cod = g->recNo() >= 0 ? g->fieldByName(QStringLiteral("CDGRUPO")).asString() : QString();
    for (QPushButton *b : {Btn_GrupoAnterior, Btn_GrupoProximo, Btn_IncGrupo})
        b->setEnabled(!grupo);
    // Delete also needs a current group other than 01; e.g. group "03" with no right open enables
    // it, while group "01" or no group never does.
    Btn_DelGrupo->setEnabled(!grupo && !cod.isEmpty() && cod != GrupoAdministrador);
}

// Replaces the current user's whole rights with a copy of a chosen group's rights.
void TFrm_CadUsuario::Btn_RepassarAcessosClick()
{
    if (isReadOnlyMode())
        return;
    const QString usuario = currentKey();
    if (usuario == Administrador) {
        Dialogs::information(Atencao, QStringLiteral("Usuário Administrador não pode ser Alterado !!!"));
        return;
    }
    // Without a current user there is nothing to replace.
    if (usuario.isEmpty())
        return;
    TDialogo d;
    d.conexao = mainDataset()->connection();
    d.titulo = QStringLiteral("Selecionar Grupo");
    d.categorias[0] = QStringLiteral("Grupo");
    d.preencherLinhas(QStringLiteral("Grupo"), {{QStringLiteral("Nome do Grupo:"), QStringLiteral("combo"),
                                                 QStringLiteral("Informe o nome do grupo para passar os acessos")}});
    // The combo lists each group as its code, a hyphen and a space, then its name, e.g. "03-
    // Secretaria".
    d.valor_linhas_itens[0][0] = QStringLiteral("SELECT CDGRUPO||'- '||NOME AS GRUPO FROM GRUPOS ORDER BY CDGRUPO");
    d.valor_linhas_itens[1][0] = QStringLiteral("Nome do Grupo:");
    // Stops if the dialog raised an error, which the guard reports, or was not confirmed.
    if (!ErrorReport::guarded([&] { d.executar(); }) || !d.confirmado())
        return;
    const QString escolha = d.valor_linhas.value(0).toString();
    if (escolha.trimmed().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Para está Operação tem que ser Informado o Grupo !!!"));
        return;
    }
    // The group code is taken as the first two characters of the chosen entry: "03- Secretaria"
    // gives "03".
    const QString grupo = escolha.left(2);
    ErrorReport::guarded([&] {
        BusyCursor busy;
        Connection *c = mainDataset()->connection();
        // The user's rights are replaced as a whole, or not at all.
        Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM USUARIOACESS WHERE CDUSUARIO = :CDUSUARIO"), {{QStringLiteral("CDUSUARIO"), usuario}});
        c->execute(QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, NOMETELA, ACESSO, DIREITO) "
                                  "SELECT :CDUSUARIO, CODTELA, NOMETELA, ACESSO, DIREITO FROM GRUPOACESS WHERE CDGRUPO = :CDGRUPO"),
                   {{QStringLiteral("CDUSUARIO"), usuario}, {QStringLiteral("CDGRUPO"), grupo}});
        // Committed only after both statements ran; an exception before this line leaves the
        // transaction uncommitted and the guard reports it.
        t.commit();
    });
    // Reopens the user's rights so the grid shows the copied rows.
    ErrorReport::guarded([this] { onRowChanged(); });
}

// ---- groups ----------------------------------------------------------------------------------------------

void TFrm_CadUsuario::GrupoDataChange()
{
    // Refreshes the group page for the current group; skipped while the group row is in edit or
    // before the group page is built.
    Dataset *g = m_usuario->Qry_PesquisaCFG();
    if (g->isEditing() || !Lbl_InfoGrupo)
        return;
    const QString cod = g->recNo() >= 0 ? g->fieldByName(QStringLiteral("CDGRUPO")).asString() : QString();
    // No current group (empty code) is treated like the administrator group: grid and Delete are
    // disabled.
    const bool admin = cod == GrupoAdministrador || cod.isEmpty();
    GRD_GRUPO->setEnabled(!admin);
    Btn_DelGrupo->setEnabled(!admin);
    Btn_AltConfigBd->setEnabled(false);
    m_usuario->abrirAcessosGrupo(cod);
    // The label is empty without a group, otherwise it shows code, name, the CRIADOR text and the
    // creation date as dd/MM/yyyy.
    Lbl_InfoGrupo->setText(cod.isEmpty() ? QString()
                                         : QStringLiteral("Grupo: ") + cod + ' ' + g->fieldByName(QStringLiteral("NOME")).asString() +
                                               QStringLiteral(" - Criado Por: ") + g->fieldByName(QStringLiteral("CRIADOR")).asString() +
                                               QStringLiteral(" - ") + g->fieldByName(QStringLiteral("DTCRIACAO")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrm_CadUsuario::Btn_IncGrupoClick()
{
    // Adds a group: asks its name, takes a new code, then stores the group row and its starting
    // rights in one unit of work.
    if (isReadOnlyMode())
        return;
    TDialogo d;
    d.conexao = mainDataset()->connection();
    d.titulo = QStringLiteral("Cadastrar Grupo");
    d.categorias[0] = QStringLiteral("Grupo");
    d.preencherLinhas(QStringLiteral("Grupo"), {{QStringLiteral("Nome do Grupo:"), QStringLiteral("String"), QStringLiteral("Informe o nome do grupo")}});
    d.executar();
    if (!d.confirmado())
        return;
    const QString nome = d.valor_linhas.value(0).toString().trimmed();
    // A name of only spaces counts as empty because of the trim above.
    if (nome.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Operação não efetuada, o nome do grupo tem que ser preenchido !!!"));
        return;
    }
    Dataset *g = m_usuario->Qry_PesquisaCFG();
    QString codigo;
    // The code lookup runs before the unit of work; if it fails the error is reported and no group
    // is added.
    if (!ErrorReport::guarded([&] {
            Dataset codigos(g->connection());
            codigo = fCodDefault(&codigos, QStringLiteral("CDGRUPO"), QStringLiteral("GRUPOS"));
        }))
        return;
    // The group and its rights are stored together or not at all.
    try {
        // The groups dataset is handed to the unit of work with the connection, so the posted row
        // and the rights inserted by passarAcessos are kept or dropped together.
        UnitOfWork::run(*g->connection(), {g}, [&] {
            g->append();
            try {
                g->setValue(QStringLiteral("CDGRUPO"), codigo);
                g->setValue(QStringLiteral("NOME"), nome);
                g->setValue(QStringLiteral("CRIADOR"), criador());
                g->setValue(QStringLiteral("DTCRIACAO"), Clock::today());
                g->post();
            } catch (...) {
                g->cancel();
                throw;
            }
            passarAcessos(QStringLiteral("GRUPOACESS"), QStringLiteral("CDGRUPO"), codigo,
                          QStringLiteral("Erro em Repassar os Acessos, Contate o Suporte"));
        });
        // Shown only when run returned without an exception.
        Dialogs::information(QStringLiteral("Grupo Cadastrado"), QStringLiteral("Grupo Cadastrado com Sucesso !!!"));
    } catch (const FalhaAcessos &e) {
        Dialogs::error(QStringLiteral("Atenção, Contate o Suporte"), e.text());
    } catch (const std::exception &e) {
        ErrorReport::report(e);
    }
    // Refreshes the group page in every outcome, added or not.
    ErrorReport::guarded([this] { GrupoDataChange(); });
}

void TFrm_CadUsuario::Btn_DelGrupoClick()
{
    if (isReadOnlyMode())
        return;
    Dataset *g = m_usuario->Qry_PesquisaCFG();
    // Code of the current group, empty when the groups dataset has no current row.
    const QString cod = g->recNo() >= 0 ? g->fieldByName(QStringLiteral("CDGRUPO")).asString() : QString();
    if (cod.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há grupo selecionado para apagar !!!"));
        return;
    }
    if (cod == GrupoAdministrador) {
        Dialogs::warning(Atencao, QStringLiteral("Grupo Administrador não pode ser Excluido !!!"));
        return;
    }
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar o grupo selecionado ???")))
        return;
    ErrorReport::guarded([&] {
        Connection *c = g->connection();
        // The group's rights are deleted before its row, and both are committed together.
        Transaction t(*c);
        c->execute(QStringLiteral("DELETE FROM GRUPOACESS WHERE CDGRUPO = :CDGRUPO"), {{QStringLiteral("CDGRUPO"), cod}});
        g->remove();
        t.commit();
    });
    ErrorReport::guarded([this] { GrupoDataChange(); });
}

void TFrm_CadUsuario::Btn_AltConfigBdClick()
{
    if (isReadOnlyMode())
        return;
    Dataset *r = m_usuario->Qry_Pesquisa1CFG();
    // A group right left in edit is cancelled before the settings open.
    if (r->isEditing())
        r->cancel();
    // Only a login with the administrator code gets past this point.
    if (login().CodUsuario != Administrador) {
        Dialogs::information(QStringLiteral(" Atenção Contate o Suporte"),
                             QStringLiteral("Somente Usuário Administrador tem acesso a este recurso !!!"));
        return;
    }
    // Locks the screen's buttons, the group grid and every group button until Gravar or Cancelar
    // on the settings gives them back.
    fControlButtons(this, false);
    GRD_GRUPO->setEnabled(false);
    Btn_GrupoAnterior->setEnabled(false);
    Btn_GrupoProximo->setEnabled(false);
    Btn_IncGrupo->setEnabled(false);
    Btn_DelGrupo->setEnabled(false);
    // The check states are the screen's own: the right's ACESSO keeps its level 0, 1 or 2.
    Chk_GSistema->show();
    Chk_GSistema->setFocus();
}

void TFrm_CadUsuario::Btn_GrvConfigBdClick()
{
    // Closes the settings: unlocks the buttons and the group navigation, hides the check boxes,
    // and lets GrupoDataChange decide the grid and Delete for the current group.
    fControlButtons(this, true);
    Chk_GSistema->hide();
    Btn_GrupoAnterior->setEnabled(true);
    Btn_GrupoProximo->setEnabled(true);
    Btn_IncGrupo->setEnabled(true);
    ErrorReport::guarded([this] { GrupoDataChange(); });
}

void TFrm_CadUsuario::Btn_CancConfigBdClick()
{
    // Cancelling clears all three boxes, then closes the settings the same way Gravar does.
    for (QCheckBox *c : std::as_const(Chk_Itens))
        c->setChecked(false);
    Btn_GrvConfigBdClick();
}
