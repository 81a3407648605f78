#pragma once
// Installation repair window (Alt+F1 on the login window): puts a missing template or configuration database
// back and resets the settings file. The client library and the engine's tools are the system's own, so only
// database files are offered.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TFrm_Login;

class TFrm_ConfigurarBD : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_ConfigurarBD(QWidget *parent = nullptr);

    // Where each picked file goes: the database folder of the settings file.
    static QString destinoBanco();     // template church database "ZAMBRELINORA.FDB"
    static QString destinoBancoConf(); // configuration database "ZAMBRE_CFG.FDB", the name the login opens

    void Btn_BancoClick();
    void Btn_BancoConfClick();
    void Btn_ReiniciarClick();

    QLineEdit *Txt_Banco = nullptr, *Txt_BancoConf = nullptr;
    QPushButton *Btn_Banco = nullptr, *Btn_BancoConf = nullptr, *Btn_Reiniciar = nullptr;

private:
    void escolher(QLineEdit *edit, const QString &destino);
    QString Path, PapelP;
};

// Opens the repair window modally: the login window's Alt+F1 hook (TFrm_Login::abrirConfigurarBD).
void abrirConfigurarBD(TFrm_Login &login);
