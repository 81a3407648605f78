#include "platform/os/LateModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace LateModule {

QString folder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/zambrelinora"));
}

void *entry(const char *module, const char *symbol, QString *error)
{
    static QMutex lock;
    // Never unloaded nor destroyed: objects of the modules live until the end. The table itself is never freed
    // either, so the libraries stay reachable from it past the static destructors, where the leak check looks.
    static auto *const opened = new QHash<QByteArray, QLibrary *>;
    QMutexLocker guard(&lock);
    QLibrary *&library = (*opened)[QByteArray(module)];
    if (!library) {
        library = new QLibrary(folder() + QStringLiteral("/libzambrelinora_%1.so").arg(QLatin1String(module)));
        library->setLoadHints(QLibrary::PreventUnloadHint);
    }
    QString why;
    void *f = nullptr;
    if (!library->isLoaded() && !library->load())
        why = library->errorString();
    else if (!(f = reinterpret_cast<void *>(library->resolve(symbol))))
        why = QStringLiteral("função %1 ausente").arg(QLatin1String(symbol));
    if (!f && error)
        *error = QStringLiteral("Não foi possível abrir o módulo %1 do programa: %2").arg(QLatin1String(module), why);
    return f;
}

} // namespace LateModule
