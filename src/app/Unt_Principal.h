#pragma once
// The main window: the user's home after the login, alive until the program ends. It gathers the start-up
// reminders while it is created, announces them on its first activation and reaches every feature through
// the screen catalogue's actions, offered in the application menu and in the side bar.
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class AlertWindow;
struct ScreenEntry;
class Dataset;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAjuda;
class TFrm_Login;
class TVoz;

class TFrm_Principal : public QMainWindow
{
    Q_OBJECT
public:
    // The creation sequence: folders, queries, the user's voice, verse and skin settings, the pop-up object and
    // the reminders. Top-level on purpose: it keeps its own taskbar button.
    explicit TFrm_Principal(TFrm_Login &login);
    ~TFrm_Principal() override;

    QAction *acao(const QString &nome) const { return m_acoes.value(nome); }
    void executar(const QString &nome);

    void FormActivate();
    void OuvirDados(QObject *Sender, AlertWindow *AAlertWindow, int AButtonIndex);
    void expandirTudo();
    void recolherTudo();

    bool temAviso() const { return TemAviso; }
    bool jaAvisou() const { return JaAvisou; }
    TAjuda *ajuda() const { return Ajuda.get(); }
    TVoz *voz() const { return Voz.get(); }

    // Widgets tests and other modules read.
    QToolButton *Btn_Atalhos = nullptr; // the application menu button "Atalhos Rápidos"
    QMenu *Mnu_Aplicacao = nullptr, *Mnu_PapelParede = nullptr;
    QList<QAction *> PainelEsquerdo, PainelDireito; // the two panes of the application menu
    QTreeWidget *BarraLateral = nullptr;
    QStatusBar *StsBar_Usuario = nullptr;
    QLabel *Pnl_Usuario = nullptr;
    QLabel *Lbl_Ribbon = nullptr; // the ribbon caption (the church name)
    QLabel *Img_Parede = nullptr;

    void setTextoUsuario(const QString &texto);
    void setCaptionRibbon(const QString &texto);
    // A picture file, or one of the built-in names ("Salmos", "Mateus", "Leao", "Joao"); anything else leaves
    // the wallpaper as it is.
    void setPapelParede(const QString &arquivo);
    // Shows fixed help text 3 (backup) or 4 (restore) in a pop-up of its own, read aloud by OuvirDados.
    void mostrarAjudaFixa(int Identificador);
    TAjuda *ajudaCopia() const { return AjudaCopia.get(); }

    QString PapelP;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormCreate();
    void criarPastas();
    void CriaQry();
    void DestroiQry();
    void CriaAjuda();
    void DestroiAjuda();
    void AvAniMembro();
    void AvAgenda();
    void AvEncCasal();
    // One kind of reminder, shown only when the user may open the screen of `acao`.
    void aviso(const QString &coluna, const QString &acao, const QString &sql, const QStringList &titulos,
               const std::function<QString(Dataset &)> &linha);
    bool podeAbrir(const QString &acao);
    void encerrar();

    void montarAcoes();
    void montarMenu();
    void montarBarraLateral();
    void BarraLateralClick(QTreeWidgetItem *item);
    void realcarGrupo(QTreeWidgetItem *item);
    bool verificarAcesso(const ScreenEntry &d, int &nivel);
    void abrirTela(const ScreenEntry &d, int nivel);
    void escolherPapel(const QString &nome);
    void BuscaPapel();

    TFrm_Login &m_login;
    bool TemAviso = false;
    bool JaAvisou = false;
    bool m_encerrado = false;
    std::unique_ptr<Dataset> v_Qry_Parametro, v_Qry_AvSis, v_Qry_Aviso, v_Qry_VerForm;
    std::unique_ptr<TVoz> Voz;
    std::unique_ptr<TAjuda> Ajuda;
    std::unique_ptr<TAjuda> AjudaCopia; // the backup and restore help; the window's own pop-up stays untouched
    QHash<QString, QAction *> m_acoes;
    QList<QTreeWidgetItem *> m_grupos;
};

extern TFrm_Principal *Frm_Principal;
