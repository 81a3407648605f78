/*
 * Implements the modal lookup window. The constructor reads the statement in the global SqlTexto
 * with the caller's parameters through a TBuscaTabela. MontaGrade binds the result to the grid
 * with one column per caption, and Ok takes the chosen row's key value. That value goes to the
 * global IdCampo when BuscaCampo is "Sim", and to an event kind's navigation id when IncluirEm
 * names one and the user confirms. Frm_BuscaTabela points to the window from construction to
 * destruction, and Selecionar runs the whole sequence for a plain pick.
 */
#include "core/Unt_BuscaTabela.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, but only while it still points to that
// window.
TFrm_BuscaTabela *Frm_BuscaTabela = nullptr;

namespace {

const QString Atencao = QStringLiteral(" Atenção");

// Maps a type name from the caller's list, ignoring case and surrounding spaces; an unknown or
// empty name gives a string column. Example: " Date " gives DateTime.
ValueType tipoDe(const QString &tipo)
{
    const QString t = tipo.trimmed().toLower();
    if (t == QLatin1String("datetime") || t == QLatin1String("date"))
        return ValueType::DateTime;
    if (t == QLatin1String("integer"))
        return ValueType::Integer;
    if (t == QLatin1String("currency"))
        return ValueType::Currency;
    return ValueType::String;
}

// A coloured frame with a 3-pixel margin; the constructor nests three of them around the grid to
// draw a layered border.
QWidget *moldura(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #1E5AA8; }").arg(QString::fromLatin1(name)));
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(3, 3, 3, 3);
    return f;
}

} // namespace

const QList<TFrm_BuscaTabela::TipoInclusao> &TFrm_BuscaTabela::TiposInclusao()
{
    // Built once on first use; tipoInclusao hands out pointers into this static list. Each entry's
    // id is the global that Ok writes when IncluirEm equals its tipo.
    static const QList<TipoInclusao> tipos = {
        {QStringLiteral("Campanha"), QStringLiteral("na Campanha selecionada"), QStringLiteral(" Cadastrar Culto na Campanha ?"), &IdCampanha},
        {QStringLiteral("Evangelismo"), QStringLiteral("no Evangelismo selecionado"), QStringLiteral(" Cadastrar Culto no Evangelismo ?"), &IdEvangelismo},
        {QStringLiteral("Visita"), QStringLiteral("na Visita selecionada"), QStringLiteral(" Cadastrar Culto na Visita ?"), &IdVisita},
        {QStringLiteral("Vigilia"), QStringLiteral("na Vigília selecionada"), QStringLiteral(" Cadastrar Culto na Vigília ?"), &IdVigilia},
        {QStringLiteral("Casal"), QStringLiteral("no Encontro selecionado"), QStringLiteral(" Cadastrar Culto no Encontro ?"), &IdEnCasal},
        {QStringLiteral("Jovem"), QStringLiteral("no Encontro selecionado"), QStringLiteral(" Cadastrar Culto no Encontro ?"), &IdEncJovem},
        {QStringLiteral("Retiro"), QStringLiteral("no Retiro selecionado"), QStringLiteral(" Cadastrar Culto no Retiro ?"), &IdRetiro},
        {QStringLiteral("Acampamento"), QStringLiteral("no Acampamento selecionado"), QStringLiteral(" Cadastrar Culto no Acampamento ?"), &IdAcampa},
        {QStringLiteral("Evento"), QStringLiteral("no Evento selecionado"), QStringLiteral(" Cadastrar Culto no Evento ?"), &IdEvento},
    };
    return tipos;
}

// Exact, case-sensitive match on tipo; an empty or unknown IncluirEm gives null, which Ok treats
// as a plain pick.
const TFrm_BuscaTabela::TipoInclusao *TFrm_BuscaTabela::tipoInclusao(const QString &IncluirEm)
{
    for (const TipoInclusao &t : TiposInclusao())
        if (t.tipo == IncluirEm)
            return &t;
    return nullptr;
}

TFrm_BuscaTabela::TFrm_BuscaTabela(QWidget *owner, const QVariantMap &Parametros) : QDialog(owner)
{
    setObjectName(QStringLiteral("Frm_BuscaTabela"));
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(636, 561);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Pnl_TituloTela = new QLabel(QStringLiteral("Selecione o Campo desejado e click em Ok"), this);
    Pnl_TituloTela->setObjectName(QStringLiteral("Pnl_TituloTela"));
    Pnl_TituloTela->setFixedHeight(36);
    Pnl_TituloTela->setAlignment(Qt::AlignCenter);
    Pnl_TituloTela->setAutoFillBackground(true);
    Pnl_TituloTela->setStyleSheet(QStringLiteral("background: #FFC21A; font-family: Arial; font-weight: bold;"));
    root->addWidget(Pnl_TituloTela);

    QWidget *m1 = moldura(this, "Pnl_Moldura1");
    QWidget *m2 = moldura(m1, "Pnl_Moldura2");
    QWidget *m3 = moldura(m2, "Pnl_Moldura3");
    m1->layout()->addWidget(m2);
    m2->layout()->addWidget(m3);
    auto *grade = new QWidget(m3);
    grade->setObjectName(QStringLiteral("Pnl_Grade"));
    auto *gradeLayout = new QVBoxLayout(grade);
    gradeLayout->setContentsMargins(0, 0, 0, 0);
    GRD_MASTER = new ListGrid(grade);
    GRD_MASTER->setObjectName(QStringLiteral("GRD_MASTER"));
    GRD_MASTER->setViewName(QStringLiteral("GRV_MASTER"));
    gradeLayout->addWidget(GRD_MASTER);
    m3->layout()->addWidget(grade);
    root->addWidget(m1, 1);

    Pnl_Botoes = new QWidget(this);
    Pnl_Botoes->setObjectName(QStringLiteral("Pnl_Botoes"));
    Pnl_Botoes->setFixedHeight(40);
    auto *botoes = new QHBoxLayout(Pnl_Botoes);
    botoes->setContentsMargins(6, 4, 6, 4);
    Btn_Ok = new QPushButton(QStringLiteral("Ok"), Pnl_Botoes);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Btn_Ok->setAutoDefault(false);
    Btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), Pnl_Botoes);
    Btn_Cancelar->setObjectName(QStringLiteral("Btn_Cancelar"));
    Btn_Cancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    Btn_Cancelar->setAutoDefault(false);
    botoes->addWidget(Btn_Ok);
    botoes->addStretch();
    botoes->addWidget(Btn_Cancelar);
    root->addWidget(Pnl_Botoes);

    connect(Btn_Ok, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_OkClick(); }); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TFrm_BuscaTabela::Btn_CancelarClick);

    // FormCreate: the list is read now, so a refused statement never shows a window.
    BuscaTabela = std::make_unique<TBuscaTabela>(RecordScreen::login().Conexao);
    // SqlTexto must be set before the window is constructed, because the statement is assembled
    // and read here; Selecionar sets it and clears it afterwards.
    BuscaTabela->VSql = SqlTexto;
    BuscaTabela->VParametros = Parametros;
    BuscaTabela->MontaSQL();
    Frm_BuscaTabela = this;
}

TFrm_BuscaTabela::~TFrm_BuscaTabela()
{
    if (Frm_BuscaTabela == this)
        Frm_BuscaTabela = nullptr;
    // The grid is detached from the query before Destruir is called on the helper.
    GRD_MASTER->setDataset(nullptr);
    if (BuscaTabela)
        BuscaTabela->Destruir();
}

void TFrm_BuscaTabela::MontaGrade(const QStringList &Captions, const QStringList &Campos, const QStringList &Tipos)
{
    // Binds the query the constructor already read, so this runs after construction.
    Dataset *ds = BuscaTabela->Qry_Geral();
    GRD_MASTER->setDataset(ds);
    GRD_MASTER->setKeyFilter(KeyFilter::Variant::A);
    GRD_MASTER->beginUpdate();
    GRD_MASTER->clearColumns();
    // The captions decide the column count; a missing field name or type gives an empty field and
    // a string column.
    for (int i = 0; i < Captions.size(); ++i) {
        ListColumn c(Captions[i], Campos.value(i), tipoDe(Tipos.value(i)));
        c.name = QStringLiteral("Col_") + Campos.value(i);
        // The width the captions and values ask for, plus room to read them.
        c.width = std::max<int>(int(Captions[i].size()) * 8, 80) + 30;
        GRD_MASTER->addColumn(c);
    }
    GRD_MASTER->endUpdate();
    GRD_MASTER->setFilterTranslation(true);
    GRD_MASTER->setEmptyText(QString());
    // The first listed field is the key Ok reads; it is empty when no fields were given.
    m_campoChave = Campos.value(0);
    // As in a grid just opened, the first cell has the focus.
    if (!Captions.isEmpty())
        GRD_MASTER->setFocusedColumn(0);
}

void TFrm_BuscaTabela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The title is applied here, not in the constructor, because callers assign TituloTela after
    // constructing the window.
    Pnl_TituloTela->setText(TituloTela);
    // Centred on the available area of its screen each time it is shown.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFrm_BuscaTabela::Btn_OkClick()
{
    Dataset *ds = BuscaTabela ? BuscaTabela->Qry_Geral() : nullptr;
    if (!ds || !ds->isActive() || ds->recNo() < 0)
        return; // an empty list: the window stays open
    // Only a focus on the first column counts as a choice; otherwise the user is told to click it,
    // and the window stays open.
    if (GRD_MASTER->focusedColumn() != 0) {
        Dialogs::information(Atencao, QStringLiteral("Atenção, Clique na 1º Coluna para seleciona-lá,") + '\r'
                                          + QStringLiteral("e depois confirme clicando no botão Ok."));
        return;
    }
    // The key field when the result has it, otherwise the result's first field.
    const QString codigo = m_campoChave.isEmpty() || !ds->hasField(m_campoChave) ? ds->field(0).asString()
                                                                                 : ds->fieldByName(m_campoChave).asString();
    // The comparison is exact; any other value leaves IdCampo untouched.
    if (BuscaCampo == QLatin1String("Sim"))
        IdCampo = codigo;
    // A linked event kind asks first, and only a yes writes the code into that kind's id; one Ok
    // can write both IdCampo and the id.
    if (const TipoInclusao *tipo = tipoInclusao(IncluirEm)) {
        const QString pergunta = QStringLiteral("Deseja Realmente Cadastrar o Culto e ") + '\r'
                                 + QStringLiteral("todas as suas informações, ") + tipo->frase + QStringLiteral(" (") + codigo
                                 + QStringLiteral(") ?");
        if (!Dialogs::confirm(tipo->titulo, pergunta))
            return; // another event can be chosen, or the window cancelled
        *tipo->id = codigo;
    }
    accept();
}

void TFrm_BuscaTabela::Btn_CancelarClick() { reject(); }

// Ok's accept, Cancelar and Escape all pass here, so the query is closed before the dialog
// finishes.
void TFrm_BuscaTabela::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TFrm_BuscaTabela::FormClose()
{
    if (BuscaTabela)
        BuscaTabela->Qry_Geral()->close();
}

QString TFrm_BuscaTabela::Selecionar(QWidget *owner, const QString &sql, const QVariantMap &parametros, const QString &titulo,
                                     const QStringList &Captions, const QStringList &Campos, const QStringList &Tipos)
{
    IdCampo.clear();
    SqlTexto = sql;
    // Clears SqlTexto when Selecionar leaves, also when the constructor or MontaGrade throws, so a
    // later window never reads this statement.
    struct Limpa
    {
        ~Limpa() { SqlTexto.clear(); }
    } limpa;
    // A stack window: its destruction on return resets Frm_BuscaTabela and calls Destruir.
    TFrm_BuscaTabela busca(owner, parametros);
    busca.BuscaCampo = QStringLiteral("Sim");
    busca.TituloTela = titulo;
    busca.MontaGrade(Captions, Campos, Tipos);
    // The dialog's result is not used; a cancel shows up as an empty IdCampo.
    DialogLayer::instance().exec(&busca);
    return IdCampo;
}
