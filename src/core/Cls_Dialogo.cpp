/*
 * Implements a frameless form dialog whose rows are described by parallel tables indexed by row
 * number, each filled to Capacidade. executar lays out each listed category and its rows, builds
 * an editor per row by type and runs the dialog. It then writes the answers back into valor_linhas
 * on confirm, or cancelado() into every entry on cancel. An event filter lets Onkeypress swap or
 * drop typed characters. Perguntar builds on the dialog to ask one integer until a check accepts
 * it.
 */
#include "core/Cls_Dialogo.h"
#include "core/Cls_Conexao.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>

namespace {

// Background picture and button icons shared by every dialog. definirAparencia sets them and each
// executar reads them, so a change reaches only dialogs opened afterwards.
struct Aparencia
{
    QPixmap fundo;
    QIcon ok, cancelar;
};

Aparencia &aparencia()
{
    static Aparencia a;
    return a;
}

// A date editor shows this day as blank: the row has no date.
const QDate SemData(1752, 9, 14);

// Maps a lower-case type to an index of image_list. "currency" gives 1, "memo" gives 2 like
// "string", and "password" gives 7. Any type not listed, such as "rointeger" or "combo", gives 6,
// and combo editors later replace it with 8.
int imagemDoTipo(const QString &tipo)
{
    static const QStringList ordem = {QStringLiteral("currency"), QStringLiteral("string"), QStringLiteral("datetime"),
                                      QStringLiteral("boolean"),  QStringLiteral("integer"), QStringLiteral("password"),
                                      QStringLiteral("memo")};
    static const int imagens[] = {1, 2, 3, 4, 5, 7, 2};
    const qsizetype i = ordem.indexOf(tipo);
    return i < 0 ? 6 : imagens[i];
}

bool comoBooleano(const QVariant &v)
{
    // Text is trimmed and lower-cased, so "Sim " and "T" read as true, while anything else,
    // including "no" or an empty value, reads as false.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("sim") || s == QLatin1String("s") ||
           s == QLatin1String("1") || s == QLatin1String("t");
}

QString textoMoeda(const QVariant &v)
{
    // A Decimal is shown with two decimals in the locale. A string is parsed first and shown
    // unchanged if it is not a number, and a blank value gives an empty field.
    if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toLocaleString(2);
    const QString s = v.toString();
    if (s.trimmed().isEmpty())
        return {};
    if (const auto d = Decimal::parse(s))
        return d->toLocaleString(2);
    return s;
}

QFont fonteBotao()
{
    QFont f(QStringLiteral("Times New Roman"), 12);
    f.setBold(true);
    return f;
}

// Names the widget so findChild can locate it, as eventFilter does with "vg", and returns it for
// chaining.
template <typename T> T *comNome(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

} // namespace

void TDialogo::definirAparencia(const QPixmap &fundo, const QIcon &ok, const QIcon &cancelar)
{
    // Replaces all three values at once for every later dialog.
    aparencia() = Aparencia{fundo, ok, cancelar};
}

TDialogo::TDialogo() : Qry(std::make_unique<Dataset>())
{
    // Every table is filled to Capacidade entries up front, so a row can be addressed by index
    // before any value is set; image indices default to -1.
    for (QStringList &l : caption_linhas)
        l = QStringList(Capacidade, QString());
    for (QStringList &l : valor_linhas_itens)
        l = QStringList(Capacidade, QString());
    categorias = QStringList(Capacidade, QString());
    HintInformacao = QStringList(Capacidade, QString());
    tipo_dado = QStringList(Capacidade, QString());
    valor_linhas = QVariantList(Capacidade, QVariant(QString()));
    for (int i = 0; i < Capacidade; ++i) {
        valor_combo.append(QStringList(Capacidade, QString()));
        valor_imgcombo.append(QStringList(Capacidade, QString()));
        valor_descombo.append(QStringList(Capacidade, QString()));
        valor_imgvcombo.append(QList<int>(Capacidade, -1));
        linhas_criadas.append(QPointer<QWidget>());
    }
}

// F is normally null here, since executar frees it at the end of each run.
TDialogo::~TDialogo() { delete F; }

void TDialogo::preencherLinhas(const QString &categoria, const QList<LinhaDialogo> &linhas, int primeira)
{
    // Rows land at primeira, primeira+1 and so on, and those that would pass Capacidade are
    // dropped. So three rows placed at Capacidade-1 store only the first.
    for (int k = 0; k < linhas.size() && primeira + k < Capacidade; ++k) {
        const int i = primeira + k;
        caption_linhas[0][i] = linhas[k].caption;
        caption_linhas[1][i] = categoria;
        tipo_dado[i] = linhas[k].tipo;
        HintInformacao[i] = linhas[k].dica;
        valor_linhas[i] = linhas[k].valor;
    }
}

void TDialogo::itensCombo(int linha, const QStringList &itens)
{
    for (int j = 0; j < itens.size() && j < Capacidade; ++j)
        valor_combo[linha][j] = itens[j];
}

void TDialogo::itensImagem(int linha, const FixedList &lista)
{
    // Each item serves as both the stored value and the shown text; a missing image entry gives
    // index -1.
    for (int j = 0; j < lista.items.size() && j < Capacidade; ++j) {
        valor_imgcombo[linha][j] = lista.items[j];
        valor_descombo[linha][j] = lista.items[j];
        valor_imgvcombo[linha][j] = lista.images.value(j, -1);
    }
}

QStringList TDialogo::itensDaLinha(const QString &caption)
{
    QStringList itens;
    // valor_linhas_itens[1] names the row caption an entry belongs to and [0] holds the entry
    // itself; entries are gathered in table order.
    for (int k = 0; k < Capacidade; ++k) {
        const QString &dono = valor_linhas_itens[1][k];
        if (dono.isEmpty() || dono != caption)
            continue;
        const QString &item = valor_linhas_itens[0][k];
        // An entry containing "select" in any case is run on Qry and adds the first column of each
        // record. Any other entry is added as plain text.
        if (item.toLower().contains(QLatin1String("select"))) {
            Qry->close();
            Qry->setSql(item);
            Qry->open();
            for (Qry->first(); !Qry->eof(); Qry->next())
                itens << Qry->field(0).asString();
            Qry->close();
        } else {
            itens << item;
        }
    }
    return itens;
}

QWidget *TDialogo::criarEditor(Linha &linha, QStringList itens, int &imagem)
{
    const int i = linha.indice;
    const QString &tipo = linha.tipo;
    const QVariant inicial = valor_linhas.value(i);
    imagem = imagemDoTipo(tipo);
    const bool somenteLeitura = tipo.startsWith(QLatin1String("ro"));

    const auto combo = [&](const QStringList &textos) {
        auto *c = new QComboBox;
        c->setEditable(false);
        c->addItems(textos);
        // An initial value that matches no item leaves index -1, so nothing is selected.
        c->setCurrentIndex(c->findText(inicial.toString()));
        imagem = 8;
        return c;
    };

    // Any row with extra items becomes a plain combo whatever its type. A "combo" row lists its
    // own non-empty entries first, then those items.
    if (!itens.isEmpty() || tipo == QLatin1String("combo")) {
        QStringList todos;
        if (tipo == QLatin1String("combo"))
            for (const QString &t : valor_combo[i])
                if (!t.isEmpty())
                    todos << t;
        return combo(todos + itens);
    }
    if (tipo == QLatin1String("imgcombo")) {
        auto *c = new QComboBox;
        c->setEditable(false);
        for (int j = 0; j < Capacidade; ++j) {
            const QString &valor = valor_imgcombo[i][j];
            if (valor.isEmpty())
                continue;
            const int figura = valor_imgvcombo[i][j];
            // The item shows the description and icon but carries the stored value as data, which
            // both the initial selection and valorDe use.
            c->addItem(image_combo ? image_combo->icon(figura) : QIcon(), valor_descombo[i][j], valor);
        }
        c->setCurrentIndex(c->findData(inicial.toString()));
        imagem = 8;
        return c;
    }
    if (tipo == QLatin1String("datetime") || tipo == QLatin1String("rodatetime")) {
        auto *d = new QDateEdit;
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // SemData serves as both the minimum date and the blank shown text, so a row without a
        // date displays nothing. A value that is neither a date nor "dd/MM/yyyy" text starts
        // blank.
        d->setMinimumDate(SemData);
        d->setSpecialValueText(QStringLiteral(" "));
        QDate data = inicial.toDate();
        if (!data.isValid())
            data = QDate::fromString(inicial.toString(), QStringLiteral("dd/MM/yyyy"));
        d->setDate(data.isValid() ? data : SemData);
        d->setReadOnly(somenteLeitura);
        return d;
    }
    if (tipo == QLatin1String("boolean") || tipo == QLatin1String("roboolean")) {
        auto *c = new QCheckBox;
        c->setChecked(comoBooleano(inicial));
        // A read-only check box ignores the mouse and takes no focus, since QCheckBox has no
        // read-only mode.
        if (somenteLeitura)
            c->setAttribute(Qt::WA_TransparentForMouseEvents), c->setFocusPolicy(Qt::NoFocus);
        return c;
    }
    if (tipo == QLatin1String("memo") || tipo == QLatin1String("romemo")) {
        auto *m = new QPlainTextEdit;
        m->setPlainText(inicial.toString());
        m->setReadOnly(somenteLeitura);
        m->setTabChangesFocus(true);
        m->setFixedHeight(60);
        return m;
    }
    // Every other type, including unknown ones, gets a single-line editor; only the exact type
    // "password" hides its text.
    auto *e = new QLineEdit;
    if (tipo == QLatin1String("integer") || tipo == QLatin1String("rointeger")) {
        // Accepts an optional minus and up to 18 digits, so a complete entry always fits a
        // qlonglong when valorDe reads it back.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,18}")), e));
        e->setAlignment(Qt::AlignRight);
        e->setText(inicial.toString());
    } else if (tipo == QLatin1String("currency") || tipo == QLatin1String("rocurrency")) {
        e->setAlignment(Qt::AlignRight);
        e->setText(textoMoeda(inicial));
    } else {
        if (tipo == QLatin1String("password"))
            e->setEchoMode(QLineEdit::Password);
        e->setText(inicial.toString());
    }
    e->setReadOnly(somenteLeitura);
    return e;
}

void TDialogo::executar()
{
    // Each run starts from a fresh dialog and row list. m_iniciais keeps the values as given, so
    // untouched rows come back unchanged.
    delete F;
    m_linhas.clear();
    m_confirmado = false;
    m_respondido = false;
    m_iniciais = valor_linhas;
    for (auto &l : linhas_criadas)
        l = nullptr;
    // Queries for "select" items run on conexao, which the caller sets before executar.
    Qry->setConnection(conexao);

    F = new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    F->setObjectName(QStringLiteral("F"));
    F->setWindowTitle(titulo);
    // The height leaves a band under the grid for the buttons at y 386.
    F->setFixedSize(450, 386 + 60);

    auto *fundo = new QLabel(F);
    fundo->setGeometry(0, 0, 450, 446);
    fundo->setScaledContents(true);
    if (!aparencia().fundo.isNull())
        fundo->setPixmap(aparencia().fundo);
    else
        fundo->setStyleSheet(QStringLiteral("background-color: #1f3b63;"));

    auto *rotulo = comNome(new QLabel(titulo, F), QStringLiteral("titulo"));
    rotulo->setGeometry(0, 12, 450, 42);
    rotulo->setAlignment(Qt::AlignCenter);
    // Starts at 26 points; the loop below shrinks it one point at a time, never below 12, until
    // the title fits the label width less 8 pixels. A title still too wide at 12 points stays at
    // 12.
    QFont fonteTitulo(QStringLiteral("Arial"), 26);
    fonteTitulo.setBold(true);
    // A long title ("Alterar Status Cancelado.") gets a smaller letter rather than losing its ends.
    while (fonteTitulo.pointSize() > 12 && QFontMetrics(fonteTitulo).horizontalAdvance(titulo) > rotulo->width() - 8)
        fonteTitulo.setPointSize(fonteTitulo.pointSize() - 1);
    rotulo->setFont(fonteTitulo);
    rotulo->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));

    auto *vg = comNome(new QScrollArea(F), QStringLiteral("vg"));
    vg->setGeometry(32, 91, 386, 280);
    vg->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    auto *grade = new QGridLayout(conteudo);
    grade->setColumnMinimumWidth(0, 180);
    grade->setColumnStretch(1, 1);
    grade->setVerticalSpacing(2);
    vg->setWidget(conteudo);

    int linhaGrade = 0;
    QWidget *primeiro = nullptr;
    for (int k = 0; k < Capacidade; ++k) {
        const QString categoria = categorias.value(k);
        // The first blank category ends the layout, so categories after a gap, and their rows, are
        // not shown. A row whose category is not listed is not shown either.
        if (categoria.trimmed().isEmpty())
            break;
        auto *cat = comNome(new QLabel(categoria), QStringLiteral("cat_%1").arg(k));
        QFont negrito = cat->font();
        negrito.setBold(true);
        cat->setFont(negrito);
        grade->addWidget(cat, linhaGrade++, 0, 1, 2);
        for (int i = 0; i < Capacidade; ++i) {
            if (caption_linhas[1][i] != categoria)
                continue;
            Linha linha{i, tipo_dado[i].toLower()};
            int imagem = 6;
            // imagem starts at the fallback 6, and criarEditor sets it from the row's type.
            QWidget *editor = criarEditor(linha, itensDaLinha(caption_linhas[0][i]), imagem);
            editor->setObjectName(QStringLiteral("linha_%1").arg(i));
            if (!HintInformacao[i].isEmpty())
                editor->setToolTip(HintInformacao[i]);

            auto *cabecalho = new QWidget;
            cabecalho->setFixedWidth(180);
            auto *h = new QHBoxLayout(cabecalho);
            h->setContentsMargins(2, 0, 2, 0);
            auto *icone = new QLabel;
            if (image_list)
                icone->setPixmap(image_list->pixmap(imagem));
            icone->setObjectName(QStringLiteral("imagem_%1").arg(i));
            icone->setProperty("imageIndex", imagem);
            h->addWidget(icone);
            auto *texto = new QLabel(caption_linhas[0][i]);
            texto->setWordWrap(true);
            if (!HintInformacao[i].isEmpty())
                texto->setToolTip(HintInformacao[i]);
            h->addWidget(texto, 1);
            grade->addWidget(cabecalho, linhaGrade, 0);
            grade->addWidget(editor, linhaGrade++, 1);

            editor->installEventFilter(this);
            // Filters also go on the editor's children, such as a date editor's inner line edit,
            // which is what receives the key presses.
            for (QWidget *filho : editor->findChildren<QWidget *>())
                filho->installEventFilter(this);
            linha.editor = editor;
            linhas_criadas[i] = editor;
            if (!primeiro)
                primeiro = editor;
            m_linhas.append(linha);

            // Changes after the initial value mark the row as answered by the user.
            const qsizetype pos = m_linhas.size() - 1;
            // The index, not a pointer, is captured because appending to m_linhas can move its
            // elements. The signals are connected after the initial value is set, so building the
            // editor does not mark the row.
            const auto tocar = [this, pos] { m_linhas[pos].tocada = true; };
            if (auto *e = qobject_cast<QLineEdit *>(editor))
                connect(e, &QLineEdit::textChanged, this, tocar);
            else if (auto *c = qobject_cast<QComboBox *>(editor))
                connect(c, &QComboBox::currentIndexChanged, this, tocar);
            else if (auto *d = qobject_cast<QDateEdit *>(editor))
                connect(d, &QDateEdit::dateChanged, this, tocar);
            else if (auto *b = qobject_cast<QCheckBox *>(editor))
                connect(b, &QCheckBox::toggled, this, tocar);
            else if (auto *m = qobject_cast<QPlainTextEdit *>(editor))
                connect(m, &QPlainTextEdit::textChanged, this, tocar);
        }
    }
    grade->setRowStretch(linhaGrade, 1);

    auto *cancelar = comNome(new QPushButton(QStringLiteral("&Cancelar"), F), QStringLiteral("bt_0"));
    cancelar->setGeometry(258, 386, 160, 33);
    auto *confirmar = comNome(new QPushButton(QStringLiteral("C&onfirmar"), F), QStringLiteral("bt_1"));
    confirmar->setGeometry(32, 386, 160, 33);
    // autoDefault is off so neither button becomes the default when it takes focus.
    for (QPushButton *b : {cancelar, confirmar}) {
        b->setFont(fonteBotao());
        b->setStyleSheet(QStringLiteral("color: navy;"));
        b->setAutoDefault(false);
    }
    cancelar->setIcon(aparencia().cancelar);
    confirmar->setIcon(aparencia().ok);
    // Each handler records the answer before closing, so m_respondido is already set when exec
    // returns.
    connect(confirmar, &QPushButton::clicked, this, [this] {
        OkClick();
        F->accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        CancelClick();
        F->reject();
    });
    if (primeiro)
        primeiro->setFocus();
    const ScreenLogin &login = RecordScreen::login();
    AplicaSkin(F, login.Skin_Uso, login.UsaSkin);

    const int resultado = DialogLayer::instance().exec(F);
    // Closed some other way (Esc, the window manager, a test): the result decides like the buttons do.
    if (!m_respondido) {
        if (resultado == QDialog::Accepted)
            OkClick();
        else
            CancelClick();
    }
    // The editors go with F. linhas_criadas holds guarded pointers, which read as null from here
    // on.
    delete F;
    F = nullptr;
}

QVariant TDialogo::valorDe(const Linha &linha) const
{
    // An untouched row returns its initial value as given, keeping its original type, such as a
    // QDate or text that was never reformatted.
    if (!linha.tocada)
        return m_iniciais.value(linha.indice);
    QWidget *w = linha.editor;
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        // For image combos the stored value is returned, not the shown description.
        if (linha.tipo == QLatin1String("imgcombo") && c->currentIndex() >= 0 && c->currentData().isValid())
            return c->currentData().toString();
        return c->currentText();
    }
    // The blank date comes back as an empty string.
    if (auto *d = qobject_cast<QDateEdit *>(w))
        return d->date() == SemData ? QVariant(QString()) : QVariant(d->date());
    if (auto *b = qobject_cast<QCheckBox *>(w))
        return b->isChecked();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    auto *e = qobject_cast<QLineEdit *>(w);
    const QString texto = e ? e->text() : QString();
    if (linha.tipo == QLatin1String("integer") || linha.tipo == QLatin1String("rointeger")) {
        bool ok = false;
        // "42" gives the number 42. Text that does not parse, such as an empty field or a lone
        // minus, comes back trimmed as text.
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(texto.trimmed());
    }
    if (linha.tipo == QLatin1String("currency") || linha.tipo == QLatin1String("rocurrency")) {
        // Blank gives an empty string, a number gives a Decimal, and anything else gives the text
        // as typed.
        if (texto.trimmed().isEmpty())
            return QString();
        if (const auto d = Decimal::parse(texto))
            return QVariant::fromValue(*d);
        return texto;
    }
    return texto;
}

void TDialogo::OkClick()
{
    // Answers go in display order, so a row that was not shown moves the later answers up.
    for (int pos = 0; pos < m_linhas.size(); ++pos)
        valor_linhas[pos] = valorDe(m_linhas[pos]);
    // Entries beyond the number of shown rows keep whatever they held before.
    m_confirmado = true;
    m_respondido = true;
}

void TDialogo::CancelClick()
{
    // Every entry, shown or not, is replaced by cancelado().
    for (QVariant &v : valor_linhas)
        v = cancelado();
    m_confirmado = false;
    m_respondido = true;
}

bool TDialogo::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses that carry text go to the handler. m_reenviando lets the replacement event
    // below pass through this filter without reaching Onkeypress again.
    if (event->type() != QEvent::KeyPress || !Onkeypress || m_reenviando)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->text().isEmpty())
        return false;
    QChar key = ke->text().at(0);
    const QChar original = key;
    // While the dialog exists the handler gets the scroll area as sender, and it may change key in
    // place.
    Onkeypress(F ? F->findChild<QObject *>(QStringLiteral("vg")) : watched, key);
    // An unchanged key reaches the widget as usual.
    if (key == original)
        return false;
    // A key set to null is swallowed. Any other key is sent in place of the original, with key
    // code 0 and only its text. For example, a handler that turns 'a' into 'A' makes the editor
    // receive "A".
    if (!key.isNull()) {
        QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(key));
        m_reenviando = true;
        QCoreApplication::sendEvent(watched, &replaced);
        m_reenviando = false;
    }
    return true;
}

bool Perguntar(const PerguntaInteiro &pergunta, int &valor)
{
    QVariant inicial = pergunta.inicial;
    // Each round builds a new dialog, and a refused answer becomes the next round's initial value
    // so the user can correct it.
    for (;;) {
        TDialogo dia;
        const ScreenLogin &login = RecordScreen::login();
        dia.conexao = login.Conexao ? login.Conexao->Conexao : nullptr;
        dia.titulo = pergunta.titulo;
        dia.categorias[0] = pergunta.categoria;
        // executar lower-cases "Integer", so the row gets the integer editor.
        dia.preencherLinhas(pergunta.categoria, {{pergunta.caption, QStringLiteral("Integer"), pergunta.hint, inicial}});
        dia.executar();
        // Cancel returns false at once.
        if (!dia.confirmado())
            return false;
        // valida sets valor and returns an empty string to accept, or returns the message to show.
        const QString erro = pergunta.valida(dia.valor_linhas.value(0), valor);
        if (erro.isEmpty())
            return true;
        Dialogs::warning(QStringLiteral(" Atenção"), erro);
        inicial = dia.valor_linhas.value(0);
    }
}

QString validaAno(const QVariant &resposta, int &ano)
{
    const QString texto = resposta.toString().trimmed();
    if (texto.isEmpty()) {
        // A blank answer is accepted as the current year.
        ano = Clock::today().year();
        return {};
    }
    bool ok = false;
    const int n = texto.toInt(&ok);
    // Non-numbers and years outside 1900 to 9999 are refused: "1899" gives the message and "1900"
    // passes.
    if (!ok || n < 1900 || n > 9999)
        return QStringLiteral("Ano inválido: informe um Ano de 1900 a 9999 !!!");
    ano = n;
    return {};
}

bool PerguntaAnoGrafico(int &ano)
{
    // Starts from the current year and checks the answer with validaAno.
    return Perguntar({QStringLiteral("Ano para o Gráfico"), QStringLiteral("Ano"), QStringLiteral("Ano para Gerar o Gráfico:"),
                      QStringLiteral("Informe o Ano para Gerar o Gráfico"), Clock::today().year(), validaAno},
                     ano);
}
