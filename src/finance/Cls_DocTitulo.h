#pragma once
// The rules for files attached to payable titles: which files may be attached, how large, under which name
// a copy is kept in the document folder, and which kinds the desktop may open. A file of any other kind is
// never handed to the desktop to open: it can only be saved somewhere.
#include <QString>
#include <QStringList>

class Dataset;

namespace DocsTitulo {

// Extensions refused on attach, each with its leading dot, compared without regard to letter case.
extern const QStringList TipoArquivo;
// Document kinds the desktop's viewer opens: PDF, pictures, office documents and plain texts.
extern const QStringList TiposVisualizaveis;

constexpr qint64 TamanhoMaximo = 5000000;
extern const QString MsgExtensao;  // "O Arquivo Não Possui uma Extensão Válida. !!!"
extern const QString MsgTamanho;   // "O Arquivo é muito grande, maior que 4,5(Mb) !!!"
extern const QString TextoDialogo; // the advice shown when a file is attached

// ".pdf" of "/a/b/Boleto.PDF", lower case; empty for a name without a dot.
QString extensao(const QString &arquivo);
bool extensaoRecusada(const QString &arquivo);
bool ehPdf(const QString &arquivo);
bool podeAbrir(const QString &arquivo);

// The size of a file in bytes, read by opening it for reading; a file that cannot be opened raises an Error.
qint64 TamanArqv(const QString &arquivo);

// The document folder of a church: DocsTit in the church's folder on this computer
// (Instalacao::pastaLocalDoBanco), "/dados/Igreja001/DocsTit/" beside a church database here.
QString pastaDocs(const QString &arquivoBanco);
// Whether an attach makes that folder when it is missing: only for a church on a server, whose folder on this
// computer nothing else makes (a church here has it from its registration, and without it keeps no copies).
bool criaPastaDocs(const QString &arquivoBanco);

// The file of a document kept outside the database: where its row says or, when that path is not on this
// computer (a row added on another one), the file of the same name in this computer's document folder `pasta`.
// Empty when neither is there.
QString arquivoDoDocumento(const QString &caminho, const QString &pasta);

// The name a copy gets: the document's key, "_" and the file's own name ("000012_boleto.pdf"), so two
// files of the same name never share a copy.
QString nomeGuardado(const QString &cdDocs, const QString &arquivo);

// A copy being made in a folder: written under a temporary name first, given its final name only by
// `confirmar` (which never replaces a file), removed by the destructor unless confirmed.
class CopiaPendente
{
public:
    // Copies `origem` into `pasta` under a temporary name; raises an Error when it cannot.
    CopiaPendente(const QString &origem, const QString &pasta, const QString &nomeFinal);
    ~CopiaPendente();
    CopiaPendente(const CopiaPendente &) = delete;
    CopiaPendente &operator=(const CopiaPendente &) = delete;

    QString destino() const { return m_final; }
    // Renames the copy to its final name; raises an Error when a file of that name is already there.
    void confirmar();
    // After confirmar: removes the final copy again (the row it belongs to could not be stored).
    void desfazer();

private:
    QString m_temp, m_final;
    bool m_confirmado = false;
};

// Writes bytes to a file of the given name in the run's own temporary folder (private to this user);
// returns the file written. Raises an Error when it cannot.
QString gravarTemporario(const QString &nome, const QByteArray &bytes);

// Stores a new document row (appended, its key set) with its file, in one unit of work: the file in the row
// itself (noBanco), or a copy in the document folder named after the row's key, written aside first and given
// its name only with the row, so that no other document's copy is replaced and no copy outlives a row that
// was not stored; without the folder, the row names the file where it is. With `criarPasta` a missing folder
// is made first, and one that cannot be made stores nothing (an Error in Portuguese).
void gravarNovo(Dataset &documento, const QString &arquivo, bool noBanco, const QString &pasta, bool criarPasta = false);
QString pastaTemporaria();

} // namespace DocsTitulo
