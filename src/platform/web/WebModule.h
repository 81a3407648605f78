#pragma once
// What the network module (built on Qt Network, opened on first use) offers the program.
#include "platform/web/HttpGet.h"

#include <QString>

class WebModule
{
public:
    // HttpGet::get's request, made as it describes; false with a Portuguese `error` on any other outcome.
    virtual bool get(const QUrl &url, const HttpGet::Options &options, QByteArray &body, QString &error) = 0;

protected:
    ~WebModule() = default;
};
