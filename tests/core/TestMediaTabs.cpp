// The photo tab, the video tab and the slide button on a retreat register (FOTOSRETI, VIDEOSRETI): files
// copied into the church folder under prefix + key + extension before their row is stored, failures and
// kills that leave neither a row without its file nor a stray partial copy, deletes that remove only files
// inside the church folder that no other row names, the picture shown, the player started on the chosen
// video, and the slide-show prompt.
#include "ScreenTest.h"
#include "core/ApeErro.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_BD.h"
#include "core/PhotoTab.h"
#include "core/RecordScreen.h"
#include "core/Unt_Slides.h"
#include "core/Unt_Videos.h"
#include "core/VideoTab.h"
#include "platform/Error.h"
#include "platform/media/MediaPlayer.h"
#include "platform/os/Paths.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageSlider.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>
#include <unistd.h>

namespace {

// Drives a record screen over RETIRO with a photo tab and a video tab attached, clicks its buttons
// under Qt Test and then reads FOTOSRETI, VIDEOSRETI and the Fotos and Videos folders beside the
// church database to check the outcome. TRetiro loads every retreat ordered by key and an empty
// photo query, and the Retiro fixture builds the screen and both tabs from it. Before each build
// the fixture resets the parameter rows of user 00007, installs a recording player factory and
// routes every dialog through one hook. That hook answers value prompts from a queue and records
// what the video and slide dialogs hold. Each test queues file and dialog answers before it
// clicks. main either runs the tests or, given --interromper, runs interruptedAdd as a child that
// kills itself mid-add so the parent can reopen the same installation and check what was left.
class TRetiro : public TBd
{
public:
    // Both queries are loaded before the screen exists. WHERE 1 = 0 gives the photo dataset the
    // FOTOSRETI columns and no rows, yet after showPhotos the tests find the retreat's photos in
    // it, so its rows are supplied after construction.
    explicit TRetiro(TConexao *c) : TBd(c)
    {
        carrega(Qry_Geral(), QStringLiteral("SELECT * FROM RETIRO ORDER BY CDRETIRO"));
        carrega(Qry_Foto(), QStringLiteral("SELECT * FROM FOTOSRETI WHERE 1 = 0"));
    }
};

// Answers of the value-prompt dialog: the row texts in order, or a cancel.
struct Prompt
{
    // Texts written into the children linha_0, linha_1 and so on, in order. Rows beyond the list
    // keep whatever the dialog put there, which is how an empty list confirms an offered default.
    QStringList values;
    // true clicks bt_1 and false clicks bt_0. The fixture answers with Prompt{{}, false}, a
    // cancel, once its queue is empty.
    bool confirm = true;
};
} // namespace
// Prompt has to be a registered metatype before QTest::addColumn<Prompt> and QFETCH can carry it
// in data rows. The macro must sit at global scope, so the anonymous namespace is closed around it
// and then reopened.
Q_DECLARE_METATYPE(Prompt)
namespace {

// Each value goes to the child of the same index by type: QLineEdit takes it as text,
// QPlainTextEdit as plain text, and any other or absent child is skipped. Example: {"Louvor na
// fogueira", "Noite de sábado"} fills linha_0 with the title and linha_1 with the description,
// then bt_1 is clicked. If the chosen button is missing, nothing is clicked and the dialog's
// result stays as it was.
void fillPrompt(QDialog *dlg, const Prompt &p)
{
    for (int i = 0; i < p.values.size(); ++i) {
        QWidget *w = dlg->findChild<QWidget *>(QStringLiteral("linha_%1").arg(i));
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->setText(p.values[i]);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setPlainText(p.values[i]);
    }
    if (auto *b = dlg->findChild<QPushButton *>(p.confirm ? QStringLiteral("bt_1") : QStringLiteral("bt_0")))
        b->click();
}

// Per-test setup handed to Retiro's constructor; the defaults give no retreats, GUARD_FOTO 0,
// Acesso 0 and a picture kept only as a file.
struct Options
{
    // SQL run in order after the parameter rows are reset, usually Retiro1 plus fotoRow inserts.
    QStringList rows;
    // Written to PARARETIROS.GUARD_FOTO; the first test expects 1 to store the picture bytes in
    // FOTO as well as the file.
    int guardFoto = 0;
    // Copied to screen->Acesso before the screen is shown; readOnlyModeStillPlays uses 1 and
    // expects add, delete and slide buttons hidden.
    int acesso = 0;
    bool pictureInRow = false; // the picture lives in the row: a file that cannot go into Fotos is only warned of
};

// The databases of an installation made elsewhere (by the test that runs this process); a new one when empty.
struct Installation
{
    // When churchFile is empty the constructor builds a fresh TestInstallation and configFile is
    // ignored.
    QString configFile, churchFile;
};

class Retiro
{
public:
    // The steps run in a fixed order: connect, reset parameters, set the login, install the player
    // factory and dialog hook, build the screen, attach the tabs, then show. Both hooks must exist
    // before anything the screen does on show or on a click can create a player or open a dialog.
    explicit Retiro(const Options &o = {}, const Installation &at = {})
    {
        if (at.churchFile.isEmpty()) {
            inst = std::make_unique<TestInstallation>();
        } else {
            // Opens both databases of an existing installation itself: the child's after an
            // interrupted add, or another fixture's in recentPartialCopiesAreLeftToTheirAdd.
            adopted = std::make_unique<TConexao>();
            adopted->ConexaoCFG->setDatabase(at.configFile);
            adopted->ConexaoCFG->open();
            adopted->Conexao->setDatabase(at.churchFile);
            adopted->Conexao->open();
        }
        // Exactly one of inst and adopted is set, so c is whichever connection the branch above
        // made.
        TConexao &c = inst ? inst->conexao() : *adopted;
        church = c.Conexao;
        // Delete and then insert leave user 00007 with exactly one row in each table, even in an
        // adopted installation whose earlier fixture already wrote them.
        church->execute(QStringLiteral("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = '00007'"));
        church->execute(QStringLiteral("DELETE FROM PARARETIROS WHERE CDUSUARIO = '00007'"));
        // PHATFOTVID points at the temporary pictures folder; the first test checks that
        // pastaInicial() returns it.
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, PHATFOTVID) VALUES ('00007', 0, :P)"),
                        {{"P", pictures.path()}});
        church->execute(QStringLiteral("INSERT INTO PARARETIROS (CDUSUARIO, GUARD_FOTO) VALUES ('00007', :G)"), {{"G", o.guardFoto}});
        for (const QString &sql : o.rows)
            church->execute(sql);
        // Logs in as the user whose CDUSUARIO rows were just written.
        RecordScreen::setLogin({&c, QStringLiteral("00007"), QStringLiteral("001"), {}, {}});
        // The last player created is kept as a raw pointer in player while the caller owns it. The
        // destructor clears the factory, so no later player writes into a dead fixture.
        MediaPlayer::setFactory([this] {
            auto p = std::make_unique<RecordingMediaPlayer>();
            player = p.get();
            return p;
        });
        dialogs.onExec = [this](QDialog *dlg) {
            // A dialog whose objectName is F is answered as a value prompt: its title is recorded
            // and the next queued answer is applied. Returning dlg->result() lets the caller see
            // the accept or reject that the button click set.
            if (dlg->objectName() == QLatin1String("F")) {
                prompts.append(dlg->windowTitle());
                fillPrompt(dlg, answers.isEmpty() ? Prompt{{}, false} : answers.takeFirst());
                return dlg->result();
            }
            // exec is intercepted, so FormActivate is called by hand before the form name and list
            // titles are copied out; the dialog is then rejected without ever being shown.
            if (auto *v = qobject_cast<TFrm_Videos *>(dlg)) {
                v->FormActivate();
                videoForm = v->Form_Usado;
                videoTitles.clear();
                for (int i = 0; i < v->Lbx_Lista->count(); ++i)
                    videoTitles << v->Lbx_Lista->item(i)->text();
                // The player goes with the dialog: what it played is read while it lives.
                videoPlayed = player ? player->played : QStringList();
                return int(QDialog::Rejected);
            }
            if (auto *s = qobject_cast<TFrm_Slides *>(dlg)) {
                s->FormActivate();
                slideForm = s->Form_Usado;
                slideCount = s->I;
                if (onSlides)
                    onSlides(s);
                return int(QDialog::Rejected);
            }
            // Any other dialog is rejected unseen; message boxes come through ScriptedDialogs'
            // answers and requests instead.
            return int(QDialog::Rejected);
        };

        // The raw pointer is taken before FormCreate moves the unique_ptr into the screen, and the
        // tabs use it afterwards.
        auto bd = std::make_unique<TRetiro>(&c);
        retiro = bd.get();
        RecordScreenSpec s;
        s.caption = QStringLiteral("Retiros");
        s.table = QStringLiteral("RETIRO");
        s.key = QStringLiteral("CDRETIRO");
        s.noun = QStringLiteral("Retiro");
        s.main = bd->Qry_Geral();
        // Qry_Foto is listed as editable so that the screen, not only the photo tab, deals with
        // its inserts and posts.
        s.editableDatasets = {bd->Qry_Foto()};
        // The warning shown when an operation needs a retreat and none exists;
        // noOwnerRowWarnsAndAsksNoFile expects this exact text.
        s.msgRecordCheck = QStringLiteral("Não há Retiro cadastrado para esta operação !!!");
        s.columns = {{QStringLiteral("Retiro"), QStringLiteral("IDENTIFICACAO"), ValueType::String, 200}};
        s.editorPages = {RecordEditorPage{QStringLiteral("Retiro"), {}, nullptr, 160,
                                          {EditorRow(QStringLiteral("Retiro"), QStringLiteral("IDENTIFICACAO"))}}};
        s.defaultsTable = QStringLiteral("PARARETIROS");
        // PHATFOTVID comes from CADPARAMETRO, not PARARETIROS, which is where the constructor
        // wrote it.
        s.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
        s.keptInReadOnly = VideoTab::keptInReadOnly();
        screen = std::make_unique<RecordScreen>();
        screen->FormCreate(std::move(bd), std::move(s));

        // File names join prefix and key: FtReti plus key 000005 with extension .PNG gives
        // FtReti000005.PNG in Fotos.
        PhotoTabSpec f;
        f.dataset = retiro->Qry_Foto();
        f.table = QStringLiteral("FOTOSRETI");
        f.key = QStringLiteral("CDFTRETI");
        f.owner = QStringLiteral("CDRETIRO");
        f.prefix = QStringLiteral("FtReti");
        f.slideKind = QStringLiteral("Retiros");
        f.slideNoun = QStringLiteral("Retiros");
        f.slideCategory = QStringLiteral("Slide de Retiro");
        f.slideQuery = retiro->Qry_Slide();
        // Both flags follow pictureInRow: the picture is always written into the row, and a row
        // may stay when its file cannot be written.
        f.alwaysStore = f.keepRowWithoutFile = o.pictureInRow;
        // Created with new and handed the screen; the fixture never deletes fotos or videos
        // itself, and the destructor resets screen first.
        fotos = new PhotoTab(screen.get(), f);
        VideoTabSpec v;
        v.table = QStringLiteral("VIDEOSRETI");
        v.key = QStringLiteral("CDVDRETI");
        v.owner = QStringLiteral("CDRETIRO");
        v.prefix = QStringLiteral("VdReti");
        // The tests expect both the video and slide dialogs to report Form_Usado as Retiros.
        v.playerKey = QStringLiteral("Retiros");
        videos = new VideoTab(screen.get(), v);

        // Set after both tabs exist and before the screen is shown.
        screen->Acesso = o.acesso;
        showActive(screen.get(), QSize(900, 700));
    }
    // The screen goes before the factory is cleared, so any player it still holds is dropped while
    // the factory state is unchanged. The other members are then destroyed in reverse order of
    // declaration.
    ~Retiro()
    {
        screen.reset();
        MediaPlayer::setFactory(nullptr);
    }

    // The trailing slash lets tests append a file name directly; chopped(1) gives the folder's own
    // path where the slash must not appear.
    QString fotosFolder() const { return QFileInfo(church->database()).absolutePath() + QStringLiteral("/Fotos/"); }
    QString videosFolder() const { return QFileInfo(church->database()).absolutePath() + QStringLiteral("/Videos/"); }
    // Always writes PNG data of 40 by 30 pixels, whatever extension the name carries. Tests
    // compare picture().size() with 40 by 30 to know the shown picture came from this file.
    QString picture(const QString &name, QColor colour = Qt::red)
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = pictures.filePath(name);
        img.save(path, "PNG");
        return path;
    }
    // Writes raw bytes rather than an image; it is used for the corrupt picture and for video and
    // audio files.
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = pictures.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    void showPhotos() { screen->pages()->setCurrentIndex(fotos->tabIndex()); }
    void showVideos() { screen->pages()->setCurrentIndex(videos->tabIndex()); }
    // When the button is missing, hidden or disabled, QVERIFY2 records the failure under the
    // button's objectName and returns from click without clicking.
    void click(QPushButton *b)
    {
        QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(b ? b->objectName() : QStringLiteral("button")));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The first column of the first row as an int; a null result reads as 0.
    int count(const QString &sql) { return church->scalar(sql).toInt(); }
    // Texts of every message-box request recorded by ScriptedDialogs, in the order they were made.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out.append(r.text);
        return out;
    }
    // Hidden files are listed so that dot-prefixed partial copies such as
    // .FtReti000008.png.parcial are counted.
    QStringList folderFiles(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Set only when the constructor made a fresh installation;
    // recentPartialCopiesAreLeftToTheirAdd reads its file paths.
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<TConexao> adopted;
    ScriptedDialogs dialogs;
    RecordingSpeechEngine speech;
    QTemporaryDir pictures;
    Connection *church = nullptr;
    TRetiro *retiro = nullptr;
    PhotoTab *fotos = nullptr;
    VideoTab *videos = nullptr;
    // The most recently created player, or null if none was made yet.
    RecordingMediaPlayer *player = nullptr;
    // Copied inside the video hook, because the player goes away with its dialog.
    QStringList videoPlayed;
    // Queue consumed front first by value prompts, one entry per prompt.
    QList<Prompt> answers;
    QStringList prompts, errors, videoTitles;
    // Declared after errors, since members are built in declaration order and the collector is
    // given errors at construction.
    ErrorCollector collector{errors};
    QString videoForm, slideForm;
    // -1 until a slide dialog opens; the rows of slidePromptChecksTheCount that show no slides
    // expect it to stay -1.
    int slideCount = -1;
    std::function<void(TFrm_Slides *)> onSlides;
    // Declared last, so even without the explicit reset it would be the first member destroyed.
    std::unique_ptr<RecordScreen> screen;
};

// Keys 000001 and 000002; the screen opens on 000001, the first one in CDRETIRO order.
const QString Retiro1 = QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000001', 'Retiro de Carnaval')");
const QString Retiro2 = QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000002', 'Retiro de Jovens')");

// Builds a literal INSERT. %4 appears twice, so the key fills both CDFTRETI and TITULO;
// fotoRow("000001", ...) stores TITULO 'Foto 000001', which
// movingToARowWithoutItsFileClearsThePicture reads back. The last three arguments aim the row at
// another table, such as FOTOSCULTO.
QString fotoRow(const QString &key, const QString &owner, const QString &caminho, const QString &nome, const QString &ext,
                const QString &table = QStringLiteral("FOTOSRETI"), const QString &keyColumn = QStringLiteral("CDFTRETI"),
                const QString &ownerColumn = QStringLiteral("CDRETIRO"))
{
    return QStringLiteral("INSERT INTO %1 (%2, %3, CAMINHO, IDENTIFICA, EXTENSAO, TITULO) VALUES ('%4', '%5', '%6', '%7', '%8', 'Foto %4')")
        .arg(table, keyColumn, ownerColumn, key, owner, caminho, nome, ext);
}

// Child mode: adds a photo or a video to the installation given and kills itself at the chosen step:
// "titulo" while the title is asked, "gravando" as the row is about to be stored, "gravada" once it is.
int interruptedAdd(const QStringList &args)
{
    // Arguments in order: kind (foto or video), step, config database, church database and source
    // file.
    const QString kind = args.value(0), step = args.value(1);
    // The engine's lock folder is prepared before the installation is opened.
    Paths::prepareEngineLockFolder();
    Options o;
    o.rows = {Retiro1};
    Retiro r(o, {args.value(2), args.value(3)});
    // The hooks go on the dataset whose post stores the row: the retreat's photo query or the
    // video tab's own query.
    Dataset *ds = kind == QLatin1String("foto") ? r.retiro->Qry_Foto() : r.videos->Qry_Videos();
    // The existing hooks are saved and called first, so the tab's own before- and after-post work
    // still runs up to the kill.
    const Dataset::Hook before = ds->beforePost, after = ds->afterPost;
    // SIGKILL cannot be caught, so no destructor, scope guard or temporary-folder cleanup runs;
    // disk and database are left as they stood at that moment.
    const auto die = [] { ::kill(::getpid(), SIGKILL); };
    if (step == QLatin1String("gravando"))
        ds->beforePost = [before, die](Dataset &d) {
            if (before)
                before(d);
            die();
        };
    else if (step == QLatin1String("gravada"))
        ds->afterPost = [after, die](Dataset &d) {
            if (after)
                after(d);
            die();
        };
    else
        r.dialogs.onExec = [die](QDialog *) {
            die();
            return int(QDialog::Rejected);
        };
    r.dialogs.fileAnswers = {args.value(4)};
    // Used by the two post steps: a title and an empty description, confirmed.
    r.answers = {{{"Título", ""}}};
    if (kind == QLatin1String("foto")) {
        r.showPhotos();
        r.fotos->Btn_IncFotoClick();
    } else {
        r.showVideos();
        r.videos->Btn_IncVideosClick();
    }
    // Reaching here means no kill happened; the parent sees a normal exit and fails its CrashExit
    // check.
    return 3; // the step was never reached
}

} // namespace

// Every slot builds its own Retiro, and so its own temporary pictures folder and parameter rows.
class TestMediaTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addedPictureIsCopiedUnderPrefixKeyAndExtension_data()
    {
        QTest::addColumn<int>("guardFoto");
        QTest::newRow("file only") << 0;
        QTest::newRow("also stored in the row") << 1;
    }
    void addedPictureIsCopiedUnderPrefixKeyAndExtension()
    {
        QFETCH(int, guardFoto);
        Options o;
        // The existing row belongs to retreat 000009 and names a missing folder; it is there only
        // so that the new key must come after 000004.
        o.rows = {Retiro1, fotoRow("000004", "000009", "/nenhum/", "FtReti000004", ".jpg")};
        o.guardFoto = guardFoto;
        Retiro r(o);
        r.showPhotos();
        // The open dialog starts in the PHATFOTVID folder written by the fixture.
        QCOMPARE(r.fotos->pastaInicial(), r.pictures.path());
        const QString origem = r.picture("Acampamento.PNG");
        r.dialogs.fileAnswers = {origem};
        r.answers = {{{"Louvor na fogueira", "Noite de sábado"}}};
        r.click(r.fotos->Btn_IncFoto);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
        // Exactly one prompt: the title and description prompt of the photo.
        QCOMPARE(r.prompts, QStringList{"Identificação da Foto"});
        // Keys count over the whole table; the extension keeps its case and its dot.
        const QString destino = r.fotosFolder() + "FtReti000005.PNG";
        QVERIFY(QFileInfo::exists(destino));
        // Only the copy is there, with no partial file beside it.
        QCOMPARE(r.folderFiles(r.fotosFolder()), QStringList{"FtReti000005.PNG"});
        QCOMPARE(r.church->scalar("SELECT CAMINHO || IDENTIFICA || EXTENSAO FROM FOTOSRETI WHERE CDFTRETI = '000005'").toString(), destino);
        QCOMPARE(r.church->scalar("SELECT CDRETIRO FROM FOTOSRETI WHERE CDFTRETI = '000005'").toString(), QString("000001"));
        QCOMPARE(r.church->scalar("SELECT TITULO FROM FOTOSRETI WHERE CDFTRETI = '000005'").toString(), QString("Louvor na fogueira"));
        QCOMPARE(r.church->scalar("SELECT DESCRICAO FROM FOTOSRETI WHERE CDFTRETI = '000005'").toString(), QString("Noite de sábado"));
        // FOTO holds bytes only when GUARD_FOTO is 1.
        QCOMPARE(!r.church->scalar("SELECT FOTO FROM FOTOSRETI WHERE CDFTRETI = '000005'").toByteArray().isEmpty(), guardFoto == 1);
        QCOMPARE(r.fotos->picture().size(), QSize(40, 30));
        QCOMPARE(r.fotos->DbEdt_Titulo->text(), QString("Louvor na fogueira"));

        // With the stored picture the photo still shows after its file is gone; without, the area clears.
        QFile::remove(destino);
        // Showing the tab again and calling reload make the photo be read anew from the current
        // row now that its file is gone.
        r.showPhotos();
        r.fotos->reload();
        QCOMPARE(r.fotos->picture().isNull(), guardFoto == 0);
    }

    // The bytes are not an image, so the add fails with one error before any prompt or copy, and
    // the dataset is back in Browse with no insert pending.
    void corruptPictureAddsNothing()
    {
        Retiro r({{Retiro1}});
        r.showPhotos();
        r.dialogs.fileAnswers = {r.file("quebrada.jpg", "isto não é uma foto")};
        r.click(r.fotos->Btn_IncFoto);
        QCOMPARE(r.errors.size(), 1);
        QVERIFY(ApeErro::mensagem(r.errors.first()).texto.startsWith("Falha na operação de Inserir Foto."));
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        QCOMPARE(r.retiro->Qry_Foto()->state(), Dataset::State::Browse);
        QVERIFY(r.folderFiles(r.fotosFolder()).isEmpty());
        QVERIFY(r.prompts.isEmpty());
    }

    // A plain file is put where the Fotos folder should be, so creating the folder fails; the
    // error's start and end name the folder and say the photo was not added.
    void failedCopyIsReportedAndStoresNoRow()
    {
        Retiro r({{Retiro1}});
        r.showPhotos();
        // The Fotos folder cannot take files (also for a user that may write anywhere).
        QDir(r.fotosFolder()).removeRecursively();
        // chopped(1) drops the trailing slash, so the blocker file takes the folder's own name.
        QFile blocker(r.fotosFolder().chopped(1));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        r.dialogs.fileAnswers = {r.picture("culto.png")};
        r.answers = {{{"Título", ""}}};
        r.click(r.fotos->Btn_IncFoto);
        QCOMPARE(r.errors.size(), 1);
        QVERIFY(r.errors.first().startsWith("Não foi possível criar a pasta Fotos neste computador"));
        QVERIFY(r.errors.first().endsWith("A Foto não foi incluída."));
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        QCOMPARE(r.retiro->Qry_Foto()->state(), Dataset::State::Browse);
        // The screen is not left in an edit after the failure.
        QVERIFY(!r.screen->Alterando());
    }

    // Each file name is paired with the filter it must appear under: picture names with the photo
    // filter, video and audio names with the video filter.
    void openFiltersMatchBothLetterCases_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        for (const char *f : {"Foto.jpg", "Foto.JPG", "Foto.png", "Foto.PNG", "Foto.bmp", "Foto.BMP"})
            QTest::newRow(f) << QString::fromUtf8(PhotoTab::OpenFilter) << QString::fromLatin1(f);
        for (const char *f : {"Culto.mp4", "Culto.MP4", "Culto.mkv", "Culto.MKV", "Hino.mp3", "Hino.wav", "Hino.WAV", "Hino.wave"})
            QTest::newRow(f) << QString::fromUtf8(VideoTab::OpenFilter) << QString::fromLatin1(f);
    }
    // The filter is read as entries separated by ;; with patterns in the first parentheses, split
    // on spaces. For an entry of the form Label (*.a *.B) the patterns are *.a and *.B. Each is
    // matched case-sensitively, so *.jpg would not offer Foto.JPG.
    void openFiltersMatchBothLetterCases()
    {
        QFETCH(QString, filter);
        QFETCH(QString, file);
        // Matched as a file system that tells the cases apart would.
        bool offered = false;
        const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)"));
        for (const QString &entry : filter.split(QStringLiteral(";;")))
            for (const QString &pattern : patterns.match(entry).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                offered = offered || QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(file).hasMatch();
        QVERIFY(offered);
    }

    void fullDiskStoresNoRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("photo") << "foto";
        QTest::newRow("video") << "video";
    }
    // Mounting tmpfs needs privileges, so the test is skipped where mount fails. The guard is
    // declared after mountPoint and so is destroyed first: the unmount runs before QTemporaryDir
    // removes the folder, on every return path.
    void fullDiskStoresNoRow()
    {
        QFETCH(QString, kind);
        Retiro r({{Retiro1}});
        // The media folder on a small file system that the chosen file does not fit in.
        QTemporaryDir mountPoint;
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint.path()}) != 0)
            QSKIP("this machine cannot mount a small file system");
        auto umount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint.path()}); });
        const QString folder = kind == "foto" ? r.fotosFolder() : r.videosFolder();
        QVERIFY(QDir(folder).removeRecursively());
        // Fotos or Videos becomes a link to the 64 KiB mount, so the copy runs out of space
        // partway through.
        QVERIFY(QFile::link(mountPoint.path(), folder.chopped(1)));
        QImage noise(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate());
        const QString origem = r.pictures.filePath(kind == "foto" ? "grande.png" : "grande.mp4");
        QVERIFY(noise.save(origem, "PNG"));
        QVERIFY(QFileInfo(origem).size() > 64 * 1024);
        r.dialogs.fileAnswers = {origem};
        r.answers = {{{"Título", "Descrição"}}};
        if (kind == "foto") {
            r.showPhotos();
            r.click(r.fotos->Btn_IncFoto);
        } else {
            r.showVideos();
            r.click(r.videos->Btn_IncVideos);
        }
        QCOMPARE(r.errors.size(), 1);
        QVERIFY2(r.errors.first().startsWith("Não foi possível copiar"), qPrintable(r.errors.first()));
        QCOMPARE(r.count(kind == "foto" ? "SELECT COUNT(*) FROM FOTOSRETI" : "SELECT COUNT(*) FROM VIDEOSRETI"), 0);
        // Nothing is left on the small file system, not even the partial copy.
        QVERIFY(r.folderFiles(mountPoint.path()).isEmpty());
        QVERIFY(!r.screen->Alterando());
    }

    // Stored CAMINHO values are not used to find files: each row is looked up by name inside the
    // church's Fotos folder only.
    void rowsAreServedFromTheChurchFolderWhateverCaminhoSays()
    {
        QTemporaryDir elsewhere;
        Options o;
        o.rows = {Retiro1};
        Retiro r(o);
        const QString pasta = r.fotosFolder();
        QVERIFY(QFile::copy(r.picture("x.png"), pasta + "FtReti000001.png"));
        // A file beside the church folder that a crafted name would reach.
        const QString fora = QFileInfo(r.church->database()).absolutePath() + "/fora.png";
        QVERIFY(QFile::copy(r.picture("y.png"), fora));
        QVERIFY(QFile::copy(r.picture("z.png"), elsewhere.filePath("FtReti000003.png")));
        // Row 000001 has a Windows CAMINHO but its file is in Fotos; 000002 names ../fora, which
        // would step out to fora.png; 000003 names a file that exists only in another folder.
        for (const QString &sql : {fotoRow("000001", "000001", "C:\\Igreja\\Fotos\\", "FtReti000001", ".png"),
                                   fotoRow("000002", "000001", pasta, "../fora", ".png"),
                                   fotoRow("000003", "000001", elsewhere.path() + '/', "FtReti000003", ".png")})
            r.church->execute(sql);
        r.showPhotos();
        Dataset *ds = r.retiro->Qry_Foto();
        QVERIFY(!r.fotos->picture().isNull()); // the Windows path's file, found in the church folder
        for (const char *key : {"000002", "000003"}) {
            QVERIFY(ds->locate("CDFTRETI", QString::fromLatin1(key)));
            QVERIFY2(r.fotos->picture().isNull(), key);
        }
        // Each delete answers Yes to both questions. Only the file inside Fotos that the rows name
        // by prefix and key is removed; fora.png and the other folder's file stay.
        for (const char *key : {"000001", "000002", "000003"}) {
            QVERIFY(ds->locate("CDFTRETI", QString::fromLatin1(key)));
            r.dialogs.answers = {DialogLayer::Yes, DialogLayer::Yes};
            r.click(r.fotos->Btn_ApgFoto);
        }
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        QVERIFY(!QFileInfo::exists(pasta + "FtReti000001.png"));
        QVERIFY(QFileInfo::exists(fora));
        QVERIFY(QFileInfo::exists(elsewhere.filePath("FtReti000003.png")));

        // The player plays the church folder's copy too.
        QFile video(r.videosFolder() + "VdReti000001.mp4");
        QVERIFY(video.open(QIODevice::WriteOnly));
        video.close();
        // CAMINHO is a drive path that does not exist here, yet the player gets the path in the
        // church Videos folder.
        r.church->execute(QStringLiteral("INSERT INTO VIDEOSRETI (CDVDRETI, CDRETIRO, TITULO, CAMINHO, IDENTIFICA, EXTENSAO) "
                                         "VALUES ('000001', '000001', 'Vídeo', 'D:\\Videos\\', 'VdReti000001', '.mp4')"));
        r.showVideos();
        r.click(r.videos->Btn_Reproducao);
        QCOMPARE(r.videoPlayed, QStringList{r.videosFolder() + "VdReti000001.mp4"});
        QVERIFY(r.errors.isEmpty());
    }

    // A file of the new row's name that another row names is never replaced nor named by the new row; one
    // that no row names is a leftover and gives way to the new picture.
    void existingFileIsReplacedOnlyWhenNoRowNamesIt_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("pictureInRow");
        QTest::newRow("named by another row") << true << false;
        QTest::newRow("named by another row, picture in the row") << true << true;
        QTest::newRow("a leftover") << false << false;
        QTest::newRow("a leftover, picture in the row") << false << true;
    }
    // The table starts empty, so the new photo's name is FtReti000001.png, the same as the file
    // written beforehand. When named is true, a FOTOSCULTO row from another table names that same
    // file.
    void existingFileIsReplacedOnlyWhenNoRowNamesIt()
    {
        QFETCH(bool, named);
        QFETCH(bool, pictureInRow);
        Options o;
        o.rows = {Retiro1};
        o.pictureInRow = pictureInRow;
        Retiro r(o);
        const QString nome = r.fotosFolder() + "FtReti000001.png";
        // A service copied into another event names the same file.
        if (named)
            r.church->execute(fotoRow("000010", "000005", r.fotosFolder(), "FtReti000001", ".png", "FOTOSCULTO", "CDFTCULTO", "CDCULTO"));
        r.showPhotos();
        // The file is written after showPhotos, so it is in place only when the add runs.
        QFile old(nome);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("foto de outra instalação");
        old.close();
        const QString origem = r.picture("novo.png", Qt::green);
        r.dialogs.fileAnswers = {origem};
        r.answers = {{{"Título", ""}}};
        r.click(r.fotos->Btn_IncFoto);
        const auto conteudo = [&] {
            QFile f(nome);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // LIST joins the names of all FOTOSRETI rows; at most one row exists here, so the result
        // is that row's file name or nothing.
        const QString linha = r.church->scalar("SELECT LIST(IDENTIFICA || EXTENSAO) FROM FOTOSRETI").toString();
        // A leftover is overwritten with no message and gets a row naming it; its bytes now equal
        // the source's.
        if (!named) {
            QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
            QVERIFY(r.dialogs.requests.isEmpty());
            QCOMPARE(linha, QStringLiteral("FtReti000001.png"));
            QFile f(origem);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(conteudo(), f.readAll());
            QCOMPARE(r.folderFiles(r.fotosFolder()), QStringList{"FtReti000001.png"});
            return;
        }
        // The row keeps the picture in FOTO and a name without extension, so it names no file; the
        // message joins both parts with a carriage return. Deleting that row must leave the other
        // row's file in place.
        if (pictureInRow) {
            // Kept with its picture only, and naming no file.
            QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
            QCOMPARE(r.messages(), QStringList{"Já existe um arquivo com esse nome na pasta Fotos: " + nome
                                               + "\rA Foto foi gravada somente no banco de dados."});
            QCOMPARE(linha, QStringLiteral("FtReti000001"));
            QCOMPARE(r.fotos->picture().size(), QSize(40, 30));
            r.dialogs.requests.clear();
            r.dialogs.answers = {DialogLayer::Yes, DialogLayer::Yes};
            r.click(r.fotos->Btn_ApgFoto);
            QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        } else {
            QCOMPARE(r.errors, QStringList{"Já existe um arquivo com esse nome na pasta Fotos: " + nome});
            QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        }
        // In both named cases the other row's file keeps its bytes and is the only file in Fotos.
        QCOMPARE(conteudo(), QByteArray("foto de outra instalação"));
        QCOMPARE(r.folderFiles(r.fotosFolder()), QStringList{"FtReti000001.png"});
    }

    // The row of a picture names a file the program finds again: a file whose own extension it could not name
    // is stored under the extension of its format, shown, and deleted with its row.
    void pictureNamesOnlyAFileThatIsShownAndDeleted_data()
    {
        // Each source name is paired with the EXTENSAO the row must get. Only the plain name keeps
        // its own extension, case included; the others fall back to .png, the format of the PNG
        // data picture() wrote.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("extensao");
        QTest::newRow("plain") << "Foto.PNG" << ".PNG";
        QTest::newRow("backslash") << "Foto.p\\ng" << ".png";
        QTest::newRow("colon") << "Foto.png:1" << ".png";
        QTest::newRow("trailing blank") << "Foto.png " << ".png";
        QTest::newRow("none") << "Foto" << ".png";
        QTest::newRow("longer than its column") << "Foto.fotografia" << ".png";
    }
    // After the add, reload shows the picture from the copied file, and the double-Yes delete
    // removes both the row and that file.
    void pictureNamesOnlyAFileThatIsShownAndDeleted()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, extensao);
        Retiro r({{Retiro1}});
        r.showPhotos();
        r.dialogs.fileAnswers = {r.picture(arquivo)};
        r.answers = {{{"Título", ""}}};
        r.click(r.fotos->Btn_IncFoto);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
        QCOMPARE(r.church->scalar("SELECT EXTENSAO FROM FOTOSRETI").toString(), extensao);
        QCOMPARE(r.folderFiles(r.fotosFolder()), QStringList{"FtReti000001" + extensao});
        r.fotos->reload();
        QCOMPARE(r.fotos->picture().size(), QSize(40, 30)); // from the file: the row keeps no picture
        r.dialogs.answers = {DialogLayer::Yes, DialogLayer::Yes};
        r.click(r.fotos->Btn_ApgFoto);
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        QVERIFY(r.folderFiles(r.fotosFolder()).isEmpty());
    }

    // A video has no format to fall back on: a name the program could not find again is refused before any row.
    void videoWithAnExtensionNoRowCouldNameIsRefused_data()
    {
        // Names with no extension or one spoiled by a colon or trailing blank; the file holds
        // bytes that are not checked as a video.
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("none") << "Culto";
        QTest::newRow("colon") << "Culto.mp4:";
        QTest::newRow("trailing blank") << "Culto.mp4 ";
    }
    // Refused before the title prompt, with no row stored and nothing copied.
    void videoWithAnExtensionNoRowCouldNameIsRefused()
    {
        QFETCH(QString, arquivo);
        Retiro r({{Retiro1}});
        r.showVideos();
        r.dialogs.fileAnswers = {r.file(arquivo, "vídeo")};
        r.answers = {{{"Título", ""}}};
        r.click(r.videos->Btn_IncVideos);
        QCOMPARE(r.errors.size(), 1);
        QVERIFY2(r.errors.first().startsWith("O arquivo \"" + arquivo + "\" não pode ser incluído"), qPrintable(r.errors.first()));
        QVERIFY(r.prompts.isEmpty());
        QCOMPARE(r.count("SELECT COUNT(*) FROM VIDEOSRETI"), 0);
        QVERIFY(r.folderFiles(r.videosFolder()).isEmpty());
    }

    // answer is the reply to the cancel question; rows is both the row count and the file count
    // expected after it.
    void cancelledTitleAsksWhetherToDropThePicture_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("Yes drops it") << int(DialogLayer::Yes) << 0;
        QTest::newRow("No keeps it untitled") << int(DialogLayer::No) << 1;
    }
    // The cancelled prompt leads to the cancel question. Yes drops the row and its copy; No keeps
    // both, with TITULO and DESCRICAO null.
    void cancelledTitleAsksWhetherToDropThePicture()
    {
        QFETCH(int, answer);
        QFETCH(int, rows);
        Retiro r({{Retiro1}});
        r.showPhotos();
        r.dialogs.fileAnswers = {r.picture("foto.png")};
        r.answers = {{{}, false}};
        r.dialogs.answers = {answer};
        r.click(r.fotos->Btn_IncFoto);
        QCOMPARE(r.messages(), QStringList{"Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"});
        // The caption starts with a space, as the screen sets it.
        QCOMPARE(r.dialogs.requests.first().caption, QString(" Cancelar a Inclusão"));
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI WHERE TITULO IS NULL AND DESCRICAO IS NULL"), rows);
        QCOMPARE(r.folderFiles(r.fotosFolder()).size(), rows);
        QCOMPARE(r.retiro->Qry_Foto()->state(), Dataset::State::Browse);
    }

    // With no retreat rows, the warning comes before the file dialog, so the queued file answer is
    // never taken.
    void noOwnerRowWarnsAndAsksNoFile()
    {
        Retiro r;
        r.showPhotos();
        r.dialogs.fileAnswers = {r.picture("foto.png")};
        r.click(r.fotos->Btn_IncFoto);
        QCOMPARE(r.messages(), QStringList{"Não há Retiro cadastrado para esta operação !!!"});
        QCOMPARE(r.dialogs.fileAnswers.size(), 1);
    }

    // Three retreat photos and one service photo are inserted; the service row names the same file
    // as row 000001.
    void deleteRemovesOnlyAnUnsharedFileInsideTheChurchFolder()
    {
        QTemporaryDir elsewhere;
        Options o;
        o.rows = {Retiro1};
        Retiro r(o);
        const QString pasta = r.fotosFolder();
        for (const char *n : {"FtReti000001.png", "FtReti000002.png"})
            QVERIFY(QFile::copy(r.picture("x.png"), pasta + QLatin1String(n)));
        const QString fora = elsewhere.filePath("pessoal.png");
        QVERIFY(QFile::copy(r.picture("y.png"), fora));
        for (const QString &sql : {fotoRow("000001", "000001", pasta, "FtReti000001", ".png"),
                                   fotoRow("000002", "000001", pasta, "FtReti000002", ".png"),
                                   fotoRow("000003", "000001", elsewhere.path() + '/', "pessoal", ".png"),
                                   // A service copied into the retreat shares the first file.
                                   fotoRow("000010", "000005", pasta, "FtReti000001", ".png", "FOTOSCULTO", "CDFTCULTO", "CDCULTO")})
            r.church->execute(sql);
        r.showPhotos();
        Dataset *ds = r.retiro->Qry_Foto();
        // The FOTOSCULTO row is not in the retreat's dataset, so three rows are listed.
        QCOMPARE(ds->recordCount(), 3);

        // Answering No to either question changes nothing.
        for (int no : {0, 1}) {
            r.dialogs.answers = no == 0 ? QList<int>{DialogLayer::No} : QList<int>{DialogLayer::Yes, DialogLayer::No};
            ds->first();
            r.click(r.fotos->Btn_ApgFoto);
        }
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 3);
        QCOMPARE(r.dialogs.requests.last().caption, QString(" Apagar essa Foto do Sistema"));

        // Each delete removes its row. Among the files, only FtReti000002.png, named by no other
        // row and inside Fotos, is removed.
        for (const char *key : {"000001", "000002", "000003"}) {
            QVERIFY(r.retiro->Qry_Foto()->locate("CDFTRETI", QString::fromLatin1(key)));
            r.dialogs.answers = {DialogLayer::Yes, DialogLayer::Yes};
            r.click(r.fotos->Btn_ApgFoto);
        }
        QCOMPARE(r.count("SELECT COUNT(*) FROM FOTOSRETI"), 0);
        QVERIFY(QFileInfo::exists(pasta + "FtReti000001.png")); // still named by the service's row
        QVERIFY(!QFileInfo::exists(pasta + "FtReti000002.png"));
        QVERIFY(QFileInfo::exists(fora));                       // outside the church folder
        QVERIFY(r.errors.isEmpty());
        // The dataset is empty now, so delete gives a warning instead of questions.
        r.click(r.fotos->Btn_ApgFoto);
        QCOMPARE(r.messages().last(), QString("Não há Foto selecionada para apagar !!!"));
    }

    // Only row 000001 has a file. Moving to 000002 clears the picture and updates the title field.
    void movingToARowWithoutItsFileClearsThePicture()
    {
        Options o;
        o.rows = {Retiro1};
        Retiro r(o);
        QVERIFY(QFile::copy(r.picture("x.png"), r.fotosFolder() + "FtReti000001.png"));
        r.church->execute(fotoRow("000001", "000001", r.fotosFolder(), "FtReti000001", ".png"));
        r.church->execute(fotoRow("000002", "000001", r.fotosFolder(), "FtReti000002", ".png"));
        r.showPhotos();
        QVERIFY(!r.fotos->picture().isNull());
        QCOMPARE(r.fotos->DbEdt_Titulo->text(), QString("Foto 000001"));
        r.retiro->Qry_Foto()->next();
        QVERIFY(r.fotos->picture().isNull());
        QCOMPARE(r.fotos->DbEdt_Titulo->text(), QString("Foto 000002"));
    }

    // The description's line break survives into the row and into DBM_Info.
    void addedVideoIsStoredWithItsFile()
    {
        Retiro r({{Retiro1}});
        r.showVideos();
        r.dialogs.fileAnswers = {r.file("Pregacao.MP4", "video")};
        r.answers = {{{"Pregação de sábado", "Pr. José\nMensagem sobre fé"}}};
        r.click(r.videos->Btn_IncVideos);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
        QCOMPARE(r.prompts, QStringList{"Identificação do Vídeo"});
        QCOMPARE(r.folderFiles(r.videosFolder()), QStringList{"VdReti000001.MP4"});
        QCOMPARE(r.church->scalar("SELECT CAMINHO || IDENTIFICA || EXTENSAO FROM VIDEOSRETI").toString(),
                 r.videosFolder() + "VdReti000001.MP4");
        QCOMPARE(r.church->scalar("SELECT DESCRICAO FROM VIDEOSRETI").toString(), QString("Pr. José\nMensagem sobre fé"));
        QCOMPARE(r.videos->Qry_Videos()->recordCount(), 1);
        QCOMPARE(r.videos->DBM_Info->toPlainText(), QString("Pr. José\nMensagem sobre fé"));
        // The list is never edited.
        r.videos->Qry_Videos()->edit();
        QCOMPARE(r.videos->Qry_Videos()->state(), Dataset::State::Browse);
    }

    // Cancelling the prompt and answering Yes to the cancel question leaves neither row nor copy.
    void cancelledVideoLeavesNothing()
    {
        Retiro r({{Retiro1}});
        r.showVideos();
        r.dialogs.fileAnswers = {r.file("musica.mp3", "audio")};
        r.answers = {{{}, false}};
        r.dialogs.answers = {DialogLayer::Yes};
        r.click(r.videos->Btn_IncVideos);
        QCOMPARE(r.count("SELECT COUNT(*) FROM VIDEOSRETI"), 0);
        QVERIFY(r.folderFiles(r.videosFolder()).isEmpty());
    }

    // The Fotos blocking trick is applied to Videos; one error, no row, and the query back in
    // Browse.
    void failedVideoCopyStoresNoRow()
    {
        Retiro r({{Retiro1}});
        r.showVideos();
        QDir(r.videosFolder()).removeRecursively();
        QFile blocker(r.videosFolder().chopped(1));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        r.dialogs.fileAnswers = {r.file("culto.mp4", "video")};
        r.answers = {{{"Culto", ""}}};
        r.click(r.videos->Btn_IncVideos);
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.count("SELECT COUNT(*) FROM VIDEOSRETI"), 0);
        QCOMPARE(r.videos->Qry_Videos()->state(), Dataset::State::Browse);
    }

    // Three rows, 000001 to 000003, with no file for the first. last() selects the third before
    // play is clicked.
    void playStartsOnTheChosenVideoWhenAnEarlierFileIsMissing()
    {
        Retiro r({{Retiro1}});
        const QString pasta = r.videosFolder();
        for (const char *n : {"VdReti000002.mp4", "VdReti000003.mp4"}) {
            QFile f(pasta + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (int i = 1; i <= 3; ++i)
            r.church->execute(QStringLiteral("INSERT INTO VIDEOSRETI (CDVDRETI, CDRETIRO, TITULO, CAMINHO, IDENTIFICA, EXTENSAO) "
                                             "VALUES ('00000%1', '000001', 'Vídeo %1', '%2', 'VdReti00000%1', '.mp4')")
                                  .arg(i)
                                  .arg(pasta));
        r.showVideos();
        Dataset *ds = r.videos->Qry_Videos();
        ds->last();
        r.click(r.videos->Btn_Reproducao);
        QCOMPARE(r.videoForm, QString("Retiros"));
        QCOMPARE(r.messages().size(), 1);
        QVERIFY(r.messages().first().endsWith(pasta + "VdReti000001.mp4"));
        QCOMPARE(r.dialogs.requests.first().caption, QString(" Vídeo não Localizado."));
        // The missing video's message is shown once, and the list handed to the player leaves that
        // video out.
        QCOMPARE(r.videoTitles, (QStringList{"Vídeo 2", "Vídeo 3"}));
        // Playing starts on the selected video, not on the first one in the list.
        QCOMPARE(r.videoPlayed, QStringList{pasta + "VdReti000003.mp4"});
        QCOMPARE(ds->recNo(), 2); // the list is back on the video it was on
    }

    // With no videos the play button shows only an information message.
    void playWithNoVideosTellsSo()
    {
        Retiro r({{Retiro1}});
        r.showVideos();
        r.click(r.videos->Btn_Reproducao);
        QCOMPARE(r.messages(), QStringList{"Não há Vídeos para Reproduzir !!!"});
        QCOMPARE(r.dialogs.requests.first().icon, DialogLayer::Icon::Information);
    }

    // Two confirmations are asked in this order; after both Yes answers the row and its file are
    // gone.
    void deletedVideoTakesItsFile()
    {
        Retiro r({{Retiro1}});
        QFile f(r.videosFolder() + "VdReti000001.mp4");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        r.church->execute(QStringLiteral("INSERT INTO VIDEOSRETI (CDVDRETI, CDRETIRO, TITULO, CAMINHO, IDENTIFICA, EXTENSAO) "
                                         "VALUES ('000001', '000001', 'Vídeo', '%1', 'VdReti000001', '.mp4')").arg(r.videosFolder()));
        r.showVideos();
        r.dialogs.answers = {DialogLayer::Yes, DialogLayer::Yes};
        r.click(r.videos->Btn_ApgVideos);
        QCOMPARE(r.messages(), (QStringList{"Deseja realmente apagar esse Vídeo selecionado ???",
                                            "Apagando esse Vídeo, o sistema também irá apagar, nos outros\rmovimentos onde ele "
                                            "estiver cadastrado ! Ex: Se ele também pertencer\rao Retiro 1, ou ao encontro de casal 5, "
                                            "etc... Ele também irá apagar\ro video desses movimentos, Apagar o Vídeo asimm mesmo ???"}));
        QCOMPARE(r.count("SELECT COUNT(*) FROM VIDEOSRETI"), 0);
        QVERIFY(!f.exists());
    }

    // stored tells whether the row exists after the kill; a kill before or during the post must
    // leave no row.
    void anInterruptedAddLeavesNoRowWithoutItsFileNorPartialCopies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("stored");
        QTest::newRow("photo, at its title") << "foto" << "titulo" << false;
        QTest::newRow("photo, as its row is stored") << "foto" << "gravando" << false;
        QTest::newRow("photo, once its row is stored") << "foto" << "gravada" << true;
        QTest::newRow("video, as its row is stored") << "video" << "gravando" << false;
        QTest::newRow("video, once its row is stored") << "video" << "gravada" << true;
    }
    // The child adds to this test's installation and kills itself at the given step; this process
    // then reopens the installation and checks that any stored row has its file and that no
    // dot-prefixed partial copy remains.
    void anInterruptedAddLeavesNoRowWithoutItsFileNorPartialCopies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, step);
        QFETCH(bool, stored);
        TestInstallation inst;
        QTemporaryDir sources;
        const QString origem = sources.filePath(kind == "foto" ? "culto.png" : "culto.mp4");
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(origem, "PNG"));

        QProcess child;
        // What the child leaves in its temporary folder goes with ours; the engine's lock folder stays shared.
        QTemporaryDir childTemp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Files the child leaves in its temporary folder land inside childTemp and are removed
        // with it.
        env.insert("TMPDIR", childTemp.path());
        if (!env.contains("FIREBIRD_LOCK"))
            env.insert("FIREBIRD_LOCK", QDir::tempPath() + "/firebird");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--interromper", kind, step, inst.configFile(), inst.churchFile(), origem});
        // Waits up to 120 seconds for the child to finish.
        QVERIFY(child.waitForFinished(120000));
        // A SIGKILL exit reads as CrashExit; otherwise the child's stderr is printed.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAllStandardError().constData());

        // Another open program could be adding the copies that are still recent; these are an hour old.
        const QString folder = QFileInfo(inst.churchFile()).absolutePath() + (kind == "foto" ? "/Fotos/" : "/Videos/");
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // 3700 seconds is just over an hour, older than the 60-second copy that
            // recentPartialCopiesAreLeftToTheirAdd expects to stay.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3700), QFileDevice::FileModificationTime));
        }
        // Building a fixture on the reopened installation is the step that clears old partial
        // copies, as recentPartialCopiesAreLeftToTheirAdd also shows.
        Retiro r({}, {inst.configFile(), inst.churchFile()});
        const QString table = kind == "foto" ? "FOTOSRETI" : "VIDEOSRETI";
        QCOMPARE(r.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), stored ? 1 : 0);
        if (stored) {
            const QString file = r.church->scalar(QStringLiteral("SELECT CAMINHO || IDENTIFICA || EXTENSAO FROM %1").arg(table)).toString();
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        }
        // The .* pattern with QDir::Files matches only dot-prefixed files, which is how the
        // partial copies are named.
        QVERIFY2(QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty(),
                 qPrintable(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(", ")));
    }

    // One copy is 3700 seconds old and one is 60 seconds old. A second fixture opened on the same
    // installation removes only the older one.
    void recentPartialCopiesAreLeftToTheirAdd()
    {
        Retiro r({{Retiro1}});
        const QString pasta = r.fotosFolder();
        const QList<std::pair<QString, int>> copies{{".FtReti000007.png.parcial", -3700}, {".FtReti000008.png.parcial", -60}};
        for (const auto &[name, age] : copies) {
            QFile f(pasta + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(age), QFileDevice::FileModificationTime));
        }
        Retiro again({}, {r.inst->configFile(), r.inst->churchFile()});
        QCOMPARE(r.folderFiles(pasta), QStringList{".FtReti000008.png.parcial"});
    }

    // shown is the expected slideCount, with -1 meaning no slide dialog. An empty confirmed answer
    // keeps the value the prompt offers.
    void slidePromptChecksTheCount_data()
    {
        QTest::addColumn<Prompt>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("shown");
        QTest::newRow("cancelled") << Prompt{{}, false} << QString() << -1;
        QTest::newRow("empty") << Prompt{{""}} << "Impossivel montar o slide sem informar o número de fotos !!!" << -1;
        QTest::newRow("above 250") << Prompt{{"251"}} << "Informe um número de fotos de 0 a 250 !!!" << -1;
        QTest::newRow("negative") << Prompt{{"-1"}} << "Informe um número de fotos de 0 a 250 !!!" << -1;
        QTest::newRow("zero shows all") << Prompt{{"0"}} << QString() << 3;
        QTest::newRow("two") << Prompt{{"2"}} << QString() << 2;
        QTest::newRow("the 25 offered") << Prompt{{}} << QString() << 3;
    }
    // Photos 000001 and 000002 belong to retreat 000001 and 000003 to retreat 000002; entering 0
    // gives 3, so all three photos across retreats are counted.
    void slidePromptChecksTheCount()
    {
        QFETCH(Prompt, answer);
        QFETCH(QString, message);
        QFETCH(int, shown);
        Retiro r({{Retiro1, Retiro2}});
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(QFile::copy(r.picture(QStringLiteral("s%1.png").arg(i)), r.fotosFolder() + QStringLiteral("FtReti00000%1.png").arg(i)));
            r.church->execute(fotoRow(QStringLiteral("00000%1").arg(i), i == 3 ? "000002" : "000001", r.fotosFolder(),
                                      QStringLiteral("FtReti00000%1").arg(i), ".png"));
        }
        if (answer.values.isEmpty() && answer.confirm)
            answer.values.clear(); // confirm the offered value as it stands
        r.answers = {answer};
        r.click(r.screen->button("Btn_Slide"));
        QCOMPARE(r.prompts, QStringList{"Exibir Slide"});
        QCOMPARE(r.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(r.slideCount, shown);
        if (shown > 0)
            QCOMPARE(r.slideForm, QString("Retiros"));
        // The count reaches the engine as a value, never as statement text.
        if (shown > 0 && answer.values.value(0) != "0") {
            // The statement names the count as the :QTDREG parameter, and the entered text, or 25
            // when nothing was typed, does not appear in it.
            QVERIFY(r.retiro->Qry_Slide()->sql().contains(":QTDREG"));
            QVERIFY(!r.retiro->Qry_Slide()->sql().contains(answer.values.value(0, "25")));
        }
    }

    // The only photo belongs to retreat 000002 while the screen is on 000001; going to its record
    // from inside the slide dialog moves the screen to 000002.
    void slideShowGoesToThePhotosRecord()
    {
        Retiro r({{Retiro1, Retiro2}});
        QVERIFY(QFile::copy(r.picture("a.png"), r.fotosFolder() + "FtReti000001.png"));
        r.church->execute(fotoRow("000001", "000002", r.fotosFolder(), "FtReti000001", ".png"));
        r.answers = {{{"1"}}};
        r.onSlides = [](TFrm_Slides *s) { s->Btn_IrRegistroClick(); };
        QCOMPARE(r.screen->currentKey(), QString("000001"));
        r.click(r.screen->button("Btn_Slide"));
        QCOMPARE(r.slideCount, 1);
        QCOMPARE(r.screen->currentKey(), QString("000002"));
    }

    // The only photo is in FOTOSCULTO, so there are no retreat photos; the warning comes before
    // the prompt.
    void slideWithoutPhotosOfTheKindWarns()
    {
        Retiro r({{Retiro1}});
        r.church->execute(fotoRow("000001", "000001", "/x/", "FtCul000001", ".png", "FOTOSCULTO", "CDFTCULTO", "CDCULTO"));
        r.click(r.screen->button("Btn_Slide"));
        QCOMPARE(r.messages(), QStringList{"Não há fotos de Retiros para exibir slide !!!"});
        QVERIFY(r.prompts.isEmpty());
    }

    // With Acesso 1 the play button stays visible while add, delete and slide buttons are hidden.
    void readOnlyModeStillPlays()
    {
        Options o;
        o.rows = {Retiro1};
        o.acesso = 1;
        Retiro r(o);
        r.showVideos();
        QVERIFY(r.videos->Btn_Reproducao->isVisible());
        QVERIFY(r.videos->Btn_IncVideos->isHidden());
        QVERIFY(r.videos->Btn_ApgVideos->isHidden());
        QVERIFY(r.fotos->Btn_IncFoto->isHidden());
        QVERIFY(r.screen->button("Btn_Slide")->isHidden());
    }
};

// QApplication is built before either mode. --interromper runs the child mode with the five
// arguments after it; any other start runs the test slots.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--interromper"))
        return interruptedAdd(args.mid(2));
    TestMediaTabs test;
    // Records this file's folder as the tests' source path before qExec runs.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "TestMediaTabs.moc"
