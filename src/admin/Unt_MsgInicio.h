#pragma once
// The verse of the day: a borderless parchment with one Bible verse not shown before, read aloud when the
// user asks for it. The main window creates it during its own creation and shows it modally.
#include <QDialog>
#include <memory>

class DataSource;
class Dataset;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;
class TConexao;
class TVoz;

class TFrm_MsgInicio : public QDialog
{
    Q_OBJECT
public:
    // Prepares the queries and the voice, picks and marks the verse, and reads it aloud when the user's
    // OUVIRVERINI is "S".
    TFrm_MsgInicio(TConexao *Conexao, const QString &CodUsuario, QWidget *parent = nullptr);
    ~TFrm_MsgInicio() override;

    // Creates the window, shows it modally when there is a verse to show, and frees it. Returns whether it
    // was shown.
    static bool Exibir(TConexao *Conexao, const QString &CodUsuario, QWidget *parent = nullptr);

    bool temVersiculo() const { return !m_titulo.isEmpty(); }

    void Btn_OuvirClick();
    void ItmOuvirClick();
    void Btn_FecharClick() { close(); }

    Dataset *v_Qry_Versiculo = nullptr;
    Dataset *v_Qry_Parametro = nullptr;
    Dataset *v_Qry_Atualizar = nullptr;
    DataSource *v_DS_Atualizar = nullptr;
    QString Ouvir;
    TVoz *Voz() const { return m_voz.get(); }

    QLabel *Img_Pegaminho, *Lbl_Palavra, *Lbl_Versiculo;
    QCheckBox *DBChkBx;
    QToolButton *Btn_Fechar, *Btn_Ouvir;
    QMenu *Pmn_Ouvir;
    QAction *ItmOuvir;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(TConexao *Conexao, const QString &CodUsuario);
    bool escolheVersiculo();
    void gravaOpcao(const QString &coluna, const QString &valor);
    bool temParametro() const;
    bool FormClose();

    std::unique_ptr<TVoz> m_voz;
    QString m_titulo;
    bool m_fechado = false; // the close steps run once, whether or not they succeed
};

// The window while it is open, else nullptr.
extern TFrm_MsgInicio *Frm_MsgInicio;
