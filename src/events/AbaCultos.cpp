/*
 * Builds and runs the services tab of an event screen. It shows four list grids over the event
 * object's service, opportunity, sermon and testimony datasets, each in a titled panel with a
 * navigator and a button bar. When the services dataset moves to another row or resets,
 * CultoDataChange re-queries the other three lists for the current service and event. The buttons
 * read a row aloud through the screen's voice object, or build a fixed-size modal information
 * window from a layout table (conteudo, or the kind's programme texts for window 5), or open the
 * service screen while IdCulto holds the chosen code. Every button action and data-change handler
 * runs inside ErrorReport::guarded.
 */
#include "events/AbaCultos.h"
#include "core/AbreTela.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "events/Unt_Evento.h"
#include "events/VinculoServico.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EqualCells.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One control of an information window: a heading with its value beside it, or a section title over a memo.
struct Item
{
    const char *texto; // the heading's or the section title's text
    // Position in the window, in pixels, of the heading or the section title.
    int left, top;
    const char *campo; // the field shown
    int valorLeft;     // headings: where the value starts; sections: their width
    int memoTop = 0, memoWidth = 0, memoHeight = 0; // sections only
    // True only for items made by secao; it sends montaJanela down the title-plus-memo branch.
    bool secao = false;
};
// A heading: its text at (l, top), with the field's value label starting at valorLeft on the same
// line; the memo fields stay 0.
Item rotulo(const char *t, int l, int top, const char *campo, int valorLeft) { return {t, l, top, campo, valorLeft}; }
// A section: a title largura wide at (l, top), and a memo at (l, memoTop), memoHeight high. A
// memoWidth of 0 makes the memo as wide as the title, so secao(..., 289, ..., 81, 192) gives a 289
// by 192 memo at y 81.
Item secao(const char *t, int l, int top, int largura, const char *campo, int memoTop, int memoHeight, int memoWidth = 0)
{
    // Aggregate order matters here: largura fills valorLeft, which montaJanela reads as the
    // title's width for sections.
    return {t, l, top, campo, largura, memoTop, memoWidth ? memoWidth : largura, memoHeight, true};
}

// Layout of one information window: the title bar text, the fixed height in pixels (every window
// is LarguraInfo wide), and its controls in creation order.
struct Conteudo
{
    const char *caption;
    int height;
    QList<Item> itens;
};

// Layout by window number: 1 sermon, 2 opportunity, 3 testimony, and any other number the service
// layout. montaJanela calls it only for windows other than Programacao. The function-local statics
// are built once, on the first call.
const Conteudo &conteudo(int n)
{
    // Two 289-wide columns sit at x 15 and x 310, then a full-width section of 584: 15 + 584 =
    // 599, which leaves 20 of the window's 619.
    static const Conteudo j1{"Informações da Pregação", 706,
                           {rotulo("Titulo:", 15, 12, "IDENTIFICACAO", 63), rotulo("Tema:", 15, 36, "TEMA_PREG", 63),
                            rotulo("Tempo:", 350, 12, "TEMPO", 403), rotulo("É Membro:", 498, 12, "MEMBRO", 571),
                            rotulo("É Convidado:", 485, 36, "CONVIDADO", 571),
                            secao("Pregador(es)", 15, 62, 289, "PREGADORES", 81, 192),
                            secao("Palavras Pregadas", 310, 62, 289, "PLV_PREGADAS", 81, 192),
                            secao("Observação da Palavra", 15, 284, 289, "OBSPLVRA", 303, 192),
                            secao("Observação da Pregação", 310, 284, 289, "OBS_PREGACAO", 303, 192),
                            secao("Observação do Pregador", 15, 507, 584, "OBSPREGADOR", 527, 137)}};
    static const Conteudo j2{"Informações da Oportunidade", 488,
                           {rotulo("Orador:", 15, 12, "ORADOR", 67), rotulo("Palavra Opor.:", 15, 36, "PLVOPOR", 112),
                            rotulo("Tempo:", 350, 12, "TEMPO", 403), rotulo("É Membro:", 498, 12, "MEMBRO", 571),
                            rotulo("É Convidado:", 485, 36, "CONVIDADO", 571),
                            secao("Observação da Oportunidade", 15, 62, 289, "OBSOPO", 81, 192),
                            secao("Observação da Palavra", 310, 62, 289, "OBSPLVRA", 81, 192),
                            secao("Observação do Orador", 15, 286, 584, "OBSORADOR", 305, 137)}};
    static const Conteudo j3{"Informações do Testemunho", 488,
                           {rotulo("Titulo:", 15, 12, "IDENTIFICACAO", 67), rotulo("Primeira Vez que Testemunha:", 15, 36, "PRIMVEZ", 219),
                            rotulo("Tempo:", 350, 12, "TEMPO", 403), rotulo("É Membro:", 498, 12, "MEMBRO", 571),
                            rotulo("É Convidado:", 485, 36, "CONVIDADO", 571),
                            secao("Testemunhante(s)", 15, 62, 289, "TESTEMUNHANTES", 81, 192),
                            secao("Descrição do Testemunho", 310, 62, 289, "DESC_TESTEMUNHO", 81, 192),
                            secao("Observação do Testemunho", 15, 286, 584, "OBS_TESTEMUNHO", 305, 137)}};
    static const Conteudo j4{"Informações do Culto", 398,
                           {rotulo("Culto:", 15, 12, "IDENTIFICACAO", 59), rotulo("Data:", 15, 36, "DTA_CULTO", 59),
                            rotulo("Duração:", 166, 36, "DURACAO", 230), rotulo("Quantidade Pessoas:", 357, 36, "QTD_GERAL", 498),
                            secao("Observação do Culto:", 15, 71, 584, "OBSERVACAO", 90, 263)}};
    switch (n) {
    case 1:
        return j1;
    case 2:
        return j2;
    case 3:
        return j3;
    default:
        return j4;
    }
}

// What a value label shows: a date in the system's short format, a count as a whole number.
// An empty count reads 0. A record without the column is a fault of its table, told to the user instead of
// an empty window.
QString valorTexto(Dataset *ds, const QString &campo)
{
    // No dataset, a closed one or no current row gives an empty value rather than an error.
    // registro can return null for the programme window.
    if (!ds || !ds->isActive() || ds->recNo() < 0)
        return {};
    if (!ds->hasField(campo))
        throw Error(QStringLiteral("A janela de informações não encontrou a coluna %1.").arg(campo));
    const QVariant v = ds->value(campo);
    // QTD_GERAL is tested by name before the null check, so an empty count shows "0" rather than a
    // blank.
    if (campo == QLatin1String("QTD_GERAL"))
        return QString::number(v.isNull() ? 0 : v.toLongLong());
    if (v.isNull())
        return {};
    // Dates and datetimes use the default locale's short date format; toDate drops the time part
    // of a datetime.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    return v.toString();
}

// Width of every information window. montaJanela keeps value labels within it, less an 8-pixel
// margin.
const int LarguraInfo = 619;

// The information windows' font is Tahoma 11 pt: bold for values, underlined for headings and
// section titles.
QFont tahoma(bool negrito = false, bool sublinhado = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(11);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    return f;
}

} // namespace

AbaCultos::AbaCultos(TFrm_Evento *tela) : QWidget(nullptr), m_tela(tela)
{
    setObjectName(QStringLiteral("Pnl_Cultos"));
    // The column sets come from the kind's services-tab description, and the datasets from the
    // screen's event object, so both must exist before the tab is built.
    const EventServicesSection &s = tela->kind().servicesTab;
    TEvento *e = tela->Evento();
    // Each grid is named GRD_<nome> with view GRV_<nome> and shares the screen's image list. Its
    // columns are added between beginUpdate and endUpdate.
    auto grade = [this, tela](const QString &nome, Dataset *ds, const QList<ListColumn> &colunas) {
        auto *g = new ListGrid(this);
        g->setObjectName(QStringLiteral("GRD_") + nome);
        g->setViewName(QStringLiteral("GRV_") + nome);
        g->setImages(&tela->Img_Combo);
        g->setDataset(ds);
        g->setKeyFilter(tela->kind().keyFilter);
        g->beginUpdate();
        for (const ListColumn &c : colunas)
            g->addColumn(c);
        g->endUpdate();
        g->setEmptyText(QString());
        g->setFilterTranslation(true);
        return g;
    };
    GRD_CULTO = grade(QStringLiteral("CULTO"), e->Servicos(), s.services);
    GRD_OPORTU = grade(QStringLiteral("OPORTU"), e->Oportunidades(), s.opportunities);
    GRD_PREG = grade(QStringLiteral("PREG"), e->Pregacoes(), s.sermons);
    GRD_TEST = grade(QStringLiteral("TEST"), e->Testemunhos(), s.testimonies);

    // Each button is tagged EnabledBrowsing and gets its text twice. Its click runs the action
    // inside ErrorReport::guarded, so an Error thrown while a window is built, such as
    // valorTexto's missing column, does not leave the slot.
    auto botao = [this](const char *nome, const char *texto, QStyle::StandardPixmap icone, std::function<void()> acao) {
        QPushButton *b = RecordScreen::makeButton(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(texto),
                                                  ButtonTag::EnabledBrowsing, icone);
        connect(b, &QPushButton::clicked, this, [acao] { ErrorReport::guarded(acao); });
        return b;
    };
    const auto ouvir = QStyle::SP_MediaVolume, info = QStyle::SP_MessageBoxInformation;
    // Made ahead of the panel so it can go last in the service bar, after the nullptr that becomes
    // a stretch.
    QPushButton *irCulto = botao("Btn_IrCulto", "Ir a este Culto", QStyle::SP_ArrowForward, [this] { Btn_IrCultoClick(); });
    // Two columns of half the tab's width (the right one flush right), each cut into two lists of half its
    // height: services over opportunities, sermons over testimonies.
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *colunas = new EqualCells(2, 1, this);
    colunas->setLastColumnRight(true);
    l->addWidget(colunas);
    auto *esquerda = new EqualCells(1, 2), *direita = new EqualCells(1, 2);
    esquerda->setObjectName(QStringLiteral("Pnl_OporCulto"));
    direita->setObjectName(QStringLiteral("Pnl_PregTest"));
    colunas->place(esquerda, 0, 0);
    colunas->place(direita, 1, 0);
    // The nullptr in this list becomes a stretch in painel, pushing "Ir a este Culto" to the bar's
    // right edge.
    esquerda->place(painel(QStringLiteral("Pnl_GrdCulto"), QStringLiteral("Culto"), GRD_CULTO,
                           {botao("Btn_OuvCulto", "Ouvir Dados", ouvir, [this] { Ouvir(Culto); }),
                            botao("Btn_InfCult", "Ver Informações", info, [this] { Informacao(Culto); }), nullptr, irCulto}),
                    0, 0);
    esquerda->place(painel(QStringLiteral("Pnl_GrdOportu"), QStringLiteral("Oportunidades"), GRD_OPORTU,
                           {botao("Btn_OuvOportu", "Ouvir Dados", ouvir, [this] { Ouvir(Oportunidade); }),
                            botao("Btn_InfOpor", "Ver Informações", info, [this] { Informacao(Oportunidade); })}),
                    0, 1);
    direita->place(painel(QStringLiteral("Pnl_GrdPreg"), QStringLiteral("Pregação"), GRD_PREG,
                          {botao("Btn_OuvPreg", "Ouvir Dados", ouvir, [this] { Ouvir(Pregacao); }),
                           botao("Btn_InfPreg", "Ver Informações", info, [this] { Informacao(Pregacao); })}),
                   0, 0);
    direita->place(painel(QStringLiteral("Pnl_GrdTest"), QStringLiteral("Testemunho"), GRD_TEST,
                          {botao("Btn_OuvTest", "Ouvir Dados", ouvir, [this] { Ouvir(Testemunho); }),
                           botao("Btn_InfTest", "Ver Informações", info, [this] { Informacao(Testemunho); })}),
                   0, 1);

    // Both a row change and a reset of the services list re-query the three dependent lists, so
    // they always follow the chosen service.
    Dataset *servicos = e->Servicos();
    auto muda = [this] { ErrorReport::guarded([this] { CultoDataChange(); }); };
    connect(servicos, &Dataset::currentChanged, this, muda);
    connect(servicos, &Dataset::reset, this, muda);
}

// Stacks a title bar, the grid (taking all spare height), a navigator on the grid's dataset and a
// 40-pixel button bar. Each null in botoes becomes a stretch. For example, {a, b, nullptr, c} puts
// a and b on the left and c on the right. With no null, one trailing stretch keeps the buttons
// left-aligned.
QWidget *AbaCultos::painel(const QString &nome, const QString &titulo, ListGrid *grade, const QList<QPushButton *> &botoes)
{
    auto *p = new QWidget(this);
    p->setObjectName(nome);
    auto *v = new QVBoxLayout(p);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *t = new QLabel(titulo, p);
    t->setAlignment(Qt::AlignCenter);
    QFont f = t->font();
    f.setPixelSize(16);
    t->setFont(f);
    t->setStyleSheet(QStringLiteral("QLabel { background: #00ff00; color: black; padding: 2px; }"));
    auto *nav = new Navigator(p);
    nav->setDataset(grade->dataset());
    auto *barra = new QWidget(p);
    barra->setFixedHeight(40);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(2, 2, 2, 2);
    for (QPushButton *b : botoes) {
        if (!b) {
            h->addStretch();
            continue;
        }
        // The buttons were made with the tab as parent and move into the bar here.
        b->setParent(barra);
        h->addWidget(b);
    }
    if (!botoes.contains(nullptr))
        h->addStretch();
    v->addWidget(t);
    v->addWidget(grade, 1);
    v->addWidget(nav);
    v->addWidget(barra);
    return p;
}

void AbaCultos::CultoDataChange()
{
    TEvento *e = m_tela->Evento();
    Dataset *servicos = e->Servicos();
    // Skipped while services is closed or being edited, so an unsaved service row does not reload
    // the lists.
    if (!servicos->isActive() || servicos->isEditing())
        return;
    const QString chave = m_tela->kind().event.key;
    const QString evento = m_tela->Codigo();
    // With no current row the code is an empty string, and the lists are opened for that value.
    const QString culto = servicos->recNo() >= 0 ? servicos->value(QStringLiteral("CDCULTO")).toString() : QString();
    const QVariantMap p{{QStringLiteral("CDCULTO"), culto}, {QStringLiteral("EVENTO"), evento}};
    struct Lista { Dataset *ds; const EventTable &t; };
    const EventKind &k = m_tela->kind();
    for (const Lista &l : {Lista{e->Pregacoes(), k.sermons}, Lista{e->Oportunidades(), k.opportunities}, Lista{e->Testemunhos(), k.testimonies}}) {
        // A list that is being edited keeps its statement and rows, because close() would drop its
        // pending changes.
        if (l.ds->isEditing())
            continue;
        l.ds->close();
        l.ds->clearParams();
        // The table and the event key column are spliced into the text; only the service code and
        // the event code go as parameters. The constructor of TEvento passes these names to
        // RecordScreen::requireIdentifier.
        l.ds->setSql(QStringLiteral("SELECT * FROM %1 WHERE CDCULTO = :CDCULTO AND %2 = :EVENTO").arg(l.t.table, chave));
        for (auto it = p.begin(); it != p.end(); ++it)
            l.ds->setParam(it.key(), it.value());
        l.ds->open();
    }
}

// Maps a window number to the dataset it shows. Programacao and any unknown number give the events
// dataset.
Dataset *AbaCultos::origem(int janela) const
{
    TEvento *e = m_tela->Evento();
    switch (janela) {
    case Pregacao:
        return e->Pregacoes();
    case Oportunidade:
        return e->Oportunidades();
    case Testemunho:
        return e->Testemunhos();
    case Culto:
        return e->Servicos();
    default:
        return e->Evento();
    }
}

void AbaCultos::Informacao(int janela)
{
    Dataset *ds = origem(janela);
    if (!ds || !ds->isActive() || ds->isEditing() || ds->recNo() < 0)
        return;
    const QString chave = m_tela->kind().event.key;
    // The row must have a non-empty event key. A missing key column is a silent no-op here, unlike
    // valorTexto, which throws.
    if (!ds->hasField(chave) || ds->value(chave).toString().isEmpty())
        return;
    // A kind with no programme texts opens no Programacao window.
    if (janela == Programacao && m_tela->kind().servicesTab.programme.isEmpty())
        return;
    CriaFrmInfo(janela);
}

QDialog *AbaCultos::montaJanela(int n)
{
    // Held until built: a value that cannot be read leaves no half-built window behind.
    auto janela = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A raw pointer for the lambdas; the unique_ptr keeps ownership until release.
    QDialog *f = janela.get();
    f->setObjectName(QStringLiteral("FrmInfo"));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(255, 128, 0));
    f->setPalette(pal);
    // Memos take f as parent, so they go with the window. The value is appended after clear as a
    // single block of text.
    auto memo = [f](const QString &campo, const QString &valor, QRect r) {
        auto *m = new QPlainTextEdit(f);
        m->setObjectName(QStringLiteral("Mmo_") + campo);
        m->setFont(tahoma());
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setGeometry(r);
        m->clear();
        m->appendPlainText(valor);
        return m;
    };
    auto label = [f](const QString &nome, const QString &texto, QFont fonte, QRect r, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(texto, f);
        l->setObjectName(nome);
        l->setFont(fonte);
        l->setAlignment(a);
        l->setGeometry(r);
        return l;
    };
    int altura = 0;
    // Up to three programme texts, each read from its own record (event or other information),
    // stacked at fixed tops. Entries past the third are ignored.
    if (n == Programacao) {
        const EventServicesSection &s = m_tela->kind().servicesTab;
        f->setWindowTitle(QStringLiteral("Programação e Atividades"));
        altura = s.programmeHeight;
        // Titles at 12, 236, 455 and their memos 20 below, 192 high.
        const int topos[] = {12, 236, 455};
        for (int i = 0; i < s.programme.size() && i < 3; ++i) {
            const ProgrammeText &t = s.programme[i];
            Dataset *ds = m_tela->Evento()->registro(t.record);
            label(QStringLiteral("Lbl_Titulo_") + t.field, t.title, tahoma(false, true), QRect(15, topos[i], 584, 18), Qt::AlignCenter);
            // The first memo sits 20 below its title and the others 19: 12 + 20 = 32, 236 + 19 =
            // 255, 455 + 19 = 474.
            memo(t.field, valorTexto(ds, t.field), QRect(15, topos[i] + (i == 0 ? 20 : 19), 584, 192));
        }
    } else {
        const Conteudo &j = conteudo(n);
        Dataset *ds = origem(n);
        f->setWindowTitle(QString::fromUtf8(j.caption));
        altura = j.height;
        for (const Item &it : j.itens) {
            const QString campo = QString::fromLatin1(it.campo);
            if (it.secao) {
                // Only the service window's section title is left-aligned; the others are centred.
                const bool plano = n == Culto; // the service's is a plain underlined label
                label(QStringLiteral("Lbl_Titulo_") + campo, QString::fromUtf8(it.texto), tahoma(false, true),
                      QRect(it.left, it.top, it.valorLeft, 18), plano ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                memo(campo, valorTexto(ds, campo), QRect(it.left, it.memoTop, it.memoWidth, it.memoHeight));
            } else {
                // The heading starts 10 wide, is sized to its text, and is then forced back to 18
                // high; the value label below does the same.
                QLabel *cab = label(QStringLiteral("Lbl_Cab_") + campo, QString::fromUtf8(it.texto), tahoma(false, true),
                                    QRect(it.left, it.top, 10, 18));
                cab->adjustSize();
                cab->resize(cab->width(), 18);
                QLabel *val = label(QStringLiteral("Lbl_") + campo, valorTexto(ds, campo), tahoma(true), QRect(it.valorLeft, it.top, 10, 18));
                val->adjustSize();
                val->resize(val->width(), 18);
                // A wider stand-in for Tahoma must neither run the heading into its value nor push the value
                // out of the window: the pair moves left as far as needed.
                const int junto = qMax(it.valorLeft, cab->geometry().right() + 5);
                const int recuo = qMax(0, junto + val->width() - (LarguraInfo - 8));
                cab->move(qMax(4, cab->x() - recuo), it.top);
                val->move(qMax(cab->geometry().right() + 5, junto - recuo), it.top);
            }
        }
    }
    // Fixed at LarguraInfo by the chosen height; a window with no programme texts gets the kind's
    // programmeHeight all the same.
    f->setFixedSize(LarguraInfo, altura);
    // Ownership passes to the caller only here, after every value has been read.
    return janela.release();
}

void AbaCultos::CriaFrmInfo(int n)
{
    // montaJanela may throw from valorTexto. The unique_ptr frees the window after the modal run,
    // or when an exception leaves the method.
    std::unique_ptr<QDialog> f(montaJanela(n));
    DialogLayer::instance().exec(f.get());
}

void AbaCultos::Ouvir(int n)
{
    const EventServicesSection &s = m_tela->kind().servicesTab;
    // Window numbers with no read-aloud list, such as Programacao or an unknown number, get null
    // and do nothing.
    const EventServicesSection::ReadAloud *r = n == Culto          ? &s.servicesRead
                                               : n == Oportunidade ? &s.opportunitiesRead
                                               : n == Pregacao     ? &s.sermonsRead
                                               : n == Testemunho   ? &s.testimoniesRead
                                                                   : nullptr;
    // With eventCheck set, a true result from Verifica() cancels the reading.
    if (!r || (r->eventCheck && m_tela->Verifica()))
        return;
    Dataset *ds = origem(n);
    TVoz *voz = m_tela->Voz();
    if (!ds || !ds->isActive() || ds->recNo() < 0 || !voz)
        return;
    // The fields and captions are passed as configured, with a list of zeros of the same length as
    // fields.
    voz->FalarDados(ds, r->fields, r->captions, QList<int>(r->fields.size(), 0));
}

void AbaCultos::Btn_IrCultoClick()
{
    Dataset *servicos = m_tela->Evento()->Servicos();
    if (!servicos->isActive() || servicos->recNo() < 0) {
        Dialogs::information(QStringLiteral(" Atenção Sem Culto"), QStringLiteral("Não há Culto para Acessar a Tela !!!"));
        return;
    }
    // Any speech in progress is stopped before leaving for the service screen.
    if (TVoz *voz = m_tela->Voz())
        voz->PararFala();
    IdCulto = servicos->value(QStringLiteral("CDCULTO")).toString();
    // IdCulto holds the service code only while AbreTela::abrir runs. Limpa's destructor clears it
    // on return and when an exception leaves the method.
    struct Limpa { ~Limpa() { IdCulto.clear(); } } limpa;
    // The service screen under the user's own rights on it, and never more than this screen has.
    AbreTela::abrir(m_tela, QStringLiteral("202"), m_tela->Acesso);
}
