#pragma once
// The PDF window: a document shown page after page with its page list, moves between pages, zoom, find and
// print. A caller creates it, loads a file, shows it modally and frees it.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class PdfPane;
class QToolButton;

class TFrm_Pdf : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Pdf(QWidget *parent = nullptr);
    ~TFrm_Pdf() override;

    // Loads a PDF file; false (with the document empty) when it is not one.
    bool carregar(const QString &arquivo);
    QString arquivo() const { return m_arquivo; }
    void fechar();

    PdfPane *PDFView; // the document's pages
    int paginaAtual() const;
    int paginas() const;
    void irPara(int pagina); // 0-based
    void primeira();
    void anterior();
    void proxima();
    void ultima();
    void aumentar();
    void diminuir();
    void zoom(int porcento);
    void tamanhoReal();
    void paginaInteira();
    void larguraDaPagina();
    // Finds a text from the current page on; true when found (its page becomes current).
    bool buscar(const QString &texto);
    void abrir();    // asks for a file
    void imprimir(); // through the print dialog

private:
    void atualizar();
    std::unique_ptr<PdfPane> m_pane;
    QStringListModel *m_lista;
    QListView *m_paginas;
    QLabel *m_info;
    QLineEdit *m_texto;
    QString m_arquivo;
};
