/*
 * Builds the picture help dialog, with one tab per subject. Each subject's picture of the real
 * screen comes from a callback that the program installs with setRetrato; pictures are cached by
 * subject, and a labelled placeholder is shown when no picture comes back. aba assembles a tab
 * from the picture, an optional read-only text and an optional toggle button, and when given both,
 * the button swaps which of the two is visible. The four texts kept as members start hidden, so
 * their tabs open on the picture, while the other texts stay visible below theirs. The dialog
 * maximises itself each time it is shown.
 */
#include "core/Unt__ImagenAjuda.h"

#include "core/Prj_Skin.h"

#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a read-only text box with no parent; it is owned by whichever layout it is added to.
QTextEdit *memo(const QString &nome, const QString &texto)
{
    auto *m = new QTextEdit;
    m->setObjectName(nome);
    m->setReadOnly(true);
    m->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    m->setPlainText(texto);
    return m;
}

// The callback is a function-local static, so setRetrato and retrato share a single instance that
// exists on first use.
TFrm_ImagenAjuda::Retrato &retratista()
{
    static TFrm_ImagenAjuda::Retrato r;
    return r;
}

// The picture of the real screen; the place says which screen it shows when it cannot be drawn.
QWidget *imagem(const QString &nome)
{
    auto *l = new QLabel;
    // Spaces are removed from the subject for the name, e.g. "Contas a Pagar" gives
    // "Img_ContasaPagar".
    l->setObjectName(QStringLiteral("Img_") + QString(nome).remove(' '));
    l->setAlignment(Qt::AlignCenter);
    const QPixmap figura = TFrm_ImagenAjuda::retrato(nome);
    if (!figura.isNull()) {
        l->setPixmap(figura);
    } else {
        l->setText(QStringLiteral("Tela: ") + nome);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(240);
    }
    auto *rolagem = new QScrollArea;
    rolagem->setWidget(l);
    // The label grows to fill the scroll area and is centred in it; pictures larger than the tab
    // can be scrolled.
    rolagem->setWidgetResizable(true);
    rolagem->setAlignment(Qt::AlignCenter);
    return rolagem;
}

// Help texts, converted with QString::fromUtf8 where they are used, so their accented letters are
// read as UTF-8.
const char *textoGrade =
    "A grade de membros mostra um registro por linha. Clique no título de uma coluna para ordenar, "
    "arraste-o para o painel de agrupamento para agrupar, e use a linha de filtro para procurar. "
    "Com o botão direito do mouse copie o conteúdo da grade.";
const char *textoFiltro =
    "Exemplo de Filtro.\nDigite na linha de filtro da coluna Nome uma parte do nome procurado: a grade mostra "
    "somente os membros que contêm o texto. Para voltar a ver todos, apague o texto do filtro.";
const char *textoFotos =
    "A visualização de fotos mostra a foto do rosto de cada membro ao lado dos seus dados principais. "
    "A foto é recortada de uma das fotos do membro na aba de fotos.";
const char *textoCartoes =
    "A visualização de cartões mostra cada membro em um cartão com seus dados. Use a barra de rolagem "
    "para percorrer os cartões.";
const char *textoParametros =
    "Parâmetros do Sistema:\nCada usuário escolhe aqui os valores que já vêm preenchidos ao incluir um "
    "registro, a voz e a velocidade da leitura dos dados, o versículo da inicialização, a aparência (skin), "
    "as pastas de fotos e relatórios e os avisos de aniversários, agendamentos e encontros. "
    "As mudanças valem para as telas abertas depois de gravadas.";
const char *textoUsuarios =
    "Usuários:\nO administrador cadastra cada usuário com sua senha e libera as telas que ele pode usar: "
    "acesso total, somente consulta ou nenhum acesso. Os grupos de acesso servem de modelo para liberar "
    "as mesmas telas a vários usuários.";
const char *textoCtsPagar =
    "Contas a Pagar:\nCadastre o título com o valor original, juros, descontos e demais valores; "
    "gere as parcelas e dê baixa em cada uma quando for paga.";
const char *textoCubo =
    "Cubo de Contas a Pagar:\nArraste os campos para as linhas, colunas e dados para montar o resumo "
    "desejado. Clique com o botão direito sobre um valor para mudar o tipo de resumo (soma, média, "
    "contagem, mínimo ou máximo).";

} // namespace

void TFrm_ImagenAjuda::setRetrato(Retrato retrato)
{
    // Replaces the callback; pictures already cached by retrato keep being returned.
    retratista() = std::move(retrato);
}

QPixmap TFrm_ImagenAjuda::retrato(const QString &assunto)
{
    // Cache for the whole run, keyed by subject.
    static QHash<QString, QPixmap> feitos;
    if (const auto it = feitos.constFind(assunto); it != feitos.cend())
        return *it;
    QPixmap p;
    if (retratista()) {
        try {
            // A callback that throws counts as giving no picture.
            p = retratista()(assunto);
        } catch (const std::exception &) {
            p = QPixmap(); // the placeholder says which screen it is
        }
    }
    // Only real pictures are cached, so a subject with no picture calls the callback again on the
    // next request.
    if (!p.isNull())
        feitos.insert(assunto, p);
    return p;
}

TFrm_ImagenAjuda::TFrm_ImagenAjuda(const QString &Skin_Uso, const QString &UsaSkin, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ajuda ( Onde Estiver Texto, Role o Mouse para Ler todo Conteudo )"));
    resize(1000, 700);
    // These four texts are made before the tabs because aba takes them, and they are hidden once
    // their tabs exist.
    Mmo_Parametros = memo(QStringLiteral("Mmo_Parametros"), QString::fromUtf8(textoParametros));
    Mmo_Usuarios = memo(QStringLiteral("Mmo_Usuarios"), QString::fromUtf8(textoUsuarios));
    Mmo_CtsPagar = memo(QStringLiteral("Mmo_CtsPagar"), QString::fromUtf8(textoCtsPagar));
    Mmo_Cubo = memo(QStringLiteral("Mmo_Cubo"), QString::fromUtf8(textoCubo));

    Pgc_Ajuda = new QTabWidget;
    Pgc_Ajuda->setObjectName(QStringLiteral("Pgc_Ajuda"));
    Pgc_Ajuda->addTab(abaSuporte(), QStringLiteral("Suporte"));
    // Picture only: no text and no button.
    Pgc_Ajuda->addTab(aba(QStringLiteral("Funcao dos Botoes"), nullptr, nullptr, {}), QStringLiteral("Funcão dos Botões"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Grade de Membros"), memo(QStringLiteral("Mmo_Grade"), QString::fromUtf8(textoGrade)), nullptr, {}),
                      QStringLiteral("Grade de Membros"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Aplicando Filtros"), memo(QStringLiteral("Mmo_Filtro"), QString::fromUtf8(textoFiltro)), nullptr, {}),
                      QStringLiteral("Aplicando Filtros"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Foto Status"), memo(QStringLiteral("Mmo_Fotos"), QString::fromUtf8(textoFotos)), nullptr, {}),
                      QStringLiteral("Visualização de Foto Statos"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Cartoes"), memo(QStringLiteral("Mmo_Cartoes"), QString::fromUtf8(textoCartoes)), nullptr, {}),
                      QStringLiteral("Visualização de Cartões"));
    // The address of the member lets aba store the button it creates into Btn_Parametros.
    Pgc_Ajuda->addTab(aba(QStringLiteral("Parametros"), Mmo_Parametros, &Btn_Parametros,
                          QStringLiteral("Clique no Icone para alternar entre Informações sobre Parâmetros e Imagem")),
                      QStringLiteral("Parâmetros"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Usuarios"), Mmo_Usuarios, &Btn_Usuarios,
                          QStringLiteral("Clique no Icone para alternar entre Informações sobre Usuários e Imagem")),
                      QStringLiteral("Usuários"));
    // This tab's text has no icon to bring it up: only the picture is ever shown.
    Pgc_Ajuda->addTab(aba(QStringLiteral("Contas a Pagar"), Mmo_CtsPagar, nullptr, {}), QStringLiteral("Contas a Pagar"));
    Pgc_Ajuda->addTab(aba(QStringLiteral("Contas a Pagar Cubo"), Mmo_Cubo, &Btn_Cubo,
                          QStringLiteral("Clique no Icone para alternar entre Informações dos Cubros e Imagem")),
                      QStringLiteral("Contas a Pagar Cubo"));
    // Hidden after being added, so each of these tabs opens on its picture alone.
    for (QTextEdit *m : {Mmo_Parametros, Mmo_Usuarios, Mmo_CtsPagar, Mmo_Cubo})
        m->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pgc_Ajuda);
    AplicaSkinSeparado(this, Skin_Uso, UsaSkin);
}

QWidget *TFrm_ImagenAjuda::abaSuporte()
{
    auto *pagina = new QWidget;
    auto *layout = new QVBoxLayout(pagina);
    // Stretches above and below keep the lines centred vertically.
    layout->addStretch(1);
    const QStringList linhas{"Para Treinamento, ", "Qualquer tipo de duvida ou esclarecimento,",
                             "Por favor contate o suporte", "que ficaremos felizes em atende-lo.", "",
                             "Para Novos Gráficos, Relatórios, Layouts,", "Alterações nas Telas, Novos Recursos,",
                             "nas Telas, Manutenção em Geral.", "Por Favor Contate o Suporte!!!"};
    for (const QString &texto : linhas) {
        auto *l = new QLabel(texto);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(QFont(QStringLiteral("Arial"), 20, QFont::Bold));
        layout->addWidget(l);
    }
    layout->addStretch(1);
    return pagina;
}

QWidget *TFrm_ImagenAjuda::aba(const QString &nomeImagem, QTextEdit *texto, QToolButton **alterna, const QString &rotulo)
{
    auto *pagina = new QWidget;
    auto *layout = new QVBoxLayout(pagina);
    // The button row is made only when a place for the button is given, with rotulo as the label
    // beside it.
    if (alterna) {
        auto *linha = new QHBoxLayout;
        auto *botao = new QToolButton;
        botao->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        botao->setToolTip(QStringLiteral("Exibir/Esconder Informações"));
        // Relies on the text being given whenever alterna is: the button takes the text's name
        // after its first four characters, e.g. "Mmo_Usuarios" gives "Btn_Usuarios".
        botao->setObjectName(QStringLiteral("Btn_") + texto->objectName().mid(4));
        linha->addWidget(botao);
        linha->addWidget(new QLabel(rotulo), 1);
        layout->addLayout(linha);
        *alterna = botao;
    }
    QWidget *figura = imagem(nomeImagem);
    layout->addWidget(figura, 1);
    if (texto) {
        layout->addWidget(texto, 1);
        // The click flips the text, then sets the picture to the opposite of the text's new state,
        // so exactly one of the two is visible; a hidden text is shown and the picture hidden.
        if (alterna)
            connect(*alterna, &QToolButton::clicked, texto, [texto, figura] {
                texto->setHidden(!texto->isHidden());
                figura->setHidden(!texto->isHidden());
            });
    }
    return pagina;
}

void TFrm_ImagenAjuda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Adds the maximised state while keeping the window's other state flags, each time the dialog
    // is shown.
    setWindowState(windowState() | Qt::WindowMaximized);
}
