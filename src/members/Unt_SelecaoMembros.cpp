/*
 * Copies every member into an in-memory model that holds one tick per row, then shows it in a
 * frameless modal grid. The ticks exist only in this copy. TMemMembros works like a dataset cursor
 * (first, next, eof, recNo) and emits currentChanged when its row moves. Two connections keep the
 * grid's current index and the model's current row following each other. In multi-selection, a
 * click on the tick column or a double click toggles the current row. Otherwise a double click
 * confirms. SelecionarMembros drives the picker and appends the ticked members to a memo column.
 */
#include "members/Unt_SelecaoMembros.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "members/Cls_BuscaMembro.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- the working copy ------------------------------------------------------------------------------------

void TMemMembros::carregar(Dataset &origem)
{
    // The reset bracket makes an attached view drop its old rows and read the new ones in one
    // step.
    beginResetModel();
    m_linhas.clear();
    origem.first();
    while (!origem.eof()) {
        m_linhas.append({origem.fieldByName(QStringLiteral("SELECAO")).asBoolean(),
                         origem.fieldByName(QStringLiteral("CDMEMBRO")).asString(),
                         origem.fieldByName(QStringLiteral("FSMEMBRO")).asString()});
        origem.next();
    }
    endResetModel();
    // The current row goes back to -1 so that first() always sees row 0 as a change and emits
    // currentChanged, which moves the grid to it.
    m_atual = -1;
    first();
}

void TMemMembros::first() { setRecNo(0); }

void TMemMembros::next()
{
    // At the last row, next only raises eof and does not move. With 3 rows the walk visits 0, 1
    // and 2, then stops at eof with row 2 still current.
    if (m_atual + 1 < m_linhas.size())
        setRecNo(m_atual + 1);
    else
        m_eof = true;
}

void TMemMembros::setRecNo(int row)
{
    // With no rows there is no current row and eof stays true, so every first/eof/next loop runs
    // zero times.
    if (m_linhas.isEmpty()) {
        m_atual = -1;
        m_eof = true;
        return;
    }
    // Out-of-range rows are clamped: with 5 rows, setRecNo(9) lands on 4 and setRecNo(-3) on 0.
    // The signal fires only when the row really changes, which ends the echo between the model and
    // the grid.
    row = qBound(0, row, int(m_linhas.size()) - 1);
    m_eof = false;
    if (row != m_atual) {
        m_atual = row;
        Q_EMIT currentChanged(row);
    }
}

bool TMemMembros::locate(const QString &cdMembro)
{
    // Exact, case-sensitive match. The first equal code wins.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].CDMEMBRO == cdMembro) {
            setRecNo(i);
            return true;
        }
    return false;
}

void TMemMembros::setSELECAO(bool on)
{
    // With no current row there is nothing to tick.
    if (m_atual < 0)
        return;
    m_linhas[m_atual].SELECAO = on;
    // Only the tick cell of that row changed, so only it is repainted.
    Q_EMIT dataChanged(index(m_atual, 0), index(m_atual, 0));
}

QVariant TMemMembros::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas[index.row()];
    // Column 0 carries just a check state and no text. Columns 1 and 2 carry the code and the
    // name.
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(l.SELECAO ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::DisplayRole)
        return index.column() == 1 ? l.CDMEMBRO : l.FSMEMBRO;
    return {};
}

QVariant TMemMembros::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Section 0 gets an empty title, so the tick column has no heading.
    switch (section) {
    case 1: return QStringLiteral("Código");
    case 2: return QStringLiteral("Membro");
    default: return QString();
    }
}

// ---- the picker ------------------------------------------------------------------------------------------

TFrm_SelecaoMembros::TFrm_SelecaoMembros(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_SelecaoMembros"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(560, 480);

    auto *root = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Selecione os Membros desejados e click em Ok"), this);
    titulo->setObjectName(QStringLiteral("Lbl_Titulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    root->addWidget(titulo);

    MemMembros = new TMemMembros(this);
    MemMembros->setObjectName(QStringLiteral("MemMembros"));
    GRD_MASTER = new QTableView(this);
    GRD_MASTER->setObjectName(QStringLiteral("GRD_MASTER"));
    GRD_MASTER->setSelectionBehavior(QAbstractItemView::SelectRows);
    GRD_MASTER->setSelectionMode(QAbstractItemView::SingleSelection);
    // Ticks change only through alternar, from the click handlers, never through the view's own
    // editing.
    GRD_MASTER->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRD_MASTER->verticalHeader()->hide();
    GRD_MASTER->horizontalHeader()->setSectionsMovable(false);
    GRD_MASTER->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(GRD_MASTER, 1);

    auto *marcas = new QHBoxLayout;
    btnMarcar = new QPushButton(QStringLiteral("Marcar Todos"), this);
    btnMarcar->setObjectName(QStringLiteral("btnMarcar"));
    btnDesmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
    btnDesmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
    for (QPushButton *b : {btnMarcar, btnDesmarcar}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        marcas->addWidget(b);
    }
    marcas->addStretch();
    Btn_Ok = new QPushButton(QStringLiteral("Ok"), this);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Btn_Cancelar->setObjectName(QStringLiteral("Btn_Cancelar"));
    for (QPushButton *b : {Btn_Ok, Btn_Cancelar}) {
        b->setAutoDefault(false);
        marcas->addWidget(b);
    }
    root->addLayout(marcas);

    connect(btnMarcar, &QPushButton::clicked, this, &TFrm_SelecaoMembros::btnMarcarClick);
    connect(btnDesmarcar, &QPushButton::clicked, this, &TFrm_SelecaoMembros::btnDesmarcarClick);
    connect(Btn_Ok, &QPushButton::clicked, this, &TFrm_SelecaoMembros::Btn_OkClick);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TFrm_SelecaoMembros::Btn_CancelarClick);
    // By the time clicked arrives, the mouse press has already made that row current through
    // seguirLinha, so alternar acts on the clicked row.
    connect(GRD_MASTER, &QTableView::clicked, this, [this](const QModelIndex &i) { GRV_MASTERCellClick(i.column()); });
    connect(GRD_MASTER, &QTableView::doubleClicked, this, [this] { GRV_MASTERDblClick(); });

    FormCreate();
}

TFrm_SelecaoMembros::~TFrm_SelecaoMembros() { FormClose(); }

void TFrm_SelecaoMembros::FormCreate()
{
    // CarregaMembros fills Qry_Geral, and carregar copies its rows into the model.
    BuscaMembro = std::make_unique<TBuscaMembro>(RecordScreen::login().Conexao);
    BuscaMembro->CarregaMembros();
    MemMembros->carregar(*BuscaMembro->Qry_Geral());
    // The grid's selection model exists only after setModel, so the connection to it below must
    // come after this line.
    GRD_MASTER->setModel(MemMembros);
    GRD_MASTER->setColumnWidth(0, 30);
    GRD_MASTER->setColumnWidth(1, 90);
    if (!MemMembros->isEmpty())
        GRD_MASTER->selectRow(0);
    // Lets moves made on the model (locate, MarcarTodos) carry the grid along. The column is kept,
    // and qMax turns the -1 of an empty current index into 0.
    connect(MemMembros, &TMemMembros::currentChanged, this, [this](int row) {
        if (GRD_MASTER->currentIndex().row() != row)
            GRD_MASTER->setCurrentIndex(MemMembros->index(row, qMax(0, GRD_MASTER->currentIndex().column())));
    });
    // The other direction: a row chosen in the grid becomes the model's current row.
    connect(GRD_MASTER->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { seguirLinha(i.row()); });
    m_keyFilter = new KeyFilter(KeyFilter::Variant::A, this);
    m_keyFilter->attach(GRD_MASTER);
    m_keyFilter->attach(GRD_MASTER->viewport());
    GRD_MASTER->viewport()->setMouseTracking(true);
    // Mouse tracking makes the viewport send move events with no button held, so eventFilter can
    // switch the cursor.
    GRD_MASTER->viewport()->installEventFilter(this);
}

void TFrm_SelecaoMembros::seguirLinha(int row)
{
    // A row of -1 (current index cleared) is ignored, so the model keeps its row.
    if (row >= 0 && row != MemMembros->recNo())
        MemMembros->setRecNo(row);
}

void TFrm_SelecaoMembros::FormClose()
{
    // FormClose runs from both closeEvent and the destructor. The flag makes only the first call
    // release the query and BuscaMembro.
    if (m_fechado)
        return;
    m_fechado = true;
    if (BuscaMembro) {
        BuscaMembro->Qry_Geral()->close();
        BuscaMembro->Destruir();
    }
    BuscaMembro.reset();
}

void TFrm_SelecaoMembros::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

bool TFrm_SelecaoMembros::eventFilter(QObject *watched, QEvent *event)
{
    // A hand over the tick cells tells that a click there ticks.
    if (watched == GRD_MASTER->viewport() && event->type() == QEvent::MouseMove) {
        const QModelIndex i = GRD_MASTER->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // The hand shows only in multi-selection, where a click on column 0 toggles the tick.
        GRD_MASTER->viewport()->setCursor(MultiSelecao && i.isValid() && i.column() == 0 ? Qt::PointingHandCursor
                                                                                        : Qt::ArrowCursor);
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_SelecaoMembros::alternar()
{
    if (MemMembros->isEmpty() || MemMembros->recNo() < 0)
        return;
    MemMembros->setSELECAO(!MemMembros->SELECAO());
}

void TFrm_SelecaoMembros::GRV_MASTERCellClick(int column)
{
    if (MultiSelecao && column == 0)
        alternar();
}

void TFrm_SelecaoMembros::GRV_MASTERDblClick()
{
    if (MultiSelecao)
        alternar();
    else
        Btn_OkClick();
}

// Each step of the walk emits currentChanged and moves the grid. Updates are held off for the
// whole loop, and the starting row is restored after it.
void TFrm_SelecaoMembros::MarcarTodos(bool Valor)
{
    if (!MultiSelecao || MemMembros->isEmpty())
        return;
    const int atual = MemMembros->recNo();
    GRD_MASTER->setUpdatesEnabled(false);
    for (MemMembros->first(); !MemMembros->eof(); MemMembros->next())
        MemMembros->setSELECAO(Valor);
    MemMembros->setRecNo(atual);
    GRD_MASTER->setUpdatesEnabled(true);
}

bool TFrm_SelecaoMembros::PossuiMultiSelecao()
{
    if (!MultiSelecao || MemMembros->isEmpty())
        return false;
    // Reads by index, so the check does not move the current row.
    for (int i = 0; i < MemMembros->recordCount(); ++i)
        if (MemMembros->SELECAOAt(i))
            return true;
    return false;
}

void TFrm_SelecaoMembros::setMarcarCodigos(const QStringList &Lista)
{
    MarcarCodigos = Lista;
    // The list is stored even when nothing gets ticked. The loop runs from the end, so the current
    // row ends on the first listed code found: with [A, B] both present, A is current.
    if (!MultiSelecao || MemMembros->isEmpty() || Lista.isEmpty())
        return;
    for (int i = int(Lista.size()) - 1; i >= 0; --i)
        if (MemMembros->locate(Lista[i]))
            MemMembros->setSELECAO(true);
}

void TFrm_SelecaoMembros::setBuscarCodigos(const QString &Valor)
{
    BuscarCodigo = Valor;
    // When there is no match, the current row stays where it was.
    if (!Valor.isEmpty() && !MemMembros->isEmpty())
        MemMembros->locate(Valor);
}

void TFrm_SelecaoMembros::Btn_OkClick()
{
    // An empty list closes as Rejected, even in single selection.
    if (MemMembros->isEmpty()) {
        done(QDialog::Rejected);
        return;
    }
    // In multi-selection with nothing ticked, the current row gets ticked, so an accepted picker
    // always has at least one ticked member.
    if (MultiSelecao && !PossuiMultiSelecao())
        MemMembros->setSELECAO(true);
    done(QDialog::Accepted);
}

// ---- the participants selection --------------------------------------------------------------------------

bool SelecionarMembros(QWidget *owner, Dataset *consulta, Dataset *registro, const QString &coluna)
{
    // When ExisteMembro reports true for the scratch query, a notice is shown and the record is
    // left untouched.
    if (ExisteMembro(consulta)) {
        DialogLayer::instance().message(QStringLiteral(" Atenção"),
                                        QStringLiteral("Atenção Ainda não existem Membros Cadastrados !"),
                                        DialogLayer::Icon::Information, DialogLayer::Ok, DialogLayer::Ok);
        return false;
    }
    QStringList lista;
    // The unique_ptr destroys the picker on every return, which runs FormClose.
    auto picker = std::make_unique<TFrm_SelecaoMembros>(owner);
    picker->MultiSelecao = true;
    if (DialogLayer::instance().exec(picker.get()) != QDialog::Accepted)
        return false;
    TMemMembros *m = picker->MemMembros;
    // Walks the model's cursor. isSelecionado reads the tick of the current row.
    for (m->first(); !m->eof(); m->next())
        if (picker->isSelecionado())
            lista << m->CDMEMBRO() + QLatin1Char(' ') + m->FSMEMBRO();
    if (lista.isEmpty())
        return false;
    // New lines go right after the existing text, each ending in CRLF. With "12" and "Ana" ticked,
    // "12 Ana\r\n" is added.
    QString texto = registro->fieldByName(coluna).asString();
    for (const QString &linha : std::as_const(lista))
        texto += linha + QStringLiteral("\r\n");
    registro->setValue(coluna, texto);
    return true;
}
