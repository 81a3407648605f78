/*
 * Edits the logged-in user's rows in several parameter tables, one tab for each page that
 * paginas() describes. FormCreate builds the tabs, loads tables 0 to 7 through TParametro and 8 to
 * 13 through TParametroA, collects their datasets by table name in m_datasets, and binds each
 * RecordEditor to the dataset of the same name. Each page's Alterar, Gravar and Cancelar buttons
 * pass the page index. m_alterando marks that a page is in editing, and PageGuard refuses tab
 * changes while it is set. m_carregando stops handlers from writing while controls are filled from
 * the data. release tears everything down once, whether from close, reject or the destructor.
 */
#include "admin/Unt_Parametro.h"
#include "core/Icones.h"

#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "admin/Cls_Parametro.h"
#include "admin/DescricaoParametro.h"
#include "admin/Unt_Login.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/RecordEditor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Parametros;

namespace {

const QString CadParametro = QStringLiteral("CADPARAMETRO");
const QString GuardFoto = QStringLiteral("GUARD_FOTO");

// Turns a field description into an editor row. Lista and Avisos dereference c.lista, so their
// descriptions must carry a list.
EditorRow linhaDoCampo(const Campo &c)
{
    EditorRow r(c.caption, c.coluna);
    switch (c.editor) {
    case Editor::Lista: r.kind = EditorKind::Combo; r.list = *c.lista; break;
    case Editor::Numero: r.kind = EditorKind::Integer; break;
    case Editor::Avisos:
        r.kind = EditorKind::CheckList;
        r.list = *c.lista;
        r.storesIndexes = true; // the main window reads the item numbers
        break;
    }
    return r;
}

} // namespace

// Everything, including the data, is loaded before the dialog is first shown.
TFrm_Parametro::TFrm_Parametro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));
    FormCreate();
}

// release runs only once, so it does nothing here if closeEvent or reject already ran it.
TFrm_Parametro::~TFrm_Parametro() { release(); }

// Looks the button up by object name among all descendants; the names come from the page
// descriptions.
QPushButton *TFrm_Parametro::button(const QString &name) const { return findChild<QPushButton *>(name); }

// Pages are built before data is loaded so that SetarTabelas finds every editor. m_carregando
// stays true throughout, so nothing filled in here writes back to a dataset.
void TFrm_Parametro::FormCreate()
{
    const ScreenLogin &login = RecordScreen::login();
    m_usuario = login.CodUsuario;
    m_carregando = true;

    montaPaginas();
    // Pages 10, 6 and 7 are kept but never shown.
    for (int i : {10, 6, 7})
        Pgc_Parametros->setTabVisible(i, false);

    // Both loaders use the login's connection.
    m_parametro = std::make_unique<TParametro>(login.Conexao);
    m_parametroA = std::make_unique<TParametroA>(login.Conexao);
    EncherCombox();
    for (int t = 0; t <= 7; ++t)
        m_parametro->CarregaParametro(m_usuario, t);
    for (int t = 8; t <= 13; ++t)
        m_parametroA->CarregaParametroA(m_usuario, t);
    for (auto it = m_parametro->Tabelas.cbegin(); it != m_parametro->Tabelas.cend(); ++it)
        m_datasets.insert(it.key(), it.value());
    for (auto it = m_parametroA->Tabelas.cbegin(); it != m_parametroA->Tabelas.cend(); ++it)
        m_datasets.insert(it.key(), it.value());
    SetarTabelas();
    SetCamposSetEstComp(m_datasets.values(), {});

    // The voice list, in the engine's order.
    for (const VoiceInfo &v : SpeechEngine::instance().voices())
        Cbx_Voz->addItem(v.name);
    // recNo() >= 0 means the user has a row; otherwise no voice is read.
    Dataset *cad = dataset(CadParametro);
    const QString vozUsar = cad->recNo() >= 0 ? cad->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed() : QString();
    // The stored value is a combo index, as Gravar writes it, so it picks the voice at the same
    // place in the engine's list.
    if (!vozUsar.isEmpty())
        Cbx_Voz->setCurrentIndex(vozUsar.toInt());
    // Built with the same index, or 0 when nothing is stored; it drives Btn_TestVeloci.
    m_voz = std::make_unique<TVoz>(vozUsar.isEmpty() ? 0 : vozUsar.toInt());

    // The stored skin is applied only when the login carries a skin name; a SKIN value not found
    // in SkinNames leaves the combo on its first entry.
    if (!login.Skin_Uso.isEmpty()) {
        AplicaSkinSeparado(this, login.Skin_Uso, login.UsaSkin);
        const int pos = posicaoSkinGravada();
        if (pos >= 0)
            Cbx_Skin->setCurrentIndex(pos);
    }
    // The skin choice shows only when the login's UsaSkin is "S".
    Grp_Skin->setVisible(login.UsaSkin == QLatin1String("S"));
    carregaControles();
    m_carregando = false;
}

// Tab i is page i of paginas(); the buttons pass that same i back to Alterar, Gravar and Cancelar,
// which look the page up again by it.
void TFrm_Parametro::montaPaginas()
{
    auto *layout = new QVBoxLayout(this);
    Pgc_Parametros = new QTabWidget(this);
    Pgc_Parametros->setObjectName(QStringLiteral("Pgc_Parametros"));
    layout->addWidget(Pgc_Parametros);

    const QList<Pagina> &lista = paginas();
    for (int i = 0; i < lista.size(); ++i) {
        const Pagina &p = lista[i];
        auto *tab = new QWidget;
        tab->setObjectName(p.nome);
        auto *v = new QVBoxLayout(tab);
        auto *botoes = new QHBoxLayout;
        // The lambda itself captures by reference, but each connection copies i, so every button
        // keeps its own page index after the loop moves on.
        auto botao = [&](const QString &nome, const QString &texto, int tag, void (TFrm_Parametro::*acao)(int)) {
            auto *b = new QPushButton(texto, tab);
            b->setObjectName(nome);
            b->setToolTip(texto.trimmed());
            b->setAutoDefault(false);
            ButtonTag::set(b, tag);
            connect(b, &QPushButton::clicked, this, [this, acao, i] { (this->*acao)(i); });
            botoes->addWidget(b);
        };
        botao(p.btnAlterar, QStringLiteral(" Alterar"), ButtonTag::EnabledBrowsing, &TFrm_Parametro::Alterar);
        botao(p.btnGravar, QStringLiteral("Gravar"), ButtonTag::VisibleEditing, &TFrm_Parametro::Gravar);
        botao(p.btnCancelar, QStringLiteral("Cancelar"), ButtonTag::VisibleEditing, &TFrm_Parametro::Cancelar);
        botoes->addStretch();
        v->addLayout(botoes);

        // Page 0 has hand-built content. Every other page gets one column per group: a
        // RecordEditor named VGR_ plus the table, and optionally a photo-storage choice.
        if (i == 0) {
            v->addWidget(montaDiversos(), 1);
        } else {
            auto *corpo = new QHBoxLayout;
            for (const Grupo &g : p.grupos) {
                auto *coluna = new QVBoxLayout;
                auto *ed = new RecordEditor(tab);
                ed->setObjectName(QStringLiteral("VGR_") + g.tabela);
                ed->setHeaderWidth(200);
                ed->beginUpdate();
                if (!g.titulo.isEmpty())
                    ed->addCategory(QStringLiteral("Ctr_") + g.tabela, g.titulo);
                for (const Campo &c : g.campos)
                    ed->addRow(linhaDoCampo(c));
                ed->endUpdate();
                // Keyed by table name; SetarTabelas binds each editor to the dataset stored under
                // that name.
                m_editores.insert(g.tabela, ed);
                coluna->addWidget(ed, 1);
                if (!g.fotos.isEmpty()) {
                    auto *box = new QGroupBox(g.fotos, tab);
                    box->setObjectName(QStringLiteral("Rdg_") + g.tabela);
                    auto *bl = new QVBoxLayout(box);
                    // Button ids double as stored values: 0 is "Pasta do Sistema" and 1 is "Banco
                    // de Dados", matching what carregaControles reads from GUARD_FOTO.
                    auto *grupo = new QButtonGroup(box);
                    const QStringList itens{QStringLiteral("Pasta do Sistema"), QStringLiteral("Banco de Dados")};
                    for (int k = 0; k < itens.size(); ++k) {
                        auto *r = new QRadioButton(itens[k], box);
                        grupo->addButton(r, k);
                        bl->addWidget(r);
                    }
                    // Copied because g is a reference into the loop and cannot be used later by
                    // the lambda.
                    const QString tabela = g.tabela;
                    // A click writes GUARD_FOTO only while that table's row is in editing and no
                    // load is under way.
                    connect(grupo, &QButtonGroup::idClicked, this, [this, tabela](int id) {
                        Dataset *ds = dataset(tabela);
                        if (!m_carregando && ds && ds->isEditing())
                            ErrorReport::guarded([&] { ds->setValue(GuardFoto, id); });
                    });
                    m_fotos.insert(g.tabela, grupo);
                    if (g.notaFotos) {
                        auto *nota = new QLabel(NotaFotos.join(QLatin1Char('\n')), box);
                        nota->setObjectName(QStringLiteral("Lbl_Nota") + g.tabela);
                        bl->addWidget(nota);
                    }
                    coluna->addWidget(box);
                }
                corpo->addLayout(coluna, 1);
            }
            // A page without groups gets a stretch, so its buttons stay at the top.
            if (p.grupos.isEmpty())
                corpo->addStretch();
            v->addLayout(corpo, 1);
        }
        Pgc_Parametros->addTab(tab, p.caption);
    }

    guard = new PageGuard(Pgc_Parametros, this);
    // Tab changes are refused while any page is in editing.
    guard->setCanChange([this] { return !m_alterando; });
    resize(980, 640);
}

// Builds page 0: voice choice, speech speed with a test line, the CADPARAMETRO check and folder
// rows, the skin choice and a sample grid for previewing it.
QWidget *TFrm_Parametro::montaDiversos()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);

    auto *lblVoz = new QLabel(QStringLiteral("Voz para Ler os Dados do Sistema."), w);
    v->addWidget(lblVoz);
    Cbx_Voz = new QComboBox(w);
    Cbx_Voz->setObjectName(QStringLiteral("Cbx_Voz"));
    Cbx_Voz->setToolTip(QStringLiteral("Escolha a Voz a ser usada"));
    Cbx_Voz->setEnabled(false);
    v->addWidget(Cbx_Voz);

    v->addWidget(new QLabel(QStringLiteral("Velocidade da Voz, para a Leitura dos Dados"), w));
    auto *linha = new QHBoxLayout;
    DBTr_Velocidade = new QSlider(Qt::Horizontal, w);
    DBTr_Velocidade->setObjectName(QStringLiteral("DBTr_Velocidade"));
    // Steps run from -8 to 8; the same value is stored in VELOCVOZ and passed to setRate by the
    // test button.
    DBTr_Velocidade->setRange(-8, 8);
    DBTr_Velocidade->setTickPosition(QSlider::TicksBelow);
    DBTr_Velocidade->setTickInterval(1);
    DBTr_Velocidade->setEnabled(false);
    // setValue in carregaControles also emits valueChanged; m_carregando keeps that from writing
    // VELOCVOZ during a load.
    connect(DBTr_Velocidade, &QSlider::valueChanged, this, [this](int valor) {
        Dataset *ds = dataset(CadParametro);
        if (!m_carregando && ds && ds->isEditing())
            ErrorReport::guarded([&] { ds->setValue(QStringLiteral("VELOCVOZ"), valor); });
    });
    linha->addWidget(DBTr_Velocidade, 1);
    Edt_TestVeloc = new QLineEdit(QStringLiteral("O Senhor é meu pastor nada me faltará"), w);
    Edt_TestVeloc->setObjectName(QStringLiteral("Edt_TestVeloc"));
    linha->addWidget(Edt_TestVeloc, 1);
    Btn_TestVeloci = new QPushButton(QStringLiteral("Testar"), w);
    Btn_TestVeloci->setObjectName(QStringLiteral("Btn_TestVeloci"));
    Btn_TestVeloci->setToolTip(QStringLiteral("Testar Velocidade"));
    Btn_TestVeloci->setAutoDefault(false);
    ButtonTag::set(Btn_TestVeloci, ButtonTag::EnabledBrowsing);
    connect(Btn_TestVeloci, &QPushButton::clicked, this, &TFrm_Parametro::Btn_TestVelociClick);
    linha->addWidget(Btn_TestVeloci);
    v->addLayout(linha);

    // The check boxes and folder fields of CADPARAMETRO.
    auto *ed = new RecordEditor(w);
    ed->setObjectName(QStringLiteral("VGR_CADPARAMETRO"));
    ed->setHeaderWidth(330);
    ed->beginUpdate();
    ed->addCategory(QStringLiteral("Ctr_Versiculo"), QStringLiteral("Versículo de Inicialização"));
    // Check rows store "S" or "N" in their column.
    auto check = [](const QString &caption, const QString &campo) {
        EditorRow r(caption, campo, EditorKind::Check);
        r.checkedValue = QStringLiteral("S");
        r.uncheckedValue = QStringLiteral("N");
        return r;
    };
    ed->addRow(check(QStringLiteral("Exibir versículo"), QStringLiteral("EXBVERINI")));
    ed->addRow(check(QStringLiteral("Ouvir o versículo"), QStringLiteral("OUVIRVERINI")));
    ed->addCategory(QStringLiteral("Ctr_Pastas"), QStringLiteral("Pastas"));
    // The folder column is copied into the button callback, which opens the folder chooser through
    // escolhePasta.
    auto pasta = [this](const QString &caption, const QString &campo) {
        EditorRow r(caption, campo, EditorKind::ButtonEdit);
        r.onButton = [this, campo] { escolhePasta(campo); };
        return r;
    };
    ed->addRow(pasta(QStringLiteral("Pasta Padrão para buscar as Fotos e Videos para Inclusão"), QStringLiteral("PHATFOTVID")));
    ed->addRow(pasta(QStringLiteral("Pasta Padrão para Exportar os Relatórios do Sistema"), QStringLiteral("PHATEXPREL")));
    ed->addCategory(QStringLiteral("Ctr_Skin"), QStringLiteral("Aparência"));
    ed->addRow(check(QStringLiteral("Usar uma Skin para o sistema (aparência)"), QStringLiteral("USARSKIN")));
    ed->endUpdate();
    m_editores.insert(CadParametro, ed);
    // After the editor stores USARSKIN, the skin group is shown or hidden to match.
    connect(ed, &RecordEditor::valueStored, this, [this](const QString &campo) {
        if (campo == QLatin1String("USARSKIN"))
            DBChBx_SKINPropertiesChange();
    });
    v->addWidget(ed, 1);

    Grp_Skin = new QGroupBox(QStringLiteral("Skin"), w);
    Grp_Skin->setObjectName(QStringLiteral("Grp_Skin"));
    auto *sl = new QHBoxLayout(Grp_Skin);
    Cbx_Skin = new QComboBox(Grp_Skin);
    Cbx_Skin->setObjectName(QStringLiteral("Cbx_Skin"));
    Cbx_Skin->setEnabled(false);
    sl->addWidget(Cbx_Skin, 1);
    // Hidden list of SkinNames, paired by index with the display names in Cbx_Skin; Gravar writes
    // its current text to SKIN.
    DBCB_Skin = new QComboBox(Grp_Skin);
    DBCB_Skin->setObjectName(QStringLiteral("DBCB_Skin"));
    DBCB_Skin->setVisible(false);
    sl->addWidget(DBCB_Skin);
    auto *ver = new QPushButton(QStringLiteral("Visualizar Grades"), Grp_Skin);
    ver->setObjectName(QStringLiteral("Btn_VerObjs"));
    ver->setToolTip(QStringLiteral("Visualizar Grades"));
    ver->setAutoDefault(false);
    ButtonTag::set(ver, ButtonTag::VisibleEditing);
    sl->addWidget(ver);
    v->addWidget(Grp_Skin);

    // Sample grid that Visualizar Grades shows to preview the skin; Gravar and Cancelar hide it
    // again on page 0.
    Grp_Grade = new QGroupBox(w);
    Grp_Grade->setObjectName(QStringLiteral("Grp_Grade"));
    auto *gl = new QVBoxLayout(Grp_Grade);
    GRD_Exemplo = new QTableWidget(4, 3, Grp_Grade);
    GRD_Exemplo->setObjectName(QStringLiteral("GRD_Exemplo"));
    GRD_Exemplo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Autor"), QStringLiteral("Capitulos")});
    GRD_Exemplo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<std::tuple<QString, QString, int>> livros{{QStringLiteral("001"), QStringLiteral("Mateus"), 28},
                                                          {QStringLiteral("002"), QStringLiteral("Marcos"), 16},
                                                          {QStringLiteral("003"), QStringLiteral("Lucas"), 24},
                                                          {QStringLiteral("004"), QStringLiteral("João"), 21}};
    for (int r = 0; r < livros.size(); ++r) {
        GRD_Exemplo->setItem(r, 0, new QTableWidgetItem(std::get<0>(livros[r])));
        GRD_Exemplo->setItem(r, 1, new QTableWidgetItem(std::get<1>(livros[r])));
        GRD_Exemplo->setItem(r, 2, new QTableWidgetItem(QString::number(std::get<2>(livros[r]))));
    }
    gl->addWidget(GRD_Exemplo);
    auto *fecha = new QPushButton(QStringLiteral("Fechar Grade"), Grp_Grade);
    fecha->setObjectName(QStringLiteral("Btn_FechaGrade"));
    fecha->setIcon(Icones::icone(fecha->objectName()));
    fecha->setToolTip(QStringLiteral("Fechar Grade"));
    fecha->setAutoDefault(false);
    ButtonTag::set(fecha, ButtonTag::VisibleEditing);
    gl->addWidget(fecha);
    Grp_Grade->setVisible(false);
    v->addWidget(Grp_Grade);
    connect(ver, &QPushButton::clicked, Grp_Grade, &QWidget::show);
    connect(fecha, &QPushButton::clicked, Grp_Grade, &QWidget::hide);

    // Connected last; the handler ignores changes while m_carregando is set anyway.
    connect(Cbx_Skin, &QComboBox::currentIndexChanged, this, &TFrm_Parametro::Cbx_SkinPropertiesChange);
    return w;
}

// Both lists start at index 0. The two skin lists are matched by position, so SkinsExibidas and
// SkinNames must be in the same order.
void TFrm_Parametro::EncherCombox()
{
    // The list editors take their items from the descriptions; here only the two skin lists.
    Cbx_Skin->addItems(SkinsExibidas);
    DBCB_Skin->addItems(SkinNames);
    Cbx_Skin->setCurrentIndex(0);
    DBCB_Skin->setCurrentIndex(0);
}

// Also makes the photo choices, slider and hidden skin list follow row moves, resets and
// edit-state changes through carregaControles.
void TFrm_Parametro::SetarTabelas()
{
    for (auto it = m_editores.cbegin(); it != m_editores.cend(); ++it)
        it.value()->setDataset(dataset(it.key()));
    // The controls outside the record editors follow their rows.
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        Dataset *ds = it.value();
        connect(ds, &Dataset::currentChanged, this, &TFrm_Parametro::carregaControles);
        connect(ds, &Dataset::reset, this, &TFrm_Parametro::carregaControles);
        connect(ds, &Dataset::stateChanged, this, &TFrm_Parametro::carregaControles);
    }
}

// Radio groups, track bar and hidden skin-name list from their rows.
void TFrm_Parametro::carregaControles()
{
    // The old flag is saved and restored, because this also runs inside FormCreate, where the flag
    // must stay true.
    const bool antes = m_carregando;
    m_carregando = true;
    for (auto it = m_fotos.cbegin(); it != m_fotos.cend(); ++it) {
        Dataset *ds = dataset(it.key());
        int valor = 1; // "Banco de Dados" when the column is empty
        // Also falls back when the table is not loaded, has no row, or lacks the column.
        if (ds && ds->isActive() && ds->recNo() >= 0 && ds->hasField(GuardFoto) && !ds->fieldByName(GuardFoto).isNull())
            valor = ds->fieldByName(GuardFoto).asInteger();
        if (QAbstractButton *b = it.value()->button(valor))
            b->setChecked(true);
        // Photo choices can be changed only while a page is in editing and this table's row is in
        // editing.
        const bool editando = m_alterando && ds && ds->isEditing();
        for (QAbstractButton *b : it.value()->buttons())
            b->setEnabled(editando);
    }
    Dataset *cad = dataset(CadParametro);
    if (cad && cad->isActive()) {
        const bool linha = cad->recNo() >= 0;
        // With no row the slider shows 0.
        DBTr_Velocidade->setValue(linha ? cad->fieldByName(QStringLiteral("VELOCVOZ")).asInteger() : 0);
        DBTr_Velocidade->setEnabled(m_alterando && cad->isEditing());
        const int pos = posicaoSkinGravada();
        if (pos >= 0)
            DBCB_Skin->setCurrentIndex(pos);
    }
    m_carregando = antes;
}

// Returns the position of the trimmed SKIN value in SkinNames, or -1 when there is no row or the
// name is not in the list.
int TFrm_Parametro::posicaoSkinGravada() const
{
    Dataset *cad = dataset(CadParametro);
    if (!cad || !cad->isActive() || cad->recNo() < 0)
        return -1;
    return SkinNames.indexOf(cad->fieldByName(QStringLiteral("SKIN")).asString().trimmed());
}

// "S" only when the row exists and its trimmed USARSKIN is "S"; every other case gives "N".
QString TFrm_Parametro::usarSkinMarcado() const
{
    Dataset *cad = dataset(CadParametro);
    const bool marcado = cad && cad->isActive() && cad->recNo() >= 0
        && cad->fieldByName(QStringLiteral("USARSKIN")).asString().trimmed() == QLatin1String("S");
    return marcado ? QStringLiteral("S") : QStringLiteral("N");
}

// Tables that the page names but that were not loaded are skipped; an index out of range gives an
// empty list.
QList<Dataset *> TFrm_Parametro::datasetsDaPagina(int pagina) const
{
    QList<Dataset *> l;
    for (const QString &t : paginas().value(pagina).tabelasDoCiclo())
        if (Dataset *ds = dataset(t))
            l.append(ds);
    return l;
}

QList<RecordEditor *> TFrm_Parametro::editoresDaPagina(int pagina) const
{
    QList<RecordEditor *> l;
    for (const QString &t : paginas().value(pagina).tabelasDoCiclo())
        if (RecordEditor *ed = editor(t))
            l.append(ed);
    return l;
}

// A single m_alterando flag covers the whole dialog. The voice and skin combos, which lie outside
// the editors, are unlocked only for page 0. The photo choices and the slider are refreshed last.
void TFrm_Parametro::mudaEdicao(int pagina, bool editando)
{
    m_alterando = editando;
    fControlButtons(this, !editando);
    for (RecordEditor *ed : editoresDaPagina(pagina))
        ed->setEditing(editando);
    if (pagina == 0) {
        Cbx_Voz->setEnabled(editando);
        Cbx_Skin->setEnabled(editando);
    }
    carregaControles();
}

// Does nothing while any page is in editing, for an index outside paginas() (value() then gives an
// unnamed page), or while the page's Alterar button is disabled. Each of the page's tables enters
// editing, or gets a new row for the user when it is empty.
void TFrm_Parametro::Alterar(int pagina)
{
    const Pagina p = paginas().value(pagina);
    if (m_alterando || p.nome.isEmpty())
        return;
    if (QPushButton *b = button(p.btnAlterar)) {
        if (!b->isEnabled())
            return;
        b->setFocus();
    }
    const QList<Dataset *> lista = datasetsDaPagina(pagina);
    SetCamposSetEstComp(lista, {});
    const bool ok = ErrorReport::guarded([&] {
        for (Dataset *ds : lista) {
            if (ds->isEmpty()) {
                // A table with no row for the user: Gravar stores the user's first one.
                ds->append();
                ds->setValue(QStringLiteral("CDUSUARIO"), m_usuario);
            } else {
                ds->edit();
            }
        }
    });
    if (!ok) {
        // A page that could not enter editing stays as it was.
        for (Dataset *ds : lista)
            if (ds->isEditing())
                ErrorReport::guarded([ds] { ds->cancel(); });
        SetCamposSetEstComp(lista, {});
        return;
    }
    mudaEdicao(pagina, true);
}

// Every editor on the page must first accept its pending cell; if one refuses, the page stays in
// editing. A failed post also leaves it in editing. After a successful save the login's skin
// settings are refreshed from what was stored.
void TFrm_Parametro::Gravar(int pagina)
{
    if (!m_alterando)
        return;
    const QList<Dataset *> lista = datasetsDaPagina(pagina);
    for (RecordEditor *ed : editoresDaPagina(pagina))
        if (!ed->commit())
            return;
    Dataset *cad = dataset(CadParametro);
    const bool ok = ErrorReport::guarded([&] {
        if (pagina == 0) {
            Grp_Grade->setVisible(false);
            // The voice is stored as its combo index in text form; FormCreate here and the startup
            // verse window read it back with toInt.
            cad->setValue(QStringLiteral("VOZUSAR"), QString::number(Cbx_Voz->currentIndex()));
            cad->setValue(QStringLiteral("SKIN"), DBCB_Skin->currentText());
        }
        for (Dataset *ds : lista)
            if (ds->isEditing())
                ds->post();
    });
    // A row the database refused stays in editing, so nothing typed is lost.
    if (!ok)
        return;
    SetCamposSetEstComp(lista, {});
    mudaEdicao(pagina, false);
    const Pagina p = paginas().value(pagina);
    if (QPushButton *b = button(p.btnAlterar); b && b->isEnabled())
        b->setFocus();
    // Skin_Uso is already current, because Cbx_SkinPropertiesChange updates it on each choice;
    // only USARSKIN is taken from the saved row.
    if (pagina == 0)
        atualizaLogin(RecordScreen::login().Skin_Uso, usarSkinMarcado());
}

// Cancels the page's pending rows and leaves editing. On page 0 it also undoes the skin preview
// and the login changes made while editing.
void TFrm_Parametro::Cancelar(int pagina)
{
    if (!m_alterando)
        return;
    const QList<Dataset *> lista = datasetsDaPagina(pagina);
    if (pagina == 0)
        Grp_Grade->setVisible(false);
    ErrorReport::guarded([&] {
        for (Dataset *ds : lista)
            if (ds->isEditing())
                ds->cancel();
    });
    SetCamposSetEstComp(lista, {});
    mudaEdicao(pagina, false);
    const Pagina p = paginas().value(pagina);
    if (QPushButton *b = button(p.btnAlterar); b && b->isEnabled())
        b->setFocus();
    if (pagina == 0) {
        // For example, with the stored skin at position 2 and the combo showing 5, setting index 2
        // fires the handler. When the combo is already on 2 nothing would fire, so the handler is
        // called directly. m_alterando is already false here, so the handler only reapplies the
        // skin and does not write SKIN.
        const int pos = posicaoSkinGravada();
        const int volta = pos >= 0 ? pos : 0;
        if (Cbx_Skin->currentIndex() == volta)
            Cbx_SkinPropertiesChange(volta);
        else
            Cbx_Skin->setCurrentIndex(volta); // its change handler puts the stored skin back
        atualizaLogin(RecordScreen::login().Skin_Uso, usarSkinMarcado());
        Grp_Skin->setVisible(usarSkinMarcado() == QLatin1String("S"));
    }
}

// Uses the slider's value even outside editing, so a speed can be tried before it is saved;
// without an engine voice nothing is spoken.
void TFrm_Parametro::Btn_TestVelociClick()
{
    if (!m_voz || !m_voz->SpVoice)
        return;
    m_voz->SpVoice->setRate(DBTr_Velocidade->value());
    m_voz->Falar(Edt_TestVeloc->text());
}

// The chosen skin is applied at once as a preview and placed in the login. SKIN is written only
// while CADPARAMETRO is in editing, and the login's UsaSkin is left as it is. An index of -1 is
// ignored.
void TFrm_Parametro::Cbx_SkinPropertiesChange(int index)
{
    if (m_carregando || index < 0)
        return;
    DBCB_Skin->setCurrentIndex(index);
    const QString skin = SkinNames.value(index);
    Dataset *cad = dataset(CadParametro);
    if (m_alterando && cad && cad->isEditing())
        ErrorReport::guarded([&] { cad->setValue(QStringLiteral("SKIN"), skin); });
    atualizaLogin(skin, RecordScreen::login().UsaSkin);
    AplicaSkinSeparado(this, skin, RecordScreen::login().UsaSkin);
}

void TFrm_Parametro::DBChBx_SKINPropertiesChange()
{
    Grp_Skin->setVisible(usarSkinMarcado() == QLatin1String("S"));
}

// Works only while editing and while the cell, named Edr_ plus the column, is writable. The
// current path starts the chooser, and an empty answer leaves the cell unchanged.
void TFrm_Parametro::escolhePasta(const QString &coluna)
{
    RecordEditor *ed = editor(CadParametro);
    if (!m_alterando || !ed || !ed->isCellWritable(QStringLiteral("Edr_") + coluna))
        return; // outside editing the field keeps its value
    const QString titulo = coluna == QLatin1String("PHATFOTVID")
        ? QStringLiteral("Escolha a Pasta padrão para Inclusão de Fotos e Vídeos")
        : QStringLiteral("Escolha a Pasta padrão para Exportação de Relatórios");
    const QString atual = ed->cellText(QStringLiteral("Edr_") + coluna);
    const QString escolhida = DialogLayer::instance().folderName(titulo, atual);
    if (!escolhida.isEmpty())
        ed->setCellText(QStringLiteral("Edr_") + coluna, escolhida);
}

// Stores a changed copy of the login settings and, when the login window exists, its own two
// fields too.
void TFrm_Parametro::atualizaLogin(const QString &skin, const QString &usaSkin)
{
    ScreenLogin l = RecordScreen::login();
    l.Skin_Uso = skin;
    l.UsaSkin = usaSkin;
    RecordScreen::setLogin(l);
    if (Frm_Login) {
        Frm_Login->Skin_Uso = skin;
        Frm_Login->UsaSkin = usaSkin;
    }
}

// Checks every loaded table, not only those of the current page.
bool TFrm_Parametro::algumEditando() const
{
    for (Dataset *ds : m_datasets)
        if (ds->isEditing())
            return true;
    return false;
}

void TFrm_Parametro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Buttons are set to their browsing state on the first show only.
    if (!m_shown) {
        m_shown = true;
        fControlButtons(this, true);
    }
}

// Closing is refused while any table is in editing.
void TFrm_Parametro::closeEvent(QCloseEvent *event)
{
    if (algumEditando()) {
        event->ignore(); // Gravar or Cancelar first
        return;
    }
    QDialog::closeEvent(event);
    release();
}

void TFrm_Parametro::reject()
{
    // Esc is likewise ignored while any table is in editing.
    if (algumEditando())
        return;
    release();
    QDialog::reject();
}

void TFrm_Parametro::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 is swallowed whenever Alt is among the modifiers.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Editors are unbound first. Then each dataset is disconnected, so closing it no longer calls
// carregaControles, and closed. Finally the voice and both loaders that supplied the datasets are
// freed. m_released makes later calls return at once.
void TFrm_Parametro::release()
{
    if (m_released)
        return;
    m_released = true;
    for (RecordEditor *ed : std::as_const(m_editores))
        ed->setDataset(nullptr);
    for (Dataset *ds : std::as_const(m_datasets)) {
        disconnect(ds, nullptr, this, nullptr);
        ds->close();
    }
    m_datasets.clear();
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    m_parametro.reset();
    m_parametroA.reset();
}
