#pragma once
// The tab of a register's attached documents ("Documentos / Anexos"): the current document's identification,
// kind and description over the list's navigator and buttons. A document is attached with a few questions and
// stored in its row or copied into the document folder; its description is edited in place; it is opened by
// the PDF window, by the desktop for the kinds it may open, or else only saved elsewhere.
#include <QStringList>
#include <QWidget>
#include <functional>

class Dataset;
class EditCycle;
class Navigator;
class QLineEdit;
class QPlainTextEdit;
class RecordScreen;

class TAbaDocumentos : public QWidget
{
    Q_OBJECT
public:
    // docs: the register's document rows (table, with CDDOCS, CDCONTA, CAMINHO, NOBANCO, DOCUMENTO); pasta: the
    // document folder, made by an attach when missing if criarPasta (DocsTitulo::criaPastaDocs).
    TAbaDocumentos(RecordScreen *tela, Dataset *docs, const QString &tabela, const QString &pasta, bool criarPasta = false);

    QLineEdit *DbEdt_Doc = nullptr, *DbEdt_TpDoc = nullptr;
    QPlainTextEdit *Mmo_DescDoc = nullptr;
    Navigator *Nvg_Documentos = nullptr;
    QStringList ArqvosAbertos; // temporary files written for viewing

    void mostraDocumento();
    void Btn_IncDocClick();
    void Btn_AltDocClick();
    void Btn_GrvDocClick();
    void Btn_CancDocClick();
    void Btn_ApagDocClick();
    void Btn_VerDocsClick();
    void ApagarArqvAberto();
    // Opens a PDF in the PDF window (a hook tests replace).
    static std::function<void(const QString &)> &abrirPdf();

private:
    void alterarDoc(Dataset *d);
    // The record check, then the warning naming the action when no document is current.
    bool semDocumento(const QString &acao);
    void abrirArquivo(const QString &arquivo);

    RecordScreen *m_tela;
    Dataset *m_dados;
    QString m_tabela, m_pasta;
    bool m_criarPasta = false;
    EditCycle *m_ciclo = nullptr;
};
