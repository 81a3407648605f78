#include "platform/os/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
ShellOpen::Opener replaced;
}

bool ShellOpen::open(const QString &pathOrUrl)
{
    if (replaced)
        return replaced(pathOrUrl);
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

void ShellOpen::setOpener(Opener opener) { replaced = std::move(opener); }
