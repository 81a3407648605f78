#pragma once
// A blocking HTTP GET for the few web services the program asks (the postal-code lookup): certificates are
// always checked, plain HTTP is refused except towards this computer, redirects are not followed, and the
// answer is limited in time and size. The user-interface thread waits; user input is held back meanwhile.
#include <QByteArray>
#include <QUrl>

namespace HttpGet {

struct Options
{
    int timeoutMs = 10000;
    qint64 maxBytes = 256 * 1024;
};

// The body of a 200 answer; any other outcome raises an Error with a Portuguese text.
QByteArray get(const QUrl &url, const Options &options = {});

// Whether a URL may be asked at all: HTTPS anywhere, HTTP only towards the loopback address.
bool allowed(const QUrl &url);

} // namespace HttpGet
