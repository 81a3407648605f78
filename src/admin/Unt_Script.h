#pragma once
// Maintenance window: loads an enciphered maintenance script (*.MTO) and runs it on the configuration
// database or on the church database as one transaction.
#include <QDialog>
#include <memory>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class TConexao;
class TScript;

class TFrm_Script : public QDialog
{
    Q_OBJECT
public:
    // CodUsuario: the logged-in user; only the administrator "00000" runs scripts.
    TFrm_Script(TConexao *Conexao, const QString &CodUsuario, QWidget *parent = nullptr);
    ~TFrm_Script() override;

    void Btn_CarregarClick();
    void Btn_ExecutarClick();

    QPushButton *Btn_Carregar = nullptr, *Btn_Executar = nullptr, *Btn_Sair = nullptr;
    QRadioButton *Rdb_Configuracao = nullptr, *Rdb_Banco = nullptr;

    // The loaded (enciphered) and the deciphered text.
    QString textoCarregado() const { return Mmo_Carregado; }
    QString textoDecifrado() const { return Mmo_Decifrado; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<TScript> Script;
    QString m_codUsuario;
    QString Mmo_Carregado, Mmo_Decifrado;
    bool m_ocupado = false;
};
