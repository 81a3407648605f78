#pragma once
// The login window: the program's first window, alive for the whole run. It owns the connection object,
// lists the users and churches of the configuration database, checks the password, opens the chosen church's
// database, seeds the user's defaults and hands over to the main window; every screen reads the login values
// from it.
#include "core/Cls_BD.h"
#include "core/Cls_Conexao.h"
#include "platform/ui/ImageList.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;

class TFrm_Login : public QWidget
{
    Q_OBJECT
public:
    explicit TFrm_Login(QWidget *parent = nullptr);
    ~TFrm_Login() override;

    // Start-up: connection object, settings file, configuration database, user and church lists. False when
    // the configuration database cannot be opened (the message has been shown; the program ends).
    bool FormCreate();

    // Login values, read by every screen.
    TConexao *Conexao = nullptr;
    TLogin *Login = nullptr;
    QString CodUsuario;
    QString CDIGREJA;
    QString Skin_Uso;
    QString UsaSkin;

    // The database folder as the login uses it (always with a trailing separator) and the wallpaper setting.
    QString pastaBD() const { return Path; }
    QString papelParede() const { return PapelP; }
    // The texts the main window shows: status-bar panel and title.
    QString textoUsuario() const;
    QString tituloPrincipal() const;

    // Widgets other screens read or borrow.
    QLabel *Img_Logo = nullptr;
    QLabel *Img_Dialogo = nullptr;
    QLabel *Lbl_Usuario = nullptr, *Lbl_Senha = nullptr, *Lbl_Igreja = nullptr;
    QComboBox *Cbx_Usuario = nullptr;
    QLineEdit *Edt_Senha = nullptr;
    QComboBox *Cbx_IGREJA = nullptr;
    QPushButton *Btn_OK = nullptr, *Btn_Cancelar = nullptr, *Btn_CadIgreja = nullptr;
    QMenu *Pop_Dica = nullptr;
    QAction *DicadaSenha = nullptr;
    ImageList Imagedialog;

    // Windows of other modules, wired by the program: the main window (created after a successful login, owned
    // by this window), the church registry gate ("&Igreja") and the installation repair window (Alt+F1).
    std::function<QWidget *(TFrm_Login &)> criarPrincipal;
    std::function<void(TFrm_Login &)> abrirCadIgreja;
    std::function<void(TFrm_Login &)> abrirConfigurarBD;
    QWidget *principal() const { return Frm_Principal; }

    // Re-reads the churches (by name) into the church box and selects the first.
    void AtualizarIgrejas();

    void Btn_OKClick();
    void Btn_CancelarClick();
    void Btn_CadIgrejaClick();
    void DicadaSenhaClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montarTela();
    void montarAparencia();
    void carregarUsuarios();
    void liberar();
    void abrirPrincipal();
    bool teclaDaJanela(QKeyEvent *event);

    QString Path;   // database folder
    QString PapelP; // wallpaper
    QPointer<QWidget> Frm_Principal;
    bool m_encerrando = false;
};

extern TFrm_Login *Frm_Login;
