#pragma once
// Sends one plain-text message over SMTP with implicit TLS (smtps), the server's certificate verified.
#include <QByteArray>
#include <QString>

struct MailSettings
{
    QString host;
    int port = 465;
    QString user;
    QString password;
    QString from;     // sender address, also the reply-to
    QString fromName = QStringLiteral("Zambrelinora");
    QString to;
    QString caFile;   // extra certificate authorities; the system's store when empty
    int timeoutSeconds = 60;
};

struct MailMessage
{
    QString subject;
    QString body;
};

class SmtpMail
{
public:
    enum class Failure { None, Connection, Send };

    // The message as it goes on the wire: headers and a quoted-printable ISO-8859-1 text part.
    static QByteArray build(const MailSettings &settings, const MailMessage &message);

    // Connects, authenticates and sends; false on failure, with failure() telling the connection or
    // authentication step from the send and errorText() the library's and the server's words.
    bool send(const MailSettings &settings, const MailMessage &message);
    Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }

private:
    Failure m_failure = Failure::None;
    QString m_errorText;
};
