// The network module: Qt Network behind WebModule (see platform/os/LateModule.h for why it is apart).
#include "platform/web/WebModule.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// Lets each check below set the message and return false in one statement.
bool fail(QString &error, const QString &text)
{
    error = text;
    return false;
}

class QtWebModule : public WebModule
{
public:
    bool get(const QUrl &url, const HttpGet::Options &options, QByteArray &body, QString &error) override;
};

// Runs the request in a local event loop. Results come from three sources: the reply's own error,
// this function's flags for timeout and size, and the HTTP status.
bool QtWebModule::get(const QUrl &url, const HttpGet::Options &options, QByteArray &body, QString &error)
{
    QNetworkAccessManager manager;
    // Redirects are not followed, so a 3xx answer comes back with its own status and fails the 200
    // check.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    // The transfer timeout and the timer below both use timeoutMs. The timer caps the whole
    // request, and the transfer timeout covers stalls.
    request.setTransferTimeout(options.timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Zambrelinora"));

    QNetworkReply *reply = manager.get(request);
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The flag is set before abort, so the outcome reads as a timeout and not as a plain
    // cancellation.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // Data is read as it arrives. With maxBytes 262144, the chunk that brings the total to 262145
    // aborts the request.
    QObject::connect(reply, &QIODevice::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > options.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(options.timeoutMs);
    // A reply that has already finished has already emitted finished, so exec would never return.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    // Picks up bytes still buffered when finished fired; an aborted reply is left unread.
    if (!tooLarge && !timedOut && reply->isOpen())
        body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError failure = reply->error();
    const QString errorText = reply->errorString();
    // Status, error and text are copied first, because the reply is only scheduled for deletion.
    reply->deleteLater();

    if (timedOut || failure == QNetworkReply::TimeoutError || failure == QNetworkReply::OperationCanceledError)
        return fail(error, timedOut || failure == QNetworkReply::TimeoutError
                        ? QStringLiteral("O serviço web não respondeu a tempo.")
                        : QStringLiteral("A consulta ao serviço web foi interrompida."));
    if (tooLarge)
        return fail(error, QStringLiteral("A resposta do serviço web é grande demais."));
    if (failure == QNetworkReply::SslHandshakeFailedError)
        return fail(error, QStringLiteral("O certificado do serviço web não é válido: %1").arg(errorText));
    // Status 0 means no HTTP answer arrived. A failure that carries a status, such as 404, falls
    // through and is reported by its code.
    if (failure != QNetworkReply::NoError && status == 0)
        return fail(error, QStringLiteral("Sem Conexão ou Problemas na Internet: %1").arg(errorText));
    if (status != 200)
        return fail(error, QStringLiteral("O serviço web respondeu com o código %1.").arg(status));
    return true;
}

} // namespace

// Exported with C linkage so the loader can find it by this name. The module is a function-local
// static, built on the first call and shared afterwards.
extern "C" Q_DECL_EXPORT WebModule *zambrelinora_rede()
{
    static QtWebModule module;
    return &module;
}
