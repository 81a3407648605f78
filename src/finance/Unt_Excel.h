#pragma once
// The spreadsheet window: one worksheet in the spreadsheet control, to open, edit, save under another name
// or format, and print.
#include <QDialog>

class QTabWidget;
class Spreadsheet;

class TFrm_Excel : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Excel(QWidget *parent = nullptr);
    ~TFrm_Excel() override;

    Spreadsheet *Report;
    QTabWidget *Rbn_Planilha; // the ribbon: "Arquivo", "Editar", "Zoom"

    void novo();
    // Asks for a worksheet and shows it; a file that cannot be read is reported and the sheet stays.
    void abrir();
    void abrirArquivo(const QString &arquivo);
    // Asks for a name and saves in the format its extension names; false when cancelled.
    bool salvarComo();
    void imprimir();
    void zoom(int passos); // +1 larger, -1 smaller
    int tamanhoFonte() const;
};
