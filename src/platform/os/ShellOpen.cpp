#include "platform/os/ShellOpen.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
ShellOpen::Opener replaced;
ShellOpen::Opener replacedStarter;
}

bool ShellOpen::open(const QString &pathOrUrl, Refused refused)
{
    const auto result = [&](bool ok) {
        if (!ok && refused)
            refused();
        return ok;
    };
    if (replaced)
        return result(replaced(pathOrUrl));
    const bool address = pathOrUrl.contains(QLatin1String("://"));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (address || opener.isEmpty() || !refused)
        return result(QDesktopServices::openUrl(address ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl)));
    // The desktop's opener is started and watched, so that its verdict is heard: it ends with an error where no
    // program could take the file. It is never ended by us, nor is the viewer it starts.
    auto *p = new QProcess;
    p->setProgram(opener);
    p->setArguments({pathOrUrl});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, refused](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        if (status == QProcess::NormalExit && code != 0)
            refused();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, refused](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        p->deleteLater();
        refused();
    });
    p->start();
    return true;
}

void ShellOpen::setOpener(Opener opener) { replaced = std::move(opener); }

bool ShellOpen::startProgram(const QString &program)
{
    if (replacedStarter)
        return replacedStarter(program);
    return QProcess::startDetached(program, {});
}

void ShellOpen::setStarter(Opener starter) { replacedStarter = std::move(starter); }
