#pragma once
// The church registry and its gate. The gate asks a registry access user and password; the registry keeps
// the churches on the record screen (church with its foundation and legal companions, three addresses, logo)
// and their assets on a sub-record editor. Registering a church makes its folder and its own database.
#include "core/RecordScreen.h"
#include "admin/Cls_Igreja.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QMenu;
class QPushButton;
class PostalCodeLookup;
class SubRecordEditor;
class TFrm_Login;

class TFrm_CadIgreja : public RecordScreen
{
    Q_OBJECT
public:
    // configuracao: the configuration database the login window opened.
    explicit TFrm_CadIgreja(Connection *configuracao, QWidget *parent = nullptr);
    ~TFrm_CadIgreja() override;

    static const QStringList PropBem, EstadoBem, LogicoSNO;

    void FormCreate();
    TIgreja *Igreja() const { return m_igreja; }
    SubRecordEditor *patrimonio() const { return m_patrimonio; }
    SubRecordEditor *acessos() const { return m_acessos; }
    // The database folder of the installation: the folder of the configuration database.
    QString pastaBD() const { return m_pasta; }

    // Runs after the registry closes (the login window re-reads its churches).
    std::function<void()> aoFecharRegistro;

    int TpOperacao = 0; // 0 none, 1 inserting, 2 changing

    void Btn_IncluirClick() override;
    void Btn_AlterarClick() override;
    void Btn_GravarClick() override;
    void Btn_CancelarClick() override;
    void Btn_ApagarClick() override;
    void Btn_FotoLogoClick();
    void Btn_ReplicarClick(const QString &prefixo);
    void Btn_ApgAcIgrejaClick();
    void Btn_SenhaAcIgrejaClick();

protected:
    void onClose() override;

private:
    RecordScreenSpec descricaoTela();
    void garantirCompanheiros(const QString &cdIgreja);
    void montarAcessos();

    TConexao *m_conexao = nullptr; // both sets on the configuration database: no church is open yet
    TIgreja *m_igreja = nullptr;
    SubRecordEditor *m_patrimonio = nullptr;
    SubRecordEditor *m_acessos = nullptr;
    PostalCodeLookup *m_cep = nullptr;
    QString m_pasta;
    bool m_bancoCriado = false;
};

// The gate: a registry access user and password before the registry opens.
class TFrm_AcesIgreja : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_AcesIgreja(Connection *configuracao, QWidget *parent = nullptr);

    QLineEdit *Edt_Usuario = nullptr;
    QLineEdit *Edt_Senha = nullptr;
    QPushButton *Btn_Acessar = nullptr, *Btn_Fechar = nullptr;
    QMenu *Pop_Dica = nullptr;

    // Run after a registry opened by the gate closes.
    std::function<void()> aoFecharRegistro;

    void Btn_AcessarClick();
    void DicaSenhaClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Connection *m_cfg;
};

// The login window's "&Igreja": the gate, then the registry; the church list is read again afterwards.
void abrirCadIgreja(TFrm_Login &login);
