#pragma once
// The value-prompt dialog: a caller describes up to twenty rows (caption, category, type word, hint,
// initial value, and for combos their items), calls executar and reads the answers from valor_linhas.
// The window is built at run time and destroyed when it closes.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class Connection;
class Dataset;
struct FixedList;
class ImageList;
class QDialog;
class QWidget;

using t_array = QStringList;
using t_array_array = std::array<QStringList, 2>;
using t_valor = QVariantList;
using t_valor_combo = QList<QStringList>;
using t_valor_imgcombo = QList<QStringList>;
using t_valor_descombo = QList<QStringList>;
using t_valor_imgvcombo = QList<QList<int>>;
using t_rows = QList<QPointer<QWidget>>;
// Sees every character typed in the dialog's editors; setting Key to a null character swallows it.
using t_key_press = std::function<void(QObject *Sender, QChar &Key)>;

// One row of a prompt: caption, type word ("String", "Memo", "imgcombo", "roCurrency"...), hint and initial value.
struct LinhaDialogo
{
    QString caption, tipo, dica;
    QVariant valor = QString();
};

class TDialogo : public QObject
{
    Q_OBJECT
public:
    static constexpr int Capacidade = 20;

    TDialogo();
    ~TDialogo() override;

    t_array_array caption_linhas; // [0][i] caption of row i, [1][i] its category
    t_array categorias;           // display order; ends at the first blank entry
    Connection *conexao = nullptr; // where item SELECTs run; not owned
    t_array HintInformacao;
    const ImageList *image_list = nullptr; // row-header pictures
    t_array tipo_dado;
    QString titulo;
    t_valor valor_linhas;            // in: initial values; out: the answers
    t_array_array valor_linhas_itens; // [0][k] an item or a SELECT, [1][k] the caption of its row
    t_valor_combo valor_combo;
    t_valor_imgcombo valor_imgcombo;   // stored values of image-combo items
    t_valor_descombo valor_descombo;   // their descriptions
    t_valor_imgvcombo valor_imgvcombo; // their picture indexes in image_combo
    const ImageList *image_combo = nullptr;
    t_rows linhas_criadas; // [i] the editor built for row i; null for a row not shown
    t_key_press Onkeypress;

    // Describes rows primeira, primeira + 1, ... of one category (its caption, type, hint and initial value).
    void preencherLinhas(const QString &categoria, const QList<LinhaDialogo> &linhas, int primeira = 0);
    // The items of row `linha`: a plain combo's texts, or an image combo's texts with their pictures.
    void itensCombo(int linha, const QStringList &itens);
    void itensImagem(int linha, const FixedList &lista);

    // Builds the window, shows it modally and destroys it. A failing item SELECT raises out of it.
    void executar();

    // Whether the user confirmed. A cancelled dialog also sets every answer to "Cancelado" for the callers
    // that test the text; this flag tells a typed "Cancelado" from a cancel.
    bool confirmado() const { return m_confirmado; }

    static QString cancelado() { return QStringLiteral("Cancelado"); }

    // Background picture and button glyphs lent by the login window.
    static void definirAparencia(const QPixmap &fundo, const QIcon &ok, const QIcon &cancelar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Linha
    {
        int indice;
        QString tipo;
        QWidget *editor = nullptr;
        bool tocada = false;
    };

    void OkClick();
    void CancelClick();
    QWidget *criarEditor(Linha &linha, QStringList itens, int &imagem);
    QStringList itensDaLinha(const QString &caption);
    QVariant valorDe(const Linha &linha) const;

    std::unique_ptr<Dataset> Qry;
    QDialog *F = nullptr;
    QList<Linha> m_linhas; // in display order
    QVariantList m_iniciais;
    bool m_confirmado = false;
    bool m_respondido = false;
    bool m_reenviando = false;
};

// A one-value prompt for a whole number (a chart's year, a report's month): the answer is checked by
// `valida`, which returns the text shown before asking again ("" when the answer is taken).
struct PerguntaInteiro
{
    QString titulo, categoria, caption, hint;
    QVariant inicial;
    std::function<QString(const QVariant &resposta, int &valor)> valida;
};
// False when the user cancelled.
bool Perguntar(const PerguntaInteiro &pergunta, int &valor);

// The year prompt of the chart screens ("Ano para o Gráfico"). False when the user cancelled; an empty answer
// is the current year; a year that is not one (outside 1900 to 9999) is refused with a message and asked again.
bool PerguntaAnoGrafico(int &ano);
// The text a refused year answer gets ("" when the answer is a year).
QString validaAno(const QVariant &resposta, int &ano);
