#pragma once
// What the photo tab and the video tab share: the owner table's names (checked before any statement), the
// owner row and record check, the user's folder for picking media, the button bar under the list, the add
// prompt with the new row's file columns, and the delete of a row with its file.
#include "core/RecordScreen.h"

#include <QObject>
#include <QPointer>
#include <QStyle>
#include <functional>

class Navigator;
class QPushButton;

struct MediaTabSpec
{
    QString tabName;
    QString tabCaption;
    QString table;  // FOTOSRETI
    QString key;    // CDFTRETI
    QString owner;  // CDRETIRO
    QString prefix; // "FtReti": the file is prefix + key + extension
    std::function<QString()> ownerKey; // the screen's current main row when empty
    std::function<bool()> recordCheck; // the screen's Verifica when empty
    // The add buttons' warning when there is no current owner row; the record check's when empty.
    QString guardMessage;
};

class MediaTab : public QObject
{
    Q_OBJECT
public:
    int tabIndex() const { return m_tab; }
    QString pastaInicial() const { return m_pastaInicial; }

protected:
    MediaTab(RecordScreen *screen, const MediaTabSpec &spec);

    bool recordCheck();
    QString ownerKey() const;
    // Opens ds on the owner row's media rows (these columns of them), in the order they were added.
    void openOwnerRows(Dataset *ds, const QString &columns = QStringLiteral("*"));

    // The bar under a media list: a navigator on ds, then the buttons added to it, then closeBar.
    QWidget *openBar(QWidget *page, const QString &name, Navigator *&nav, const QString &navName, Dataset *ds);
    // A bar button, enabled while browsing.
    QPushButton *addBarButton(QWidget *bar, const QString &name, const QString &caption, const QString &tip,
                              QStyle::StandardPixmap icon);
    void closeBar(QWidget *bar);

    // Whether an add may go on: a writable screen, a record, the add button focused; the voice stops.
    bool mayAdd(QPushButton *add);
    // The extension the row of the picked file gets (see MediaFiles::extensaoNova); a file that none serves
    // is refused, before any row exists.
    static QString extensaoAceita(const QString &origem, const QString &formato = {});
    // Fills the appended row's key, owner and file columns for the picked file; returns its place in pasta.
    QString fillNewRow(Dataset *ds, const QString &extensao, const QString &pasta);

    // The title prompt of a new row; on confirm the title (and description) are stored, cut to their width.
    struct TitlePrompt
    {
        QString titulo, categoria, captionTitulo, hintTitulo, captionDescricao, hintDescricao;
        bool descricaoMemo = false; // a memo description is stored whole
    };
    bool askTitle(Dataset *ds, const TitlePrompt &p);

    // Deleting the current row: asks, removes the row first, then its file when asked to and no other row
    // names it. False when nothing was removed.
    struct DeletePrompt
    {
        QString nothing, question, fileTitle, fileQuestion;
        const QStringList *tables = nullptr; // the media tables sharing the folder
        QString pasta;                       // that folder
        bool deleteFile = true;
    };
    bool removeCurrent(Dataset *ds, QPushButton *add, const DeletePrompt &p);

    static QString cut(Dataset *ds, const QString &field, const QString &text);
    // The file of the current row of ds in pasta; empty when the row names none that may be touched.
    static QString arquivoAtual(Dataset *ds, const QString &pasta);
    // Moves the new row's file from its temporary copy into place, then stores the row; a file that cannot be
    // moved raises `erro` with the destination, and a refused row takes its file back out. `temporario` is
    // cleared once the copy has been used.
    // `gravar` stores the row (its post by default).
    // `substituir`: the file already at destino is nobody's and the new one takes its place.
    static void gravarComArquivo(Dataset *ds, QString &temporario, const QString &destino, const QString &erro,
                                 const std::function<void()> &gravar = {}, bool substituir = false);

    QPointer<RecordScreen> m_screen;
    int m_tab = -1;

private:
    MediaTabSpec m_media;
    QString m_pastaInicial;
};
