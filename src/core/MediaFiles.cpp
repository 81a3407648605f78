/*
 * Works out where a church's photo and video files go on this computer and moves them there in
 * steps. A new file is copied under a hidden temporary name beside its final one, flushed, and
 * then renamed into place, either refusing or replacing a file of that name. Copies left behind by
 * an interrupted add are cleared once they are an hour old. Before a file is deleted,
 * compartilhado looks for any other row in the media tables that names it, and
 * apagarDentroDaIgreja removes only regular files whose resolved path lies inside the church
 * folder.
 */
#include "core/MediaFiles.h"
#include "core/Instalacao.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MediaFiles {

// A null connection passes an empty database path on to Instalacao::pastaLocalDoBanco.
QString pastaIgreja(Connection *igreja) { return Instalacao::pastaLocalDoBanco(igreja ? igreja->database() : QString()); }

namespace {

// Returns whether the folder exists at the end. Only folders this call creates are given
// owner-only rights; folders that already exist keep their rights.
bool criarPasta(const QString &pasta)
{
    // The church folder first: on this computer a church on a server may have none yet.
    for (const QString &p : {QFileInfo(QDir::cleanPath(pasta)).path(), pasta}) {
        if (QFileInfo(p).isDir())
            continue;
        if (!QDir().mkpath(p))
            return false;
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFileInfo(pasta).isDir();
}

} // namespace

QString pasta(Connection *igreja, const QString &nome)
{
    const QString folder = pastaIgreja(igreja) + nome + QLatin1Char('/');
    // The outcome is not checked here. Callers that need the folder to exist use exigirPasta.
    criarPasta(folder);
    return folder;
}

void exigirPasta(const QString &pasta, const QString &consequencia)
{
    if (criarPasta(pasta))
        return;
    // "\r" breaks the lines of the message, and dirName gives the folder's last part, such as
    // "Fotos".
    QString texto = QStringLiteral("Não foi possível criar a pasta %1 neste computador:\r%2\r"
                                   "Verifique se o usuário do computador pode gravar nessa pasta.")
                        .arg(QDir(pasta).dirName(), QDir::toNativeSeparators(pasta));
    if (!consequencia.isEmpty())
        texto += QLatin1Char('\r') + consequencia;
    throw Error(texto);
}

QString arquivo(const QString &pasta, const QString &identifica, const QString &extensao)
{
    const QString nome = identifica.trimmed() + extensao.trimmed();
    // Both parts are trimmed, so " FtReti12 " and ".jpg" give "FtReti12.jpg". A leading "." is
    // refused as well, so no row can name a hidden file such as the ".parcial" copies.
    if (identifica.trimmed().isEmpty() || extensao.trimmed().isEmpty() || nome.contains(QLatin1Char('/'))
        || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char(':')) || nome.contains(QLatin1String(".."))
        || nome.startsWith(QLatin1Char('.')))
        return {};
    return pasta + nome;
}

QString extensaoNova(const QString &origem, const QString &formato)
{
    // Room of EXTENSAO in every media table.
    constexpr int Largura = 10;
    // The extension serves only when arquivo returns it unchanged. For example, ".jpg " (a file
    // named "a.jpg ") is trimmed to "/A.jpg", which differs from "/A.jpg ", so it is rejected. A
    // lone "." is rejected by the size check.
    const auto serve = [](const QString &extensao) {
        const QString pasta = QStringLiteral("/");
        return extensao.size() > 1 && extensao.size() <= Largura && arquivo(pasta, QStringLiteral("A"), extensao) == pasta + QLatin1Char('A') + extensao;
    };
    const QString propria = QLatin1Char('.') + QFileInfo(origem).suffix();
    if (serve(propria))
        return propria;
    // When the file has no suffix, its content format is used instead, and "JPEG" is written as
    // ".jpg".
    const QString lida = formato.toLower() == QLatin1String("jpeg") ? QStringLiteral(".jpg") : QLatin1Char('.') + formato.toLower();
    return serve(lida) ? lida : QString();
}

const QStringList &tabelasFotos()
{
    // Built once on first use: 13 photo tables here and 10 video tables below.
    static const QStringList t{"FOTOSMEMBRO", "FOTOSCULTO",  "FOTOSRETI",        "FOTOSVIGI",        "FOTOSACAMP",
                               "FOTOSCAMP",   "FOTOSCASAL",  "FOTOSJOVEM",       "FOTOSVISITA",      "FOTOSMISSOCIAL",
                               "FOTOSEVANGELISMO", "FOTOSEBD", "FOTOSATVCEL"};
    return t;
}

const QStringList &tabelasVideos()
{
    static const QStringList t{"VIDEOSCULTO", "VIDEOSRETI",   "VIDEOSVIGI",     "VIDEOSACAMP",       "VIDEOSCAMP",
                               "VIDEOSCASAL", "VIDEOSJOVEM",  "VIDEOSVISITA",   "VIDEOSMISSOCIAL",   "VIDEOSEVANGELISMO"};
    return t;
}

namespace {

const QString SufixoParcial = QStringLiteral(".parcial");

// The copy on disk with the time it was made, whatever time the source carried.
bool assentar(const QString &arquivo)
{
    // Opened for writing so that fsync can flush the data. Setting both times to now makes
    // limparParciais count a copy's hour from when it was made.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::futimens(fd, nullptr) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

QString copiarTemporario(const QString &origem, const QString &destino)
{
    const QFileInfo fim(destino);
    // For destino ".../Fotos/FtReti12.jpg", the copy is ".../Fotos/.FtReti12.jpg.parcial". It sits
    // in the same folder, so the later rename stays on one file system.
    const QString temporario = fim.absolutePath() + QStringLiteral("/.") + fim.fileName() + SufixoParcial;
    // QFile::copy refuses an existing target, so a stale copy of the same name is removed first.
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario) || !assentar(temporario)) {
        QFile::remove(temporario);
        return {};
    }
    return temporario;
}

void limparParciais(const QString &pasta)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-3600);
    const QFileInfoList parciais =
        QDir(pasta).entryInfoList({QStringLiteral(".*") + SufixoParcial}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &f : parciais)
        if (f.lastModified() < antes)
            QFile::remove(f.absoluteFilePath());
}

bool efetivar(const QString &temporario, const QString &destino)
{
    // QFile::rename refuses an existing destination, so nothing is ever replaced.
    if (QFile::rename(temporario, destino))
        return true;
    QFile::remove(temporario);
    return false;
}

bool substituir(const QString &temporario, const QString &destino)
{
    // rename(2) puts the new file in place of the old one at once: no instant without either.
    if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) == 0)
        return true;
    // On failure the temporary copy is removed so that none is left behind. The caller only learns
    // false.
    QFile::remove(temporario);
    return false;
}

bool compartilhado(Connection *igreja, const QStringList &tabelas, const QString &tabela, const QString &chave,
                   const QString &valorChave, const QString &identifica, const QString &extensao)
{
    const QVariantMap params{{QStringLiteral("IDENTIFICA"), identifica},
                             {QStringLiteral("EXTENSAO"), extensao},
                             {QStringLiteral("CHAVE"), valorChave}};
    for (const QString &t : tabelas) {
        const TableInfo &info = igreja->tableInfo(t);
        if (!info.exists || !info.columns.contains(QStringLiteral("IDENTIFICA")) || !info.columns.contains(QStringLiteral("EXTENSAO")))
            continue;
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDENTIFICA = :IDENTIFICA AND EXTENSAO = :EXTENSAO").arg(t);
        // Only in the row's own table is that row itself left out, for example FOTOSRETI with "AND
        // CDFTRETI <> :CHAVE". Tables that are missing or lack the two columns are skipped.
        if (t.compare(tabela, Qt::CaseInsensitive) == 0)
            sql += QStringLiteral(" AND %1 <> :CHAVE").arg(chave);
        if (igreja->scalar(sql, params).toInt() > 0)
            return true;
    }
    return false;
}

bool apagarDentroDaIgreja(Connection *igreja, const QString &arquivo)
{
    const QFileInfo f(arquivo);
    if (!f.exists())
        return false;
    // Canonical paths resolve ".." and symbolic links, and they are empty for anything that does
    // not exist. The added "/" keeps a sibling such as "Igreja001x" from passing for "Igreja001".
    const QString dentro = QFileInfo(pastaIgreja(igreja)).canonicalFilePath();
    const QString alvo = f.canonicalFilePath();
    if (dentro.isEmpty() || alvo.isEmpty() || !alvo.startsWith(dentro + QLatin1Char('/')) || !f.isFile())
        return false;
    return QFile::remove(alvo);
}

} // namespace MediaFiles
