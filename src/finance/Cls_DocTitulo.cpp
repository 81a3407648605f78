/*
 * Holds the rules and file work behind document attachments: extension lists checked against
 * lower-cased extensions, the size limit, the folder lookup and the naming of stored copies.
 * gravarNovo stores new documents. For a folder copy it pairs a CopiaPendente with the row's post
 * in one unit of work, so the copy gets its final name only after the post and is removed again if
 * the unit then fails. gravarTemporario writes documents held in the database into a private
 * per-run temporary folder for viewing.
 */
#include "finance/Cls_DocTitulo.h"
#include "core/Instalacao.h"
#include "core/MediaFiles.h"
#include "core/UnitOfWork.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>

namespace DocsTitulo {

// The entries are lower case with their leading dot, the same form extensao returns.
const QStringList TipoArquivo = {
    ".7z",   ".ace", ".ai",  ".ani", ".apk",  ".arc",  ".arj", ".asp", ".bak", ".bat",  ".bin", ".cab", ".cdr",
    ".cfm",  ".cgi", ".chk", ".class", ".cmd", ".com", ".cpe", ".cpl", ".cpp", ".css",  ".cue", ".cur", ".dat",
    ".dbf",  ".dll", ".drv", ".drw", ".dvit", ".dwg",  ".dxf", ".eps", ".eqn", ".exe",  ".fbk", ".fdb", ".fif",
    ".fla",  ".flc", ".fli", ".fon", ".for",  ".fot",  ".grp", ".gz",  ".h",   ".hlp",  ".icc", ".icm", ".ico",
    ".idf",  ".iff", ".iges", ".ilbm", ".inf", ".ini", ".jar", ".jav", ".java", ".js",  ".lbm", ".lha", ".lib",
    ".lnk",  ".log", ".lzh", ".m",   ".m3u",  ".max",  ".mdb", ".mod", ".mov", ".msi",  ".n64", ".nfo", ".nrg",
    ".ocx",  ".old", ".p",   ".pcd", ".php",  ".pif",  ".pl",  ".pls", ".ppj", ".pps",  ".ppt", ".prj", ".ps",
    ".psd",  ".psp", ".pub", ".pwl", ".qt",   ".rar",  ".sql", ".vbs", ".vob", ".ws",   ".xml", ".zip"};

const QStringList TiposVisualizaveis = {
    ".pdf",  ".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".webp", ".doc", ".docx", ".odt", ".rtf",
    ".xls",  ".xlsx", ".ods", ".csv",  ".pptx", ".odp", ".txt"};

const QString MsgExtensao = QStringLiteral("O Arquivo Não Possui uma Extensão Válida. !!!");
const QString MsgTamanho = QStringLiteral("O Arquivo é muito grande, maior que 4,5(Mb) !!!");
const QString TextoDialogo =
    QStringLiteral("Dependendo do tamanho do arquivo é recomendável gravar só na pasta do sistema,\r"
                   "deixar o campo gravar no banco(desmarcado).\r"
                   "Porem se for um arquivo importante, o qual os outros não podem ver, alterar, ou apagar.\r"
                   "Então é recomendável gravar no banco de dados. Porque aí ele não ficara na pasta do sistema,\r"
                   "e só será acessado quando estiver na tela do sistema.");

// Looks only at the last dot of the file name, so a dot in a folder name is ignored: "/a.b/arq"
// gives empty, "x.tar.GZ" gives ".gz" and ".bashrc" gives ".bashrc".
QString extensao(const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    const qsizetype dot = nome.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : nome.mid(dot).toLower();
}

// ".EXE" is as dangerous as ".exe": the list is compared without regard to letter case.
bool extensaoRecusada(const QString &arquivo)
{
    const QString e = extensao(arquivo);
    // A file without an extension is not refused by this check.
    return !e.isEmpty() && TipoArquivo.contains(e);
}

bool ehPdf(const QString &arquivo) { return extensao(arquivo) == QLatin1String(".pdf"); }

// The list includes ".pdf" too, which is why abrirArquivo checks ehPdf before this.
bool podeAbrir(const QString &arquivo) { return TiposVisualizaveis.contains(extensao(arquivo)); }

// Opening the file, rather than only asking QFileInfo, turns an unreadable file into an Error
// instead of a size.
qint64 TamanArqv(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    return f.size();
}

QString pastaDocs(const QString &arquivoBanco) { return Instalacao::pastaLocalDoBanco(arquivoBanco) + QStringLiteral("DocsTit/"); }

bool criaPastaDocs(const QString &arquivoBanco) { return isServerLocation(arquivoBanco); }

// For example, a caminho of "C:/docs/boleto.pdf" that is absent here, with pasta
// "/dados/Igreja001/DocsTit/", gives "/dados/Igreja001/DocsTit/boleto.pdf" when that file exists.
QString arquivoDoDocumento(const QString &caminho, const QString &pasta)
{
    if (caminho.isEmpty())
        return {};
    if (QFileInfo(caminho).isFile())
        return caminho;
    const QString nome = QFileInfo(caminho).fileName();
    if (nome.isEmpty() || pasta.isEmpty())
        return {};
    const QString aqui = QDir(pasta).filePath(nome);
    return QFileInfo(aqui).isFile() ? aqui : QString();
}

QString nomeGuardado(const QString &cdDocs, const QString &arquivo)
{
    return cdDocs + QLatin1Char('_') + QFileInfo(arquivo).fileName();
}

CopiaPendente::CopiaPendente(const QString &origem, const QString &pasta, const QString &nomeFinal)
{
    QDir dir(pasta);
    m_final = dir.filePath(nomeFinal);
    // The temporary name is a leading dot, the final name, a fresh UUID and ".parcial", so two
    // copies of the same document in progress never share a temporary file.
    m_temp = dir.filePath(QStringLiteral(".%1.%2.parcial").arg(nomeFinal, QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::copy(origem, m_temp)) {
        // Removes whatever a failed copy may have left behind before raising.
        QFile::remove(m_temp);
        throw Error(QStringLiteral("Não foi possível copiar o arquivo \"%1\" para a pasta \"%2\".").arg(origem, pasta));
    }
}

// An unconfirmed copy, including one whose confirmar raised, is deleted; a confirmed one is left
// in place.
CopiaPendente::~CopiaPendente()
{
    if (!m_confirmado)
        QFile::remove(m_temp);
}

void CopiaPendente::confirmar()
{
    // The check comes first so that an existing file of that name is reported with its own message
    // and never replaced.
    if (QFile::exists(m_final))
        throw Error(QStringLiteral("Já existe o arquivo \"%1\" na pasta de documentos.").arg(m_final));
    if (!QFile::rename(m_temp, m_final))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(m_final));
    m_confirmado = true;
}

void CopiaPendente::desfazer()
{
    if (m_confirmado)
        QFile::remove(m_final);
    m_confirmado = false;
}

// Created on the first call only; every later call returns the same path, and when creation failed
// each call raises again.
QString pastaTemporaria()
{
    // A folder of this run alone, made with an unguessable name and readable by this user only, so no one
    // else can read a document written out of the database or put a file in its place; it goes with the run.
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/zambrelinora-docs-XXXXXX"));
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária:\r") + pasta.errorString());
    return pasta.path();
}

QString gravarTemporario(const QString &nome, const QByteArray &bytes)
{
    const QString pasta = pastaTemporaria();
    // Only the file-name part of nome is kept, so a name containing folders still writes inside
    // the temporary folder.
    const QString arquivo = QDir(pasta).filePath(QFileInfo(nome).fileName());
    QSaveFile f(arquivo);
    // QSaveFile writes to a side file and takes the target name only on commit, so a failed write
    // leaves no partial file under that name.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo temporário \"%1\".").arg(arquivo));
    return arquivo;
}

void gravarNovo(Dataset &d, const QString &arquivo, bool noBanco, const QString &pasta, bool criarPasta)
{
    // In the database the row gets the bytes in DOCUMENTO, only the bare file name in CAMINHO and
    // "S" in NOBANCO, and is posted without a unit of work.
    if (noBanco) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
        d.setValue(QStringLiteral("DOCUMENTO"), f.readAll());
        d.setValue(QStringLiteral("CAMINHO"), QFileInfo(arquivo).fileName());
        d.setValue(QStringLiteral("NOBANCO"), QStringLiteral("S"));
        d.post();
        return;
    }
    if (criarPasta)
        MediaFiles::exigirPasta(pasta, QStringLiteral("O Documento não foi incluído."));
    // When the folder is missing (and was not made), the row keeps the original path in CAMINHO
    // and is posted with NOBANCO as it was left.
    if (!QDir(pasta).exists()) {
        d.post();
        return;
    }
    CopiaPendente copia(arquivo, pasta, nomeGuardado(d.fieldByName(QStringLiteral("CDDOCS")).asString(), arquivo));
    d.setValue(QStringLiteral("CAMINHO"), copia.destino());
    d.setValue(QStringLiteral("NOBANCO"), QStringLiteral("N"));
    try {
        // The post comes before confirmar, so when the post raises the copy never gets its final
        // name and the destructor deletes the temporary file.
        UnitOfWork::run(*d.connection(), {&d}, [&] {
            d.post();
            copia.confirmar();
        });
    } catch (...) {
        // Removes the copy only if confirmar had already renamed it; otherwise the destructor
        // removes the temporary file.
        copia.desfazer();
        throw;
    }
}

} // namespace DocsTitulo
