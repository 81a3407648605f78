#include "platform/os/ShellOpen.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
ShellOpen::Opener replaced;
ShellOpen::Opener replacedStarter;
}

bool ShellOpen::open(const QString &pathOrUrl)
{
    if (replaced)
        return replaced(pathOrUrl);
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

void ShellOpen::setOpener(Opener opener) { replaced = std::move(opener); }

bool ShellOpen::startProgram(const QString &program)
{
    if (replacedStarter)
        return replacedStarter(program);
    return QProcess::startDetached(program, {});
}

void ShellOpen::setStarter(Opener starter) { replacedStarter = std::move(starter); }
