#include "platform/web/HttpGet.h"
#include "platform/Error.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace HttpGet {

bool allowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QByteArray get(const QUrl &url, const Options &options)
{
    if (!allowed(url))
        throw Error(QStringLiteral("Endereço de serviço web não permitido: %1").arg(url.toDisplayString()));

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setTransferTimeout(options.timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Zambrelinora"));

    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QIODevice::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > options.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(options.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    if (!tooLarge && !timedOut && reply->isOpen())
        body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();

    if (timedOut || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError)
        throw Error(timedOut || error == QNetworkReply::TimeoutError
                        ? QStringLiteral("O serviço web não respondeu a tempo.")
                        : QStringLiteral("A consulta ao serviço web foi interrompida."));
    if (tooLarge)
        throw Error(QStringLiteral("A resposta do serviço web é grande demais."));
    if (error == QNetworkReply::SslHandshakeFailedError)
        throw Error(QStringLiteral("O certificado do serviço web não é válido: %1").arg(errorText));
    if (error != QNetworkReply::NoError && status == 0)
        throw Error(QStringLiteral("Sem Conexão ou Problemas na Internet: %1").arg(errorText));
    if (status != 200)
        throw Error(QStringLiteral("O serviço web respondeu com o código %1.").arg(status));
    return body;
}

} // namespace HttpGet
