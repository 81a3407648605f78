#pragma once
// The rich-text editor for letters and notices: RTF files, plain-text export, print, find and replace,
// character and paragraph format, case and the date and time as new lines.
#include <QDialog>
#include <QTextDocument>

class FindReplaceDialog;
class QAction;
class QLabel;
class QStatusBar;
class QTextEdit;
class QToolBar;

class TFrm_Editor : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Editor(QWidget *parent = nullptr);
    ~TFrm_Editor() override;

    static const QString SemTitulo;      // "Sem título.rtf"
    static const QString FiltroRtf, FiltroTxt;

    QToolBar *Tbr_Arquivo, *Tbr_Editar, *Tbr_Formatar;
    QAction *Act_Novo, *Act_Abrir, *Act_Salvar, *Act_Imprimir, *Act_Exportar, *Act_Sair;
    QAction *Act_Desfazer, *Act_Refazer, *Act_Recortar, *Act_Copiar, *Act_Colar, *Act_Localizar, *Act_Substituir,
        *Act_SelecionarTudo, *Act_Excluir, *Act_Hora, *Act_Data, *Act_DataExtenso;
    QAction *Act_Fonte, *Act_Cor, *Act_Negrito, *Act_Italico, *Act_Sublinhado, *Act_Maiuscula, *Act_Minuscula,
        *Act_Esquerdo, *Act_Centralizar, *Act_Direito;
    QTextEdit *RichEdit;
    QStatusBar *StatusBar;
    QLabel *Pnl_Linha, *Pnl_Posicao;
    FindReplaceDialog *FindDialog, *ReplaceDialog;

    QString FileName;
    bool Modificou = false;

    // The document's name in the caption and the save question.
    QString NomeDocumento() const;
    // Asks to save the changes; false when the user cancelled or the save did not happen.
    bool PerguntaSalvar();
    void Novo();
    void Abrir();
    // True when the text was written.
    bool Salvar();
    void Exportar();
    void Imprimir();
    void Localizar();
    void Substituir();
    void LocalizarProxima(FindReplaceDialog *dialogo);
    void SubstituirUm();
    void SubstituirTudo();
    void Fonte();
    void Cor();
    void MudarCaixa(bool maiuscula);
    void InserirLinha(const QString &texto);
    void AtualizaStatus();

protected:
    void reject() override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QAction *acao(QToolBar *barra, const char *nome, const QString &texto, const QKeySequence &atalho = {});
    void montarBarras();
    void setCaption();
    void carregar(const QString &arquivo);
    void gravar(const QString &arquivo, const QByteArray &conteudo);
    bool procurar(FindReplaceDialog *dialogo, bool focar);
    bool selecaoIgual(FindReplaceDialog *dialogo) const;
    void acompanharFormato();
    void alinhar(Qt::Alignment alinhamento, bool marcado);
};
