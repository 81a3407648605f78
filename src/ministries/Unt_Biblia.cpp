/*
 * Implements a modal Bible reader. The testament radio group chooses the book list, the book
 * chooses its chapter count, and each chapter is read on demand from one of two Windows-1252 text
 * files in a Biblia folder next to the database. A chapter is the run of lines after the line
 * containing its header, up to the next line that starts with '>'. The toolbar and context menu
 * change the read-only pane's font and colour, search it, print it, export it to PDF, speak it,
 * focus a verse and open a note window per chapter, with exceptions reported through ErrorReport.
 * Closing asks the open note to save first.
 */
#include "ministries/Unt_Biblia.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Voz.h"
#include "core/Instalacao.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "ministries/Unt_FocoVers.h"
#include "ministries/Unt_Notas.h"
#include "ministries/ImprimirTexto.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/Paths.h"
#include "platform/report/PdfInfo.h"
#include "platform/text/FindReplaceDialog.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Atencao = QStringLiteral("Atenção");
// The prefix of every chapter item; Cabecalho replaces it with '[' to build the header searched
// for in the file.
const QString Capitulo = QStringLiteral("Capítulo ");

QString pastaDados()
{
    // On a Firebird server the database folder lives on another computer; the reader's files stay on this one.
    const QString pasta = Instalacao::caminhoBD();
    // When the text before the first colon is not an absolute path, the default database folder is
    // used instead of the configured one.
    if (pasta.contains(QLatin1Char(':')) && !QFileInfo(pasta.left(pasta.indexOf(QLatin1Char(':')))).isAbsolute())
        return QDir(Paths::defaultDatabaseFolder()).absolutePath() + QLatin1Char('/');
    return pasta;
}

// Reads the user's voice number from CADPARAMETRO. With no connection, no row or a non-numeric
// value the result is 0, since toInt yields 0 when it fails.
int vozDoUsuario()
{
    const ScreenLogin &login = RecordScreen::login();
    if (!login.Conexao || !login.Conexao->Conexao)
        return 0;
    Dataset parametro(login.Conexao->Conexao);
    parametro.setSql(QStringLiteral("SELECT VOZUSAR FROM CADPARAMETRO WHERE CDUSUARIO = :CDUSUARIO"));
    parametro.setParam(QStringLiteral("CDUSUARIO"), login.CodUsuario);
    parametro.open();
    const QString voz = parametro.isEmpty() ? QString() : parametro.fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed();
    return voz.toInt();
}
} // namespace

// Book names in canonical order; CapAnt holds each book's chapter count at the same position, and
// the book combo's index points into both.
const QStringList TFrm_Biblia::LivrosAnt = {
    QStringLiteral("Gênesis"), QStringLiteral("Êxodo"), QStringLiteral("Levítico"), QStringLiteral("Números"),
    QStringLiteral("Deuteronômio"), QStringLiteral("Josué"), QStringLiteral("Juízes"), QStringLiteral("Rute"),
    QStringLiteral("I Samuel"), QStringLiteral("II Samuel"), QStringLiteral("I Reis"), QStringLiteral("II Reis"),
    QStringLiteral("I Crônicas"), QStringLiteral("II Crônicas"), QStringLiteral("Esdras"), QStringLiteral("Neemias"),
    QStringLiteral("Ester"), QStringLiteral("Jó"), QStringLiteral("Salmos"), QStringLiteral("Provérbios"),
    QStringLiteral("Eclesiastes"), QStringLiteral("Cantares"), QStringLiteral("Isaías"), QStringLiteral("Jeremias"),
    QStringLiteral("Lamentações de jeremias"), QStringLiteral("Ezequiel"), QStringLiteral("Daniel"),
    QStringLiteral("Oséias"), QStringLiteral("Joel"), QStringLiteral("Amós"), QStringLiteral("Obadias"),
    QStringLiteral("Jonas"), QStringLiteral("Miquéias"), QStringLiteral("Naum"), QStringLiteral("Habacuque"),
    QStringLiteral("Sofonias"), QStringLiteral("Ageu"), QStringLiteral("Zacarias"), QStringLiteral("Malaquias")};
// 39 counts, one per Old Testament book; Salmos, at index 18, has 150.
const QList<int> TFrm_Biblia::CapAnt = {50, 40, 27, 36, 34, 24, 21, 4,  31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31,
                                        12, 8,  66, 52, 5,  48, 12, 14, 3,  9,  1,  4,  7,  3,  3,  3,  2,  14, 4};
const QStringList TFrm_Biblia::LivrosNov = {
    QStringLiteral("Mateus"), QStringLiteral("Marcos"), QStringLiteral("Lucas"), QStringLiteral("João"),
    QStringLiteral("Atos dos Apóstolos"), QStringLiteral("Romanos"), QStringLiteral("I Coríntios"),
    QStringLiteral("II Coríntios"), QStringLiteral("Gálatas"), QStringLiteral("Efésios"), QStringLiteral("Filipenses"),
    QStringLiteral("Colossenses"), QStringLiteral("I Tessalonicenses"), QStringLiteral("II Tessalonicenses"),
    QStringLiteral("I Timóteo"), QStringLiteral("II Timóteo"), QStringLiteral("Tito"), QStringLiteral("Filemom"),
    QStringLiteral("Hebreus"), QStringLiteral("Tiago"), QStringLiteral("I Pedro"), QStringLiteral("II Pedro"),
    QStringLiteral("I João"), QStringLiteral("II João"), QStringLiteral("III João"), QStringLiteral("Judas"),
    QStringLiteral("Apocalipse")};
// 27 counts, one per New Testament book.
const QList<int> TFrm_Biblia::CapNov = {28, 16, 24, 21, 28, 16, 16, 13, 6, 6, 4, 4, 5, 3, 6, 4, 3, 1, 13, 5, 5, 3, 5, 1, 1, 1, 22};
const QList<int> TFrm_Biblia::CapTodos = TFrm_Biblia::CapAnt + TFrm_Biblia::CapNov;
const QString TFrm_Biblia::ArquivoVelho = QStringLiteral("velho.txt");
const QString TFrm_Biblia::ArquivoNovo = QStringLiteral("novo.txt");

QString TFrm_Biblia::PastaBiblia() { return pastaDados() + QStringLiteral("Biblia/"); }
QString TFrm_Biblia::PastaNotas() { return pastaDados() + QStringLiteral("Notas/"); }

// Skips lines until one contains cabecalho, then collects lines until one starts with '>' (the
// next header) or the file ends. A missing file, a file that cannot be opened or a read error
// throws Error, and a header that is never found gives an empty list.
QStringList TFrm_Biblia::LerCapituloDe(const QString &arquivo, const QString &cabecalho)
{
    QFile f(arquivo);
    if (!f.exists())
        throw Error(QStringLiteral("O arquivo \"%1\" não está na pasta \"%2\". Coloque nessa pasta os arquivos %3 e %4 "
                                   "com o texto da Bíblia.")
                        .arg(QFileInfo(arquivo).fileName(), QFileInfo(arquivo).absolutePath(), ArquivoVelho, ArquivoNovo));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    QStringList linhas;
    bool copiando = false;
    while (!f.atEnd()) {
        QByteArray bruto = f.readLine();
        // Strips both LF and CRLF endings before decoding.
        while (bruto.endsWith('\n') || bruto.endsWith('\r'))
            bruto.chop(1);
        const QString linha = Windows1252::decode(bruto);
        if (!copiando) {
            // contains, not equality, so the header may sit inside a longer line; the header line
            // itself is not copied.
            copiando = linha.contains(cabecalho);
            continue;
        }
        if (linha.startsWith(QLatin1Char('>')))
            break;
        linhas << linha;
    }
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    return linhas;
}

// Returns the text from the first occurrence of the number's digits up to the first later
// occurrence of the next number, or to the end; zero or less gives an empty string. For 3 in "1 a
// 2 b 3 c 4 d" it returns "3 c ".
QString TFrm_Biblia::Trecho(const QString &texto, int numero)
{
    if (numero <= 0)
        return {};
    const QString digitos = QString::number(numero);
    const int inicio = texto.indexOf(digitos);
    if (inicio < 0)
        return {};
    const int fim = texto.indexOf(QString::number(numero + 1), inicio + digitos.size());
    return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
}

QString TFrm_Biblia::SemDigitos(QString texto)
{
    // Every ASCII digit goes, so speech does not read the verse numbers.
    texto.remove(QRegularExpression(QStringLiteral("[0-9]")));
    return texto;
}

TFrm_Biblia::TFrm_Biblia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Biblia"));
    setWindowTitle(QStringLiteral("Bíblia"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(961, 562);
    // The dialog opens maximized; 961 by 562 is its restored size.
    setWindowState(Qt::WindowMaximized);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    Tbr_Editar = new QToolBar(QStringLiteral("Editar"), this);
    Tbr_Editar->setObjectName(QStringLiteral("Tbr_Editar"));
    Tbr_Editar->setIconSize(QSize(32, 32));
    Tbr_Editar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Tbr_Editar->setMovable(false);
    // Builds one toolbar action with a standard style icon; an empty tooltip keeps Qt's default
    // taken from the text, and an empty key sequence means no shortcut.
    const auto acao = [this](const char *nome, const QString &texto, const QString &dica, const QKeySequence &atalho,
                             QStyle::StandardPixmap icone) {
        auto *a = new QAction(style()->standardIcon(icone), texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        if (!dica.isEmpty())
            a->setToolTip(dica);
        a->setShortcut(atalho);
        Tbr_Editar->addAction(a);
        return a;
    };
    Act_Fonte = acao("Act_Fonte", QStringLiteral("&Fonte"), {}, {}, QStyle::SP_FileDialogDetailedView);
    Act_Cor = acao("Act_Cor", QStringLiteral("Cor"), QStringLiteral("Cor de Fundo"), {}, QStyle::SP_DesktopIcon);
    Act_Localizar = acao("Act_Localizar", QStringLiteral("Localizar"), QStringLiteral("Localizar Palavra"),
                         QKeySequence(QStringLiteral("Ctrl+F")), QStyle::SP_FileDialogContentsView);
    Act_SelecionarTudo = acao("Act_SelecionarTudo", QStringLiteral("Selecionar &Tudo"), {},
                              QKeySequence(QStringLiteral("Ctrl+A")), QStyle::SP_DialogApplyButton);
    Act_Copiar = acao("Act_Copiar", QStringLiteral("&Copiar"), {}, QKeySequence(QStringLiteral("Ctrl+C")),
                      QStyle::SP_FileLinkIcon);
    Act_Imprimir = acao("Act_Imprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir Texto"),
                        QKeySequence(QStringLiteral("Ctrl+P")), QStyle::SP_DriveFDIcon);
    Act_Exportar = acao("Act_Exportar", QStringLiteral("Exportar"), QStringLiteral("Exportar Capítulo PDF"), {},
                        QStyle::SP_DialogSaveButton);
    Act_Navegar = acao("Act_Navegar", QStringLiteral("Navegar"), QStringLiteral("Navegar/Foco no Versiculos"), {},
                       QStyle::SP_ArrowRight);
    Act_Notas = acao("Act_Notas", QStringLiteral("Notas"), QStringLiteral("Nota do Capitulo / Versiculos"), {},
                     QStyle::SP_FileDialogInfoView);
    Act_Ouvir = acao("Act_Ouvir", QStringLiteral("Ouvir"), QStringLiteral("Ouvir Capitulo / Seleção"), {},
                     QStyle::SP_MediaPlay);
    // The expanding spacer pushes Sair to the far end of the toolbar.
    auto *espaco = new QWidget(Tbr_Editar);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Tbr_Editar->addWidget(espaco);
    Act_Sair = acao("Act_Sair", QStringLiteral("Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    Act_SelecionarTudo->setIconText(QStringLiteral("Selecionar\nTudo"));
    raiz->addWidget(Tbr_Editar);

    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Pnl_Topo"));
    topo->setMinimumHeight(97);
    topo->setAutoFillBackground(true);
    // Style rules are scoped by object name, so only the top panel, its direct labels and the book
    // group take them.
    topo->setStyleSheet(QStringLiteral("#Pnl_Topo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3a2a14, "
                                       "stop:1 #8a6a3a); } #Pnl_Topo > QLabel { color: white; } #Rdg_Livros { background: "
                                       "rgba(255, 255, 255, 215); border-radius: 4px; margin-top: 14px; } "
                                       "#Rdg_Livros::title { subcontrol-origin: margin; left: 6px; color: white; }"));
    auto *linhaTopo = new QHBoxLayout(topo);
    auto *grupo = new QGroupBox(QStringLiteral(" Livros "), topo);
    grupo->setObjectName(QStringLiteral("Rdg_Livros"));
    auto *grade = new QGridLayout(grupo);
    Rdb_Antigo = new QRadioButton(QStringLiteral(" Antigo Testamento"), grupo);
    Rdb_Novo = new QRadioButton(QStringLiteral(" Novo Testamento"), grupo);
    Rdb_Todos = new QRadioButton(QStringLiteral(" Todos"), grupo);
    Rdb_Antigo->setObjectName(QStringLiteral("Rdb_Antigo"));
    Rdb_Novo->setObjectName(QStringLiteral("Rdb_Novo"));
    Rdb_Todos->setObjectName(QStringLiteral("Rdb_Todos"));
    grade->addWidget(Rdb_Antigo, 0, 0);
    grade->addWidget(Rdb_Novo, 0, 1);
    grade->addWidget(Rdb_Todos, 1, 0);
    Rdg_Livros = new QButtonGroup(this);
    Rdg_Livros->addButton(Rdb_Antigo, Antigo);
    Rdg_Livros->addButton(Rdb_Novo, Novo);
    Rdg_Livros->addButton(Rdb_Todos, Todos);
    linhaTopo->addWidget(grupo);

    // Puts a caption label above a field as one column of the top row.
    const auto comRotulo = [topo, linhaTopo](const QString &rotulo, QWidget *campo) {
        auto *coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(rotulo, topo));
        coluna->addWidget(campo);
        linhaTopo->addLayout(coluna);
    };
    Cbx_Livro = new QComboBox(topo);
    Cbx_Livro->setObjectName(QStringLiteral("Cbx_Livro"));
    Cbx_Livro->setMaxVisibleItems(10);
    Cbx_Livro->setMinimumWidth(220);
    comRotulo(QStringLiteral("Escolha o Livro"), Cbx_Livro);
    Cbx_Capitulo = new QComboBox(topo);
    Cbx_Capitulo->setObjectName(QStringLiteral("Cbx_Capitulo"));
    Cbx_Capitulo->setMaxVisibleItems(10);
    Cbx_Capitulo->setMinimumWidth(150);
    comRotulo(QStringLiteral("Escolha o Capitulo"), Cbx_Capitulo);
    Btn_Anterior = new QPushButton(QStringLiteral("Anterior"), topo);
    Btn_Anterior->setObjectName(QStringLiteral("Btn_Anterior"));
    Btn_Proximo = new QPushButton(QStringLiteral("Próximo"), topo);
    Btn_Proximo->setObjectName(QStringLiteral("Btn_Proximo"));
    linhaTopo->addWidget(Btn_Anterior, 0, Qt::AlignBottom);
    linhaTopo->addWidget(Btn_Proximo, 0, Qt::AlignBottom);
    Lbl_Aviso = new QLabel(topo);
    Lbl_Aviso->setObjectName(QStringLiteral("Lbl_Aviso"));
    Lbl_Aviso->setWordWrap(true);
    Lbl_Aviso->setStyleSheet(QStringLiteral("color: #ffd0a0; font-weight: bold;"));
    linhaTopo->addWidget(Lbl_Aviso, 1);
    raiz->addWidget(topo);

    Rch_Leitura = new QTextEdit(this);
    Rch_Leitura->setObjectName(QStringLiteral("Rch_Leitura"));
    Rch_Leitura->setReadOnly(true);
    // Read-only, but the text stays selectable, so copying, speaking a selection and continuing a
    // search all work.
    Rch_Leitura->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Rch_Leitura->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(24);
    fonte.setBold(true);
    Rch_Leitura->setFont(fonte);
    Rch_Leitura->document()->setDefaultFont(fonte);
    Rch_Leitura->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(Rch_Leitura, 1);

    Pmn_Leitura = new QMenu(this);
    Pmn_Leitura->setObjectName(QStringLiteral("Pmn_Leitura"));
    Mni_SelecionarTudo = Pmn_Leitura->addAction(QStringLiteral("Selecionar Tudo"));
    Mni_Copiar = Pmn_Leitura->addAction(QStringLiteral("Copiar"));
    Mni_OuvirSelecao = Pmn_Leitura->addAction(QStringLiteral("Ouvir Texto Selecionado"));
    connect(Rch_Leitura, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Pmn_Leitura->popup(Rch_Leitura->viewport()->mapToGlobal(p)); });

    FindDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Find, this);

    // Wraps a member function so its exceptions go to ErrorReport instead of leaving the slot.
    const auto guardado = [this](void (TFrm_Biblia::*metodo)()) {
        return [this, metodo] { ErrorReport::guarded([this, metodo] { (this->*metodo)(); }); };
    };
    connect(Act_Fonte, &QAction::triggered, this, guardado(&TFrm_Biblia::Fonte));
    connect(Act_Cor, &QAction::triggered, this, guardado(&TFrm_Biblia::Cor));
    connect(Act_Localizar, &QAction::triggered, this, guardado(&TFrm_Biblia::Localizar));
    connect(Act_SelecionarTudo, &QAction::triggered, Rch_Leitura, &QTextEdit::selectAll);
    connect(Mni_SelecionarTudo, &QAction::triggered, Rch_Leitura, &QTextEdit::selectAll);
    connect(Act_Copiar, &QAction::triggered, Rch_Leitura, &QTextEdit::copy);
    connect(Mni_Copiar, &QAction::triggered, Rch_Leitura, &QTextEdit::copy);
    connect(Act_Imprimir, &QAction::triggered, this, guardado(&TFrm_Biblia::Imprimir));
    connect(Act_Exportar, &QAction::triggered, this, guardado(&TFrm_Biblia::Exportar));
    connect(Act_Navegar, &QAction::triggered, this, guardado(&TFrm_Biblia::Navegar));
    connect(Act_Notas, &QAction::triggered, this, guardado(&TFrm_Biblia::Notas));
    connect(Act_Ouvir, &QAction::triggered, this, guardado(&TFrm_Biblia::Ouvir));
    connect(Mni_OuvirSelecao, &QAction::triggered, this, guardado(&TFrm_Biblia::OuvirSelecao));
    connect(Act_Sair, &QAction::triggered, this, &QDialog::close);
    connect(FindDialog, &FindReplaceDialog::findNext, this, guardado(&TFrm_Biblia::LocalizarProxima));
    connect(Btn_Anterior, &QPushButton::clicked, this, guardado(&TFrm_Biblia::Anterior));
    connect(Btn_Proximo, &QPushButton::clicked, this, guardado(&TFrm_Biblia::Proximo));
    // A testament click rebuilds both combos but reads no chapter.
    connect(Rdg_Livros, &QButtonGroup::idClicked, this, [this](int id) { EscolherTestamento(id); });
    // activated fires only on user choices, so the setCurrentIndex calls inside these handlers do
    // not run them again.
    connect(Cbx_Livro, &QComboBox::activated, this, [this](int i) { ErrorReport::guarded([this, i] { EscolherLivro(i); }); });
    connect(Cbx_Capitulo, &QComboBox::activated, this,
            [this](int i) { ErrorReport::guarded([this, i] { EscolherCapitulo(i); }); });

    Rdb_Todos->setChecked(true);
    EscolherTestamento(Todos);
    // The voice is created here, before any action can speak, with the user's stored voice number.
    m_voz = std::make_unique<TVoz>(vozDoUsuario());
    const ScreenLogin &login = RecordScreen::login();
    AplicaSkin(this, login.Skin_Uso, login.UsaSkin);
    // Missing text files are reported at once in the top panel, not only when a chapter read
    // fails.
    avisarArquivosAusentes();
    Rch_Leitura->setFocus();
}

TFrm_Biblia::~TFrm_Biblia()
{
    // Destruir is called on the voice before the unique_ptr releases it.
    if (m_voz)
        m_voz->Destruir();
}

// Lists whichever of the two files is missing; with only novo.txt missing the label reads "Falta
// novo.txt na pasta …". With both present the label is cleared.
void TFrm_Biblia::avisarArquivosAusentes()
{
    QStringList faltam;
    for (const QString &arquivo : {ArquivoVelho, ArquivoNovo})
        if (!QFileInfo::exists(PastaBiblia() + arquivo))
            faltam << arquivo;
    if (faltam.isEmpty())
        Lbl_Aviso->clear();
    else
        Lbl_Aviso->setText(QStringLiteral("Falta %1 na pasta %2: coloque ali o texto da Bíblia.")
                               .arg(faltam.join(QStringLiteral(" e ")), QDir::toNativeSeparators(PastaBiblia())));
}

int TFrm_Biblia::testamento() const
{
    const int id = Rdg_Livros->checkedId();
    return id < 0 ? Todos : id;
}

void TFrm_Biblia::EscolherTestamento(int escolha)
{
    // The button is checked first because preencherCapitulos reads the testament back from the
    // group.
    if (QAbstractButton *b = Rdg_Livros->button(escolha))
        b->setChecked(true);
    Cbx_Livro->clear();
    Cbx_Livro->addItems(escolha == Antigo ? LivrosAnt : escolha == Novo ? LivrosNov : LivrosAnt + LivrosNov);
    Cbx_Livro->setCurrentIndex(0);
    preencherCapitulos();
}

void TFrm_Biblia::preencherCapitulos()
{
    const QList<int> &contagem = testamento() == Antigo ? CapAnt : testamento() == Novo ? CapNov : CapTodos;
    const int livro = Cbx_Livro->currentIndex();
    const int n = livro >= 0 && livro < contagem.size() ? contagem[livro] : 0;
    Cbx_Capitulo->clear();
    for (int i = 1; i <= n; ++i)
        Cbx_Capitulo->addItem(Capitulo + QString::number(i));
    Cbx_Capitulo->setCurrentIndex(0);
    atualizarPassos();
}

void TFrm_Biblia::atualizarPassos()
{
    // Anterior is off on the first chapter and Próximo on the last, so a one-chapter book disables
    // both; an empty list, index -1, disables both too.
    const int i = Cbx_Capitulo->currentIndex();
    Btn_Anterior->setEnabled(i > 0);
    Btn_Proximo->setEnabled(i >= 0 && i < Cbx_Capitulo->count() - 1);
}

// The chapter list is refilled for the new book and its first chapter is read.
void TFrm_Biblia::EscolherLivro(int indice)
{
    Cbx_Livro->setCurrentIndex(indice);
    preencherCapitulos();
    Rch_Leitura->clear();
    LerCapitulo();
}

void TFrm_Biblia::EscolherCapitulo(int indice)
{
    Cbx_Capitulo->setCurrentIndex(indice);
    LerCapitulo();
}

void TFrm_Biblia::Proximo()
{
    // Nothing happens on the last chapter.
    if (Cbx_Capitulo->currentIndex() < Cbx_Capitulo->count() - 1)
        EscolherCapitulo(Cbx_Capitulo->currentIndex() + 1);
}

void TFrm_Biblia::Anterior()
{
    if (Cbx_Capitulo->currentIndex() > 0)
        EscolherCapitulo(Cbx_Capitulo->currentIndex() - 1);
}

QString TFrm_Biblia::ArquivoAtual() const
{
    const int t = testamento();
    const bool velho = t == Antigo || (t == Todos && Cbx_Livro->currentIndex() < LivrosAnt.size());
    return PastaBiblia() + (velho ? ArquivoVelho : ArquivoNovo);
}

// Builds '>' plus the upper-case book, a space and the chapter number in brackets: Rute with
// "Capítulo 3" gives ">RUTE [3]".
QString TFrm_Biblia::Cabecalho() const
{
    QString capitulo = Cbx_Capitulo->currentText();
    capitulo.replace(Capitulo, QStringLiteral("["));
    return QLatin1Char('>') + Cbx_Livro->currentText().toUpper() + QLatin1Char(' ') + capitulo + QLatin1Char(']');
}

void TFrm_Biblia::LerCapitulo()
{
    // The buttons are updated and the pane cleared before reading, so a failed read leaves an
    // empty pane after the warning.
    atualizarPassos();
    Rch_Leitura->clear();
    QStringList linhas;
    try {
        linhas = LerCapituloDe(ArquivoAtual(), Cabecalho());
    } catch (const Error &e) {
        Dialogs::warning(QStringLiteral("Contate o Suporte."), QStringLiteral("Erro em abrir o capítulo:\n") + e.text());
        return;
    }
    // setPlainText drops any earlier search colouring or font marks, and the cursor returns to the
    // top.
    Rch_Leitura->setPlainText(linhas.join(QLatin1Char('\n')));
    Rch_Leitura->moveCursor(QTextCursor::Start);
}

void TFrm_Biblia::Localizar()
{
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFrm_Biblia::LocalizarProxima()
{
    const QString procura = FindDialog->findText();
    if (procura.isEmpty())
        return;
    QTextDocument::FindFlags opcoes;
    if (FindDialog->matchCase())
        opcoes |= QTextDocument::FindCaseSensitively;
    if (FindDialog->wholeWord())
        opcoes |= QTextDocument::FindWholeWords;
    const QTextCursor atual = Rch_Leitura->textCursor();
    // With a selection the search continues after it; without one it starts at the top of the
    // chapter.
    QTextCursor achado = atual.hasSelection() ? Rch_Leitura->document()->find(procura, atual, opcoes)
                                              : Rch_Leitura->document()->find(procura, 0, opcoes);
    if (achado.isNull()) {
        // Achou chooses the message: "no more occurrences" after an earlier hit, "not found"
        // otherwise.
        const QString texto = Achou ? QStringLiteral("Não há mais ocorrência para \"%1\" no Capitulo.").arg(procura)
                                    : QStringLiteral("Não foi possível localizar: ") + procura;
        Dialogs::information(QStringLiteral("Busca de Palavra"), texto);
        return;
    }
    QTextCharFormat vermelho;
    vermelho.setForeground(Qt::red);
    // The hit is coloured red in the document and selected, so the next call starts after it.
    achado.mergeCharFormat(vermelho);
    Rch_Leitura->setTextCursor(achado);
    Achou = true;
}

void TFrm_Biblia::Fonte()
{
    // The dialog starts from the font at the cursor and runs through DialogLayer.
    QFontDialog dialogo(Rch_Leitura->textCursor().charFormat().font(), this);
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted)
        return;
    const QFont fonte = dialogo.selectedFont();
    Rch_Leitura->setFont(fonte);
    Rch_Leitura->document()->setDefaultFont(fonte);
    // The chosen font replaces the whole chapter's, the search marks' colour included.
    QTextCursor tudo(Rch_Leitura->document());
    tudo.select(QTextCursor::Document);
    QTextCharFormat formato;
    formato.setFont(fonte);
    tudo.mergeCharFormat(formato);
}

void TFrm_Biblia::Cor()
{
    const QColor atual = Rch_Leitura->palette().color(QPalette::Base);
    QColorDialog dialogo(atual, this);
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted)
        return;
    QPalette paleta = Rch_Leitura->palette();
    // Setting Base in all three groups keeps the background the same when the window loses focus
    // or is disabled.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(g, QPalette::Base, dialogo.selectedColor());
    Rch_Leitura->setPalette(paleta);
}

void TFrm_Biblia::Imprimir()
{
    // An empty pane prints nothing; the print title is the book and chapter.
    if (Rch_Leitura->document()->isEmpty())
        return;
    ImprimirTexto(*Rch_Leitura->document(), Cbx_Livro->currentText() + QLatin1Char(' ') + Cbx_Capitulo->currentText(), QStringLiteral("Não foi possível imprimir o capítulo."), this);
}

void TFrm_Biblia::Exportar()
{
    if (Rch_Leitura->document()->isEmpty())
        return;
    const QString titulo = Cbx_Livro->currentText() + QLatin1Char(' ') + Cbx_Capitulo->currentText();
    QString arquivo = DialogLayer::instance().saveFileName(QStringLiteral("Exportar Capítulo PDF"),
                                                           QDir::homePath() + QLatin1Char('/') + titulo + QStringLiteral(".pdf"),
                                                           QStringLiteral("Arquivo PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    // A name without a suffix gets .pdf.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    // The PDF is rendered into memory, so the target file is touched only at the end.
    QBuffer gerado;
    gerado.open(QIODevice::WriteOnly);
    {
        // This scope ends the painter and then the writer before the buffer is read, so the PDF
        // data is complete.
        QPdfWriter pdf(&gerado);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Sistema"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        // A clone is laid out to the page size, so the on-screen pane keeps its own layout.
        std::unique_ptr<QTextDocument> copia(Rch_Leitura->document()->clone());
        copia->documentLayout()->setPaintDevice(&pdf);
        copia->setDocumentMargin(0);
        // The printable area in the writer's device pixels, at its resolution.
        const QRect pagina = pdf.pageLayout().paintRectPixels(pdf.resolution());
        copia->setPageSize(pagina.size());
        const QColor fundo = Rch_Leitura->palette().color(QPalette::Base);
        QPainter p(&pdf);
        // Page breaks come from the clone's layout at that page size.
        const int paginas = copia->pageCount();
        for (int i = 0; i < paginas; ++i) {
            if (i > 0)
                pdf.newPage();
            p.save();
            // The page takes the reading area's colour, margins included.
            p.fillRect(QRect(-pagina.topLeft(), pdf.pageLayout().fullRectPixels(pdf.resolution()).size()), fundo);
            // Each page shifts the document up by i page heights and draws only that slice, so
            // page 2 (i = 1) shows the document from one page height to two.
            p.translate(0, -i * pagina.height());
            copia->drawContents(&p, QRectF(0, i * pagina.height(), pagina.width(), pagina.height()));
            p.restore();
        }
    }
    // The chapter's document carries its caption and its author; written beside and swapped in, so a
    // failed export keeps an earlier file whole.
    const QByteArray bytes = addPdfDocumentInfo(gerado.data(), {titulo, QStringLiteral("Sistema"), QStringLiteral("Capitulo"),
                                                                QStringLiteral("Sistema")});
    QSaveFile saida(arquivo);
    // A short write counts as a failure; an uncommitted QSaveFile leaves any existing file as it
    // was.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, saida.errorString()));
    if (!saida.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, saida.errorString()));
}

void TFrm_Biblia::Ouvir()
{
    const QString texto = Rch_Leitura->toPlainText();
    if (texto.isEmpty())
        return;
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Digits are stripped line by line and any speech in progress is stopped before the whole
    // chapter is spoken.
    for (QString &linha : linhas)
        linha = SemDigitos(linha);
    m_voz->PararFala();
    m_voz->Falar(linhas.join(QLatin1Char('\n')));
}

void TFrm_Biblia::OuvirSelecao()
{
    // Only the selected text is spoken, without its digits; an empty selection does nothing.
    const QString selecao = Rch_Leitura->textCursor().selection().toPlainText();
    if (Rch_Leitura->document()->isEmpty() || selecao.isEmpty())
        return;
    m_voz->PararFala();
    m_voz->Falar(SemDigitos(selecao));
}

void TFrm_Biblia::Navegar()
{
    const QString texto = Rch_Leitura->toPlainText();
    if (texto.isEmpty())
        return;
    QInputDialog pergunta(this);
    pergunta.setObjectName(QStringLiteral("InputBox"));
    pergunta.setWindowTitle(QStringLiteral("Informe o Número"));
    pergunta.setLabelText(QStringLiteral("Número do Versículo"));
    pergunta.setTextValue(QString());
    bool numero = false;
    int versiculo = 0;
    if (DialogLayer::instance().exec(&pergunta) == QDialog::Accepted) {
        QString resposta = pergunta.textValue();
        // Leading spaces are removed before conversion.
        while (resposta.startsWith(QLatin1Char(' ')))
            resposta.remove(0, 1);
        versiculo = resposta.toInt(&numero);
    }
    // A cancelled dialog leaves numero false, so cancelling also shows the numbers-only message.
    if (!numero) {
        Dialogs::information(Atencao, QStringLiteral("Informe Somente Números"));
        return;
    }
    // Trecho confirms the verse number appears in the chapter before the focus window opens on it.
    if (Trecho(texto, versiculo).isEmpty()) {
        Dialogs::information(Atencao, QStringLiteral("Número do versículo não existe no capitulo"));
        return;
    }
    TFrm_FocoVers foco(texto, Cbx_Livro->currentText() + QStringLiteral("  ") + Cbx_Capitulo->currentText(), this);
    foco.Mostrar(versiculo);
    DialogLayer::instance().exec(&foco);
}

void TFrm_Biblia::Notas()
{
    const QString pasta = PastaNotas();
    const QString nome = Cbx_Livro->currentText() + QLatin1Char(' ') + Cbx_Capitulo->currentText();
    // A changed note is not dropped without the question, even when another chapter's note replaces it.
    if (Frm_Notas) {
        // Refusing the save question keeps the open note and opens nothing new.
        if (!Frm_Notas->ConfirmarSalvar())
            return;
        delete Frm_Notas.data();
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta)) {
        Dialogs::warning(QStringLiteral("Contate o Suporte."),
                         QStringLiteral("Erro em abrir a nota:\nNão foi possível criar a pasta \"%1\".").arg(pasta));
        return;
    }
    // One note file per chapter, named after the book and chapter, in the notes folder.
    auto *notas = new TFrm_Notas(nome, pasta + nome + QStringLiteral(".txt"), this);
    try {
        // The note is loaded before it is kept; a failed load deletes the new window and shows the
        // error.
        notas->Carregar();
    } catch (const Error &e) {
        delete notas;
        Dialogs::warning(QStringLiteral("Contate o Suporte."), QStringLiteral("Erro em abrir a nota:\n") + e.text());
        return;
    }
    Frm_Notas = notas;
    notas->show();
}

void TFrm_Biblia::reject()
{
    // The close box, "Sair" and Esc all end here.
    if (Frm_Notas) {
        // Refusing the save question keeps the reader open.
        if (!Frm_Notas->ConfirmarSalvar())
            return;
        delete Frm_Notas.data();
    }
    // Speech stops and the find dialog is hidden before the dialog closes.
    m_voz->PararFala();
    FindDialog->hide();
    QDialog::reject();
}
