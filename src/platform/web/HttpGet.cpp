/*
 * Lets the program's web requests through only to permitted addresses. `get` checks the URL with
 * `allowed`, loads the network module on first use through LateModule, and turns any failure into
 * a thrown Error.
 */
#include "platform/web/HttpGet.h"
#include "platform/Error.h"
#include "platform/os/LateModule.h"
#include "platform/web/WebModule.h"

#include <arpa/inet.h>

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
    // An address of this computer: 127.0.0.0/8, ::1, or 127.x mapped into IPv6.
    const QByteArray host = url.host().toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, host.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.constData(), &v6) != 1)
        return false;
    // The mapped form keeps the IPv4 address in bytes 12 to 15, so byte 12 is its first octet.
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

QByteArray get(const QUrl &url, const Options &options)
{
    // The check runs before the module loads, so a refused URL never opens the network library.
    if (!allowed(url))
        throw Error(QStringLiteral("Endereço de serviço web não permitido: %1").arg(url.toDisplayString()));
    QString error;
    WebModule *web = LateModule::instance<WebModule>("rede", "zambrelinora_rede", &error);
    QByteArray body;
    // A module that fails to load, and a failed request, both throw with whatever text `error`
    // holds.
    if (!web || !web->get(url, options, body, error))
        throw Error(error);
    return body;
}

} // namespace HttpGet
