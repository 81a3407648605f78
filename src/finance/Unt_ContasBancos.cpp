/*
 * Shows the banks in one grid and the accounts of the current bank in the record screen's main
 * grid and editor. One TConta data object loads both: Qry_Geral1 holds the banks and Qry_Geral the
 * accounts. DsDataChangeBanco reloads the accounts when the bank row moves, when the banks reset,
 * and on each show or activation. Accounts go through the RecordScreen edit cycle, and the bank
 * group is disabled while one is edited. A bank is added from a TDialogo prompt and deleted
 * together with its accounts in one transaction. onClose detaches the banks before the data object
 * releases them.
 */
#include "finance/Unt_ContasBancos.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFrm_ContasBancos *Frm_ContasBancos = nullptr;

namespace {
const QString Atencao = QStringLiteral(" Atenção");

// The accounts' columns are not filtered; the banks' are.
ListColumn coluna(const char *caption, const char *field, ValueType type, int width, bool filtrada = false)
{
    // Every column gets a plain text editor. filterable defaults to off, so only the two bank
    // columns built in MontaBanco pass true.
    ListColumn c(QString::fromUtf8(caption), QString::fromLatin1(field), type, width, ColumnEditor::Text);
    c.filterable = filtrada;
    return c;
}
} // namespace

TFrm_ContasBancos::TFrm_ContasBancos(QWidget *parent) : RecordScreen(parent)
{
    setObjectName(QStringLiteral("Frm_ContasBancos"));
    // Banks and accounts are both loaded before FormCreate takes ownership of the data object.
    // m_bancos keeps a plain pointer to the banks dataset, which conta goes on owning.
    auto conta = std::make_unique<TConta>(login().Conexao);
    conta->CarregaBanco();
    conta->CarregaConta();
    m_bancos = conta->Qry_Geral1();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Bancos / Contas");
    s.table = QStringLiteral("CADCONTA");
    s.key = QStringLiteral("CONTA_COR");
    s.noun = QStringLiteral("Conta");
    s.gridName = QStringLiteral("CONTA");
    s.main = conta->Qry_Geral();
    s.editableDatasets = {m_bancos};
    s.keyFromCode = false; // the account number is the bank's, typed by the user
    s.msgNoRowToChange = QStringLiteral("Não há Conta selecionada para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Conta selecionada para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar a Conta selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há Conta cadastrada para esta operação !!!");
    // The account number is the account's key within its bank; the database refuses a row without one.
    s.required = {{QStringLiteral("CONTA_COR"), QStringLiteral("É necessário informar o Número da Conta.")}};

    // The accounts grid's columns, none of them filterable; CONTA_COR is shown as an integer.
    s.columns = {coluna("Agência", "AGENCIA", ValueType::String, 80), coluna("Conta", "CONTA_COR", ValueType::Integer, 80),
                 coluna("Digito", "DIG_CONTA", ValueType::String, 80), coluna("Titular", "EMITENTE", ValueType::String, 160)};
    RecordEditorPage pagina;
    pagina.caption = QStringLiteral("Conta");
    pagina.name = QStringLiteral("VGR_CONTAS");
    pagina.headerWidth = 120;
    pagina.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Conta"))};
    // The editor rows in display order. Captions are read as UTF-8 for their accents; field names
    // are read as Latin-1.
    const struct { const char *caption, *field; } linhas[] = {
        {"Agência", "AGENCIA"},       {"Número Conta", "CONTA_COR"}, {"Digito", "DIG_CONTA"},
        {"Gerente Conta", "GERENTE_CONTA"}, {"Titular", "EMITENTE"}, {"CPF / CNPJ", "CPF_CNPJ"},
        {"Descrição Conta", "DESCRICAO"}};
    for (const auto &l : linhas)
        pagina.items.append(EditorRow(QString::fromUtf8(l.caption), QString::fromLatin1(l.field)));
    s.editorPages = {pagina};
    s.firstEditRow = QStringLiteral("Edr_AGENCIA");
    // The defaults are read per user, with :CDUSUARIO bound to the logged user's code.
    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    // A new account belongs to the bank shown.
    s.fixedValues = {{QStringLiteral("CDBANCO"), [this] { return QVariant(m_bancos->fieldByName(QStringLiteral("CDBANCO")).asString()); }}};
    s.keyFilter = KeyFilter::Variant::A;
    s.readAloudFields = {QStringLiteral("AGENCIA"), QStringLiteral("CONTA_COR")};
    s.readAloudCaptions = {QStringLiteral("Agência"), QStringLiteral("Conta")};

    // montaTela must come first, because MontaBanco binds GRD_BANCO and Nvg_Banco, which montaTela
    // creates. MontaBanco follows FormCreate, once the data object holding the banks belongs to
    // the screen.
    montaTela();
    FormCreate(std::move(conta), std::move(s));
    MontaBanco();
}

// onClose runs here as well. Because it returns when m_bancos is null, a second call after the
// screen's own close does nothing.
TFrm_ContasBancos::~TFrm_ContasBancos() { onClose(); }

void TFrm_ContasBancos::montaTela()
{
    // The accounts list moves into its group, beside the banks.
    GrpBx_Conta = new QGroupBox(QStringLiteral("Contas"), this);
    GrpBx_Conta->setObjectName(QStringLiteral("GrpBx_Conta"));
    GrpBx_Banco = new QGroupBox(QStringLiteral("Bancos"), this);
    GrpBx_Banco->setObjectName(QStringLiteral("GrpBx_Banco"));
    // contaLayout is the layout the helper returns for the accounts group. The bank's name goes
    // above the list at index 0, and the description goes below it.
    QVBoxLayout *contaLayout = groupGrid(GrpBx_Conta, 3, GrpBx_Banco, 2);
    Lbl_Banco = new QLabel(GrpBx_Conta);
    Lbl_Banco->setObjectName(QStringLiteral("Lbl_Banco"));
    Lbl_Banco->setAlignment(Qt::AlignCenter);
    QFont fonte = Lbl_Banco->font();
    fonte.setPixelSize(16);
    Lbl_Banco->setFont(fonte);
    contaLayout->insertWidget(0, Lbl_Banco);
    DbeDescricao = new QLineEdit(GrpBx_Conta);
    DbeDescricao->setObjectName(QStringLiteral("DbeDescricao"));
    // Read-only, because it only echoes the current account's DESCRICAO, which onRowChanged sets.
    DbeDescricao->setReadOnly(true);
    contaLayout->addWidget(DbeDescricao);

    auto *bancoLayout = new QVBoxLayout(GrpBx_Banco);
    GRD_BANCO = new ListGrid(GrpBx_Banco);
    GRD_BANCO->setObjectName(QStringLiteral("GRD_BANCO"));
    GRD_BANCO->setViewName(QStringLiteral("GRV_BANCO"));
    bancoLayout->addWidget(GRD_BANCO, 1);
    auto *barra = new QHBoxLayout;
    Nvg_Banco = new Navigator(GrpBx_Banco);
    Nvg_Banco->setObjectName(QStringLiteral("Nvg_Banco"));
    // The banks' navigator keeps its other buttons; only first and last are hidden.
    Nvg_Banco->firstButton()->hide();
    Nvg_Banco->lastButton()->hide();
    Btn_IncBanco = makeButton(GrpBx_Banco, QStringLiteral("Btn_IncBanco"), {}, QStringLiteral("Novo"), 0, QStyle::SP_FileIcon);
    Btn_DelBanco = makeButton(GrpBx_Banco, QStringLiteral("Btn_DelBanco"), {}, QStringLiteral("Apagar"), 0, QStyle::SP_TrashIcon);
    barra->addWidget(Nvg_Banco);
    barra->addStretch();
    barra->addWidget(Btn_IncBanco);
    barra->addWidget(Btn_DelBanco);
    bancoLayout->addLayout(barra);

    // Neither export nor print: the screen keeps only the account cycle's buttons.
    delete button(QStringLiteral("Btn_Exportar"));
    delete button(QStringLiteral("Btn_Imprimir"));

    // Each click runs its handler inside ErrorReport::guarded, which is where the exceptions the
    // handlers rethrow arrive.
    connect(Btn_IncBanco, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncBancoClick(); }); });
    connect(Btn_DelBanco, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_DelBancoClick(); }); });
}

void TFrm_ContasBancos::MontaBanco()
{
    GRD_BANCO->setDataset(m_bancos);
    GRD_BANCO->setKeyFilter(KeyFilter::Variant::A);
    GRD_BANCO->beginUpdate();
    GRD_BANCO->clearColumns();
    GRD_BANCO->addColumn(coluna("Número Banco", "CDBANCO", ValueType::String, 30, true));
    GRD_BANCO->addColumn(coluna("Banco", "RZBANCO", ValueType::String, 140, true));
    GRD_BANCO->endUpdate();
    // An empty bank list shows no placeholder text.
    GRD_BANCO->setEmptyText(QString());
    GRD_BANCO->setFilterTranslation(true);
    Nvg_Banco->setDataset(m_bancos);
    // A row move and a reset of the banks both lead to the accounts reload. DsDataChangeBanco
    // itself returns early while either dataset is in edit.
    connect(m_bancos, &Dataset::currentChanged, this, &TFrm_ContasBancos::DsDataChangeBanco);
    connect(m_bancos, &Dataset::reset, this, &TFrm_ContasBancos::DsDataChangeBanco);
}

bool TFrm_ContasBancos::event(QEvent *event)
{
    // The base handles the event first, and its result is returned unchanged whatever the reload
    // does.
    const bool handled = RecordScreen::event(event);
    // Each activation shows the current bank's accounts afresh (the first one replaces the placeholder).
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && isVisible())
        ErrorReport::guarded([this] { DsDataChangeBanco(); });
    return handled;
}

void TFrm_ContasBancos::DsDataChangeBanco()
{
    Dataset *contas = mainDataset();
    // Nothing happens before the data object exists or after onClose has cleared m_bancos. Nothing
    // happens either while a bank or an account is in edit, so rows under edit are never replaced
    // by a reload.
    if (!contas || !m_bancos || m_bancos->isEditing() || contas->isEditing())
        return;
    // A recNo below zero means there is no current bank. The code then becomes empty,
    // CarregaContasDoBanco is called with an empty code, and the label is cleared.
    const bool banco = m_bancos->isActive() && m_bancos->recNo() >= 0;
    m_codigoBanco = banco ? m_bancos->fieldByName(QStringLiteral("CDBANCO")).asString() : QString();
    // The current account's key is taken before the reload replaces the rows, so it can be located
    // again afterwards.
    const QString atual = currentKey();
    Conta()->CarregaContasDoBanco(m_codigoBanco);
    // Coming back to the same bank keeps the account that was current.
    if (!atual.isEmpty())
        contas->locate(QStringLiteral("CONTA_COR"), atual);
    Lbl_Banco->setText(banco ? m_bancos->fieldByName(QStringLiteral("RZBANCO")).asString() : QString());
}

void TFrm_ContasBancos::onClose()
{
    // The banks go with the data object; closing them must not reload the accounts being released.
    if (!m_bancos)
        return;
    // Disconnecting first stops a later reset or row move of the banks from calling
    // DsDataChangeBanco while the views are being detached.
    disconnect(m_bancos, nullptr, this, nullptr);
    GRD_BANCO->setDataset(nullptr);
    Nvg_Banco->setDataset(nullptr);
    m_bancos = nullptr;
}

void TFrm_ContasBancos::onRowChanged()
{
    Dataset *contas = mainDataset();
    // Empty when no account is current, for instance right after choosing a bank that has no
    // accounts.
    DbeDescricao->setText(contas && contas->isActive() && contas->recNo() >= 0
                              ? contas->fieldByName(QStringLiteral("DESCRICAO")).asString()
                              : QString());
}

void TFrm_ContasBancos::edicaoDaConta()
{
    // While an account is edited the bank cannot change under it.
    GrpBx_Banco->setEnabled(!Alterando());
}

void TFrm_ContasBancos::Btn_IncluirClick()
{
    // In read-only mode the click does nothing and shows no message.
    if (isReadOnlyMode())
        return;
    // An account always belongs to a bank.
    if (!m_bancos->isActive() || m_bancos->recNo() < 0
        || m_bancos->fieldByName(QStringLiteral("CDBANCO")).asString().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Banco cadastrado para esta operação !!!"));
        return;
    }
    // edicaoDaConta then sets the bank group from Alterando(), whatever the base did. If the base
    // refused to start an insert, the group stays enabled.
    RecordScreen::Btn_IncluirClick();
    edicaoDaConta();
}

void TFrm_ContasBancos::Btn_AlterarClick()
{
    RecordScreen::Btn_AlterarClick();
    edicaoDaConta();
}

void TFrm_ContasBancos::Btn_GravarClick()
{
    // After a save or a cancel, the bank group again follows Alterando(). Each of these four
    // overrides ends the same way, so the group's state always tracks the base's edit state.
    RecordScreen::Btn_GravarClick();
    edicaoDaConta();
}

void TFrm_ContasBancos::Btn_CancelarClick()
{
    RecordScreen::Btn_CancelarClick();
    edicaoDaConta();
}

void TFrm_ContasBancos::Btn_IncBancoClick()
{
    // The click is dropped when the add button cannot take the focus.
    if (isReadOnlyMode() || !takeFocus(Btn_IncBanco))
        return;
    if (Voz())
        Voz()->PararFala();
    TDialogo dia;
    dia.conexao = m_bancos->connection();
    dia.titulo = QStringLiteral("Novo Banco");
    const QString categoria = QStringLiteral("Banco");
    dia.categorias[0] = categoria;
    // Two rows: the bank number, with no hint, and the bank name. Their answers come back in
    // valor_linhas at indexes 0 and 1.
    dia.preencherLinhas(categoria, {{QStringLiteral("Número Banco:"), QStringLiteral("String"), QString()},
                                    {QStringLiteral("Nome do Banco"), QStringLiteral("String"), QStringLiteral("Informe o Nome do Banco")}});
    dia.executar();
    if (!dia.confirmado())
        return;
    const QString numero = dia.valor_linhas.value(0).toString();
    const QString nome = dia.valor_linhas.value(1).toString();
    // Only blank or all-space answers are refused here. Any other rule on the number is left to
    // the post.
    if (numero.trimmed().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Para Incluir um Banco é necessário informar os 3 Números do Banco !!!"));
        return;
    }
    if (nome.trimmed().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Para Incluir um Banco é necessário informar o Nome do Banco !!!"));
        return;
    }
    // append puts the banks in insert. If setting a value or the post throws, the catch cancels
    // the insert so no half-made bank stays pending, then rethrows to the click's guard.
    m_bancos->append();
    try {
        m_bancos->setValue(QStringLiteral("CDBANCO"), numero);
        m_bancos->setValue(QStringLiteral("RZBANCO"), nome);
        m_bancos->post();
    } catch (...) {
        // A refused bank (a number already taken) leaves nothing pending.
        m_bancos->cancel();
        throw;
    }
    // Reloads the accounts for whichever bank is current after the post, and shows its name over
    // them.
    DsDataChangeBanco();
}

void TFrm_ContasBancos::DeletaConta(Connection &c, const QString &banco)
{
    // The busy cursor lasts until the function returns.
    BusyCursor busy;
    // Records the bank being deleted, so CodigoBanco reports it after the delete as well.
    m_codigoBanco = banco;
    // Runs inside the caller's transaction and on its connection, so the bank's accounts and the
    // bank row share one commit.
    c.execute(QStringLiteral("DELETE FROM CADCONTA WHERE CDBANCO=:CDBANCO"), {{QStringLiteral("CDBANCO"), m_codigoBanco}});
}

void TFrm_ContasBancos::Btn_DelBancoClick()
{
    if (isReadOnlyMode())
        return;
    if (!m_bancos->isActive() || m_bancos->recNo() < 0
        || m_bancos->fieldByName(QStringLiteral("CDBANCO")).asString().isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Banco selecionado para apagar !!!"));
        return;
    }
    if (Voz())
        Voz()->PararFala();
    if (Btn_IncBanco->isEnabled())
        Btn_IncBanco->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar o Banco Selecionado ???")))
        return;
    // Both the account delete and the bank removal use the banks dataset's connection, which is
    // the one the transaction below is opened on.
    Connection *c = m_bancos->connection();
    bool removido = false;
    try {
        // The accounts and their bank go together or not at all.
        Transaction t(*c);
        // The accounts go first, while CDBANCO can still be read from the current bank row; once
        // remove runs, that row is gone.
        DeletaConta(*c, m_bancos->fieldByName(QStringLiteral("CDBANCO")).asString());
        m_bancos->remove();
        // Set only once the dataset row is removed. If the commit then fails, the catch refreshes
        // the banks, because the dataset and the store would otherwise differ.
        removido = true;
        t.commit();
    } catch (...) {
        if (removido)
            ErrorReport::guarded([this] { m_bancos->refresh(); }); // the commit failed: show what is stored
        throw;
    }
    // After success, shows the accounts and name of the bank that is now current.
    DsDataChangeBanco();
}
