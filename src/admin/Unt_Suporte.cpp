/*
 * Reads the support settings from section SUPORTE of the settings file and builds a contact form
 * that mails the user's name, telephone, e-mail and message to the configured address; it also
 * builds the about box. ConfiguracaoSuporte::ler fills a ConfiguracaoSuporte from the file. The
 * form copies it into m_config at construction, so later changes to the file are seen only by a
 * new form. montar builds and connects the widgets: the link buttons open the configured pages,
 * and Enviar goes through EnviarEmail, which builds the message with corpo and mensagem.
 * TFrm_Sobre reads the church's VERSAO from the configuration database.
 */
#include "admin/Unt_Suporte.h"

#include "core/Cls_Conexao.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A lone carriage return: it separates the form fields in the body and the heading from the detail
// in warnings.
const QString CR(QChar(13));
const QString CRLF = QStringLiteral("\r\n");
const QString secao = QStringLiteral("SUPORTE");
} // namespace

ConfiguracaoSuporte ConfiguracaoSuporte::ler()
{
    const IniFile ini(Paths::settingsFile());
    // Each key is read from section SUPORTE, with an optional default, and trimmed of surrounding
    // blanks.
    auto v = [&](const char *chave, const QString &padrao = {}) {
        return ini.readString(secao, QString::fromUtf8(chave), padrao).trimmed();
    };
    ConfiguracaoSuporte c;
    c.email.host = v("Servidor SMTP");
    // The port is 465 when the key is missing; a non-numeric value yields 0 through toInt.
    c.email.port = v("Porta", QStringLiteral("465")).toInt();
    c.email.user = v("Usuario");
    // The password is not trimmed, so any leading or trailing blanks in it are kept.
    c.email.password = ini.readString(secao, QStringLiteral("Senha"));
    c.email.from = v("Remetente");
    c.email.fromName = v("Nome do Remetente", QStringLiteral("Zambrelinora"));
    c.email.to = v("Destinatario");
    c.email.caFile = v("Certificados");
    c.Site = v("Site");
    c.RedeSocial1 = v("Rede Social 1");
    c.RedeSocial2 = v("Rede Social 2");
    c.Telefone = v("Telefone");
    return c;
}

// Delegates to the other constructor with the settings read from the file at this moment.
TFrm_Suporte::TFrm_Suporte(QWidget *parent) : TFrm_Suporte(ConfiguracaoSuporte::ler(), parent) {}

TFrm_Suporte::TFrm_Suporte(const ConfiguracaoSuporte &configuracao, QWidget *parent)
    : QDialog(parent), m_config(configuracao)
{
    montar();
}

void TFrm_Suporte::montar()
{
    setWindowTitle(QStringLiteral("Entre em contato com o suporte, nas redes sociais e email."));
    resize(702, 549);
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // These strings are the fields' actual text, not placeholders: unless the user replaces them,
    // they go into the body as they stand.
    Edt_Nome = new QLineEdit(QStringLiteral("Escreva seu Nome"), this);
    Edt_Telefone = new QLineEdit(QStringLiteral("Seu Telefone"), this);
    Edt_Email = new QLineEdit(QStringLiteral("Seu E-mail"), this);
    MmoEmail = new QPlainTextEdit(this);
    MmoEmail->setPlainText(QStringLiteral("Ao escrever e enviar um E-mail por esse formulário, \n"
                                          "pode demorar até 1 minuto para acontecer o envio.\n"
                                          "Isso depende da Velocidade da Internet"));
    form->addRow(QStringLiteral("Nome*"), Edt_Nome);
    form->addRow(QStringLiteral("Telefone*"), Edt_Telefone);
    form->addRow(QStringLiteral("E-Mail*"), Edt_Email);
    form->addRow(QStringLiteral("Mensagem."), MmoEmail);
    lay->addLayout(form);
    Btn_Email = new QPushButton(QStringLiteral("Enviar"), this);
    Btn_Email->setToolTip(QStringLiteral("Enviar E-Mail"));
    Btn_Email->setAutoDefault(false);
    lay->addWidget(Btn_Email, 0, Qt::AlignRight);
    Lbl_Telefone = new QLabel(m_config.Telefone, this);
    auto *links = new QHBoxLayout;
    cxImage1 = new QPushButton(QStringLiteral("Site"), this);
    cxImage2 = new QPushButton(QStringLiteral("Rede social"), this);
    cxImage4 = new QPushButton(QStringLiteral("Rede social"), this);
    // Shows only the host part of the Site URL, HTML-escaped. The "#" target is never followed,
    // because linkActivated opens the full m_config.Site. A Site with no host gives an empty link.
    cxLabel1 = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(QUrl(m_config.Site).host().toHtmlEscaped()), this);
    cxLabel1->setCursor(Qt::PointingHandCursor);
    connect(cxLabel1, &QLabel::linkActivated, this, &TFrm_Suporte::cxLabel1Click);
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl_Telefone, cxImage1, cxImage2, cxImage4, cxLabel1})
        links->addWidget(w);
    lay->addLayout(links);
    connect(Btn_Email, &QPushButton::clicked, this, &TFrm_Suporte::Btn_EmailClick);
    connect(cxImage1, &QPushButton::clicked, this, &TFrm_Suporte::cxImage1Click);
    connect(cxImage2, &QPushButton::clicked, this, &TFrm_Suporte::cxImage2Click);
    connect(cxImage4, &QPushButton::clicked, this, &TFrm_Suporte::cxImage4Click);
}

void TFrm_Suporte::cxImage1Click() { ShellOpen::open(m_config.Site); }
void TFrm_Suporte::cxLabel1Click() { ShellOpen::open(m_config.Site); }
void TFrm_Suporte::cxImage2Click() { ShellOpen::open(m_config.RedeSocial1); }
void TFrm_Suporte::cxImage4Click() { ShellOpen::open(m_config.RedeSocial2); }

QString TFrm_Suporte::corpo() const
{
    QString memo;
    // Every memo line gets CR LF, the last one too: a memo with lines a and b becomes a, CR LF, b,
    // CR LF, and an empty memo becomes a single CR LF.
    for (const QString &linha : MmoEmail->toPlainText().split('\n'))
        memo += linha + CRLF;
    return Edt_Nome->text() + CR + Edt_Telefone->text() + CR + Edt_Email->text() + CR + memo;
}

MailMessage TFrm_Suporte::mensagem() const { return {QStringLiteral("Contato do Sistema Suporte"), corpo()}; }

void TFrm_Suporte::EnviarEmail()
{
    SmtpMail mail;
    bool enviado;
    // Without a server or a recipient no connection is tried; the warning reuses the
    // connection-error heading.
    if (m_config.email.host.isEmpty() || m_config.email.to.isEmpty()) {
        Dialogs::warning(QStringLiteral("Contate o Suporte"),
                         QStringLiteral("Erro na conexão ou autenticação:") + CR
                             + QStringLiteral("O servidor de e-mail do suporte não está configurado."));
        return;
    }
    {
        // The busy cursor lives only for the send, so it is gone before any result dialog appears.
        BusyCursor cursor;
        enviado = mail.send(m_config.email, mensagem());
    }
    if (enviado)
        Dialogs::information(QStringLiteral("Mensagem enviada"), QStringLiteral("Mensagem enviada com sucesso!"));
    else if (mail.failure() == SmtpMail::Failure::Connection)
        Dialogs::warning(QStringLiteral("Contate o Suporte"), QStringLiteral("Erro na conexão ou autenticação:") + CR + mail.errorText());
    else
        Dialogs::warning(QStringLiteral("Contate o Suporte"), QStringLiteral("Erro ao enviar a mensagem:") + CR + mail.errorText());
}

TFrm_Sobre::TFrm_Sobre(TConexao *Conexao, const QString &CDIGREJA, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(354, 208);
    setStyleSheet(QStringLiteral("QDialog { background: #FFFBF0; }"));
    auto *lay = new QVBoxLayout(this);
    auto *nome = new QLabel(QStringLiteral("Zambrelinora"), this);
    QFont fn(QStringLiteral("Times New Roman"));
    fn.setPixelSize(64);
    fn.setBold(true);
    fn.setItalic(true);
    nome->setFont(fn);
    lay->addWidget(nome, 0, Qt::AlignCenter);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Versão"), this));
    Lbl_Versao = new QLabel(QStringLiteral("1.0.0.0"), this);
    Lbl_Data = new QLabel(QStringLiteral("05/09/2025"), this);
    QFont fv(QStringLiteral("Algerian"));
    fv.setPixelSize(48);
    fv.setBold(true);
    for (QLabel *l : {Lbl_Versao, Lbl_Data}) {
        l->setFont(fv);
        l->setStyleSheet(QStringLiteral("color: maroon;"));
    }
    linha->addWidget(Lbl_Versao);
    lay->addLayout(linha);
    lay->addWidget(Lbl_Data, 0, Qt::AlignCenter);
    // With no connection, or no configuration database, the labels keep their built-in text.
    if (!Conexao || !Conexao->ConexaoCFG)
        return;
    Dataset v_Qry_Versao(Conexao->ConexaoCFG);
    v_Qry_Versao.setSql(QStringLiteral("SELECT VERSAO FROM CADIGREJA"));
    // The church code is bound as a parameter rather than pasted into the SQL.
    v_Qry_Versao.addSql(QStringLiteral(" WHERE CDIGREJA = :CDIGREJA"));
    v_Qry_Versao.setParam(QStringLiteral("CDIGREJA"), CDIGREJA);
    v_Qry_Versao.open();
    v_Qry_Versao.first();
    // If no church matches, the version label is emptied; if several rows match, first() makes the
    // first one count.
    Lbl_Versao->setText(v_Qry_Versao.isEmpty() ? QString() : v_Qry_Versao.fieldByName(QStringLiteral("VERSAO")).asString());
}
