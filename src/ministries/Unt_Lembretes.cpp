/*
 * The reminders screen is a RecordScreen cut down to a card list. The constructor builds the
 * note's data object and a RecordScreenSpec, builds the cards in montaTela before FormCreate, and
 * binds the cards to mainDataset() once FormCreate has run. montaTela hides the tabs and the grid
 * and deletes the edit buttons, so a note comes in only through Btn_IncluirClick. That method asks
 * for the values in a TDialogo and appends a row under the next code. Each card's picture follows
 * its row's priority through ListasLembrete::Prioridade, and the read-aloud button is rerouted
 * through Btn_OuvirLembreteClick.
 */
#include "ministries/Unt_Lembretes.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "ministries/Cls_Lembrete.h"
#include "platform/os/Clock.h"
#include "platform/ui/CardList.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace ListasLembrete {
// Each priority text is paired with a picture index of Img_Prioridade, so "Média" shows picture 2
// and "Baixa" picture 4.
const FixedList Prioridade{{"Urgente", "Alta", "Média", "Normal", "Baixa"}, {0, 1, 2, 3, 4}};
} // namespace ListasLembrete

namespace {
namespace L = ListasLembrete;
}

TFrm_Lembretes::TFrm_Lembretes(QWidget *parent) : RecordScreen(parent), Img_Prioridade(ImageList::marks(5, QSize(24, 24)))
{
    setObjectName(QStringLiteral("Frm_Lembretes"));
    auto lembrete = std::make_unique<TLembrete>(login().Conexao);
    lembrete->MontaLembrete();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Lembretes");
    s.table = QStringLiteral("LEMBRETE");
    s.key = QStringLiteral("CDLEMBRETE");
    s.noun = QStringLiteral("Lembrete");
    s.gridName = QStringLiteral("LISTALEMBRETE"); // the cards take GRD_LEMBRETE
    s.main = lembrete->Qry_Geral();
    s.msgNoRowToDelete = QStringLiteral("Não há Lembrete selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar esse Lembrete ???");
    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    // Fields and captions pair by position, so TITULO is read with "Titulo" and DESC_LEMBR with
    // "Descrição do Lembrete"; both lists must keep the same length and order.
    s.readAloudFields = {QStringLiteral("TITULO"), QStringLiteral("LEMBR_PARA"), QStringLiteral("PRIORIDADE"),
                         QStringLiteral("DESC_LEMBR")};
    s.readAloudCaptions = {QStringLiteral("Titulo"), QStringLiteral("Lembrete para"), QStringLiteral("Prioridade"),
                           QStringLiteral("Descrição do Lembrete")};

    // The cards are built and placed first; they get their dataset only at the end of the
    // constructor, after FormCreate has taken the data object and the spec.
    montaTela();
    FormCreate(std::move(lembrete), std::move(s));
    GRD_LEMBRETE->setDataset(mainDataset());
}

TFrm_Lembretes::~TFrm_Lembretes() = default;

TLembrete *TFrm_Lembretes::Lembrete() const { return static_cast<TLembrete *>(dataObject()); }

void TFrm_Lembretes::montaTela()
{
    // The screen only browses its cards: no list grid, no edit panel, no edit cycle.
    pages()->tabBar()->hide();
    grid()->hide();
    // These buttons are deleted, not hidden; after this, this file looks up only Btn_Ouvir,
    // Btn_Apagar and Btn_Incluir.
    for (const char *nome : {"Btn_Alterar", "Btn_Gravar", "Btn_Cancelar", "Btn_Exportar", "Btn_Imprimir", "Btn_FechaEdicao"})
        delete button(QLatin1String(nome));

    GRD_LEMBRETE = new CardList(this);
    GRD_LEMBRETE->setObjectName(QStringLiteral("GRD_LEMBRETE"));
    GRD_LEMBRETE->setFields({{QStringLiteral("Título"), QStringLiteral("TITULO")},
                             {QStringLiteral("Lembrete Para"), QStringLiteral("LEMBR_PARA")},
                             {QStringLiteral("Prioridade"), QStringLiteral("PRIORIDADE")},
                             {QStringLiteral("Data de Aviso"), QStringLiteral("DT_AVISO")},
                             {QStringLiteral("Descrição do Lembrete"), QStringLiteral("DESC_LEMBR")}});
    // With no dataset or no PRIORIDADE column the card has no picture, and a text not in the list
    // also gives none, since imageOf is then below 0; "Alta" gives index 1.
    GRD_LEMBRETE->setPicture([this](int row) {
        Dataset *ds = mainDataset();
        if (!ds || ds->fieldIndex(QStringLiteral("PRIORIDADE")) < 0)
            return QPixmap();
        const int i = L::Prioridade.imageOf(ds->valueAt(row, ds->fieldIndex(QStringLiteral("PRIORIDADE"))).toString());
        return i >= 0 ? Img_Prioridade.pixmap(i) : QPixmap();
    });
    addListView(GRD_LEMBRETE, ListViewPlace::BeforeGrid);
    auto *teclas = new KeyFilter(KeyFilter::Variant::A, this);
    teclas->attach(GRD_LEMBRETE);

    // Bottom bar: navigator, read-aloud, " Incluir", and "Apagar" at the right.
    QPushButton *ouvir = button(QStringLiteral("Btn_Ouvir"));
    placeOnButtonBar(ouvir, BarPlace::AfterNavigator);
    placeOnButtonBar(button(QStringLiteral("Btn_Apagar")), BarPlace::End);
    button(QStringLiteral("Btn_Incluir"))->setToolTip(QStringLiteral("Incluir"));
    // Reading aloud an empty list says nothing.
    disconnect(ouvir, &QPushButton::clicked, this, &RecordScreen::Btn_OuvirClick);
    connect(ouvir, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_OuvirLembreteClick(); }); });
}

QString TFrm_Lembretes::nomeDoUsuario() const
{
    // The name chosen at login.
    const ScreenLogin &l = login();
    // Without a connection or its configuration connection the name is empty, so the "Lembrete
    // Para:" row starts blank.
    if (!l.Conexao || !l.Conexao->ConexaoCFG)
        return {};
    Dataset usuario(l.Conexao->ConexaoCFG);
    usuario.setSql(QStringLiteral("SELECT NOMEENTRADA FROM CADUSUARIO WHERE CDUSUARIO = :CDUSUARIO"));
    usuario.setParam(QStringLiteral("CDUSUARIO"), l.CodUsuario);
    usuario.open();
    // A recNo() below 0 is taken as no matching user and also gives an empty name.
    return usuario.recNo() >= 0 ? usuario.fieldByName(QStringLiteral("NOMEENTRADA")).asString() : QString();
}

void TFrm_Lembretes::Btn_IncluirClick()
{
    if (isReadOnlyMode() || !takeFocus(button(QStringLiteral("Btn_Incluir"))))
        return;
    ErrorReport::guarded([this] {
        // Any speech in progress is stopped before the prompt opens.
        if (Voz())
            Voz()->PararFala();
        TDialogo dia;
        dia.titulo = QStringLiteral("Novo Lembrete");
        dia.conexao = mainDataset()->connection();
        dia.image_combo = &Img_Prioridade;
        const QString categoria = QStringLiteral("Lembrete");
        dia.categorias[0] = categoria;
        // The row order fixes the indexes used below: 0 title, 1 for whom, 2 priority, 3 notice
        // date, 4 text; itensImagem(2, …) and colunas[] depend on it.
        dia.preencherLinhas(categoria,
                            {{QStringLiteral("Titulo:"), QStringLiteral("String"), QStringLiteral("Informe o Titulo do Lembrete")},
                             {QStringLiteral("Lembrete Para:"), QStringLiteral("String"),
                              QStringLiteral("Informe para quem é o Lembrete"), nomeDoUsuario()},
                             {QStringLiteral("Prioridade:"), QStringLiteral("imgcombo"), QStringLiteral("Informe a prioridade do Lembrete")},
                             {QStringLiteral("Data para Aviso:"), QStringLiteral("datetime"), QStringLiteral("Informe a Data para Aviso"),
                              Clock::today()},
                             {QStringLiteral("Descrição do Lembrete:"), QStringLiteral("Memo"),
                              QStringLiteral("Informe a Descrição do Lembrete")}});
        dia.itensImagem(2, L::Prioridade);
        dia.executar();
        // A typed "Cancelado" reads like a cancel and is taken as one.
        if (!dia.confirmado() || dia.valor_linhas.value(0).toString() == TDialogo::cancelado())
            return;

        Dataset *ds = mainDataset();
        // The code is taken before append(), so the row gets its key as its first value.
        const QString codigo = nextCode(QStringLiteral("CDLEMBRETE"), QStringLiteral("LEMBRETE"));
        ds->append();
        try {
            ds->setValue(QStringLiteral("CDLEMBRETE"), codigo);
            const char *colunas[] = {"TITULO", "LEMBR_PARA", "PRIORIDADE", "DT_AVISO", "DESC_LEMBR"};
            // Null or empty values are skipped and leave the column as append() left it; row 3
            // comes from a datetime editor and is stored as a date alone.
            for (int i = 0; i < 5; ++i) {
                const QVariant v = dia.valor_linhas.value(i);
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                    continue;
                ds->setValue(QLatin1String(colunas[i]), i == 3 ? QVariant(v.toDate()) : v);
            }
            ds->post();
        } catch (...) {
            // On any exception the appended row is cancelled before the rethrow, so no half-filled
            // row is left pending in the dataset.
            ds->cancel();
            throw;
        }
    });
}

void TFrm_Lembretes::Btn_OuvirLembreteClick()
{
    // An empty currentKey() is taken as no selected card, and the base read-aloud is then not
    // called.
    if (currentKey().isEmpty())
        return;
    Btn_OuvirClick();
}
