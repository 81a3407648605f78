#pragma once
// Support form: sends the user's message by e-mail to the support address and opens the maker's pages;
// the about box shows the version recorded for the logged-in church.
#include "platform/mail/SmtpMail.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TConexao;

// The mail account, the support address, the pages and the telephone: installation settings, section
// "SUPORTE" of the settings file.
struct ConfiguracaoSuporte
{
    MailSettings email;
    QString Site, RedeSocial1, RedeSocial2, Telefone;
    static ConfiguracaoSuporte ler();
};

class TFrm_Suporte : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Suporte(QWidget *parent = nullptr);
    explicit TFrm_Suporte(const ConfiguracaoSuporte &configuracao, QWidget *parent = nullptr);

    // The body as it is sent: name, telephone and e-mail each ended by a carriage return, then the memo's
    // lines each ended by carriage return and line feed.
    QString corpo() const;
    MailMessage mensagem() const;

    void Btn_EmailClick() { EnviarEmail(); }
    void EnviarEmail();
    void cxImage1Click();
    void cxImage2Click();
    void cxImage4Click();
    void cxLabel1Click();

    QLineEdit *Edt_Nome = nullptr, *Edt_Telefone = nullptr, *Edt_Email = nullptr;
    QPlainTextEdit *MmoEmail = nullptr;
    QPushButton *Btn_Email = nullptr;
    QPushButton *cxImage1 = nullptr, *cxImage2 = nullptr, *cxImage4 = nullptr;
    QLabel *cxLabel1 = nullptr, *Lbl_Telefone = nullptr;

private:
    void montar();
    ConfiguracaoSuporte m_config;
};

class TFrm_Sobre : public QDialog
{
    Q_OBJECT
public:
    // Reads VERSAO of the church CDIGREJA from the configuration database.
    TFrm_Sobre(TConexao *Conexao, const QString &CDIGREJA, QWidget *parent = nullptr);
    QLabel *Lbl_Versao = nullptr, *Lbl_Data = nullptr;
};
