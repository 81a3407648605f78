#pragma once
// The users screen: program users on the record screen, each user's screen rights, and the access groups
// whose rights are templates copied onto users. Everything lives in the configuration database.
#include "core/RecordScreen.h"
#include "admin/Cls_Usuario.h"
#include "platform/ui/ImageList.h"

#include <QStringList>

class ListGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAjuda;

// One screen right a new user or group receives.
struct DireitoTela
{
    QString codTela, nomeTela, direito;
};

class TFrm_CadUsuario : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_CadUsuario(QWidget *parent = nullptr);
    ~TFrm_CadUsuario() override;

    // The level a new user or group starts with on a screen: the system screens (600s) stay closed until the
    // administrator grants them.
    static QString acessoInicial(const QString &codTela);

    // `direitos`: every screen right, in the order a new user's or group's rows are inserted.
    void FormCreate(std::unique_ptr<TUsuario> usuario, QList<DireitoTela> direitos);
    TUsuario *Usuario() const { return m_usuario; }

    QString TpOperacao;
    QString CodInclusao;

    // Components of the rights and group pages.
    ListGrid *GRD_PERMISSAO = nullptr;
    ListGrid *GRD_GRUPO = nullptr;
    QLabel *LblPerUsuario = nullptr;
    QLabel *Lbl_InfoGrupo = nullptr;
    QPushButton *Btn_RepassarAcessos = nullptr;
    QPushButton *Btn_IncGrupo = nullptr, *Btn_DelGrupo = nullptr, *Btn_AltConfigBd = nullptr;
    QPushButton *Btn_GrvConfigBd = nullptr, *Btn_CancConfigBd = nullptr;
    QPushButton *Btn_GrupoAnterior = nullptr, *Btn_GrupoProximo = nullptr;
    QGroupBox *Chk_GSistema = nullptr;
    QList<QCheckBox *> Chk_Itens;

    void Btn_IncluirClick() override;
    void Btn_AlterarClick() override;
    void Btn_GravarClick() override;
    void Btn_CancelarClick() override;
    void Btn_ApagarClick() override;
    void Btn_SenhaClick();
    void Btn_RepassarAcessosClick();
    void Btn_IncGrupoClick();
    void Btn_DelGrupoClick();
    void Btn_AltConfigBdClick();
    void Btn_GrvConfigBdClick();
    void Btn_CancConfigBdClick();
    void GrupoDataChange();

protected:
    void onRowChanged() override;
    void onTabChanged(int index) override;

private:
    RecordScreenSpec descricaoTela();
    QWidget *montarPermissoes();
    QWidget *montarGrupos();
    // Inserts the rights rows of a new user or group, inside the unit of work that stores the user or group;
    // a failure goes on with `erro` before its cause.
    void passarAcessos(const QString &tabela, const QString &coluna, const QString &codigo, const QString &erro);
    static ListColumn colunaNivel();
    void direitoEmEdicao();
    QString criador() const;

    TUsuario *m_usuario = nullptr;
    QList<DireitoTela> m_direitos;
    std::unique_ptr<TAjuda> m_ajuda;
    ImageList m_niveis;
    int m_abaPermissoes = -1, m_abaGrupos = -1;
    bool m_direitoEditando = false;
};
