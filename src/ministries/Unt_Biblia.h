#pragma once
// The Bible reader: one chapter at a time from the text files velho.txt and novo.txt that the user puts in the
// folder Biblia of the database folder; book and chapter choice, word search, font and background, copy, print,
// PDF export, reading aloud, the verse focus and the chapter notes.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class FindReplaceDialog;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolBar;
class TFrm_Notas;
class TVoz;

class TFrm_Biblia : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Biblia(QWidget *parent = nullptr);
    ~TFrm_Biblia() override;

    enum Testamento { Antigo = 0, Novo = 1, Todos = 2 };

    static const QStringList LivrosAnt, LivrosNov;
    static const QList<int> CapAnt, CapNov, CapTodos;
    static const QString ArquivoVelho, ArquivoNovo; // "velho.txt", "novo.txt"

    // The folders beside the databases where the user keeps the Bible text and where the notes are written.
    static QString PastaBiblia();
    static QString PastaNotas();

    // The lines of the chapter whose header line contains cabecalho, up to the next line that starts with '>'
    // or the end of the file; empty when the header is not there. Throws when the file cannot be read.
    static QStringList LerCapituloDe(const QString &arquivo, const QString &cabecalho);
    // The text from the first occurrence of the number's digits up to the first occurrence of the next number's
    // digits after it, or to the end; empty when the number does not occur (or is not positive).
    static QString Trecho(const QString &texto, int numero);
    static QString SemDigitos(QString texto);

    QToolBar *Tbr_Editar;
    QAction *Act_Fonte, *Act_Cor, *Act_Localizar, *Act_SelecionarTudo, *Act_Copiar, *Act_Imprimir, *Act_Exportar,
        *Act_Navegar, *Act_Notas, *Act_Ouvir, *Act_Sair;
    QButtonGroup *Rdg_Livros;
    QRadioButton *Rdb_Antigo, *Rdb_Novo, *Rdb_Todos;
    QComboBox *Cbx_Livro, *Cbx_Capitulo;
    QPushButton *Btn_Anterior, *Btn_Proximo;
    QLabel *Lbl_Aviso;
    QTextEdit *Rch_Leitura;
    QMenu *Pmn_Leitura;
    QAction *Mni_SelecionarTudo, *Mni_Copiar, *Mni_OuvirSelecao;
    FindReplaceDialog *FindDialog;
    QPointer<TFrm_Notas> Frm_Notas;
    bool Achou = false;

    int testamento() const;
    void EscolherTestamento(int testamento);
    void EscolherLivro(int indice);
    void EscolherCapitulo(int indice);
    void Proximo();
    void Anterior();
    void LerCapitulo();
    // The file and the header line of the chosen book and chapter.
    QString ArquivoAtual() const;
    QString Cabecalho() const;

    void Localizar();
    void LocalizarProxima();
    void Fonte();
    void Cor();
    void Imprimir();
    void Exportar();
    void Ouvir();
    void OuvirSelecao();
    void Navegar();
    void Notas();

protected:
    void reject() override;

private:
    void preencherCapitulos();
    void atualizarPassos();
    void avisarArquivosAusentes();
    std::unique_ptr<TVoz> m_voz;
};
