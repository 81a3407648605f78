/*
 * Loads the bank list into a read-only dataset and hands the register two editor rows over it: a
 * bank lookup, and an account button whose picker lists only the accounts of the row's bank. ligar
 * ties this object to one editor and one dataset. After that, BancoAtual is refreshed whenever the
 * row moves, the dataset's state changes or the bank popup opens. DocEdited compares each stored
 * bank with BancoAtual to decide whether the account must be emptied. CarregaBancos must run
 * before the lookup has anything to offer, and nothing reacts to edits until ligar has been
 * called.
 */
#include "finance/EscolhaBanco.h"
#include "core/Unt_BuscaTabela.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

const QString TEscolhaBanco::SqlBancos = QStringLiteral("SELECT CDBANCO, CDBANCO ||' - '|| RZBANCO AS BANCO FROM CADBANCO");
// The bank's code is bound, never spliced, so any code (one with a quote too) reaches its accounts.
const QString TEscolhaBanco::SqlContas = QStringLiteral("SELECT CONTA_COR, DESCRICAO FROM CADCONTA WHERE CDBANCO = :CDBANCO");

// m_fonte is built over m_bancos.get(), which is valid only because m_bancos is declared before
// m_fonte and so is initialised first.
TEscolhaBanco::TEscolhaBanco(Connection *igreja, QObject *parent)
    : QObject(parent), m_bancos(std::make_unique<Dataset>(igreja)), m_fonte(std::make_unique<DataSource>(m_bancos.get()))
{
    m_bancos->setObjectName(QStringLiteral("Qry_Bancos"));
    m_bancos->setFetchSize(50);
    m_bancos->setReadOnly(true);
}

TEscolhaBanco::~TEscolhaBanco() = default;

// Closing first lets the statement be replaced on a reload. fetchAll reads past the fetch size of
// 50 set in the constructor, so the lookup offers every bank.
void TEscolhaBanco::CarregaBancos()
{
    m_bancos->close();
    m_bancos->setSql(SqlBancos);
    m_bancos->open();
    m_bancos->fetchAll();
}

EditorRow TEscolhaBanco::linhaBanco() const
{
    EditorRow r(QStringLiteral("Banco"), QStringLiteral("BANCO"), EditorKind::Lookup);
    r.lookupSource = m_fonte.get();
    r.lookupKey = QStringLiteral("CDBANCO");
    r.lookupFields = {QStringLiteral("BANCO")};
    return r;
}

// The callback captures this, so a row made here must not be used after this object is gone.
EditorRow TEscolhaBanco::linhaConta()
{
    EditorRow r(QStringLiteral("Conta Corrente"), QStringLiteral("CONTA_COR"), EditorKind::ButtonEdit);
    r.textReadOnly = true;
    r.onButton = [this] { BotaoContas(); };
    return r;
}

// m_editor and m_registro are QPointers and become null if the editor or dataset is destroyed.
// Every later method checks them before use.
void TEscolhaBanco::ligar(RecordEditor *editor, Dataset *registro)
{
    m_editor = editor;
    m_registro = registro;
    if (!editor)
        return;
    connect(editor, &RecordEditor::valueStored, this, &TEscolhaBanco::DocEdited);
    // qobject_cast yields null when the bank cell is not a combo box, and then the popup is not
    // watched.
    if (auto *combo = qobject_cast<QComboBox *>(editor->cellWidget(QStringLiteral("Edr_BANCO"))))
        combo->view()->installEventFilter(this);
    // The row's bank as it stood when a row is shown or its editing begins.
    if (registro) {
        connect(registro, &Dataset::currentChanged, this, [this] { IPopBanco(); });
        connect(registro, &Dataset::stateChanged, this, [this] { IPopBanco(); });
    }
}

// The event is always passed on, so the popup still opens normally after BancoAtual is taken.
bool TEscolhaBanco::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        IPopBanco();
    return QObject::eventFilter(watched, event);
}

// Without an open dataset, a current row or a BANCO field, BancoAtual is emptied. Any non-empty
// bank stored next then counts as a change and empties the account.
void TEscolhaBanco::IPopBanco()
{
    if (m_registro && m_registro->isActive() && m_registro->recNo() >= 0 && m_registro->hasField(QStringLiteral("BANCO")))
        BancoAtual = m_registro->fieldByName(QStringLiteral("BANCO")).asString();
    else
        BancoAtual.clear();
}

// Worked case: the row has bank 001 and an account, and the popup opens, so BancoAtual is 001.
// Picking 237 empties CONTA_COR and sets BancoAtual to 237. Picking 237 again keeps the account.
// Emptying the bank keeps the account but empties BancoAtual.
void TEscolhaBanco::DocEdited(const QString &field)
{
    if (field.compare(QLatin1String("BANCO"), Qt::CaseInsensitive) != 0 || !m_registro || !m_registro->isEditing())
        return;
    const QString banco = m_registro->fieldByName(QStringLiteral("BANCO")).asString();
    if (!banco.isEmpty() && banco != BancoAtual)
        m_registro->setValue(QStringLiteral("CONTA_COR"), QVariant());
    // The bank now chosen is the one a further change is measured against.
    BancoAtual = banco;
}

// Nothing opens unless the row is being edited and has a bank, since the picker's query needs a
// bank code.
void TEscolhaBanco::BotaoContas()
{
    if (!m_registro || !m_registro->isEditing())
        return;
    const QString banco = m_registro->fieldByName(QStringLiteral("BANCO")).asString();
    if (banco.isEmpty())
        return;
    const QString conta = TFrm_BuscaTabela::Selecionar(
        m_editor ? m_editor->window() : nullptr, SqlContas, {{QStringLiteral("CDBANCO"), banco}},
        QStringLiteral("Selecione a Conta"), {QStringLiteral("Conta"), QStringLiteral("Descrição")},
        {QStringLiteral("CONTA_COR"), QStringLiteral("DESCRICAO")}, {QStringLiteral("String"), QStringLiteral("String")});
    // The picker is modal, so the row may have left edit state or been destroyed meanwhile, and
    // both are checked again. An empty answer leaves the account unchanged.
    if (!conta.isEmpty() && m_registro && m_registro->isEditing())
        m_registro->setValue(QStringLiteral("CONTA_COR"), conta);
}

void TEscolhaBanco::fechar() { m_bancos->close(); }
