/*
 * The prayer-request screen is a full RecordScreen described entirely as data. The constructor
 * builds the request's data object, puts the list columns, two editor pages, defaults for new
 * rows, read-aloud fields, export names and printing into a RecordScreenSpec, and hands both to
 * FormCreate. After FormCreate it adds two editor buttons, one that picks participant members and
 * one that looks up the postal code for the main dataset. The FixedLists pair each choice text
 * with a picture of Img_Combos, and the helpers in the anonymous namespace only shorten the editor
 * rows and fixed values.
 */
#include "ministries/Unt_PedidoOra.h"
#include "core/Funcoes.h"
#include "core/SharedLists.h"
#include "core/PostalCodeLookup.h"
#include "members/Unt_SelecaoMembros.h"
#include "ministries/Cls_PedidoOra.h"
#include "ministries/Unt_DtmPedOracao.h"
#include "platform/os/Clock.h"

namespace ListasPedidoOra {
// Img_Combos holds ten marks, 0 to 9, and the lists share them without overlap: Sexo takes 0 and
// 1, LogicoSN 2 and 3, and Status 4 to 9. Estados has no pictures and is used as a plain Combo.
const FixedList LogicoSN{SharedLists::LogicoSN, {2, 3}};
const FixedList Sexo{{"Masculino", "Feminino"}, {0, 1}};
const FixedList Status{{"Pendente", "Já Realizada", "Oração Diária", "Oração Semanal", "Oração Mensal", "Outros"},
                       {4, 5, 6, 7, 8, 9}};
const FixedList Estados{SharedLists::Estados, {}};
} // namespace ListasPedidoOra

namespace {
namespace L = ListasPedidoOra;

// With no kind given, a row is plain text with an empty list; the list is moved into the row.
EditorRow linha(const QString &caption, const QString &field, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorRow(caption, field, kind, std::move(list));
}
// A yes/no row, shown as a picture combo over LogicoSN.
EditorRow sn(const QString &caption, const QString &field) { return linha(caption, field, EditorKind::ImageCombo, L::LogicoSN); }
FixedValue fixo(const char *column, const QString &value)
{
    // The lambda keeps its own copy of value, so the string passed in need not outlive the spec.
    return {QLatin1String(column), [value] { return QVariant(value); }};
}
} // namespace

TFrm_PedidoOra::TFrm_PedidoOra(QWidget *parent) : RecordScreen(parent), Img_Combos(ImageList::marks(10))
{
    setObjectName(QStringLiteral("Frm_PedidoOra"));
    auto pedido = std::make_unique<TPedidoOra>(login().Conexao);
    pedido->MontaPedidoOra();

    RecordScreenSpec s;
    s.caption = QStringLiteral("Pedidos de Orações");
    s.table = QStringLiteral("PEDORA");
    s.key = QStringLiteral("CDPEDORA");
    s.noun = QStringLiteral("Pedido de Oração");
    s.navigatorName = QStringLiteral("PedidoOra");
    s.firstTabName = QStringLiteral("Tab_PedidoOra");
    s.firstTabCaption = QStringLiteral("Pedidos de Oração");
    s.editPagesName = QStringLiteral("Pgc_EdcPedOra");
    s.main = pedido->Qry_Geral();
    s.msgNoRowToChange = QStringLiteral("Não há pedido selecionado para alteração !!!");
    s.msgNoRowToDelete = QStringLiteral("Não há pedido selecionado para apagar !!!");
    s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Pedido selecionado ???");
    s.msgRecordCheck = QStringLiteral("Não há pedido cadastrado para esta operação !!!");
    s.images = &Img_Combos;

    // MEMBRO and STATUS show pictures through the same lists as their editor rows, so a change to
    // a list changes both the column and the editor.
    s.columns = {ListColumn(QStringLiteral("Identificação"), QStringLiteral("IDENTIFICACAO"), ValueType::String, 200, ColumnEditor::Text),
                 ListColumn(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), ValueType::String, 200, ColumnEditor::Text),
                 ListColumn(QStringLiteral("É Membro"), QStringLiteral("MEMBRO"), ValueType::String, 60, ColumnEditor::ImageCombo, L::LogicoSN),
                 ListColumn(QStringLiteral("Para quem Solicitou"), QStringLiteral("SOLICITADO"), ValueType::String, 200, ColumnEditor::Text),
                 ListColumn(QStringLiteral("Status"), QStringLiteral("STATUS"), ValueType::String, 100, ColumnEditor::ImageCombo, L::Status),
                 ListColumn(QStringLiteral("Data do Pedido"), QStringLiteral("DT_SOLICI"), ValueType::Date, 90)};

    EditorRow codigo = linha(QStringLiteral("Código"), QStringLiteral("CDPEDORA"));
    // The key is shown but cannot be typed over.
    codigo.readOnly = true;
    RecordEditorPage pedidoPage;
    pedidoPage.caption = QStringLiteral("Pedido de Oração");
    pedidoPage.name = QStringLiteral("VGR_PEDORA");
    pedidoPage.headerWidth = 160;
    pedidoPage.items = {EditorItem::category(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                        codigo,
                        linha(QStringLiteral("Identificação"), QStringLiteral("IDENTIFICACAO")),
                        linha(QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE")),
                        sn(QStringLiteral("É Membro"), QStringLiteral("MEMBRO")),
                        linha(QStringLiteral("Sexo"), QStringLiteral("SEXO"), EditorKind::ImageCombo, L::Sexo),
                        linha(QStringLiteral("Para quem Solicitou"), QStringLiteral("SOLICITADO")),
                        linha(QStringLiteral("Local do Pedido"), QStringLiteral("LOC_PEDIDO")),
                        linha(QStringLiteral("Motivo do Pedido"), QStringLiteral("MOT_PEDIDO"), EditorKind::Memo),
                        sn(QStringLiteral("Referente a Saúde"), QStringLiteral("REF_SAUDE")),
                        sn(QStringLiteral("Referente a Família"), QStringLiteral("REF_FAMI")),
                        sn(QStringLiteral("Referente a Finânças"), QStringLiteral("REF_FINA")),
                        sn(QStringLiteral("Pediu Outras Orações"), QStringLiteral("SOLIC_OTRAS")),
                        linha(QStringLiteral("Status"), QStringLiteral("STATUS"), EditorKind::ImageCombo, L::Status),
                        linha(QStringLiteral("Data do Pedido"), QStringLiteral("DT_SOLICI"), EditorKind::Date),
                        linha(QStringLiteral("Observação do Pedido"), QStringLiteral("OBSPEDIDO"), EditorKind::Memo),
                        EditorItem::category(QStringLiteral("Ctr_Oracao"), QStringLiteral("Sobre á Oração Realizada"), true),
                        linha(QStringLiteral("Data da Oração"), QStringLiteral("DT_REALI"), EditorKind::Date),
                        linha(QStringLiteral("Hora da Oração"), QStringLiteral("HR_REALI"), EditorKind::Time),
                        linha(QStringLiteral("Local da Oração"), QStringLiteral("LOC_REALIZADO")),
                        linha(QStringLiteral("Membros Participantes da Ora."), QStringLiteral("MEM_PART"), EditorKind::Memo),
                        linha(QStringLiteral("Palavras Citadas na Oração"), QStringLiteral("PAL_ORAC"), EditorKind::Memo),
                        sn(QStringLiteral("Teve Profecia na Oração"), QStringLiteral("PROF_ORACAO")),
                        sn(QStringLiteral("Teve Revelação na Oração"), QStringLiteral("REV_ORACAO")),
                        sn(QStringLiteral("Teve Manif. Espirituais na Oração"), QStringLiteral("MANIESPI_ORACAO")),
                        sn(QStringLiteral("Teve Renuncia/Aceitação Após a Oração"), QStringLiteral("RENUACEIT_ORACAO")),
                        sn(QStringLiteral("Teve Testemunho Após a Oração"), QStringLiteral("TESTEM_ORACAO")),
                        linha(QStringLiteral("Observação da Oração"), QStringLiteral("OBSORACAO"), EditorKind::Memo)};
    RecordEditorPage endereco;
    endereco.caption = QStringLiteral("Endereço");
    endereco.name = QStringLiteral("VGR_ENDERECO");
    endereco.headerWidth = 180;
    endereco.items = {EditorItem::category(QStringLiteral("Ctr_Endereco"), QStringLiteral("Endereço")),
                      linha(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")),
                      linha(QStringLiteral("Número"), QStringLiteral("NUMERO")),
                      linha(QStringLiteral("Bairro"), QStringLiteral("BAIRRO")),
                      linha(QStringLiteral("Cidade"), QStringLiteral("CIDADE")),
                      linha(QStringLiteral("Estado"), QStringLiteral("ESTADO"), EditorKind::Combo, L::Estados),
                      linha(QStringLiteral("Cep"), QStringLiteral("CEP")),
                      linha(QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO")),
                      linha(QStringLiteral("Telefone"), QStringLiteral("TELE_SOLICI")),
                      linha(QStringLiteral("Contatos"), QStringLiteral("CONTATOS"))};
    // The pages come in this order: the request with its prayer section, then the address.
    s.editorPages = {pedidoPage, endereco};
    s.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");

    s.defaultsSql = QStringLiteral("SELECT P.VOZUSAR FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO");
    s.applyRate = false;
    // Each text is an entry of its list, so a new request starts as "Pendente" with Status picture
    // 4. DT_SOLICI is a function, so the date is taken each time it is called, not when the screen
    // is built.
    s.fixedValues = {fixo("STATUS", QStringLiteral("Pendente")),   fixo("MEMBRO", QStringLiteral("Sim")),
                     fixo("SEXO", QStringLiteral("Masculino")),    fixo("REF_SAUDE", QStringLiteral("Não")),
                     fixo("REF_FAMI", QStringLiteral("Sim")),      fixo("REF_FINA", QStringLiteral("Não")),
                     fixo("SOLIC_OTRAS", QStringLiteral("Não")),
                     {QStringLiteral("DT_SOLICI"), [] { return QVariant(Clock::today()); }}};
    // The same key filter variant as the reminders' cards.
    s.keyFilter = KeyFilter::Variant::A;
    s.readAloudFields = {QStringLiteral("IDENTIFICACAO"), QStringLiteral("SOLICITANTE"), QStringLiteral("MEMBRO"),
                         QStringLiteral("SOLICITADO"), QStringLiteral("DT_SOLICI"), QStringLiteral("STATUS")};
    s.readAloudCaptions = {QStringLiteral("Identificação"), QStringLiteral("Solicitante"), QStringLiteral("É um membro"),
                           QStringLiteral("Solicitou para"), QStringLiteral("Data do pedido"), QStringLiteral("Status do pedido")};
    s.exportTitle = QStringLiteral("Exportar Grade de Pedidos");
    s.exportBaseName = QStringLiteral("GradePedidoOracao ");
    s.exportLinkCaption = QStringLiteral("Grade de Pedidos de Orações");
    s.exportPdfTitle = QStringLiteral("Pedidos de Orações");
    s.exportPdfFileName = QStringLiteral("Grade Pedido Oração");
    s.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    // Printing is handed to ImprimirPedidosOracao with this screen.
    s.print = [](RecordScreen &tela) { ImprimirPedidosOracao(tela); };

    FormCreate(std::move(pedido), std::move(s));

    Btn_SelMembros = addEditorButton(0, QStringLiteral("Btn_SelMembros"), {}, QStringLiteral("Selecionar Membros Participantes"),
                                     ButtonTag::VisibleEditing, [this] { SelecionarMembros(); });
    // The lookup gets a function instead of a dataset, so it asks for mainDataset() each time it
    // runs.
    Cep = new PostalCodeLookup(this, PostalCodeTarget{[this] { return mainDataset(); }});
    Btn_Cep = addEditorButton(1, QStringLiteral("Btn_Cep"), {}, QStringLiteral("Buscar pelo cep"), ButtonTag::VisibleEditing, [this] { Cep->Btn_CepClick(); });
}

TFrm_PedidoOra::~TFrm_PedidoOra() = default;

TPedidoOra *TFrm_PedidoOra::PedidoOra() const { return static_cast<TPedidoOra *>(dataObject()); }

void TFrm_PedidoOra::SelecionarMembros()
{
    Dataset *ds = mainDataset();
    // Without a dataset, or with the row not being edited, nothing happens. The leading :: calls
    // the free function of the same name, not this member, and passes Qry_Slide, the dataset and
    // the field name MEM_PART.
    if (!ds || !ds->isEditing())
        return;
    ::SelecionarMembros(this, PedidoOra()->Qry_Slide(), ds, QStringLiteral("MEM_PART"));
}
