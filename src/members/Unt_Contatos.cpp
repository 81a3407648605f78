/*
 * The contacts register screen: the constructor fills a RecordScreenSpec for the CONTATO table
 * (list columns, one editor page, messages, cascade and print hook) and hands it, with the
 * TContato data object, to the generic RecordScreen through FormCreate. Beside the list, a card
 * list shows the ways of contact of the current contact from Qry_Geral1, with its own add, delete
 * and copy actions. When the row changes outside editing, that query is reopened for the new
 * contact's code. The read-only OBS memo mirrors the main dataset's OBS field, and the button
 * overrides lock the ways-of-contact group while a contact is being inserted or changed.
 */
#include "members/Unt_Contatos.h"
#include "core/SharedLists.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "members/Cls_Contato.h"
#include "members/Dtm_Contato.h"
#include "platform/ui/CardList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ListasContato {
// Each label is paired by position with the picture of the same index among the 13 marks loaded
// into Img_Combo, so both lists must keep the same length and order.
const FixedList FormaContat{{"Telefone", "E-Mail", "Whatsapp", "Facebook", "Orkut", "Instagram", "Linkedin", "Twitter",
                             "Correspondência", "Fax", "Outros"},
                            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
// The shared "Sim"/"Não" labels take the last two of the 13 marks, pictures 11 and 12.
const FixedList LogicoSN{SharedLists::LogicoSN, {11, 12}};
// The states are shown as plain text, so no picture indexes are given.
const FixedList Estados{SharedLists::Estados, {}};
} // namespace ListasContato

namespace {
const QString Atencao = QStringLiteral(" Atenção");
namespace L = ListasContato;

// Shorthand for an editor row, which defaults to a text editor with no fixed list.
EditorRow linha(const QString &caption, const QString &field, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorRow(caption, field, kind, std::move(list));
}
} // namespace

TFrm_Contatos::TFrm_Contatos(QWidget *parent) : RecordScreen(parent), Img_Combo(ImageList::marks(13))
{
    setObjectName(QStringLiteral("Frm_Contatos"));
    // Both queries are loaded before the spec is filled, because the spec points at Qry_Geral and
    // Qry_Geral1 directly.
    auto contato = std::make_unique<TContato>(login().Conexao);
    contato->CarregaContato();
    contato->CarregaTpContato();
    // A raw pointer is kept for building the spec, because the owning pointer is moved into
    // FormCreate at the end of the constructor.
    TContato *c = contato.get();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Contatos");
    s.table = QStringLiteral("CONTATO");
    s.key = QStringLiteral("CDCONTATO");
    s.noun = QStringLiteral("Contato");
    s.firstTabName = QStringLiteral("Tab_Contatos");
    s.main = c->Qry_Geral();
    s.editableDatasets = {c->Qry_Geral1()};
    s.msgNoRowToChange = QStringLiteral("Não há Contato selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há Contato selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Contato selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há Contato cadastrado para esta operação !!!");
    s.images = &Img_Combo;

    ListColumn codigo(QStringLiteral("Código"), QStringLiteral("CDCONTATO"), ValueType::String, 70, ColumnEditor::Text);
    // The code column is shown but offered no filter.
    codigo.filterable = false;
    s.columns = {codigo, ListColumn(QStringLiteral("Nome"), QStringLiteral("NOME"), ValueType::String, 180, ColumnEditor::Text),
                 ListColumn(QStringLiteral("Membro"), QStringLiteral("MEMBRO"), ValueType::String, 70,
                            ColumnEditor::ImageCombo, L::LogicoSN)};

    EditorRow cd = linha(QStringLiteral("Código"), QStringLiteral("CDCONTATO"));
    cd.readOnly = true;
    EditorRow obs = linha(QStringLiteral("Observação"), QStringLiteral("OBS"));
    // The observation row takes its hint from the field's value; onRowChanged refreshes that hint
    // on each row change.
    obs.hintFromValue = true;
    RecordEditorPage page;
    page.caption = QStringLiteral("Contato");
    page.name = QStringLiteral("VGR_CONTATOS");
    page.headerWidth = 120;
    page.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                  cd,
                  linha(QStringLiteral("Nome"), QStringLiteral("NOME")),
                  linha(QStringLiteral("Membro"), QStringLiteral("MEMBRO"), EditorKind::ImageCombo, L::LogicoSN),
                  obs,
                  EditorItem::category(QStringLiteral("Ctr_Endereco"), QStringLiteral("Endereço")),
                  linha(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")),
                  linha(QStringLiteral("Numero"), QStringLiteral("NUMERO")),
                  linha(QStringLiteral("Bairro"), QStringLiteral("BAIRRO")),
                  linha(QStringLiteral("Cidade"), QStringLiteral("CIDADE")),
                  linha(QStringLiteral("Estado"), QStringLiteral("ESTADO"), EditorKind::Combo, L::Estados),
                  linha(QStringLiteral("Cep"), QStringLiteral("CEP")),
                  linha(QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"))};
    s.editorPages = {page};
    s.firstEditRow = QStringLiteral("Edr_NOME");
    // The user's parameters are read by :CDUSUARIO.
    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    // MEMBRO gets "Sim" through fixedValues; the lambda produces the value each time it is asked
    // for.
    s.fixedValues = {{QStringLiteral("MEMBRO"), [] { return QVariant(QStringLiteral("Sim")); }}};
    s.keyFilter = KeyFilter::Variant::A;
    s.readAloudFields = {QStringLiteral("NOME"), QStringLiteral("MEMBRO")};
    s.readAloudCaptions = {QStringLiteral("Nome"), QStringLiteral("É Membro")};
    s.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    s.print = [](RecordScreen &tela) { ImprimirContatos(&tela); };
    // TIPOCONTATO is named as the dependent table, joined on CDCONTATO.
    s.cascade = {{QStringLiteral("TIPOCONTATO"), QStringLiteral("CDCONTATO"), {}}};
    s.wrapDeleteError = false;

    // The widgets are built first. MontaTpContato runs only after FormCreate, because it reaches
    // the data object through Contato().
    montaTela();
    FormCreate(std::move(contato), std::move(s));
    MontaTpContato();
    // Any field change in the main dataset, including edits made through the editor page, is
    // reflected in the memo.
    connect(mainDataset(), &Dataset::dataChanged, this, [this](int, int) { mostrarObs(); });
}

TFrm_Contatos::~TFrm_Contatos() = default;

TContato *TFrm_Contatos::Contato() const { return static_cast<TContato *>(dataObject()); }

void TFrm_Contatos::montaTela()
{
    // The list grid moves into its group box, beside the ways of contact.
    GrpBx_Contato = new QGroupBox(QStringLiteral("Contato"), this);
    GrpBx_Contato->setObjectName(QStringLiteral("GrpBx_Contato"));
    GrpBx_TpContato = new QGroupBox(QStringLiteral("Contatos"), this);
    GrpBx_TpContato->setObjectName(QStringLiteral("GrpBx_TpContato"));
    QVBoxLayout *contatoLayout = groupGrid(GrpBx_Contato, 3, GrpBx_TpContato, 2);
    DbMo_OBS = new QPlainTextEdit(GrpBx_Contato);
    DbMo_OBS->setObjectName(QStringLiteral("DbMo_OBS"));
    // The memo starts read-only; edicaoDoContato makes it writable only while a contact is being
    // inserted or changed.
    DbMo_OBS->setReadOnly(true);
    DbMo_OBS->setMaximumHeight(90);
    contatoLayout->addWidget(DbMo_OBS);

    auto *tpLayout = new QVBoxLayout(GrpBx_TpContato);
    auto *barra = new QHBoxLayout;
    Btn_IncTp = new QPushButton(GrpBx_TpContato);
    Btn_IncTp->setObjectName(QStringLiteral("Btn_IncTp"));
    Btn_IncTp->setToolTip(QStringLiteral("Novo"));
    Btn_IncTp->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Nvg_TpContato = new Navigator(GrpBx_TpContato);
    Nvg_TpContato->setObjectName(QStringLiteral("Nvg_TpContato"));
    Btn_DelTp = new QPushButton(GrpBx_TpContato);
    Btn_DelTp->setObjectName(QStringLiteral("Btn_DelTp"));
    Btn_DelTp->setToolTip(QStringLiteral("Apagar"));
    Btn_DelTp->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // These buttons are not auto-default, so pressing Enter in the screen does not fire them.
    for (QPushButton *b : {Btn_IncTp, Btn_DelTp})
        b->setAutoDefault(false);
    barra->addWidget(Btn_IncTp);
    barra->addWidget(Nvg_TpContato);
    barra->addWidget(Btn_DelTp);
    barra->addStretch();
    tpLayout->addLayout(barra);
    GRD_TIPO = new CardList(GrpBx_TpContato);
    GRD_TIPO->setObjectName(QStringLiteral("GRD_TIPO"));
    tpLayout->addWidget(GRD_TIPO, 1);

    Pmn_CopiaTpContato = new QMenu(this);
    Pmn_CopiaTpContato->setObjectName(QStringLiteral("Pmn_CopiaTpContato"));
    QAction *celula = Pmn_CopiaTpContato->addAction(QStringLiteral("Copiar Celula"));
    celula->setObjectName(QStringLiteral("PmniCelula"));
    QAction *linhaAct = Pmn_CopiaTpContato->addAction(QStringLiteral("Copiar Linha"));
    linhaAct->setObjectName(QStringLiteral("PmniLinha"));
    connect(celula, &QAction::triggered, this, &TFrm_Contatos::PmniCelulaClick);
    connect(linhaAct, &QAction::triggered, this, &TFrm_Contatos::PmniLinhaClick);
    GRD_TIPO->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GRD_TIPO, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Pmn_CopiaTpContato->popup(GRD_TIPO->viewport()->mapToGlobal(p)); });
    copyMenu()->setObjectName(QStringLiteral("Pmn_CopiaContato"));

    // The register prints but has no grid export.
    delete button(QStringLiteral("Btn_Exportar"));

    // Both handlers run through ErrorReport::guarded, so an exception from them, such as the one
    // Btn_IncTpClick rethrows after cancelling, is reported instead of escaping the slot.
    connect(Btn_IncTp, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncTpClick(); }); });
    connect(Btn_DelTp, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_DelTpClick(); }); });
    connect(DbMo_OBS, &QPlainTextEdit::textChanged, this, [this] {
        Dataset *ds = mainDataset();
        // The memo writes back only for user typing: not while mostrarObs is loading it, only
        // during an edit, and only when the memo is writable. Without these checks, loading a row
        // would push OBS back into the dataset.
        if (!m_carregandoObs && ds && ds->isEditing() && !DbMo_OBS->isReadOnly())
            ds->setValue(QStringLiteral("OBS"), DbMo_OBS->toPlainText());
    });
}

void TFrm_Contatos::MontaTpContato()
{
    Dataset *tipos = Contato()->Qry_Geral1();
    GRD_TIPO->setFields({{QStringLiteral("Tipo"), QStringLiteral("TIPO")},
                         {QStringLiteral("Preferencial"), QStringLiteral("PREFERENCIAL")},
                         {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}});
    GRD_TIPO->setDataset(tipos);
    Nvg_TpContato->setDataset(tipos);
}

void TFrm_Contatos::mostrarObs()
{
    Dataset *ds = mainDataset();
    if (!ds)
        return;
    // An inactive dataset or one with no current row (recNo below 0) clears the memo.
    const QString obs = ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(QStringLiteral("OBS")).asString() : QString();
    // When the text already matches, the memo is left alone; this also avoids a needless
    // textChanged on every dataChanged.
    if (DbMo_OBS->toPlainText() == obs)
        return;
    m_carregandoObs = true;
    DbMo_OBS->setPlainText(obs);
    m_carregandoObs = false;
}

void TFrm_Contatos::onRowChanged()
{
    Dataset *ds = mainDataset();
    // During an edit, the ways-of-contact query is not reopened, so the card list keeps showing
    // the contact being edited.
    if (!ds || ds->isEditing())
        return;
    // Reopened with the current contact's ways of contact only (none when there is no contact).
    Contato()->CarregaTpContato(Codigo());
    mostrarObs();
    if (RecordEditor *e = editor(0))
        e->setRowHint(QStringLiteral("Edr_OBS"), ds->recNo() >= 0 ? ds->fieldByName(QStringLiteral("OBS")).asString() : QString());
}

void TFrm_Contatos::edicaoDoContato(bool on)
{
    // While a contact is edited its ways of contact cannot be added or deleted.
    DbMo_OBS->setReadOnly(!on);
    // Disabling the group box disables its add and delete buttons, its navigator and the card list
    // together.
    GrpBx_TpContato->setEnabled(!on);
}

void TFrm_Contatos::Btn_IncluirClick()
{
    RecordScreen::Btn_IncluirClick();
    // Alterando() is checked after the base call, because the base may refuse to start an insert;
    // the group is locked only when editing actually began.
    if (Alterando())
        edicaoDoContato(true);
    mostrarObs();
}

void TFrm_Contatos::Btn_AlterarClick()
{
    RecordScreen::Btn_AlterarClick();
    if (Alterando())
        edicaoDoContato(true);
}

void TFrm_Contatos::Btn_GravarClick()
{
    RecordScreen::Btn_GravarClick();
    // If the save fails and editing goes on, the group stays locked.
    if (!Alterando())
        edicaoDoContato(false);
}

void TFrm_Contatos::Btn_CancelarClick()
{
    RecordScreen::Btn_CancelarClick();
    if (!Alterando())
        edicaoDoContato(false);
    mostrarObs();
}

void TFrm_Contatos::Btn_IncTpClick()
{
    // Verifica() returning true stops the add before any dialog is shown.
    if (Verifica())
        return;
    Btn_IncTp->setFocus();
    // Focus is moved to the button first. If the window is active but the button could not take
    // the focus, the add stops; an inactive window skips this check.
    if (isActiveWindow() && !Btn_IncTp->hasFocus())
        return;
    if (Voz())
        Voz()->PararFala();
    Dataset *contato = mainDataset();
    TDialogo dia;
    dia.conexao = contato->connection();
    dia.image_combo = &Img_Combo;
    dia.titulo = QStringLiteral("Novo Tipo de Contato");
    const QString categoria = QStringLiteral("Tipo de Contato");
    dia.categorias[0] = categoria;
    // Row 0 shows the contact's name read-only; rows 1 to 3 collect the type, the preferred flag
    // and the description.
    dia.preencherLinhas(categoria, {{QStringLiteral("Contato:"), QStringLiteral("rostring"), QStringLiteral("Contato"),
                                     contato->fieldByName(QStringLiteral("NOME")).asString()},
                                    {QStringLiteral("Tipo de Contato:"), QStringLiteral("imgcombo"), QStringLiteral("Informe o Tipo de Contato")},
                                    {QStringLiteral("É Preferencial"), QStringLiteral("imgcombo"),
                                     QStringLiteral("Informe se vai ser um dos Preferencias")},
                                    {QStringLiteral("Descrição do Contato"), QStringLiteral("string"),
                                     QStringLiteral("Informe a Descrição desse Contato (80)Caracteres")}});
    // Rows 1 and 2 get picture lists: the ways of contact and Sim/Não.
    dia.itensImagem(1, L::FormaContat);
    dia.itensImagem(2, L::LogicoSN);
    dia.executar();
    if (!dia.confirmado())
        return;
    Dataset *tipos_ = Contato()->Qry_Geral1();
    const QString cdContato = contato->fieldByName(QStringLiteral("CDCONTATO")).asString();
    // The new code is taken before the append, so a failure here leaves no pending row behind.
    const QString codigo = nextCode(QStringLiteral("CDTPCONTATO"), QStringLiteral("TIPOCONTATO"));
    tipos_->append();
    try {
        tipos_->setValue(QStringLiteral("CDTPCONTATO"), codigo);
        tipos_->setValue(QStringLiteral("CDCONTATO"), cdContato);
        const char *colunas[] = {"TIPO", "PREFERENCIAL", "DESCRICAO"};
        // Answer i + 1 fills column i; for example, valor_linhas[1] goes to TIPO and
        // valor_linhas[3] to DESCRICAO. An empty answer leaves its column unset.
        for (int i = 0; i < 3; ++i) {
            const QString valor = dia.valor_linhas.value(i + 1).toString();
            if (!valor.isEmpty())
                tipos_->setValue(QLatin1String(colunas[i]), valor);
        }
        tipos_->post();
    } catch (...) {
        tipos_->cancel();
        throw;
    }
}

void TFrm_Contatos::Btn_DelTpClick()
{
    Dataset *tipos_ = Contato()->Qry_Geral1();
    // With no active query or no current way of contact, a warning is shown and nothing is
    // deleted.
    if (!tipos_->isActive() || tipos_->recNo() < 0) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Tipo de Contato selecionado para apagar !!!"));
        return;
    }
    if (Voz())
        Voz()->PararFala();
    if (Btn_IncTp->isEnabled())
        Btn_IncTp->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar esse tipo de Contato ???")))
        return;
    // The current way of contact is removed only after the user confirms.
    tipos_->remove();
}

void TFrm_Contatos::PmniCelulaClick()
{
    Dataset *tipos_ = Contato()->Qry_Geral1();
    if (tipos_->isActive() && tipos_->recNo() >= 0)
        QApplication::clipboard()->setText(tipos_->fieldByName(QStringLiteral("DESCRICAO")).asString());
}

void TFrm_Contatos::PmniLinhaClick()
{
    Dataset *tipos_ = Contato()->Qry_Geral1();
    if (tipos_->isActive() && tipos_->recNo() >= 0)
        QApplication::clipboard()->setText(GRD_TIPO->itemText(tipos_->recNo()));
}
