/*
 * Builds a plain-text mail and sends it in one SMTP-over-TLS session through libcurl. build()
 * writes the headers and a quoted-printable ISO-8859-1 body. send() feeds that text to libcurl
 * through readPayload, keeps the server's last 4xx/5xx line through lastReply, and sorts libcurl's
 * result into a connection or a send failure.
 */
#include "platform/mail/SmtpMail.h"
#include "platform/os/LateLibrary.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <curl/curl.h>

namespace {

// libcurl and what it needs (TLS, Kerberos, LDAP...) load on the first mail, not at every start.
struct Curl
{
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool ok = false;
};

const Curl &curl()
{
    // The library is loaded and curl_global_init run once, on first use; ok is false if any symbol
    // is missing or the init fails, and then every send fails early.
    static const Curl c = [] {
        Curl r;
        LateLibrary lib(QStringLiteral("curl"), 4);
        lib.bind(r.global_init, "curl_global_init");
        lib.bind(r.easy_init, "curl_easy_init");
        lib.bind(r.easy_setopt, "curl_easy_setopt");
        lib.bind(r.easy_perform, "curl_easy_perform");
        lib.bind(r.easy_cleanup, "curl_easy_cleanup");
        lib.bind(r.easy_strerror, "curl_easy_strerror");
        lib.bind(r.slist_append, "curl_slist_append");
        lib.bind(r.slist_free_all, "curl_slist_free_all");
        r.ok = lib.ok() && r.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return r;
    }();
    return c;
}

// Any character above U+00FF becomes '?', so "€" is sent as "?".
QByteArray latin1(const QString &s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s)
        out.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return out;
}

// RFC 2047 word for a header value that is not plain ASCII.
QByteArray headerText(const QString &s)
{
    const QByteArray raw = latin1(s);
    // A byte of 0x80 or above, or a CR or LF, sends the whole value Base64-encoded, so a line
    // break in a subject cannot start a new header line.
    bool ascii = true;
    for (char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n')
            ascii = false;
    if (ascii)
        return raw;
    return "=?iso-8859-1?B?" + raw.toBase64() + "?=";
}

QByteArray quotedPrintable(const QByteArray &text)
{
    QByteArray out;
    int column = 0;
    auto put = [&](const QByteArray &piece) {
        // A soft line break "=" is added before a piece that would push the line past 75
        // characters, so each encoded line stays within 76.
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += int(piece.size());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A CRLF pair passes through as a hard break and resets the column; a lone CR or LF falls
        // to the escaped branch.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            column = 0;
            ++i;
        } else if ((c >= 33 && c <= 126 && c != '=') || (c == ' ' && i + 1 < text.size() && text[i + 1] != '\r')) {
            put(QByteArray(1, char(c)));
        } else {
            // Any other byte is written as '=' and two upper-case hex digits: '=' gives "=3D", and
            // 0xE9 gives "=E9".
            put(QByteArray("=") + QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
        }
    }
    return out;
}

// CR and LF are stripped, so an address cannot break the SMTP command or header it is placed in.
QByteArray address(const QString &a) { return '<' + latin1(a).replace('\r', "").replace('\n', "") + '>'; }

struct Upload
{
    QByteArray data;
    qsizetype pos = 0;
};

size_t readPayload(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    // Copies no more than libcurl asked for and what remains; a return of 0 at the end tells
    // libcurl the upload is done.
    const size_t n = std::min(size * count, size_t(u->data.size() - u->pos));
    memcpy(buffer, u->data.constData() + u->pos, n);
    u->pos += qsizetype(n);
    return n;
}

int lastReply(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    // The server's last refusal, so that the user sees its words.
    if (type == CURLINFO_HEADER_IN && size > 0 && (data[0] == '4' || data[0] == '5'))
        *static_cast<QString *>(user) = QString::fromLatin1(data, qsizetype(size)).trimmed();
    // libcurl expects 0 from the debug callback; each later refusal line overwrites the earlier
    // one.
    return 0;
}

} // namespace

QByteArray SmtpMail::build(const MailSettings &s, const MailMessage &m)
{
    QByteArray msg;
    // The C locale keeps day and month names in English, whatever the user's locale.
    msg += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy HH:mm:ss t").toLatin1() + "\r\n";
    msg += "From: " + headerText(s.fromName) + ' ' + address(s.from) + "\r\n";
    msg += "Reply-To: " + address(s.from) + "\r\n";
    msg += "To: " + address(s.to) + "\r\n";
    msg += "Subject: " + headerText(m.subject) + "\r\n";
    msg += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@'
           + latin1(s.from.section('@', 1)) + ">\r\n";
    msg += "MIME-Version: 1.0\r\n";
    msg += "Content-Type: text/plain; charset=iso-8859-1\r\n";
    msg += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    msg += quotedPrintable(latin1(m.body));
    msg += "\r\n";
    return msg;
}

bool SmtpMail::send(const MailSettings &s, const MailMessage &m)
{
    // Results of an earlier send are cleared first, so failure() and errorText() describe this
    // call only.
    m_failure = Failure::None;
    m_errorText.clear();
    const Curl &api = ::curl();
    CURL *curl = api.ok ? api.easy_init() : nullptr;
    if (!curl) {
        m_failure = Failure::Connection;
        m_errorText = QStringLiteral("Biblioteca de e-mail indisponível.");
        return false;
    }
    Upload upload{build(s, m)};
    const QByteArray url = "smtps://" + s.host.toUtf8() + ':' + QByteArray::number(s.port);
    const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8();
    const QByteArray from = address(s.from), ca = s.caFile.toLocal8Bit();
    // errorBuffer, upload and reply reach libcurl by pointer and must outlive easy_perform.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QString reply;
    curl_slist *recipients = api.slist_append(nullptr, address(s.to).constData());
    api.easy_setopt(curl, CURLOPT_URL, url.constData());
    api.easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        api.easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    api.easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    api.easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    api.easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    api.easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    api.easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    api.easy_setopt(curl, CURLOPT_READDATA, &upload);
    api.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    api.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, lastReply);
    api.easy_setopt(curl, CURLOPT_DEBUGDATA, &reply);
    api.easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the debug callback only
    // Connecting may take half the total time but never less than 5 seconds: 60 gives 30, and 6
    // gives 5.
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::max(5, s.timeoutSeconds / 2)));
    api.easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeoutSeconds));
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = api.easy_perform(curl);
    api.slist_free_all(recipients);
    api.easy_cleanup(curl);
    if (rc == CURLE_OK)
        return true;
    // Resolving, connecting, TLS, login and URL errors count as connection failures; any other
    // code is a send failure.
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED:
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_URL_MALFORMAT:
        m_failure = Failure::Connection;
        break;
    default:
        m_failure = Failure::Send;
    }
    // libcurl's detailed message if it wrote one, otherwise its generic text for the code,
    // followed by the server's refusal in parentheses.
    m_errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api.easy_strerror(rc));
    if (!reply.isEmpty())
        m_errorText += QStringLiteral(" (%1)").arg(reply);
    return false;
}
