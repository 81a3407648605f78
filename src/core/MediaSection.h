#pragma once
// What the photo and video tabs of a register change from one register to another (the services and every
// event kind): the tables and prefixes, where the tabs sit, the add buttons' guard, where GUARD_FOTO comes
// from, the slide show's texts and keys, the player's key, the title-cancel policy and the delete questions.
// A register fills one of these; the two tab specs are built from it.
#include <QString>

struct MediaTable
{
    QString table; // FOTOSRETI
    QString key;   // CDFTRETI
    bool exists() const { return !table.isEmpty(); } // a kind without such a table leaves it empty
};

struct MediaSection
{
    MediaTable photos, videos; // FOTOSRETI CDFTRETI, VIDEOSRETI CDVDRETI
    QString owner;             // CDRETIRO: the owner row's key column in both tables
    QString photoPrefix;       // "FtReti": the file is prefix + key + extension
    QString videoPrefix;       // "VdReti"

    // Where the tabs sit in the screen's tab bar (the list's tab is 0); the screen checks its pages land there.
    int photoTab = -1; // 3
    int videoTab = -1; // 4

    // The add buttons' guard when there is no current owner row: this warning, or the screen's own record
    // check when empty.
    QString guardMessage;
    // The per-user table whose GUARD_FOTO (1: the picture is also kept in the row) applies; read through the
    // screen's defaults query when that query is over this table, else on its own.
    QString guardTable; // PARARETIROS

    // The slide show: the any-photo check's message (shown with the information icon when asked, else as a
    // warning), the count dialog's category and the kind key handed to the show.
    QString slideEmptyMessage;  // "Não há fotos de Retiros para exibir slide !!!"
    bool slideEmptyInformation = false;
    bool slideCancelWarns = false; // a cancelled count says a count is needed (the social mission), else ends quietly
    QString slideCategory;      // "Slide de Retiro"
    QString slideKey;           // "Retiros"; empty: no slide button
    QString playerKey;          // "Retiros"; the campaign's is "Campanha"

    // A cancelled photo title dialog: ask whether to drop the new picture (Yes drops row and file, No keeps
    // it untitled), or store it untitled without asking. Videos always ask.
    enum class TitleCancelled { Ask, PostUntitled };
    TitleCancelled photoTitleCancelled = TitleCancelled::Ask;
    QString photoAddCaption; // Btn_IncFoto's caption: none on the retreat, " Incluir" on the services

    // The example lines of the second delete question (the file also leaves the rows that share it); each
    // register states its own.
    QString photoDeleteThirdLine, photoDeleteFourthLine, videoDeleteThirdLine;
};
